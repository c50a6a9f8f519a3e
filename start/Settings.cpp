#include "start/Settings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "start/SettingsFile.h"

namespace zentorra::screens {

namespace {

const QString ScaleKey = QStringLiteral("display/scale");
const QString FullScreenKey = QStringLiteral("display/fullScreen");
const QString SoundEnabledKey = QStringLiteral("sound/enabled");
const QString SoundMutedKey = QStringLiteral("sound/muted");
const QString SoundVolumeKey = QStringLiteral("sound/volume");
const QString StageEnabledKey = QStringLiteral("stage/enabled");
const QString StageScreenKey = QStringLiteral("stage/screen");

// The value of a key, or none when the settings file is not read.
QVariant ValueOf(const std::unique_ptr<QSettings>& settings, const QString& key) {
    return settings ? settings->value(key) : QVariant();
}

// Saves the values in the settings file, unless the file there is one the game does not read.
void SaveValues(std::initializer_list<std::pair<QString, QVariant>> values) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    if (!settings) {
        return;
    }
    for (const auto& [key, value] : values) {
        settings->setValue(key, value);
    }
}

// The settings file may have been edited by hand: a value that is not what its key holds gives
// the default, never a guess (Qt would read any word but "false" as true).
double NumberOr(const QVariant& value, double fallback) {
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok && std::isfinite(number) ? number : fallback;
}

bool FlagOr(const QVariant& value, bool fallback) {
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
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
    return screen == StageScreenAuto || !NamesAStageScreen(screen) ? QString() : screen;
}

}  // namespace

DisplaySettings LoadDisplaySettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    DisplaySettings display;
    display.scale = NumberOr(ValueOf(settings, ScaleKey), display.scale);
    display.fullScreen = FlagOr(ValueOf(settings, FullScreenKey), display.fullScreen);
    return display;
}

void SaveDisplaySettings(const DisplaySettings& display) {
    SaveValues({{ScaleKey, display.scale}, {FullScreenKey, display.fullScreen}});
}

SoundSettings LoadSoundSettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    SoundSettings sound;
    sound.enabled = FlagOr(ValueOf(settings, SoundEnabledKey), sound.enabled);
    sound.muted = FlagOr(ValueOf(settings, SoundMutedKey), sound.muted);
    sound.volume = std::clamp(NumberOr(ValueOf(settings, SoundVolumeKey), sound.volume), 0.0, 1.0);
    return sound;
}

void SaveSoundSettings(const SoundSettings& sound) {
    SaveValues({{SoundEnabledKey, sound.enabled},
                {SoundMutedKey, sound.muted},
                {SoundVolumeKey, std::clamp(sound.volume, 0.0, 1.0)}});
}

StageSettings LoadStageSettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    StageSettings stage;
    stage.enabled = FlagOr(ValueOf(settings, StageEnabledKey), stage.enabled);
    stage.screen = StageScreenOr(ValueOf(settings, StageScreenKey));
    return stage;
}

void SaveStageSettings(const StageSettings& stage) {
    SaveValues({{StageEnabledKey, stage.enabled}, {StageScreenKey, stage.screen}});
}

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
