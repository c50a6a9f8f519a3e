// The quiz master's keys on the board. Buzzer systems present themselves as keyboards sending
// one key per team; the host judges with keys that the hand finds without looking. A key acts
// exactly as a click on its button, and only while the button is enabled. The shortcuts belong
// to the board's window, so nothing reaches the board while a modal window is open.
#include <QShortcut>

#include "frmMain.h"

namespace zentorra::screens {

namespace {

struct KeyRow {
    QString button;
    QList<QKeySequence> keys;
    QString hint;
};

QList<QKeySequence> TeamKeys(int team) {
    const auto letter = static_cast<Qt::Key>(Qt::Key_A + team);
    const auto digit = static_cast<Qt::Key>(Qt::Key_1 + team);
    return {QKeySequence(letter), QKeySequence(digit), QKeySequence(Qt::KeypadModifier | digit)};
}

const QList<KeyRow>& CommandKeys() {
    static const QList<KeyRow> rows = {
        {QStringLiteral("cmdOK"),
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)},
         QStringLiteral("Enter")},
        {QStringLiteral("cmdNo"), {QKeySequence(Qt::Key_Backspace)}, QStringLiteral("BackSpace")},
        {QStringLiteral("cmdThru"), {QKeySequence(Qt::Key_T)}, QStringLiteral("T")},
        {QStringLiteral("cmdCancel"), {QKeySequence(Qt::Key_Escape)}, QStringLiteral("Esc")},
        // Two modifiers, so that the adjustment window never opens by accident.
        {QStringLiteral("cmdAdjust"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
         QStringLiteral("Ctrl+Shift+A")},
    };
    return rows;
}

}  // namespace

void frmMain::ClickIfEnabled(QPushButton* button) {
    if (button->isEnabled()) {
        button->click();
    }
}

void frmMain::ConnectKeys() {
    const auto bind = [this](QPushButton* button, const QList<QKeySequence>& keys,
                             const QString& hint) {
        // The buttons take no focus, so that Space never presses whichever one had it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QStringLiteral("キー: %1").arg(hint));
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, this);
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, button,
                    [this, button] { ClickIfEnabled(button); });
        }
    };
    for (int team = 0; team < TeamCount; ++team) {
        bind(cmdPush_[team], TeamKeys(team),
             QStringLiteral("%1 / %2").arg(QChar(u'A' + team)).arg(team + 1));
    }
    for (const KeyRow& row : CommandKeys()) {
        bind(canvas_->findChild<QPushButton*>(row.button), row.keys, row.hint);
    }
    const auto action = [this](const QKeySequence& key, auto slot) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    action(QKeySequence(Qt::Key_F11), [this] { ToggleFullScreen(); });
    // Takes back the last question or adjustment; the rules act only on the idle board.
    action(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { game_.OnUndo(); });
    action(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { StepScale(1); });
    action(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { StepScale(1); });
    action(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { StepScale(-1); });
    action(QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        windowedScale_ = 1.0;
        if (!fullScreen_) {
            SetScale(windowedScale_);
        }
    });
}

}  // namespace zentorra::screens
