/*
 * Shows one address twice, as a QR code and as text fitted to the label beneath it; SetAddress
 * sets both together, so they cannot differ.
 */
#include "windows/frmJoinCode.h"

#include <QKeyEvent>

#include "widgets/Controls.h"
#include "widgets/OnStage.h"
#include "widgets/TextFit.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect WindowSize{0, 0, 5100, 5700};
// The side margins are equal, 150 + 4800 + 150 = 5100, and the code ends at 4920, 90 above the
// address.
constexpr TwipRect CodeRect{150, 120, 4800, 4800};
constexpr TwipRect AddressRect{150, 5010, 4800, 450};

}  // namespace

frmJoinCode::frmJoinCode(QWidget* owner)
    : ModalWindow(owner, QStringLiteral("スマホで参加"), WindowSize), code_(new QrCodeView(this)) {
    setObjectName(QStringLiteral("frmJoinCode"));
    setModal(false);
    code_->setObjectName(QStringLiteral("qrJoinCode"));
    PlaceAt(code_, CodeRect);
    address_ = MakeLabel(this, QStringLiteral("lblJoinAddress"), AddressRect, QString(),
                         {.points = 12, .bold = true, .align = Qt::AlignCenter});
    ShowOnStage(this);
    NoteLaidOut(this);
}

void frmJoinCode::SetAddress(const QString& address) {
    code_->SetText(address);
    SetFittedText(address_, address);
}

void frmJoinCode::keyPressEvent(QKeyEvent* event) {
    // Q with Shift, Ctrl or another modifier does not close the window but goes on to the base
    // class.
    if (event->key() == Qt::Key_Q && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

}  // namespace zentorra::screens
