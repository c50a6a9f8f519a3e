/*
 * Turns each request for a sound into a line of text at the end of the log, named after the
 * sound's file, so tests can compare requests in order.
 */
#include "RecordingSounds.h"

#include <QFileInfo>

namespace zentorra::testing {

std::string SoundName(screens::Sound sound) {
    return QFileInfo(screens::SoundFile(sound)).completeBaseName().toStdString();
}

void RecordingSounds::Play(screens::Sound sound) {
    log.push_back("Play(" + SoundName(sound) + ")");
}

void RecordingSounds::StartLoop(screens::Sound sound) {
    log.push_back("StartLoop(" + SoundName(sound) + ")");
}

void RecordingSounds::StopLoop(screens::Sound sound) {
    log.push_back("StopLoop(" + SoundName(sound) + ")");
}

}  // namespace zentorra::testing
