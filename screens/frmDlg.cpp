/*
 * Builds a small message window from the caption and text held in the game state, shrinks the text
 * to fit its line, and closes when OK is clicked.
 */
#include "frmDlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

#include "Controls.h"
#include "ModalWindow.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect DialogSize{0, 0, 5400, 1635};
constexpr TwipRect MessageRect{120, 240, 5175, 615};
constexpr TwipRect OkRect{1680, 960, 2055, 615};
constexpr double MessagePoints = 24;
// A long stop name is shrunk to fit the line rather than cut or wrapped.
constexpr double SmallestPoints = 9;

// Tries 24, 23.25, 22.5 and so on, keeping the first size whose text fits the label's width. The
// loop ends before 9 itself, so text still too wide at 9.75 points stays at that size.
void FitOnOneLine(QLabel* label) {
    QFont font = label->font();
    for (double points = MessagePoints; points > SmallestPoints; points -= 0.75) {
        font = BoardFont(points);
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= label->width()) {
            break;
        }
    }
    label->setFont(font);
}

}  // namespace

frmDlg::frmDlg(const GameState& state, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmDlg"));
    SetUpModalWindow(this, state.messageCaption, DialogSize);
    lblMessage_ = MakeLabel(this, QStringLiteral("lblMessage"), MessageRect, state.messageText,
                            {MessagePoints, false, false, Qt::AlignHCenter});
    // Measures the label's own text and width, so both must be set first.
    FitOnOneLine(lblMessage_);
    QPushButton* ok = MakeButton(this, QStringLiteral("cmdDlgOK"), OkRect, QStringLiteral("OK"),
                                 BoardFont(MessagePoints));
    // Lets Enter accept the message without the mouse.
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QApplication::beep();
}

}  // namespace zentorra::screens
