#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include "state/GameState.h"

namespace zentorra {

// The course file: one record per stop, name, road-strip label (its short text) and kind.
inline const QString CourseFileName = QStringLiteral("icdata.csv");
// The card file: one record per card, title and threshold in percent.
inline const QString CardFileName = QStringLiteral("carddata.csv");

// Reads a data file whole into bytes. Returns an empty text on success, else a message for the
// quiz master that names the file and what is wrong.
QString OpenDataFile(const QDir& folder, const QString& name, QByteArray& bytes);

// Fills the course table from the bytes of the course file. Returns an empty text on success,
// else a message naming the file, the record and the field at fault. Records after the 121st
// are ignored.
QString ReadCourse(const QByteArray& bytes, GameState& state);

// Fills the card table from the bytes of the card file, in the same way as ReadCourse. Every
// threshold that is a number is taken as it stands; card 0's, never consulted, may be any text.
QString ReadCards(const QByteArray& bytes, GameState& state);

}  // namespace zentorra
