#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zentorra::screens {

// Where the quiz master's help may stand, in desktop coordinates.
//
// The help covers the board when its frame rectangle intersects one of the kept rectangles: the
// board's panels (the header, the mini-map, the four team panels with their current stops and the
// button row with CANCEL and ADJUST) and, on a console, the panel's live values (the stage, the
// buzzes, the last step, Ctrl+Z, the backup, the record), each grown by the window's frame so that
// the title bar, which tells when the backup or the record cannot be written, stays clear too. The
// console's list of keys, which the help repeats, and the grey around a full-screen board are free.
struct HelpRoom {
    // What the help never covers.
    QList<QRect> kept;
    // The available areas of the screens the help may stand on, the board's screen first; the
    // stage's screen is never among them.
    QList<QRect> screens;
    // The best place of the help's top-left corner: right of the board's window, level with its
    // top.
    QPoint beside;
    // The frame the window system gives a window, until the help has one of its own.
    QMargins frame;
};

// The margins a window's frame adds around its client area.
inline QMargins FrameMargins(const QRect& frame, const QRect& client) {
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame rectangle of the help, whose frame shows all of it at the size whole: whole where a
// screen has that much room uncovered, nearest to beside and on the earliest screen listed;
// otherwise the uncovered rectangle that shows the most of it, preferring those of at least the
// readable size least, the rest to scroll. It never covers a kept rectangle and lies within one
// of the screens (unless there is none).
QRect PlaceHelp(const HelpRoom& room, QSize whole, QSize least);

}  // namespace zentorra::screens
