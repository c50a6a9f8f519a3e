#include "console/BoardScaling.h"

#include <QEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "board/BoardLayout.h"
#include "console/ConsolePanel.h"
#include "widgets/Controls.h"

namespace zentorra::screens {

namespace {

constexpr double SmallestScale = 1.0;
constexpr double LargestScale = 4.0;
constexpr double ScaleStep = 0.25;

// The largest step at which the window, with the frame the window system gives it, fits the
// available area of its screen (the screen less its panels and docks).
double LargestScaleOnScreen(const QWidget& window, int widthTwips) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return LargestScale;
    }
    const QSize room =
        screen->availableGeometry().size() - (window.frameGeometry().size() - window.size());
    double scale = LargestScale;
    while (scale > SmallestScale &&
           (PxAt(widthTwips, scale) > room.width() || PxAt(BoardHeight, scale) > room.height())) {
        scale -= ScaleStep;
    }
    return scale;
}

// A window grows from its top-left corner: where it now reaches past its screen's available
// area, it moves back in, and its title bar never leaves the top.
void KeepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize outer = window.size() + (window.frameGeometry().size() - window.geometry().size());
    const QPoint to(std::max(room.left(), std::min(window.x(), room.right() + 1 - outer.width())),
                    std::max(room.top(), std::min(window.y(), room.bottom() + 1 - outer.height())));
    if (to != window.pos()) {
        window.move(to);
    }
}

}  // namespace

BoardScaling::BoardScaling(QWidget& window, BoardView& board, std::function<QWidget*()> panel)
    : QObject(&window), window_(window), board_(board), panel_(std::move(panel)) {
    window_.setFixedSize(board_.size());
    window_.installEventFilter(this);
}

void BoardScaling::SetScale(double scale) {
    SetBoardScale(scale);
    board_.FollowScale();
    if (QWidget* panel = panel_()) {
        Rescale(panel);
    }
    PlaceBoard();
}

int BoardScaling::WindowWidth() const {
    return panel_() != nullptr ? BoardWidth + ConsolePanelWidth : BoardWidth;
}

// The panel stands right of the board; a full screen centres the two together.
void BoardScaling::PlaceBoard() {
    QWidget* panel = panel_();
    const QSize whole(board_.width() + (panel != nullptr ? panel->width() : 0), board_.height());
    const QPoint origin = fullScreen_ ? QPoint((window_.width() - whole.width()) / 2,
                                               (window_.height() - whole.height()) / 2)
                                      : QPoint(0, 0);
    board_.move(origin);
    if (panel != nullptr) {
        panel->move(origin + QPoint(board_.width(), 0));
    }
    if (!fullScreen_) {
        window_.setFixedSize(whole);
    }
}

void BoardScaling::RelayOut() {
    if (fullScreen_) {
        FitToScreen();
    } else {
        SetWindowedScale(windowedScale_);
    }
}

void BoardScaling::StepScale(int quarters) {
    if (fullScreen_) {
        return;
    }
    SetWindowedScale(windowedScale_ + quarters * ScaleStep);
    emit DisplayChanged();
}

void BoardScaling::ResetScale() {
    windowedScale_ = SmallestScale;
    if (!fullScreen_) {
        SetWindowedScale(windowedScale_);
    }
    emit DisplayChanged();
}

void BoardScaling::ShowAs(double windowedScale, bool fullScreen) {
    SetWindowedScale(windowedScale);
    CentreOnScreen();
    if (fullScreen) {
        ToggleFullScreen();
    } else {
        window_.show();
    }
}

void BoardScaling::CentreOnScreen() {
    const QScreen* screen = window_.screen();
    if (screen != nullptr) {
        window_.move(screen->availableGeometry().center() - window_.rect().center());
    }
}

// The window's scale on the quarter steps, as large as asked but no larger than fits the screen.
void BoardScaling::SetWindowedScale(double scale) {
    const double step = std::round(scale / ScaleStep) * ScaleStep;
    windowedScale_ = std::clamp(std::min(step, LargestScaleOnScreen(window_, WindowWidth())),
                                SmallestScale, LargestScale);
    SetScale(windowedScale_);
    KeepOnScreen(window_);
}

void BoardScaling::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QPalette grey = window_.palette();
        grey.setColor(QPalette::Window, FromBgr(BgrGrey));
        window_.setPalette(grey);
        window_.setAutoFillBackground(true);
        if (window_.screen() != nullptr) {
            window_.setGeometry(window_.screen()->geometry());
        }
        window_.showFullScreen();
        FitToScreen();
    } else {
        window_.setPalette(QPalette());
        window_.setAutoFillBackground(false);
        window_.showNormal();
        SetWindowedScale(windowedScale_);
        CentreOnScreen();
    }
    emit DisplayChanged();
}

// The largest scale at which the whole board fits the window, the board centred in it.
void BoardScaling::FitToScreen() {
    const double across = static_cast<double>(window_.width()) * TwipsPerPixel / WindowWidth();
    const double down = static_cast<double>(window_.height()) * TwipsPerPixel / BoardHeight;
    SetScale(std::min(across, down));
}

bool BoardScaling::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::Resize && fullScreen_) {
        FitToScreen();
    }
    return false;
}

}  // namespace zentorra::screens
