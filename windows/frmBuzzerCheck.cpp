/*
 * Shows which team a key or phone press belongs to, and lets a team be given a further key, all
 * without a game taking part. A key press arrives in keyPressEvent and goes one of two ways: while
 * teaching_ names a team it is a candidate for that team's new key, otherwise it is looked up and
 * shown as a buzz. The callbacks in desk_ supply the phone list, remove a phone, tell which keys
 * the board uses and receive the changed settings. Any of them may be empty, so each is tested
 * before it is called.
 */
#include "windows/frmBuzzerCheck.h"

#include <QKeyEvent>

#include "look/Colors.h"
#include "record/TeamNames.h"
#include "widgets/Controls.h"
#include "widgets/TextFit.h"

namespace zentorra::screens {

namespace {

constexpr TwipRect WindowSize{0, 0, 7200, 6600};
constexpr TwipRect PressedRect{150, 120, 6900, 1500};
constexpr TwipRect SourceRect{150, 1650, 6900, 330};
constexpr TwipRect HintRect{150, 2010, 6900, 330};
constexpr int TeamsTop = 2430;
// Team 3's row starts at 2430 + 3 × 390 = 3600 and its labels, 330 high, end at 3930, clear of the
// phones' heading at 4050.
constexpr int TeamPitch = 390;
constexpr TwipRect PhonesHeadingRect{150, 4050, 6900, 300};
constexpr TwipRect PhonesRect{150, 4380, 5100, 1650};
constexpr TwipRect RemoveRect{5400, 4380, 1650, 450};
constexpr TwipRect CloseRect{5400, 6090, 1650, 390};
constexpr LabelLook Plain{.points = 10};
constexpr LabelLook Bold{.points = 10, .bold = true};

}  // namespace

frmBuzzerCheck::frmBuzzerCheck(BuzzerKeys& keys, const std::array<QString, TeamCount>& teamNames,
                               Desk desk, QWidget* owner)
    : ModalWindow(owner, QStringLiteral("早押しチェック"), WindowSize),
      keys_(keys),
      teamNames_(teamNames),
      desk_(std::move(desk)) {
    setObjectName(QStringLiteral("frmBuzzerCheck"));
    pressed_ = MakeLabel(this, QStringLiteral("lblCheckTeam"), PressedRect, QString(),
                         {.points = 48, .bold = true, .align = Qt::AlignCenter});
    source_ = MakeLabel(this, QStringLiteral("lblCheckSource"), SourceRect,
                        QStringLiteral("キーかスマホの早押しボタンを押してください（ゲームには"
                                       "入りません）"),
                        {.points = 10, .align = Qt::AlignCenter});
    hint_ = MakeLabel(this, QStringLiteral("lblCheckHint"), HintRect, QString(),
                      {.points = 10, .bold = true, .align = Qt::AlignCenter});
    for (int16_t team = 0; team < TeamCount; ++team) {
        const int top = TeamsTop + team * TeamPitch;
        MakeLabel(this, QString(), {150, top, 1800, 330}, TeamInWords(teamNames_, team), Bold);
        teamKeys_[team] = MakeLabel(this, IndexedName(QStringLiteral("lblTeamKey"), team),
                                    {2000, top, 3300, 330}, QString(), Plain);
        QPushButton* teach = MakeButton(this, IndexedName(QStringLiteral("cmdTeach"), team),
                                        {5400, top - 30, 1650, 360}, QStringLiteral("登録"), 10);
        // No button here takes the focus: a focused button would treat Space as its own click, and
        // that press would never reach keyPressEvent to be tested or taught.
        teach->setFocusPolicy(Qt::NoFocus);
        connect(teach, &QPushButton::clicked, this, [this, team] { Teach(team); });
    }
    MakeLabel(this, QString(), PhonesHeadingRect, QStringLiteral("つながっているスマホ"), Bold);
    phones_ = new QListWidget(this);
    phones_->setObjectName(QStringLiteral("lstPhones"));
    // A focused list would use typed letters to search its items, taking them from the key check.
    phones_->setFocusPolicy(Qt::NoFocus);
    PlaceAt(phones_, PhonesRect);
    SetBoardFontOn(phones_, 10);
    remove_ = MakeButton(this, QStringLiteral("cmdRemovePhone"), RemoveRect,
                         QStringLiteral("選んだスマホを外す"), 10);
    remove_->setFocusPolicy(Qt::NoFocus);
    connect(remove_, &QPushButton::clicked, this, [this] {
        const QListWidgetItem* item = phones_->currentItem();
        if (item != nullptr && desk_.removePhone) {
            // The phone is named by the id stored in its item, not by its row, so a list whose
            // order has changed since it was drawn still gives the right phone.
            desk_.removePhone(item->data(Qt::UserRole).toULongLong());
        }
        RefreshPhones();
    });
    QPushButton* close =
        MakeButton(this, QStringLiteral("cmdCheckClose"), CloseRect, QStringLiteral("閉じる"), 10);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    ShowTaughtKeys();
    RefreshPhones();
    NoteLaidOut(this);
}

void frmBuzzerCheck::ShowPress(int16_t team, BuzzSource source) {
    // Checked before team indexes the colours; a value such as NoTeam leaves the last press on
    // show.
    if (team < 0 || team >= TeamCount) {
        return;
    }
    // The team's colour fills the block, the name on it in black on yellow, white on the others.
    SetLabelColors(pressed_, BgrTeams[team] == BgrYellow ? BgrBlack : BgrWhite, BgrTeams[team]);
    SetFittedText(pressed_, TeamInWords(teamNames_, team));
    SetFittedText(source_, source == BuzzSource::Phone ? QStringLiteral("スマホから")
                                                       : QStringLiteral("キーから"));
}

void frmBuzzerCheck::RefreshPhones() {
    const std::vector<PhoneRow> rows = desk_.phones ? desk_.phones() : std::vector<PhoneRow>{};
    // The chosen id is read before clear() deletes the items, and the selection is then restored
    // by id, so a refresh does not lose it when rows move. With no current item, or with the
    // placeholder, which carries no id, this is 0.
    const quint64 chosen = phones_->currentItem() != nullptr
                               ? phones_->currentItem()->data(Qt::UserRole).toULongLong()
                               : 0;
    phones_->clear();
    for (const PhoneRow& row : rows) {
        // Giving the list as parent appends the item and hands over its ownership.
        auto* item =
            new QListWidgetItem(QStringLiteral("%1  %2").arg(row.team >= 0 && row.team < TeamCount
                                                                 ? TeamInWords(teamNames_, row.team)
                                                                 : QStringLiteral("チーム未選択"),
                                                             row.link),
                                phones_);
        item->setData(Qt::UserRole, row.id);
        if (row.id == chosen) {
            phones_->setCurrentItem(item);
        }
    }
    if (rows.empty()) {
        phones_->addItem(QStringLiteral("なし"));
        // Without flags the placeholder cannot be selected, so it is never taken for a phone.
        phones_->item(0)->setFlags(Qt::NoItemFlags);
    }
    remove_->setEnabled(!rows.empty());
}

// Only notes the team; the key comes with a later press. Choosing another team meanwhile replaces
// the first. The colour is set back because a refusal may have left the hint red.
void frmBuzzerCheck::Teach(int16_t team) {
    teaching_ = team;
    SetLabelColors(hint_, BgrBlack);
    SetFittedText(hint_, QStringLiteral("%1に登録するキーを押してください（Esc でやめる）")
                             .arg(TeamInWords(teamNames_, team)));
}

void frmBuzzerCheck::keyPressEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    const QKeyCombination key = event->keyCombination();
    // While a key is awaited every press ends here, so Esc gives up the teaching instead of
    // closing the window, and no press shows as a buzz. A key that IsWholeKey turns down leaves
    // teaching_ set, and the wait goes on.
    if (teaching_ != NoTeam) {
        if (key.key() == Qt::Key_Escape) {
            teaching_ = NoTeam;
            SetFittedText(hint_, QString());
        } else if (BuzzerKeys::IsWholeKey(key)) {
            TakeTaughtKey(key);
        }
        event->accept();
        return;
    }
    // Looked up before the dialog sees the key, so a buzzer key is shown even if the dialog has
    // its own use for it. Other keys go on to the base class, where Esc closes the window.
    const int16_t team = keys_.TeamOf(*event);
    if (team != NoTeam) {
        ShowPress(team, BuzzSource::Key);
        event->accept();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

// A key the board uses for something else would do both: it is refused.
void frmBuzzerCheck::TakeTaughtKey(QKeyCombination key) {
    // A new BuzzerKeys is asked, not keys_, so this refuses the keys that belong to a team without
    // any teaching, and not those taught earlier. Both refusals return with teaching_ still set,
    // so the next press is another try.
    if (const int16_t owner = BuzzerKeys().TeamOf(key); owner != NoTeam) {
        SetLabelColors(hint_, BgrRed);
        SetFittedText(hint_, QStringLiteral("%1 はいつも%2の早押しです。別のキーを押してください")
                                 .arg(BuzzerKeys::Name(key), TeamInWords(teamNames_, owner)));
        return;
    }
    if (desk_.isBoardKey && desk_.isBoardKey(key)) {
        SetLabelColors(hint_, BgrRed);
        SetFittedText(hint_, QStringLiteral("%1 はボードの操作に使うキーです。別のキーを押して"
                                            "ください")
                                 .arg(BuzzerKeys::Name(key)));
        return;
    }
    keys_.Teach(teaching_, key);
    SetLabelColors(hint_, BgrBlack);
    SetFittedText(hint_, QStringLiteral("%1を%2に登録しました")
                             .arg(BuzzerKeys::Name(key), TeamInWords(teamNames_, teaching_)));
    // Cleared after the lines above, which still need the team, and before the callback, so that
    // the window is already out of teaching when outside code runs.
    teaching_ = NoTeam;
    ShowTaughtKeys();
    if (desk_.taught) {
        desk_.taught(keys_.Settings());
    }
}

void frmBuzzerCheck::ShowTaughtKeys() {
    for (int16_t team = 0; team < TeamCount; ++team) {
        // Team 2, for example, reads "キー C / 3": the letter counts from A and the digit from 1.
        QString text = QStringLiteral("キー %1 / %2").arg(QChar(u'A' + team)).arg(team + 1);
        if (const std::optional<QKeyCombination> taught = keys_.Taught(team)) {
            text += QStringLiteral("、登録したキー %1").arg(BuzzerKeys::Name(*taught));
        }
        SetFittedText(teamKeys_[team], text);
    }
}

}  // namespace zentorra::screens
