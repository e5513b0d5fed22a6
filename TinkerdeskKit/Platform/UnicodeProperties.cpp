#include "TinkerdeskKit/Platform/UnicodeProperties.h"

#include <unicode/uchar.h>

namespace tinkerdesk::UnicodeProperties {

bool isAlphabetic(char32_t scalar) noexcept {
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_ALPHABETIC) != 0;
}

bool isWhiteSpace(char32_t scalar) noexcept {
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_WHITE_SPACE) != 0;
}

}  // namespace tinkerdesk::UnicodeProperties
