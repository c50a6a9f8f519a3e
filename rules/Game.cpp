#include "rules/Game.h"

#include <chrono>

#include "files/DataFiles.h"
#include "record/TeamNames.h"
#include "rules/Standings.h"

namespace zentorra {

namespace {

const QString SetEndCaption = QStringLiteral("セット終了");
const QString SetEndText = QStringLiteral("ドライバー交代です");

// At a set end a status runs out, and a carried one holds for the whole of the next set.
void ExpireStatus(TeamRecord& team) {
    if (team.statusCarried) {
        team.statusCarried = false;
    } else {
        team.teamStatus = DiceStatus::None;
    }
}

StepEvent ClosingEvent(StepKind kind) {
    switch (kind) {
        case StepKind::WrongAnswer:
            return StepEvent::WrongAnswer;
        case StepKind::CorrectAnswer:
            return StepEvent::CorrectAnswer;
        case StepKind::Adjustment:
            return StepEvent::Adjustment;
        case StepKind::Thru:
            break;
    }
    return StepEvent::Thru;
}

}  // namespace

Game::Game(GameState& state, Screen& screen, const QDir& folder)
    : state_(state),
      screen_(screen),
      ownBackup_(std::make_unique<BackupFile>(folder)),
      backup_(*ownBackup_),
      folder_(folder),
      cards_(state, screen) {}

Game::Game(GameState& state, Screen& screen, const QDir& folder, BackupStore& store)
    : state_(state), screen_(screen), backup_(store), folder_(folder), cards_(state, screen) {}

template <class ReadTables>
bool Game::Start(ReadTables readTables, bool keepRecord) {
    for (Button button : {Button::OK, Button::No, Button::Thru, Button::Cancel, Button::Adjust}) {
        screen_.SetEnabled(button, false);
    }
    if (!readTables()) {
        return false;
    }
    ResetTeams();
    if (!RestoreBackup()) {
        return false;
    }
    DrawWholeBoard();
    keepRecord_ = keepRecord;
    if (keepRecord_) {
        BeginRecord();
    }
    screen_.SetEnabled(Button::Thru, true);
    screen_.SetEnabled(Button::Adjust, true);
    return true;
}

bool Game::Load() {
    return Start([this] { return ReadDataFiles(); }, true);
}

bool Game::Load(const GameState& tables) {
    return Start(
        [this, &tables] {
            state_.questionCount = 0;
            state_.curTeam = NoTeam;
            state_.stopName = tables.stopName;
            state_.stopLabel = tables.stopLabel;
            state_.stopKind = tables.stopKind;
            state_.cardTitle = tables.cardTitle;
            state_.cardThreshold = tables.cardThreshold;
            screen_.FillStopColors();
            return true;
        },
        false);
}

// Both files are opened before either is read, so a missing card file stops the start as early
// as a missing course file.
bool Game::ReadDataFiles() {
    QByteArray course;
    QByteArray cards;
    QString error = OpenDataFile(folder_, CourseFileName, course);
    if (error.isEmpty()) {
        error = OpenDataFile(folder_, CardFileName, cards);
    }
    if (error.isEmpty()) {
        state_.questionCount = 0;
        state_.curTeam = NoTeam;
        error = ReadCourse(course, state_);
    }
    if (error.isEmpty()) {
        error = ReadCards(cards, state_);
    }
    if (error.isEmpty()) {
        error = ReadTeamNames(folder_, record_.teamNames);
    }
    if (!error.isEmpty()) {
        screen_.ReportStartupFailure(error);
        return false;
    }
    screen_.FillStopColors();
    return true;
}

void Game::ResetTeams() {
    state_.teams.fill(TeamRecord{});
}

void Game::Finished(StepEvent event, int16_t question, int16_t team) {
    const StepNotice notice{event, question, team};
    for (const StepListener& listener : listeners_) {
        listener(notice);
    }
}

void Game::Announce(Message message, const QString& caption, const QString& text) {
    state_.messageCaption = caption;
    state_.messageText = text;
    if (message != Message::SetEnd) {
        NoteDetail(QStringLiteral("%1「%2」").arg(caption, text));
    }
    screen_.ShowMessage(message, caption, text);
}

void Game::Refresh() {
    UpdateStandings(state_);
    for (int team = 0; team < TeamCount; ++team) {
        if (!IsRacing(state_, team) && shownButtons_[team]) {
            shownButtons_[team] = false;
            screen_.SetEnabled(PushButton(team), false);
        }
    }
    screen_.RefreshTeams();
}

void Game::DrawWholeBoard() {
    Refresh();
    for (int16_t team = 0; team < TeamCount; ++team) {
        screen_.DrawRoad(team);
    }
    screen_.DrawBuses();
}

// Idle: THRU and ADJUST; a team selected: the three result buttons.
void Game::SetResultButtons(bool teamSelected) {
    if (teamSelected) {
        screen_.SetEnabled(Button::Thru, false);
        screen_.SetEnabled(Button::Adjust, false);
        screen_.SetEnabled(Button::OK, true);
        screen_.SetEnabled(Button::No, true);
        screen_.SetEnabled(Button::Cancel, true);
    } else {
        screen_.SetEnabled(Button::Thru, true);
        screen_.SetEnabled(Button::Adjust, true);
        screen_.SetEnabled(Button::OK, false);
        screen_.SetEnabled(Button::No, false);
        screen_.SetEnabled(Button::Cancel, false);
    }
}

qint64 Game::SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Game::OnTeamButton(int16_t team) {
    Select(team, clock_(), BuzzSource::Button);
}

void Game::Select(int16_t team, qint64 atMs, BuzzSource source) {
    const int16_t before = state_.curTeam;
    if (before == NoTeam) {
        firstBuzz_.Begin(team, state_.questionCount + 1, atMs, source);
    }
    Refresh();
    SetResultButtons(true);
    state_.curTeam = team;
    screen_.SetFlash(true);
    WriteRecord(RecordEvent::BuzzIn, team,
                before == NoTeam || before == team
                    ? SourceInWords(source)
                    : QStringLiteral("%1から選び直し").arg(record_.teamNames[before]));
    Finished(StepEvent::BuzzIn, firstBuzz_.Record().question, team);
}

bool Game::OnTeamKey(int16_t team) {
    return OnTeamBuzz({team, clock_(), BuzzSource::Key});
}

// A buzzer system has no lock-out of its own: several teams press and several keys arrive. The
// first selects its team; the later ones are only noted, until the question closes or CANCEL
// drops the selection, so that the team that buzzed first answers. A team whose button is
// disabled (it sits out, or it has finished) is not heard at all, as its button would not be.
bool Game::OnTeamBuzz(const BuzzIn& buzz) {
    if (buzz.team < 0 || buzz.team >= TeamCount || !shownButtons_[buzz.team]) {
        return false;
    }
    if (state_.curTeam != NoTeam) {
        firstBuzz_.NoteLater(buzz);
        Finished(StepEvent::LateBuzz, firstBuzz_.Record().question, buzz.team);
        return false;
    }
    Select(buzz.team, buzz.atMs, buzz.source);
    return true;
}

void Game::OnCancel() {
    const int16_t dropped = state_.curTeam;
    state_.curTeam = NoTeam;
    screen_.SetFlash(false);
    Refresh();
    SetResultButtons(false);
    WriteRecord(RecordEvent::Cancel, dropped, TakeDetails(true));
    Finished(StepEvent::Cancel, SaturatingIncrement(state_.questionCount), dropped);
}

void Game::OnThru() {
    BeginStep();
    closing_ = StepKind::Thru;
    closingTeam_ = NoTeam;
    EndQuestion();
}

void Game::OnWrongAnswer() {
    BeginStep();
    closing_ = StepKind::WrongAnswer;
    closingTeam_ = state_.curTeam;
    if (state_.curTeam < TeamCount) {
        state_.teams[state_.curTeam].teamRest = SitsOutOneQuestion;
    }
    EndQuestion();
}

void Game::OnCorrectAnswer() {
    BeginStep();
    closing_ = StepKind::CorrectAnswer;
    closingTeam_ = state_.curTeam;
    RollAndMove();
}

// A confirmed adjustment that changed anything is a step of its own.
void Game::OnAdjust() {
    const bool questionUnderWay = stepStart_.has_value();
    BeginStep();
    const GameSnapshot before = TakeSnapshot(state_, TeamButtons());
    // The finishing places stay as they are, also for a finished team moved off the goal: it
    // keeps its place, its marker past the goal and its disabled button. A correction outside
    // the game's ranges is not applied.
    const std::optional<Adjustment> adjustment = screen_.ShowAdjust();
    if (adjustment && IsValid(*adjustment)) {
        ApplyAdjustment(*adjustment, state_);
    }
    DrawWholeBoard();
    const GameSnapshot after = TakeSnapshot(state_, TeamButtons());
    if (after != before) {
        WriteRecord(RecordEvent::Adjustment, NoTeam, DescribeChanges(before, after));
        RecordStep(StepKind::Adjustment);
        // A crash right after this must bring back the game as the adjustment left it.
        SaveBackup();
        Finished(StepEvent::Adjustment, state_.questionCount, NoTeam);
    } else if (!questionUnderWay) {
        stepStart_.reset();
    }
}

void Game::OnUndo() {
    if (!CanUndo()) {
        return;
    }
    const UndoStep& step = history_.Last();
    if (!screen_.ConfirmUndo(QStringLiteral("%1を取り消します。よろしいですか？")
                                 .arg(Describe(step, record_.teamNames)))) {
        return;
    }
    const GameSnapshot undone = TakeSnapshot(state_, TeamButtons());
    const QString what = Describe(step, record_.teamNames);
    const int16_t question = step.question;
    const int16_t answering =
        step.kind == StepKind::WrongAnswer || step.kind == StepKind::CorrectAnswer ? step.team
                                                                                   : NoTeam;
    RestoreSnapshot(step.before, state_);
    for (int team = 0; team < TeamCount; ++team) {
        SetTeamButton(team, step.before.teamButtons[team]);
    }
    history_.Pop();
    stepStart_.reset();
    DrawWholeBoard();
    WriteRecord(RecordEvent::Undo, answering,
                QStringLiteral("%1を取り消し: %2")
                    .arg(what, DescribeChanges(undone, TakeSnapshot(state_, TeamButtons()))));
    // A crash right after this must bring back the game as it now stands.
    SaveBackup();
    Finished(StepEvent::Undo, question, answering);
}

std::array<bool, TeamCount> Game::TeamButtons() const {
    std::array<bool, TeamCount> enabled{};
    for (int team = 0; team < TeamCount; ++team) {
        enabled[team] = teamButtons_[team] && IsRacing(state_, team);
    }
    return enabled;
}

// A finished team's button stays disabled whatever the rules set.
void Game::SetTeamButton(int team, bool enabled) {
    teamButtons_[team] = enabled;
    shownButtons_[team] = enabled && IsRacing(state_, team);
    screen_.SetEnabled(PushButton(team), shownButtons_[team]);
}

void Game::BeginStep() {
    if (!stepStart_) {
        stepStart_ = TakeSnapshot(state_, TeamButtons());
    }
}

void Game::RecordStep(StepKind kind) {
    if (stepStart_) {
        history_.Push({*stepStart_, kind, closingTeam_, state_.questionCount});
    }
    stepStart_.reset();
}

void Game::EndQuestion() {
    state_.questionCount = SaturatingIncrement(state_.questionCount);
    const bool setEnds = state_.questionCount % QuestionsPerSet == 0;
    screen_.SetFlash(false);
    for (int team = 0; team < TeamCount; ++team) {
        if (state_.teams[team].teamRest > 0) {
            --state_.teams[team].teamRest;
        }
        SetTeamButton(team, MayAnswer(state_.teams[team].teamRest));
    }
    const GameSnapshot beforeSetEnd = TakeSnapshot(state_, TeamButtons());
    if (setEnds) {
        for (TeamRecord& team : state_.teams) {
            ExpireStatus(team);
        }
    }
    state_.curTeam = NoTeam;
    Refresh();
    // The record and the backup are written before the set-end message, so that a crash while it
    // is open loses nothing.
    RecordQuestionEnd(beforeSetEnd);
    SaveBackup();
    // The question is closed before the set-end message opens: whoever looks at the console
    // while it is open reads the question just closed as the last step.
    RecordStep(closing_);
    Finished(ClosingEvent(closing_), state_.questionCount, closingTeam_);
    if (setEnds) {
        Announce(Message::SetEnd, SetEndCaption, SetEndText);
    }
    SetResultButtons(false);
}

}  // namespace zentorra
