#pragma once
// SVG to CSS: a compact SVG with the namespace declarations a standalone
// image needs, and two data URIs (percent-encoded and Base64) ready to paste
// into a style sheet as background-image.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

enum class SVGCSSEncoding : std::uint8_t { urlEncoded, base64 };

inline constexpr std::array<EnumRow<SVGCSSEncoding>, 2> svgCSSEncodingTable{{
    {SVGCSSEncoding::urlEncoded, "URL-encoded"},
    {SVGCSSEncoding::base64, "Base64"},
}};

inline constexpr std::string_view rawValue(SVGCSSEncoding e) noexcept { return enumRawValue(svgCSSEncodingTable, e); }
inline constexpr std::optional<SVGCSSEncoding> svgCSSEncodingFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(svgCSSEncodingTable, text);
}

struct SVGCSSOutcome {
    std::string minified;
    std::string urlEncodedURI;
    std::string base64URI;
    std::optional<SourceError> error = std::nullopt;

    static const SVGCSSOutcome& empty() {
        static const SVGCSSOutcome value{};
        return value;
    }
    const std::string& uri(SVGCSSEncoding encoding) const;
    // background-image: url("…"); or nothing when that URI is empty.
    std::string css(SVGCSSEncoding encoding) const;
    std::int64_t bytes(SVGCSSEncoding encoding) const;

    friend bool operator==(const SVGCSSOutcome&, const SVGCSSOutcome&) = default;
};

namespace SVGToCSS {

inline constexpr std::string_view svgNamespace = "http://www.w3.org/2000/svg";
inline constexpr std::string_view xlinkNamespace = "http://www.w3.org/1999/xlink";

SVGCSSOutcome convert(std::string_view text);
std::string urlEncode(std::string_view text);
std::string minify(std::string_view document, const std::vector<MarkupTool::Token>& tokens, std::int64_t rootOffset);
std::string addNamespaces(std::string_view tag, std::string_view document);
bool canSwapQuotes(std::string_view text);

}  // namespace SVGToCSS

}  // namespace tinkerdesk
