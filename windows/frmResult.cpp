#include "windows/frmResult.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>

#include "results/ResultsPicture.h"
#include "results/ResultsReport.h"
#include "widgets/Controls.h"
#include "widgets/OnStage.h"

namespace zentorra::screens {

namespace {

// Nearly the board's size, so that on the stage it fills the projector but for the caption band.
constexpr TwipRect WindowSize{0, 0, 9240, 6240};
constexpr int ButtonRowHeight = 480;
constexpr TwipRect StageRect{2880, 5820, 2520, 375};
constexpr TwipRect SaveRect{5520, 5820, 1680, 375};
constexpr TwipRect CloseRect{7320, 5820, 1680, 375};
constexpr double ButtonPoints = 12;

}  // namespace

frmResult::frmResult(Source source, MessageBoxes& messageBoxes, QWidget* owner)
    : ModalWindow(owner, QStringLiteral("結果"), WindowSize),
      source_(std::move(source)),
      messageBoxes_(messageBoxes) {
    setObjectName(QStringLiteral("frmResult"));
    // Opened while the game goes on: the board keeps its keys and the rules never wait for it.
    setModal(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    stageButton_ =
        MakeButton(this, QStringLiteral("cmdStage"), StageRect, QString(), ButtonPoints, true);
    QPushButton* save = MakeButton(this, QStringLiteral("cmdSave"), SaveRect,
                                   QStringLiteral("保存"), ButtonPoints, true);
    QPushButton* close = MakeButton(this, QStringLiteral("cmdClose"), CloseRect,
                                    QStringLiteral("閉じる"), ButtonPoints, true);
    for (QPushButton* button : {stageButton_, save, close}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(stageButton_, &QPushButton::clicked, this, &frmResult::ToggleStage);
    connect(save, &QPushButton::clicked, this, &frmResult::Save);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    SetShownOnStage(false);
    Update();
}

void frmResult::SetShownOnStage(bool onStage) {
    SetOnStage(this, onStage);
    stageButton_->setText(onStage ? QStringLiteral("ステージから消す")
                                  : QStringLiteral("ステージに映す"));
}

bool frmResult::ShownOnStage() const {
    return IsOnStage(this);
}

void frmResult::Update() {
    results_ = ResultsOf(source_.record());
    update();
}

QRect frmResult::PictureArea() const {
    return {0, 0, width(), height() - Px(ButtonRowHeight)};
}

void frmResult::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), FromBgr(BgrGrey));
    results::PaintResults(painter, PictureArea(), results_);
}

// R closes the window as it opened it, and S puts it on the stage or takes it off, as on the
// board; the other keys are the dialog's (Esc closes it too).
void frmResult::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_R && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    if (event->key() == Qt::Key_S && event->modifiers() == Qt::NoModifier) {
        ToggleStage();
        return;
    }
    ModalWindow::keyPressEvent(event);
}

void frmResult::Save() {
    const RecordedGame& record = source_.record();
    const QString recordPath = source_.recordPath();
    if (recordPath.isEmpty()) {
        messageBoxes_.Warn(
            this, QStringLiteral("保存できません"),
            QStringLiteral("このゲームには記録ファイルがないため、結果を保存できません。"));
        return;
    }
    const results::ReportFiles files = results::ReportFilesBeside(recordPath);
    const QString error = results::WriteReport(record, QFileInfo(recordPath).fileName(), files);
    if (!error.isEmpty()) {
        // What the system said, with what happened and what to do in the quiz master's words.
        messageBoxes_.Warn(this, QStringLiteral("保存できません"),
                           QStringLiteral("結果を保存できませんでした。\n%1\n"
                                          "フォルダーに書き込めるか、ディスクに空きがあるかを"
                                          "確かめてください。")
                               .arg(error));
        return;
    }
    messageBoxes_.Tell(
        this, QStringLiteral("保存しました"),
        QStringLiteral("結果を次のファイルに保存しました。\n%1\n%2\n%3")
            .arg(QDir::toNativeSeparators(files.png), QDir::toNativeSeparators(files.pdf),
                 QDir::toNativeSeparators(files.html)));
}

}  // namespace zentorra::screens
