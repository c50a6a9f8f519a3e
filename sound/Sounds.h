#pragma once

#include <QString>

#include <cstdint>

#include "rules/Screen.h"

namespace zentorra::screens {

// The moments of the game that the room hears.
enum class Sound {
    BuzzA,
    BuzzB,
    BuzzC,
    BuzzD,
    DiceTick,
    DiceStop,
    Step,
    Junction,
    JustBonus,
    ServiceArea,
    SnackBreak,
    CardPoint,
    FinalInterchange,
    Goal,
    CardShuffle,
    CardReveal,
    WrongAnswer,
    SetEnd,
};
inline constexpr int SoundCount = static_cast<int>(Sound::SetEnd) + 1;

// The buzz-in tone of team 0..3.
Sound BuzzOf(int team);
// The sound of a message of the rules, heard in place of the message dialog's beep.
Sound SoundOf(Message message);
// The resource path of a sound's WAV file, such as ":/sounds/goal.wav".
QString SoundFile(Sound sound);

// The sounds as the quiz master has set them, for the console to show.
struct SoundLevel {
    // No sounds in this run (--no-sound, or switched off in the settings): nothing to mute.
    bool off = false;
    bool muted = false;
    // From 0, silent, to 1, full.
    double volume = 1.0;
};

// The step of the console's volume keys.
inline constexpr double VolumeStep = 0.1;

// How the windows make the sounds of the game. Every call returns at once and never fails: a
// machine without sound simply hears nothing. The program plays the sounds through Qt
// Multimedia; tests record what was asked.
class Sounds {
  public:
    virtual ~Sounds() = default;
    // Plays a sound once, from its start.
    virtual void Play(Sound sound) = 0;
    // Plays a sound over and over until StopLoop; a loop already running goes on.
    virtual void StartLoop(Sound sound) = 0;
    // Ends a loop; nothing happens when it is not running.
    virtual void StopLoop(Sound sound) = 0;
    // Whether a sound played now is heard: false when the sounds are switched off, muted or at
    // volume 0, or there is no audio output. The message dialog beeps either way.
    virtual bool Audible() const = 0;
    // The quiz master's mute key: mutes or unmutes every sound, kept for the next run.
    virtual void ToggleMute() = 0;
    virtual SoundLevel Level() const = 0;
    // Sets the volume, kept within 0 to 1 and for the next run; in a run without sounds it
    // changes nothing.
    virtual void SetVolume(double volume) = 0;
};

// The volume a step of the console's keys up (+1) or down (-1) from level's, on the steps of
// VolumeStep, within 0 to 1.
double SteppedVolume(const SoundLevel& level, int steps);

// Sounds that play nothing and are never audible, for windows opened without the game's sounds.
Sounds& Silence();

}  // namespace zentorra::screens
