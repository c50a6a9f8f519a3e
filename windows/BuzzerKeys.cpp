/*
 * Finds the team for a key press in a table of taught keys, then among fixed default keys. Because
 * the taught keys come first, a B taught to team 0 buzzes for team 0 and not for team 1. The
 * defaults go on working for a team that has a taught key.
 */
#include "windows/BuzzerKeys.h"

#include <QKeySequence>

namespace zentorra::screens {

int16_t BuzzerKeys::TeamOf(const QKeyEvent& event) const {
    if (event.isAutoRepeat()) {
        return NoTeam;
    }
    return TeamOf(event.keyCombination());
}

int16_t BuzzerKeys::TeamOf(QKeyCombination key) const {
    for (int16_t team = 0; team < TeamCount; ++team) {
        // 0 marks a team with no taught key. Modifiers count in the match, so a taught Shift+Z is
        // not found by Z alone.
        if (taught_.taught[team] != 0 && taught_.taught[team] == key.toCombined()) {
            return team;
        }
    }
    // The defaults take no modifier but the keypad's, as a buzzer box sends them.
    if ((key.keyboardModifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return NoTeam;
    }
    const int code = key.key();
    if (code >= Qt::Key_A && code < Qt::Key_A + TeamCount) {
        // Qt's letter codes follow one another, so C gives team 2, as 3 does below.
        return static_cast<int16_t>(code - Qt::Key_A);
    }
    if (code >= Qt::Key_1 && code < Qt::Key_1 + TeamCount) {
        return static_cast<int16_t>(code - Qt::Key_1);
    }
    return NoTeam;
}

void BuzzerKeys::Teach(int16_t team, QKeyCombination key) {
    if (team < 0 || team >= TeamCount || !IsWholeKey(key)) {
        return;
    }
    // One key buzzes for one team: a key taught before to another team is taken from it.
    for (int& other : taught_.taught) {
        // This may also clear the team's own entry, which is set again after the loop.
        if (other == key.toCombined()) {
            other = 0;
        }
    }
    taught_.taught[team] = key.toCombined();
}

void BuzzerKeys::Forget(int16_t team) {
    if (team >= 0 && team < TeamCount) {
        taught_.taught[team] = 0;
    }
}

std::optional<QKeyCombination> BuzzerKeys::Taught(int16_t team) const {
    if (team < 0 || team >= TeamCount || taught_.taught[team] == 0) {
        return std::nullopt;
    }
    return QKeyCombination::fromCombined(taught_.taught[team]);
}

bool BuzzerKeys::IsWholeKey(QKeyCombination key) {
    switch (key.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_unknown:
            return false;
        default:
            // A key code of 0 without modifiers would combine to 0, which the table reads as
            // nothing taught.
            return key.key() != Qt::Key(0);
    }
}

QString BuzzerKeys::Name(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace zentorra::screens
