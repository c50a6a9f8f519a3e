#include "files/Backup.h"

#include <QFile>
#include <QFileInfo>

#include "files/BoundedRead.h"
#include "files/FieldReader.h"
#include "files/WholeFileWrite.h"

namespace zentorra {

namespace {

// Allowed range of one number of the file, and its meaning for messages. A status holds 0..3,
// or 10 more for one carried past the coming set end: the numbers between are no status.
struct BackupField {
    QString meaning;
    int min;
    int max;
    bool isStatus = false;
};

// The numbers of the question count and the four team lines, the form of every version.
constexpr int TeamNumbersEnd = 1 + TeamCount * 4;
// The finishing places, the number of teams finished and the team buttons follow them.
constexpr int PlacesStart = TeamNumbersEnd;
constexpr int FinishedCountIndex = PlacesStart + TeamCount;
constexpr int ButtonsStart = FinishedCountIndex + 1;
constexpr int BackupNumberCount = ButtonsStart + TeamCount;
// A stored flag: -1 for true, 0 for false.
constexpr int FlagTrue = -1;
// A stored status: its number 0..3, 10 more for a carried one.
constexpr int StatusCarry = 10;
constexpr int LastStatus = static_cast<int>(DiceStatus::GoCard);

int StatusCode(const TeamRecord& team) {
    return static_cast<int>(team.teamStatus) + (team.statusCarried ? StatusCarry : 0);
}

bool Accepts(const BackupField& field, int number) {
    const bool inRange = number >= field.min && number <= field.max;
    return inRange && !(field.isStatus && number > LastStatus && number < StatusCarry);
}

QString RangeOf(const BackupField& field) {
    if (field.isStatus) {
        return QStringLiteral("0から%1、または持ち越しの%2から%3")
            .arg(LastStatus)
            .arg(StatusCarry)
            .arg(field.max);
    }
    return QStringLiteral("%1から%2").arg(field.min).arg(field.max);
}

QChar TeamLetter(int team) {
    return QChar(u'A' + team);
}

BackupField FieldAt(int index) {
    if (index == 0) {
        return {QStringLiteral("終わった問題の数"), 0, Int16Max};
    }
    if (index >= ButtonsStart) {
        return {QStringLiteral("チーム%1のボタン").arg(TeamLetter(index - ButtonsStart)), FlagTrue,
                0};
    }
    if (index == FinishedCountIndex) {
        return {QStringLiteral("ゴールしたチームの数"), 0, TeamCount};
    }
    if (index >= PlacesStart) {
        return {QStringLiteral("チーム%1の順位").arg(TeamLetter(index - PlacesStart)), 1,
                NotFinished};
    }
    const QChar team = TeamLetter((index - 1) / 4);
    switch ((index - 1) % 4) {
        case 0:
            return {QStringLiteral("チーム%1の位置").arg(team), StartStop, GoalStop};
        case 1:
            return {QStringLiteral("チーム%1の休み").arg(team), 0, MostRests};
        case 2:
            return {QStringLiteral("チーム%1の金貨").arg(team), 0, Int16Max};
        default:
            return {QStringLiteral("チーム%1の状態").arg(team), 0, StatusCarry + LastStatus, true};
    }
}

using BackupNumbers = std::array<int, BackupNumberCount>;

// Reads the numbers from index on, up to end, each checked against its range. Returns false,
// with the reason in problem, at the first one missing or out of range.
bool ReadNumbers(FieldReader& reader, int index, int end, BackupNumbers& numbers,
                 QString& problem) {
    for (; index < end; ++index) {
        const BackupField field = FieldAt(index);
        const std::optional<Field> read = reader.Next();
        if (!read) {
            problem = QStringLiteral("%1個の整数のうち%2個しかありません。").arg(end).arg(index);
            return false;
        }
        // Written as the game writes it: no quotes, no blanks, no plus sign.
        const std::optional<int> number = ReadInteger(read->raw);
        if (!number || !Accepts(field, *number)) {
            problem = QStringLiteral("%1「%2」が%3の整数ではありません。")
                          .arg(field.meaning, Printable(read->raw), RangeOf(field));
            return false;
        }
        numbers[index] = *number;
    }
    return true;
}

GameSnapshot ValuesOf(const BackupNumbers& numbers) {
    GameSnapshot values;
    values.questionCount = static_cast<int16_t>(numbers[0]);
    for (int team = 0; team < TeamCount; ++team) {
        const int* line = &numbers[1 + team * 4];
        auto& [pos, rest, gold, status, carried, place] = values.teams[team];
        pos = static_cast<int16_t>(line[0]);
        rest = static_cast<int16_t>(line[1]);
        gold = static_cast<int16_t>(line[2]);
        status = static_cast<DiceStatus>(line[3] % StatusCarry);
        carried = line[3] >= StatusCarry;
        place = numbers[PlacesStart + team];
        values.teamButtons[team] = numbers[ButtonsStart + team] == FlagTrue;
    }
    values.finishedCount = static_cast<int16_t>(numbers[FinishedCountIndex]);
    return values;
}

// The places, the count and the buttons must tell a story the game can reach: no place twice,
// places 1 up to the count, and no enabled button for a finisher. A finisher may stand anywhere,
// since an adjustment that moves it off the goal leaves its place alone.
QString Contradiction(const GameSnapshot& values) {
    int finished = 0;
    for (int team = 0; team < TeamCount; ++team) {
        const int32_t place = values.teams[team].finishOrder;
        if (place == NotFinished) {
            continue;
        }
        ++finished;
        if (place > values.finishedCount) {
            return QStringLiteral("チーム%1の順位%2が、ゴールしたチームの数%3を超えています。")
                .arg(TeamLetter(team))
                .arg(place)
                .arg(values.finishedCount);
        }
        for (int other = 0; other < team; ++other) {
            if (values.teams[other].finishOrder == place) {
                return QStringLiteral("チーム%1とチーム%2の順位がどちらも%3です。")
                    .arg(TeamLetter(other), TeamLetter(team))
                    .arg(place);
            }
        }
        if (values.teamButtons[team]) {
            return QStringLiteral("ゴールしたチーム%1のボタンが押せることになっています。")
                .arg(TeamLetter(team));
        }
    }
    if (finished != values.finishedCount) {
        return QStringLiteral("ゴールしたチームの数%1が、順位のあるチームの数%2と合いません。")
            .arg(values.finishedCount)
            .arg(finished);
    }
    return {};
}

// Anything after the last number is damage too: a longer line, a line more.
bool NothingFollows(FieldReader reader, int count, QString& problem) {
    const std::optional<Field> extra = reader.Next();
    if (extra) {
        problem = QStringLiteral("%1個の整数のあと、%2行目に余分な「%3」があります。")
                      .arg(count)
                      .arg(extra->line)
                      .arg(Printable(extra->raw));
    }
    return !extra;
}

// A text editor may put a byte order mark before the first line.
QByteArray WithoutByteOrderMark(const QByteArray& bytes) {
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    return bytes.startsWith(Utf8Bom) ? bytes.sliced(Utf8Bom.size()) : bytes;
}

}  // namespace

QByteArray FormatBackup(const GameSnapshot& values) {
    QByteArray text = QByteArray::number(values.questionCount) + "\r\n";
    for (const TeamRecord& team : values.teams) {
        const auto& [pos, rest, gold, status, carried, place] = team;
        text += QByteArray::number(pos) + ',' + QByteArray::number(rest) + ',' +
                QByteArray::number(gold) + ',' + QByteArray::number(StatusCode(team)) + "\r\n";
    }
    for (const TeamRecord& team : values.teams) {
        text += QByteArray::number(team.finishOrder) + ',';
    }
    text += QByteArray::number(values.finishedCount) + "\r\n";
    for (int team = 0; team < TeamCount; ++team) {
        text += QByteArray::number(values.teamButtons[team] ? FlagTrue : 0);
        text += team + 1 < TeamCount ? "," : "\r\n";
    }
    return text;
}

std::optional<GameSnapshot> ParseBackup(const QByteArray& bytes, QString& problem) {
    const QString text = QString::fromLatin1(WithoutByteOrderMark(bytes));
    FieldReader reader(text);
    BackupNumbers numbers{};
    if (!ReadNumbers(reader, 0, TeamNumbersEnd, numbers, problem)) {
        return std::nullopt;
    }
    // What follows the 17 numbers is read as a file of its own: is there anything at all?
    FieldReader rest = reader;
    if (!rest.Next()) {
        // The form without places: every team racing, the buttons as the rests leave them. It is
        // written only at the close of a question, after the set end's expiry: no status in it is
        // carried.
        GameSnapshot values = ValuesOf(numbers);
        for (int team = 0; team < TeamCount; ++team) {
            if (values.teams[team].statusCarried) {
                problem = QStringLiteral("チーム%1の状態%2が持ち越しの状態です。")
                              .arg(TeamLetter(team))
                              .arg(StatusCode(values.teams[team]));
                return std::nullopt;
            }
            values.teams[team].finishOrder = NotFinished;
            values.teamButtons[team] = MayAnswer(values.teams[team].teamRest);
        }
        values.finishedCount = 0;
        return values;
    }
    if (!ReadNumbers(reader, TeamNumbersEnd, BackupNumberCount, numbers, problem) ||
        !NothingFollows(reader, BackupNumberCount, problem)) {
        return std::nullopt;
    }
    const GameSnapshot values = ValuesOf(numbers);
    problem = Contradiction(values);
    if (!problem.isEmpty()) {
        return std::nullopt;
    }
    return values;
}

QString DescribeBackup(const std::optional<GameSnapshot>& values, const QDateTime& saved,
                       const QDateTime& now) {
    QString what;
    if (!values) {
        what = QStringLiteral("内容を読み取れません");
    } else if (values->questionCount == 0) {
        what = QStringLiteral("1問目の前");
    } else {
        what = QStringLiteral("%1問目まで").arg(values->questionCount);
    }
    if (!saved.isValid()) {
        return what;
    }
    const QString format = saved.date().year() == now.date().year()
                               ? QStringLiteral("M月d日 HH:mm")
                               : QStringLiteral("yyyy年M月d日 HH:mm");
    return QStringLiteral("%1（%2 保存）").arg(what, saved.toString(format));
}

std::optional<OpenedBackup> BackupFile::OpenForReading() const {
    const QFileInfo info(Path());
    if (!info.exists() && !info.isSymLink()) {
        return std::nullopt;
    }
    OpenedBackup opened;
    opened.saved = info.lastModified();
    const ReadOutcome read =
        ReadBoundedFile(Path(), QDir::toNativeSeparators(Path()), opened.bytes);
    switch (read.fault) {
        case ReadFault::CannotOpen:
            return std::nullopt;
        case ReadFault::NotRegular:
        case ReadFault::TooLarge:
            // Not a file this game wrote: it is left for the quiz master to look at.
            opened.refused = read.message;
            break;
        default:
            opened.complete = read.Ok();
            break;
    }
    return opened;
}

QString BackupFile::Write(const GameSnapshot& values) const {
    return WriteWholeFile(Path(), FormatBackup(values));
}

void BackupFile::Delete() const {
    QFile::remove(Path());
}

}  // namespace zentorra
