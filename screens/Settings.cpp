/*
 * Keeps the display, sound and stage choices between runs through QSettings. Each Load function
 * starts from the defaults of its struct and replaces a field only with a stored value that passes
 * its check, so a missing or damaged entry costs that one setting and no other. ApplyStageOptions
 * lays the command line over the loaded stage settings and stores nothing itself.
 */
#include "Settings.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace zentorra::screens {

namespace {

const QString Organisation = QStringLiteral("Zentorra");
const QString Application = QStringLiteral("Zentorra");
// Renaming a key makes values saved under the old name fall back to their defaults.
const QString ScaleKey = QStringLiteral("display/scale");
const QString FullScreenKey = QStringLiteral("display/fullScreen");
const QString SoundEnabledKey = QStringLiteral("sound/enabled");
const QString SoundMutedKey = QStringLiteral("sound/muted");
const QString SoundVolumeKey = QStringLiteral("sound/volume");
const QString StageEnabledKey = QStringLiteral("stage/enabled");
const QString StageScreenKey = QStringLiteral("stage/screen");

// The settings file may have been edited by hand: a value that is not what its key holds gives
// the default, never a guess (Qt would read any word but "false" as true).
double NumberOr(const QVariant& value, double fallback) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    // A missing key or a word fails the conversion. Qt also converts "inf" and "nan" successfully,
    // and the finite check stops those; a NaN would pass through std::clamp unchanged.
    return ok && std::isfinite(number) ? number : fallback;
}

bool FlagOr(const QVariant& value, bool fallback) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    // Case and outer spaces do not matter: " TRUE " is true, while "yes" or an absent key gives
    // the fallback.
    const QString word = value.toString().trimmed().toLower();
    if (word == QStringLiteral("true") || word == QStringLiteral("1")) {
        return true;
    }
    if (word == QStringLiteral("false") || word == QStringLiteral("0")) {
        return false;
    }
    return fallback;
}

// A screen edited by hand that names none gives the default choice rather than a guess. A value
// with a comma, which the file reads as a list, is no screen's name either.
QString StageScreenOr(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) {
        return QString();
    }
    const QString screen = value.toString().trimmed();
    // StageScreenAuto and an unknown name both become the empty string, so the default choice has
    // one form.
    return screen == StageScreenAuto || !NamesAStageScreen(screen) ? QString() : screen;
}

}  // namespace

DisplaySettings LoadDisplaySettings() {
    const QSettings settings(Organisation, Application);
    DisplaySettings display;
    // Any finite number is accepted here; frmMain::SetWindowedScale rounds the scale it is given
    // to quarter steps and limits it to 1 to 4.
    display.scale = NumberOr(settings.value(ScaleKey), display.scale);
    display.fullScreen = FlagOr(settings.value(FullScreenKey), display.fullScreen);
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
    sound.enabled = FlagOr(settings.value(SoundEnabledKey), sound.enabled);
    sound.muted = FlagOr(settings.value(SoundMutedKey), sound.muted);
    // A stored 1.7 becomes 1.0 and -0.2 becomes 0.0, but text that is no number gives the default
    // volume.
    sound.volume = std::clamp(NumberOr(settings.value(SoundVolumeKey), sound.volume), 0.0, 1.0);
    return sound;
}

void SaveSoundSettings(const SoundSettings& sound) {
    QSettings settings(Organisation, Application);
    settings.setValue(SoundEnabledKey, sound.enabled);
    settings.setValue(SoundMutedKey, sound.muted);
    settings.setValue(SoundVolumeKey, std::clamp(sound.volume, 0.0, 1.0));
}

StageSettings LoadStageSettings() {
    const QSettings settings(Organisation, Application);
    StageSettings stage;
    stage.enabled = FlagOr(settings.value(StageEnabledKey), stage.enabled);
    stage.screen = StageScreenOr(settings.value(StageScreenKey));
    return stage;
}

void SaveStageSettings(const StageSettings& stage) {
    QSettings settings(Organisation, Application);
    settings.setValue(StageEnabledKey, stage.enabled);
    settings.setValue(StageScreenKey, stage.screen);
}

// The one-screen option wins over a named screen. Naming a screen also turns the stage on, even if
// it was saved as off, and StageScreenAuto clears a saved screen name. With neither option the
// saved settings come back as they were. The struct is taken by value, so the caller's own copy
// does not change.
StageSettings ApplyStageOptions(const GameOptions& options, StageSettings saved) {
    if (options.oneScreen) {
        saved.enabled = false;
    } else if (!options.stageScreen.isEmpty()) {
        saved.enabled = true;
        saved.screen = options.stageScreen == StageScreenAuto ? QString() : options.stageScreen;
    }
    return saved;
}

}  // namespace zentorra::screens
