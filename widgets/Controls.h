#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <optional>

#include "widgets/Geometry.h"
#include "widgets/TextFit.h"

namespace zentorra::screens {

// Places a control at a rectangle given in twips, and remembers it so that Rescale can place it
// again at another board scale.
void PlaceAt(QWidget* control, const TwipRect& rect);
// Gives a control the board's font at a size in points, remembered for Rescale.
void SetBoardFontOn(QWidget* control, double points, bool bold = false, bool italic = false);
// Places every control under root again, with its font and picture, at the current board scale;
// nothing is done when root was laid out at this scale already.
void Rescale(QWidget* root);
// Records that root and its controls were just built at the current board scale, so that Rescale
// at this scale has nothing to do.
void NoteLaidOut(QWidget* root);

// The name of a control of a control array, such as "cmdPush(2)".
QString IndexedName(const QString& name, int index);

// How a label of the window tables looks. No background colour means a transparent label.
struct LabelLook {
    double points = 9.0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft;
    std::optional<uint32_t> fore = std::nullopt;
    std::optional<uint32_t> back = std::nullopt;
    bool border = false;
    // For a label that lies over a box: the pixels of the box's border, kept clear all round,
    // and the twips at the right that lie over the next box, which covers that part of this one.
    int boxBorder = 0;
    int coveredRight = 0;
};

// A label at its place in its parent, named after its control for tests and debugging. Text
// stands at the top of the label, right inside its frame, as in the window tables' toolkit.
QLabel* MakeLabel(QWidget* parent, const QString& name, const TwipRect& rect, const QString& text,
                  const LabelLook& look);

// Sets the text colour of a label, and its background when one is given.
void SetLabelColors(QLabel* label, uint32_t fore, std::optional<uint32_t> back = std::nullopt);

// The font a control was given by SetBoardFontOn, at the current board scale.
QFont DesignedFont(const QWidget* control);

// A command button at its place in its parent.
QPushButton* MakeButton(QWidget* parent, const QString& name, const TwipRect& rect,
                        const QString& caption, double points, bool bold = false);

// A picture at its natural size (scaled with the board), its transparent colour see-through.
QLabel* MakeImage(QWidget* parent, const QString& name, const TwipRect& rect,
                  const QString& resource);

// A filled rectangle with a one-pixel border.
class FilledRect final : public QWidget {
    Q_OBJECT
  public:
    FilledRect(QWidget* parent, uint32_t fill, uint32_t border);
    void SetFill(uint32_t fill);
    QColor Fill() const { return fill_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor fill_;
    QColor border_;
};

// A straight line across its own rectangle, as wide as the rectangle is narrow.
class StraightLine final : public QWidget {
    Q_OBJECT
  public:
    explicit StraightLine(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zentorra::screens
