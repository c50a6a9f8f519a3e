// The game's command line. It is read before any application object exists: --help and
// --version answer on a machine without a display, and a mistyped option stops the program
// before a window opens. Its texts are in the user's language (TerminalTexts).
#include "start/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

#include "cli/CommandLineWords.h"
#include "cli/ParseFault.h"
#include "files/HalfWidth.h"
#include "start/TerminalText.h"
#include "start/ZentorraVersion.h"

namespace zentorra::screens {

namespace {

// One option of the game: its names and value name as --help shows them, its description (in
// English, broken where its lines end in --help), and the field of GameOptions it fills. A flag
// sets its bool; an option with a value name keeps the value's text in its QString.
struct OptionRow {
    QStringList names;
    const char* valueName;
    const char* description;
    std::variant<bool GameOptions::*, QString GameOptions::*> field;
};

const std::vector<OptionRow>& GameOptionRows() {
    static const std::vector<OptionRow> rows = {
        {{QStringLiteral("no-sound")},
         nullptr,
         QT_TRANSLATE_NOOP("CommandLine", "play none of the game's sounds; messages only beep"),
         &GameOptions::noSound},
        {{QStringLiteral("one-screen")},
         nullptr,
         QT_TRANSLATE_NOOP("CommandLine",
                           "open no stage for the audience: the board alone, as on one\n"
                           "screen; remembered for later runs"),
         &GameOptions::oneScreen},
        {{QStringLiteral("stage-screen")},
         QT_TRANSLATE_NOOP("CommandLine", "SCREEN"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "open the audience's stage on SCREEN: a number counting the\n"
                           "screens from 1 in the order the window system lists them,\n"
                           "a screen's name (such as HDMI-1), or auto for the largest\n"
                           "screen other than the primary one. A screen that is not\n"
                           "there, or is the console's, gives the same choice as auto.\n"
                           "Remembered for later runs; it also turns the stage back on\n"
                           "after --one-screen"),
         &GameOptions::stageScreen},
        {{QStringLiteral("phones")},
         nullptr,
         QT_TRANSLATE_NOOP("CommandLine",
                           "let the teams buzz from their phones: the game serves the\n"
                           "buzzer page on the local network and shows its address on\n"
                           "the console and on standard output; remembered for later runs"),
         &GameOptions::phones},
        {{QStringLiteral("phones-port")},
         QT_TRANSLATE_NOOP("CommandLine", "PORT"),
         QT_TRANSLATE_NOOP("CommandLine",
                           "serve the phones' page on PORT (1024 to 65535; the next free\n"
                           "port when it is taken); implies --phones, remembered for\n"
                           "later runs"),
         &GameOptions::phonesPort},
#ifdef Q_OS_WIN
        {{QStringLiteral("documents")},
         nullptr,
         QT_TRANSLATE_NOOP("CommandLine",
                           "play in the folder Zentorra of the user's documents, made on\n"
                           "first use with copies of the course and cards beside the\n"
                           "program (a file already there is never overwritten); the\n"
                           "Start menu starts the game so"),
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

const QCommandLineOption HelpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption VersionOption(QStringList{QStringLiteral("v"), QStringLiteral("version")});

// Every option the parser knows: help and version, the game's and Qt's.
QList<QCommandLineOption> ParserOptions() {
    QList<QCommandLineOption> options{HelpOption, VersionOption};
    for (const OptionRow& row : GameOptionRows()) {
        options.append(row.valueName != nullptr
                           ? QCommandLineOption(row.names, QString(), QStringLiteral("value"))
                           : QCommandLineOption(row.names));
    }
    for (const QString& name : QtFlags) {
        options.append(QCommandLineOption(name));
    }
    for (const QString& name : QtValueOptions) {
        options.append(QCommandLineOption(name, QString(), QStringLiteral("value")));
    }
    return options;
}

// How wide a text stands on a terminal: a Japanese character takes two columns.
int Columns(const QString& text) {
    int columns = 0;
    for (const QChar c : text) {
        columns += c.isLowSurrogate() ? 0 : (c.unicode() >= 0x1100 ? 2 : 1);
    }
    return columns;
}

// The options as --help lists them: names and value in a column, the description beside it with
// each of its lines indented alike.
QString OptionList(const TerminalTexts& texts) {
    struct Line {
        QString names;
        QString description;
    };
    std::vector<Line> lines = {
        {QStringLiteral("-h, --help"), texts.translate("CommandLine", "show this help and exit")},
        {QStringLiteral("-v, --version"),
         texts.translate("CommandLine", "show the version and exit")}};
    for (const OptionRow& row : GameOptionRows()) {
        QString names = QStringLiteral("--") + row.names.first();
        if (row.valueName != nullptr) {
            names += QStringLiteral(" <%1>").arg(texts.translate("CommandLine", row.valueName));
        }
        lines.push_back({names, texts.translate("CommandLine", row.description)});
    }
    int column = 0;
    for (const Line& line : lines) {
        column = std::max(column, Columns(line.names) + 4);
    }
    QString list;
    for (const Line& line : lines) {
        const QString indent(column, u' ');
        const QString first = QStringLiteral("  ") + line.names;
        list += first + QString(column - Columns(first), u' ') +
                QString(line.description).replace(u'\n', u'\n' + indent) + u'\n';
    }
    return list;
}

// How the desktop starts the game, for the description in --help.
QString StartedFromDesktop(const TerminalTexts& texts) {
#ifdef Q_OS_WIN
    return texts.translate("CommandLine",
                           "The Start\n"
                           "menu starts it with --documents in Documents\\Zentorra. F1 on the "
                           "board lists its keys.\n");
#else
    return texts.translate("CommandLine",
                           "The desktop\n"
                           "menu starts it through zentorra-launch in ~/Zentorra. F1 on the "
                           "board lists its keys.\n");
#endif
}

QString Description(const TerminalTexts& texts) {
    return texts.translate("CommandLine", "Zentorra %1: a board race game for live quiz events.\n")
               .arg(QStringLiteral(ZENTORRA_VERSION)) +
           texts.translate(
               "CommandLine",
               "\n"
               "Runs the board on the course (icdata.csv) and the cards (carddata.csv) of the "
               "folder it\n"
               "is started in, and keeps the backup of the running game (_ztbak.tmp) there. ") +
           StartedFromDesktop(texts) +
           texts.translate(
               "CommandLine",
               "\n"
               "With two or more screens, the quiz master's console opens on the primary "
               "screen: the\n"
               "board, and beside it the keys, the last action and what Ctrl+Z would take "
               "back,\n"
               "and the state of the backup. The audience's stage opens full screen on the "
               "largest\n"
               "other screen: the board alone, with the dice, card and message windows while "
               "they are\n"
               "open, and no mouse cursor, confirmation box or adjustment window. --stage-screen\n"
               "chooses the stage's screen and --one-screen turns the stage off; the choice is\n"
               "remembered for later runs.\n");
}

QString ExitStatuses(const TerminalTexts& texts) {
    return texts.translate("CommandLine",
                           "Exit status:\n"
                           "  0  the board was closed\n"
                           "  1  the game could not start (a data file, the backup file, or a "
                           "game already running\n"
                           "     in the folder); a message box says why\n"
                           "  2  a wrong command line\n");
}

// The help, its usage line naming the program by its file name, wherever it was started from.
QString HelpText(const TerminalTexts& texts, const QString& program) {
    return texts.translate("CommandLine", "Usage: %1 [OPTION]...\n").arg(program) +
           Description(texts) + u'\n' + texts.translate("CommandLine", "Options:\n") +
           OptionList(texts) + u'\n' + ExitStatuses(texts);
}

CommandLine Finished(int status, const QString& output) {
    CommandLine line;
    line.exitStatus = status;
    line.output = output;
    return line;
}

// A number typed with the input method on: digits only, some of them full-width, in the form to
// type instead. No screen's name looks so, and taking it for a name would quietly put the stage
// on another screen.
std::optional<QString> HalfWidthNumber(const QString& value) {
    const std::optional<QString> half = HalfWidthForm(value);
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (half && std::all_of(half->begin(), half->end(), digit)) {
        return half;
    }
    return std::nullopt;
}

// What is wrong with a value of --stage-screen, or nothing.
std::optional<QString> StageScreenProblem(const TerminalTexts& texts, const QString& value) {
    if (const std::optional<QString> half = HalfWidthNumber(value)) {
        return texts
            .translate("CommandLine",
                       "--stage-screen \"%1\" is written in full-width digits: write it in "
                       "half-width digits, \"%2\"")
            .arg(value, *half);
    }
    if (value.isEmpty()) {
        return texts.translate("CommandLine",
                               "--stage-screen needs a screen: its number from 1, its name, or "
                               "auto");
    }
    if (!NamesAStageScreen(value)) {
        return texts
            .translate("CommandLine",
                       "no screen \"%1\" for --stage-screen: the screens are counted from 1")
            .arg(value);
    }
    return std::nullopt;
}

// The two options of the stage, checked once the table has filled the options: they cannot be
// given together, and every value of --stage-screen must name a screen (the last one counts).
std::optional<QString> StageOptionsProblem(const TerminalTexts& texts,
                                           const QCommandLineParser& parser, GameOptions& options) {
    const QString stageScreen = QStringLiteral("stage-screen");
    if (options.oneScreen && parser.isSet(stageScreen)) {
        return texts.translate("CommandLine",
                               "--one-screen and --stage-screen cannot be given together");
    }
    for (const QString& value : parser.values(stageScreen)) {
        if (const std::optional<QString> problem = StageScreenProblem(texts, value.trimmed())) {
            return problem;
        }
    }
    options.stageScreen = options.stageScreen.trimmed();
    return std::nullopt;
}

// The port of --phones-port must be a number a user's program may listen on.
std::optional<QString> PhonesPortProblem(const TerminalTexts& texts,
                                         const QCommandLineParser& parser, GameOptions& options) {
    options.phonesPort = options.phonesPort.trimmed();
    if (!parser.isSet(QStringLiteral("phones-port"))) {
        return std::nullopt;
    }
    bool ok = false;
    const int port = options.phonesPort.toInt(&ok);
    if (!ok || !IsScreenNumber(options.phonesPort) || !IsUserPort(port)) {
        return texts.translate("CommandLine", "--phones-port \"%1\" is no port from 1024 to 65535")
            .arg(options.phonesPort);
    }
    return std::nullopt;
}

// A wrong command line: what is wrong, after the program's name, and where to read more.
CommandLine UsageError(const TerminalTexts& texts, const QString& program, const QString& problem) {
    return Finished(ExitUsage, QStringLiteral("%1: %2\n").arg(program, problem) +
                                   cli::TryHelp(texts.Translation(), program) + u'\n');
}

void FillOptions(const QCommandLineParser& parser, GameOptions& options) {
    for (const OptionRow& row : GameOptionRows()) {
        const QString& name = row.names.first();
        std::visit(
            [&](auto field) {
                using Field = std::remove_reference_t<decltype(options.*field)>;
                if constexpr (std::is_same_v<Field, bool>) {
                    options.*field = parser.isSet(name);
                } else {
                    options.*field = parser.value(name);
                }
            },
            row.field);
    }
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
    const TerminalTexts texts;
    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform offscreen); ours take one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QList<QCommandLineOption> options = ParserOptions();
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        return UsageError(texts, program,
                          cli::ParseProblem(texts.Translation(),
                                            cli::DescribeParseFault(parser, arguments, options)));
    }
    CommandLine line;
    FillOptions(parser, line.options);
    // A value that names no screen is as wrong as an unknown option: it wins over --help.
    if (const std::optional<QString> problem = StageOptionsProblem(texts, parser, line.options)) {
        return UsageError(texts, program, *problem);
    }
    if (const std::optional<QString> problem = PhonesPortProblem(texts, parser, line.options)) {
        return UsageError(texts, program, *problem);
    }
    if (parser.isSet(HelpOption)) {
        return Finished(ExitSuccess, HelpText(texts, program));
    }
    if (parser.isSet(VersionOption)) {
        return Finished(ExitSuccess, QStringLiteral("Zentorra " ZENTORRA_VERSION "\n"));
    }
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError(texts, program,
                          texts.translate("CommandLine", "unexpected argument \"%1\"")
                              .arg(parser.positionalArguments().first()));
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
