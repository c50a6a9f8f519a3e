#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

#include "files/Platform.h"

namespace zentorra {

// How a whole-file write replaces the old file, and how long it waits when another program holds
// it. The defaults are the real rename and a real pause; tests put in failing ones.
struct FileReplacement {
    std::function<platform::ReplaceResult(const QString& from, const QString& to)> replace =
        platform::RenameOver;
    std::function<void(std::chrono::milliseconds)> pause = DefaultPause;
    // The pauses before each new try of a replace that failed for a moment; about a second in
    // all, longer than a virus scanner or a search indexer holds a small file.
    std::vector<std::chrono::milliseconds> waits = DefaultWaits();

    static void DefaultPause(std::chrono::milliseconds duration);
    static std::vector<std::chrono::milliseconds> DefaultWaits();
};

// Replaces the file at path by one holding bytes, so that a crash or a failure at any moment
// leaves the old file or the new one whole: the bytes go to a temporary file beside it (the
// file's name with a dot and six letters or digits added), which is flushed to the disk and then
// renamed over the old one. Returns an empty text on success, else what went wrong; then the old
// file is as it was and the temporary file is gone.
QString WriteWholeFile(const QString& path, const QByteArray& bytes,
                       const FileReplacement& replacement = {});

// The same for a file too large to hold in memory first: fill writes it into the temporary file
// it is given and returns an empty text, or what went wrong. A link in path's place is replaced
// by the new file, never written through.
QString WriteWholeFileWith(const QString& path, const std::function<QString(QFileDevice&)>& fill,
                           const FileReplacement& replacement = {});

}  // namespace zentorra
