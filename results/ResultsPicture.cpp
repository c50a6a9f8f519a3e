#include "results/ResultsPicture.h"

#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "look/Colors.h"
#include "look/Fonts.h"
#include "look/LineBreaks.h"
#include "results/ResultsChart.h"

namespace zentorra::results {

namespace {

using screens::FromBgr;

// The share of the width that the places take; the chart has the rest.
constexpr double PlacesShare = 0.40;
constexpr double MaxPlacesShare = 0.55;
// The places' width for the picture's height on a screen of 16:9.
constexpr double PlacesPerHeight = PlacesShare * 16 / 9;
constexpr double HeadingShare = 0.11;
// A long team name is set on up to this many lines rather than shrunk onto one.
constexpr int MaxNameLines = 3;

// The width of the places: a share of the picture's, and on a narrower screen (4:3) as wide as on
// a wide one of the same height, so that a team's name has the same room beside its place.
double PlacesWidth(const QRectF& area) {
    return std::min(area.width() * MaxPlacesShare,
                    std::max(area.width() * PlacesShare, area.height() * PlacesPerHeight));
}

// The picture is drawn at the console's size and magnified on the stage: unhinted, a text takes
// the same share of its box at every size.
QFont TextFont(double pixels, bool bold) {
    QFont font(screens::GameFontFamily());
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The font made smaller where the text would not fit the width: a long team name shrinks
// rather than being cut.
QFont FittedFont(const QFont& font, const QString& text, double width) {
    // A little room to spare for the bold and the outline drawn around the glyphs.
    const double needed = QFontMetricsF(font).horizontalAdvance(text) * 1.05;
    if (needed <= width || needed <= 0) {
        return font;
    }
    QFont fitted = font;
    fitted.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * width / needed)));
    return fitted;
}

// Text filled in a colour inside a thin white outline, so that even the blue team's name reads
// on the dark ground.
void OutlinedText(QPainter& painter, const QRectF& box, const QFont& font, const QColor& fill,
                  const QString& text) {
    const QFont fitted = FittedFont(font, text, box.width());
    const QFontMetricsF fittedMetrics(fitted);
    const double baseline =
        box.center().y() + (fittedMetrics.ascent() - fittedMetrics.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(box.left(), baseline), fitted, text);
    painter.setPen(QPen(FromBgr(screens::BgrWhite), std::max(1.0, fitted.pixelSize() / 28.0)));
    painter.setBrush(fill);
    painter.drawPath(path);
}

// Where a name may begin a new line: between its phrases, and between the words of a compound
// ("東北大学|クイズ|研究会"), as the windows break their texts; never inside a word.
QList<qsizetype> NameBreaks(const QString& name) {
    QList<qsizetype> breaks = screens::PhraseBreaks(name) + screens::WordBreaks(name);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return breaks;
}

// The name cut at the positions, each line without the blanks at its ends.
QStringList CutAt(const QString& name, const QList<qsizetype>& cuts) {
    QStringList lines;
    qsizetype from = 0;
    for (const qsizetype at : cuts) {
        lines.push_back(name.mid(from, at - from).trimmed());
        from = at;
    }
    lines.push_back(name.mid(from).trimmed());
    return lines;
}

// The pixel size at which every line fits the box's width and the lines its height.
double LinesSize(const QFont& font, const QStringList& lines, const QSizeF& box) {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line) * 1.05);
    }
    const double byWidth = widest > 0 ? font.pixelSize() * box.width() / widest : font.pixelSize();
    const double byHeight = box.height() / lines.size() / (metrics.height() / font.pixelSize());
    return std::min({static_cast<double>(font.pixelSize()), byWidth, byHeight});
}

// The cut of the name into lines at its breaks that lets it be set largest in the box, and the
// size; a choice of lines - 1 cuts among the breaks (at most 19 breaks in a name of 20
// characters, so at most 171 cuts for three lines).
std::pair<QStringList, double> LargestCut(const QFont& font, const QString& name,
                                          const QList<qsizetype>& breaks, int lines,
                                          const QSizeF& box) {
    std::pair<QStringList, double> best{{}, 0};
    const auto consider = [&](const QList<qsizetype>& cuts) {
        const QStringList cut = CutAt(name, cuts);
        const double size = LinesSize(font, cut, box);
        if (size > best.second) {
            best = {cut, size};
        }
    };
    for (qsizetype first = 0; first < breaks.size(); ++first) {
        if (lines == 2) {
            consider({breaks[first]});
            continue;
        }
        for (qsizetype second = first + 1; second < breaks.size(); ++second) {
            consider({breaks[first], breaks[second]});
        }
    }
    return best;
}

// A team's name, as large as it fits the box on one line, or on two or three, cut only between
// its phrases and words, when a long name reads larger so than shrunk onto one.
void OutlinedName(QPainter& painter, const QRectF& box, const QFont& font, const QColor& fill,
                  const QString& name) {
    QStringList best = {name};
    double bestSize = LinesSize(font, best, box.size());
    const QList<qsizetype> breaks = NameBreaks(name);
    for (int lines = 2; lines <= MaxNameLines && bestSize < font.pixelSize(); ++lines) {
        const auto [cut, size] = LargestCut(font, name, breaks, lines, box.size());
        if (size > bestSize * 1.1) {
            best = cut;
            bestSize = size;
        }
    }
    QFont sized = font;
    sized.setPixelSize(std::max(1, static_cast<int>(bestSize)));
    const double lineHeight = box.height() / best.size();
    for (qsizetype line = 0; line < best.size(); ++line) {
        const QRectF lineBox(box.left(), box.top() + lineHeight * line, box.width(), lineHeight);
        OutlinedText(painter, lineBox, sized, fill, best[line]);
    }
}

void PaintHeading(QPainter& painter, const QRectF& area, const GameResults& results) {
    const double height = area.height() * HeadingShare;
    painter.setPen(FromBgr(screens::BgrWhite));
    painter.setFont(TextFont(height * 0.62, true));
    painter.drawText(QRectF(area.left() + height * 0.3, area.top(), area.width(), height),
                     Qt::AlignLeft | Qt::AlignVCenter, ResultsHeading(results));
}

void PaintPlace(QPainter& painter, const QRectF& row, const GameResults& results,
                const TeamResult& team) {
    const double h = row.height();
    const QColor colour = screens::TeamColor(team.team);
    painter.fillRect(QRectF(row.left(), row.top() + h * 0.1, h * 0.12, h * 0.8), colour);
    const QRectF placeBox(row.left() + h * 0.25, row.top(), h * 1.25, h * 0.62);
    OutlinedText(painter, placeBox, TextFont(h * 0.52, true), colour, PlaceText(team.place));
    const QRectF nameBox(placeBox.right() + h * 0.1, row.top(),
                         row.right() - placeBox.right() - h * 0.15, h * 0.62);
    OutlinedName(painter, nameBox, TextFont(h * 0.52, true), colour, results.teamNames[team.team]);
    const QRectF infoBox(placeBox.left(), row.top() + h * 0.62, row.right() - placeBox.left(),
                         h * 0.34);
    const QString info = FinishText(team) + QStringLiteral("　") + GoldText(team.gold);
    painter.setPen(FromBgr(screens::BgrWhite));
    painter.setFont(FittedFont(TextFont(h * 0.25, false), info, infoBox.width()));
    painter.drawText(infoBox, Qt::AlignLeft | Qt::AlignVCenter, info);
}

void PaintOnto(QImage& image, const std::function<void(QPainter&, const QRectF&)>& paint) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
}

}  // namespace

QString ResultsHeading(const GameResults& results) {
    const QString questions = QStringLiteral("（全%1問）").arg(results.questions);
    if (results.Final()) {
        return QStringLiteral("結果") + questions;
    }
    return QStringLiteral("途中経過") + QStringLiteral("（%1問目まで）").arg(results.questions);
}

// The board's ranks in the same letters, so that the room reads the winner as the board has
// shown the leader all along.
QString PlaceText(int16_t place) {
    static const QStringList places = {QStringLiteral("1st."), QStringLiteral("2nd."),
                                       QStringLiteral("3rd."), QStringLiteral("4th.")};
    return place >= 1 && place <= TeamCount ? places[place - 1] : QString::number(place);
}

QString FinishText(const TeamResult& team) {
    if (team.Finished()) {
        return QStringLiteral("%1問目でゴール").arg(team.finishedAt);
    }
    return QStringLiteral("ゴールまで あと%1マス").arg(GoalStop - team.pos);
}

QString GoldText(int16_t gold) {
    return QStringLiteral("金貨 %1枚").arg(gold);
}

QRectF PlaceRowIn(const QRectF& area, int row) {
    const double top = area.top() + area.height() * HeadingShare;
    const double height = (area.height() - area.height() * HeadingShare) / TeamCount;
    return {area.left() + area.height() * 0.03, top + height * row,
            PlacesWidth(area) - area.height() * 0.03, height};
}

QRectF ChartAreaIn(const QRectF& area) {
    const double left = area.left() + PlacesWidth(area);
    const double top = area.top() + area.height() * HeadingShare;
    const double margin = area.height() * 0.03;
    return {left, top, area.right() - left - margin, area.bottom() - top - margin};
}

void PaintResults(QPainter& painter, const QRectF& area, const GameResults& results) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, FromBgr(screens::BgrResultsBack));
    PaintHeading(painter, area, results);
    for (int row = 0; row < TeamCount; ++row) {
        PaintPlace(painter, PlaceRowIn(area, row), results, results.places[row]);
    }
    PaintChart(painter, ChartAreaIn(area), results);
    painter.restore();
}

QImage ResultsImage(const GameResults& results, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    PaintOnto(image,
              [&](QPainter& painter, const QRectF& area) { PaintResults(painter, area, results); });
    return image;
}

QImage ChartImage(const GameResults& results, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    PaintOnto(image,
              [&](QPainter& painter, const QRectF& area) { PaintChart(painter, area, results); });
    return image;
}

}  // namespace zentorra::results
