#include "files/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace zentorra::platform {

namespace {

// The path for the wide Windows calls. One as long as the old limit of 260 characters or longer
// (deep folders with long Japanese names) gets the prefix that lifts the limit, as Qt's own file
// calls do.
std::wstring NativePath(const QString& path) {
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    const QString longPrefix = QStringLiteral("\\\\?\\");
    if (native.size() >= MAX_PATH - 12 && !native.startsWith(longPrefix)) {
        native = native.startsWith(QStringLiteral("\\\\"))
                     ? longPrefix + QStringLiteral("UNC") + native.mid(1)
                     : longPrefix + native;
    }
    return native.toStdWString();
}

QString ErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    QString message = length > 0 ? QString::fromWCharArray(text, static_cast<qsizetype>(length))
                                 : QStringLiteral("error %1").arg(error);
    LocalFree(text);
    return message.trimmed();
}

}  // namespace

bool ProcessIsRunning(qint64 pid) {
    if (pid <= 0 || pid > static_cast<qint64>(MAXDWORD)) {
        return false;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) != 0 && status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

// Windows knows a machine by its host name and by its older computer name (upper case, at most 15
// letters), which is the one Qt's lock files record. Both are case-insensitive.
bool IsThisMachine(const QString& host) {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    const QString computer = GetComputerNameW(name, &length) != 0
                                 ? QString::fromWCharArray(name, static_cast<qsizetype>(length))
                                 : QString();
    for (const QString& own :
         {QSysInfo::machineHostName(), computer, qEnvironmentVariable("COMPUTERNAME")}) {
        if (!own.isEmpty() && host.compare(own, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

QString FlushToDisk(QFile& file) {
    if (!file.flush()) {
        return file.errorString();
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE) {
        return ErrorText(ERROR_INVALID_HANDLE);
    }
    return FlushFileBuffers(handle) != 0 ? QString() : ErrorText(GetLastError());
}

// A rename on NTFS is journaled with the folder; MOVEFILE_WRITE_THROUGH in RenameOver waits for
// it. There is nothing to flush separately.
void SyncFolder(const QString& path) {
    Q_UNUSED(path);
}

// Opening a regular file on Windows never waits; what was opened is checked to be a disk file, so
// that a device or a pipe is refused.
OpenResult OpenRegularForReading(const QString& path, QFile& file, QString& why) {
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return OpenResult::Failed;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) {
        file.close();
        return OpenResult::NotRegular;
    }
    return OpenResult::Opened;
}

// FILE_FLAG_OPEN_REPARSE_POINT opens a symbolic link or a junction in the file's place itself,
// instead of what it points to, and creates nothing there; its attributes then show it for what
// it is, and it is closed unwritten.
OpenResult OpenRegularForAppending(const QString& path, QFile& file, QString& why) {
    HANDLE handle = CreateFileW(NativePath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = ErrorText(GetLastError());
        return OpenResult::Failed;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        GetFileInformationByHandle(handle, &information) == 0 ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        CloseHandle(handle);
        return OpenResult::NotRegular;
    }
    const int fd =
        _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_APPEND | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        why = ErrorText(ERROR_INVALID_HANDLE);
        return OpenResult::Failed;
    }
    if (!file.open(fd, QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        _close(fd);
        why = file.errorString();
        return OpenResult::Failed;
    }
    return OpenResult::Opened;
}

ReplaceResult RenameOver(const QString& from, const QString& to) {
    if (MoveFileExW(NativePath(from).c_str(), NativePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return {true, false, {}};
    }
    const DWORD error = GetLastError();
    // A program that opened either file without letting others delete it blocks the rename until
    // it closes the file.
    const bool transient = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                           error == ERROR_LOCK_VIOLATION;
    return {false, transient, ErrorText(error)};
}

}  // namespace zentorra::platform
