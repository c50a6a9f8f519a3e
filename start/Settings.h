#pragma once

#include <QString>

#include <array>

#include "state/GameState.h"

#include "start/CommandLine.h"

namespace zentorra::screens {

// How the board was last shown, kept between runs in the user's settings
// (the file of SettingsFile.h).
struct DisplaySettings {
    // The scale of the window; a full screen has its own.
    double scale = 1.0;
    bool fullScreen = false;
};

// The settings as last saved; a missing or unreadable value gives its default. The board keeps
// the scale to its steps and to its screen.
DisplaySettings LoadDisplaySettings();
void SaveDisplaySettings(const DisplaySettings& display);

// The game's sounds as last left, kept beside the display settings.
struct SoundSettings {
    // False switches the sounds off for good; the message dialog still beeps.
    bool enabled = true;
    // The M key's mute.
    bool muted = false;
    // From 0, silent, to 1, full.
    double volume = 1.0;
};

// The settings as last saved; a missing or unreadable value gives its default, and the volume
// is kept within 0 to 1.
SoundSettings LoadSoundSettings();
void SaveSoundSettings(const SoundSettings& sound);

// How the sounds read and keep their settings. The sound module is given the program's own pair,
// so that one copy of the settings code reads the file and notes a refused file once.
struct SoundSettingsStore {
    SoundSettings (*load)() = &LoadSoundSettings;
    void (*save)(const SoundSettings& sound) = &SaveSoundSettings;
};

// The audience's stage on a second screen, kept beside the display settings.
struct StageSettings {
    // False: no stage, the board shows as on one screen.
    bool enabled = true;
    // The stage's screen: empty for the default choice (the largest screen but the primary),
    // otherwise a number from 1 as text or a screen's name, as --stage-screen takes them.
    QString screen;
};

// The settings as last saved; a missing or unreadable value gives its default: a flag that is
// neither true nor false keeps the stage on, and a screen that names none (0, a negative
// number, auto, several values) gives the default choice.
StageSettings LoadStageSettings();
void SaveStageSettings(const StageSettings& stage);

// The stage of this run, which is also the one to save: --one-screen switches it off and keeps
// the screen for a later --stage-screen; --stage-screen switches it on, on its screen or, for
// auto, on the default choice; without either the saved choice holds. --one-screen wins over
// --stage-screen, which the command line never gives together.
StageSettings ApplyStageOptions(const GameOptions& options, StageSettings saved);

// The teams' phones as buzzers, kept beside the display settings. Off unless the quiz master
// turns them on: nothing listens on the network while they are off.
struct PhoneSettings {
    bool enabled = false;
    // The port tried first; the next free one is taken when it is in use.
    int port = DefaultPhonePort;
};

PhoneSettings LoadPhoneSettings();
void SavePhoneSettings(const PhoneSettings& phones);

// The phones of this run: --phones turns them on, --phones-port gives the port (and turns them
// on); without either the saved choice holds.
PhoneSettings ApplyPhoneOptions(const GameOptions& options, PhoneSettings saved);

// The key a buzzer box sends for each team when it sends none of A-D / 1-4, as the quiz master
// taught it in the buzzer check: a key and its modifiers as Qt combines them (QKeyCombination's
// toCombined()), 0 for none. The keys A-D and 1-4 always work besides.
struct BuzzerKeySettings {
    std::array<int, TeamCount> taught{};
};

// A taught key that is no key at all (0, a bare modifier, a number the file garbled) is read as
// none.
BuzzerKeySettings LoadBuzzerKeySettings();
void SaveBuzzerKeySettings(const BuzzerKeySettings& keys);

}  // namespace zentorra::screens
