#pragma once

#include <QObject>
#include <QSoundEffect>
#include <QTimer>

#include <array>
#include <memory>

#include "sound/Sounds.h"
#include "start/Settings.h"

namespace zentorra::screens {

// The game's sounds played through Qt Multimedia from the WAV files compiled in. The effects are
// loaded once, by Load, after the board is shown, so that the first paint waits for nothing;
// then a sound starts within milliseconds of its key. Steps asked for faster than one can be
// heard are played one after the other, so that the room counts the stops.
class EffectSounds final : public QObject, public Sounds {
    Q_OBJECT
  public:
    // What Load does on a machine that has no audio output.
    enum class WithoutOutput {
        // Loads nothing: the game is silent and the message dialog beeps.
        Silent,
        // Loads the effects all the same, so that their status can be measured.
        LoadAnyway,
    };

    // wanted is false for --no-sound: then nothing is ever loaded or played. The settings are
    // read from and kept in store.
    explicit EffectSounds(bool wanted, WithoutOutput withoutOutput = WithoutOutput::Silent,
                          SoundSettingsStore store = {});

    // Loads every effect once; later calls do nothing.
    void Load();
    bool Loaded() const { return loaded_; }

    void Play(Sound sound) override;
    void StartLoop(Sound sound) override;
    void StopLoop(Sound sound) override;
    bool Audible() const override;
    void ToggleMute() override;
    SoundLevel Level() const override;
    void SetVolume(double volume) override;

    bool Muted() const { return settings_.muted; }
    double Volume() const { return settings_.volume; }
    // Steps asked for that wait for the one playing to end.
    int StepsWaiting() const { return pendingSteps_; }
    // The effect of a sound once loaded, or null; for measuring its status.
    QSoundEffect* Effect(Sound sound) const;

  private:
    QSoundEffect* EffectOf(Sound sound) const;
    void NextStep();

    SoundSettingsStore store_;
    SoundSettings settings_;
    bool wanted_;
    WithoutOutput withoutOutput_;
    bool loaded_ = false;
    std::array<std::unique_ptr<QSoundEffect>, SoundCount> effects_;
    QTimer stepTimer_;
    int pendingSteps_ = 0;
};

}  // namespace zentorra::screens
