#pragma once

#include <QPushButton>
#include <QString>

#include <functional>

#include "record/RecordedGame.h"
#include "record/Results.h"
#include "windows/MessageBoxes.h"
#include "windows/ModalWindow.h"

namespace zentorra::screens {

// The results window, "結果": the four places in large type in each team's colour, the question
// at which each team finished, its gold, and the chart of the race. It opens by itself, on the
// console and on the stage, when the last team reaches the goal, and at any time from the
// board's key; R or its close button closes it. Opened while the race is on, it stands on the
// console alone until the quiz master puts it on the stage (its stage button, or S). It is never
// modal: the board and the rules go on while it is open. Save writes the picture and the report
// beside the game's record and tells the quiz master where.
class frmResult final : public ModalWindow {
    Q_OBJECT
  public:
    // The record the window shows, read afresh at every update, and the path of its file, beside
    // which the report is saved.
    struct Source {
        std::function<const RecordedGame&()> record;
        std::function<QString()> recordPath;
    };
    frmResult(Source source, MessageBoxes& messageBoxes, QWidget* owner);

    // Shows the record as it stands now.
    void Update();
    // What the window shows.
    const GameResults& Shown() const { return results_; }
    // Where the picture stands in the window: all of it but the row of buttons.
    QRect PictureArea() const;
    // Writes the PNG, the PDF and the HTML beside the record, and tells where they went.
    void Save();
    // Whether the room sees the window on the stage; the stage button says what it will do.
    void SetShownOnStage(bool onStage);
    bool ShownOnStage() const;
    void ToggleStage() { SetShownOnStage(!ShownOnStage()); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Source source_;
    MessageBoxes& messageBoxes_;
    QPushButton* stageButton_;
    GameResults results_;
};

}  // namespace zentorra::screens
