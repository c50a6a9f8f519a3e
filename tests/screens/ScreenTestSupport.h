#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingSounds.h"
#include "app/GameOnBoard.h"
#include "app/Program.h"
#include "console/frmMain.h"
#include "rules/RandomSource.h"
#include "state/GameState.h"
#include "windows/MessageBoxes.h"

namespace zentorra::testing {

// A generator that gives the same number until told otherwise, so that the result of a spinning
// window does not depend on how many ticks it happened to get. It counts its draws.
class SteadyRandom final : public RandomSource {
  public:
    double Next() override {
        ++draws;
        return value;
    }
    double value = 0.0;
    int draws = 0;
};

// Answers the program's standard message boxes from a script and records what was asked.
class ScriptedMessageBoxes final : public screens::MessageBoxes {
  public:
    bool ConfirmExit(QWidget* owner) override { return Answer("ConfirmExit", owner, exitAnswers); }
    bool AskRestore(QWidget* owner, const QString& details) override {
        restoreDetails.push_back(details);
        return Answer("AskRestore", owner, restoreAnswers);
    }
    bool ConfirmAdjust(QWidget* owner) override {
        return Answer("ConfirmAdjust", owner, adjustAnswers);
    }
    bool ConfirmUndo(QWidget* owner, const QString& text) override {
        undoTexts.push_back(text);
        return Answer("ConfirmUndo", owner, undoAnswers);
    }
    void Warn(QWidget* owner, const QString& caption, const QString& text) override;
    void ReportFailure(QWidget* owner, const QString& text) override;
    void Tell(QWidget* /*owner*/, const QString& caption, const QString& text) override {
        told.push_back(caption + QStringLiteral(": ") + text);
    }
    void Beep() override { ++beeps; }

    std::deque<bool> exitAnswers;
    std::deque<bool> restoreAnswers;
    std::deque<bool> adjustAnswers;
    std::deque<bool> undoAnswers;
    std::vector<QString> undoTexts;
    std::vector<QString> restoreDetails;
    std::vector<std::string> asked;
    std::vector<QString> failures;
    std::vector<QString> warnings;
    std::vector<QString> told;
    int beeps = 0;
    // Called while a warning is open, to look at the windows at that moment.
    std::function<void()> whileWarning;

  private:
    bool Answer(const char* question, QWidget* owner, std::deque<bool>& answers);
};

// Acts on the modal windows as they open, one action per window in the order they open. An
// unexpected window fails the test and is closed, so that the test goes on.
class ModalDriver final : public QObject {
  public:
    using Action = std::function<void(QWidget*)>;
    ModalDriver();
    ~ModalDriver() override;
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    ModalDriver& Then(Action action);
    // Captions of the windows handled so that far, in order.
    std::vector<std::string> captions;

  private:
    void Poll();
    bool Handled(QWidget* window) const;

    QTimer timer_;
    std::deque<Action> actions_;
    std::vector<QPointer<QWidget>> handled_;
};

// Clicks the button of a window by its object name.
void Click(QWidget* window, const char* name);
// The text of a label of a window by its object name.
QString TextOf(const QWidget* window, const QString& name);

// A text without the line breaks that a window added to wrap it: every line feed but that of a
// CR LF, which the texts of the game use for their own line breaks.
QString WithoutAddedLineBreaks(const QString& shown);

// Dark pixels of a grab within a rectangle: the ink of text on a window's light background.
int InkIn(const QImage& image, const QRect& rect);

// A game on its board, made as the program makes it and held as the tests use the board:
// board->, board.get() and board.reset() reach the board's window.
class HeldBoard {
  public:
    void Make(GameState& state, RandomSource& random, screens::MessageBoxes& messageBoxes,
              const QDir& folder, screens::Sounds& sounds = screens::Silence()) {
        game_.reset();
        game_ = std::make_unique<screens::GameOnBoard>(state, random, messageBoxes, folder, sounds);
    }
    screens::frmMain* get() const { return game_ ? &game_->Board() : nullptr; }
    Game& Rules() const { return game_->Rules(); }
    screens::frmMain* operator->() const { return get(); }
    screens::frmMain& operator*() const { return *get(); }
    void reset() { game_.reset(); }
    explicit operator bool() const { return game_ != nullptr; }

  private:
    std::unique_ptr<screens::GameOnBoard> game_;
};

// A folder with the data files of a plain test course, and the board built on it.
class BoardFixture : public ::testing::Test {
  protected:
    BoardFixture();
    // Writes the data files of state's tables and starts the board; then it is idle.
    void StartBoard();
    QDir Folder() const { return QDir(dir_.path()); }
    template <class T>
    T* Control(const QString& name) const {
        T* control = board->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    QLabel* Label(const QString& name) const { return Control<QLabel>(name); }
    QAbstractButton* ButtonNamed(const QString& name) const {
        return Control<QAbstractButton>(name);
    }
    QByteArray BackupOnDisk() const;
    // Rolls the face that number r gives: one tick at r, STOP, then OK.
    ModalDriver::Action RollWith(double r);
    // Draws the card that number r gives: one tick at r, STOP, then OK.
    ModalDriver::Action DrawCardAt(double r);
    // Answers a message with OK.
    static ModalDriver::Action PressOk();
    // Selects the team by its button, then records a correct answer.
    void Answer(int team);

    QTemporaryDir dir_;
    GameState state;
    SteadyRandom random;
    ScriptedMessageBoxes messageBoxes;
    RecordingSounds sounds;
    // The sounds the board is started with: those recorded unless a test gives others.
    screens::Sounds* boardSounds = &sounds;
    HeldBoard board;
};

// Runs the game in folder as the executable does; whenIdle runs once the board is idle on screen.
// A run that does not end within 20 s fails instead of hanging. Returns the exit status.
int RunGameIn(const QString& folder, const screens::GameOptions& options,
              const std::function<void()>& whenIdle);

// Whether the set-end message sounds the system beep of boxes exactly once, by the time its dialog
// is on screen. Closes question 10 from the board with THRU.
bool SetEndBeeps(GameState& state, QWidget* board, const ScriptedMessageBoxes& boxes);

// Whether the image shows text's QR code within area: the dark modules' bounds found, each
// module's centre is dark exactly where the code has a dark module. Says what differs in why.
bool ShowsQrCode(const QImage& image, const QRect& area, const QString& text, std::string& why);

// A rectangle as "(x,y wxh)", for the messages of failed checks.
std::string Describe(const QRect& r);

}  // namespace zentorra::testing
