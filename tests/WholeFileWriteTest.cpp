// Replacing a file whole while other programs may hold it for a moment.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TestCourse.h"
#include "files/WholeFileWrite.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace zentorra::testing {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const QString Name = QStringLiteral("_ztbak.tmp");

class WholeFileWrite : public ::testing::Test {
  protected:
    QString Path() const { return QDir(dir_.path()).filePath(Name); }
    QStringList Entries() const {
        return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A replacement whose rename fails with the given result the first failures times, then
    // renames for real; the pauses are only noted.
    FileReplacement FailingFirst(int failures, bool transient) {
        FileReplacement replacement;
        replacement.replace = [this, failures, transient](const QString& from, const QString& to) {
            ++attempts;
            if (attempts <= failures) {
                return platform::ReplaceResult{false, transient,
                                               QStringLiteral("held by a scanner")};
            }
            return platform::RenameOver(from, to);
        };
        replacement.pause = [this](milliseconds wait) { pauses.push_back(wait); };
        return replacement;
    }

    QTemporaryDir dir_;
    int attempts = 0;
    std::vector<milliseconds> pauses;
};

TEST_F(WholeFileWrite, MakesTheFileWhenThereIsNone) {
    EXPECT_EQ(WriteWholeFile(Path(), "new\r\n"), QString());
    EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "new\r\n");
    EXPECT_THAT(Entries(), ElementsAre(Name));
}

// A scanner that lets go within the waits costs a few pauses, and the file is replaced.
TEST_F(WholeFileWrite, TriesAgainWhileTheFileIsHeldForAMoment) {
    WriteFile(QDir(dir_.path()), Name, "old");
    EXPECT_EQ(WriteWholeFile(Path(), "new", FailingFirst(3, true)), QString());
    EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "new");
    EXPECT_THAT(pauses, ElementsAre(milliseconds(10), milliseconds(20), milliseconds(40)));
    EXPECT_THAT(Entries(), ElementsAre(Name)) << "no temporary file is left";
}

// One that holds on past every wait makes the write fail, in bounded time, with the old file
// whole and no temporary file left.
TEST_F(WholeFileWrite, GivesUpAfterTheLastWaitAndKeepsTheOldFile) {
    WriteFile(QDir(dir_.path()), Name, "old");
    const FileReplacement replacement = FailingFirst(1000, true);
    EXPECT_EQ(WriteWholeFile(Path(), "new", replacement), QStringLiteral("held by a scanner"));
    EXPECT_EQ(attempts, static_cast<int>(replacement.waits.size()) + 1);
    EXPECT_THAT(pauses, ElementsAreArray(replacement.waits));
    EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "old");
    EXPECT_THAT(Entries(), ElementsAre(Name));
}

// A failure that will not pass (a folder that refuses the rename) is not tried again.
TEST_F(WholeFileWrite, LastingFailureIsNotTriedAgain) {
    WriteFile(QDir(dir_.path()), Name, "old");
    EXPECT_EQ(WriteWholeFile(Path(), "new", FailingFirst(1000, false)),
              QStringLiteral("held by a scanner"));
    EXPECT_EQ(attempts, 1);
    EXPECT_THAT(pauses, IsEmpty());
    EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "old");
    EXPECT_THAT(Entries(), ElementsAre(Name));
}

// Deep folders with long Japanese names and spaces pass the old Windows limit of 260 characters.
TEST_F(WholeFileWrite, WritesAFileInADeepFolderWithJapaneseNames) {
    const QString name =
        QStringLiteral("山田 太郎のクイズ大会 第一回から第十回までの記録と予備のコース");
    QString deep = dir_.path();
    for (int level = 0; level < 10; ++level) {
        deep += QLatin1Char('/') + name;
    }
    ASSERT_TRUE(QDir().mkpath(deep));
    const QString path = QDir(deep).filePath(Name);
    ASSERT_GT(path.size(), 300);
    EXPECT_EQ(WriteWholeFile(path, "old"), QString());
    EXPECT_EQ(WriteWholeFile(path, "new"), QString());
    EXPECT_EQ(ReadFile(QDir(deep), Name), "new");
    EXPECT_THAT(QDir(deep).entryList(QDir::Files | QDir::Hidden), ElementsAre(Name));
}

// A link planted under the file's name (the backup's) pointing out of the folder, at a program
// or at nothing: the link is replaced by the new file, and what it pointed at is neither
// written, nor created, nor lends the new file its permissions.
TEST_F(WholeFileWrite, ReplacesALinkInTheFilesPlaceWithoutWritingThroughIt) {
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists);
        QTemporaryDir elsewhere;
        const QDir outside(elsewhere.path());
        const QString target = outside.filePath(QStringLiteral("theirs"));
        if (targetExists) {
            WriteFile(outside, QStringLiteral("theirs"), "theirs");
            ASSERT_TRUE(QFile::setPermissions(
                target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QFile::remove(Path());
        if (!MakeSymbolicLink(target, Path())) {
            GTEST_SKIP() << "this user may not make symbolic links";
        }
        EXPECT_EQ(WriteWholeFile(Path(), "new"), QString());
        EXPECT_FALSE(IsSymbolicLink(Path()));
        EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "new");
        EXPECT_FALSE(QFileInfo(Path()).permissions().testFlag(QFile::ExeOwner))
            << "the new file took the permissions of the link's target";
        EXPECT_EQ(ReadFile(outside, QStringLiteral("theirs")), targetExists ? "theirs" : "");
        EXPECT_EQ(QFileInfo::exists(target), targetExists);
        EXPECT_THAT(Entries(), ElementsAre(Name));
    }
}

TEST_F(WholeFileWrite, FolderThatIsNotThereIsAnError) {
    const QString path = QDir(dir_.path()).filePath(QStringLiteral("missing/") + Name);
    EXPECT_NE(WriteWholeFile(path, "new"), QString());
    EXPECT_THAT(Entries(), IsEmpty());
}

#ifdef Q_OS_WIN
// Opens the file as a virus scanner does, letting others read it but not delete or replace it,
// and lets go after the given time.
class Scanner {
  public:
    Scanner(const QString& path, milliseconds hold)
        : handle_(
              CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                          GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr)),
          release_([this, hold] {
              std::this_thread::sleep_for(hold);
              CloseHandle(handle_);
          }) {}
    ~Scanner() { release_.join(); }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;
    bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
    std::thread release_;
};

TEST_F(WholeFileWrite, ReplacesAFileThatAScannerHeldOpen) {
    WriteFile(QDir(dir_.path()), Name, "old");
    const Scanner scanner(Path(), milliseconds(150));
    ASSERT_TRUE(scanner.Holds());
    EXPECT_EQ(WriteWholeFile(Path(), "new"), QString());
    EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "new");
    EXPECT_THAT(Entries(), ElementsAre(Name));
}

TEST_F(WholeFileWrite, KeepsTheOldFileWhenAScannerHoldsItTooLong) {
    WriteFile(QDir(dir_.path()), Name, "old");
    const Scanner scanner(Path(), milliseconds(3000));
    ASSERT_TRUE(scanner.Holds());
    EXPECT_NE(WriteWholeFile(Path(), "new"), QString());
    EXPECT_EQ(ReadFile(QDir(dir_.path()), Name), "old");
    EXPECT_THAT(Entries(), ElementsAre(Name));
}
#endif

}  // namespace
}  // namespace zentorra::testing
