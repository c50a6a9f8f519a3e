#pragma once

#include <QString>
#include <QtGlobal>

namespace zentorra::screens {

// Whether a message is Qt Multimedia's complaint that the sound server (PulseAudio) cannot be
// reached or has gone. The game then plays silently and says nothing: on a machine without a
// sound server the quiz master would read it at every start, and there is nothing to do about it.
bool IsSoundServerFailure(QtMsgType type, const QString& message);

// Keeps those complaints off standard error from now on; every other message goes on to the
// handler that was in place before. Later calls do nothing.
void DropSoundServerFailures();

}  // namespace zentorra::screens
