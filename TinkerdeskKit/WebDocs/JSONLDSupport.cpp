#include "TinkerdeskKit/WebDocs/JSONLDSupport.h"

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

#if !TINKERDESK_WEBDOCS_HAS_WEBCSS
#include <cmath>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#endif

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

#if TINKERDESK_WEBDOCS_HAS_WEBCSS

std::string fmt(double value, int places) { return WebCSS::fmt(value, places); }

bool isCSSColor(std::string_view text) { return WebCSS::parseColor(text).has_value(); }

#else

std::string fmt(double value, int places) {
    if (!std::isfinite(value)) return "0";
    const double scale = std::pow(10.0, places);
    double rounded = std::round(value * scale) / scale;  // std::round takes halves away from zero
    if (!std::isfinite(rounded)) rounded = value;
    if (rounded == 0) rounded = 0;  // no "-0"
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
        return Numbers::integerText(static_cast<std::int64_t>(rounded));
    std::string text = Numbers::fixed(rounded, places);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

bool isCSSColor(std::string_view text) {
    const std::string lower = Unicode::lowercased(trimBlanks(text));
    if (lower == "transparent") return true;
    return ColorTool::parse(lower).has_value();
}

#endif

}  // namespace tinkerdesk::WebDocsSupport
