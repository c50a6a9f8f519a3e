#pragma once

#include <QWidget>

namespace zentorra::screens {

// The stage's contract: the room sees on the stage only what declares itself for it. Each window
// shown there (the dice, card and message windows) and each control of the board view says so
// itself, with ShowOnStage in its constructor or where it is built; anything that does not (a
// new window, a new control, the adjustment window, the help, the message boxes, the console's
// marks) is for the quiz master alone. A window may also come onto the stage and leave it while
// it is open (the results, which the quiz master shows to the room on purpose); the stage follows
// at once. A window's buttons are pressed on the console: the stage never shows them.
inline constexpr char OnStageProperty[] = "zentorraOnStage";

// Declares whether the audience sees widget on the stage.
inline void SetOnStage(QWidget* widget, bool onStage) {
    widget->setProperty(OnStageProperty, onStage);
}

// Declares that the audience sees widget on the stage.
inline void ShowOnStage(QWidget* widget) {
    SetOnStage(widget, true);
}

// True for a widget that declared itself for the stage.
inline bool IsOnStage(const QWidget* widget) {
    return widget->property(OnStageProperty).toBool();
}

}  // namespace zentorra::screens
