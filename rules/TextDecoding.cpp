#include "TextDecoding.h"

#include <QStringDecoder>

namespace zentorra {

namespace {

std::optional<QString> DecodeStrictly(QStringDecoder& decoder, const QByteArray& bytes) {
    QString text = decoder.decode(bytes);
    if (!decoder.isValid() || decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<QString> DecodeDataText(const QByteArray& bytes) {
    // The default flags drop a leading byte order mark; Stateless makes a character cut off at
    // the end of the bytes an error instead of waiting for more input.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    std::optional<QString> text = DecodeStrictly(utf8, bytes);
    if (text || bytes.startsWith("\xEF\xBB\xBF")) {
        return text;
    }
    QStringDecoder cp932("windows-31j", QStringConverter::Flag::Stateless);
    return DecodeStrictly(cp932, bytes);
}

}  // namespace zentorra
