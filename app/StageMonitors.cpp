/*
 * Matches the stage to the screens present at construction and again whenever Qt reports one added
 * or removed. Follow picks the target and leaves the rest to OpenOn or Close, which also switch
 * the board between console and board alone. After a removal, windows left outside every screen
 * are fetched back in a later turn of the event loop.
 */
#include "app/StageMonitors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

#include "console/frmMain.h"
#include "start/CommandLine.h"

namespace zentorra::screens {

namespace {

qint64 Pixels(const QScreen* screen) {
    // Qt gives the size in scaled units: 1920×1080 at a ratio of 2 counts as 3840×2160, or 8294400
    // pixels.
    const QSize size = screen->size() * screen->devicePixelRatio();
    return static_cast<qint64>(size.width()) * size.height();
}

// How the console names the stage's screen: by the number and the name that --stage-screen
// takes, with its size.
QString Description(const QScreen* screen) {
    const int number = static_cast<int>(QGuiApplication::screens().indexOf(screen)) + 1;
    return QStringLiteral("画面 %1: %2（%3×%4）")
        .arg(number)
        .arg(screen->name())
        .arg(screen->size().width())
        .arg(screen->size().height());
}

QScreen* AskedScreen(const QList<QScreen*>& screens, const QString& wanted) {
    if (IsScreenNumber(wanted)) {
        // A number beyond any int names no screen, as one beyond the screens there are.
        bool fits = false;
        const int number = wanted.toInt(&fits);
        // "2" gives screens[1]; "0", or "3" with two screens, gives nullptr.
        return fits && number >= 1 && number <= screens.size() ? screens[number - 1] : nullptr;
    }
    const auto named = std::find_if(screens.begin(), screens.end(),
                                    [&wanted](const QScreen* s) { return s->name() == wanted; });
    return named != screens.end() ? *named : nullptr;
}

}  // namespace

QScreen* ChooseStageMonitor(const QList<QScreen*>& screens, const QScreen* console,
                            const QString& wanted) {
    // auto has no case of its own: unless a screen bears that name, nothing is found and the
    // largest is taken.
    QScreen* asked = AskedScreen(screens, wanted);
    if (asked != nullptr && asked != console) {
        return asked;
    }
    QScreen* largest = nullptr;
    for (QScreen* screen : screens) {
        if (screen != console && (largest == nullptr || Pixels(screen) > Pixels(largest))) {
            largest = screen;
        }
    }
    return largest;
}

StageMonitors::StageMonitors(frmMain& board, StageSettings choice)
    : board_(board), choice_(std::move(choice)) {
    connect(qApp, &QGuiApplication::screenAdded, this, [this] { Follow(); });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this](QScreen* gone) {
        Follow(gone);
        // The window system moves the windows of a screen that went away only after this.
        QTimer::singleShot(0, this, [this] { BringBackStrayWindows(); });
    });
    Follow();
}

StageMonitors::~StageMonitors() {
    Close();
}

void StageMonitors::Follow(const QScreen* gone) {
    QList<QScreen*> screens = QGuiApplication::screens();
    // Keeps the departing screen from being chosen, whether or not Qt still lists it. With the
    // default nullptr this removes nothing.
    screens.removeAll(gone);
    const QScreen* console = board_.screen();
    // The board may still report the screen that is going, so the primary one stands in for it.
    if (console == gone || console == nullptr) {
        console = screens.isEmpty() ? nullptr : QGuiApplication::primaryScreen();
    }
    QScreen* target =
        choice_.enabled ? ChooseStageMonitor(screens, console, choice_.screen) : nullptr;
    if (target == nullptr) {
        Close();
    } else if (stage_ == nullptr || stage_->screen() != target) {
        OpenOn(target);
    }
}

void StageMonitors::OpenOn(QScreen* screen) {
    // Assigning alone would build the new stage while the old one still existed.
    stage_.reset();
    stage_ = std::make_unique<frmStage>(board_.Board(), screen);
    board_.ShowConsole(Description(screen), screen);
    // Whatever the window system does with a new window, the console keeps the keyboard.
    QWidget* active = QApplication::activeModalWidget();
    (active != nullptr ? active : static_cast<QWidget*>(&board_))->activateWindow();
}

void StageMonitors::Close() {
    // Follow comes here on each change without a target, and the destructor does too, so the board
    // is told only if a stage was open. The board must therefore outlive this object.
    if (stage_ != nullptr) {
        stage_.reset();
        board_.HideConsole();
    }
}

void StageMonitors::BringBackStrayWindows() const {
    const auto onAScreen = [](const QWidget* window) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        // A window that overlaps a screen even slightly counts as being on it and stays where it
        // is.
        return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
            return screen->geometry().intersects(window->frameGeometry());
        });
    };
    const QScreen* home =
        board_.screen() != nullptr ? board_.screen() : QGuiApplication::primaryScreen();
    if (home == nullptr) {
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window == stage_.get() || onAScreen(window)) {
            continue;
        }
        if (window->isFullScreen()) {
            // A new geometry ends the full screen; it is asked for again on the new screen.
            window->setGeometry(home->geometry());
            window->setWindowState(window->windowState() | Qt::WindowFullScreen);
        } else {
            // Centres the window: with an available area of 1920×1080 at 0,0 the centre is
            // 959,539, and a 400×300 window, whose own centre is 199,149, goes to 760,390.
            window->move(home->availableGeometry().center() - window->rect().center());
        }
    }
}

}  // namespace zentorra::screens
