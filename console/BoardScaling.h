#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

#include "board/BoardView.h"

namespace zentorra::screens {

// The board's window at any size: steps of the windowed scale and a full screen for a
// projector. All of it is the one scale factor of the twips-to-pixels conversion; nothing is
// laid out twice. The window holds the board and, while it is shown, a panel right of it.
class BoardScaling final : public QObject {
    Q_OBJECT
  public:
    // panel gives the panel beside the board while it is shown, else nullptr.
    BoardScaling(QWidget& window, BoardView& board, std::function<QWidget*()> panel);

    // Draws the board at another scale: 1 is its designed size. In a window the window follows;
    // full screen keeps its size and the board stays centred.
    void SetScale(double scale);
    // Steps the windowed scale up or down by a quarter, between 1 and 4 and no larger than fits
    // the window's screen; the window is kept on the screen.
    void StepScale(int quarters);
    // Returns the window to the designed size.
    void ResetScale();
    // Fills the screen with the board, scaled to fit, or returns to the window.
    void ToggleFullScreen();
    bool IsFullScreen() const { return fullScreen_; }
    // The scale of the window, kept while the board is full screen.
    double WindowedScale() const { return windowedScale_; }
    // Shows the window for the first time: at a windowed scale, made to fit the screen, centred,
    // and full screen when asked.
    void ShowAs(double windowedScale, bool fullScreen);
    // Centres the window on its screen.
    void CentreOnScreen();
    // After the panel came or went: the window keeps its scale where it still fits its screen.
    void RelayOut();

  signals:
    // The scale of the window or the full screen changed at the quiz master's request.
    void DisplayChanged();

  protected:
    // The window system may give the full screen its size only after the request.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetWindowedScale(double scale);
    void FitToScreen();
    void PlaceBoard();
    // The window's designed width in twips: the board, and the panel while it is shown.
    int WindowWidth() const;

    QWidget& window_;
    BoardView& board_;
    std::function<QWidget*()> panel_;
    bool fullScreen_ = false;
    double windowedScale_ = 1.0;
};

}  // namespace zentorra::screens
