#include "files/TextDecoding.h"

#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <windows.h>

#include <climits>
#endif

namespace zentorra {

namespace {

std::optional<QString> DecodeStrictly(QStringDecoder& decoder, const QByteArray& bytes) {
    QString text = decoder.decode(bytes);
    if (!decoder.isValid() || decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

#ifdef Q_OS_WIN
constexpr unsigned JapaneseCodePage = 932;

// Code page 932 as Windows itself reads it, since Qt for Windows has no converter for it. Any
// byte sequence the code page does not define makes the whole text unreadable.

std::optional<QString> DecodeJapanese(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return QString();
    }
    if (bytes.size() > INT_MAX) {
        return std::nullopt;
    }
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(JapaneseCodePage, MB_ERR_INVALID_CHARS,
                                           bytes.constData(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(JapaneseCodePage, MB_ERR_INVALID_CHARS, bytes.constData(), size,
                        reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
}
#else
// Code page 932 through Qt's converter, which reads it as Windows does.
std::optional<QString> DecodeJapanese(const QByteArray& bytes) {
    QStringDecoder cp932("windows-31j", QStringConverter::Flag::Stateless);
    return DecodeStrictly(cp932, bytes);
}
#endif

}  // namespace

std::optional<QString> DecodeDataText(const QByteArray& bytes) {
    // The default flags drop a leading byte order mark; Stateless makes a character cut off at
    // the end of the bytes an error instead of waiting for more input.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    std::optional<QString> text = DecodeStrictly(utf8, bytes);
    if (text || bytes.startsWith("\xEF\xBB\xBF")) {
        return text;
    }
    return DecodeJapanese(bytes);
}

std::optional<QString> DecodeJapaneseText(const QByteArray& bytes) {
    return DecodeJapanese(bytes);
}

}  // namespace zentorra
