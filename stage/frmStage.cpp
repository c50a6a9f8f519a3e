#include "stage/frmStage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDynamicPropertyChangeEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "board/BoardView.h"
#include "widgets/Geometry.h"
#include "widgets/OnStage.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

namespace {

// The band above a window on the stage that carries its caption, as a title bar would.
constexpr int CaptionHeight = 375;
constexpr double CaptionPoints = 11.25;
constexpr int CaptionIndent = 90;
// A console that the window system has not shown within this time is not waited for any longer:
// the stage draws the board from it all the same.
constexpr int LongestWaitForConsole = 250;

}  // namespace

frmStage::frmStage(BoardView& board, QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      audienceBoard_(&board) {
    setObjectName(QStringLiteral("frmStage"));
    setWindowTitle(QStringLiteral("Zentorra ステージ"));
    setWindowIcon(ProgramIcon());
    // The console keeps the keyboard, and closing it ends the program with the stage still open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::BlankCursor);
    setScreen(screen);
    setGeometry(screen->geometry());
    // A projector that changes its resolution keeps the stage filling it.
    connect(screen, &QScreen::geometryChanged, this,
            [this](const QRect& area) { setGeometry(area); });
    for (QWidget* window : board.window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (window->isWindow() && window->isVisible() && IsOnStage(window)) {
            AddOverlay(window);
        }
    }
    qApp->installEventFilter(this);
    FollowScale();
    // Shown full screen without showFullScreen(), which would also ask for the keyboard.
    setWindowState(Qt::WindowFullScreen);
    show();
}

frmStage::~frmStage() {
    qApp->removeEventFilter(this);
}

QRectF frmStage::BoardArea() const {
    const QSizeF size = QSizeF(boardImage_.size()) / imagesDpr_;
    return {QPointF(std::floor((width() - size.width()) / 2),
                    std::floor((height() - size.height()) / 2)),
            size};
}

// Every paint of the board or of a window shown on the stage marks what changed; the stage draws
// it once the console has painted.
bool frmStage::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::Paint:
            if (!rendering_) {
                NotePaint(widget, static_cast<QPaintEvent*>(event)->region());
            }
            break;
        case QEvent::Show:
            if (widget->isWindow() && IsOnStage(widget)) {
                AddOverlay(widget);
            }
            break;
        case QEvent::Hide:
            if (widget->isWindow()) {
                RemoveOverlay(widget);
            }
            break;
        case QEvent::DynamicPropertyChange:
            if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() ==
                    OnStageProperty &&
                widget->isWindow()) {
                FollowDeclaration(widget);
            }
            break;
        case QEvent::Resize:
            if (widget == audienceBoard_) {
                FollowScale();
            }
            break;
        default:
            break;
    }
    return false;
}

void frmStage::NotePaint(QWidget* widget, const QRegion& region) {
    if (widget == audienceBoard_ || audienceBoard_->isAncestorOf(widget)) {
        boardDirty_ += region.translated(widget->mapTo(audienceBoard_, QPoint()));
        ScheduleFlush();
        return;
    }
    QWidget* window = widget->window();
    for (Overlay& overlay : overlays_) {
        if (overlay.window == window) {
            overlay.dirty += region.translated(widget->mapTo(window, QPoint()));
            ScheduleFlush();
            return;
        }
    }
}

// A window open on the console that comes onto the stage or leaves it.
void frmStage::FollowDeclaration(QWidget* window) {
    if (window->isVisible() && IsOnStage(window)) {
        AddOverlay(window);
    } else {
        RemoveOverlay(window);
    }
}

void frmStage::AddOverlay(QWidget* window) {
    const auto known = std::find_if(overlays_.begin(), overlays_.end(),
                                    [window](const Overlay& o) { return o.window == window; });
    if (known != overlays_.end()) {
        return;
    }
    overlays_.push_back({window, {}, {}});
    Refresh(overlays_.back());
    update(ToStage(WithCaption(OverlayFrame(overlays_.back()))));
    ScheduleFlush();
}

void frmStage::RemoveOverlay(const QWidget* window) {
    const auto gone = std::find_if(overlays_.begin(), overlays_.end(),
                                   [window](const Overlay& o) { return o.window == window; });
    if (gone == overlays_.end()) {
        return;
    }
    update(ToStage(WithCaption(OverlayFrame(*gone))));
    overlays_.erase(gone);
}

// The board fills the stage as far as it can, centred, at any size of the console's board.
void frmStage::FollowScale() {
    const QSize board = audienceBoard_->size();
    if (board.isEmpty() || size().isEmpty()) {
        return;
    }
    scale_ = std::min(static_cast<double>(width()) / board.width(),
                      static_cast<double>(height()) / board.height());
    RedrawAll();
}

void frmStage::RedrawAll() {
    imagesDpr_ = devicePixelRatioF();
    boardImage_ = BlankImage(audienceBoard_->size(), ImageRatio());
    boardDirty_ = QRegion(audienceBoard_->rect());
    for (Overlay& overlay : overlays_) {
        if (overlay.window != nullptr) {
            Refresh(overlay);
        }
    }
    ScheduleFlush();
    update();
}

void frmStage::Refresh(Overlay& overlay) const {
    const auto* modal = qobject_cast<const ModalWindow*>(overlay.window.data());
    overlay.factor = modal != nullptr ? BoardScale() / modal->LaidOutAt() : 1.0;
    overlay.image = BlankImage(overlay.window->size(), ImageRatio(overlay));
    overlay.dirty = QRegion(overlay.window->rect());
}

// Shown, the stage knows its screen's pixel ratio, at which its pictures are drawn.
void frmStage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FollowScale();
}

// Only the console opens and closes the stage; a request of the window system is refused.
void frmStage::closeEvent(QCloseEvent* event) {
    if (event->spontaneous()) {
        event->ignore();
    }
}

void frmStage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FollowScale();
}

// The stage is drawn after the console's paint that changed it, in the same turn of the event
// loop: it follows the console's own timers and has none of its own.
void frmStage::ScheduleFlush() {
    if (!flushPending_) {
        flushPending_ = true;
        QMetaObject::invokeMethod(this, &frmStage::Flush, Qt::QueuedConnection);
    }
}

bool frmStage::ConsoleYetToPaint() const {
    const QWindow* console = audienceBoard_->window()->windowHandle();
    return console != nullptr && audienceBoard_->isVisible() && !console->isExposed();
}

void frmStage::Flush() {
    flushPending_ = false;
    std::erase_if(overlays_, [](const Overlay& overlay) { return overlay.window == nullptr; });
    QRegion changed;
    // A board the console is about to paint is drawn once it has: drawn now, it would be drawn
    // twice, since that paint marks all of it again.
    if (!boardDirty_.isEmpty() && ConsoleYetToPaint()) {
        QTimer::singleShot(LongestWaitForConsole, this, &frmStage::RenderBoardUnpainted);
    } else if (!boardDirty_.isEmpty()) {
        for (const QRect& rect : boardDirty_) {
            changed += ToStage(rect);
        }
        RenderBoard();
    }
    for (Overlay& overlay : overlays_) {
        if (overlay.window == nullptr || overlay.dirty.isEmpty()) {
            continue;
        }
        for (const QRect& rect : overlay.dirty) {
            changed += ToStage(OnBoard(overlay, rect));
        }
        RenderOverlay(overlay);
    }
    update(changed);
}

// The board as it stands, for a console that the window system has not yet shown.
void frmStage::RenderBoardUnpainted() {
    if (!boardDirty_.isEmpty()) {
        RenderBoard();
        update(ToStage(audienceBoard_->rect()));
    }
}

// The changed part of the board, drawn at the stage's resolution. A control that has not
// declared itself for the stage is left as the board's background.
void frmStage::RenderBoard() {
    const QRegion region = boardDirty_ & audienceBoard_->rect();
    boardDirty_ = QRegion();
    if (region.isEmpty()) {
        return;
    }
    QRegion hidden;
    for (const QWidget* control : audienceBoard_->findChildren<QWidget*>()) {
        if (!IsOnStage(control) && control->isVisible()) {
            hidden += QRect(control->mapTo(audienceBoard_, QPoint()), control->size());
        }
    }
    QPainter painter(&boardImage_);
    ScaleToImage(painter, boardImage_, ImageRatio());
    RenderPart(painter, *audienceBoard_, region - hidden);
    for (const QRect& rect : hidden& region) {
        painter.fillRect(rect, audienceBoard_->palette().color(QPalette::Window));
    }
}

// The changed part of a window, drawn at the stage's resolution. Where its buttons stand, the
// window is drawn without its controls: the room sees its own background there.
void frmStage::RenderOverlay(Overlay& overlay) {
    QWidget& window = *overlay.window;
    const QRegion region = overlay.dirty & window.rect();
    overlay.dirty = QRegion();
    QRegion buttons;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isVisible()) {
            buttons += QRect(button->mapTo(&window, QPoint()), button->size());
        }
    }
    QPainter painter(&overlay.image);
    ScaleToImage(painter, overlay.image, ImageRatio(overlay));
    RenderPart(painter, window, region - buttons);
    RenderPart(painter, window, region & buttons, QWidget::DrawWindowBackground);
}

// Draws a part of a console window where it lies in the window; an empty part draws nothing
// (for render(), an empty region means the whole window).
void frmStage::RenderPart(QPainter& painter, QWidget& window, const QRegion& part,
                          QWidget::RenderFlags flags) {
    if (part.isEmpty()) {
        return;
    }
    rendering_ = true;
    window.render(&painter, part.boundingRect().topLeft(), part, flags);
    rendering_ = false;
}

// A window stands centred on the board with its caption band above it, as on the console.
QRect frmStage::OverlayFrame(const Overlay& overlay) const {
    const QSize size = (QSizeF(overlay.window->size()) * overlay.factor).toSize();
    const int band = Px(CaptionHeight);
    const QRect board = audienceBoard_->rect();
    return {board.center().x() - size.width() / 2,
            board.center().y() - (size.height() + band) / 2 + band, size.width(), size.height()};
}

QRect frmStage::OnBoard(const Overlay& overlay, const QRect& windowRect) const {
    const QPointF at = OverlayFrame(overlay).topLeft();
    return QRectF(at + QPointF(windowRect.topLeft()) * overlay.factor,
                  QSizeF(windowRect.size()) * overlay.factor)
        .toAlignedRect();
}

// Where a window's picture stands on the stage: its frame's place, rounded as ToStage rounds.
QPoint frmStage::PictureAt(const Overlay& overlay) const {
    return ToStage(OverlayFrame(overlay)).topLeft() + QPoint(1, 1);
}

QRect frmStage::WithCaption(const QRect& frame) {
    return frame.adjusted(0, -Px(CaptionHeight), 0, 0);
}

QRect frmStage::ToStage(const QRect& boardRect) const {
    const QRectF area = BoardArea();
    return QRectF(area.topLeft() + QPointF(boardRect.topLeft()) * scale_,
                  QSizeF(boardRect.size()) * scale_)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

double frmStage::ImageRatio() const {
    return scale_ * devicePixelRatioF();
}

// A picture of a console window at the stage's resolution. A painter magnifies by the picture's
// pixel ratio but never shrinks by it, so a picture smaller than its window (a console board
// larger than the stage) keeps the ratio 1 and its painters shrink by a transformation.
QImage frmStage::BlankImage(const QSize& size, double ratio) const {
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                       static_cast<int>(std::ceil(size.height() * ratio))),
                 // Opaque, as the screen is: drawn on it by a plain copy.
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(std::max(ratio, 1.0));
    image.fill(FromBgr(BgrGrey));
    return image;
}

void frmStage::ScaleToImage(QPainter& painter, const QImage& image, double ratio) {
    const double shrink = ratio / image.devicePixelRatio();
    if (shrink != 1.0) {
        painter.scale(shrink, shrink);
    }
}

// The pictures are drawn pixel for pixel, and only where the stage changed; the caption bands
// are drawn at the stage's scale.
void frmStage::paintEvent(QPaintEvent* event) {
    // A screen that changed its pixel ratio gets the pictures drawn again at it; until then they
    // stand at their size, if less sharp.
    if (devicePixelRatioF() != imagesDpr_) {
        QMetaObject::invokeMethod(this, &frmStage::RedrawAll, Qt::QueuedConnection);
    }
    QPainter painter(this);
    const QRectF area = BoardArea();
    // What a window over the board hides is not drawn under it.
    QRegion uncovered = event->region();
    for (const Overlay& overlay : overlays_) {
        if (overlay.window != nullptr) {
            uncovered -=
                QRect(PictureAt(overlay), (QSizeF(overlay.image.size()) / imagesDpr_).toSize());
        }
    }
    for (const QRect& margin : uncovered - area.toAlignedRect()) {
        painter.fillRect(margin, FromBgr(BgrGrey));
    }
    DrawPixelForPixel(painter, area.topLeft(), boardImage_, uncovered);
    for (const Overlay& overlay : overlays_) {
        if (overlay.window == nullptr) {
            continue;
        }
        const QRect frame = OverlayFrame(overlay);
        const QRect band(frame.left(), frame.top() - Px(CaptionHeight), frame.width(),
                         Px(CaptionHeight));
        if (event->region().intersects(ToStage(band))) {
            DrawCaption(painter, band, overlay.window->windowTitle());
        }
        DrawPixelForPixel(painter, PictureAt(overlay), overlay.image, event->region());
    }
    ++frames_;
    emit Presented();
}

// A window's caption in its band, given in the console board's pixels.
void frmStage::DrawCaption(QPainter& painter, const QRect& band, const QString& caption) const {
    painter.save();
    painter.translate(BoardArea().topLeft());
    painter.scale(scale_, scale_);
    painter.fillRect(band, FromBgr(BgrStageCaption));
    painter.setPen(FromBgr(BgrWhite));
    painter.setFont(BoardFont(CaptionPoints, true));
    // Through the style, which keeps the bold of the magnified caption as strong as the console's.
    style()->drawItemText(&painter, band.adjusted(Px(CaptionIndent), 0, -Px(CaptionIndent), 0),
                          Qt::AlignVCenter | Qt::AlignLeft, palette(), true, caption);
    painter.restore();
}

// Only the parts to be painted are copied: given the whole picture, the painter would convert
// all of it at every frame.
void frmStage::DrawPixelForPixel(QPainter& painter, const QPointF& at, const QImage& image,
                                 const QRegion& parts) const {
    const QRectF whole(at, QSizeF(image.size()) / imagesDpr_);
    for (const QRect& part : parts& whole.toAlignedRect()) {
        const QRectF source((QPointF(part.topLeft()) - at) * imagesDpr_,
                            QSizeF(part.size()) * imagesDpr_);
        painter.drawImage(QRectF(part), image, source);
    }
}

}  // namespace zentorra::screens
