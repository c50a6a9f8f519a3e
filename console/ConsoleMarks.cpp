#include "console/ConsoleMarks.h"

#include <QEvent>

#include "widgets/Controls.h"

namespace zentorra::screens {

namespace {

// In the board's twips, as if it lay on the board.
constexpr TwipRect BackupNoteRect{5760, 6240, 1935, 255};
constexpr LabelLook BackupNoteLook{9, true, false, Qt::AlignHCenter, BgrRed};
// Right of the question number's "問目", where the header is empty up to the map's START.
constexpr TwipRect MuteNoteRect{2040, 300, 1080, 255};

}  // namespace

ConsoleMarks::ConsoleMarks(BoardView& board, QWidget* window)
    : QWidget(window),
      board_(board),
      lblBackup_(MakeLabel(this, QStringLiteral("lblBackup"), BackupNoteRect,
                           QStringLiteral("バックアップ未保存"), BackupNoteLook)),
      lblMute_(MakeLabel(this, QStringLiteral("lblMute"), MuteNoteRect, QStringLiteral("消音中"),
                         BackupNoteLook)) {
    setObjectName(QStringLiteral("consoleMarks"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lblBackup_->hide();
    lblMute_->hide();
    setGeometry(board_.geometry());
    board_.installEventFilter(this);
    NoteLaidOut(this);
}

void ConsoleMarks::ShowBackupNote(bool failing) {
    lblBackup_->setVisible(failing);
}

void ConsoleMarks::ShowMuteNote(bool muted) {
    lblMute_->setVisible(muted);
}

// The marks keep to the board wherever the window places it, at whatever scale.
bool ConsoleMarks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &board_ && event->type() == QEvent::Move) {
        move(board_.pos());
    } else if (watched == &board_ && event->type() == QEvent::Resize) {
        resize(board_.size());
        Rescale(this);
    }
    return false;
}

}  // namespace zentorra::screens
