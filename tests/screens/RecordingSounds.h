#pragma once

#include <string>
#include <vector>

#include "sound/Sounds.h"

namespace zentorra::testing {

// Records what the windows ask of the sounds, in order, as short texts named after the sound's
// file: "Play(buzz_a)", "StartLoop(dice_tick)", "StopLoop(dice_tick)", "ToggleMute".
class RecordingSounds final : public screens::Sounds {
  public:
    void Play(screens::Sound sound) override;
    void StartLoop(screens::Sound sound) override;
    void StopLoop(screens::Sound sound) override;
    bool Audible() const override { return audible; }
    void ToggleMute() override {
        log.emplace_back("ToggleMute");
        level.muted = !level.muted;
    }
    screens::SoundLevel Level() const override { return level; }
    void SetVolume(double volume) override {
        log.emplace_back("SetVolume");
        level.volume = volume;
    }

    std::vector<std::string> log;
    screens::SoundLevel level;
    // What Audible answers: false stands for sounds off or muted.
    bool audible = true;
};

// The name of a sound in the log: its file name without ".wav".
std::string SoundName(screens::Sound sound);

}  // namespace zentorra::testing
