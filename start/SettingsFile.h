#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace zentorra::screens {

// The file that holds the game's settings: on Linux ~/.config/Zentorra/Zentorra.conf (under
// $XDG_CONFIG_HOME when that is set); on Windows the file WindowsSettingsFile chooses for the
// folder of the program. Needs the application object on Windows.
QString SettingsFile();

// The settings file of a program in programFolder on Windows: Zentorra.ini beside the program
// when a file named "portable" lies there (the zip ships one, so that the settings travel with
// the folder, on a USB stick too), otherwise Zentorra\Zentorra.ini in the user's roaming
// application data (%APPDATA%), where a quiz master finds it to copy to another laptop.
QString WindowsSettingsFile(const QString& programFolder, const QString& roamingAppData);

// The settings of this run in the game's settings file, or none when a file is there that the
// game does not read: anything but a regular file of bounded size (a named pipe would hang the
// start, a huge file fill the memory). The first refusal of a file is noted on the standard
// error; the game then runs on the default settings and saves none, so that the file is left as
// it is.
std::unique_ptr<QSettings> OpenSettings();

}  // namespace zentorra::screens
