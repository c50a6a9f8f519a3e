#include "ModalWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <optional>

namespace zentorra::screens {

namespace {

QIcon LoadProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/icon_16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/icon_32.png"), QSize(32, 32));
#ifdef Q_OS_WIN
    // The taskbar and Alt+Tab of a Windows display scaled above 100 % show larger icons.
    for (const int size : {48, 64, 256}) {
        icon.addFile(QStringLiteral(":/icons/icons/zentorra-%1.png").arg(size), QSize(size, size));
    }
#endif
    return icon;
}

// The icon of every window, loaded once while the application runs.
std::optional<QIcon> programIcon;

}  // namespace

// Every window shares one icon. A window system that is handed the icon's pixmaps keeps them in
// the pixmap cache under the icon they came from: an icon loaded afresh for every die, card and
// message would fill the cache with copies, and cost its decoding every time. The icon goes
// before the application does, as its pixmaps must.
QIcon ProgramIcon() {
    if (!programIcon) {
        programIcon = LoadProgramIcon();
        qAddPostRoutine([] { programIcon.reset(); });
    }
    return *programIcon;
}

ModalWindow::ModalWindow(QWidget* owner, const QString& caption, const TwipRect& size)
    : QDialog(owner), laidOutAt_(BoardScale()) {
    setWindowTitle(caption);
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Px(size.width), Px(size.height));
    setModal(true);
}

void ModalWindow::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zentorra::screens
