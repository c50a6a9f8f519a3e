/*
 * Builds the world the tests play in: tables in a GameState, the same tables as data files on
 * disk, the expected text of a backup, and a running game over a temporary folder. The data files
 * are made from the state, so a test first shapes the state and then calls StartNewGame, which
 * writes the files and loads them. The backup texts are put together here from plain numbers,
 * independently of the game's own writer, so a comparison with the disk checks the real format.
 */
#include "TestCourse.h"

#include <QFile>
#include <QStringEncoder>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zentorra::testing {

// Every stop is reset first, so special stops of an earlier call are gone. The pairs come last and
// win over both the plain kind and the goal.
void SetCourse(GameState& state, std::initializer_list<std::pair<int, StopKind>> specialStops) {
    for (int stop = 0; stop < StopCount; ++stop) {
        state.stopName[stop] = QStringLiteral("S%1").arg(stop);
        state.stopLabel[stop] = QString::number(stop);
        state.stopKind[stop] = StopKind::Plain;
    }
    state.stopKind[GoalStop] = StopKind::Goal;
    for (const auto& [stop, kind] : specialStops) {
        state.stopKind[stop] = kind;
    }
}

void SetEvenCards(GameState& state) {
    for (int card = 0; card < CardCount; ++card) {
        state.cardTitle[card] = QStringLiteral("Card%1").arg(card);
        // 100 / 16 = 6.25, so the thresholds run from 0 for card 0 to 93.75 for card 15. These are
        // all exact in a float and come through the text of the card file unchanged.
        state.cardThreshold[card] = 6.25F * static_cast<float>(card);
    }
}

// Qt for Windows has no converter for code page 932: there the system's own encodes.
QByteArray InCodePage932(const QString& text) {
#ifdef Q_OS_WIN
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int size = static_cast<int>(text.size());
    // The first call only measures, the second fills the buffer. The size is passed explicitly, so
    // no closing zero is counted or written.
    const int length = WideCharToMultiByte(932, 0, wide, size, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(932, 0, wide, size, bytes.data(), length, nullptr, nullptr);
    return bytes;
#else
    QStringEncoder encoder("windows-31j");
    return encoder.encode(text);
#endif
}

QByteArray CourseFileText(const GameState& state) {
    return InCodePage932(CourseFileString(state));
}

QString CourseFileString(const GameState& state) {
    QString text;
    for (int stop = 0; stop < StopCount; ++stop) {
        // One pass of arg, so that a "%3" written in a name stays as written.
        text += QStringLiteral("%1,%2,%3\r\n")
                    .arg(state.stopName[stop], state.stopLabel[stop],
                         QString::number(static_cast<int>(state.stopKind[stop])));
    }
    return text;
}

QByteArray CardFileText(const GameState& state) {
    QString text;
    for (int card = 0; card < CardCount; ++card) {
        // The arg that takes several values at once accepts strings only, so the threshold becomes
        // text first: card 3 gives "Card3,18.75".
        text +=
            QStringLiteral("%1,%2\r\n")
                .arg(state.cardTitle[card], QStringLiteral("%1").arg(state.cardThreshold[card]));
    }
    return InCodePage932(text);
}

// A failed ASSERT leaves this function only; the calling test is marked as failed but runs on.
void WriteFile(const QDir& folder, const QString& name, const QByteArray& bytes) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty bytes as an empty file.
QByteArray ReadFile(const QDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

#ifdef Q_OS_WIN
// Wine says it made the link and makes nothing: the link is looked for after it.
bool MakeSymbolicLink(const QString& target, const QString& link) {
    const std::wstring from = QDir::toNativeSeparators(link).toStdWString();
    const std::wstring to = QDir::toNativeSeparators(target).toStdWString();
    // Windows takes the link first and the target second, the reverse of symlink.
    return CreateSymbolicLinkW(from.c_str(), to.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           IsSymbolicLink(link);
}

bool IsSymbolicLink(const QString& path) {
    const DWORD attributes =
        GetFileAttributesW(QDir::toNativeSeparators(path).toStdWString().c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}
#else
bool MakeSymbolicLink(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

bool IsSymbolicLink(const QString& path) {
    struct stat info {};
    // lstat looks at the link itself where stat would follow it, so a link whose target does not
    // exist is still found.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}
#endif

namespace {

QByteArray Line(const int* numbers, size_t count) {
    QByteArray line;
    for (size_t i = 0; i < count; ++i) {
        line += QByteArray::number(numbers[i]) + (i + 1 < count ? "," : "\r\n");
    }
    return line;
}

}  // namespace

QByteArray FiveLineBackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams) {
    QByteArray text = QByteArray::number(questionCount) + "\r\n";
    for (const auto& team : teams) {
        text += Line(team.data(), team.size());
    }
    return text;
}

QByteArray BackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams,
                      const std::array<int, 5>& placesAndCount, const std::array<int, 4>& buttons) {
    return FiveLineBackupText(questionCount, teams) +
           Line(placesAndCount.data(), placesAndCount.size()) +
           Line(buttons.data(), buttons.size());
}

// Derives the buttons from the second number of each team line: rests of 0, 1, 0, 0 give -1, 0,
// -1, -1. At most four teams fit. A place of 5 stands for a team still racing, so a game with
// finished teams needs the longer form.
QByteArray BackupText(int questionCount, std::initializer_list<std::array<int, 4>> teams) {
    std::array<int, 4> buttons{};
    size_t team = 0;
    for (const auto& line : teams) {
        buttons[team++] = line[1] == 0 ? -1 : 0;
    }
    return BackupText(questionCount, teams, {5, 5, 5, 5, 0}, buttons);
}

#ifndef Q_OS_WIN
FullDisk::FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    // The signal is ignored before the limit drops: by default SIGXFSZ ends the process, while
    // ignored it lets the write fail with an error the code under test can handle.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old_;
    // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
    // limit again without privileges.
    tiny.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &tiny);
}

FullDisk::~FullDisk() {
    // The limit goes back before the handler, so the tiny limit is never in force with the old
    // handler.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previousHandler_);
}
#endif

// Folder() is called while the members are still being built, so dir_ must stay declared before
// game.
GameFixture::GameFixture() : screen(state), game(state, screen, Folder()) {
    game.ListenToSteps([this](const StepNotice& notice) { notices.push_back(notice); });
    SetCourse(state, {});
    SetEvenCards(state);
}

void GameFixture::StartNewGame() {
    // The files are written from the current tables, so changes to the course or cards belong
    // before this call.
    WriteFile(Folder(), CourseFileName, CourseFileText(state));
    WriteFile(Folder(), CardFileName, CardFileText(state));
    ASSERT_TRUE(game.Load());
    screen.log.clear();
    notices.clear();
}

void GameFixture::Select(int16_t team) {
    game.OnTeamButton(team);
    screen.log.clear();
    notices.clear();
}

}  // namespace zentorra::testing
