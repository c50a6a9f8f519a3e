#include "sound/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zentorra::screens {

namespace {

// The file of each sound, in the order of the enumeration.
constexpr std::array<const char*, SoundCount> FileNames = {
    "buzz_a.wav",      "buzz_b.wav",     "buzz_c.wav",   "buzz_d.wav",     "dice_tick.wav",
    "dice_stop.wav",   "step.wav",       "junction.wav", "just_bonus.wav", "service_area.wav",
    "snack_break.wav", "card_point.wav", "final_ic.wav", "goal.wav",       "card_shuffle.wav",
    "card_reveal.wav", "wrong.wav",      "set_end.wav",
};

class SilentSounds final : public Sounds {
  public:
    void Play(Sound /*sound*/) override {}
    void StartLoop(Sound /*sound*/) override {}
    void StopLoop(Sound /*sound*/) override {}
    bool Audible() const override { return false; }
    void ToggleMute() override {}
    SoundLevel Level() const override { return {true, false, 0.0}; }
    void SetVolume(double /*volume*/) override {}
};

}  // namespace

Sound BuzzOf(int team) {
    return static_cast<Sound>(static_cast<int>(Sound::BuzzA) + team);
}

Sound SoundOf(Message message) {
    switch (message) {
        case Message::Junction:
            return Sound::Junction;
        case Message::JustBonus:
            return Sound::JustBonus;
        case Message::ServiceArea:
            return Sound::ServiceArea;
        case Message::SnackBreak:
            return Sound::SnackBreak;
        case Message::CardPoint:
            return Sound::CardPoint;
        case Message::FinalInterchange:
            return Sound::FinalInterchange;
        case Message::Goal:
            return Sound::Goal;
        case Message::SetEnd:
            break;
    }
    return Sound::SetEnd;
}

QString SoundFile(Sound sound) {
    return QStringLiteral(":/sounds/") +
           QString::fromLatin1(FileNames[static_cast<std::size_t>(sound)]);
}

// A volume set by hand in the settings file between two steps (0.55) goes to the next step in
// the key's direction (0.6 up, 0.5 down), and from there on the steps.
double SteppedVolume(const SoundLevel& level, int steps) {
    const double position = level.volume / VolumeStep;
    const double nearest = std::round(position);
    double from = nearest;
    if (std::abs(position - nearest) > 1e-6) {
        from = steps > 0 ? std::floor(position) : std::ceil(position);
    }
    return std::clamp((from + steps) * VolumeStep, 0.0, 1.0);
}

Sounds& Silence() {
    static SilentSounds silence;
    return silence;
}

}  // namespace zentorra::screens
