// The game's command line. It is read before any application object exists: --help and
// --version answer on a machine without a display, and a mistyped option stops the program
// before a window opens.
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "TerminalText.h"
#include "ZentorraVersion.h"

namespace zentorra::screens {

namespace {

// One option of the game: as --help shows it, and the field of GameOptions it fills. A flag
// sets its bool; an option with a value name keeps the value's text in its QString.
struct OptionRow {
    QCommandLineOption option;
    std::variant<bool GameOptions::*, QString GameOptions::*> field;
};

const std::vector<OptionRow>& GameOptionRows() {
    static const std::vector<OptionRow> rows = {
        {QCommandLineOption(
             QStringLiteral("no-sound"),
             QStringLiteral("Play none of the game's sounds; messages beep instead.")),
         &GameOptions::noSound},
        {QCommandLineOption(QStringLiteral("one-screen"),
                            QStringLiteral("Open no stage for the audience: the board alone, as "
                                           "on one screen. Remembered for later runs.")),
         &GameOptions::oneScreen},
        {QCommandLineOption(
             QStringLiteral("stage-screen"),
             QStringLiteral("Open the audience's stage on SCREEN: a number counting the screens "
                            "from 1 in the order the window system lists them, a screen's name "
                            "(such as HDMI-1), or auto for the largest screen other than the "
                            "primary one. A screen that is not there, or is the console's, "
                            "gives the same choice as auto. Remembered for later runs; it also "
                            "turns the stage back on after --one-screen."),
             QStringLiteral("SCREEN")),
         &GameOptions::stageScreen},
#ifdef Q_OS_WIN
        {QCommandLineOption(
             QStringLiteral("documents"),
             QStringLiteral("Play in the folder Zentorra of the user's documents, made on first "
                            "use with copies of the course and cards beside the program (a file "
                            "already there is never overwritten). The Start menu starts the game "
                            "so.")),
         &GameOptions::documents},
#endif
    };
    return rows;
}

// Qt's own options, which the application object takes from the arguments itself. They are
// known here only so that they are not refused; --help does not list them.
const QStringList QtFlags = {QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                             QStringLiteral("nograb"), QStringLiteral("dograb"),
                             QStringLiteral("sync")};
const QStringList QtValueOptions = {
    QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"), QStringLiteral("plugin"),
    QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
    QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
    QStringLiteral("session"),       QStringLiteral("style"),
    QStringLiteral("stylesheet"),    QStringLiteral("display"),
    QStringLiteral("geometry"),      QStringLiteral("title"),
    QStringLiteral("name")};

void AddQtOptions(QCommandLineParser& parser) {
    for (const QString& name : QtFlags) {
        QCommandLineOption option(name);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const QString& name : QtValueOptions) {
        QCommandLineOption option(name, QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// How the desktop starts the game, for the description in --help.
#ifdef Q_OS_WIN
const QString StartedFromDesktop = QStringLiteral(
    "The Start\n"
    "menu starts it with --documents in Documents\\Zentorra. F1 on the board lists its keys.\n");
#else
const QString StartedFromDesktop = QStringLiteral(
    "The desktop\n"
    "menu starts it through zentorra-launch in ~/Zentorra. F1 on the board lists its keys.\n");
#endif

const QString Description =
    QStringLiteral("Zentorra " ZENTORRA_VERSION
                   ": a board race game for live quiz events.\n"
                   "\n"
                   "Runs the board on the course (icdata.csv) and the cards (carddata.csv) of the "
                   "folder it\n"
                   "is started in, and keeps the backup of the running game (_ztbak.tmp) there. ") +
    StartedFromDesktop +
    QStringLiteral(
        "\n"
        "With two or more screens, the quiz master's console opens on the primary screen: the\n"
        "board, and beside it the keys, the last closed step and what Ctrl+Z would take back,\n"
        "and the state of the backup. The audience's stage opens full screen on the largest\n"
        "other screen: the board alone, with the dice, card and message windows while they are\n"
        "open, and no mouse cursor, confirmation box or adjustment window. --stage-screen\n"
        "chooses the stage's screen and --one-screen turns the stage off; the choice is\n"
        "remembered for later runs.");

const QString ExitStatuses = QStringLiteral(
    "\n"
    "Exit status:\n"
    "  0  the board was closed\n"
    "  1  the game could not start (a data file, the backup file, or a game already running\n"
    "     in the folder); a message box says why\n"
    "  2  a wrong command line\n");

// Qt's text with the usage line naming the program by its file name, wherever it was started
// from.
QString HelpText(const QCommandLineParser& parser, const QString& program) {
    const QString text = parser.helpText();
    return QStringLiteral("Usage: %1 [options]").arg(program) + text.mid(text.indexOf(u'\n')) +
           ExitStatuses;
}

CommandLine Finished(int status, const QString& output) {
    CommandLine line;
    line.exitStatus = status;
    line.output = output;
    return line;
}

// What is wrong with a value of --stage-screen, or nothing.
std::optional<QString> StageScreenProblem(const QString& value) {
    if (value.isEmpty()) {
        return QStringLiteral(
            "--stage-screen needs a screen: its number from 1, its name, or auto.");
    }
    if (!NamesAStageScreen(value)) {
        return QStringLiteral("no screen '%1' for --stage-screen: the screens are counted from 1.")
            .arg(value);
    }
    return std::nullopt;
}

// The two options of the stage, checked once the table has filled the options: they cannot be
// given together, and every value of --stage-screen must name a screen (the last one counts).
std::optional<QString> StageOptionsProblem(const QCommandLineParser& parser, GameOptions& options) {
    const QString stageScreen = QStringLiteral("stage-screen");
    if (options.oneScreen && parser.isSet(stageScreen)) {
        return QStringLiteral("--one-screen and --stage-screen cannot be given together.");
    }
    for (const QString& value : parser.values(stageScreen)) {
        if (const std::optional<QString> problem = StageScreenProblem(value.trimmed())) {
            return problem;
        }
    }
    options.stageScreen = options.stageScreen.trimmed();
    return std::nullopt;
}

}  // namespace

bool IsScreenNumber(const QString& value) {
    return !value.isEmpty() &&
           std::all_of(value.begin(), value.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits alone are a number counted from 1; anything else is a screen's name, so that a name
// such as HDMI-1 or 2x is never read as a number. 0 and a negative number name no screen.
bool NamesAStageScreen(const QString& value) {
    if (value.isEmpty() || (value.startsWith(u'-') && IsScreenNumber(value.mid(1)))) {
        return false;
    }
    return !IsScreenNumber(value) || value.count(u'0') != value.size();
}

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("Zentorra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTORRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zentorra.Zentorra"));
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    const QString program =
        arguments.isEmpty() ? QStringLiteral("zentorra") : QFileInfo(arguments[0]).fileName();
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform offscreen); ours take one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(Description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    for (const OptionRow& row : GameOptionRows()) {
        parser.addOption(row.option);
    }
    AddQtOptions(parser);

    const QString tryHelp = QStringLiteral("Try '%1 --help' for its options.\n").arg(program);
    if (!parser.parse(arguments)) {
        return Finished(ExitUsage,
                        QStringLiteral("%1: %2\n").arg(program, parser.errorText()) + tryHelp);
    }
    CommandLine line;
    for (const OptionRow& row : GameOptionRows()) {
        const QString name = row.option.names().constLast();
        std::visit(
            [&](auto field) {
                using Field = std::remove_reference_t<decltype(line.options.*field)>;
                if constexpr (std::is_same_v<Field, bool>) {
                    line.options.*field = parser.isSet(name);
                } else {
                    line.options.*field = parser.value(name);
                }
            },
            row.field);
    }
    // A value that names no screen is as wrong as an unknown option: it wins over --help.
    if (const std::optional<QString> problem = StageOptionsProblem(parser, line.options)) {
        return Finished(ExitUsage, QStringLiteral("%1: %2\n").arg(program, *problem) + tryHelp);
    }
    if (parser.isSet(help)) {
        return Finished(ExitSuccess, HelpText(parser, program));
    }
    if (parser.isSet(version)) {
        return Finished(ExitSuccess, QStringLiteral("Zentorra " ZENTORRA_VERSION "\n"));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Finished(ExitUsage, QStringLiteral("%1: unexpected argument '%2'.\n")
                                           .arg(program, parser.positionalArguments().first()) +
                                       tryHelp);
    }
    return line;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    return ReadCommandLine(ProgramArguments(argc, argv));
}

int PrintAndExit(const CommandLine& line) {
    WriteText(line.exitStatus == ExitSuccess ? stdout : stderr, line.output);
    return line.exitStatus.value_or(ExitSuccess);
}

}  // namespace zentorra::screens
