#include "windows/frmDlg.h"

#include <QApplication>
#include <QPushButton>

#include "widgets/Controls.h"
#include "widgets/OnStage.h"
#include "widgets/PhraseBreaks.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect DialogSize{0, 0, 5400, 1635};
constexpr TwipRect MessageRect{120, 240, 5175, 615};
constexpr TwipRect OkRect{1680, 960, 2055, 615};
constexpr double MessagePoints = 24;

}  // namespace

frmDlg::frmDlg(const QString& caption, const QString& text, QWidget* owner,
               const std::function<void()>& systemBeep)
    : ModalWindow(owner, caption, DialogSize) {
    setObjectName(QStringLiteral("frmDlg"));
    // The room sees it on the stage.
    ShowOnStage(this);
    lblMessage_ = MakeLabel(this, QStringLiteral("lblMessage"), MessageRect, QString(),
                            {.points = MessagePoints, .align = Qt::AlignHCenter});
    // A long stop name followed by " 到着です" shrinks to fit the label rather than being cut, on
    // two lines broken between phrases where that shows it larger than one line would.
    SetTextWrappedAtPhrases(lblMessage_, text);
    QPushButton* ok =
        MakeButton(this, QStringLiteral("cmdDlgOK"), OkRect, QStringLiteral("OK"), MessagePoints);
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    systemBeep();
}

}  // namespace zentorra::screens
