#pragma once

#include "sound/Sounds.h"
#include "start/Settings.h"

namespace zentorra::screens {

// The game's sounds live in a module of their own, zentorra_sounds, with Qt Multimedia and the
// sound files behind it, so that a start pays for none of it before the board is drawn and a
// start without sounds never at all. The module exports one C function by this name.
inline constexpr char SoundModuleFactoryName[] = "zentorra_create_sounds";

// The module's file name on this system, in the folder it is looked for in.
inline constexpr char SoundModuleFileName[] =
#ifdef _WIN32
    "zentorra_sounds.dll";
#else
    "zentorra_sounds.so";
#endif

// Makes the game's sounds on the program's settings and loads them (unless the machine has no
// audio output and loadWithoutOutput is false); the caller owns what it returns, and never
// unloads the module.
using CreateSounds = Sounds* (*)(const SoundSettingsStore& store, bool loadWithoutOutput);

}  // namespace zentorra::screens
