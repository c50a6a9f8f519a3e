/*
 * Swaps characters one for one in a copy, which is returned only if something changed.
 */
#include "files/HalfWidth.h"

namespace zentorra {

std::optional<QString> HalfWidthForm(const QString& text) {
    QString half = text;
    bool changed = false;
    for (QChar& c : half) {
        const char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９') {
            // Full-width digits have consecutive codes, so ７ lies 7 above ０ and becomes 7.
            c = QChar(u'0' + (u - u'０'));
        } else if (u == u'－' || u == u'−') {
            c = u'-';
        } else if (u == u'．') {
            c = u'.';
        } else {
            continue;
        }
        changed = true;
    }
    return changed ? std::optional<QString>(half) : std::nullopt;
}

}  // namespace zentorra
