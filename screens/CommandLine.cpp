// The game's command line. It is read before any application object exists: --help and
// --version answer on a machine without a display, and a mistyped option stops the program
// before a window opens.
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <type_traits>
#include <variant>
#include <vector>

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

const QString Description = QStringLiteral(
    "Zentorra " ZENTORRA_VERSION
    ": a board race game for live quiz events.\n"
    "\n"
    "Runs the board on the course (icdata.csv) and the cards (carddata.csv) of the folder it\n"
    "is started in, and keeps the backup of the running game (_ztbak.tmp) there. The desktop\n"
    "menu starts it through zentorra-launch in ~/Zentorra. F1 on the board lists its keys.");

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

}  // namespace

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
    return line;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return ReadCommandLine(arguments);
}

int PrintAndExit(const CommandLine& line) {
    const QByteArray text = line.output.toLocal8Bit();
    std::fputs(text.constData(), line.exitStatus == ExitSuccess ? stdout : stderr);
    return line.exitStatus.value_or(ExitSuccess);
}

}  // namespace zentorra::screens
