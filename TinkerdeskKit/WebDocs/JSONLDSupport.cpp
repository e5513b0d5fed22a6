#include "TinkerdeskKit/WebDocs/JSONLDSupport.h"

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::WebDocsSupport {

namespace {

bool isBlankScalar(char32_t scalar) noexcept { return Unicode::isWhitespace(scalar) && !Unicode::isNewline(scalar); }

}  // namespace

std::string_view trimBlanks(std::string_view text) noexcept {
    std::size_t start = 0;
    while (start < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, start);
        if (!isBlankScalar(d.scalar)) break;
        start += d.length;
    }
    std::size_t end = text.size();
    while (end > start) {
        const Unicode::DecodedScalar d = Unicode::decodeScalarBefore(text, end);
        if (!isBlankScalar(d.scalar)) break;
        end -= d.length;
    }
    return text.substr(start, end - start);
}

std::string fmt(double value, int places) { return WebCSS::fmt(value, places); }

bool isCSSColor(std::string_view text) { return WebCSS::parseColor(text).has_value(); }

}  // namespace tinkerdesk::WebDocsSupport
