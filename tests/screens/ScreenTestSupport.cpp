/*
 * Drives the board's windows from test code and judges what they show. A fixture writes data files
 * into a temporary folder and starts the board on them, message boxes answer from queues, and a
 * polling timer acts on modal windows while the call that opened them is still waiting. Actions
 * must therefore be queued with Then before the click that opens their window. The pixel helpers
 * work on grabbed images and look only at how dark each pixel is.
 */
#include "ScreenTestSupport.h"

#include <QDialog>
#include <QMessageBox>

#include <cmath>

#include "TestCourse.h"
#include "files/Backup.h"
#include "files/DataFiles.h"
#include "widgets/QrCodeView.h"
#include "windows/frmCard.h"
#include "windows/frmDice.h"
#include "windows/frmDlg.h"

namespace zentorra::testing {

void ScriptedMessageBoxes::Warn(QWidget* /*owner*/, const QString& caption, const QString& text) {
    asked.push_back("Warn(" + caption.toStdString() + ")");
    warnings.push_back(text);
    // Runs after the warning is recorded, so the callback already finds it in asked and warnings.
    if (whileWarning) {
        whileWarning();
    }
}

void ScriptedMessageBoxes::ReportFailure(QWidget* /*owner*/, const QString& text) {
    asked.emplace_back("ReportFailure");
    failures.push_back(text);
}

// Uses up one scripted answer per question. The question is recorded first, so asked holds it even
// when the script is empty; that case fails the test and answers false.
bool ScriptedMessageBoxes::Answer(const char* question, QWidget* /*owner*/,
                                  std::deque<bool>& answers) {
    asked.emplace_back(question);
    if (answers.empty()) {
        ADD_FAILURE() << question << " was asked with no answer scripted";
        return false;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

ModalDriver::ModalDriver() {
    // The timer also fires inside the nested event loop of a modal window, which is what lets Poll
    // reach a window while its opener is blocked.
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::Poll);
    timer_.start();
}

ModalDriver::~ModalDriver() {
    EXPECT_TRUE(actions_.empty()) << actions_.size() << " modal windows expected did not open";
}

ModalDriver& ModalDriver::Then(Action action) {
    actions_.push_back(std::move(action));
    return *this;
}

// A QPointer turns null when its window is destroyed, so a later window at the same address is not
// mistaken for one already handled.
bool ModalDriver::Handled(QWidget* window) const {
    return std::any_of(handled_.begin(), handled_.end(),
                       [window](const QPointer<QWidget>& seen) { return seen.data() == window; });
}

void ModalDriver::Poll() {
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr || Handled(window)) {
        return;
    }
    // Marked before the action runs: the window stays the active modal one across many ticks, and
    // an action may itself run an event loop that calls Poll again.
    handled_.emplace_back(window);
    captions.push_back(window->windowTitle().toStdString());
    if (actions_.empty()) {
        ADD_FAILURE() << "unexpected modal window \"" << window->windowTitle().toStdString()
                      << "\"";
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            dialog->done(QDialog::Rejected);
        }
        return;
    }
    // Taken off the queue before it is called, so that if it opens another modal window, the
    // nested Poll finds the next action in front.
    Action action = std::move(actions_.front());
    actions_.pop_front();
    action(window);
}

void Click(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

QString TextOf(const QWidget* window, const QString& name) {
    const auto* label = window->findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<no %1>").arg(name);
}

// Example: "a\r\nb\nc" becomes "a\r\nbc", as only the second line feed has no carriage return
// before it.
QString WithoutAddedLineBreaks(const QString& shown) {
    QString text;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] != u'\n' || (i > 0 && shown[i - 1] == u'\r')) {
            text += shown[i];
        }
    }
    return text;
}

// Only fills the tables in memory, so a test can still change the course before StartBoard writes
// it out.
BoardFixture::BoardFixture() {
    SetCourse(state, {});
    SetEvenCards(state);
}

void BoardFixture::StartBoard() {
    WriteFile(Folder(), CourseFileName, CourseFileText(state));
    WriteFile(Folder(), CardFileName, CardFileText(state));
    board.Make(state, random, messageBoxes, Folder(), *boardSounds);
    ASSERT_TRUE(board->Load());
    board->show();
}

QByteArray BoardFixture::BackupOnDisk() const {
    return ReadFile(Folder(), BackupFileName);
}

ModalDriver::Action BoardFixture::RollWith(double r) {
    // The returned action runs later and uses the fixture through this. The number stays at r
    // afterwards, so later draws get it too until a test sets another.
    return [this, r](QWidget* window) {
        auto* dice = qobject_cast<screens::frmDice*>(window);
        ASSERT_NE(dice, nullptr) << "expected the dice window";
        random.value = r;
        dice->Tick();
        dice->StopClicked();
        dice->StopClicked();
    };
}

ModalDriver::Action BoardFixture::DrawCardAt(double r) {
    return [this, r](QWidget* window) {
        auto* card = qobject_cast<screens::frmCard*>(window);
        ASSERT_NE(card, nullptr) << "expected the card window";
        random.value = r;
        card->Tick();
        card->StopClicked();
        card->StopClicked();
    };
}

ModalDriver::Action BoardFixture::PressOk() {
    return [](QWidget* window) { Click(window, "cmdDlgOK"); };
}

void BoardFixture::Answer(int team) {
    Click(board.get(), qPrintable(QStringLiteral("cmdPush(%1)").arg(team)));
    Click(board.get(), "cmdOK");
}

int RunGameIn(const QString& folder, const screens::GameOptions& options,
              const std::function<void()>& whenIdle) {
    QTimer guard;
    guard.setSingleShot(true);
    // Fires within the application's event loop and ends it with status -1.
    QObject::connect(&guard, &QTimer::timeout, [] {
        ADD_FAILURE() << "the run did not end";
        QCoreApplication::exit(-1);
    });
    guard.start(20000);
    const QString home = QDir::currentPath();
    // RunGame is given no folder, so the current directory stands for it; it is put back
    // afterwards for the tests that follow.
    QDir::setCurrent(folder);
    const int status = screens::RunGame(*qApp, options, whenIdle);
    QDir::setCurrent(home);
    return status;
}

bool SetEndBeeps(GameState& state, QWidget* board, const ScriptedMessageBoxes& boxes) {
    state.questionCount = 9;
    const int before = boxes.beeps;
    // Stays -1 if the dialog never opens, which makes the result false. A beep only after closing
    // leaves 0 here, and a second one on closing makes the final count 2; both give false too.
    int whenShown = -1;
    ModalDriver driver;
    driver.Then([&](QWidget* window) {
        auto* dialog = qobject_cast<screens::frmDlg*>(window);
        ASSERT_NE(dialog, nullptr) << "expected the message dialog";
        whenShown = boxes.beeps - before;
        Click(window, "cmdDlgOK");
    });
    Click(board, "cmdThru");
    return whenShown == 1 && boxes.beeps - before == 1;
}

int InkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    // Clipped to the image so that pixel is never asked for a point outside it; with no overlap
    // the loops do not run and the ink is 0.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ink += qGray(image.pixel(x, y)) < 96 ? 1 : 0;
        }
    }
    return ink;
}

// The finder patterns in three corners make the dark bounds equal the code's full square, so
// anything else dark within area would stretch the bounds and shift every sample.
bool ShowsQrCode(const QImage& image, const QRect& area, const QString& text, std::string& why) {
    const screens::QrModules code = screens::QrCodeOf(text);
    const QRect inside = area.intersected(image.rect());
    const auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 96; };
    QRect bounds;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (dark(x, y)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    // Also keeps the division below from having a zero size.
    if (code.size == 0 || bounds.isEmpty()) {
        why = "no dark modules in " + Describe(inside);
        return false;
    }
    const double module = static_cast<double>(bounds.width()) / code.size;
    // Height and width may differ by up to one module, and a module must cover at least one pixel
    // to be sampled.
    if (std::abs(bounds.height() - bounds.width()) > module || module < 1.0) {
        why = "the dark area " + Describe(bounds) + " is no QR code's square";
        return false;
    }
    int wrong = 0;
    for (int y = 0; y < code.size; ++y) {
        for (int x = 0; x < code.size; ++x) {
            // The added half aims at the module's centre, away from blurred edges. With 21 modules
            // over 63 pixels a module is 3 wide, and column 2 is sampled at left + 7.
            const int px = bounds.left() + static_cast<int>((x + 0.5) * module);
            const int py = bounds.top() + static_cast<int>((y + 0.5) * module);
            wrong += dark(px, py) != code.Dark(x, y) ? 1 : 0;
        }
    }
    why = std::to_string(wrong) + " of " + std::to_string(code.size * code.size) +
          " modules differ in " + Describe(bounds);
    return wrong == 0;
}

std::string Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

}  // namespace zentorra::testing
