/*
 * Derives sets of swatches from one base colour and writes a set out as CSS, Tailwind, Swift or
 * JSON text. parseBase turns typed text into an opaque colour for the generators. scale and
 * harmony work in OKLab lightness, chroma and hue, read by readLCH and brought back into sRGB by
 * inGamut, while tints, shades and tones mix the sRGB channels directly through ramp. exportText
 * accepts the swatches of any generator and derives its variable names from the swatch names, so
 * the wording of those names matters. Apart from constant tables no state is held.
 */
#include "TinkerdeskKit/CSS/ColorShadesPalette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "TinkerdeskKit/Color/ColorSpaces.h"
#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::ColorShadesPalette {

namespace {

// OKLab lightness for each entry of scaleSteps, from light to dark. The first and last values are
// repeated as literals in scale, so a change here must be made there too.
constexpr std::array<double, 11> lightnessTargets{0.971, 0.936, 0.885, 0.808, 0.711, 0.637,
                                                  0.555, 0.483, 0.420, 0.373, 0.268};
// Share of the peak chroma at each step, fullest in the middle and weak at both ends. No entry may
// be 0, because scale divides by the anchor's.
constexpr std::array<double, 11> chromaFactors{0.08, 0.17, 0.32, 0.55, 0.82, 1.0, 1.0, 0.92, 0.78, 0.64, 0.45};

// Goes from sRGB through linear light to OKLab, then to polar form with the hue in degrees,
// negative angles being moved up by 360.
LCH readLCH(const RGBAColor& color) {
    const auto linear = ColorSpaces::linearSRGB(color.red, color.green, color.blue);
    const OKLab lab = ColorSpaces::oklabFromLinearSRGB(linear.red, linear.green, linear.blue);
    const double c = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    double h = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    if (h < 0) h += 360;
    // For a grey, a and b are only rounding noise and their angle means nothing, so the hue is
    // fixed at 0.
    if (c < 0.000001) h = 0;
    return {lab.l, c, h};
}

// Inverse of readLCH up to linear light. The channels may fall outside 0 to 1, which is what fits
// tests.
ColorSpaces::RGB linearFromLCH(double l, double c, double h) {
    const double radians = h * std::numbers::pi / 180;
    return ColorSpaces::linearSRGBFromOKLab(OKLab{l, c * std::cos(radians), c * std::sin(radians)});
}

bool fits(const ColorSpaces::RGB& rgb) {
    // The small margin absorbs rounding, so a colour on the very edge, such as white, is not taken
    // for out of range. NaN fails both comparisons and does not fit.
    const auto within = [](double x) { return x >= -0.000001 && x <= 1.000001; };
    return within(rgb.red) && within(rgb.green) && within(rgb.blue);
}

// clamp would hand NaN straight through, so it is turned into 0 first.
double channel(double x) { return std::isnan(x) ? 0 : std::clamp(x, 0.0, 1.0); }

RGBAColor opaqueClamped(const RGBAColor& c) {
    RGBAColor out;
    out.red = channel(c.red);
    out.green = channel(c.green);
    out.blue = channel(c.blue);
    out.alpha = 1;
    return out;
}

// Moves each channel from the base toward target in even steps, leaving out both end points: 4
// steps give 20%, 40%, 60% and 80%.
std::vector<ColorShadesSwatch> ramp(const RGBAColor& base, int steps, std::string_view word, double target) {
    // Anything below 2 gives a single swatch at 50%, and more than 20 is cut to 20. At 20 the
    // steps lie about 4.8% apart, so the rounded percentages in the names still differ.
    const int n = steps < 2 ? 1 : std::min(steps, 20);
    std::vector<ColorShadesSwatch> out;
    for (int k = 1; k <= n; ++k) {
        const double t = static_cast<double>(k) / (n + 1);
        RGBAColor c;
        c.red = channel(base.red + (target - base.red) * t);
        c.green = channel(base.green + (target - base.green) * t);
        c.blue = channel(base.blue + (target - base.blue) * t);
        // The base's transparency carries over, unlike in scale, where each swatch is opaque.
        c.alpha = channel(base.alpha);
        out.push_back({std::string(word) + " " + Numbers::fixed(std::round(t * 100), 0) + "%", c});
    }
    return out;
}

}  // namespace

// Fits a colour into sRGB by lowering chroma alone, so lightness and hue hold where clipping
// channels would shift them.
RGBAColor inGamut(double l, double c, double h) {
    const double chroma = (std::isnan(c) || c < 0) ? 0 : c;
    ColorSpaces::RGB rgb = linearFromLCH(l, chroma, h);
    if (!fits(rgb)) {
        // Bisection: low is 0 or a chroma that fitted, high is one that did not. After 24 halvings
        // a starting chroma of 0.4 is narrowed to about 0.00000002.
        double low = 0, high = chroma;
        for (int i = 0; i < 24; ++i) {
            const double mid = (low + high) * 0.5;
            if (fits(linearFromLCH(l, mid, h))) low = mid;
            else high = mid;
        }
        // Uses low, not the last midpoint, which may be one that did not fit.
        rgb = linearFromLCH(l, low, h);
    }
    return ColorSpaces::encodeSRGB(rgb.red, rgb.green, rgb.blue, 1);
}

int anchorIndex(const RGBAColor& color) {
    const double l = readLCH(color).l;
    if (std::isnan(l)) return 0;
    int best = 0;
    double distance = std::fabs(lightnessTargets[0] - l);
    for (int k = 1; k < 11; ++k) {
        const double d = std::fabs(lightnessTargets[static_cast<std::size_t>(k)] - l);
        // The strict comparison leaves a tie with the earlier, lighter step.
        if (d < distance) best = k, distance = d;
    }
    return best;
}

// Places the base at one step, the anchor, and builds the other ten around it with the same hue.
std::vector<ColorShadesSwatch> scale(const RGBAColor& base, std::optional<int> pinnedStep) {
    const LCH lch = readLCH(base);
    int anchor = -1;
    if (pinnedStep) {
        const auto at = std::find(scaleSteps.begin(), scaleSteps.end(), *pinnedStep);
        if (at != scaleSteps.end()) anchor = static_cast<int>(at - scaleSteps.begin());
    }
    // Covers both no pinned step and one that scaleSteps does not contain.
    if (anchor < 0) anchor = anchorIndex(base);
    // The ends stretch when the base lies beyond the targets. With a base lightness of 0.99, light
    // becomes 0.99 and no step above the anchor is aimed darker than the base.
    const double dark = std::min(lch.l, 0.268);
    const double light = std::max(lch.l, 0.971);
    const double ta = lightnessTargets[static_cast<std::size_t>(anchor)];
    // Scales the chroma curve to pass through the base: chroma 0.11 at a step with factor 0.55
    // means a peak of 0.2.
    const double peak = lch.c / chromaFactors[static_cast<std::size_t>(anchor)];
    std::vector<ColorShadesSwatch> out;
    for (int i = 0; i < 11; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ColorShadesSwatch swatch{std::to_string(scaleSteps[k]), {}};
        if (i == anchor) {
            // The base is taken directly and not through OKLab and back, so its channels pick up
            // no rounding.
            swatch.color = opaqueClamped(base);
        } else {
            // Keeps the spacing of the targets but stretches it between the base and each end.
            // With anchor 5 and base lightness 0.62, step 4 lies 0.074 / 0.334 of the way up to
            // 0.971, about 0.698; step 0 lands on 0.971 and step 10 on 0.268.
            const double li = i < anchor ? lch.l + (lightnessTargets[k] - ta) / std::max(0.971 - ta, 0.000000001) * (light - lch.l)
                                         : lch.l - (ta - lightnessTargets[k]) / std::max(ta - 0.268, 0.000000001) * (lch.l - dark);
            swatch.color = inGamut(li, chromaFactors[k] * peak, lch.h);
        }
        out.push_back(std::move(swatch));
    }
    return out;
}

std::vector<ColorShadesSwatch> tints(const RGBAColor& base, int steps) { return ramp(base, steps, "Tint", 1); }
std::vector<ColorShadesSwatch> shades(const RGBAColor& base, int steps) { return ramp(base, steps, "Shade", 0); }
// Tones head for the middle grey #808080, where tints go to white (1) and shades to black (0).
std::vector<ColorShadesSwatch> tones(const RGBAColor& base, int steps) { return ramp(base, steps, "Tone", 128.0 / 255); }

std::vector<ColorShadesSwatch> harmony(const RGBAColor& base, ColorShadesHarmony kind) {
    // Hue turns in degrees, in output order; the analogous set therefore has the base in the
    // middle.
    std::vector<int> offsets;
    switch (kind) {
    case ColorShadesHarmony::complementary: offsets = {0, 180}; break;
    case ColorShadesHarmony::analogous: offsets = {-30, 0, 30}; break;
    case ColorShadesHarmony::triadic: offsets = {0, 120, 240}; break;
    case ColorShadesHarmony::splitComplementary: offsets = {0, 150, 210}; break;
    case ColorShadesHarmony::tetradic: offsets = {0, 90, 180, 270}; break;
    }
    const LCH lch = readLCH(base);
    std::vector<ColorShadesSwatch> out;
    for (int d : offsets) {
        if (d == 0) {
            // The base goes out untouched, alpha included, while the turned colours come from
            // inGamut and are opaque.
            out.push_back({"Base", base});
            continue;
        }
        // fmod keeps the sign of its first argument: hue 10 turned by -30 gives -20, which the
        // next line makes 340.
        double h = std::fmod(lch.h + d, 360.0);
        if (h < 0) h += 360;
        // Negative turns are written with U+2212, not a hyphen. uniqueTokens looks for exactly
        // that character, so the two must change together.
        out.push_back({std::string(d > 0 ? "+" : "\u2212") + std::to_string(std::abs(d)) + "\u00B0",
                       inGamut(lch.l, lch.c, h)});
    }
    return out;
}

Expected<RGBAColor, WebPackError> parseBase(std::string_view text) {
    const std::string_view t = Unicode::trimmed(text);
    if (t.empty())
        return Unexpected(WebPackError("Enter a colour, e.g. #3B82F6, rgb(59 130 246) or oklch(62% 0.19 260)."));
    if (Unicode::characterCount(t) > 200)
        return Unexpected(WebPackError("Enter a single colour (hex, rgb(), hsl(), oklch() or a CSS name)."));
    const auto parsed = ColorTool::parse(t);
    if (!parsed) {
        std::string shown(Unicode::prefixCharacters(t, 40));
        // The ellipsis appears only if the 40-character cut removed something.
        if (shown.size() < t.size()) shown += "\u2026";
        return Unexpected(WebPackError("\u201C" + shown + "\u201D isn't a recognised colour."));
    }
    // Transparency in the typed colour is dropped here.
    return opaqueClamped(parsed.value());
}

// --- Exports -------------------------------------------------------------

std::string tokenName(std::string_view text) {
    // Makes a name usable in a variable: "My Brand!! 2" becomes "my-brand-2". Letters and digits
    // of other scripts stay.
    const std::string lowered = Unicode::lowercased(text);
    std::string replaced;
    Unicode::forEachCharacter(lowered, [&](std::string_view c, std::size_t) {
        if (Unicode::isLetter(c) || Unicode::isNumber(c)) replaced.append(c);
        else replaced.push_back('-');
    });
    std::string out;
    std::size_t start = 0;
    // Joins only the non-empty pieces, so runs of hyphens shrink to one and none is left at either
    // end.
    while (start <= replaced.size()) {
        std::size_t end = replaced.find('-', start);
        if (end == std::string::npos) end = replaced.size();
        if (end > start) {
            if (!out.empty()) out.push_back('-');
            out.append(replaced, start, end - start);
        }
        start = end + 1;
    }
    // A name without a single letter or digit still needs a token, hence the fixed fallback.
    return out.empty() ? std::string("brand") : out;
}

namespace {

// True for ASCII digits with at most one sign, provided the number also fits the integer reader; a
// longer run of digits is false.
bool isWholeNumber(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Indexing text is fine here because digits was found not to be empty.
    return Numbers::parseInteger(text[0] == '+' ? text.substr(1) : text).has_value();
}

// Joins hyphenated pieces in camel case: "my-brand" becomes "myBrand" with keepFirst and "MyBrand"
// without.
std::string capitalizedPieces(std::string_view token, bool keepFirst) {
    std::string out;
    std::size_t start = 0;
    bool first = true;
    while (start <= token.size()) {
        std::size_t end = token.find('-', start);
        if (end == std::string_view::npos) end = token.size();
        const std::string_view piece = token.substr(start, end - start);
        out += (first && keepFirst) ? std::string(piece) : Unicode::capitalizedFirst(piece);
        first = false;
        start = end + 1;
    }
    return out;
}

std::string oklchText(const RGBAColor& color) {
    const LCH lch = readLCH(color);
    return "oklch(" + WebCSS::fmt(lch.l * 100, 1) + "% " + WebCSS::fmt(lch.c, 3) + " " + WebCSS::fmt(lch.h, 1) + ")";
}

// Swatch tokens made unique within one export: a leading minus sign is kept
// as "minus-", so −30° and +30° stay apart, and any other repeat gets "-2",
// "-3", so no variable, key or constant is written twice.
std::vector<std::string> uniqueTokens(const std::vector<ColorShadesSwatch>& swatches) {
    constexpr std::string_view minus = "\u2212";
    std::vector<std::string> tokens;
    std::set<std::string> used;
    for (const auto& s : swatches) {
        // tokenName would drop the minus sign like other punctuation, giving "30" for both turns
        // of an analogous set; here they come out as "minus-30" and "30".
        std::string token = s.name.starts_with(minus)
                                ? "minus-" + tokenName(std::string_view(s.name).substr(minus.size()))
                                : tokenName(s.name);
        if (used.count(token)) {
            // Each candidate is checked as well, since a numbered form can already be taken: names
            // a, a-2, a give a, a-2, a-3.
            for (int k = 2;; ++k) {
                const std::string candidate = token + "-" + std::to_string(k);
                if (!used.count(candidate)) {
                    token = candidate;
                    break;
                }
            }
        }
        used.insert(token);
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace

// Each format fills in an opening, its lines and a closing, joined at the end. Tokens are built
// once for the whole list, so lines and tokens share an index.
std::string exportText(const std::vector<ColorShadesSwatch>& swatches, std::string_view name, ColorShadesExport format) {
    const std::string t = tokenName(name);
    const std::vector<std::string> tokens = uniqueTokens(swatches);
    const auto hex = [](const RGBAColor& c) { return ColorTool::format(c, ColorFormat::hex, false); };
    std::string opening, separator = "\n", closing;
    std::vector<std::string> lines;
    switch (format) {
    case ColorShadesExport::css:
        opening = ":root {\n";
        closing = "\n}";
        for (std::size_t i = 0; i < swatches.size(); ++i)
            lines.push_back("  --" + t + "-" + tokens[i] + ": " + hex(swatches[i].color) + ";");
        break;
    case ColorShadesExport::tailwind3: {
        opening = "/** @type {import('tailwindcss').Config} */\nmodule.exports = {\n  theme: {\n    extend: {\n      "
                  "colors: {\n        '" + t + "': {\n";
        closing = "\n        },\n      },\n    },\n  },\n}";
        // Bare numeric keys only where JavaScript reads them back as the same
        // distinct names: plain digits without a sign or a leading zero (050
        // would be an octal 40), no repeats.
        std::set<std::string> seen;
        // All or nothing: one unsuitable name, as in "Tint 20%", puts quoted tokens on the whole
        // list.
        bool numeric = true;
        for (const auto& s : swatches) {
            // isWholeNumber is false for an empty name, which protects the [0] reads after it. A
            // single "0" is allowed although it starts with a zero.
            const bool plain = isWholeNumber(s.name) && s.name[0] != '+' && s.name[0] != '-' &&
                               (s.name.size() == 1 || s.name[0] != '0');
            numeric = numeric && plain && seen.insert(s.name).second;
        }
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            const std::string key = numeric ? swatches[i].name : "'" + tokens[i] + "'";
            lines.push_back("          " + key + ": '" + hex(swatches[i].color) + "',");
        }
        break;
    }
    case ColorShadesExport::tailwind4:
        opening = "@theme {\n";
        closing = "\n}";
        // Tailwind 4 makes its colour utilities from theme variables starting with --color-, so
        // that prefix has to stay.
        for (std::size_t i = 0; i < swatches.size(); ++i)
            lines.push_back("  --color-" + t + "-" + tokens[i] + ": " + oklchText(swatches[i].color) + ";");
        break;
    case ColorShadesExport::swift: {
        opening = "import SwiftUI\n\nextension Color {\n";
        closing = "\n}";
        const std::string prefix = capitalizedPieces(t, true);
        std::set<std::string> used;
        for (std::size_t i = 0; i < swatches.size(); ++i) {
            const std::string& s = tokens[i];
            // Token "500" under "brand" gives brand500, and "tint-20" gives brandTint20.
            std::string identifier = prefix + (isWholeNumber(s) ? s : capitalizedPieces(s, false));
            // An identifier cannot begin with a digit.
            if (!identifier.empty() && identifier[0] >= '0' && identifier[0] <= '9') identifier = "_" + identifier;
            // Unique tokens can still meet once their hyphens are gone: "1-2" and "12" both end as
            // brand12, so the second becomes brand12_2.
            if (used.count(identifier)) {
                for (int k = 2;; ++k) {
                    const std::string candidate = identifier + "_" + std::to_string(k);
                    if (!used.count(candidate)) {
                        identifier = candidate;
                        break;
                    }
                }
            }
            used.insert(identifier);
            const RGBAColor& c = swatches[i].color;
            // SwiftUI takes channels from 0 to 1, so they are written as they are; alpha is not
            // exported.
            lines.push_back("    static let " + identifier + " = Color(red: " + WebCSS::fmt(c.red, 3) + ", green: " +
                            WebCSS::fmt(c.green, 3) + ", blue: " + WebCSS::fmt(c.blue, 3) + ")");
        }
        break;
    }
    case ColorShadesExport::json:
        opening = "{\n  \"" + t + "\": {\n";
        // JSON allows no comma after the last entry, so the comma sits in the separator and not in
        // the lines. Tokens hold only letters, digits and hyphens and need no escaping.
        separator = ",\n";
        closing = "\n  }\n}";
        for (std::size_t i = 0; i < swatches.size(); ++i)
            lines.push_back("    \"" + tokens[i] + "\": \"" + hex(swatches[i].color) + "\"");
        break;
    }
    std::string out = opening;
    // The separator goes before every line but the first; an empty list leaves just the opening
    // and closing.
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? separator : "") + lines[i];
    return out + closing;
}

}  // namespace tinkerdesk::ColorShadesPalette
