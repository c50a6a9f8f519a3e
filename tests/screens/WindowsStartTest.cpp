// The start of the Windows program, tried on folders of this machine: where its settings go, its
// refusal to run from inside a zip that was never extracted, and the game's folder in the
// user's documents that --documents makes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "ScreenTestSupport.h"
#include "TestCourse.h"
#include "app/StartFolder.h"
#include "files/DataFiles.h"
#include "start/CommandLine.h"
#include "start/SettingsFile.h"

namespace zentorra::testing {
namespace {

const QString JapaneseFolder = QStringLiteral("山田 太郎/クイズ 大会");

// A program folder with or without the portable marker.
struct PortableCase {
    const char* name;
    QString programFolder;
    // What is at <programFolder>/portable: nothing, a file, or a folder.
    enum class Marker { None, File, Folder } marker;
    bool beside;
};

class WindowsSettingsFile : public ::testing::TestWithParam<PortableCase> {};

// The settings travel with a portable folder; otherwise they are the user's, in %APPDATA%.
TEST_P(WindowsSettingsFile, LiesBesideAPortableProgramOnlyAndInAppDataOtherwise) {
    const QTemporaryDir root;
    const QDir program(QDir(root.path()).filePath(GetParam().programFolder));
    ASSERT_TRUE(program.mkpath(QStringLiteral(".")));
    if (GetParam().marker == PortableCase::Marker::File) {
        WriteFile(program, QStringLiteral("portable"), QByteArray());
    } else if (GetParam().marker == PortableCase::Marker::Folder) {
        ASSERT_TRUE(program.mkdir(QStringLiteral("portable")));
    }
    const QString appData = QDir(root.path()).filePath(QStringLiteral("Roaming"));
    const QString expected = GetParam().beside ? program.filePath(QStringLiteral("Zentorra.ini"))
                                               : appData + QStringLiteral("/Zentorra/Zentorra.ini");
    EXPECT_EQ(screens::WindowsSettingsFile(program.path(), appData).toStdString(),
              expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Start, WindowsSettingsFile,
    ::testing::Values(PortableCase{"InstalledProgram", QStringLiteral("Programs/Zentorra"),
                                   PortableCase::Marker::None, false},
                      PortableCase{"PortableZip", QStringLiteral("Zentorra-1.99-windows-x64"),
                                   PortableCase::Marker::File, true},
                      PortableCase{"PortableInAJapaneseFolder", JapaneseFolder,
                                   PortableCase::Marker::File, true},
                      PortableCase{"FolderNamedPortable", QStringLiteral("Zentorra"),
                                   PortableCase::Marker::Folder, false}),
    CaseName<PortableCase>);

// A program folder and the temporary folder of the session, as Windows gives them.
struct ZipCase {
    const char* name;
    const char* programFolder;
    const char* tempFolder;
    bool insideZip;
};

class UnextractedZip : public ::testing::TestWithParam<ZipCase> {};

TEST_P(UnextractedZip, IsToldByTheFolderExplorerRunsItFrom) {
    EXPECT_EQ(screens::RunsFromUnextractedZip(QString::fromUtf8(GetParam().programFolder),
                                              QString::fromUtf8(GetParam().tempFolder)),
              GetParam().insideZip);
}

constexpr const char* Temp = "C:\\Users\\山田 太郎\\AppData\\Local\\Temp";

INSTANTIATE_TEST_SUITE_P(
    Start, UnextractedZip,
    ::testing::Values(
        ZipCase{"RunFromTheZip",
                "C:\\Users\\山田 太郎\\AppData\\Local\\Temp\\Temp1_Zentorra-1.99-windows-x64.zip"
                "\\Zentorra-1.99",
                Temp, true},
        ZipCase{"RunFromTheZipsTopFolder",
                "C:/Users/山田 太郎/AppData/Local/Temp/Temp12_zentorra (1).zip", Temp, true},
        ZipCase{"CapitalsOfAnotherSpelling",
                "c:\\users\\山田 太郎\\appdata\\local\\TEMP\\TEMP3_"
                "ZENTORRA.ZIP\\Zentorra",
                Temp, true},
        ZipCase{"StartedWithAnotherTemp",
                "C:\\Users\\山田 太郎\\AppData\\Local\\Temp\\Temp1_Zentorra.zip\\Zentorra",
                "D:\\scratch", true},
        ZipCase{"Extracted", "C:\\Users\\山田 太郎\\Downloads\\Zentorra-1.99-windows-x64", Temp,
                false},
        ZipCase{"ExtractedIntoAFolderOfTheZipsName",
                "C:\\Users\\山田 太郎\\Downloads\\Temp1_Zentorra.zip\\Zentorra", Temp, false},
        ZipCase{"TemporaryFolderWithoutANumber",
                "C:\\Users\\山田 太郎\\AppData\\Local\\Temp\\Temp_Zentorra.zip", Temp, false},
        ZipCase{"DeeperInTheTemporaryFolder",
                "C:\\Users\\山田 太郎\\AppData\\Local\\Temp\\work\\Temp1_Zentorra.zip", Temp,
                false},
        ZipCase{"UsbStick", "E:\\Zentorra", Temp, false},
        ZipCase{"Installed", "C:\\Users\\山田 太郎\\AppData\\Local\\Programs\\Zentorra", Temp,
                false}),
    CaseName<ZipCase>);

// The documents folder of a user whose name has Japanese characters and a space, and the folder
// of the program with the shipped course and cards.
class GameFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir().mkpath(Documents()));
        ASSERT_TRUE(QDir().mkpath(program_.path()));
        WriteFile(program_, CourseFileName, "shipped course\r\n");
        WriteFile(program_, CardFileName, "shipped cards\r\n");
    }
    QString Documents() const {
        return QDir(root_.path()).filePath(JapaneseFolder + QStringLiteral("/ドキュメント"));
    }
    QDir Game() const { return QDir(Documents() + QStringLiteral("/Zentorra")); }
    screens::GameFolder Prepare() const {
        return screens::PrepareGameFolder(Documents(), program_.path());
    }

    QTemporaryDir root_;
    QDir program_{QDir(root_.path()).filePath(QStringLiteral("Programs/Zentorra"))};
};

TEST_F(GameFolder, IsMadeWithCopiesOfTheShippedFilesThatCanBeEdited) {
    QFile::setPermissions(program_.filePath(CourseFileName), QFileDevice::ReadOwner);
    const screens::GameFolder folder = Prepare();
    EXPECT_EQ(folder.problem.toStdString(), "");
    EXPECT_EQ(folder.path.toStdString(), Game().path().toStdString());
    EXPECT_EQ(ReadFile(Game(), CourseFileName), "shipped course\r\n");
    EXPECT_EQ(ReadFile(Game(), CardFileName), "shipped cards\r\n");
    EXPECT_TRUE(QFileInfo(Game().filePath(CourseFileName)).isWritable());
}

// The quiz master's own course is never replaced, on the next start or after an upgrade; a file
// deleted is brought back.
TEST_F(GameFolder, NeverOverwritesAFileThatIsThere) {
    ASSERT_TRUE(Game().mkpath(QStringLiteral(".")));
    WriteFile(Game(), CourseFileName, "my own course\r\n");
    EXPECT_EQ(Prepare().problem.toStdString(), "");
    EXPECT_EQ(ReadFile(Game(), CourseFileName), "my own course\r\n");
    EXPECT_EQ(ReadFile(Game(), CardFileName), "shipped cards\r\n");
    WriteFile(program_, CourseFileName, "course of the next version\r\n");
    ASSERT_TRUE(QFile::remove(Game().filePath(CardFileName)));
    EXPECT_EQ(Prepare().problem.toStdString(), "");
    EXPECT_EQ(ReadFile(Game(), CourseFileName), "my own course\r\n");
    EXPECT_EQ(ReadFile(Game(), CardFileName), "shipped cards\r\n");
}

// A stripped folder makes no copy here; the game then says which data file it lacks.
TEST_F(GameFolder, WithoutShippedFilesIsMadeEmpty) {
    ASSERT_TRUE(QFile::remove(program_.filePath(CardFileName)));
    EXPECT_EQ(Prepare().problem.toStdString(), "");
    EXPECT_TRUE(Game().exists(CourseFileName));
    EXPECT_FALSE(Game().exists(CardFileName));
}

TEST_F(GameFolder, ThatCannotBeMadeIsAProblemNamingIt) {
    WriteFile(QDir(Documents()), QStringLiteral("Zentorra"), "a file in the folder's place");
    const screens::GameFolder folder = Prepare();
    EXPECT_NE(folder.problem.indexOf(QDir::toNativeSeparators(Game().path())), -1)
        << folder.problem.toStdString();
    EXPECT_EQ(ReadFile(QDir(Documents()), QStringLiteral("Zentorra")),
              "a file in the folder's place");
}

// --documents in a home whose path has Japanese characters and a space: the run moves into the
// game's folder, so that the backup and the lock land there, or, when that folder cannot be
// made, says why and does not start. The working folder is given back after each test.
class DocumentsOption : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        savedHome_ = qgetenv("HOME");
        home_ = QDir(root_.path()).filePath(JapaneseFolder);
        ASSERT_TRUE(QDir().mkpath(home_ + QStringLiteral("/Documents")));
        qputenv("HOME", QFile::encodeName(home_));
        options_.documents = true;
    }
    void TearDown() override {
        QDir::setCurrent(savedCurrent_);
        qputenv("HOME", savedHome_);
    }

    QTemporaryDir root_;
    QString home_;
    QByteArray savedHome_;
    const QString savedCurrent_ = QDir::currentPath();
    screens::GameOptions options_;
    ScriptedMessageBoxes messageBoxes_;
};

TEST_F(DocumentsOption, MovesTheRunIntoTheGameFolderOfTheDocuments) {
    EXPECT_EQ(screens::EnterStartFolder(options_, messageBoxes_), std::nullopt);
    EXPECT_EQ(
        QDir::currentPath().toStdString(),
        QFileInfo(home_ + QStringLiteral("/Documents/Zentorra")).canonicalFilePath().toStdString());
    EXPECT_TRUE(messageBoxes_.failures.empty());
}

TEST_F(DocumentsOption, ThatCannotMakeTheFolderSaysWhyAndDoesNotStart) {
    WriteFile(QDir(home_ + QStringLiteral("/Documents")), QStringLiteral("Zentorra"), "a file");
    EXPECT_EQ(screens::EnterStartFolder(options_, messageBoxes_), screens::ExitCannotStart);
    EXPECT_EQ(QDir::currentPath(), savedCurrent_);
    ASSERT_EQ(messageBoxes_.failures.size(), 1U);
    EXPECT_NE(messageBoxes_.failures[0].indexOf(QStringLiteral("Zentorra")), -1);
}

// Without the option the run stays where it was started.
TEST_F(DocumentsOption, IsNeededToLeaveTheWorkingFolder) {
    options_.documents = false;
    EXPECT_EQ(screens::EnterStartFolder(options_, messageBoxes_), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), savedCurrent_);
    EXPECT_FALSE(QFileInfo::exists(home_ + QStringLiteral("/Documents/Zentorra")));
}

// A system that names no documents folder gets no game folder in the working folder instead.
TEST_F(GameFolder, WithoutDocumentsIsAProblem) {
    const QString started = QDir::currentPath();
    const screens::GameFolder folder = screens::PrepareGameFolder(QString(), program_.path());
    EXPECT_FALSE(folder.problem.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(started).filePath(QStringLiteral("Zentorra"))));
}

}  // namespace
}  // namespace zentorra::testing
