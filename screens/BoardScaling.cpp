// The board at any size: steps of the windowed scale and a full screen for a projector. All of
// it is the one scale factor of the twips-to-pixels conversion; nothing is laid out twice.
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "BoardLayout.h"
#include "ConsolePanel.h"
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
    if (console_ != nullptr) {
        Rescale(console_);
    }
    for (int team = 0; team < TeamCount; ++team) {
        PlaceMarker(team);
    }
    DrawBuses();
    PlaceBoard();
}

int frmMain::WindowWidth() const {
    return HasConsole() ? BoardWidth + ConsolePanelWidth : BoardWidth;
}

bool frmMain::HasConsole() const {
    return console_ != nullptr && !console_->isHidden();
}

// The console panel stands right of the board; a full screen centres the two together.
void frmMain::PlaceBoard() {
    const int panel = HasConsole() ? console_->width() : 0;
    const QSize whole(canvas_->width() + panel, canvas_->height());
    const QPoint origin =
        fullScreen_ ? QPoint((width() - whole.width()) / 2, (height() - whole.height()) / 2)
                    : QPoint(0, 0);
    canvas_->move(origin);
    if (HasConsole()) {
        console_->move(origin + QPoint(canvas_->width(), 0));
    }
    if (!fullScreen_) {
        setFixedSize(whole);
    }
}

void frmMain::ShowConsole(const QString& stage) {
    if (console_ == nullptr) {
        console_ = new ConsolePanel(keyHelp_, this);
    }
    console_->ShowStage(stage);
    console_->show();
    UpdateConsole();
    RelayOut();
}

void frmMain::HideConsole() {
    if (HasConsole()) {
        console_->hide();
        RelayOut();
    }
}

// After the panel came or went: the window keeps its scale where it still fits its screen.
void frmMain::RelayOut() {
    if (fullScreen_) {
        FitToScreen();
    } else {
        SetWindowedScale(windowedScale_);
    }
}

void frmMain::StepScale(int quarters) {
    if (fullScreen_) {
        return;
    }
    SetWindowedScale(windowedScale_ + quarters * ScaleStep);
    emit DisplayChanged();
}

void frmMain::ResetScale() {
    windowedScale_ = SmallestScale;
    if (!fullScreen_) {
        SetWindowedScale(windowedScale_);
    }
    emit DisplayChanged();
}

void frmMain::ShowAs(double windowedScale, bool fullScreen) {
    SetWindowedScale(windowedScale);
    CentreOnScreen();
    if (fullScreen) {
        ToggleFullScreen();
    } else {
        show();
    }
}

// The window's scale on the quarter steps, as large as asked but no larger than fits the screen.
void frmMain::SetWindowedScale(double scale) {
    const double step = std::round(scale / ScaleStep) * ScaleStep;
    windowedScale_ =
        std::clamp(std::min(step, LargestScaleOnScreen()), SmallestScale, LargestScale);
    SetScale(windowedScale_);
    KeepOnScreen();
}

// The largest step at which the window, with the frame the window system gives it, fits the
// available area of its screen (the screen less its panels and docks).
double frmMain::LargestScaleOnScreen() const {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return LargestScale;
    }
    const QSize room = screen->availableGeometry().size() - (frameGeometry().size() - size());
    double scale = LargestScale;
    while (scale > SmallestScale && (PxAt(WindowWidth(), scale) > room.width() ||
                                     PxAt(BoardHeight, scale) > room.height())) {
        scale -= ScaleStep;
    }
    return scale;
}

// A window grows from its top-left corner: where it now reaches past its screen's available
// area, it moves back in, and its title bar never leaves the top.
void frmMain::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize outer = size() + (frameGeometry().size() - geometry().size());
    const QPoint to(std::max(room.left(), std::min(x(), room.right() + 1 - outer.width())),
                    std::max(room.top(), std::min(y(), room.bottom() + 1 - outer.height())));
    if (to != pos()) {
        move(to);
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
        SetWindowedScale(windowedScale_);
        CentreOnScreen();
    }
    emit DisplayChanged();
}

// The largest scale at which the whole board fits the window, the board centred in it.
void frmMain::FitToScreen() {
    const double across = static_cast<double>(width()) * TwipsPerPixel / WindowWidth();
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
