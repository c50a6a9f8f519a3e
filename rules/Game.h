#pragma once

#include <QDir>

#include <functional>
#include <memory>
#include <optional>

#include "files/Backup.h"
#include "files/BackupStatus.h"
#include "record/GameRecord.h"
#include "record/RecordedGame.h"
#include "rules/Adjustment.h"
#include "rules/BuzzIns.h"
#include "rules/Cards.h"
#include "rules/Screen.h"
#include "rules/StepNotice.h"
#include "rules/Undo.h"
#include "state/GameState.h"

namespace zentorra {

// The rules of the game: the start-up of the board, the handlers of its buttons, and the roll
// and move of a correct answer, with the card effects (CardEffects) on card points. Everything
// works on the one game state and reaches the windows only through the screen: the rules work
// out every value the windows show (standings and team buttons included), and the windows
// only show it.
class Game {
  public:
    // The data files and the backup file are looked for in folder.
    Game(GameState& state, Screen& screen, const QDir& folder);
    // The data files are looked for in folder; the backup is kept in store.
    Game(GameState& state, Screen& screen, const QDir& folder, BackupStore& store);

    // Runs the start-up of the board. Returns false, after reporting why, when the game cannot
    // start: a data file missing or faulty, or a backup file that cannot be created.
    bool Load();
    // The same start-up with the course and card tables taken from tables instead of the data
    // files, for running many games on one course.
    bool Load(const GameState& tables);

    // The quiz master clicked a team's button: select it, also in place of a team selected
    // before.
    void OnTeamButton(int16_t team);
    // A team's key, as a buzzer system sends it, pressed now: OnTeamBuzz from a key.
    bool OnTeamKey(int16_t team);
    // A team's buzz from a key or a phone, pressed at buzz.atMs on the game clock: the first buzz
    // wins. With no team selected it selects the team as its button does and returns true; while
    // a team is selected it is ignored, noted in Buzzes() with its margin from the first press,
    // and returns false. A team whose button is disabled (resting, finished) is not counted:
    // false and nothing noted.
    bool OnTeamBuzz(const BuzzIn& buzz);
    // Who buzzed first in the question under way or last closed, and the keys after it.
    const BuzzRecord& Buzzes() const { return firstBuzz_.Record(); }
    // The clock of the buzz-ins, in milliseconds; a steady clock unless a test gives its own.
    using Clock = std::function<qint64()>;
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    // The same clock, for the keys and phones to stamp their presses on.
    const Clock& GameClock() const { return clock_; }
    // The wrong team was selected: drop the selection, the question stays open.
    void OnCancel();
    // Nobody answered: close the question.
    void OnThru();
    // The selected team answered wrongly: it sits out the next question.
    void OnWrongAnswer();
    // The selected team answered correctly: roll and move.
    void OnCorrectAnswer();
    // The quiz master corrects the game in the adjustment window.
    void OnAdjust();
    // The exit was confirmed: the record is closed, and a game that ended normally is not offered
    // again.
    void OnExitConfirmed();
    // Takes back the last closed question or confirmed adjustment, after the quiz master has
    // confirmed it; on the idle board only.
    void OnUndo();
    // Number of steps that can be taken back.
    size_t UndoSteps() const { return history_.Size(); }
    // The last closed question or confirmed adjustment still held, or nullptr when none is.
    const UndoStep* LastStep() const { return history_.Empty() ? nullptr : &history_.Last(); }
    // True when Ctrl+Z would take back LastStep(): on the idle board, with a step held.
    bool CanUndo() const { return state_.curTeam == NoTeam && !history_.Empty(); }
    // How the writing of the backup stands.
    const BackupStatus& BackupState() const { return backupStatus_; }
    // Adds one who hears every step as it finishes, once the rules have recorded it. Listeners
    // hear in the order they were added and only read: the rules have written everything.
    void ListenToSteps(StepListener listener) { listeners_.push_back(std::move(listener)); }
    // The game's state, for the windows to read.
    const GameState& State() const { return state_; }
    // The folder of the data files and the backup.
    const QDir& Folder() const { return folder_; }
    // What the game's record holds so far: every closed step of this game, restored ones included.
    const RecordedGame& Record() const { return record_; }
    // How the writing of the record stands, and where it is written.
    const RecordStatus& RecordState() const { return recordStatus_; }

  private:
    static qint64 SteadyMilliseconds();
    // Selects a team, pressed at atMs; the first of a question starts the lock-out.
    void Select(int16_t team, qint64 atMs, BuzzSource source);
    template <class ReadTables>
    bool Start(ReadTables readTables, bool keepRecord);
    bool ReadDataFiles();
    // Writes the backup file. The first write that fails is told to the quiz master, and so is the
    // first that works again; in between the board shows the failure quietly.
    void SaveBackup();
    // Notes the outcome of a write of the backup: an empty error is a success.
    void NoteBackupWrite(const QString& error);
    // Offers the backup found at start-up, or creates the file of a new game. Returns false when
    // that file cannot be created.
    bool RestoreBackup();

    // The game's record (GameRecording.cpp). Begins the record of a new game, or continues the
    // record of the restored game that broke off.
    void BeginRecord();
    // Writes a line of the record for a closed step, with the teams as they now stand.
    void WriteRecord(RecordEvent event, int16_t team, const QString& details);
    // Notes the outcome of a write of the record, as NoteBackupWrite does for the backup.
    void NoteRecordWrite(const QString& error);
    // Says once that the record went on in a new file, another program having changed its own.
    void NoteRecordMoved();
    // Adds to what the record will say of the step under way: a roll, a move, a message.
    void NoteDetail(const QString& text);
    // The details noted of the step under way, with the later buzzer keys of its selection when
    // it had one; they are taken: the next step begins with none.
    QString TakeDetails(bool withLateKeys);
    // The lines of a question that closes: its closing step, its cards, its set end.
    void RecordQuestionEnd(const GameSnapshot& beforeSetEnd);
    // Every value that differs between two moments of the game, in words.
    QString DescribeChanges(const GameSnapshot& before, const GameSnapshot& after) const;

    // Works out the standings, disables the buttons of the teams that have finished, and then
    // has the board show the teams: every refresh of the board goes through here.
    void Refresh();
    // The enabled state of the team buttons as the board shows them.
    std::array<bool, TeamCount> TeamButtons() const;
    void SetTeamButton(int team, bool enabled);
    // Notes the game as it stands when a step begins: the first action of a question that can
    // change the game, or an adjustment. A step already begun keeps its start.
    void BeginStep();
    // Closes the step begun, so that it can be taken back.
    void RecordStep(StepKind kind);
    void ResetTeams();
    // Tells every listener that a step has finished.
    void Finished(StepEvent event, int16_t question, int16_t team);
    // Shows a message, noting its caption and text in the state first.
    void Announce(Message message, const QString& caption, const QString& text);
    void DrawWholeBoard();
    void SetResultButtons(bool teamSelected);

    // Closes a question: counts it, counts the rests down, ends a set, writes the backup.
    void EndQuestion();
    // Rolls the selected team's die and moves its bus, with the events of the stop it reaches;
    // closes the question unless a roll was abandoned.
    void RollAndMove();
    // One roll: returns false when it was abandoned.
    bool RollOnce(bool& rollAgain);
    // Steps the bus by the face rolled; returns true when it ended exactly on a junction.
    bool MoveBus();
    // The event of the stop the bus came to rest on; returns true when it earns a new roll.
    bool RunLandingEvent(bool justBonus);
    void ArriveAtGoal();
    // Draws a card for the selected team and carries out its effect; returns true when the card
    // gives another roll.
    bool ApplyCard();

    GameState& state_;
    Screen& screen_;
    std::unique_ptr<BackupFile> ownBackup_;
    BackupStore& backup_;
    QDir folder_;
    // The team buttons as the rules last set them; finished teams' are disabled on top of this.
    std::array<bool, TeamCount> teamButtons_{true, true, true, true};
    // The team buttons as the board last showed them.
    std::array<bool, TeamCount> shownButtons_{true, true, true, true};
    // The game when the step under way began, and what closes the question under way.
    std::optional<GameSnapshot> stepStart_;
    StepKind closing_ = StepKind::Thru;
    int16_t closingTeam_ = NoTeam;
    UndoHistory history_;
    CardEffects cards_;
    BackupStatus backupStatus_;
    FirstBuzz firstBuzz_;
    Clock clock_ = SteadyMilliseconds;
    RecordedGame record_;
    // Whether this game keeps a record: not when many games are run on one course.
    bool keepRecord_ = false;
    // True when the start-up restored the backup.
    bool restored_ = false;
    RecordFile recordFile_;
    RecordStatus recordStatus_;
    // What the record will say of the step under way, and the cards drawn in it, each with what
    // its effect changed.
    QStringList stepDetails_;
    std::vector<QString> stepCards_;
    std::vector<StepListener> listeners_;
};

}  // namespace zentorra
