#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zentorra {

// Decodes the bytes of a data file. A file that begins with a UTF-8 byte order mark, or that is
// valid UTF-8 throughout, is UTF-8 (as spreadsheet programs write when asked for UTF-8 CSV);
// anything else is Japanese code page 932. The whole file is decoded at once, so a broken or
// cut-off character is noticed: then the result is empty.
std::optional<QString> DecodeDataText(const QByteArray& bytes);
// Decodes bytes as Japanese code page 932 alone; empty when they are not proper code page 932.
std::optional<QString> DecodeJapaneseText(const QByteArray& bytes);

}  // namespace zentorra
