/*
 * Counts a text as blank when every character passes Qt's Unicode space test, so an empty text is
 * blank too.
 */
#include "Tinkerdesk/Foundation/BlankText.h"

#include <algorithm>

namespace tinkerdesk::BlankText {

bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool isBlank(std::string_view utf8) { return isBlank(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))); }

}  // namespace tinkerdesk::BlankText
