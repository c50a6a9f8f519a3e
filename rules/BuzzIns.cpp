/*
 * Turns a buzz's source and delay into text, and keeps the record of one selection: Begin starts
 * it afresh and sets the time from which NoteLater measures the later buzzes.
 */
#include "rules/BuzzIns.h"

namespace zentorra {

QString SourceInWords(BuzzSource source) {
    switch (source) {
        case BuzzSource::Key:
            return QStringLiteral("（キー）");
        case BuzzSource::Phone:
            return QStringLiteral("（スマホ）");
        case BuzzSource::Button:
            return QString();
    }
    return QString();
}

QString LateBy(const LateBuzz& buzz) {
    // The sign is written separately because -20 / 1000 is 0 and would lose it: -20 ms gives 0 and
    // 020, shown as "-0.020秒".
    const qint64 magnitude = buzz.afterMs < 0 ? -buzz.afterMs : buzz.afterMs;
    return QStringLiteral("%1%2.%3秒")
        .arg(QChar(buzz.afterMs < 0 ? u'-' : u'+'))
        .arg(magnitude / 1000)
        .arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
}

void FirstBuzz::Begin(int16_t team, int32_t question, qint64 atMs, BuzzSource source) {
    record_ = {question, team, {}, 0, source};
    firstAtMs_ = atMs;
}

void FirstBuzz::NoteLater(const BuzzIn& buzz) {
    if (record_.later.size() >= MostLateBuzzes) {
        ++record_.moreLater;
        return;
    }
    record_.later.push_back({buzz.team, buzz.atMs - firstAtMs_, buzz.source});
}

}  // namespace zentorra
