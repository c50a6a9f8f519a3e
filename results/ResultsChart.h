#pragma once

#include <QPainter>
#include <QRectF>

#include "record/Results.h"

namespace zentorra::results {

// The chart of the race: each team's stop after every question as a line in its colour, START
// at the bottom and GOAL at the top as on the board's map, the set ends marked, the axes
// labelled in Japanese across, large enough for a hall. Drawn with QPainter alone, at any size:
// every length follows the area's height.
void PaintChart(QPainter& painter, const QRectF& area, const GameResults& results);

// Where the chart draws a question and a stop: the plot inside the axes of area.
struct ChartFrame {
    QRectF plot;
    int questions = 0;

    double X(int question) const;
    double Y(int stop) const;
};
ChartFrame ChartFrameIn(const QRectF& area, const GameResults& results);

// The axes' titles: "問題" below the questions, "位置（マス）" above the stops.
QString AxisTitleOfQuestions();
QString AxisTitleOfStops();
// The mark of a set's end: "第1セット終了".
QString SetEndText(int set);

}  // namespace zentorra::results
