// The board at any size: steps of the windowed scale and a full screen for a projector. All of
// it is the one scale factor of the twips-to-pixels conversion; nothing is laid out twice.
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

#include "BoardLayout.h"
#include "frmMain.h"

namespace zentorra::screens {

namespace {

constexpr double SmallestScale = 1.0;
constexpr double LargestScale = 4.0;
constexpr double ScaleStep = 0.25;

}  // namespace

void frmMain::SetScale(double scale) {
    SetBoardScale(scale);
    Rescale(canvas_);
    for (int team = 0; team < TeamCount; ++team) {
        PlaceMarker(team);
    }
    DrawBuses();
    RefitStopNames();
    if (fullScreen_) {
        canvas_->move((width() - canvas_->width()) / 2, (height() - canvas_->height()) / 2);
    } else {
        canvas_->move(0, 0);
        setFixedSize(canvas_->size());
    }
}

void frmMain::StepScale(int quarters) {
    if (fullScreen_) {
        return;
    }
    windowedScale_ = std::clamp(windowedScale_ + quarters * ScaleStep, SmallestScale, LargestScale);
    SetScale(windowedScale_);
}

// A long name was fitted at the old scale: fit it again.
void frmMain::RefitStopNames() {
    for (QLabel* now : lblNow_) {
        const QString name = now->text();
        now->clear();
        SetFittedText(now, name);
    }
}

void frmMain::ToggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        QPalette grey = palette();
        grey.setColor(QPalette::Window, FromBgr(BgrGrey));
        setPalette(grey);
        setAutoFillBackground(true);
        if (screen() != nullptr) {
            setGeometry(screen()->geometry());
        }
        showFullScreen();
        FitToScreen();
    } else {
        setPalette(QPalette());
        setAutoFillBackground(false);
        showNormal();
        SetScale(windowedScale_);
        CentreOnScreen();
    }
}

// The largest scale at which the whole board fits the window, the board centred in it.
void frmMain::FitToScreen() {
    const double across = static_cast<double>(width()) * TwipsPerPixel / BoardWidth;
    const double down = static_cast<double>(height()) * TwipsPerPixel / BoardHeight;
    SetScale(std::min(across, down));
}

// The window system may give the full screen its size only after the request.
void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fullScreen_) {
        FitToScreen();
    }
}

}  // namespace zentorra::screens
