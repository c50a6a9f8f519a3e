/*
 * Fetches the program's arguments and writes its terminal texts, with separate function bodies for
 * Windows and elsewhere. On Windows, a process started without outputs needs UseStartingConsole
 * before its first WriteText, which sends text to whatever the stream is connected to at that
 * moment. A console gets UTF-16 directly; other outputs get local 8-bit bytes through the C
 * stream.
 */
#include "start/TerminalText.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#endif

namespace zentorra::screens {

TerminalTexts::TerminalTexts() : translation_(QStringLiteral("zentorra")) {}

QString TerminalTexts::translate(const char* context, const char* source) const {
    return translation_.translate(context, source);
}

#ifdef Q_OS_WIN

namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

// GetConsoleMode fails for a file or a pipe, which tells a redirection from a console.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// Whether the process was given a standard output or error (a console or a redirection): a
// window program started from Explorer or a command prompt has none.
bool HasOutput(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

QStringList ProgramArguments(int, char*[]) {
    QStringList arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // A null array means the split failed; the list then stays empty, without even the program's
    // path.
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.append(QString::fromWCharArray(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

void UseStartingConsole() {
    // Asked before attaching, since AttachConsole can itself set the standard handles and hide
    // which one was missing.
    const bool output = HasOutput(STD_OUTPUT_HANDLE);
    const bool error = HasOutput(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!error) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

void WriteText(std::FILE* stream, const QString& text) {
    // WriteConsoleW bypasses the stream's buffer, so text already buffered goes out first to keep
    // the order.
    std::fflush(stream);
    const HANDLE handle = HandleOf(stream);
    if (IsConsole(handle)) {
        const std::wstring wide = text.toStdWString();
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

#else

QStringList ProgramArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

void UseStartingConsole() {}

void WriteText(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

#endif

}  // namespace zentorra::screens
