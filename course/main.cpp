// zentorra-course: checks a course and its cards as the game reads them, simulates whole games on
// them to see whether an event ends in time, makes the report of a game from its record, and
// tells from a record which question a game goes on with.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/CommandLineWords.h"
#include "cli/ParseFault.h"
#include "cli/ProgramTranslation.h"
#include "course/CourseCheck.h"
#include "course/NextQuestion.h"
#include "course/Report.h"
#include "course/ReportCommand.h"
#include "course/Simulation.h"
#include "course/StandardStreams.h"
#include "course/Summary.h"
#include "files/DataFiles.h"

namespace {

using namespace zentorra::course;

struct ToolText {
    Q_DECLARE_TR_FUNCTIONS(CourseTool)
};

// The exit statuses, as --help lists them.
constexpr int ExitFine = 0;
constexpr int ExitNoLoad = 1;
constexpr int ExitUsage = 2;

// The tool's messages and the words it shares with the game, in the user's language. main()
// installs them into the application object, so that tr() finds the tool's own.
zentorra::cli::ProgramTranslation& Translation() {
    static zentorra::cli::ProgramTranslation translation(QStringLiteral("zentorra-course"));
    return translation;
}

QTextStream& Out() {
    return StandardOutput();
}

QTextStream& Err() {
    return StandardError();
}

QString HelpText() {
    return ToolText::tr(
        "Usage: zentorra-course COMMAND [FOLDER] [OPTION]...\n"
        "Checks a course and its cards (icdata.csv, carddata.csv) as the game reads them,\n"
        "simulates whole games on them, and makes the report of a game from its record.\n"
        "\n"
        "Commands:\n"
        "  check [FOLDER]      the error the game would stop with, or a summary and warnings\n"
        "  simulate [FOLDER]   plays whole games and reports when teams reach the goal\n"
        "  report RECORD       the results of the game in RECORD (zentorra-....csv, the game's\n"
        "                      record): a PNG, and the report as PDF and HTML, beside RECORD\n"
        "  next RECORD         the question to go on with after the last line of RECORD, and\n"
        "                      the teams' values there, to set in a new game with ADJUST\n"
        "FOLDER holds the two files; the default is the current folder.\n"
        "\n"
        "Options of simulate:\n"
        "  --games N           games to play, 1 to 10000000 (default 1000)\n"
        "  --questions Q       questions the event has, 1 to 32766 (default 100)\n"
        "  --answer-rate P     chance of a correct answer, 0 to 1 (default 0.5)\n"
        "  --buzz-rate B       chance that some team buzzes in, 0 to 1 (default 1)\n"
        "  --seed S            seed of the generators, 0 to 4294967295 (default 1)\n"
        "  --csv FILE          also write the figures of every game to FILE\n"
        "\n"
        "Options of report:\n"
        "  --out FOLDER        write the files into FOLDER instead of beside the record\n"
        "\n"
        "Other options:\n"
        "  -h, --help          show this help and exit\n"
        "  -v, --version       show the version and exit\n"
        "\n"
        "Exit status:\n"
        "  0  the files load (check prints its warnings but still succeeds); the simulation\n"
        "     ran; the report was written; the next question was told\n"
        "  1  the course or the cards do not load, or the CSV file or the output cannot be\n"
        "     written; the record cannot be read, or the report cannot be written\n"
        "  2  an unknown command or option, an option's value out of its range, or an empty\n"
        "     folder or file name\n");
}

// An error: what is wrong, after the tool's name.
void Error(const QString& problem) {
    Err() << MessagePrefix << problem << '\n';
}

// Where to read more after a usage error, with the usage exit status.
int TryHelp() {
    Err() << zentorra::cli::TryHelp(Translation(), QStringLiteral("zentorra-course")) << '\n';
    return ExitUsage;
}

// A usage error: what is wrong, and where to read more.
int UsageError(const QString& problem) {
    Error(problem);
    return TryHelp();
}

QDir FolderArgument(const QStringList& arguments) {
    return QDir(arguments.size() > 1 ? arguments[1] : QStringLiteral("."));
}

// Loads the course and cards; on failure prints the error and what may have caused it. A folder
// that is not there is said to be so, rather than that its course file is missing.
std::optional<CourseCheck> Load(const QStringList& arguments) {
    const QDir folder = FolderArgument(arguments);
    if (!QFileInfo(folder.path()).isDir()) {
        Error(ToolText::tr("\"%1\" is not a folder").arg(QDir::toNativeSeparators(folder.path())));
        return std::nullopt;
    }
    CourseCheck check = CheckCourse(folder);
    if (check.error.isEmpty()) {
        return check;
    }
    Error(check.error);
    if (!check.warnings.isEmpty()) {
        Err() << FormatWarnings(check.warnings);
    }
    return std::nullopt;
}

int Check(const QStringList& arguments) {
    const std::optional<CourseCheck> check = Load(arguments);
    if (!check) {
        return ExitNoLoad;
    }
    Out() << FormatCheck(*check);
    return ExitFine;
}

// A bar on the terminal for long runs; nothing when the output goes to a file.
std::function<void(int)> ProgressBar(int games) {
    if (isatty(fileno(stderr)) == 0 || games < 200) {
        return {};
    }
    return [games](int done) {
        if (done % std::max(1, games / 100) != 0 && done != games) {
            return;
        }
        const int width = 40;
        const int filled = static_cast<int>(static_cast<int64_t>(done) * width / games);
        Err() << '\r' << '[' << QString(filled, QLatin1Char('#'))
              << QString(width - filled, QLatin1Char(' ')) << "] "
              << static_cast<int64_t>(done) * 100 / games << " %" << (done == games ? "\n" : "")
              << Qt::flush;
    };
}

// Reads the options of simulate. A count must be a whole number; every value must be a finite
// number within its range.
bool ReadSettings(const QCommandLineParser& parser, QuizSettings& settings) {
    bool ok = true;
    const auto number = [&](const char* name, auto& value, double minimum, double maximum) {
        using Value = std::remove_reference_t<decltype(value)>;
        const QString text = parser.value(QString::fromLatin1(name));
        bool fine = false;
        const double read = text.toDouble(&fine);
        fine = fine && std::isfinite(read) && read >= minimum && read <= maximum;
        if constexpr (std::is_integral_v<Value>) {
            fine = fine && read == std::floor(read);
        }
        if (!fine) {
            const QString problem =
                std::is_integral_v<Value>
                    ? ToolText::tr("--%1 takes an integer from %2 to %3, not \"%4\"")
                    : ToolText::tr("--%1 takes a number from %2 to %3, not \"%4\"");
            Error(problem.arg(QString::fromLatin1(name))
                      .arg(minimum, 0, 'g', 12)
                      .arg(maximum, 0, 'g', 12)
                      .arg(text));
            ok = false;
            return;
        }
        value = static_cast<Value>(read);
    };
    number("games", settings.games, 1, 10000000);
    number("questions", settings.questions, 1, 32766);
    number("answer-rate", settings.answerRate, 0, 1);
    number("buzz-rate", settings.buzzRate, 0, 1);
    number("seed", settings.seed, 0, 4294967295.0);
    return ok;
}

// Whether a path names the course or card file of the folder, which the spreadsheet must never
// replace.
bool IsDataFile(const QString& path, const QDir& folder) {
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty()) {
        return false;  // not there yet, so not a data file
    }
    for (const QString* name : {&zentorra::CourseFileName, &zentorra::CardFileName}) {
        if (QFileInfo(folder.filePath(*name)).canonicalFilePath() == target) {
            return true;
        }
    }
    return false;
}

int Simulate(const QCommandLineParser& parser, const QStringList& arguments) {
    QuizSettings settings;
    if (!ReadSettings(parser, settings)) {
        return TryHelp();
    }
    const std::optional<CourseCheck> check = Load(arguments);
    if (!check) {
        return ExitNoLoad;
    }
    // The spreadsheet is opened before the run, so that a path that cannot be written is known
    // at once and not after a long simulation; its rows are written as the games end.
    QFile file;
    QTextStream csv;
    if (parser.isSet(QStringLiteral("csv"))) {
        file.setFileName(parser.value(QStringLiteral("csv")));
        if (IsDataFile(file.fileName(), FolderArgument(arguments))) {
            Error(ToolText::tr("--csv \"%1\" would overwrite the course or the cards; choose "
                               "another file")
                      .arg(file.fileName()));
            return ExitNoLoad;
        }
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Error(ToolText::tr("cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
            return ExitNoLoad;
        }
        csv.setDevice(&file);
        WriteCsvHeader(csv, check->tables);
    }
    SimulationSummary summary(settings.questions);
    Simulate(
        check->tables, settings,
        [&](const GameFigures& game) {
            summary.Add(game);
            if (csv.device() != nullptr) {
                WriteCsvRow(csv, summary.games, game);
            }
        },
        ProgressBar(settings.games));
    if (csv.device() != nullptr) {
        csv.flush();
        if (csv.status() != QTextStream::Ok || !file.flush() ||
            file.error() != QFileDevice::NoError) {
            Error(ToolText::tr("cannot write \"%1\": %2").arg(file.fileName(), file.errorString()));
            return ExitNoLoad;
        }
    }
    Out() << FormatSimulation(check->tables, settings, summary);
    return ExitFine;
}

// The report of one record: its pictures need Qt Gui, which main has started for this command.
int Report(const QStringList& arguments, const QString& folder) {
    if (arguments.size() < 2) {
        return UsageError(ToolText::tr("report needs the record of a game: report RECORD"));
    }
    if (arguments.size() > 2) {
        return UsageError(ToolText::tr("one record at most, not also \"%1\"").arg(arguments[2]));
    }
    return MakeReport(arguments[1], folder, Out(), Err());
}

// The question to go on with after a record's last line.
int Next(const QStringList& arguments) {
    if (arguments.size() < 2) {
        return UsageError(ToolText::tr("next needs the record of a game: next RECORD"));
    }
    if (arguments.size() > 2) {
        return UsageError(ToolText::tr("one record at most, not also \"%1\"").arg(arguments[2]));
    }
    return TellNextQuestion(arguments[1], Out(), Err());
}

// Whether the command line asks for the report, whose pictures need Qt Gui: the first word that
// is neither an option nor an option's value is the command.
bool WantsReport(int argc, char* argv[]) {
    const std::string_view withValue[] = {"--games", "--questions", "--answer-rate", "--buzz-rate",
                                          "--seed",  "--csv",       "--out"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view word(argv[i]);
        if (std::find(std::begin(withValue), std::end(withValue), word) != std::end(withValue)) {
            ++i;
        } else if (!word.starts_with('-')) {
            return word == "report";
        }
    }
    return false;
}

// The application the command needs: Qt Gui for the report's pictures, on the offscreen platform
// unless one is set, so that it runs without a display; Qt Core for the rest. Windows has no
// display to lack: its own platform serves.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[]) {
    if (!WantsReport(argc, argv)) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
#ifndef Q_OS_WIN
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
    return std::make_unique<QGuiApplication>(argc, argv);
}

// An empty folder, record, --csv or --out given on the command line (as "" or --out=). It
// would otherwise stand for the current folder or for no file at all, and the command would
// quietly work on something the user did not name.
std::optional<QString> EmptyNameProblem(const QCommandLineParser& parser,
                                        const QStringList& arguments,
                                        const QCommandLineOption& out) {
    if (arguments.size() > 1 && arguments[1].isEmpty()) {
        if (arguments[0] == QStringLiteral("next")) {
            return ToolText::tr("next needs the record of a game: next RECORD");
        }
        return arguments[0] == QStringLiteral("report")
                   ? ToolText::tr("report needs the record of a game: report RECORD")
                   : ToolText::tr(
                         "the folder is empty: name one, or leave it out for the "
                         "current folder");
    }
    if (parser.isSet(QStringLiteral("csv")) && parser.value(QStringLiteral("csv")).isEmpty()) {
        return ToolText::tr("--csv needs the name of a file");
    }
    if (parser.isSet(out) && parser.value(out).isEmpty()) {
        return ToolText::tr("--out needs a folder");
    }
    return std::nullopt;
}

// Reads the command line and runs the command; returns the exit status.
int Run() {
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const struct {
        const char* name;
        const char* fallback;
    } values[] = {{"games", "1000"},  {"questions", "100"}, {"answer-rate", "0.5"},
                  {"buzz-rate", "1"}, {"seed", "1"},        {"csv", nullptr}};
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("folder"));
    QList<QCommandLineOption> options{help, version, out};
    for (const auto& value : values) {
        options.append(QCommandLineOption(
            QString::fromLatin1(value.name), QString(), QStringLiteral("value"),
            value.fallback != nullptr ? QString::fromLatin1(value.fallback) : QString()));
    }
    parser.addOptions(options);
    const QStringList given = QCoreApplication::arguments();
    if (!parser.parse(given)) {
        return UsageError(zentorra::cli::ParseProblem(
            Translation(), zentorra::cli::DescribeParseFault(parser, given, options)));
    }
    if (parser.isSet(help)) {
        Out() << HelpText();
        return ExitFine;
    }
    if (parser.isSet(version)) {
        Out() << QStringLiteral("zentorra-course %1\n").arg(QCoreApplication::applicationVersion());
        return ExitFine;
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        return UsageError(ToolText::tr("a command is missing: check, simulate, report or next"));
    }
    const QString command = arguments[0];
    const bool readsRecord =
        command == QStringLiteral("report") || command == QStringLiteral("next");
    if (command != QStringLiteral("check") && command != QStringLiteral("simulate") &&
        !readsRecord) {
        return UsageError(
            ToolText::tr(
                "unknown command \"%1\" (the commands are check, simulate, report and next)")
                .arg(command));
    }
    if (command != QStringLiteral("report") && parser.isSet(out)) {
        return UsageError(ToolText::tr("--out is an option of report, not of %1").arg(command));
    }
    if (!readsRecord) {
        if (arguments.size() > 2) {
            return UsageError(
                ToolText::tr("one folder at most, not also \"%1\"").arg(arguments[2]));
        }
    }
    if (command != QStringLiteral("simulate")) {
        for (const auto& value : values) {
            const QString name = QString::fromLatin1(value.name);
            if (parser.isSet(name)) {
                return UsageError(
                    ToolText::tr("--%1 is an option of simulate, not of %2").arg(name, command));
            }
        }
    }
    if (const std::optional<QString> problem = EmptyNameProblem(parser, arguments, out)) {
        return UsageError(*problem);
    }
    if (command == QStringLiteral("check")) {
        return Check(arguments);
    }
    if (command == QStringLiteral("report")) {
        return Report(arguments, parser.value(out));
    }
    if (command == QStringLiteral("next")) {
        return Next(arguments);
    }
    return Simulate(parser, arguments);
}

// The report, the summary or the help is the result of a run: one that could not be written to
// the end (a full disk, a closed pipe) is a failure, not a success.
int OutputWritten(int status) {
    Out().flush();
    if (Out().status() == QTextStream::Ok) {
        return status;
    }
    Error(
        ToolText::tr("cannot write to the standard output: %1").arg(Out().device()->errorString()));
    return ExitNoLoad;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentorra-course"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTORRA_VERSION_TEXT));
    Translation().Install();
    return OutputWritten(Run());
}
