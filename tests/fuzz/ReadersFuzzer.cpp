// Feeds arbitrary bytes to the readers of the course, card, backup, record and team files, and
// checks that whatever they accept lies in the ranges the rules rely on.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "files/Backup.h"
#include "files/DataFiles.h"
#include "files/FieldReader.h"
#include "files/TextDecoding.h"
#include "record/GameRecord.h"
#include "record/TeamNames.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void FuzzDataFiles(const QByteArray& bytes) {
    zentorra::GameState state;
    if (zentorra::ReadCourse(bytes, state).isEmpty()) {
        for (zentorra::StopKind kind : state.stopKind) {
            Check(kind >= zentorra::StopKind::Plain && kind <= zentorra::StopKind::Goal);
        }
        Check(state.stopKind[zentorra::GoalStop] == zentorra::StopKind::Goal);
    }
    if (zentorra::ReadCards(bytes, state).isEmpty()) {
        // Thresholds are taken as they stand, but always as numbers: the draw compares with them.
        for (int card = 1; card < zentorra::CardCount; ++card) {
            Check(std::isfinite(state.cardThreshold[card]));
        }
    }
}

void FuzzBackup(const QByteArray& bytes) {
    QString problem;
    const std::optional<zentorra::GameSnapshot> values = zentorra::ParseBackup(bytes, problem);
    if (!values) {
        Check(!problem.isEmpty());
        return;
    }
    Check(values->questionCount >= 0);
    for (const zentorra::TeamRecord& team : values->teams) {
        Check(team.teamPos >= zentorra::StartStop && team.teamPos <= zentorra::GoalStop);
        Check(team.teamRest >= 0 && team.teamRest <= 3);
        Check(team.teamGold >= 0);
        Check(team.teamStatus >= zentorra::DiceStatus::None &&
              team.teamStatus <= zentorra::DiceStatus::GoCard);
    }
    // Each place once, as many as the count of finishers, and no finisher's button enabled.
    int finished = 0;
    for (int team = 0; team < zentorra::TeamCount; ++team) {
        const int32_t place = values->teams[team].finishOrder;
        Check(place >= 1 && place <= zentorra::NotFinished);
        if (place != zentorra::NotFinished) {
            ++finished;
            Check(place <= values->finishedCount);
            Check(!values->teamButtons[team]);
        }
    }
    Check(finished == values->finishedCount);
    // What was accepted is written back as a file that gives the same game again.
    QString again;
    Check(zentorra::ParseBackup(zentorra::FormatBackup(*values), again) == values);
}

void FuzzFieldReader(const QByteArray& bytes) {
    const std::optional<QString> text = zentorra::DecodeDataText(bytes);
    if (!text) {
        return;
    }
    zentorra::FieldReader reader(*text);
    qsizetype total = 0;
    while (std::optional<zentorra::Field> field = reader.Next()) {
        total += field->raw.size();
        Check(field->text.size() <= field->raw.size());
        Check(total <= text->size());
    }
}

// The folder the continued records are written in: in memory where the system has it, since
// every line written is synced to the disk.
const QTemporaryDir& RecordFolder() {
    static const QTemporaryDir folder(
        QDir(QStringLiteral("/dev/shm")).exists()
            ? QStringLiteral("/dev/shm/zentorra-fuzz-XXXXXX")
            : QDir::temp().filePath(QStringLiteral("zentorra-fuzz-XXXXXX")));
    return folder;
}

// A record of this program that reads is continued as a restored game continues it: the file's
// state is judged against its whole lines (a torn part cut off), a step is appended, and the
// file the record went on in reads back as the steps read and the one appended. Read again line
// by line, as the report reads it, the file gives the same.
void FuzzContinuedRecord(const QByteArray& bytes, const zentorra::ReadRecordResult& read) {
    if (read.wholeLines.isEmpty() || !RecordFolder().isValid()) {
        return;
    }
    const QString path =
        QDir(RecordFolder().path()).filePath(QStringLiteral("zentorra-2026-12-20-1403.csv"));
    {
        QFile file(path);
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size());
    }
    zentorra::RecordFile record(path, read.game.teamNames, read.wholeLines);
    zentorra::RecordedStep step;
    step.time = QDateTime(QDate(2026, 12, 20), QTime(15, 0));
    step.event = zentorra::RecordEvent::Restore;
    Check(record.Append(step).isEmpty());
    const zentorra::ReadRecordResult again = zentorra::ReadRecordFile(record.Path());
    Check(again.error.isEmpty());
    Check(!again.game.tornLastLine);
    Check(again.game.steps.size() == read.game.steps.size() + 1);
    Check(std::equal(read.game.steps.begin(), read.game.steps.end(), again.game.steps.begin()));
    Check(again.game.steps.back() == step);
    std::vector<zentorra::RecordedStep> streamed;
    const zentorra::RecordStream stream = zentorra::StreamRecordFile(
        record.Path(), [&streamed](zentorra::RecordedStep&& line) { streamed.push_back(line); });
    Check(stream.error.isEmpty() && streamed == again.game.steps);
    for (const QString& name : QDir(RecordFolder().path()).entryList(QDir::Files)) {
        QFile::remove(QDir(RecordFolder().path()).filePath(name));
    }
}

// A record that reads is written again as the same steps; its torn last line never counts.
void FuzzRecord(const QByteArray& bytes) {
    const zentorra::ReadRecordResult read =
        zentorra::ParseRecord(bytes, QStringLiteral("fuzz.csv"));
    if (!read.error.isEmpty()) {
        return;
    }
    Check(read.wholeLinesBytes <= bytes.size());
    Check(bytes.startsWith(read.wholeLines));
    QByteArray again = zentorra::RecordHeaderLine(read.game.teamNames);
    for (const zentorra::RecordedStep& step : read.game.steps) {
        Check(step.team >= 0 && step.team <= zentorra::NoTeam);
        again += zentorra::RecordStepLine(step, read.game.teamNames);
    }
    const zentorra::ReadRecordResult reread = zentorra::ParseRecord(again, QStringLiteral("again"));
    Check(reread.error.isEmpty());
    Check(reread.game.steps == read.game.steps);
    Check(!reread.game.tornLastLine);
    FuzzContinuedRecord(bytes, read);
}

void FuzzTeamNames(const QByteArray& bytes) {
    std::array<QString, zentorra::TeamCount> names;
    if (!zentorra::ParseTeamNames(bytes, names).isEmpty()) {
        return;
    }
    for (const QString& name : names) {
        Check(!name.isEmpty() && name.size() <= zentorra::MaxTeamNameUnits &&
              zentorra::CharacterCount(name) <= zentorra::MaxTeamNameLength);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    FuzzFieldReader(bytes);
    FuzzDataFiles(bytes);
    FuzzBackup(bytes);
    FuzzRecord(bytes);
    FuzzTeamNames(bytes);
    return 0;
}
