/*
 * Shows the game's modal questions and notices and turns each answer into a plain bool. The
 * questions and the warning go through Ask, which blocks in exec() until the box is closed. A
 * question yields true only for its one accepting button, so closing the box another way counts as
 * a refusal. Failures and plain notices build their own boxes, since Ask fixes the warning icon.
 */
#include "MessageBoxes.h"

#include <QMessageBox>

#include "TerminalText.h"

namespace zentorra::screens {

namespace {

using Buttons = QMessageBox::StandardButtons;

QMessageBox::StandardButton Ask(QWidget* owner, const QString& caption, const QString& text,
                                Buttons buttons, QMessageBox::StandardButton defaultButton,
                                const QString& details = QString()) {
    QMessageBox box(QMessageBox::Warning, caption, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    box.setInformativeText(details);
    box.exec();
    // Null when the box ended without a button; NoButton then equals neither Ok nor Yes, so the
    // callers read a refusal.
    const auto* clicked = box.clickedButton();
    return clicked != nullptr ? box.standardButton(box.clickedButton()) : QMessageBox::NoButton;
}

}  // namespace

bool StandardMessageBoxes::ConfirmExit(QWidget* owner) {
    // Cancel is the default, so a stray Enter keeps the game running.
    return Ask(owner, QStringLiteral("終了"), QStringLiteral("終了させます。よろしいですか？"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

bool StandardMessageBoxes::AskRestore(QWidget* owner, const QString& details) {
    // Here Enter accepts: Yes is the default, unlike in the other questions.
    return Ask(owner, QStringLiteral("バックアップファイル"),
               QStringLiteral("バックアップファイルがあります。復元しますか？"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, details) == QMessageBox::Yes;
}

bool StandardMessageBoxes::ConfirmAdjust(QWidget* owner) {
    return Ask(owner, QStringLiteral("確認"), QStringLiteral("修正してよろしいですか？"),
               QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

bool StandardMessageBoxes::ConfirmUndo(QWidget* owner, const QString& text) {
    return Ask(owner, QStringLiteral("取り消し"), text, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel) == QMessageBox::Ok;
}

void StandardMessageBoxes::Warn(QWidget* owner, const QString& caption, const QString& text) {
    Ask(owner, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

// The reason also goes to the standard error, for a start from a terminal or a script.
void StandardMessageBoxes::ReportFailure(QWidget* owner, const QString& text) {
    // Written first, because exec() holds this function until the box is closed.
    WriteText(stderr, QStringLiteral("zentorra: %1\n").arg(text));
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Zentorra"), text, QMessageBox::Ok,
                    owner);
    box.exec();
}

void StandardMessageBoxes::Tell(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

}  // namespace zentorra::screens
