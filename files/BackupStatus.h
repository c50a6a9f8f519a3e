#pragma once

#include <QDateTime>
#include <QString>

namespace zentorra {

// How the writing of the backup stands during play, for the board's title and for any other
// view of the game that wants to show it.
struct BackupStatus {
    // True from a write that failed until the next one that succeeds.
    bool failing = false;
    // When the backup was last written whole, in UTC (cheap to take at every question); invalid
    // before the first write.
    QDateTime lastGoodWrite;
    // Why the last write failed; empty while writing works.
    QString lastError;
};

// How the writing of the game's record stands, in the same way.
struct RecordStatus {
    // Where the record is written; empty for a game that keeps none.
    QString path;
    // True from a write that failed until the next one that succeeds.
    bool failing = false;
    // Why the last write failed; empty while writing works.
    QString lastError;
};

}  // namespace zentorra
