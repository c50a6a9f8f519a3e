#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#endif

#include <initializer_list>
#include <utility>

#include "RecordingScreen.h"
#include "TeamColumns.h"
#include "files/Backup.h"
#include "files/DataFiles.h"
#include "rules/Game.h"
#include "state/GameState.h"

namespace zentorra {

// How a failed expectation names a notice of the rules.
inline void PrintTo(const StepNotice& notice, std::ostream* out) {
    *out << "{event " << static_cast<int>(notice.event) << ", question " << notice.question
         << ", team " << notice.team << "}";
}

}  // namespace zentorra

namespace zentorra::testing {

// A course of plain stops named "S0" .. "S120", the goal on stop 120, and the given special stops
// as (stop, kind) pairs. Tests name only the stops that matter to them.
void SetCourse(GameState& state, std::initializer_list<std::pair<int, StopKind>> specialStops);
// Sixteen cards of equal chance titled "Card0" .. "Card15".
void SetEvenCards(GameState& state);

// The text of a course or card file holding the tables of state, in code page 932 with CR LF.
QByteArray CourseFileText(const GameState& state);
QByteArray InCodePage932(const QString& text);
QString CourseFileString(const GameState& state);
QByteArray CardFileText(const GameState& state);

void WriteFile(const QDir& folder, const QString& name, const QByteArray& bytes);
QByteArray ReadFile(const QDir& folder, const QString& name);

// Puts a symbolic link at link pointing at target, which need not exist. False when the system
// does not let this user make one (Windows without developer mode or the privilege, Wine).
bool MakeSymbolicLink(const QString& target, const QString& link);
// Whether path names a symbolic link itself, whatever it points at.
bool IsSymbolicLink(const QString& path);

// The backup file of a game, line by line, for comparing with what is on disk: the question
// count and the team lines (position, rest, gold, status), then every team racing and the buttons
// of the teams without rests enabled, as the close of a question leaves them.
QByteArray BackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams);
// The same with the finishing places and count, and the team buttons (-1 enabled, 0 disabled).
QByteArray BackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams,
                      const std::array<int, 5>& placesAndCount, const std::array<int, 4>& buttons);
// Only the question count and the team lines, as earlier versions wrote the file.
QByteArray FiveLineBackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams);

#ifndef Q_OS_WIN
// Simulates a full disk while it lives: the process may write no file larger than a few bytes.
// Windows has no limit of a process's file size to do it with.
class FullDisk {
  public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit old_{};
    void (*previousHandler_)(int) = nullptr;
};
#endif

// Names a case of a parameterised test after the `name` of its row.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& row) {
    return row.param.name;
}

// A game in a folder of its own, with a recording screen, a plain course and even cards.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture();

    QDir Folder() const { return QDir(dir_.path()); }
    // Writes the data files for the current tables and runs the start-up; then clears the log and
    // the notices.
    void StartNewGame();
    // Puts a team on a stop.
    void Place(int team, int stop) { state.teams[team].teamPos = static_cast<int16_t>(stop); }
    // Selects a team as the team button does; then clears the log and the notices.
    void Select(int16_t team);
    QByteArray BackupOnDisk() const { return ReadFile(Folder(), BackupFileName); }

  private:
    QTemporaryDir dir_;

  protected:
    GameState state;
    RecordingScreen screen;
    Game game;
    // Every notice of a finished step the game gave, in order.
    std::vector<StepNotice> notices;
};

}  // namespace zentorra::testing
