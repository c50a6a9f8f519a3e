/*
 * Turns the program's arguments into QStrings and writes text to a stream. On Windows both use
 * wide-character calls where they can, so characters outside the local code page survive;
 * elsewhere both go through the local 8-bit encoding. WriteText looks up the stream's handle on
 * every call, so output follows a stream that UseStartingConsole has reopened, provided that ran
 * first.
 */
#include "TerminalText.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>
#include <shellapi.h>
#endif

namespace zentorra::screens {

#ifdef Q_OS_WIN

namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode);
}

bool HasOutput(std::FILE* stream) {
    const HANDLE handle = HandleOf(stream);
    return handle != INVALID_HANDLE_VALUE && handle != nullptr;
}

}  // namespace

// The parameters go unused because argv is already narrowed to the code page. If the split fails,
// the list stays empty.
QStringList ProgramArguments(int, char*[]) {
    QStringList arguments;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide != nullptr && i < count; ++i) {
        arguments.append(QString::fromWCharArray(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

void UseStartingConsole() {
    if (HasOutput(stdout) && HasOutput(stderr)) {
        return;
    }
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // Each stream is tested by itself, so one that was redirected keeps its target while the other
    // goes to the console.
    if (!HasOutput(stdout)) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!HasOutput(stderr)) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

void WriteText(std::FILE* stream, const QString& text) {
    // WriteConsoleW bypasses the stream's buffer, so text still waiting there must go out first to
    // keep its order.
    std::fflush(stream);
    const HANDLE handle = HandleOf(stream);
    // GetConsoleMode fails for a file or pipe, which therefore gets local 8-bit text.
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
