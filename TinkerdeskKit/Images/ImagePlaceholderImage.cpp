/*
 * Turns a placeholder request into a checked layout and, from that layout, into SVG text. svg
 * calls layout first and passes its error on, so text reaches the output only after the sides and
 * both colours were accepted. layout takes a font size from the request or falls back to
 * autoFontSize, which needs the label already split into lines. Nothing is kept between calls, and
 * the format lookups rest on one table shared by rawValue and title.
 */
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// Indexed by the enum's numeric value, so the rows must stay in the declaration order png, jpeg,
// svg; raw value first, title second.
constexpr std::string_view formatRows[][2] = {{"png", "PNG"}, {"jpeg", "JPEG"}, {"svg", "SVG"}};

// An optional sign, then ASCII digits only, within 64 bits.
std::optional<std::int64_t> readInteger(std::string_view token) {
    // A plus is stripped here, and the next character must then be a digit, so "+-5" is refused
    // instead of being read as -5.
    if (token.starts_with('+')) {
        token.remove_prefix(1);
        if (token.empty() || token.front() < '0' || token.front() > '9') return std::nullopt;
    }
    return Numbers::parseInteger(token);
}

std::string svgNumber(double value) {
    // Whole values are written without a decimal part, the rest with one decimal. The 9e15 bound
    // keeps the cast well inside 64 bits.
    if (value == std::round(value) && std::fabs(value) < 9e15) return Numbers::integerText(static_cast<std::int64_t>(value));
    return Numbers::fixed(value, 1);
}

std::string colourText(const RGBAColor& color) {
    // Opacity is judged after rounding alpha to eight bits: 0.999 gives 254.7, rounds to 255 and
    // is written as hex, while 0.99 rounds to 252 and keeps its alpha through the rgb form.
    const bool opaque = std::round(color.alpha * 255) == 255;
    return ColorTool::format(color, opaque ? ColorFormat::hex : ColorFormat::rgb, true);
}

// Works in a single pass over the input, so the ampersands it inserts are not escaped again. Bytes
// of multi-byte UTF-8 characters never equal these ASCII characters and pass through unchanged.
std::string escaped(std::string_view line) {
    std::string out;
    for (char c : line) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

namespace ImagePlaceholderFormats {

std::string_view rawValue(ImagePlaceholderFormat format) noexcept { return formatRows[static_cast<std::size_t>(format)][0]; }
std::string_view title(ImagePlaceholderFormat format) noexcept { return formatRows[static_cast<std::size_t>(format)][1]; }
ImageFileFormat file(ImagePlaceholderFormat format) noexcept {
    switch (format) {
        case ImagePlaceholderFormat::png: return ImageFileFormat::png;
        case ImagePlaceholderFormat::jpeg: return ImageFileFormat::jpeg;
        case ImagePlaceholderFormat::svg: return ImageFileFormat::svg;
    }
    return ImageFileFormat::png;
}
std::optional<ImagePlaceholderFormat> fromRawValue(std::string_view raw) noexcept {
    for (ImagePlaceholderFormat format : allCases)
        if (rawValue(format) == raw) return format;
    return std::nullopt;
}

}  // namespace ImagePlaceholderFormats

namespace ImagePlaceholder {

// Splits the text at separators and drops each piece that isn't an integer, which is how "w 800 h
// 600" leaves 800 and 600. Lowercasing first lets a capital X separate too. "800x600x2" leaves
// three numbers and is refused.
std::optional<ImagePixelSize> parseSize(std::string_view text) {
    const std::string lower = Unicode::lowercased(text);
    std::vector<std::int64_t> numbers;
    std::size_t start = 0, i = 0;
    const auto flush = [&](std::size_t end) {
        // Neighbouring separators, as in "800 x 600", leave empty pieces, which are skipped here.
        if (end > start)
            if (const auto n = readInteger(std::string_view(lower).substr(start, end - start))) numbers.push_back(*n);
    };
    while (i < lower.size()) {
        // Decoded by scalar, not by byte, because the multiplication sign takes two bytes in
        // UTF-8; start must move past the whole sequence.
        const auto decoded = Unicode::decodeScalar(lower, i);
        const char32_t c = decoded.scalar;
        if (!decoded.malformed && (c == U'x' || c == U'\u00D7' || c == U'*' || c == U',' || c == U' ')) {
            flush(i);
            start = i + decoded.length;
        }
        i += decoded.length;
    }
    // The last piece has no separator behind it, so it is flushed by hand.
    flush(lower.size());
    if (numbers.size() != 2 || numbers[0] < 1 || numbers[1] < 1) return std::nullopt;
    return ImagePixelSize{numbers[0], numbers[1]};
}

// Takes the smaller of a height share and a width share, rounded and held between 6 and 400. For
// 1200 by 630 and one line of 10 characters, height gives 157.5 and width 840 / 5.8 = 144.8, so
// the size is 145.
double autoFontSize(std::int64_t width, std::int64_t height, const std::vector<std::string>& lines) {
    const double n = static_cast<double>(lines.size());
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, Unicode::characterCount(line));
    // An empty list counts as one line here, and a blank line as one character below, so neither
    // division has a zero divisor.
    const double a = static_cast<double>(height) * 0.25 / (lines.empty() ? 1.0 : n);
    const double b = static_cast<double>(width) * 0.7 / (0.58 * static_cast<double>(std::max<std::size_t>(longest, 1)));
    const double s = std::min(a, b);
    if (s > 400) return 400;
    return std::max(6.0, std::round(s));
}

Expected<ImagePlaceholderLayout, ImagePackError> layout(const ImagePlaceholderSpec& spec) {
    if (spec.width < 1 || spec.width > maxSide || spec.height < 1 || spec.height > maxSide)
        return Unexpected(ImagePackError("Width and height must be between 1 and 8192 px."));
    const auto background = ColorTool::parse(spec.background);
    if (!background)
        return Unexpected(
            ImagePackError("Background \u201C" + MessageQuote::excerpt(spec.background) + "\u201D isn't a colour."));
    const auto foreground = ColorTool::parse(spec.foreground);
    if (!foreground)
        return Unexpected(
            ImagePackError("Text colour \u201C" + MessageQuote::excerpt(spec.foreground) + "\u201D isn't a colour."));
    std::string text(Unicode::trimmed(spec.label));
    if (text.empty()) text = defaultLabel(spec.width, spec.height);
    // Starting with one line keeps lines.back() valid and the result non-empty.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The typed break is two characters, a backslash and an n, and the extra step skips the n.
        // A backslash at the very end stays as text.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            lines.emplace_back();
            ++i;
        } else if (text[i] == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    // A requested size is capped at 2000 but has no lower bound; NaN fails the comparison and gets
    // the automatic size.
    const double fontSize = spec.fontSize > 0 ? std::min(spec.fontSize, 2000.0) : autoFontSize(spec.width, spec.height, lines);
    return ImagePlaceholderLayout{{spec.width, spec.height}, *background, *foreground, std::move(lines), fontSize};
}

Expected<std::string, ImagePackError> svg(const ImagePlaceholderSpec& spec) {
    const auto result = layout(spec);
    if (!result) return Unexpected(result.error());
    const std::string w = Numbers::integerText(spec.width), h = Numbers::integerText(spec.height);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w +
                      " " + h + "\">";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"" + colourText(result->background) + "\"/>";
    out += "<text fill=\"" + colourText(result->foreground) +
           "\" font-family=\"-apple-system, BlinkMacSystemFont, 'Helvetica Neue', Arial, sans-serif\" font-size=\"" +
           svgNumber(result->fontSize) + "\" font-weight=\"600\" text-anchor=\"middle\" dominant-baseline=\"central\">";
    const double x = static_cast<double>(spec.width) * 0.5;
    const double lineHeight = 1.2 * result->fontSize;
    const double n = static_cast<double>(result->lines.size());
    for (std::size_t i = 0; i < result->lines.size(); ++i) {
        // Centres the block of lines on the middle of the picture. With height 630, font size 100
        // and two lines, the line height is 120 and the lines sit at 255 and 375.
        const double y = static_cast<double>(spec.height) * 0.5 - (n - 1) * lineHeight * 0.5 + static_cast<double>(i) * lineHeight;
        // The label is the one piece of typed text copied into the markup, so it has to be
        // escaped; the colours are written from their parsed values.
        out += "<tspan x=\"" + svgNumber(x) + "\" y=\"" + svgNumber(y) + "\">" + escaped(result->lines[i]) + "</tspan>";
    }
    out += "</text></svg>";
    return out;
}

// Uses the sides as given, without the range check that layout makes.
std::string fileName(const ImagePlaceholderSpec& spec, ImagePlaceholderFormat format) {
    return "placeholder-" + Numbers::integerText(spec.width) + "x" + Numbers::integerText(spec.height) + "." +
           std::string(ImageFileFormats::fileExtension(ImagePlaceholderFormats::file(format)));
}

}  // namespace ImagePlaceholder

}  // namespace tinkerdesk
