#include "Settings.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace zentorra::screens {

namespace {

const QString Organisation = QStringLiteral("Zentorra");
const QString Application = QStringLiteral("Zentorra");
const QString ScaleKey = QStringLiteral("display/scale");
const QString FullScreenKey = QStringLiteral("display/fullScreen");
const QString SoundEnabledKey = QStringLiteral("sound/enabled");
const QString SoundMutedKey = QStringLiteral("sound/muted");
const QString SoundVolumeKey = QStringLiteral("sound/volume");

// The settings file may have been edited by hand: what is not a number gives the default.
double ScaleValue(const QVariant& value) {
    bool ok = false;
    const double scale = value.toDouble(&ok);
    return ok && std::isfinite(scale) ? scale : DisplaySettings().scale;
}

double VolumeValue(const QVariant& value) {
    bool ok = false;
    const double volume = value.toDouble(&ok);
    return ok && std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : SoundSettings().volume;
}

}  // namespace

DisplaySettings LoadDisplaySettings() {
    const QSettings settings(Organisation, Application);
    DisplaySettings display;
    display.scale = ScaleValue(settings.value(ScaleKey, display.scale));
    display.fullScreen = settings.value(FullScreenKey, display.fullScreen).toBool();
    return display;
}

void SaveDisplaySettings(const DisplaySettings& display) {
    QSettings settings(Organisation, Application);
    settings.setValue(ScaleKey, display.scale);
    settings.setValue(FullScreenKey, display.fullScreen);
}

SoundSettings LoadSoundSettings() {
    const QSettings settings(Organisation, Application);
    SoundSettings sound;
    sound.enabled = settings.value(SoundEnabledKey, sound.enabled).toBool();
    sound.muted = settings.value(SoundMutedKey, sound.muted).toBool();
    sound.volume = VolumeValue(settings.value(SoundVolumeKey, sound.volume));
    return sound;
}

void SaveSoundSettings(const SoundSettings& sound) {
    QSettings settings(Organisation, Application);
    settings.setValue(SoundEnabledKey, sound.enabled);
    settings.setValue(SoundMutedKey, sound.muted);
    settings.setValue(SoundVolumeKey, std::clamp(sound.volume, 0.0, 1.0));
}

}  // namespace zentorra::screens
