#pragma once

#include <QString>

#include <optional>

namespace zentorra {

// The text with its full-width digits, minus sign and decimal point made half-width, or nothing
// when it has none of them: a number typed with a Japanese input method on, in the form to write
// instead.
std::optional<QString> HalfWidthForm(const QString& text);

}  // namespace zentorra
