/*
 * Lets a test find, focus and type into X windows by running xdotool as a child process, and grab
 * whole screens through Qt. Each search takes a fresh snapshot, so an XWindow held by a caller
 * does not follow later moves or closing. A key press returns when xdotool ends, not when the
 * program has reacted, so callers poll for the effect with WaitUntil.
 */
#include "XDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

namespace zentorra::xvfb {

// Blocks for up to ten seconds. A tool that cannot start, hangs, crashes or exits with a non-zero
// status gives nullopt; an empty string means it succeeded and printed nothing.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        // Gives a tool killed for running too long a moment to end before its QProcess is
        // destroyed.
        process.waitForFinished(1000);
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {

// The values of `xdotool getwindowgeometry --shell`: lines of NAME=value.
std::optional<XWindow> Describe(const QString& id) {
    const std::optional<QString> name =
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
    const std::optional<QString> shell =
        RunTool(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    if (!name || !shell) {
        return std::nullopt;  // gone between the search and the look
    }
    // The trimming drops the line end that xdotool prints, without which the exact comparison in
    // WindowNamed would fail. The screen stays -1 unless a SCREEN line is read.
    XWindow window{id, name->trimmed(), -1, {}};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    for (const QString& line : shell->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (key == QLatin1String("X")) {
            x = value;
        } else if (key == QLatin1String("Y")) {
            y = value;
        } else if (key == QLatin1String("WIDTH")) {
            width = value;
        } else if (key == QLatin1String("HEIGHT")) {
            height = value;
        } else if (key == QLatin1String("SCREEN")) {
            window.screen = value;
        }
    }
    window.geometry = QRect(x, y, width, height);
    return window;
}

}  // namespace

QList<XWindow> VisibleWindows() {
    // A search that finds nothing ends with status 1: that is no window, not a failure.
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral(".")});
    search.waitForFinished(10000);
    QList<XWindow> windows;
    const QString ids = QString::fromUtf8(search.readAllStandardOutput());
    // Each id costs two more xdotool runs in Describe; a window that closes meanwhile is left out
    // of the list.
    for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (std::optional<XWindow> window = Describe(id.trimmed())) {
            windows.append(*window);
        }
    }
    return windows;
}

std::optional<XWindow> WindowNamed(const QString& name) {
    for (const XWindow& window : VisibleWindows()) {
        if (window.name == name) {
            return window;
        }
    }
    return std::nullopt;
}

QString FocusedWindow() {
    // xdotool fails when the focus is on no window of its own (PointerRoot, a root window).
    const std::optional<QString> id =
        RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")});
    return id ? id->trimmed() : QString();
}

// With --sync, xdotool returns only once the focus has changed, so a key pressed next goes to this
// window; if that never happens, RunTool's time limit turns it into false.
bool Focus(const XWindow& window) {
    return RunTool(QStringLiteral("xdotool"),
                   {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window.id})
        .has_value();
}

// No window is named, so the key goes to whatever has the focus: call Focus first.
bool PressKey(const QString& key) {
    return RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), key}).has_value();
}

QImage GrabScreen(int screen) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size()) {
        return {};
    }
    // Window 0 is the root window of that screen: everything shown on it.
    return screens.at(screen)->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The condition is tested before the deadline, so it runs at least once even with 0 milliseconds,
// and once more after the last pause. A slow condition can overrun the limit, as it is not
// interrupted.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        // Keeps this process's own events handled during the wait, so a condition that is always
        // false makes a pause that does not stall them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

}  // namespace zentorra::xvfb
