#pragma once

#include <QPainter>
#include <QRectF>

#include "record/Results.h"

namespace zentorra::results {

// The chart of the race: each team's stop after every question as a line in its colour, the
// start at the bottom and the goal at the top, the set ends marked, the axes labelled in
// Japanese. Drawn with QPainter alone, at any size: every length follows the area's height.
void PaintChart(QPainter& painter, const QRectF& area, const GameResults& results);

// Where the chart draws a question and a stop: the plot inside the axes of area.
struct ChartFrame {
    QRectF plot;
    int questions = 0;

    double X(int question) const;
    double Y(int stop) const;
};
ChartFrame ChartFrameIn(const QRectF& area, const GameResults& results);

}  // namespace zentorra::results
