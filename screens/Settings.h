#pragma once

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

}  // namespace zentorra::screens
