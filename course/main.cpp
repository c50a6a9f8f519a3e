// zentorra-course: checks a course and its cards as the game reads them, and simulates whole
// games on them to see whether an event ends in time.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <unistd.h>
#include <cstdio>

#include "CourseCheck.h"
#include "Report.h"
#include "Simulation.h"

namespace {

using namespace zentorra::course;

QTextStream& Out() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

QDir FolderArgument(const QStringList& arguments) {
    return QDir(arguments.size() > 1 ? arguments[1] : QStringLiteral("."));
}

int Check(const QStringList& arguments) {
    const CourseCheck check = CheckCourse(FolderArgument(arguments));
    if (!check.error.isEmpty()) {
        Err() << check.error << '\n';
        return 1;
    }
    Out() << FormatCheck(check);
    return 0;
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
        const int filled = done * width / games;
        Err() << '\r' << '[' << QString(filled, QLatin1Char('#'))
              << QString(width - filled, QLatin1Char(' ')) << "] " << done * 100 / games << " %"
              << (done == games ? "\n" : "") << Qt::flush;
    };
}

bool ReadSettings(const QCommandLineParser& parser, QuizSettings& settings) {
    bool ok = true;
    const auto number = [&](const char* name, auto& value, double minimum, double maximum) {
        const QString text = parser.value(QString::fromLatin1(name));
        bool fine = false;
        const double read = text.toDouble(&fine);
        if (!fine || read < minimum || read > maximum) {
            Err() << "--" << name << " takes a number from " << minimum << " to " << maximum
                  << ", not \"" << text << "\"\n";
            ok = false;
            return;
        }
        value = static_cast<std::remove_reference_t<decltype(value)>>(read);
    };
    number("games", settings.games, 1, 10000000);
    number("questions", settings.questions, 1, 32766);
    number("answer-rate", settings.answerRate, 0, 1);
    number("buzz-rate", settings.buzzRate, 0, 1);
    number("seed", settings.seed, 0, 4294967295.0);
    return ok;
}

int Simulate(const QCommandLineParser& parser, const QStringList& arguments) {
    QuizSettings settings;
    if (!ReadSettings(parser, settings)) {
        return 2;
    }
    const CourseCheck check = CheckCourse(FolderArgument(arguments));
    if (!check.error.isEmpty()) {
        Err() << check.error << '\n';
        return 1;
    }
    const std::vector<GameFigures> games =
        Simulate(check.tables, settings, ProgressBar(settings.games));
    Out() << FormatSimulation(check.tables, settings, games);
    if (parser.isSet(QStringLiteral("csv"))) {
        QFile file(parser.value(QStringLiteral("csv")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Err() << "cannot write " << file.fileName() << ": " << file.errorString() << '\n';
            return 1;
        }
        QTextStream csv(&file);
        WriteCsv(csv, games);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zentorra-course"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Checks a course and its cards (icdata.csv, carddata.csv) as the game reads them, and "
        "simulates whole games on them.\n\n"
        "  check [FOLDER]      the errors the game would stop with, or a summary and warnings\n"
        "  simulate [FOLDER]   plays whole games and reports when teams reach the goal"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("check or simulate"));
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        QStringLiteral("the folder of the two files (default: the current one)"),
        QStringLiteral("[folder]"));
    parser.addOption({QStringLiteral("games"), QStringLiteral("games to play (default 1000)"),
                      QStringLiteral("N"), QStringLiteral("1000")});
    parser.addOption({QStringLiteral("questions"),
                      QStringLiteral("questions the event has (default 100)"), QStringLiteral("Q"),
                      QStringLiteral("100")});
    parser.addOption({QStringLiteral("answer-rate"),
                      QStringLiteral("chance of a correct answer (default 0.5)"),
                      QStringLiteral("P"), QStringLiteral("0.5")});
    parser.addOption({QStringLiteral("buzz-rate"),
                      QStringLiteral("chance that some team buzzes in (default 1)"),
                      QStringLiteral("B"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("seed"), QStringLiteral("seed of the generators (default 1)"),
                      QStringLiteral("S"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("csv"),
                      QStringLiteral("also write the figures of every game to FILE"),
                      QStringLiteral("FILE")});
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    if (command == QStringLiteral("check") && arguments.size() <= 2) {
        return Check(arguments);
    }
    if (command == QStringLiteral("simulate") && arguments.size() <= 2) {
        return Simulate(parser, arguments);
    }
    Err() << parser.helpText();
    return 2;
}
