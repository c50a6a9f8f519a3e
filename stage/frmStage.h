#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace zentorra::screens {

class BoardView;

// The audience's window: full screen on the projector, it shows the board and, while they are
// open, the dice, card and message windows, scaled with the board and centred on it. It is a
// view of the console's own windows, drawn from them whenever they repaint: it holds no game
// and no timer of its own, and takes neither the keyboard nor the mouse.
//
// What the room sees is decided by one contract (widgets/OnStage.h), which every part declares for
// itself:
// - A window is shown on the stage only when it has declared itself with ShowOnStage: today
//   the dice window, the card window and the message window, and the results window while the
//   quiz master shows it to the room. The adjustment window, the help, the message boxes,
//   tooltips and any new window are not. A window that declares itself or withdraws while open
//   comes onto the stage or leaves it at once.
// - A window on the stage is shown without its buttons, which are the quiz master's to press.
// - The board view is drawn with each of its controls that has declared itself; every control
//   the board view builds does. A control that has not is left as the board's background.
// - What only the quiz master is to see lies outside the board view: the backup note and any
//   other mark over the board in ConsoleMarks, the console panel beside it, the window's title.
// - The mouse cursor never shows on the stage.
class frmStage final : public QWidget {
    Q_OBJECT
  public:
    frmStage(BoardView& board, QScreen* screen);
    ~frmStage() override;
    frmStage(const frmStage&) = delete;
    frmStage& operator=(const frmStage&) = delete;

    // The frames painted so far.
    int Frames() const { return frames_; }
    // Where the board stands on the stage, and at what scale of the console's board.
    QRectF BoardArea() const;
    double StageScale() const { return scale_; }
    // Draws everything afresh from the console, as on the first frame.
    void RedrawAll();

  signals:
    // A frame has been painted.
    void Presented();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // A console window shown over the board: its picture at the stage's resolution.
    // A window keeps the size it was laid out at while the board's scale changes; the stage
    // shows it at the board's scale all the same, by the factor of the two scales.
    struct Overlay {
        QPointer<QWidget> window;
        QImage image;
        QRegion dirty;
        double factor = 1.0;
    };

    void NotePaint(QWidget* widget, const QRegion& region);
    void FollowDeclaration(QWidget* window);
    void AddOverlay(QWidget* window);
    void RemoveOverlay(const QWidget* window);
    void FollowScale();
    void ScheduleFlush();
    void Flush();
    // True while the console's window waits for the window system to show it: its first paint,
    // which draws all of the board, is then still to come.
    bool ConsoleYetToPaint() const;
    void RenderBoardUnpainted();
    void RenderBoard();
    void RenderOverlay(Overlay& overlay);
    void RenderPart(QPainter& painter, QWidget& window, const QRegion& part,
                    QWidget::RenderFlags flags = QWidget::DrawWindowBackground |
                                                 QWidget::DrawChildren);
    // An overlay's place on the stage, in the console board's pixels, with its caption band.
    QRect OverlayFrame(const Overlay& overlay) const;
    QPoint PictureAt(const Overlay& overlay) const;
    static QRect WithCaption(const QRect& frame);
    // A rectangle of the console board's pixels on the stage, rounded outwards.
    QRect ToStage(const QRect& boardRect) const;
    void DrawCaption(QPainter& painter, const QRect& band, const QString& caption) const;
    void DrawPixelForPixel(QPainter& painter, const QPointF& at, const QImage& image,
                           const QRegion& parts) const;
    // Makes an overlay's picture afresh, at the board's scale of now.
    void Refresh(Overlay& overlay) const;
    // A rectangle of an overlay window's pixels in the console board's pixels.
    QRect OnBoard(const Overlay& overlay, const QRect& windowRect) const;
    // The stage's pixels to one pixel of the console's board, and to one of an overlay.
    double ImageRatio() const;
    double ImageRatio(const Overlay& overlay) const { return ImageRatio() * overlay.factor; }
    QImage BlankImage(const QSize& size, double ratio) const;
    static void ScaleToImage(QPainter& painter, const QImage& image, double ratio);

    QWidget* audienceBoard_;
    QImage boardImage_;
    QRegion boardDirty_;
    std::vector<Overlay> overlays_;
    double scale_ = 1.0;
    // The device pixel ratio the pictures were drawn at.
    double imagesDpr_ = 1.0;
    bool flushPending_ = false;
    bool rendering_ = false;
    int frames_ = 0;
};

}  // namespace zentorra::screens
