#pragma once

#include <QLabel>
#include <QWidget>

#include "board/BoardView.h"

namespace zentorra::screens {

// The quiz master's marks over the board: they lie over the board view, follow its place and its
// scale, and are no part of it, so that the stage never shows them: the quiet note that the
// backup cannot be written, between CANCEL and ADJUST, and the note that the sounds are muted,
// beside the question number, seen also where no title bar is, as in full screen. Clicks go
// through to the board beneath.
class ConsoleMarks final : public QWidget {
    Q_OBJECT
  public:
    ConsoleMarks(BoardView& board, QWidget* window);

    // Shows or hides the note that the backup cannot be written.
    void ShowBackupNote(bool failing);
    // Shows or hides the note that the sounds are muted.
    void ShowMuteNote(bool muted);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    BoardView& board_;
    QLabel* lblBackup_;
    QLabel* lblMute_;
};

}  // namespace zentorra::screens
