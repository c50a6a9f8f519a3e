#pragma once

#include <QByteArray>
#include <QString>

namespace zentorra {

// Largest data or backup file the game reads. A real course is a few kilobytes; the bound keeps
// a mistaken file (a video, a link to a device) from filling the memory.
inline constexpr qint64 MaxReadBytes = 1024 * 1024;

// Why a file was not read.
enum class ReadFault { None, NotRegular, TooLarge, CannotOpen, CannotRead };

// The outcome of reading a file: no fault, or the fault with a message for the quiz master.
struct ReadOutcome {
    ReadFault fault = ReadFault::None;
    QString message;
    bool Ok() const { return fault == ReadFault::None; }
};

// Reads the whole of a file that exists, if it is a regular file of at most MaxReadBytes. The
// message of a fault names the file as shownName. The type is checked before the file is opened,
// so a pipe or a device never blocks the game.
ReadOutcome ReadBoundedFile(const QString& path, const QString& shownName, QByteArray& bytes);

}  // namespace zentorra
