// Of Qt's messages, only Qt Multimedia's warnings that the sound server cannot be reached are kept
// off standard error: a sound file that does not play, a message of another kind or another
// library's warning still reach the terminal.
#include <gtest/gtest.h>

#include "TestCourse.h"
#include "soundmodule/SoundServerMessages.h"

namespace zentorra::testing {
namespace {

struct MessageCase {
    const char* name;
    QtMsgType type;
    const char* message;
    bool dropped;
};

class SoundServerMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(SoundServerMessages, DropsOnlyTheSoundServersFailures) {
    EXPECT_EQ(screens::IsSoundServerFailure(GetParam().type, QString::fromUtf8(GetParam().message)),
              GetParam().dropped);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SoundServerMessages,
    ::testing::Values(
        MessageCase{"NoServer", QtWarningMsg, "PulseAudioService: pa_context_connect() failed",
                    true},
        MessageCase{"ConnectionLost", QtWarningMsg,
                    "PulseAudioService: Connection failure: Connection refused", true},
        MessageCase{"SoundFileFails", QtWarningMsg,
                    "QSoundEffect(qaudio): Error decoding source qrc:/sounds/die.wav", false},
        MessageCase{"OtherWarning", QtWarningMsg,
                    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'",
                    false},
        MessageCase{"ServerNamedInside", QtWarningMsg, "a note on PulseAudioService: stopped",
                    false},
        MessageCase{"CriticalOfTheServer", QtCriticalMsg,
                    "PulseAudioService: pa_context_connect() failed", false}),
    CaseName<MessageCase>);

}  // namespace
}  // namespace zentorra::testing
