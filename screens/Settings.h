#pragma once

#include <QString>

namespace zentorra::screens {

// How the board was last shown, kept between runs in the user's settings
// (~/.config/Zentorra/Zentorra.conf on Linux).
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
    // False switches the sounds off for good: the message dialog then beeps as it always has.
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

// Whether the audience's stage opens when a second screen is there, and on which screen.
struct StageSettings {
    bool enabled = true;
    // A screen's number, counted from 1, or its name; empty for the largest screen other than the
    // console's.
    QString screen;
};

}  // namespace zentorra::screens
