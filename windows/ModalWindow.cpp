#include "windows/ModalWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <array>
#include <optional>

namespace zentorra::screens {

namespace {

// The sizes of the icon's pictures in the resources, made from one drawing.
constexpr std::array ProgramIconSizes{16, 24, 32, 48, 64, 128, 256};

QIcon LoadProgramIcon() {
    // Every size the window systems ask for: a title bar's 16 px up to the 256 px of a task
    // switcher on a scaled display. Handing over only small sizes leaves the window system to
    // blow them up.
    QIcon icon;
    for (const int size : ProgramIconSizes) {
        icon.addFile(QStringLiteral(":/icons/zentorra-%1.png").arg(size), QSize(size, size));
    }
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
