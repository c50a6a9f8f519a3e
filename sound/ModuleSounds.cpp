/*
 * Forwards the game's sound calls to an implementation that Load takes from a shared library.
 * While sounds_ is null, playing does nothing, and the mute and the volume work directly on the
 * stored settings. Those are read afresh on each such call, so Level reports what ToggleMute or
 * SetVolume has just saved.
 */
#include "sound/ModuleSounds.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "sound/SoundModule.h"
#include "start/Settings.h"

namespace zentorra::screens {

ModuleSounds::ModuleSounds(bool wanted, QStringList folders, bool loadWithoutOutput)
    : wanted_(wanted), folders_(std::move(folders)), loadWithoutOutput_(loadWithoutOutput) {}

ModuleSounds::~ModuleSounds() = default;

// Sounds switched off in the settings load nothing either, as the sounds themselves would.
void ModuleSounds::Load() {
    // tried_ is set before anything can fail, so an unsuccessful attempt is final too.
    if (std::exchange(tried_, true) || !wanted_ || !LoadSoundSettings().enabled) {
        return;
    }
    sounds_ = FromModule();
}

std::unique_ptr<Sounds> ModuleSounds::FromModule() {
    for (const QString& folder : std::as_const(folders_)) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(SoundModuleFileName));
        if (QDir::isRelativePath(folder) || !QFileInfo(path).isFile()) {
            continue;
        }
        // One QLibrary serves all the folders in turn, so it must not still hold a previous file
        // here.
        library_.setFileName(path);
        if (!library_.load()) {
            continue;
        }
        if (const auto create =
                reinterpret_cast<CreateSounds>(library_.resolve(SoundModuleFactoryName))) {
            // The search ends here even if create returns null: later folders are not tried, and
            // the game stays silent.
            return std::unique_ptr<Sounds>(create(SoundSettingsStore{}, loadWithoutOutput_));
        }
        // A library without the factory function is let go, and the next folder gets its turn.
        library_.unload();
    }
    return nullptr;
}

void ModuleSounds::Play(Sound sound) {
    if (sounds_) {
        sounds_->Play(sound);
    }
}

void ModuleSounds::StartLoop(Sound sound) {
    if (sounds_) {
        sounds_->StartLoop(sound);
    }
}

void ModuleSounds::StopLoop(Sound sound) {
    if (sounds_) {
        sounds_->StopLoop(sound);
    }
}

bool ModuleSounds::Audible() const {
    return sounds_ && sounds_->Audible();
}

// Without the module the mute is kept for the next run all the same, as the sounds would keep
// it; in a run with the sounds switched off there is nothing to mute.
void ModuleSounds::ToggleMute() {
    if (sounds_) {
        sounds_->ToggleMute();
        return;
    }
    SoundSettings settings = LoadSoundSettings();
    if (wanted_ && settings.enabled) {
        settings.muted = !settings.muted;
        SaveSoundSettings(settings);
    }
}

SoundLevel ModuleSounds::Level() const {
    if (sounds_) {
        return sounds_->Level();
    }
    const SoundSettings settings = LoadSoundSettings();
    // The first value is true when sounds are off for this run, by wanted_ or by the settings.
    return {!wanted_ || !settings.enabled, settings.muted, settings.volume};
}

void ModuleSounds::SetVolume(double volume) {
    if (sounds_) {
        sounds_->SetVolume(volume);
        return;
    }
    SoundSettings settings = LoadSoundSettings();
    if (wanted_ && settings.enabled) {
        // Out-of-range volumes are stored at the nearest limit: 1.2 becomes 1.0, -0.1 becomes 0.0.
        settings.volume = std::clamp(volume, 0.0, 1.0);
        SaveSoundSettings(settings);
    }
}

}  // namespace zentorra::screens
