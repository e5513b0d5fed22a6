/*
 * Answers two questions about SVG text: how large it is in CSS pixels, and how many output pixels
 * a size choice gives. inspect works on the trimmed text in order: it finds the root tag, splits
 * it into attributes, settles a width and height, then searches the whole text for features worth
 * a warning. The root is read by a small hand-written scanner, not an XML parser, so nested
 * elements are never interpreted. outputSize takes the info that inspect filled and relies on its
 * width and height being finite and above zero, since it divides by them.
 */
#include "TinkerdeskKit/Images/ImageSVGRaster.h"

#include <cmath>
#include <map>

#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

// Indexed by the numeric value of ImageSVGSizeMode, so the rows must stay in the order of its
// enumerators: scale, width, height.
constexpr std::string_view modeRows[][2] = {{"scale", "Scale"}, {"width", "Width"}, {"height", "Height"}};

ImagePackError error(std::string message) { return ImagePackError(std::move(message)); }

// Length of the white-space scalar at `at`, or 0.
std::size_t whitespaceAt(std::string_view text, std::size_t at) noexcept {
    const auto decoded = Unicode::decodeScalar(text, at);
    return decoded.length > 0 && !decoded.malformed && Unicode::isWhitespace(decoded.scalar) ? decoded.length : 0;
}

// Splits the inside of the root tag into names and values. Names are lower-cased, so viewBox must
// be looked up as "viewbox", while values keep their case and their entities are not decoded. An
// attribute without "=" gets an empty value, and a repeated name keeps its last value.
std::map<std::string, std::string> rootAttributes(std::string_view tag) {
    std::map<std::string, std::string> attributes;
    std::size_t i = 0;
    const auto skipWhitespace = [&] {
        while (i < tag.size())
            if (const std::size_t w = whitespaceAt(tag, i)) i += w;
            else break;
    };
    while (true) {
        while (i < tag.size()) {
            // Slashes count as gaps between attributes, so the one that ends a self-closing tag
            // does not become a name. The name scan below stops at a slash too, and this loop is
            // what steps over it.
            if (const std::size_t w = whitespaceAt(tag, i)) i += w;
            else if (tag[i] == '/') ++i;
            else break;
        }
        if (i >= tag.size()) break;
        const std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && tag[i] != '/' && whitespaceAt(tag, i) == 0) ++i;
        std::string name = Unicode::lowercased(tag.substr(nameStart, i - nameStart));
        skipWhitespace();
        std::string value;
        if (i < tag.size() && tag[i] == '=') {
            ++i;
            skipWhitespace();
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const char quote = tag[i++];
                // Without a closing quote find returns npos, and min turns that into the end of
                // the tag: the rest becomes the value and the outer loop ends.
                const std::size_t end = std::min(tag.find(quote, i), tag.size());
                value = std::string(tag.substr(i, end - i));
                i = end < tag.size() ? end + 1 : end;
            } else {
                const std::size_t valueStart = i;
                while (i < tag.size() && whitespaceAt(tag, i) == 0) ++i;
                value = std::string(tag.substr(valueStart, i - valueStart));
            }
        }
        attributes[std::move(name)] = std::move(value);
    }
    return attributes;
}

// Splits on spaces, commas, tabs and line breaks. Empty pieces between separators are skipped, so
// "0, 0, 240, 120" gives four numbers. Pieces that don't parse are dropped, and the box counts
// only if exactly four numbers remain with a width and height above zero.
std::optional<ImageRect> viewBoxOf(std::string_view value) {
    std::vector<double> numbers;
    std::size_t start = 0, i = 0;
    const auto flush = [&](std::size_t end) {
        if (end > start)
            if (const auto number = Numbers::parseDouble(value.substr(start, end - start))) numbers.push_back(*number);
    };
    while (i < value.size()) {
        const auto decoded = Unicode::decodeScalar(value, i);
        const char32_t c = decoded.scalar;
        const bool separator = !decoded.malformed && (c == U' ' || c == U',' || c == U'\t' || Unicode::isNewline(c));
        if (separator) {
            flush(i);
            start = i + decoded.length;
        }
        i += decoded.length;
    }
    // The last number has no separator after it, so it must be flushed here.
    flush(value.size());
    if (numbers.size() != 4 || !(numbers[2] > 0) || !(numbers[3] > 0)) return std::nullopt;
    return ImageRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// Converts a CSS length to pixels at 96 per inch: "72pt" gives 72 × 4/3 = 96. Percentages, "auto",
// unparsable text, zero and negative lengths give nullopt, which makes inspect treat the attribute
// as absent.
std::optional<double> lengthOf(std::string_view raw) {
    const std::string value = Unicode::lowercased(Unicode::trimmedHorizontal(raw));
    if (value.empty() || value.ends_with('%') || value == "auto") return std::nullopt;
    // The first matching suffix wins, so "rem" has to precede "em": "2rem" would otherwise lose
    // only "em" and leave "2r", which is not a number. The font-relative units assume a 16 px
    // font.
    static constexpr std::pair<std::string_view, double> units[] = {
        {"rem", 16.0},       {"px", 1.0},         {"pt", 4.0 / 3.0}, {"pc", 16.0}, {"mm", 96.0 / 25.4},
        {"cm", 96.0 / 2.54}, {"in", 96.0},        {"em", 16.0},      {"ex", 8.0},
    };
    std::string_view number = value;
    double factor = 1;
    for (const auto& [unit, size] : units)
        if (number.ends_with(unit)) {
            number = Unicode::trimmedHorizontal(number.substr(0, number.size() - unit.size()));
            factor = size;
            break;
        }
    const auto parsed = Numbers::parseDouble(number);
    if (!parsed) return std::nullopt;
    const double length = *parsed * factor;
    return length > 0 ? std::optional(length) : std::nullopt;
}

// Rounds to whole pixels, but never below 1, so a very thin image keeps a visible side. The
// negated comparison also sends NaN to 1.
std::int64_t side(double value) noexcept {
    const double rounded = std::round(value);
    if (!(rounded >= 1.0)) return 1;
    // Casting a double beyond the int64 range is undefined, so the value is capped just below
    // 2^63. Such a side then fails the maxSide check in outputSize.
    if (rounded >= 9.2e18) return INT64_MAX;
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

namespace ImageSVGSizeModes {

std::string_view rawValue(ImageSVGSizeMode mode) noexcept { return modeRows[static_cast<std::size_t>(mode)][0]; }
std::string_view title(ImageSVGSizeMode mode) noexcept { return modeRows[static_cast<std::size_t>(mode)][1]; }
std::optional<ImageSVGSizeMode> fromRawValue(std::string_view raw) noexcept {
    for (ImageSVGSizeMode mode : allCases)
        if (rawValue(mode) == raw) return mode;
    return std::nullopt;
}

}  // namespace ImageSVGSizeModes

namespace ImageSVGRaster {

Expected<ImageSVGInfo, ImagePackError> inspect(std::string_view markup) {
    const std::string_view text = Unicode::trimmed(markup);
    if (text.empty()) return Unexpected(error("Paste SVG markup or open an .svg file."));
    if (static_cast<std::int64_t>(text.size()) > maxBytes)
        return Unexpected(error("The SVG is larger than " + ImageBytes::label(maxBytes) + "."));
    std::size_t open = std::string_view::npos;
    for (std::size_t i = 0; i + 4 <= text.size(); ++i)
        if (ASCII::startsWithIgnoringCase(text.substr(i), "<svg")) {
            open = i;
            break;
        }
    if (open == std::string_view::npos) return Unexpected(error("No <svg> element found: this doesn't look like SVG."));
    const std::size_t close = text.find('>', open + 4);
    if (close == std::string_view::npos) return Unexpected(error("The <svg> tag is never closed."));
    // A self-closing root needs no end tag, hence the look at the character before ">". That index
    // is valid because close lies at least four characters after open.
    if (!ASCII::containsIgnoringCase(text, "</svg>") && text[close - 1] != '/')
        return Unexpected(error("Missing </svg>: the markup looks truncated."));

    const auto attributes = rootAttributes(text.substr(open + 4, close - open - 4));
    const auto attribute = [&](const char* name) -> std::optional<std::string_view> {
        const auto found = attributes.find(name);
        if (found == attributes.end()) return std::nullopt;
        return std::string_view(found->second);
    };
    ImageSVGInfo info;
    if (const auto value = attribute("viewbox")) info.viewBox = viewBoxOf(*value);
    const auto width = attribute("width") ? lengthOf(*attribute("width")) : std::nullopt;
    const auto height = attribute("height") ? lengthOf(*attribute("height")) : std::nullopt;
    const auto& box = info.viewBox;
    // Usable lengths win over the viewBox. With one length, the viewBox supplies the ratio: width
    // 480 and a 240 × 120 box give a height of 120 × 480 / 240 = 240. Without a box, the missing
    // side takes the CSS default for replaced elements, 300 wide or 150 high.
    if (width && height) {
        info.width = *width;
        info.height = *height;
    } else if (width) {
        info.width = *width;
        info.height = box ? box->height * *width / box->width : 150;
    } else if (height) {
        info.height = *height;
        info.width = box ? box->width * *height / box->height : 300;
    } else {
        info.width = box ? box->width : 300;
        info.height = box ? box->height : 150;
    }
    // Positive inputs can still overflow to infinity or shrink to zero in the ratio arithmetic
    // above, so the results are checked again.
    if (!(std::isfinite(info.width) && info.width > 0 && std::isfinite(info.height) && info.height > 0))
        return Unexpected(error("The SVG's width and height must be positive."));
    info.hasExplicitSize = width.has_value() || height.has_value();

    // One lower-cased copy serves all the searches below, so every needle and the pattern must be
    // written in lower case. These are plain text matches: a hit inside a comment or a text
    // element warns too.
    const std::string lower = Unicode::lowercased(text);
    const auto has = [&](std::string_view needle) { return lower.find(needle) != std::string::npos; };
    if (has("<foreignobject")) info.warnings.emplace_back("Embedded HTML (<foreignObject>) isn't rendered.");
    if (has("<script") || has(" onload=") || has(" onclick=")) info.warnings.emplace_back("Scripts are ignored.");
    if (has("<animate") || has("<set ")) info.warnings.emplace_back("Animations render their first frame only.");
    if (has("@font-face") || has("@import"))
        info.warnings.emplace_back("Web fonts aren't loaded: text uses system fonts.");
    // Compiled on the first call and reused afterwards. If compilation failed, this one warning
    // would be left out.
    static const auto externalReference = Regex::compile("href\\s*=\\s*[\"']https?:");
    if (externalReference && externalReference->firstMatch(lower).match)
        info.warnings.emplace_back("External images and links aren't fetched (offline).");
    if (has("<filter")) info.warnings.emplace_back("Some SVG filters may render differently than in a browser.");
    if (has("mix-blend-mode")) info.warnings.emplace_back("CSS blend modes may be ignored.");
    return info;
}

Expected<ImagePixelSize, ImagePackError> outputSize(const ImageSVGInfo& info, ImageSVGSizeMode mode, double scale,
                                                    std::int64_t pixels) {
    // Each mode reduces to one factor applied to both sides, which keeps the proportions. For a
    // 240 × 120 document, a width of 480 gives 480 / 240 = 2 and so 480 × 240. Only the argument
    // the mode uses is checked.
    double f = 0;
    switch (mode) {
        case ImageSVGSizeMode::scale:
            if (!std::isfinite(scale) || !(scale > 0)) return Unexpected(error("Enter a scale above 0."));
            f = scale;
            break;
        case ImageSVGSizeMode::width:
            if (pixels < 1) return Unexpected(error("Enter a width of at least 1 px."));
            f = static_cast<double>(pixels) / info.width;
            break;
        case ImageSVGSizeMode::height:
            if (pixels < 1) return Unexpected(error("Enter a height of at least 1 px."));
            f = static_cast<double>(pixels) / info.height;
            break;
    }
    const std::int64_t w = side(info.width * f), h = side(info.height * f);
    // Both sides are tested because the derived one may exceed the limit when the requested one
    // does not: 100 × 400 at a width of 8192 would be 32768 high.
    if (w > maxSide || h > maxSide)
        return Unexpected(error(Numbers::integerText(w) + " \u00D7 " + Numbers::integerText(h) +
                                " px is too large: the limit is 16384 px per side."));
    return ImagePixelSize{w, h};
}

}  // namespace ImageSVGRaster

}  // namespace tinkerdesk
