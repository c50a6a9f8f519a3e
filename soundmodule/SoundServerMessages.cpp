#include "soundmodule/SoundServerMessages.h"

#include <atomic>

namespace zentorra::screens {

namespace {

// Qt Multimedia's PulseAudio engine writes its warnings in the default category, not in one of
// its own that a filter rule could switch off, and each begins with this.
constexpr char16_t SoundServerPrefix[] = u"PulseAudioService: ";

// Set once, before the handler below is installed; read from whichever thread writes a message.
std::atomic<QtMessageHandler> previousHandler{nullptr};

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (IsSoundServerFailure(type, message)) {
        return;
    }
    if (const QtMessageHandler previous = previousHandler.load()) {
        previous(type, context, message);
    }
}

}  // namespace

bool IsSoundServerFailure(QtMsgType type, const QString& message) {
    return type == QtWarningMsg && message.startsWith(QStringView(SoundServerPrefix));
}

void DropSoundServerFailures() {
    [[maybe_unused]] static const bool installed = [] {
        // Until the handler is in place nothing calls it, so the previous one is known first.
        QtMessageHandler previous = qInstallMessageHandler(nullptr);
        previousHandler.store(previous);
        qInstallMessageHandler(&HandleMessage);
        return true;
    }();
}

}  // namespace zentorra::screens
