// The game's judgement of phone presses without the game's windows, for the tests that run it in
// a network namespace or under a storm of phones: the real buzzer server and the rules' press
// collector, wired as the game wires them, with the decisions printed on standard output.
//   phone_judge [PORT]
// Prints, one line each:
//   join ADDRESS                        once listening
//   press TEAM AT_MS PHONE              each press as the server reports it (game clock)
//   decided TEAM@AT_MS TEAM@AT_MS ...   each batch the collector hands on, earliest pressed first
//   phone ID TEAM connected|away RTT ONE_WAY SPREAD   for "phones" on standard input, then "end"
//   pong                                for "ping" on standard input
// "remove ID" on standard input removes that phone; "quit" ends the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>
#include <cstdio>

#include "phones/BuzzerServer.h"
#include "rules/PressCollector.h"

namespace {

using zentorra::BuzzIn;
using zentorra::BuzzSource;
using zentorra::PressCollector;
using zentorra::phones::BuzzerServer;

void Say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

class Judge : public QObject {
  public:
    explicit Judge(quint16 port)
        : server_([this] { return clock_.elapsed(); }),
          collector_([this] { return server_.CollectionWindowMs(); }),
          input_(STDIN_FILENO, QSocketNotifier::Read) {
        clock_.start();
        due_.setSingleShot(true);
        connect(&due_, &QTimer::timeout, this, &Judge::Decide);
        connect(&server_, &BuzzerServer::Pressed, this, &Judge::Pressed);
        connect(&input_, &QSocketNotifier::activated, this, &Judge::ReadCommand);
        if (!server_.Start(port)) {
            Say(QStringLiteral("failed ") + server_.Problem());
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
            return;
        }
        Say(QStringLiteral("join ") + server_.JoinAddress());
    }

  private:
    void Pressed(int16_t team, qint64 atMs, quint64 phone) {
        Say(QStringLiteral("press %1 %2 %3").arg(team).arg(atMs).arg(phone));
        collector_.Offer(BuzzIn{team, atMs, BuzzSource::Phone}, clock_.elapsed());
        if (!due_.isActive()) {
            due_.start(static_cast<int>(
                std::max<qint64>(0, collector_.DueAtMs().value_or(0) - clock_.elapsed())));
        }
    }

    void Decide() {
        QStringList presses;
        for (const BuzzIn& buzz : collector_.TakeInPressOrder()) {
            presses << QStringLiteral("%1@%2").arg(buzz.team).arg(buzz.atMs);
        }
        Say(QStringLiteral("decided ") + presses.join(QLatin1Char(' ')));
    }

    void ReadCommand() {
        char buffer[256];
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (read <= 0) {
            input_.setEnabled(false);
            return;
        }
        pending_ += QString::fromUtf8(buffer, static_cast<int>(read));
        qsizetype end;
        while ((end = pending_.indexOf(QLatin1Char('\n'))) >= 0) {
            Run(pending_.left(end).trimmed());
            pending_.remove(0, end + 1);
        }
    }

    void Run(const QString& command) {
        const QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("ping")) {
            Say(QStringLiteral("pong"));
        } else if (words.value(0) == QLatin1String("phones")) {
            for (const zentorra::phones::PhoneLink& link : server_.Phones()) {
                Say(QStringLiteral("phone %1 %2 %3 %4 %5 %6")
                        .arg(link.id)
                        .arg(link.team)
                        .arg(link.connected ? QStringLiteral("connected") : QStringLiteral("away"))
                        .arg(link.roundTripMs)
                        .arg(link.oneWayMs)
                        .arg(link.spreadMs));
            }
            Say(QStringLiteral("end"));
        } else if (words.value(0) == QLatin1String("remove") && words.size() == 2) {
            server_.Remove(words[1].toULongLong());
        } else if (words.value(0) == QLatin1String("quit")) {
            QCoreApplication::quit();
        }
    }

    QElapsedTimer clock_;
    BuzzerServer server_;
    PressCollector collector_;
    QTimer due_;
    QSocketNotifier input_;
    QString pending_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quint16 port =
        argc > 1 ? static_cast<quint16>(QString::fromLatin1(argv[1]).toUInt()) : quint16{8040};
    Judge judge(port);
    return QCoreApplication::exec();
}
