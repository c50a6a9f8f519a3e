#pragma once

#include <QString>
#include <QTextStream>

namespace zentorra::course {

// zentorra-course next: reads a game's record and says which question the game goes on with
// after its last line, and each team's values there, as the quiz master sets them with ADJUST in
// a new game when the backup is lost. Prints to out; to err why the record cannot be read
// (status 1), a torn last line that was left out, and that the game was closed.
int TellNextQuestion(const QString& recordPath, QTextStream& out, QTextStream& err);

}  // namespace zentorra::course
