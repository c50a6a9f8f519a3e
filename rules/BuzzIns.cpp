#include "rules/BuzzIns.h"

namespace zentorra {

QString LateBy(const LateBuzz& buzz) {
    return QStringLiteral("%1.%2秒後")
        .arg(buzz.afterMs / 1000)
        .arg(buzz.afterMs % 1000, 3, 10, QLatin1Char('0'));
}

void FirstBuzz::Begin(int16_t team, int32_t question, qint64 atMs) {
    record_ = {question, team, {}, 0};
    firstAtMs_ = atMs;
}

void FirstBuzz::NoteLater(int16_t team, qint64 atMs) {
    if (record_.later.size() >= MostLateBuzzes) {
        ++record_.moreLater;
        return;
    }
    record_.later.push_back({team, atMs - firstAtMs_});
}

}  // namespace zentorra
