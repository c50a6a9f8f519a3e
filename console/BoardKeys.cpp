// The quiz master's keys on the board. Buzzer systems present themselves as keyboards sending
// one key per team; the host judges with keys that the hand finds without looking. A key acts
// as a click on its button, and only while the button is enabled, but for the team keys: the
// first buzz wins, and a team key while a team is selected is only noted. The shortcuts belong
// to the board's window, so nothing reaches the board while a modal window is open. The team
// keys are no shortcuts: they are taken from the key events themselves, whose own time tells
// when the buzzer was pressed, under the same rule of the window that has the keyboard.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>

#include <algorithm>

#include "console/BoardKeys.h"
#include "windows/frmHelp.h"

namespace zentorra::screens {

namespace {

struct KeyRow {
    QString button;
    QList<QKeySequence> keys;
    QString hint;
    QString help;
};

const QList<KeyRow>& CommandKeys() {
    static const QList<KeyRow> rows = {
        {QStringLiteral("cmdOK"),
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::KeypadModifier | Qt::Key_Enter)},
         QStringLiteral("Enter"),
         QStringLiteral("サイコロ（正解）")},
        {QStringLiteral("cmdNo"),
         {QKeySequence(Qt::Key_Backspace)},
         QStringLiteral("BackSpace"),
         QStringLiteral("誤答")},
        {QStringLiteral("cmdThru"),
         {QKeySequence(Qt::Key_T)},
         QStringLiteral("T"),
         QStringLiteral("THRU（解答者なし）")},
        {QStringLiteral("cmdCancel"),
         {QKeySequence(Qt::Key_Escape)},
         QStringLiteral("Esc"),
         QStringLiteral("CANCEL（チームの選択を取り消す）")},
        // Two modifiers, so that the adjustment window never opens by accident.
        {QStringLiteral("cmdAdjust"),
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A)},
         QStringLiteral("Ctrl+Shift+A"),
         QStringLiteral("ADJUST（問題番号とチームの修正）")},
    };
    return rows;
}

}  // namespace

BoardKeys::BoardKeys(QWidget& window, BoardView& board, const QDir& folder,
                     const BuzzerKeys& buzzerKeys, WindowActions actions,
                     std::function<HelpRoom()> helpRoom)
    : QObject(&window),
      window_(window),
      folder_(folder),
      buzzerKeys_(buzzerKeys),
      actions_(std::move(actions)),
      helpRoom_(std::move(helpRoom)) {
    ConnectKeys(board);
    window_.installEventFilter(this);
    qApp->installEventFilter(this);
}

void BoardKeys::ClickIfEnabled(QPushButton* button) {
    if (button->isEnabled()) {
        button->click();
    }
}

void BoardKeys::ConnectKeys(BoardView& board) {
    // Every key is listed in the help as it is bound, so that the help never tells of a key
    // that does something else.
    const auto bind = [this](QPushButton* button, const QList<QKeySequence>& keys,
                             const QString& hint, auto pressed) {
        // The buttons take no focus, so that Space never presses whichever one had it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QStringLiteral("キー: %1").arg(hint));
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, &window_);
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, button, pressed);
            boundKeys_.append(key);
        }
    };
    for (int16_t team = 0; team < TeamCount; ++team) {
        QPushButton* button = board.ButtonOf(PushButton(team));
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(QStringLiteral("キー: %1 / %2").arg(QChar(u'A' + team)).arg(team + 1));
        teamButtons_[team] = button;
    }
    keyHelp_.append({QStringLiteral("A B C D / 1 2 3 4（テンキーも可）"),
                     QStringLiteral("早押し（最初に押したチームを選ぶ）")});
    for (const KeyRow& row : CommandKeys()) {
        QPushButton* button = board.findChild<QPushButton*>(row.button);
        bind(button, row.keys, row.hint, [button] { ClickIfEnabled(button); });
        keyHelp_.append({row.hint, row.help});
    }
    const auto bindAction = [this](const QList<QKeySequence>& keys, auto slot) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, &window_);
            shortcut->setAutoRepeat(false);
            connect(shortcut, &QShortcut::activated, this, slot);
            boundKeys_.append(key);
        }
    };
    const auto action = [this, bindAction](const QList<QKeySequence>& keys, const QString& hint,
                                           const QString& help, auto slot) {
        bindAction(keys, slot);
        keyHelp_.append({hint, help});
    };
    // Takes back the last question or adjustment; the rules act only on the idle board. The
    // confirmation takes a second Ctrl+Z: Enter there keeps the step.
    action({QKeySequence(Qt::CTRL | Qt::Key_Z)}, QStringLiteral("Ctrl+Z"),
           QStringLiteral("直前の問題か修正を取り消す（確認でもう一度 Ctrl+Z）"),
           [this] { actions_.undo(); });
    action({QKeySequence(Qt::Key_F11)}, QStringLiteral("F11"),
           QStringLiteral("全画面表示 / ウィンドウに戻す"),
           [this] { actions_.toggleFullScreen(); });
    // The three keys of the window's size share one line of the help.
    bindAction({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
               [this] { actions_.stepScale(1); });
    bindAction({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { actions_.stepScale(-1); });
    bindAction({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { actions_.resetScale(); });
    keyHelp_.append({QStringLiteral("Ctrl++ / Ctrl+- / Ctrl+0"),
                     QStringLiteral("ウィンドウの拡大 / 縮小 / 元の大きさ")});
    // Mutes the game's sounds, or brings them back, and turns them up or down, all kept for the
    // next run. The volume takes Ctrl, so that a stray arrow key changes nothing the room hears;
    // the three share one line of the help.
    bindAction({QKeySequence(Qt::Key_M)}, [this] { actions_.toggleMute(); });
    bindAction({QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { actions_.stepVolume(1); });
    bindAction({QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { actions_.stepVolume(-1); });
    keyHelp_.append({QStringLiteral("M / Ctrl+↑ / Ctrl+↓"),
                     QStringLiteral("音を消す・戻す / 音量を上げる / 下げる")});
    // The results as the record stands, at any moment; they open by themselves at the last goal,
    // on the stage too. While the race is on they stand on the console alone until S shows them
    // to the room.
    action({QKeySequence(Qt::Key_R)}, QStringLiteral("R"), QStringLiteral("結果を開く / 閉じる"),
           [this] { actions_.toggleResults(); });
    action({QKeySequence(Qt::Key_S)}, QStringLiteral("S"),
           QStringLiteral("結果をステージに映す / 消す"),
           [this] { actions_.toggleResultsOnStage(); });
    // The teams' phones as buzzers: off until P turns them on; Q puts the QR code of their
    // address large on the stage; Ctrl+B opens the buzzer check, where keys are taught and
    // phones removed. The three share one line.
    bindAction({QKeySequence(Qt::Key_P)}, [this] { actions_.togglePhones(); });
    bindAction({QKeySequence(Qt::Key_Q)}, [this] { actions_.toggleJoinCode(); });
    bindAction({QKeySequence(Qt::CTRL | Qt::Key_B)}, [this] { actions_.openBuzzerCheck(); });
    keyHelp_.append({QStringLiteral("P / Q / Ctrl+B"),
                     QStringLiteral("スマホ早押し 入/切 / QR コード / 早押しチェック")});
    action({QKeySequence(Qt::Key_F1)}, QStringLiteral("F1"),
           QStringLiteral("ヘルプを開く / 閉じる"), [this] { ToggleHelp(); });
    // The modal windows take these keys themselves.
    keyHelp_.append({QStringLiteral("Space / Enter"),
                     QStringLiteral("サイコロ・カード・メッセージのボタンを押す")});
}

// The help opens where it covers nothing of the board, placed afresh at every opening since
// the board may have moved or grown in between, and takes nothing from the game.
void BoardKeys::ToggleHelp() {
    if (help_ != nullptr && help_->isVisible()) {
        help_->close();
        return;
    }
    if (help_ == nullptr) {
        help_ = new frmHelp(keyHelp_, folder_, &window_);
    }
    help_->PlaceIn(helpRoom_());
    help_->show();
    // Its frame is known only once shown: placed again with it, the help keeps clear of the
    // board and on its screen instead of reaching onto the next one, where the stage may be.
    help_->PlaceIn(helpRoom_());
    // The board keeps the keyboard, whatever the window system does with a new window.
    window_.activateWindow();
}

void BoardKeys::FollowBoard() {
    if (help_ != nullptr && help_->isVisible()) {
        help_->PlaceIn(helpRoom_());
    }
}

bool BoardKeys::IsBoardKey(QKeyCombination key) const {
    const QKeySequence sequence(key);
    return BuzzerKeys().TeamOf(key) != NoTeam ||
           std::any_of(boundKeys_.begin(), boundKeys_.end(),
                       [&sequence](const QKeySequence& bound) { return bound == sequence; });
}

// As a shortcut of the window: its window, or a tool window over it such as the help, is the
// active one. A key sent to the board before any window was activated counts too.
bool BoardKeys::BoardHasTheKeyboard(const QObject* receiver) const {
    if (QApplication::activeModalWidget() != nullptr) {
        return false;
    }
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr) {
        return static_cast<const QWidget*>(receiver)->window() == &window_;
    }
    if (active != &window_ && active->windowType() == Qt::Tool && active->parentWidget()) {
        active = active->parentWidget()->window();
    }
    return active == &window_;
}

// A team key counts only while its button is enabled, as a click would; it is taken either way,
// so that it types nowhere.
bool BoardKeys::TakeTeamKey(const QKeyEvent& key) {
    const int16_t team = buzzerKeys_.TeamOf(key);
    if (team == NoTeam) {
        return false;
    }
    if (teamButtons_[team]->isEnabled()) {
        actions_.teamKey(team, key.timestamp());
    }
    return true;
}

bool BoardKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        FollowBoard();
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        BoardHasTheKeyboard(watched)) {
        return TakeTeamKey(*static_cast<QKeyEvent*>(event));
    }
    return false;
}

}  // namespace zentorra::screens
