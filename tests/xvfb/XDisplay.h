#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zentorra::xvfb {

// A mapped top-level window of the display, as the window system sees it.
struct XWindow {
    QString id;
    QString name;
    int screen = -1;
    QRect geometry;
};

// Runs a program to its end (at most ten seconds) and returns what it printed; nullopt when it
// could not start, did not end or ended with an error.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments);

// Every viewable top-level window of every X screen of the display, with its name and geometry.
QList<XWindow> VisibleWindows();

// The viewable window of that exact name, if there is one.
std::optional<XWindow> WindowNamed(const QString& name);

// The window that holds the keyboard focus, or an empty text when no window does (the focus on
// a root or following the pointer).
QString FocusedWindow();

// Gives the keyboard to a window, as a window manager does with the window it activates.
bool Focus(const XWindow& window);

// Sends one key press and release to whichever window has the focus (an xdotool key name).
bool PressKey(const QString& key);

// The whole of X screen `screen` (its root window) as Qt sees it on this display.
QImage GrabScreen(int screen);

// Runs the event loop until the condition holds, testing it every 50 ms; false after
// `milliseconds` without it holding.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds);

}  // namespace zentorra::xvfb
