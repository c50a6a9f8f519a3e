#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

namespace zentorra::screens {

// What the confirmation of Ctrl+Z says beneath its question: which key takes the step back, and
// that Enter and Esc do not.
inline const QString UndoConfirmHint = QStringLiteral(
    "もう一度 Ctrl+Z を押すか OK をクリックすると取り消します。"
    "Enter か Esc を押すと、取り消さずに閉じます。");

// The questions and notices that the program shows in the system's standard message box. Tests
// answer them through a scripted implementation; the program uses StandardMessageBoxes.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // "終了させます。よろしいですか？": true when the quiz master chose OK.
    virtual bool ConfirmExit(QWidget* owner) = 0;
    // "バックアップファイルがあります。復元しますか？", with details beneath: true for Yes.
    virtual bool AskRestore(QWidget* owner, const QString& details) = 0;
    // "修正してよろしいですか？": true when the quiz master chose OK.
    virtual bool ConfirmAdjust(QWidget* owner) = 0;
    // The step to take back, described in text, with UndoConfirmHint beneath: true when the
    // quiz master chose OK, by a click or by Ctrl+Z pressed again. Cancel is the default.
    virtual bool ConfirmUndo(QWidget* owner, const QString& text) = 0;
    // A problem the game survives, such as a backup that could not be written.
    virtual void Warn(QWidget* owner, const QString& caption, const QString& text) = 0;
    // Why the game cannot start.
    virtual void ReportFailure(QWidget* owner, const QString& text) = 0;
    // A notice for the quiz master, such as where a report was saved.
    virtual void Tell(QWidget* owner, const QString& caption, const QString& text) = 0;
    // The system beep, which the message dialog sounds as it loads.
    virtual void Beep() = 0;
};

// Gives a message box its text and the details beneath, broken into lines between their phrases
// so that the box breaks no word: lines of at most about thirty full-width characters, and
// narrower than the box would wrap them itself on its screen.
void SetTextsWrappedAtPhrases(QMessageBox& box, const QString& text, const QString& details = {});

// The standard message boxes, each with the warning icon but the notices.
class StandardMessageBoxes final : public MessageBoxes {
  public:
    bool ConfirmExit(QWidget* owner) override;
    bool AskRestore(QWidget* owner, const QString& details) override;
    bool ConfirmAdjust(QWidget* owner) override;
    bool ConfirmUndo(QWidget* owner, const QString& text) override;
    void Warn(QWidget* owner, const QString& caption, const QString& text) override;
    void ReportFailure(QWidget* owner, const QString& text) override;
    void Tell(QWidget* owner, const QString& caption, const QString& text) override;
    void Beep() override;
};

}  // namespace zentorra::screens
