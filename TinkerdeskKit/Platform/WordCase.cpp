/*
 * Converts UTF-8 to ICU's UTF-16 string, title-cases it there with ICU's own word breaking, and
 * converts the result back to UTF-8.
 */
#include "TinkerdeskKit/Platform/WordCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tinkerdesk {

std::string titleCased(std::string_view text) {
    icu::UnicodeString string =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    string.toTitle(nullptr, icu::Locale::getRoot());
    std::string out;
    string.toUTF8String(out);
    return out;
}

}  // namespace tinkerdesk
