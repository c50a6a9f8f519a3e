#pragma once

#include <QDir>
#include <QList>
#include <QWidget>

#include "windows/HelpPlacement.h"
#include "windows/KeyHelp.h"

class QGridLayout;
class QLabel;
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
    // keeping its size and scrolling. Where the room is narrower than the keys and their actions
    // side by side, the text is laid out for the room's width (LayOutFor), so that it scrolls
    // only up and down.
    void PlaceIn(const HelpRoom& room);
    // Lays the text out for a page of the width: the keys and their actions side by side where
    // they fit, else each key above its action, every text broken into lines between phrases.
    void LayOutFor(int width);
    // The window's size with all of its text in view.
    QSize sizeHint() const override;

  private:
    // A label and the text it was given, which a narrow page breaks into lines.
    struct PageText {
        QLabel* label;
        QString text;
    };

    void AddKeys(const QList<KeyHelp>& keys);
    void AddParagraph(const QString& name, const QString& text, bool heading = false);
    void ScrollText(QPushButton* close);
    void LayOutWide();
    void LayOutNarrow(int width);
    void FitPage();
    QSize WholeSize() const;
    QMargins Frame(const HelpRoom& room) const;
    QRect Place(const HelpRoom& room, QMargins frame) const;
    int PageWidthIn(QRect place, QMargins frame) const;

    QWidget* text_;
    QGridLayout* table_ = nullptr;
    QList<PageText> keys_;
    QList<PageText> actions_;
    QList<PageText> paragraphs_;
    QString folder_;
    QLabel* folderLabel_ = nullptr;
    int laidOutFor_ = 0;
    QScrollArea* scroll_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace zentorra::screens
