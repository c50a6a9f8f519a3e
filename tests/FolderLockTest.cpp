#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <latch>
#include <thread>

#include "KilledCopy.h"
#include "TestCourse.h"
#include "files/Backup.h"
#include "files/FolderLock.h"

namespace zentorra::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

// Every entry of a folder with its size and time of change, to see that nothing was touched.
QStringList Listing(const QDir& folder) {
    QStringList entries;
    for (const QFileInfo& info : folder.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.fileName())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    return entries;
}

#ifndef Q_OS_WIN
// Runs body in a child process, which body ends with Crash() while its objects are alive.
void Crash() {
    ::raise(SIGKILL);
}

void InAKilledChild(const std::function<void()>& body) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        body();
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
}
#endif

class FolderLockTest : public ::testing::Test {
  protected:
    QDir Folder() const { return QDir(dir_.path()); }
    // A copy that took the folder and was killed while holding it.
    void LeaveTheLockOfAKilledCopy() {
#ifdef Q_OS_WIN
        // Windows cannot fork: a program of its own takes the folder and ends itself at once.
        QProcess copy;
        copy.start(QStringLiteral(ZENTORRA_KILLED_COPY), {Folder().absolutePath()});
        ASSERT_TRUE(copy.waitForFinished(30000));
        ASSERT_EQ(copy.exitCode(), KilledCopyExitCode) << copy.readAllStandardError().toStdString();
#else
        InAKilledChild([this] {
            FolderLock crashed(Folder());
            if (!crashed.Acquire().isEmpty()) {
                ::_exit(1);
            }
            Crash();
        });
#endif
    }
    QTemporaryDir dir_;
};

TEST_F(FolderLockTest, SecondCopyIsRefusedAndTouchesNoFile) {
    WriteFile(Folder(), BackupFileName, "running game");
    FolderLock running(Folder());
    ASSERT_EQ(running.Acquire(), QString());
    const QStringList before = Listing(Folder());
    FolderLock second(Folder());
    const QString message = second.Acquire();
    EXPECT_THAT(message.toStdString(), HasSubstr("このフォルダーではすでにゲームが実行中です。"));
    EXPECT_THAT(message.toStdString(),
                HasSubstr(QDir::toNativeSeparators(Folder().absolutePath()).toStdString()));
    EXPECT_FALSE(second.Held());
    EXPECT_EQ(Listing(Folder()), before);
}

TEST_F(FolderLockTest, LockOfAKilledCopyIsStaleAndTakenOver) {
    LeaveTheLockOfAKilledCopy();
    ASSERT_TRUE(QFileInfo::exists(Folder().filePath(LockFileName))) << "the crash left its lock";
    FolderLock next(Folder());
    EXPECT_EQ(next.Acquire(), QString());
    EXPECT_TRUE(next.Held());
}

// A crash on a folder that can no longer be written (a full disk, a read-only stick) leaves a lock
// that the next start cannot remove. It must not send the quiz master looking for a running game
// that is not there. The directory in the way of the guard file that Qt creates before removing a
// stale lock stands in for the folder refusing the removal.
TEST_F(FolderLockTest, StaleLockThatCannotBeRemovedIsNotTakenForARunningGame) {
    LeaveTheLockOfAKilledCopy();
    ASSERT_TRUE(Folder().mkdir(LockFileName + QStringLiteral(".rmlock")));
    const QStringList before = Listing(Folder());
    FolderLock next(Folder());
    const std::string message = next.Acquire().toStdString();
    EXPECT_FALSE(next.Held());
    EXPECT_THAT(message, ::testing::Not(HasSubstr("実行中")));
    EXPECT_THAT(message, HasSubstr("前のゲームが残したファイル"));
    EXPECT_THAT(message, HasSubstr(LockFileName.toStdString()));
    EXPECT_THAT(message,
                HasSubstr(QDir::toNativeSeparators(Folder().absolutePath()).toStdString()));
    EXPECT_EQ(Listing(Folder()), before);
}

// Two copies started at the same instant after a crash both find the stale lock: one removes it
// and takes the folder while the other is still looking at the dead owner. The other must say
// that a game is running there, not that the folder cannot be written. Many rounds, since the
// moment that shows it is short (before the fix nearly every round showed it); not more, since
// each round costs tens of milliseconds under Wine.
TEST_F(FolderLockTest, TwoCopiesStartedTogetherOverAStaleLockLeaveTheLoserSayingAGameRuns) {
    LeaveTheLockOfAKilledCopy();
    const QByteArray stale = ReadFile(Folder(), LockFileName);
    ASSERT_FALSE(stale.isEmpty());
#ifdef Q_OS_WIN
    // A round costs far more under Wine, and more again on a loaded machine.
    constexpr int Rounds = 20;
#else
    constexpr int Rounds = 100;
#endif
    int wrongVerdicts = 0;
    QString firstWrong;
    for (int round = 0; round < Rounds; ++round) {
        WriteFile(Folder(), LockFileName, stale);
        FolderLock first(Folder());
        FolderLock second(Folder());
        QString verdicts[2];
        std::latch ready(2);
        const auto start = [&ready](FolderLock& lock, QString& verdict) {
            ready.arrive_and_wait();
            verdict = lock.Acquire();
        };
        std::thread one(start, std::ref(first), std::ref(verdicts[0]));
        std::thread other(start, std::ref(second), std::ref(verdicts[1]));
        one.join();
        other.join();
        ASSERT_NE(first.Held(), second.Held()) << "round " << round << ": exactly one copy wins";
        const QString& loser = first.Held() ? verdicts[1] : verdicts[0];
        EXPECT_EQ(first.Held() ? verdicts[0] : verdicts[1], QString());
        if (!loser.contains(QStringLiteral("このフォルダーではすでにゲームが実行中です。"))) {
            firstWrong = firstWrong.isEmpty() ? loser : firstWrong;
            ++wrongVerdicts;
        }
    }
    EXPECT_EQ(wrongVerdicts, 0) << "of " << Rounds
                                << " rounds; the first said: " << firstWrong.toStdString();
}

// After a reboot, or after Wine's session restarts, a new game may get the very process id that
// the crashed game wrote into its lock: that lock is stale all the same.
TEST_F(FolderLockTest, LockOfAnEarlierProcessWithOurIdIsTakenOver) {
    QByteArray earlier;
    {
        QLockFile ours(Folder().filePath(LockFileName));
        ASSERT_TRUE(ours.tryLock(0));
        earlier = ReadFile(Folder(), LockFileName);
    }
    WriteFile(Folder(), LockFileName, earlier);
    FolderLock game(Folder());
    EXPECT_EQ(game.Acquire(), QString());
    EXPECT_TRUE(game.Held());
    // Held now by this game, the folder is refused to a second lock of the same process.
    FolderLock second(Folder());
    EXPECT_THAT(second.Acquire().toStdString(),
                HasSubstr("このフォルダーではすでにゲームが実行中です。"));
}

TEST_F(FolderLockTest, LockIsGoneAfterANormalEnd) {
    {
        FolderLock game(Folder());
        ASSERT_EQ(game.Acquire(), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(Folder().filePath(LockFileName)));
}

TEST_F(FolderLockTest, FolderThatCannotHoldALockIsRefused) {
    FolderLock nowhere(QDir(Folder().filePath(QStringLiteral("missing"))));
    EXPECT_THAT(nowhere.Acquire().toStdString(), HasSubstr(LockFileName.toStdString()));
    EXPECT_FALSE(nowhere.Held());
}

// A crash between the creation of the temporary file and its rename leaves it behind (where the
// file system has no unnamed temporary files): the backup's name and six letters or digits. The
// next start removes them once it holds the folder, and nothing else that only looks like them.
TEST_F(FolderLockTest, LeftoverTemporariesOfTheBackupAreRemovedOnlyWhileHeld) {
    WriteFile(Folder(), BackupFileName, "the backup");
    WriteFile(Folder(), BackupFileName + QStringLiteral(".aB3dE9"), "12\r\n3,");
    WriteFile(Folder(), BackupFileName + QStringLiteral(".Zz9Yy8"), "");
    WriteFile(Folder(), BackupFileName + QStringLiteral(".notes.txt"), "kept");
    WriteFile(Folder(), BackupFileName + QStringLiteral(".Ab12C"), "kept");
    WriteFile(Folder(), QStringLiteral("other.tmp.Ab12Cd"), "kept");
    ASSERT_TRUE(Folder().mkdir(BackupFileName + QStringLiteral(".Dir123")));

    FolderLock lock(Folder());
    EXPECT_EQ(lock.RemoveLeftoverTemporaries(), 0) << "not before the folder is held";
    EXPECT_TRUE(QFileInfo::exists(Folder().filePath(BackupFileName + QStringLiteral(".aB3dE9"))));
    ASSERT_EQ(lock.Acquire(), QString());
    EXPECT_EQ(lock.RemoveLeftoverTemporaries(), 2);
    std::vector<std::string> left;
    for (const QString& name :
         Folder().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        left.push_back(name.toStdString());
    }
    EXPECT_THAT(left, UnorderedElementsAre("_ztbak.tmp", "_ztbak.tmp.notes.txt", "_ztbak.tmp.Ab12C",
                                           "other.tmp.Ab12Cd", "_ztbak.tmp.Dir123", "_ztbak.lock"));
    EXPECT_EQ(ReadFile(Folder(), BackupFileName), QByteArray("the backup"));
}

}  // namespace
}  // namespace zentorra::testing
