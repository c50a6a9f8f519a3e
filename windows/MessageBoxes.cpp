#include "windows/MessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QScreen>
#include <QShortcut>

#include <algorithm>
#include <functional>

#include "start/TerminalText.h"
#include "widgets/PhraseBreaks.h"

namespace zentorra::screens {

namespace {

using Buttons = QMessageBox::StandardButtons;

// The longest line of a message box, in full-width characters: about what a Japanese reader takes
// in at a glance.
constexpr int LineCharacters = 30;
// What the box sets beside its text, its icon and margins, in full-width characters at most.
constexpr int IconAndMargins = 6;

// The box wraps a text wider than half its screen by its own rule, which breaks words; the lines
// given to it are narrower than that, with its icon and margins beside them.
qreal LineWidth(const QMessageBox& box) {
    const qreal character = QFontMetricsF(box.font()).horizontalAdvance(QChar(u'あ'));
    const qreal longest = LineCharacters * character;
    const QScreen* screen = box.screen();
    if (screen == nullptr) {
        return longest;
    }
    const qreal half = screen->availableGeometry().width() / 2.0;
    return std::clamp(half - IconAndMargins * character, character, longest);
}

QMessageBox::StandardButton Ask(QWidget* owner, const QString& caption, const QString& text,
                                Buttons buttons, QMessageBox::StandardButton defaultButton,
                                const QString& details = QString(),
                                const std::function<void(QMessageBox&)>& prepare = {}) {
    QMessageBox box(QMessageBox::Warning, caption, QString(), buttons, owner);
    box.setDefaultButton(defaultButton);
    SetTextsWrappedAtPhrases(box, text, details);
    if (prepare) {
        prepare(box);
    }
    box.exec();
    const auto* clicked = box.clickedButton();
    return clicked != nullptr ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

}  // namespace

void SetTextsWrappedAtPhrases(QMessageBox& box, const QString& text, const QString& details) {
    const QFontMetricsF metrics(box.font());
    const qreal width = LineWidth(box);
    box.setText(WrapAtPhrases(text, metrics, width));
    box.setInformativeText(WrapAtPhrases(details, metrics, width));
}

bool StandardMessageBoxes::ConfirmExit(QWidget* owner) {
    return Ask(owner, QStringLiteral("終了"), QStringLiteral("終了させます。よろしいですか？"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

bool StandardMessageBoxes::AskRestore(QWidget* owner, const QString& details) {
    return Ask(owner, QStringLiteral("バックアップファイル"),
               QStringLiteral("バックアップファイルがあります。復元しますか？"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, details) == QMessageBox::Yes;
}

bool StandardMessageBoxes::ConfirmAdjust(QWidget* owner) {
    return Ask(owner, QStringLiteral("確認"), QStringLiteral("修正してよろしいですか？"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

// Cancel stays the default, so that Enter or Esc pressed by habit takes nothing back; the key
// that opened the box, pressed once more, confirms. A held key repeats without confirming.
bool StandardMessageBoxes::ConfirmUndo(QWidget* owner, const QString& text) {
    return Ask(owner, QStringLiteral("取り消し"), text, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel, UndoConfirmHint, [](QMessageBox& box) {
                   auto* again = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &box);
                   again->setAutoRepeat(false);
                   QObject::connect(again, &QShortcut::activated, box.button(QMessageBox::Ok),
                                    &QAbstractButton::click);
               }) == QMessageBox::Ok;
}

void StandardMessageBoxes::Warn(QWidget* owner, const QString& caption, const QString& text) {
    Ask(owner, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

// The reason also goes to the standard error, for a start from a terminal or a script.
void StandardMessageBoxes::ReportFailure(QWidget* owner, const QString& text) {
    WriteText(stderr, QStringLiteral("zentorra: %1\n").arg(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentorra"), QString(), QMessageBox::Ok,
                    owner);
    SetTextsWrappedAtPhrases(box, text);
    box.exec();
}

void StandardMessageBoxes::Tell(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, QString(), QMessageBox::Ok, owner);
    SetTextsWrappedAtPhrases(box, text);
    box.exec();
}

void StandardMessageBoxes::Beep() {
    QApplication::beep();
}

}  // namespace zentorra::screens
