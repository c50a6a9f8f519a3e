#include "FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>

namespace zentorra::bench {

namespace {

const QString StageName = QStringLiteral("frmStage");

QWidget* OpenStage() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == StageName && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

long long MicrosecondsOf(const timeval& time) {
    return static_cast<long long>(time.tv_sec) * 1'000'000 + time.tv_usec;
}

long long WallMicroseconds() {
    bool given = false;
    const long long launched = qEnvironmentVariable("ZENTORRA_LAUNCHED_NS").toLongLong(&given);
    if (!given) {
        return -1;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec - launched) / 1000;
}

}  // namespace

FirstPaint::FirstPaint(QString window, Wait wait)
    : window_(std::move(window)), ready_(wait == Wait::ForPaint) {
    qApp->installEventFilter(this);
}

void FirstPaint::Ready() {
    ready_ = true;
    FinishWhenDone();
}

// The paint event comes before the widget draws: the probe ends on a queued call, which runs once
// the whole window has been drawn and handed to the window system.
bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() || painted_) {
        return false;
    }
    const QWidget* window = static_cast<QWidget*>(watched)->window();
    if (!windowPainted_ && window->objectName() == window_) {
        windowPainted_ = true;
        QTimer::singleShot(0, this, [this] { Armed(); });
    } else if (waitingForStage_ && window->objectName() == StageName) {
        painted_ = true;
        QTimer::singleShot(0, this, [this] { FinishWhenDone(); });
    }
    return false;
}

// The stage copies the board once the board has painted, on a call queued during that paint; a
// paint of the stage after this one shows the board.
void FirstPaint::Armed() {
    if (OpenStage() != nullptr) {
        waitingForStage_ = true;
        return;
    }
    painted_ = true;
    FinishWhenDone();
}

void FirstPaint::FinishWhenDone() {
    if (painted_ && ready_ && !finished_) {
        finished_ = true;
        Finish();
    }
}

void FirstPaint::Finish() {
    const long long wall = WallMicroseconds();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first-paint wall_us=%lld cpu_us=%lld maxrss_kib=%ld\n", wall,
                MicrosecondsOf(usage.ru_utime) + MicrosecondsOf(usage.ru_stime), usage.ru_maxrss);
    std::fflush(stdout);
    // exit() ends the loop without asking the windows to close, which the board would question.
    QCoreApplication::exit(0);
}

}  // namespace zentorra::bench
