#include "soundmodule/EffectSounds.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QUrl>

#include <algorithm>

#include "soundmodule/SoundServerMessages.h"

// The sound files are a resource of the library that holds the sounds, initialised by name
// from the global namespace before the first effect reads one.
static void InitialiseSoundResources() {
    Q_INIT_RESOURCE(sounds);
}

namespace zentorra::screens {

namespace {

// A step sound lasts 45 ms; the next one starts a little after, so that each is heard.
constexpr int StepMilliseconds = 70;
// However far a bus goes, the steps heard stop soon after it has arrived.
constexpr int MostPendingSteps = 12;

}  // namespace

EffectSounds::EffectSounds(bool wanted, WithoutOutput withoutOutput, SoundSettingsStore store)
    : store_(store),
      settings_(store_.load()),
      wanted_(wanted),
      withoutOutput_(withoutOutput),
      stepTimer_(this) {
    stepTimer_.setInterval(StepMilliseconds);
    connect(&stepTimer_, &QTimer::timeout, this, &EffectSounds::NextStep);
}

// Without an audio output the effects would each report that no device was found; a silent game
// asks for nothing.
void EffectSounds::Load() {
    if (loaded_ || !wanted_ || !settings_.enabled) {
        return;
    }
    // Asking for the outputs connects Qt Multimedia to the sound server, or fails to.
    DropSoundServerFailures();
    if (withoutOutput_ == WithoutOutput::Silent && QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    InitialiseSoundResources();
    for (int i = 0; i < SoundCount; ++i) {
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl(QStringLiteral("qrc") + SoundFile(static_cast<Sound>(i))));
        effect->setVolume(static_cast<float>(settings_.volume));
        effect->setMuted(settings_.muted);
        effects_[static_cast<std::size_t>(i)] = std::move(effect);
    }
    loaded_ = true;
}

QSoundEffect* EffectSounds::EffectOf(Sound sound) const {
    return effects_[static_cast<std::size_t>(sound)].get();
}

QSoundEffect* EffectSounds::Effect(Sound sound) const {
    return EffectOf(sound);
}

// A volume of nothing is as silent as the mute: the message dialog must then beep.
bool EffectSounds::Audible() const {
    return loaded_ && !settings_.muted && settings_.volume > 0.0;
}

void EffectSounds::Play(Sound sound) {
    if (!Audible()) {
        return;
    }
    if (sound == Sound::Step && stepTimer_.isActive()) {
        pendingSteps_ = std::min(pendingSteps_ + 1, MostPendingSteps);
        return;
    }
    QSoundEffect* effect = EffectOf(sound);
    effect->setLoopCount(1);
    effect->play();
    if (sound == Sound::Step) {
        stepTimer_.start();
    }
}

void EffectSounds::NextStep() {
    if (pendingSteps_ == 0) {
        stepTimer_.stop();
        return;
    }
    --pendingSteps_;
    EffectOf(Sound::Step)->play();
}

void EffectSounds::StartLoop(Sound sound) {
    if (!Audible()) {
        return;
    }
    QSoundEffect* effect = EffectOf(sound);
    if (effect->isPlaying() && effect->loopCount() == QSoundEffect::Infinite) {
        return;
    }
    effect->setLoopCount(QSoundEffect::Infinite);
    effect->play();
}

void EffectSounds::StopLoop(Sound sound) {
    if (QSoundEffect* effect = loaded_ ? EffectOf(sound) : nullptr) {
        effect->stop();
    }
}

// In a run with the sounds switched off there is nothing to mute: the key then changes nothing,
// or it would silence the next run without a sign.
void EffectSounds::ToggleMute() {
    if (!wanted_ || !settings_.enabled) {
        return;
    }
    settings_.muted = !settings_.muted;
    store_.save(settings_);
    for (const auto& effect : effects_) {
        if (effect) {
            effect->setMuted(settings_.muted);
        }
    }
}

SoundLevel EffectSounds::Level() const {
    return {!wanted_ || !settings_.enabled, settings_.muted, settings_.volume};
}

// As with the mute, a run without sounds keeps the volume of the next one as it was.
void EffectSounds::SetVolume(double volume) {
    if (!wanted_ || !settings_.enabled) {
        return;
    }
    settings_.volume = std::clamp(volume, 0.0, 1.0);
    store_.save(settings_);
    for (const auto& effect : effects_) {
        if (effect) {
            effect->setVolume(static_cast<float>(settings_.volume));
        }
    }
}

}  // namespace zentorra::screens
