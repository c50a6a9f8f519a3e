#pragma once

#include <QLibrary>
#include <QStringList>

#include <memory>

#include "sound/Sounds.h"

namespace zentorra::screens {

// The game's sounds as the program plays them: from the sound module, loaded by Load after the
// board's first paint. Until then, and for good when the module is missing or cannot be loaded,
// the game is silent, as on a machine without an audio output. The mute key keeps working
// either way, for this run and the next.
class ModuleSounds final : public Sounds {
  public:
    // wanted is false for --no-sound: then the module is never loaded. folders are the absolute
    // paths where the module is looked for, in turn; a relative one is passed over, so that the
    // working folder never decides what the game loads.
    ModuleSounds(bool wanted, QStringList folders, bool loadWithoutOutput = false);
    ModuleSounds(const ModuleSounds&) = delete;
    ModuleSounds& operator=(const ModuleSounds&) = delete;
    ~ModuleSounds() override;

    // Loads the module and its sounds once; later calls do nothing.
    void Load();
    // Whether the module was loaded and gave its sounds.
    bool Loaded() const { return sounds_ != nullptr; }

    void Play(Sound sound) override;
    void StartLoop(Sound sound) override;
    void StopLoop(Sound sound) override;
    bool Audible() const override;
    void ToggleMute() override;
    SoundLevel Level() const override;
    void SetVolume(double volume) override;

  private:
    std::unique_ptr<Sounds> FromModule();

    bool wanted_;
    QStringList folders_;
    bool loadWithoutOutput_;
    bool tried_ = false;
    // Declared before the sounds, so that they are gone before it: the module stays loaded.
    QLibrary library_;
    std::unique_ptr<Sounds> sounds_;
};

}  // namespace zentorra::screens
