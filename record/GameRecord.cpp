#include "record/GameRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "files/FieldReader.h"
#include "files/Platform.h"
#include "files/TextDecoding.h"
#include "record/TeamNames.h"
#include "state/CardTexts.h"

namespace zentorra {

namespace {

const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");
const QByteArray LineEnd = QByteArrayLiteral("\r\n");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// The times a spreadsheet may write back instead, as it shows them: with slashes, without the
// seconds.
const QStringList SpreadsheetTimeFormats = {QStringLiteral("yyyy-MM-dd HH:mm"),
                                            QStringLiteral("yyyy/M/d H:mm:ss"),
                                            QStringLiteral("yyyy/M/d H:mm")};
const QString FilePrefix = QStringLiteral("zentorra-");
const QString FileSuffix = QStringLiteral(".csv");
// A record of the longest game is a few megabytes; the bound keeps a mistaken file (a video)
// out of memory.
constexpr qint64 MaxRecordBytes = 64 * 1024 * 1024;
// How much of the file's beginning and of its end is compared with what was written.
constexpr qint64 ComparedBytes = 4096;
// The most that may follow the last whole line when it is a part of a line: a line of the
// longest details, with room to spare.
constexpr qint64 MaxTornBytes = MaxRecordLineBytes;

// The columns before the teams', and the six columns of each team, after the team's name.
const QStringList StepColumns = {QStringLiteral("時刻"), QStringLiteral("問題"),
                                 QStringLiteral("出来事"), QStringLiteral("チーム"),
                                 QStringLiteral("内容")};
const QStringList TeamColumns = {QStringLiteral("位置"), QStringLiteral("休み"),
                                 QStringLiteral("状態"), QStringLiteral("金貨"),
                                 QStringLiteral("順位"), QStringLiteral("ゴール順")};
const qsizetype ColumnCount = StepColumns.size() + TeamCount * TeamColumns.size();

struct EventWord {
    RecordEvent event;
    QString word;
};

const std::vector<EventWord>& EventWords() {
    static const std::vector<EventWord> words = {
        {RecordEvent::Start, QStringLiteral("開始")},
        {RecordEvent::Restore, QStringLiteral("復元")},
        {RecordEvent::BuzzIn, QStringLiteral("早押し")},
        {RecordEvent::Cancel, QStringLiteral("キャンセル")},
        {RecordEvent::Thru, QStringLiteral("スルー")},
        {RecordEvent::WrongAnswer, QStringLiteral("誤答")},
        {RecordEvent::CorrectAnswer, QStringLiteral("正解")},
        {RecordEvent::Card, QStringLiteral("カード")},
        {RecordEvent::SetEnd, QStringLiteral("セット終了")},
        {RecordEvent::Adjustment, QStringLiteral("修正")},
        {RecordEvent::Undo, QStringLiteral("取り消し")},
        {RecordEvent::Close, QStringLiteral("終了")},
    };
    return words;
}

// A carried status is written as its name with this mark: it holds from the next set.
const QString CarriedMark = QStringLiteral("（次のセットから）");

bool ParseStatus(QString text, RecordedTeam& team) {
    team.statusCarried = text.endsWith(CarriedMark);
    if (team.statusCarried) {
        text.chop(CarriedMark.size());
    }
    for (DiceStatus status :
         {DiceStatus::None, DiceStatus::SpeedLimit, DiceStatus::Turtle, DiceStatus::GoCard}) {
        if (StatusName(status) == text && !(team.statusCarried && status == DiceStatus::None)) {
            team.status = status;
            return true;
        }
    }
    return false;
}

bool NeedsQuotes(const QString& text) {
    return text.contains(u',') || text.contains(u'"') || text.contains(u'\r') ||
           text.contains(u'\n') ||
           (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
}

// A field never holds a line end, so that each step is one physical line.
QString OneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QByteArray JoinedLine(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields) {
        quoted.push_back(QuoteCsvField(OneLine(field)));
    }
    return quoted.join(u',').toUtf8() + LineEnd;
}

QString TeamColumnName(const QString& team, const QString& column) {
    return team + u' ' + column;
}

QString ShownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString NotARecord(const QString& path) {
    return QStringLiteral(
               "「%1」はゲームの記録ではありません（1行目が記録の見出しではありません）。")
        .arg(ShownPath(path));
}

QString DamagedLine(const QString& path, int line, const QString& why) {
    return QStringLiteral("記録「%1」の%2行目が壊れています（%3）。")
        .arg(ShownPath(path))
        .arg(line)
        .arg(why);
}

// The team names of a header row, or nothing when the row is no record's header.
std::optional<TeamNames> ParseHeader(const QStringList& fields) {
    if (fields.size() != ColumnCount || fields.mid(0, StepColumns.size()) != StepColumns) {
        return std::nullopt;
    }
    TeamNames names;
    for (int team = 0; team < TeamCount; ++team) {
        const qsizetype first = StepColumns.size() + team * TeamColumns.size();
        const QString& position = fields[first];
        const QString ending = u' ' + TeamColumns.front();
        if (!position.endsWith(ending) || position.size() == ending.size()) {
            return std::nullopt;
        }
        names[team] = position.left(position.size() - ending.size());
        for (qsizetype column = 1; column < TeamColumns.size(); ++column) {
            if (fields[first + column] != TeamColumnName(names[team], TeamColumns[column])) {
                return std::nullopt;
            }
        }
    }
    return names;
}

// A whole number within [low, high], or nothing.
std::optional<int> NumberIn(const QString& text, int low, int high) {
    const std::optional<int> value = ReadInteger(text);
    return value && *value >= low && *value <= high ? value : std::nullopt;
}

// The values a team's six columns hold, in their order; the status column holds the carry too.
// The reader and the writer below handle each of them.
constexpr std::tuple ValuesInTeamColumns{&RecordedTeam::pos,        &RecordedTeam::rest,
                                         &RecordedTeam::status,     &RecordedTeam::statusCarried,
                                         &RecordedTeam::gold,       &RecordedTeam::rank,
                                         &RecordedTeam::finishOrder};
static_assert(NamesEveryMemberOnce<RecordedTeam>(ValuesInTeamColumns),
              "the team columns hold every value a line keeps");

// Reads one team's six columns, from first; returns what is wrong, or an empty text.
QString ParseTeam(const QStringList& fields, qsizetype first, RecordedTeam& team) {
    const std::optional<int> pos = NumberIn(fields[first], StartStop, GoalStop);
    const std::optional<int> rest = NumberIn(fields[first + 1], 0, Int16Max);
    const std::optional<int> gold = NumberIn(fields[first + 3], 0, Int16Max);
    const std::optional<int> rank = NumberIn(fields[first + 4], 1, TeamCount);
    const QString& place = fields[first + 5];
    const std::optional<int> finish = place.isEmpty() ? NotFinished : NumberIn(place, 1, TeamCount);
    if (!pos || !rest || !gold || !rank || !finish) {
        return QStringLiteral("チームの値が整数でないか、範囲の外です");
    }
    if (!ParseStatus(fields[first + 2], team)) {
        return QStringLiteral("状態「%1」が読めません").arg(Printable(fields[first + 2]));
    }
    team.pos = static_cast<int16_t>(*pos);
    team.rest = static_cast<int16_t>(*rest);
    team.gold = static_cast<int16_t>(*gold);
    team.rank = static_cast<int16_t>(*rank);
    team.finishOrder = *finish;
    return {};
}

QDateTime ReadTime(const QString& text) {
    QDateTime time = QDateTime::fromString(text, TimeFormat);
    for (qsizetype format = 0; !time.isValid() && format < SpreadsheetTimeFormats.size();
         ++format) {
        time = QDateTime::fromString(text, SpreadsheetTimeFormats[format]);
    }
    return time;
}

// Reads the fields of one step's line; returns what is wrong, or an empty text.
QString ParseStep(const QStringList& fields, const TeamNames& names, RecordedStep& step) {
    step.time = ReadTime(fields[0]);
    if (!step.time.isValid()) {
        return QStringLiteral("時刻「%1」が読めません").arg(Printable(fields[0]));
    }
    const std::optional<int> question = NumberIn(fields[1], 0, Int16Max);
    if (!question) {
        return QStringLiteral("問題「%1」が読めません").arg(Printable(fields[1]));
    }
    step.question = static_cast<int16_t>(*question);
    const std::optional<RecordEvent> event = RecordEventFromWord(fields[2]);
    if (!event) {
        return QStringLiteral("出来事「%1」が読めません").arg(Printable(fields[2]));
    }
    step.event = *event;
    const auto* named = std::find(names.begin(), names.end(), fields[3]);
    if (fields[3].isEmpty()) {
        step.team = NoTeam;
    } else if (named == names.end()) {
        return QStringLiteral("チーム「%1」は見出しにありません").arg(Printable(fields[3]));
    } else {
        step.team = static_cast<int16_t>(named - names.begin());
    }
    step.details = fields[4];
    for (int team = 0; team < TeamCount; ++team) {
        const qsizetype first = StepColumns.size() + team * TeamColumns.size();
        const QString problem = ParseTeam(fields, first, step.teams[team]);
        if (!problem.isEmpty()) {
            return QStringLiteral("%1: %2").arg(names[team], problem);
        }
    }
    return {};
}

std::optional<QString> DecodeLine(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    if (text.endsWith(u'\r')) {
        text.chop(1);
    }
    // A carriage return within the line (an editor's stray one) reads as the blank the writer
    // makes of it, so that what is read is what would be written.
    text.replace(u'\r', u' ');
    return text;
}

// Opens a record file for reading, if it is a regular file; returns what is wrong, or an empty
// text.
QString OpenRecord(const QString& path, QFile& file) {
    if (!QFileInfo::exists(path)) {
        return QStringLiteral("記録「%1」が見つかりません。").arg(ShownPath(path));
    }
    QString why;
    if (platform::OpenRegularForReading(path, file, why) != platform::OpenResult::Opened) {
        return QStringLiteral("記録「%1」を開けません（%2）。")
            .arg(ShownPath(path),
                 why.isEmpty() ? QStringLiteral("通常のファイルではありません") : why);
    }
    return {};
}

QString CannotRead(const QString& path, const QFile& file) {
    return QStringLiteral("記録「%1」を読めません（%2）。")
        .arg(ShownPath(path), file.errorString());
}

QString ReadWholeFile(const QString& path, QByteArray& bytes) {
    QFile file;
    if (QString error = OpenRecord(path, file); !error.isEmpty()) {
        return error;
    }
    if (file.size() > MaxRecordBytes) {
        return QStringLiteral("記録「%1」は大きすぎるため、ゲームの記録として読めません。")
            .arg(ShownPath(path));
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return CannotRead(path, file);
    }
    return {};
}

// One line of steps: reads it into step, or says what is wrong. A line that may be the torn end
// of the file says so in torn: too few fields, or no proper text at all.
QString ReadStepLine(QByteArrayView bytes, const TeamNames& names, RecordedStep& step, bool& torn) {
    const std::optional<QString> text = DecodeLine(bytes);
    const std::optional<QStringList> fields = text ? SplitCsvLine(*text) : std::nullopt;
    torn = !fields || fields->size() < ColumnCount;
    if (torn) {
        return QStringLiteral("項目が足りないか、文字が読めません");
    }
    if (fields->size() != ColumnCount) {
        return QStringLiteral("項目が%1個あります。%2個のはずです")
            .arg(fields->size())
            .arg(ColumnCount);
    }
    return ParseStep(*fields, names, step);
}

// The quoted field that begins at pos, which is left on the comma or the end after it; nothing
// when the quote is never closed or text follows the closing quote.
std::optional<QString> QuotedField(QStringView line, qsizetype& pos) {
    QString field;
    for (++pos; pos < line.size(); ++pos) {
        if (line[pos] != u'"') {
            field += line[pos];
        } else if (pos + 1 < line.size() && line[pos + 1] == u'"') {
            field += u'"';
            ++pos;
        } else {
            ++pos;
            return pos >= line.size() || line[pos] == u',' ? std::optional(field) : std::nullopt;
        }
    }
    return std::nullopt;
}

// The unquoted field that begins at pos, up to the next comma; nothing when it holds a quote.
std::optional<QString> PlainField(QStringView line, qsizetype& pos) {
    const qsizetype comma = line.indexOf(u',', pos);
    const qsizetype end = comma < 0 ? line.size() : comma;
    const QStringView field = line.sliced(pos, end - pos);
    pos = end;
    return field.contains(u'"') ? std::nullopt : std::optional(field.toString());
}

// How a record's name orders it among the records of a folder: its start time, then the number
// of the game in that minute (1 without "-N"); nothing for a name of another form.
std::optional<std::pair<QString, int>> RecordOrder(const QString& name) {
    const qsizetype stampLength = 15;  // "2026-12-20-1403"
    const QString stamp = name.mid(FilePrefix.size(), stampLength);
    if (!QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd-HHmm")).isValid()) {
        return std::nullopt;
    }
    const QString tail = name.mid(FilePrefix.size() + stampLength).chopped(FileSuffix.size());
    if (tail.isEmpty()) {
        return std::pair(stamp, 1);
    }
    const std::optional<int> number =
        tail.startsWith(u'-') ? ReadInteger(tail.mid(1)) : std::nullopt;
    if (!number || *number < 2) {
        return std::nullopt;
    }
    return std::pair(stamp, *number);
}

// The records of a folder, by the start time and number in their names, the newest first.
std::vector<QString> RecordsNewestFirst(const QDir& folder) {
    std::vector<std::pair<std::pair<QString, int>, QString>> ordered;
    for (const QString& name : folder.entryList({FilePrefix + u'*' + FileSuffix}, QDir::Files)) {
        if (const std::optional<std::pair<QString, int>> order = RecordOrder(name)) {
            ordered.emplace_back(*order, name);
        }
    }
    std::sort(ordered.begin(), ordered.end(), std::greater<>());
    std::vector<QString> names;
    names.reserve(ordered.size());
    for (auto& entry : ordered) {
        names.push_back(std::move(entry.second));
    }
    return names;
}

// Reads a record one line at a time, the header first, handing each step on as it is read: the
// same reading for a record held in memory and for one read from its file piece by piece.
class LineReader {
  public:
    LineReader(const QString& path, bool ownFile, const std::function<void(RecordedStep&&)>& onStep)
        : path_(path), ownFile_(ownFile), onStep_(onStep) {}

    // Takes the next line, without its '\n', and where its bytes end in the file (after the
    // '\n'), or -1 for what follows the last line end. False once a fault ends the reading.
    bool Take(QByteArrayView line, qint64 endsAt) {
        ++number_;
        if (!header_) {
            return TakeHeader(line, endsAt);
        }
        if (line.size() > MaxRecordLineBytes) {
            return Fail(
                DamagedLine(path_, number_,
                            QStringLiteral("1行が%1バイトを超えています").arg(MaxRecordLineBytes)));
        }
        if (line.trimmed().isEmpty() && endsAt >= 0) {
            wholeLinesBytes = endsAt;  // a blank line, as a spreadsheet may leave
            return true;
        }
        bool torn = false;
        RecordedStep step;
        const QString problem = ReadStepLine(line, teamNames, step, torn);
        // Only the part after the last line end can be a write cut short: every line written
        // ends with its line end, so a line that has one and does not read is damaged. A file
        // saved again by another program may end without a line end, so there only a part that
        // does not read whole is taken as torn.
        if (endsAt < 0 && (torn || ownFile_)) {
            tornLastLine = true;
            return true;
        }
        if (!problem.isEmpty()) {
            return Fail(DamagedLine(path_, number_, problem));
        }
        closed = closed || step.event == RecordEvent::Close;
        wholeLinesBytes = endsAt;
        onStep_(std::move(step));
        return true;
    }

    // The reading's outcome once every line was taken: a record without its header is none.
    QString Finish() {
        if (!header_ && error.isEmpty()) {
            error = NotARecord(path_);
        }
        return error;
    }
    // Ends the reading with a record that is none.
    bool FailAsNoRecord() { return Fail(NotARecord(path_)); }

    QString error;
    TeamNames teamNames;
    bool closed = false;
    bool tornLastLine = false;
    qint64 wholeLinesBytes = 0;

  private:
    bool TakeHeader(QByteArrayView line, qint64 endsAt) {
        const std::optional<QString> text =
            endsAt < 0 || line.size() > MaxRecordLineBytes ? std::nullopt : DecodeLine(line);
        const std::optional<QStringList> fields = text ? SplitCsvLine(*text) : std::nullopt;
        const std::optional<TeamNames> names = fields ? ParseHeader(*fields) : std::nullopt;
        if (!names) {
            return FailAsNoRecord();
        }
        // The names of a header follow the rules of teams.csv: four alike would make every line
        // one team's.
        if (const QString fault = TeamNamesFault(*names); !fault.isEmpty()) {
            return Fail(DamagedLine(path_, 1, QStringLiteral("見出しの") + fault));
        }
        teamNames = *names;
        wholeLinesBytes = endsAt;
        header_ = true;
        return true;
    }
    bool Fail(const QString& message) {
        error = message;
        return false;
    }

    const QString& path_;
    bool ownFile_;
    const std::function<void(RecordedStep&&)>& onStep_;
    bool header_ = false;
    int number_ = 0;
};

// Hands the lines of bytes, from from on, to take, until it returns false.
void ForEachLine(QByteArrayView bytes, qsizetype from,
                 const std::function<bool(QByteArrayView, qint64)>& take) {
    qsizetype start = from;
    for (qsizetype end = bytes.indexOf('\n', start); end >= 0; end = bytes.indexOf('\n', start)) {
        if (!take(bytes.sliced(start, end - start), end + 1)) {
            return;
        }
        start = end + 1;
    }
    if (start < bytes.size()) {
        take(bytes.sliced(start), -1);
    }
}

// Reads the record in bytes from from on, UTF-8 throughout; ownFile when this program wrote
// it, so that a last line without its line end is torn.
ReadRecordResult ParseRecordLines(const QByteArray& bytes, qsizetype from, const QString& path,
                                  bool ownFile) {
    ReadRecordResult result;
    const std::function<void(RecordedStep &&)> keep = [&result](RecordedStep&& step) {
        result.game.steps.push_back(std::move(step));
    };
    LineReader reader(path, ownFile, keep);
    ForEachLine(bytes, from, [&reader](QByteArrayView line, qint64 endsAt) {
        return reader.Take(line, endsAt);
    });
    result.error = reader.Finish();
    result.game.teamNames = reader.teamNames;
    result.game.closed = reader.closed;
    result.game.tornLastLine = reader.tornLastLine;
    result.wholeLinesBytes = reader.wholeLinesBytes;
    return result;
}

// The bytes read at a time from a record's file.
constexpr qint64 ChunkBytes = 64 * 1024;

// Hands the lines of file, from its current position on, to take, until it returns false,
// holding no more than one line and one chunk: a line longer than the longest a record may have
// is handed on as far as it was read, longer than any a reader takes. Returns false when the
// file could not be read.
bool ForEachLineOf(QFile& file, const std::function<bool(QByteArrayView, qint64)>& take) {
    QByteArray pending;
    qint64 pendingEndsAt = file.pos();
    for (;;) {
        const QByteArray chunk = file.read(ChunkBytes);
        if (file.error() != QFileDevice::NoError) {
            return false;
        }
        if (chunk.isEmpty()) {
            if (!pending.isEmpty()) {
                take(pending, -1);
            }
            return true;
        }
        pending += chunk;
        pendingEndsAt += chunk.size();
        qsizetype start = 0;
        const qint64 pendingBegins = pendingEndsAt - pending.size();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            if (!take(QByteArrayView(pending).sliced(start, end - start),
                      pendingBegins + end + 1)) {
                return true;
            }
            start = end + 1;
        }
        pending.remove(0, start);
        if (pending.size() > MaxRecordLineBytes) {
            take(pending, -1);
            return true;
        }
    }
}

// Whether every line of file from its current position is UTF-8: a record a spreadsheet saved
// again is UTF-8 only when all of it is, as for the data files.
bool AllUtf8(QFile& file) {
    bool utf8 = true;
    ForEachLineOf(file, [&utf8](QByteArrayView line, qint64) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoding happens as its result is taken as a text.
        [[maybe_unused]] const QString text = decoder.decode(line);
        utf8 = !decoder.hasError();
        return utf8;
    });
    return utf8;
}

}  // namespace

QString StatusText(DiceStatus status, bool carried) {
    const QString word = StatusName(status);
    return carried && !word.isEmpty() ? word + CarriedMark : word;
}

QString RecordEventWord(RecordEvent event) {
    for (const EventWord& word : EventWords()) {
        if (word.event == event) {
            return word.word;
        }
    }
    return {};
}

std::optional<RecordEvent> RecordEventFromWord(const QString& word) {
    for (const EventWord& known : EventWords()) {
        if (known.word == word) {
            return known.event;
        }
    }
    return std::nullopt;
}

QString QuoteCsvField(const QString& text) {
    if (!NeedsQuotes(text)) {
        return text;
    }
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

std::optional<QStringList> SplitCsvLine(QStringView line) {
    QStringList fields;
    qsizetype pos = 0;
    for (;;) {
        std::optional<QString> field =
            pos < line.size() && line[pos] == u'"' ? QuotedField(line, pos) : PlainField(line, pos);
        if (!field) {
            return std::nullopt;
        }
        fields.push_back(std::move(*field));
        if (pos >= line.size()) {
            return fields;
        }
        ++pos;  // the comma
    }
}

QByteArray RecordHeaderLine(const TeamNames& names) {
    QStringList fields = StepColumns;
    for (const QString& name : names) {
        for (const QString& column : TeamColumns) {
            fields.push_back(TeamColumnName(name, column));
        }
    }
    return JoinedLine(fields);
}

QByteArray RecordStepLine(const RecordedStep& step, const TeamNames& names) {
    QStringList fields = {step.time.toString(TimeFormat), QString::number(step.question),
                          RecordEventWord(step.event),
                          step.team < TeamCount ? names[step.team] : QString(), step.details};
    for (const RecordedTeam& team : step.teams) {
        fields.push_back(QString::number(team.pos));
        fields.push_back(QString::number(team.rest));
        fields.push_back(StatusText(team.status, team.statusCarried));
        fields.push_back(QString::number(team.gold));
        fields.push_back(QString::number(team.rank));
        fields.push_back(team.finishOrder == NotFinished ? QString()
                                                         : QString::number(team.finishOrder));
    }
    return JoinedLine(fields);
}

QString RecordFileName(const QDateTime& start, int number) {
    const QString stamp = start.toString(QStringLiteral("yyyy-MM-dd-HHmm"));
    return number <= 1
               ? FilePrefix + stamp + FileSuffix
               : QStringLiteral("%1%2-%3%4").arg(FilePrefix, stamp).arg(number).arg(FileSuffix);
}

QString NewRecordPath(const QDir& folder, const QDateTime& start) {
    for (int number = 1;; ++number) {
        const QString path = folder.filePath(RecordFileName(start, number));
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
            return path;
        }
    }
}

ReadRecordResult ReadRecordFile(const QString& path) {
    QByteArray bytes;
    const QString error = ReadWholeFile(path, bytes);
    if (!error.isEmpty()) {
        ReadRecordResult result;
        result.error = error;
        return result;
    }
    return ParseRecord(bytes, path);
}

ReadRecordResult ParseRecord(const QByteArray& bytes, const QString& path) {
    if (bytes.startsWith(ByteOrderMark)) {
        ReadRecordResult result = ParseRecordLines(bytes, ByteOrderMark.size(), path, true);
        result.wholeLines = bytes.left(result.wholeLinesBytes);
        return result;
    }
    // No byte order mark: a record a spreadsheet saved again, in UTF-8 or in code page 932 (as
    // Excel on Japanese Windows saves "CSV"). It is read, but never written to again.
    const std::optional<QString> text = DecodeDataText(bytes);
    if (!text) {
        ReadRecordResult result;
        result.error = NotARecord(path);
        return result;
    }
    ReadRecordResult result = ParseRecordLines(text->toUtf8(), 0, path, false);
    result.wholeLinesBytes = 0;
    return result;
}

QString ReadRecord(const QString& path, RecordedGame& game) {
    ReadRecordResult result = ReadRecordFile(path);
    if (result.error.isEmpty()) {
        game = std::move(result.game);
    }
    return result.error;
}

RecordStream StreamRecordFile(const QString& path,
                              const std::function<void(RecordedStep&&)>& onStep) {
    RecordStream result;
    QFile file;
    result.error = OpenRecord(path, file);
    if (!result.error.isEmpty()) {
        return result;
    }
    const bool ownFile = file.peek(ByteOrderMark.size()) == ByteOrderMark;
    // A record a spreadsheet saved again is read in code page 932 unless all of it is UTF-8,
    // which a first pass finds out.
    const bool japanese = !ownFile && !AllUtf8(file);
    if (!file.seek(ownFile ? ByteOrderMark.size() : 0)) {
        result.error = CannotRead(path, file);
        return result;
    }
    LineReader reader(path, ownFile, onStep);
    const bool read = ForEachLineOf(file, [&](QByteArrayView line, qint64 endsAt) {
        if (!japanese) {
            return reader.Take(line, endsAt);
        }
        const std::optional<QString> text = DecodeJapaneseText(line.toByteArray());
        return text ? reader.Take(text->toUtf8(), endsAt) : reader.FailAsNoRecord();
    });
    result.error = read ? reader.Finish() : CannotRead(path, file);
    result.teamNames = reader.teamNames;
    result.closed = reader.closed;
    result.tornLastLine = reader.tornLastLine;
    return result;
}

std::optional<QString> UnclosedRecord(const QDir& folder) {
    const std::vector<QString> names = RecordsNewestFirst(folder);
    if (names.empty()) {
        return std::nullopt;
    }
    const QString path = folder.filePath(names.front());
    RecordedGame game;
    if (!ReadRecord(path, game).isEmpty() || game.closed) {
        return std::nullopt;
    }
    return path;
}

std::optional<QString> UnclosedRecordEndingAs(const QDir& folder,
                                              const std::array<RecordedTeam, TeamCount>& teams,
                                              int questions) {
    for (const QString& name : RecordsNewestFirst(folder)) {
        const QString path = folder.filePath(name);
        RecordedGame game;
        if (!ReadRecord(path, game).isEmpty() || game.closed || game.steps.empty()) {
            continue;
        }
        const RecordedStep& last = game.steps.back();
        const int closed = NextQuestion(last.event, last.question) - 1;
        if (last.teams == teams && (closed == questions || closed == questions + 1)) {
            return path;
        }
    }
    return std::nullopt;
}

std::vector<QString> RecordPathsNewestFirst(const QDir& folder) {
    std::vector<QString> paths;
    for (const QString& name : RecordsNewestFirst(folder)) {
        paths.push_back(folder.filePath(name));
    }
    return paths;
}

namespace {

// Opens the record's file, never through a link put in its place: the record is written only in
// its own folder, and a link's target is left as it is.
bool OpenRecord(const QString& path, QFile& file, QString& why) {
    switch (platform::OpenRegularForAppending(path, file, why)) {
        case platform::OpenResult::Opened:
            return true;
        case platform::OpenResult::NotRegular:
            why = QStringLiteral("通常のファイルではなく、リンクなどが置かれています");
            return false;
        case platform::OpenResult::Failed:
            break;
    }
    return false;
}

}  // namespace

void RecordFile::Carry(const std::vector<RecordedStep>& steps) {
    for (const RecordedStep& step : steps) {
        unwritten_ += RecordStepLine(step, names_);
    }
}

// Whether the file still holds what was written to it: its first and last bytes are compared,
// which a spreadsheet saving it again changes (its encoding, its quotes, its times).
RecordFile::FileState RecordFile::StateOf(QFile& file) const {
    if (file.size() == 0) {
        return FileState::Empty;
    }
    const qint64 compared = std::min<qint64>(written_.size(), ComparedBytes);
    if (file.size() < written_.size() || written_.isEmpty()) {
        return FileState::Changed;
    }
    if (!file.seek(0) || file.read(compared) != written_.first(compared)) {
        return FileState::Changed;
    }
    if (!file.seek(written_.size() - compared) || file.read(compared) != written_.last(compared)) {
        return FileState::Changed;
    }
    // After the lines written, only a part of a line may follow (a failed write, a torn line of
    // a crash), which is cut off; a whole line was added by another program.
    const qint64 after = file.size() - written_.size();
    if (after > MaxTornBytes || file.read(after).contains('\n')) {
        return FileState::Changed;
    }
    return FileState::AsWritten;
}

bool RecordFile::MoveOn(QFile& file, QString& why) {
    const QFileInfo changed(path_);
    const std::optional<std::pair<QString, int>> order = RecordOrder(changed.fileName());
    const QDateTime start =
        order ? QDateTime::fromString(order->first, QStringLiteral("yyyy-MM-dd-HHmm"))
              : QDateTime::currentDateTime();
    file.close();
    const QString next = NewRecordPath(changed.dir(), start);
    if (!OpenRecord(next, file, why)) {
        return false;
    }
    path_ = next;
    return true;
}

QString RecordFile::Append(const RecordedStep& step) {
    unwritten_ += RecordStepLine(step, names_);
    QFile file;
    QString why;
    if (!OpenRecord(path_, file, why)) {
        return why;
    }
    const FileState state = StateOf(file);
    if (state == FileState::Changed && !MoveOn(file, why)) {
        return why;
    }
    // Appended to the lines as written, or the whole record written again into an empty file.
    const bool appending = state == FileState::AsWritten;
    const QByteArray begun =
        written_.isEmpty() ? ByteOrderMark + RecordHeaderLine(names_) : written_;
    const QByteArray bytes = appending ? unwritten_ : begun + unwritten_;
    const qint64 kept = appending ? written_.size() : 0;
    // A part of a line left by a failed write, or a torn line of a crash, is cut off first.
    if (file.size() > kept && !file.resize(kept)) {
        return file.errorString();
    }
    QString error;
    if (file.write(bytes) != bytes.size()) {
        error = file.errorString();
    } else {
        error = platform::FlushToDisk(file);
    }
    if (!error.isEmpty()) {
        file.resize(kept);
        return error;
    }
    if (appending) {
        written_ += bytes;
    } else {
        written_ = bytes;
    }
    unwritten_.clear();
    return {};
}

}  // namespace zentorra
