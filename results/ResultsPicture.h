#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

#include "record/Results.h"

namespace zentorra::results {

// The picture of the results that the room sees: a heading, the four places in large type in
// each team's colour with the question at which the team finished and its gold, and the chart
// of the race. Every length follows the area's height, so it reads alike in the window, on the
// stage, in the PNG and in the report.
void PaintResults(QPainter& painter, const QRectF& area, const GameResults& results);

// Where PaintResults puts a place's row (0 for the first place) and the chart.
QRectF PlaceRowIn(const QRectF& area, int row);
QRectF ChartAreaIn(const QRectF& area);

// The heading: "結果" for a game over, "途中経過" for one still under way, with the number of
// questions.
QString ResultsHeading(const GameResults& results);
// The place as the board writes a rank: "1st." to "4th.".
QString PlaceText(int16_t place);
// What became of a team: the question at which it reached the goal, or how far it still has.
QString FinishText(const TeamResult& team);
// The team's gold: "金貨 5枚".
QString GoldText(int16_t gold);

// The picture at a size of its own, for the PNG and the report.
QImage ResultsImage(const GameResults& results, const QSize& size);
// The chart alone, for the HTML report.
QImage ChartImage(const GameResults& results, const QSize& size);

}  // namespace zentorra::results
