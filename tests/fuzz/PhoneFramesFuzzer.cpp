// Feeds arbitrary bytes to the reader of the phones' frames, as a text frame of a WebSocket
// would bring them, and checks that whatever it accepts lies in the ranges the server relies on.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "phones/PhoneProtocol.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool IsPhoneTime(double ms) {
    return std::isfinite(ms) && ms >= 0 && ms <= 1e10;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zentorra::phones;
    const QString frame =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<PhoneMessage> message = ParsePhoneFrame(frame);
    if (!message) {
        return 0;
    }
    Check(frame.toUtf8().size() <= MaxFrameBytes);
    if (const auto* join = std::get_if<JoinMessage>(&*message)) {
        Check(join->team >= 0 && join->team < zentorra::TeamCount);
        Check(join->phone.size() >= 8 && join->phone.size() <= 64);
    } else if (const auto* reply = std::get_if<SyncReply>(&*message)) {
        Check(IsPhoneTime(reply->phoneMs));
    } else if (const auto* press = std::get_if<PressMessage>(&*message)) {
        Check(IsPhoneTime(press->phoneMs));
    }
    return 0;
}
