#include "course/StandardStreams.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <QIODevice>
#include <QStringDecoder>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <memory>
#endif

namespace zentorra::course {

namespace {

#ifdef Q_OS_WIN
// A Windows console, written with WriteConsoleW. The UTF-8 the text stream writes is decoded as
// it comes, so a character split between two writes arrives whole.
class ConsoleDevice final : public QIODevice {
  public:
    explicit ConsoleDevice(HANDLE console) : console_(console) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

  protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        const QString text = utf8_.decode(QByteArrayView(data, size));
        const auto* characters = reinterpret_cast<const wchar_t*>(text.utf16());
        qsizetype done = 0;
        while (done < text.size()) {
            const auto chunk = static_cast<DWORD>(std::min<qsizetype>(text.size() - done, 8192));
            DWORD written = 0;
            if (WriteConsoleW(console_, characters + done, chunk, &written, nullptr) == 0 ||
                written == 0) {
                setErrorString(QStringLiteral("WriteConsoleW failed (%1)").arg(GetLastError()));
                return -1;
            }
            done += written;
        }
        return size;
    }

  private:
    HANDLE console_;
    QStringDecoder utf8_{QStringDecoder::Utf8};
};

// A text stream on the console behind a standard handle, or else on the C stream in binary mode,
// so that the C runtime adds no CR before each LF.
class StandardStream {
  public:
    StandardStream(DWORD standardHandle, FILE* file) {
        const HANDLE handle = GetStdHandle(standardHandle);
        DWORD mode = 0;
        if (handle != INVALID_HANDLE_VALUE && handle != nullptr &&
            GetConsoleMode(handle, &mode) != 0) {
            console_ = std::make_unique<ConsoleDevice>(handle);
            stream_ = std::make_unique<QTextStream>(console_.get());
        } else {
            _setmode(_fileno(file), _O_BINARY);
            stream_ = std::make_unique<QTextStream>(file);
        }
    }

    QTextStream& Stream() { return *stream_; }

  private:
    // The console outlives the stream that writes to it.
    std::unique_ptr<ConsoleDevice> console_;
    std::unique_ptr<QTextStream> stream_;
};
#endif

}  // namespace

#ifdef Q_OS_WIN
QTextStream& StandardOutput() {
    static StandardStream out(STD_OUTPUT_HANDLE, stdout);
    return out.Stream();
}

QTextStream& StandardError() {
    static StandardStream err(STD_ERROR_HANDLE, stderr);
    return err.Stream();
}
#else
QTextStream& StandardOutput() {
    static QTextStream out(stdout);
    return out;
}

QTextStream& StandardError() {
    static QTextStream err(stderr);
    return err;
}
#endif

}  // namespace zentorra::course
