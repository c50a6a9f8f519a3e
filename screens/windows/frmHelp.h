#pragma once

#include <QDir>
#include <QList>
#include <QWidget>

#include "HelpPlacement.h"
#include "KeyHelp.h"

class QPushButton;
class QScrollArea;

namespace zentorra::screens {

// The quiz master's help: every key of the board and of its windows, and what the program is
// (its version, its licence and the folder it reads and writes). It is a tool window that never
// covers the board and never takes the keyboard: a team's buzzer and the judging keys go on
// reaching the board while it is open, and the game never waits for it.
class frmHelp final : public QWidget {
    Q_OBJECT
  public:
    frmHelp(const QList<KeyHelp>& keys, const QDir& folder, QWidget* board);

    // Places the window where it shows all of its text without covering the board (HelpRoom):
    // beside the board where its screen has room, else in the free part of the console or on
    // another screen that is not the stage's; else as large as the room allows, the text
    // keeping its size and scrolling.
    void PlaceIn(const HelpRoom& room);
    // The window's size with all of its text in view.
    QSize sizeHint() const override;

  private:
    void ScrollText(QPushButton* close);
    QSize WholeSize() const;
    QMargins Frame(const HelpRoom& room) const;

    QWidget* text_;
    QScrollArea* scroll_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace zentorra::screens
