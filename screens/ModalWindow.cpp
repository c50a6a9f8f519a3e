/*
 * Gives a dialog the look shared by the game's modal windows: caption, icon, close box and a fixed
 * size converted from twips.
 */
#include "ModalWindow.h"

#include <QIcon>

namespace zentorra::screens {

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/icon_16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/icon_32.png"), QSize(32, 32));
    return icon;
}

void SetUpModalWindow(QDialog* window, const QString& caption, const TwipRect& size) {
    window->setWindowTitle(caption);
    window->setWindowIcon(ProgramIcon());
    // Comes before the window is shown, since changing the flags hides a visible window.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setFixedSize(Px(size.width), Px(size.height));
    window->setModal(true);
}

}  // namespace zentorra::screens
