#include "results/ResultsChart.h"

#include <QPainterPath>

#include <algorithm>

#include "look/Colors.h"
#include "look/Fonts.h"

namespace zentorra::results {

namespace {

using screens::FromBgr;

constexpr int StopStep = 20;

QFont LabelFont(double height, bool bold = false) {
    QFont font(screens::GameFontFamily());
    font.setPixelSize(std::max(1, static_cast<int>(height)));
    font.setBold(bold);
    return font;
}

// The step between labelled questions, so that the labels never crowd each other.
int QuestionStep(int questions) {
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
        if (questions / step <= 12) {
            return step;
        }
    }
    return 5000;
}

void PaintGrid(QPainter& painter, const ChartFrame& frame, double unit) {
    painter.setFont(LabelFont(unit * 3.2));
    painter.setPen(QPen(FromBgr(screens::BgrChartGrid), std::max(1.0, unit * 0.15)));
    const QRectF& plot = frame.plot;
    for (int stop = 0; stop < GoalStop; stop += StopStep) {
        painter.drawLine(QPointF(plot.left(), frame.Y(stop)), QPointF(plot.right(), frame.Y(stop)));
    }
    painter.setPen(FromBgr(screens::BgrWhite));
    for (int stop = 0; stop <= GoalStop; stop += StopStep) {
        const QRectF label(plot.left() - unit * 9, frame.Y(stop) - unit * 2, unit * 8, unit * 4);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(stop));
    }
    const int step = QuestionStep(frame.questions);
    for (int question = 0; question <= frame.questions; question += step) {
        const QRectF label(frame.X(question) - unit * 5, plot.bottom() + unit * 0.8, unit * 10,
                           unit * 3.5);
        painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, QString::number(question));
    }
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
}

void PaintAxisTitles(QPainter& painter, const ChartFrame& frame, double unit) {
    const QRectF& plot = frame.plot;
    painter.setFont(LabelFont(unit * 2.8, true));
    painter.setPen(FromBgr(screens::BgrWhite));
    painter.drawText(QRectF(plot.left(), plot.bottom() + unit * 4.2, plot.width(), unit * 4),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("問題"));
    painter.save();
    painter.translate(plot.left() - unit * 12.5, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -unit * 2, plot.height(), unit * 4),
                     Qt::AlignCenter, QStringLiteral("位置（マス）"));
    painter.restore();
}

// The goal across the top of the chart, in the board's word for it.
void PaintGoal(QPainter& painter, const ChartFrame& frame, double unit) {
    const QRectF& plot = frame.plot;
    painter.setPen(QPen(FromBgr(screens::BgrWhite), unit * 0.4));
    painter.drawLine(QPointF(plot.left(), frame.Y(GoalStop)),
                     QPointF(plot.right(), frame.Y(GoalStop)));
    painter.setFont(LabelFont(unit * 2.8, true));
    painter.drawText(QRectF(plot.left(), plot.top() - unit * 5, plot.width(), unit * 4),
                     Qt::AlignRight | Qt::AlignBottom, QStringLiteral("GOAL"));
}

void PaintSetEnds(QPainter& painter, const ChartFrame& frame, const GameResults& results,
                  double unit) {
    QPen dashed(FromBgr(screens::BgrCyan), unit * 0.3, Qt::DashLine);
    painter.setFont(LabelFont(unit * 2.2));
    int set = 0;
    for (const int16_t question : results.setEnds) {
        ++set;
        const double x = frame.X(question);
        painter.setPen(dashed);
        painter.drawLine(QPointF(x, frame.Y(GoalStop)), QPointF(x, frame.plot.bottom()));
        painter.setPen(FromBgr(screens::BgrCyan));
        painter.drawText(
            QRectF(x - unit * 12, frame.Y(GoalStop) + unit * 0.5, unit * 11.5, unit * 3),
            Qt::AlignRight | Qt::AlignTop, QStringLiteral("第%1セット").arg(set));
    }
}

// One line a team, D first so that A lies on top where lines meet, as the board's markers do.
void PaintTeamLines(QPainter& painter, const ChartFrame& frame, const GameResults& results,
                    double unit) {
    for (int team = TeamCount - 1; team >= 0; --team) {
        QPainterPath path;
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
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setBrush(colour);
        painter.drawEllipse(path.currentPosition(), unit * 0.9, unit * 0.9);
    }
}

}  // namespace

double ChartFrame::X(int question) const {
    return plot.left() + plot.width() * question / std::max(1, questions);
}

double ChartFrame::Y(int stop) const {
    return plot.bottom() - plot.height() * stop / GoalStop;
}

ChartFrame ChartFrameIn(const QRectF& area, const GameResults& results) {
    const double unit = area.height() / 100;
    return {area.adjusted(unit * 16, unit * 7, -unit * 4, -unit * 10), results.questions};
}

void PaintChart(QPainter& painter, const QRectF& area, const GameResults& results) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, FromBgr(screens::BgrChartBack));
    const double unit = area.height() / 100;
    const ChartFrame frame = ChartFrameIn(area, results);
    PaintGrid(painter, frame, unit);
    PaintAxisTitles(painter, frame, unit);
    PaintSetEnds(painter, frame, results, unit);
    PaintGoal(painter, frame, unit);
    PaintTeamLines(painter, frame, results, unit);
    painter.restore();
}

}  // namespace zentorra::results
