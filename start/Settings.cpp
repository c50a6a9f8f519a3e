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
const QString PhonesEnabledKey = QStringLiteral("phones/enabled");
const QString PhonesPortKey = QStringLiteral("phones/port");
const QString BuzzerKeyKey = QStringLiteral("buzzers/team%1Key");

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

// A port edited by hand outside the ports a user's program may take gives the default.
int PortOr(const QVariant& value, int fallback) {
    bool ok = false;
    const int port = value.toString().trimmed().toInt(&ok);
    return ok && IsUserPort(port) ? port : fallback;
}

// A taught key: a key code with modifiers; a bare modifier or a garbled number is no key.
int TaughtKeyOr(const QVariant& value) {
    bool ok = false;
    const int combined = value.toString().trimmed().toInt(&ok);
    if (!ok || combined <= 0) {
        return 0;
    }
    const Qt::Key key = QKeyCombination::fromCombined(combined).key();
    const bool modifierAlone = key == Qt::Key_Shift || key == Qt::Key_Control ||
                               key == Qt::Key_Alt || key == Qt::Key_Meta ||
                               key == Qt::Key_unknown || key == 0;
    return modifierAlone ? 0 : combined;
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

PhoneSettings LoadPhoneSettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    PhoneSettings phones;
    phones.enabled = FlagOr(ValueOf(settings, PhonesEnabledKey), phones.enabled);
    phones.port = PortOr(ValueOf(settings, PhonesPortKey), phones.port);
    return phones;
}

void SavePhoneSettings(const PhoneSettings& phones) {
    SaveValues({{PhonesEnabledKey, phones.enabled}, {PhonesPortKey, phones.port}});
}

PhoneSettings ApplyPhoneOptions(const GameOptions& options, PhoneSettings saved) {
    if (!options.phonesPort.isEmpty()) {
        saved.port = PortOr(options.phonesPort, saved.port);
        saved.enabled = true;
    }
    if (options.phones) {
        saved.enabled = true;
    }
    return saved;
}

BuzzerKeySettings LoadBuzzerKeySettings() {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    BuzzerKeySettings keys;
    for (int team = 0; team < TeamCount; ++team) {
        keys.taught[team] = TaughtKeyOr(ValueOf(settings, BuzzerKeyKey.arg(QChar(u'A' + team))));
    }
    return keys;
}

void SaveBuzzerKeySettings(const BuzzerKeySettings& keys) {
    const std::unique_ptr<QSettings> settings = OpenSettings();
    if (!settings) {
        return;
    }
    for (int team = 0; team < TeamCount; ++team) {
        const QString key = BuzzerKeyKey.arg(QChar(u'A' + team));
        if (keys.taught[team] == 0) {
            settings->remove(key);
        } else {
            settings->setValue(key, keys.taught[team]);
        }
    }
}

}  // namespace zentorra::screens
