// The one entry of the sound module: the game's sounds through Qt Multimedia.
#include <QtGlobal>

#include <memory>

#include "sound/SoundModule.h"
#include "soundmodule/EffectSounds.h"

extern "C" Q_DECL_EXPORT zentorra::screens::Sounds* zentorra_create_sounds(
    const zentorra::screens::SoundSettingsStore& store, bool loadWithoutOutput) {
    using zentorra::screens::EffectSounds;
    auto sounds =
        std::make_unique<EffectSounds>(true,
                                       loadWithoutOutput ? EffectSounds::WithoutOutput::LoadAnyway
                                                         : EffectSounds::WithoutOutput::Silent,
                                       store);
    sounds->Load();
    // The game takes it over at once, in a std::unique_ptr of its own.
    return sounds.release();
}

// Checked here, where both sides of the contract are seen.
static_assert(std::is_same_v<decltype(&zentorra_create_sounds), zentorra::screens::CreateSounds>);
