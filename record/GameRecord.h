#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "record/RecordedGame.h"

namespace zentorra {

// The game's record: one CSV file per game in the game's folder, in UTF-8 with a byte order
// mark and CR LF line ends, so that a spreadsheet opens it in Japanese. A header row names the
// columns; each line after it is one closed step of the game: its time, question, event, team
// and details, then six columns per team (position, rest, status, gold, standing, finishing
// place). A step is one physical line: no field holds a line end.

using TeamNames = std::array<QString, TeamCount>;

// The Japanese word an event is written as, and the event a word stands for.
QString RecordEventWord(RecordEvent event);
std::optional<RecordEvent> RecordEventFromWord(const QString& word);

// A team's status as the record writes it: as the board names it ("60km/h制限"), empty for none,
// and marked "（次のセットから）" when it holds from the next set on.
QString StatusText(DiceStatus status, bool carried);

// A field as CSV needs it: in double quotes, with its quotes doubled, when it holds a comma, a
// quote, a line end or blanks at either end; as it stands otherwise.
QString QuoteCsvField(const QString& text);
// Splits one line of CSV into its fields; nothing when a quoted field is not closed or a quote
// stands amid an unquoted field.
std::optional<QStringList> SplitCsvLine(QStringView line);

// The header row, with its line end, and one step's line, with its line end, in UTF-8 (the byte
// order mark is the file's, not the header's).
QByteArray RecordHeaderLine(const TeamNames& names);
QByteArray RecordStepLine(const RecordedStep& step, const TeamNames& names);

// The file name of a game started at start, local time: "zentorra-2026-12-20-1403.csv", and
// with "-2", "-3"... for the second, third game of that minute.
QString RecordFileName(const QDateTime& start, int number = 1);
// The first name of that form that no file in folder has yet.
QString NewRecordPath(const QDir& folder, const QDateTime& start);

// Reads a record file. Returns an empty text on success, else a message for the quiz master
// naming the file, and the line at fault: a missing file, a file that is no record (its header),
// a damaged line. A torn last line (a part after the last line end: the power failed while it
// was written) is skipped and noted in tornLastLine; a last line with its line end that does not
// read is damaged, as any other line. A record a spreadsheet saved again (no byte
// order mark, UTF-8 or code page 932, times without seconds) reads as well.
QString ReadRecord(const QString& path, RecordedGame& game);

// A record as read, with its whole lines: what a game continuing it keeps. A record this program
// did not write as it stands (a spreadsheet saved it again) has no whole lines to continue.
struct ReadRecordResult {
    QString error;
    RecordedGame game;
    qint64 wholeLinesBytes = 0;
    QByteArray wholeLines;
};
ReadRecordResult ReadRecordFile(const QString& path);
// The same for the bytes of a record; path names the file in messages.
ReadRecordResult ParseRecord(const QByteArray& bytes, const QString& path);

// The longest line a record may have, in bytes; a longer one is a damaged line. A line the game
// writes is a few hundred bytes: its longest field, a question's details, quotes the names of
// the stops passed, from a course file of at most 1 MiB, so that the bound leaves room for any
// course; the other fields are short.
inline constexpr qint64 MaxRecordLineBytes = 1024 * 1024;

// What reading a record line by line found: the message of a fault (empty on success), the
// header's team names, and whether the game was closed or its last line torn.
struct RecordStream {
    QString error;
    TeamNames teamNames;
    bool closed = false;
    bool tornLastLine = false;
};
// Reads a record file as ReadRecord does, but line by line, handing each step to onStep as it is
// read and keeping none: a record of any length is read in the memory of its longest line.
RecordStream StreamRecordFile(const QString& path,
                              const std::function<void(RecordedStep&&)>& onStep);

// The newest record in folder (by the start time in its name) if it has no Close line and reads
// without fault: the record of a game that broke off. Nothing otherwise.
std::optional<QString> UnclosedRecord(const QDir& folder);
// When the newest record is closed (the clock was set back since, so that an older name holds the
// newer game): the newest record without a Close line whose last line leaves the teams as teams
// and questions closed (or one fewer, a kill having come between the line and the backup).
std::optional<QString> UnclosedRecordEndingAs(const QDir& folder,
                                              const std::array<RecordedTeam, TeamCount>& teams,
                                              int questions);

// The records in folder, by the start time and number in their names, the newest first.
std::vector<QString> RecordPathsNewestFirst(const QDir& folder);

// Appends steps to a record file, each as one whole line, flushed and synced to the disk before
// Append returns. A write that fails leaves the file as it was before it (a part written is cut
// off again), so no line of the file is ever damaged, and its line is kept to be written with the
// next. The file's bytes are kept, so that a file that has vanished or been emptied is written
// again whole, and one that another program changed (a spreadsheet saved it) is left as it is:
// the whole record goes on in a new file of the next free name, which Path() then gives. A link
// put in the file's place is never written through: that write fails, as on a full disk.
class RecordFile {
  public:
    RecordFile() = default;
    // A new record at path, or one continued after its whole lines (the file's bytes up to them).
    RecordFile(QString path, const TeamNames& names, QByteArray wholeLines = {})
        : path_(std::move(path)), names_(names), written_(std::move(wholeLines)) {}

    const QString& Path() const { return path_; }
    bool IsOpen() const { return !path_.isEmpty(); }
    // Steps of the game before this file, written with the first step appended.
    void Carry(const std::vector<RecordedStep>& steps);
    // Writes the step. Returns an empty text on success, else what went wrong.
    QString Append(const RecordedStep& step);

  private:
    enum class FileState { AsWritten, Empty, Changed };
    FileState StateOf(QFile& file) const;
    // Moves on to a new file beside the changed one; false, with the reason in why, when it
    // cannot be opened.
    bool MoveOn(QFile& file, QString& why);

    QString path_;
    TeamNames names_;
    // The file's bytes up to its last whole line, as this program wrote them.
    QByteArray written_;
    // Lines whose writing failed, to be written before the next.
    QByteArray unwritten_;
};

}  // namespace zentorra
