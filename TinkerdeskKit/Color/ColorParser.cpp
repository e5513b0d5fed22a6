/*
 * Reads colours from user text and decides whether a text is written as a colour literal. parse
 * trims and lower-cases once, then tries hex, functional notation and CSS names in that order; the
 * first success wins. parseFunctional splits the text at the parentheses and hands it to
 * parseModern for oklch, oklab and color, or to parseLegacy for the rgb, hsl and hsb family. The
 * helpers work on views into the caller's text and report failure as an empty optional, which
 * parse turns into its single error. Names are compared exactly, so text must be lower case before
 * it gets to parseFunctional.
 */
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

std::string_view description(ColorParseError error) noexcept {
    switch (error) {
    case ColorParseError::unrecognized: return "Not a recognised colour.";
    }
    return "Not a recognised colour.";
}

namespace ColorTool {

namespace {

// Longest text the literal test looks at, in characters.
constexpr std::size_t literalCharacterLimit = 64;

// Pieces between commas, spaces and tabs; empty pieces dropped.
std::vector<std::string_view> components(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is stored by the same branch.
    // "1, 2 3" gives three pieces; commas and blanks can be mixed freely, and "1,,2" gives two.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == ' ' || text[i] == '\t') {
            if (i > start) parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The needle must not be empty: an empty one would be found again at the same position and the
// loop would never advance.
std::string removingAll(std::string_view text, std::string_view needle) {
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, from)) {
        out.append(text.substr(from, at - from));
        from = at + needle.size();
    }
    out.append(text.substr(from));
    return out;
}

// The whole text as a C-locale strtod number, finite.
std::optional<double> plainNumber(std::string_view text) {
    const std::optional<double> value = Numbers::parseDouble(text);
    // Infinities and NaN are refused here, so no component reaches the colour arithmetic as one.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A number with one optional trailing "%", and whether it had it.
struct MaybePercent {
    double value;
    bool percent;
};

std::optional<MaybePercent> numberWithOptionalPercent(std::string_view text) {
    const bool percent = text.ends_with('%');
    if (percent) text.remove_suffix(1);
    const std::optional<double> value = plainNumber(text);
    if (!value) return std::nullopt;
    // The value stays unscaled ("50%" gives 50 and true), because the callers divide by different
    // amounts or only need the flag.
    return MaybePercent{*value, percent};
}

// Legacy alpha: a number or a percentage of 1.
std::optional<double> legacyAlpha(std::string_view text) {
    // Text cut off behind a slash still has its blanks, as in "rgb(1 2 3 / 50%)", so it is trimmed
    // before the "%" test.
    const auto alpha = numberWithOptionalPercent(ASCII::trimmed(text, ASCII::spacesAndTabs));
    if (!alpha) return std::nullopt;
    return alpha->percent ? alpha->value / 100 : alpha->value;
}

std::optional<RGBAColor> parseLegacy(std::string_view name, std::string_view arguments) {
    // The trailing "a" changes nothing: the number of components decides whether there is an
    // alpha, so "rgb(1,2,3,0.5)" and "rgba(1,2,3)" are both read.
    const bool isRGB = name == "rgb" || name == "rgba";
    const bool isHSL = name == "hsl" || name == "hsla";
    const bool isHSB = name == "hsb" || name == "hsba" || name == "hsv" || name == "hsva";
    if (!isRGB && !isHSL && !isHSB) return std::nullopt;

    std::optional<std::string_view> alphaText;
    std::string_view body = arguments;
    if (const std::size_t slash = arguments.find('/'); slash != std::string_view::npos) {
        alphaText = arguments.substr(slash + 1);
        body = arguments.substr(0, slash);
    }
    const std::vector<std::string_view> parts = components(body);
    // A slash already supplies the alpha, so exactly three components must precede it; without
    // one, a fourth component is the alpha. A second slash stays in the alpha text and makes its
    // number fail.
    if (alphaText) {
        if (parts.size() != 3) return std::nullopt;
    } else if (parts.size() == 4) {
        alphaText = parts[3];
    } else if (parts.size() != 3) {
        return std::nullopt;
    }
    double alpha = 1;
    if (alphaText) {
        const std::optional<double> read = legacyAlpha(*alphaText);
        if (!read) return std::nullopt;
        alpha = *read;
    }

    if (isRGB) {
        double channels[3];
        for (int i = 0; i < 3; ++i) {
            const auto channel = numberWithOptionalPercent(parts[i]);
            if (!channel) return std::nullopt;
            // Chosen per channel, so units may be mixed: "50%" gives 0.5 and "128" gives about
            // 0.502.
            channels[i] = channel->value / (channel->percent ? 100 : 255);
        }
        return RGBAColor(channels[0], channels[1], channels[2], alpha);
    }

    // "210deg" becomes "210". The temporary string lives until the call returns, and the result
    // holds only numbers, so nothing points into it afterwards.
    const auto hue = numberWithOptionalPercent(removingAll(parts[0], "deg"));
    auto saturation = numberWithOptionalPercent(parts[1]);
    auto third = numberWithOptionalPercent(parts[2]);
    if (!hue || !saturation || !third) return std::nullopt;
    double s = saturation->value;
    double t = third->value;
    // "hsl(210, 0.5, 0.4)": two bare fractions mean fractions of 100 %.
    if (!saturation->percent && !third->percent && s <= 1 && t <= 1 && s + t > 0) {
        // Both values must be bare and at most 1: the pair 1 and 1 becomes 100 and 100, while 1
        // and 50 stays 1 % and 50 %.
        s *= 100;
        t *= 100;
    }
    return isHSL ? RGBAColor::fromHSL(hue->value, s, t, alpha) : RGBAColor::fromHSB(hue->value, s, t, alpha);
}

// Modern component: a percentage of `scale`, or a plain number that is read
// as a percentage when it exceeds the threshold ("70" lightness is 0.7).
std::optional<double> modernComponent(std::string_view text, double scale,
                                      std::optional<double> threshold = std::nullopt) {
    if (text.ends_with('%')) {
        const std::optional<double> value = plainNumber(text.substr(0, text.size() - 1));
        if (!value) return std::nullopt;
        // With a scale of 0.4, "50%" gives 0.2.
        return scale * *value / 100;
    }
    std::optional<double> value = plainNumber(text);
    // The threshold itself is not exceeded: with 1.0, "1" stays 1 while "1.5" becomes 0.015.
    // Without a threshold, plain numbers pass unchanged.
    if (value && threshold && *value > *threshold) *value /= 100;
    return value;
}

std::optional<RGBAColor> parseModern(std::string_view name, std::string_view arguments) {
    double alpha = 1;
    std::string_view body = arguments;
    // The alpha is taken off first, because components does not split at a slash. This is the only
    // way to give one here; a fourth bare component is not taken as alpha.
    if (const std::size_t slash = arguments.find('/'); slash != std::string_view::npos) {
        const std::optional<double> read =
            modernComponent(ASCII::trimmed(arguments.substr(slash + 1), ASCII::spacesAndTabs), 1);
        if (!read) return std::nullopt;
        alpha = *read;
        body = arguments.substr(0, slash);
    }
    const std::vector<std::string_view> parts = components(body);

    if (name == "oklch" || name == "oklab") {
        if (parts.size() != 3) return std::nullopt;
        // Only lightness passes a threshold, so "70%", "70" and "0.7" all mean 0.7.
        const std::optional<double> l = modernComponent(parts[0], 1, 1.0);
        if (!l) return std::nullopt;
        if (name == "oklab") {
            // For these axes, and for the chroma below, 100 % stands for 0.4; a plain number is
            // used as it is.
            const std::optional<double> a = modernComponent(parts[1], 0.4);
            const std::optional<double> b = modernComponent(parts[2], 0.4);
            if (!a || !b) return std::nullopt;
            return ColorSpaces::color(OKLab{*l, *a, *b}, alpha);
        }
        const std::optional<double> c = modernComponent(parts[1], 0.4);
        std::optional<double> h = modernComponent(removingAll(parts[2], "deg"), 1);
        // Only the hue accepts "none", read as 0 degrees; in another component the word fails as a
        // number.
        if (!h && parts[2] == "none") h = 0;
        if (!c || !h) return std::nullopt;
        return ColorSpaces::oklch(*l, *c, *h, alpha);
    }

    // color(<space> v v v)
    if (parts.size() != 4) return std::nullopt;
    double values[3];
    for (int i = 0; i < 3; ++i) {
        // The first piece is the name of the space, so the values start at index 1.
        const std::optional<double> value = modernComponent(parts[i + 1], 1);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    const std::string_view space = parts[0];
    // Only the clamped colour is kept; whether it lay inside sRGB is dropped, so a P3 colour
    // outside sRGB is still accepted.
    if (space == "display-p3") return ColorSpaces::fromDisplayP3(values[0], values[1], values[2], alpha).color;
    if (space == "srgb") return RGBAColor(values[0], values[1], values[2], alpha);
    if (space == "srgb-linear") return ColorSpaces::encodeSRGB(values[0], values[1], values[2], alpha);
    return std::nullopt;
}

}  // namespace

std::optional<RGBAColor> parseFunctional(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || !text.ends_with(')')) return std::nullopt;
    const std::string_view name = ASCII::trimmed(text.substr(0, open), ASCII::spacesAndTabs);
    // The "(" and the final ")" are different characters, so the length cannot go below zero. For
    // "rgb(1,2,3)" open is 3 and the size 10, which leaves the 5 characters "1,2,3".
    const std::string_view arguments = text.substr(open + 1, text.size() - open - 2);
    if (name == "oklch" || name == "oklab" || name == "color") return parseModern(name, arguments);
    return parseLegacy(name, arguments);
}

Expected<RGBAColor, ColorParseError> parse(std::string_view text) {
    const std::string lowered = Unicode::lowercased(Unicode::trimmed(text));
    if (lowered.empty()) return Unexpected(ColorParseError::unrecognized);
    // Tried first, so bare digits such as "abc" are read as hex.
    if (const auto color = parseHex(lowered)) return *color;
    if (const auto color = parseFunctional(lowered)) return *color;
    // "Light Goldenrod Yellow" names lightgoldenrodyellow.
    const std::string name = removingAll(lowered, " ");
    const auto& names = cssNamedColors();
    if (const auto found = names.find(name); found != names.end()) {
        // The table stores bare hex digits, a form that parseHex accepts.
        if (const auto color = parseHex(found->second)) return *color;
    }
    return Unexpected(ColorParseError::unrecognized);
}

bool looksLikeColorLiteral(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    // Clipboard texts can be huge; lower-casing never halves the number of
    // characters, so anything past twice the limit is out before any copying.
    if (Unicode::byteOffsetOfCharacter(trimmed, 2 * literalCharacterLimit) < trimmed.size()) return false;
    const std::string lowered = Unicode::lowercased(trimmed);
    // The test above is a cheap bound on the original text; this one applies the actual limit to
    // the lower-cased text.
    if (Unicode::characterCount(lowered) > literalCharacterLimit) return false;
    if (lowered.starts_with('#')) return parseHex(lowered).has_value();
    // The first four have no parenthesis so that "rgba(" and "hsla(" match too. A word that merely
    // starts with one, such as "rgbish", is turned down by parseFunctional for lack of a "(".
    for (const std::string_view prefix : {"rgb", "hsl", "hsb", "hsv", "oklch(", "oklab(", "color("}) {
        if (lowered.starts_with(prefix)) return parseFunctional(lowered).has_value();
    }
    return false;
}

}  // namespace ColorTool

}  // namespace tinkerdesk
