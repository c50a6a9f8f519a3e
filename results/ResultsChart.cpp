#include "results/ResultsChart.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "look/Colors.h"
#include "look/Fonts.h"

namespace zentorra::results {

namespace {

using screens::FromBgr;

// Shared by the grid lines and their labels, so that each line has its number.
constexpr int StopStep = 20;

// Text sizes in units of a hundredth of the chart's height. The axes are read from the back of a
// hall: their texts are no smaller than the board's smallest (a thirtieth of its height), and
// written across, never turned.
constexpr double AxisTitleSize = 4.4;
constexpr double AxisNumberSize = 3.8;
constexpr double SetEndSize = 2.6;

// Qt refuses a pixel size of zero or less, so a very small chart falls back to 1.
QFont LabelFont(double height, bool bold = false) {
    QFont font(screens::GameFontFamily());
    font.setPixelSize(std::max(1, static_cast<int>(height)));
    font.setBold(bold);
    return font;
}

// The step between labelled questions, so that the labels never crowd each other.
int QuestionStep(int questions) {
    // Takes the first step that divides the questions into at most 12 whole parts, which gives at
    // most 13 labels with the one at 0. For 60 questions, 60 / 2 = 30 is too many and 60 / 5 = 12
    // fits, so the labels run 0, 5, 10 up to 60.
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        if (questions / step <= 12) {
            return step;
        }
    }
    return 5000;
}

// A stop on the stop axis as the board's map names its ends: START and GOAL, else its number.
QString StopLabel(int stop) {
    if (stop == 0) {
        return QStringLiteral("START");
    }
    return stop == GoalStop ? QStringLiteral("GOAL") : QString::number(stop);
}

void PaintGrid(QPainter& painter, const ChartFrame& frame, const QRectF& area, double unit) {
    painter.setPen(QPen(FromBgr(screens::BgrChartGrid), std::max(1.0, unit * 0.15)));
    const QRectF& plot = frame.plot;
    for (int stop = 0; stop < GoalStop; stop += StopStep) {
        painter.drawLine(QPointF(plot.left(), frame.Y(stop)), QPointF(plot.right(), frame.Y(stop)));
    }
    painter.setPen(FromBgr(screens::BgrWhite));
    for (int stop = 0; stop <= GoalStop; stop += StopStep) {
        const bool end = stop == 0 || stop == GoalStop;
        painter.setFont(LabelFont(unit * AxisNumberSize, end));
        const QRectF label(area.left(), frame.Y(stop) - unit * 2.5,
                           plot.left() - area.left() - unit * 0.8, unit * 5);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, StopLabel(stop));
    }
    painter.setFont(LabelFont(unit * AxisNumberSize));
    const int step = QuestionStep(frame.questions);
    for (int question = 0; question <= frame.questions; question += step) {
        const QRectF label(frame.X(question) - unit * 6, plot.bottom() + unit * 0.6, unit * 12,
                           unit * 4.4);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(question));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

// The questions' axis is named below its numbers; the stops' axis above the chart, across.
void PaintAxisTitles(QPainter& painter, const ChartFrame& frame, const QRectF& area, double unit) {
    const QRectF& plot = frame.plot;
    painter.setFont(LabelFont(unit * AxisTitleSize, true));
    painter.setPen(FromBgr(screens::BgrWhite));
    painter.drawText(QRectF(plot.left(), plot.bottom() + unit * 5.2, plot.width(), unit * 5.4),
                     Qt::AlignHCenter | Qt::AlignTop, AxisTitleOfQuestions());
    painter.drawText(QRectF(area.left() + unit, area.top(), plot.width(), plot.top() - area.top()),
                     Qt::AlignLeft | Qt::AlignVCenter, AxisTitleOfStops());
}

// The goal across the top of the chart, as thick as the board's GOAL line is plain.
void PaintGoal(QPainter& painter, const ChartFrame& frame, double unit) {
    const QRectF& plot = frame.plot;
    painter.setPen(QPen(FromBgr(screens::BgrWhite), unit * 0.4));
    painter.drawLine(QPointF(plot.left(), frame.Y(GoalStop)),
                     QPointF(plot.right(), frame.Y(GoalStop)));
}

// Each set's end as a dashed line, with "第1セット終了" left of it. Where the sets stand closer
// than a label is wide, only every second (or third...) set is named, so that none overlap.
void PaintSetEnds(QPainter& painter, const ChartFrame& frame, const GameResults& results,
                  double unit) {
    QPen dashed(FromBgr(screens::BgrCyan), unit * 0.3, Qt::DashLine);
    const QFont font = LabelFont(unit * SetEndSize);
    painter.setFont(font);
    const double labelWidth =
        QFontMetricsF(font).horizontalAdvance(SetEndText(static_cast<int>(results.setEnds.size())));
    const double apart = results.setEnds.size() > 1
                             ? frame.X(results.setEnds[1]) - frame.X(results.setEnds[0])
                             : labelWidth + unit;
    const int every = std::max(1, static_cast<int>(std::ceil((labelWidth + unit) / apart)));
    int set = 0;
    for (const int16_t question : results.setEnds) {
        ++set;
        const double x = frame.X(question);
        painter.setPen(dashed);
        painter.drawLine(QPointF(x, frame.Y(GoalStop)), QPointF(x, frame.plot.bottom()));
        if (set % every != 0) {
            continue;
        }
        painter.setPen(FromBgr(screens::BgrCyan));
        painter.drawText(QRectF(x - labelWidth - unit * 0.5, frame.Y(GoalStop) + unit * 0.5,
                                labelWidth, unit * 3.5),
                         Qt::AlignRight | Qt::AlignTop, SetEndText(set));
    }
}

// One line a team, D first so that A lies on top where lines meet, as the board's markers do.
void PaintTeamLines(QPainter& painter, const ChartFrame& frame, const GameResults& results,
                    double unit) {
    for (int team = TeamCount - 1; team >= 0; --team) {
        QPainterPath path;
        // The index into positions is the question's number, with entry 0 as the start of the
        // line.
        for (size_t question = 0; question < results.positions.size(); ++question) {
            const QPointF point(frame.X(static_cast<int>(question)),
                                frame.Y(results.positions[question][team]));
            if (question == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        const QColor colour = screens::TeamColor(team);
        painter.setPen(QPen(colour, unit * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The brush still holds the colour of the previous team's dot; left set, it would fill the
        // area under this line.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(colour);
        // The path's current position is its last point, so the dot marks where the team stands
        // now.
        painter.drawEllipse(path.currentPosition(), unit * 0.9, unit * 0.9);
    }
}

}  // namespace

QString AxisTitleOfQuestions() {
    return QStringLiteral("問題");
}

QString AxisTitleOfStops() {
    return QStringLiteral("位置（マス）");
}

QString SetEndText(int set) {
    return QStringLiteral("第%1セット終了").arg(set);
}

// Question 0 lies on the left edge and the last one on the right. The max keeps a game without
// questions from dividing by zero.
double ChartFrame::X(int question) const {
    return plot.left() + plot.width() * question / std::max(1, questions);
}

// Painter coordinates grow downwards, so the stop is taken off the bottom: stop 0 lies on it and
// GoalStop on the plot's top edge.
double ChartFrame::Y(int stop) const {
    return plot.bottom() - plot.height() * stop / GoalStop;
}

ChartFrame ChartFrameIn(const QRectF& area, const GameResults& results) {
    const double unit = area.height() / 100;
    return {area.adjusted(unit * 14, unit * 8, -unit * 4, -unit * 11), results.questions};
}

void PaintChart(QPainter& painter, const QRectF& area, const GameResults& results) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, FromBgr(screens::BgrChartBack));
    const double unit = area.height() / 100;
    const ChartFrame frame = ChartFrameIn(area, results);
    PaintGrid(painter, frame, area, unit);
    PaintAxisTitles(painter, frame, area, unit);
    PaintSetEnds(painter, frame, results, unit);
    PaintGoal(painter, frame, unit);
    PaintTeamLines(painter, frame, results, unit);
    painter.restore();
}

}  // namespace zentorra::results
