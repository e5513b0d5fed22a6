/*
 * Writes a layered shadow as CSS, a Tailwind class or SwiftUI modifiers, and reads pasted text
 * back into layers. layerValue is the shared base of the CSS and Tailwind forms, while swiftUI
 * formats its own numbers. For reading, readShadow finds the value in a class, a declaration or a
 * bare list, splits it into layers and hands each to readLayer. Both report problems by throwing
 * WebPackError, which parse and parseLayer run under WebCSS::catching to give the caller an
 * Expected.
 */
#include "TinkerdeskKit/CSS/BoxShadowBuilder.h"

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

RGBAColor black(double alpha) { return RGBAColor(0, 0, 0, alpha); }

BoxShadowLayer layer(double x, double y, double blur, double spread, RGBAColor color, bool inset = false) {
    return {x, y, blur, spread, color, inset};
}

}  // namespace

const BoxShadow& BoxShadow::defaultShadow() {
    static const BoxShadow shadow{{layer(0, 1, 3, 0, black(0.1)), layer(0, 8, 24, -4, black(0.12))}};
    return shadow;
}

namespace BoxShadowBuilder {

std::string layerValue(const BoxShadowLayer& l) {
    std::string out;
    if (l.inset) out += "inset ";
    // Blur is written even when it is zero: lengths are read by position, so a spread without it
    // would be taken for the blur.
    out += WebCSS::px(l.x) + " " + WebCSS::px(l.y) + " " + WebCSS::px(l.blur) + " ";
    // A zero spread can be left out because readLayer fills in 0 for an absent fourth length.
    if (l.spread != 0) out += WebCSS::fmt(l.spread, 2) + "px ";
    out += WebCSS::color(l.color, true);
    return out;
}

std::string value(const BoxShadow& shadow) {
    if (shadow.layers.empty()) return "none";
    std::string out;
    for (std::size_t i = 0; i < shadow.layers.size(); ++i) {
        if (i) out += ", ";
        out += layerValue(shadow.layers[i]);
    }
    return out;
}

std::string css(const BoxShadow& shadow) {
    // Up to one layer stays on a single line; from two on, each gets its own indented line.
    if (shadow.layers.size() < 2) return "box-shadow: " + value(shadow) + ";";
    std::string out = "box-shadow:";
    for (std::size_t i = 0; i < shadow.layers.size(); ++i) {
        out += i ? ",\n  " : "\n  ";
        out += layerValue(shadow.layers[i]);
    }
    return out + ";";
}

std::string tailwind(const BoxShadow& shadow) {
    // A Tailwind arbitrary value can't contain spaces and reads an underscore as one. The space
    // after a comma goes first, then the others become underscores: "a b, c" gives "a b,c" and
    // then "a_b,c". The last pass removes an underscore left behind a comma that had more than one
    // space.
    std::string v = WebCSS::replaceAll(value(shadow), ", ", ",");
    v = WebCSS::replaceAll(v, " ", "_");
    v = WebCSS::replaceAll(v, ",_", ",");
    return "shadow-[" + v + "]";
}

std::string swiftUI(const BoxShadow& shadow) {
    std::string out;
    for (const BoxShadowLayer& l : shadow.layers) {
        // Inset layers are dropped, so a mixed shadow yields modifiers for its outer layers alone.
        if (l.inset) continue;
        if (!out.empty()) out += "\n";
        // The radius is half the CSS blur, so a blur of 24 gives radius 12. Spread has no
        // parameter in this modifier and is not written.
        out += ".shadow(color: Color(red: " + WebCSS::fmt(l.color.red, 3) + ", green: " + WebCSS::fmt(l.color.green, 3) +
               ", blue: " + WebCSS::fmt(l.color.blue, 3) + ", opacity: " + WebCSS::fmt(l.color.alpha, 2) +
               "), radius: " + WebCSS::fmt(l.blur / 2, 2) + ", x: " + WebCSS::fmt(l.x, 2) + ", y: " +
               WebCSS::fmt(l.y, 2) + ")";
    }
    return out.empty() ? std::string("// SwiftUI .shadow can't draw inset shadows") : out;
}

namespace {

// The colour and "inset" may stand anywhere among the tokens, while the lengths are assigned in
// the order they appear: x, y, blur, spread. number serves the error texts alone.
BoxShadowLayer readLayer(std::string_view text, int number) {
    const std::string n = std::to_string(number);
    const std::vector<std::string> tokens = WebCSS::splitSpaces(text);
    if (tokens.empty()) throw WebPackError("Shadow " + n + " is empty.");
    BoxShadowLayer result;
    std::optional<RGBAColor> color;
    std::vector<double> lengths;
    for (const std::string& token : tokens) {
        if (token.size() == 5 && Unicode::lowercased(token) == "inset") {
            result.inset = true;
        } else if (const auto v = WebCSS::length(token, 16)) {
            // Tested before the push, so a fifth length is refused and lengths never exceeds four.
            if (lengths.size() == 4) throw WebPackError("Shadow " + n + " has more than four lengths.");
            lengths.push_back(*v);
        } else {
            // A token that is neither "inset" nor a length is taken as a colour, so a second such
            // token is refused before it is parsed.
            if (color) throw WebPackError("Shadow " + n + " has two colours.");
            const std::string t = Unicode::lowercased(Unicode::trimmedHorizontal(token));
            if (t == "transparent") {
                color = RGBAColor(0, 0, 0, 0);
            } else {
                auto parsed = ColorTool::parse(t);
                if (!parsed)
                    throw WebPackError("Shadow " + n + ": \u201C" + MessageQuote::excerpt(token) +
                                       "\u201D is not a length or colour.");
                color = parsed.value();
            }
        }
    }
    if (lengths.size() < 2) throw WebPackError("Shadow " + n + " needs at least an x and a y offset.");
    result.x = lengths[0];
    result.y = lengths[1];
    result.blur = lengths.size() > 2 ? lengths[2] : 0;
    result.spread = lengths.size() > 3 ? lengths[3] : 0;
    // Only the blur is held to zero or more; offsets and spread may be negative.
    if (result.blur < 0) throw WebPackError("Shadow " + n + ": blur can't be negative.");
    // Without a colour the layer becomes opaque black.
    result.color = color.value_or(RGBAColor(0, 0, 0, 1));
    return result;
}

BoxShadow readShadow(std::string_view text) {
    // The size is checked before the text is scanned or copied.
    if (auto size = WebCSS::checkInputSize(text); !size) throw std::move(size).error();
    const std::string stripped = WebCSS::stripComments(text);
    // t is a view into stripped, which therefore has to stay alive and unchanged while t is used.
    const std::string_view t = Unicode::trimmed(stripped);
    if (t.empty()) throw WebPackError("Paste a box-shadow, e.g. 0 4px 12px rgba(0,0,0,.15).");
    std::string valueText;
    if (t.starts_with("shadow-[") && t.ends_with("]")) {
        // Nine is the eight characters of "shadow-[" plus the closing bracket:
        // "shadow-[0_1px_2px_red]" has 22, so 13 are kept and become "0 1px 2px red".
        valueText = WebCSS::replaceAll(t.substr(8, t.size() - 9), "_", " ");
    } else if (t.find(':') != std::string_view::npos) {
        const std::vector<WebCSS::Rule> rules = WebCSS::rules(t);
        const WebCSS::Declaration* found = nullptr;
        // found is overwritten at each match, so the last declaration wins, prefixed or not. It
        // points into rules, which must outlive the copy of the value below.
        for (const auto& rule : rules)
            for (const auto& d : rule.declarations)
                if (d.property == "box-shadow" || d.property == "-webkit-box-shadow") found = &d;
        if (!found) throw WebPackError("No box-shadow declaration found.");
        valueText = found->value;
    } else {
        valueText = std::string(t);
    }
    const std::string cleaned = WebCSS::cleanValue(valueText);
    BoxShadow shadow;
    // Returns a shadow without layers, which value writes back as "none".
    if (Unicode::lowercased(cleaned) == "none") return shadow;
    // Splitting at the top level keeps the commas inside rgba(0,0,0,.15) from cutting a layer
    // apart.
    const std::vector<std::string> parts = WebCSS::splitTopLevel(cleaned, ',');
    for (std::size_t i = 0; i < parts.size(); ++i) shadow.layers.push_back(readLayer(parts[i], static_cast<int>(i + 1)));
    return shadow;
}

}  // namespace

Expected<BoxShadowLayer, WebPackError> parseLayer(std::string_view text, int number) {
    return WebCSS::catching([&] { return readLayer(text, number); });
}

Expected<BoxShadow, WebPackError> parse(std::string_view text) {
    return WebCSS::catching([&] { return readShadow(text); });
}

const std::vector<Preset>& presets() {
    // Built once on first use; later calls return the same list, so references to it stay valid.
    static const std::vector<Preset> list = [] {
        // Colour channels are fractions from 0 to 1, hence the division: 59 / 255 is about 0.231.
        const RGBAColor glow(59.0 / 255, 130.0 / 255, 246.0 / 255, 0.45);
        // A layer with no offset, no blur and a spread of 1, as in the last entry, draws a
        // one-pixel ring around the box.
        return std::vector<Preset>{
            {"Elevation 1 \u00B7 Hairline", {{layer(0, 1, 2, 0, black(0.05))}}},
            {"Elevation 2 \u00B7 Small", {{layer(0, 1, 3, 0, black(0.1)), layer(0, 1, 2, -1, black(0.1))}}},
            {"Elevation 3 \u00B7 Medium", {{layer(0, 4, 6, -1, black(0.1)), layer(0, 2, 4, -2, black(0.1))}}},
            {"Elevation 4 \u00B7 Large", {{layer(0, 10, 15, -3, black(0.1)), layer(0, 4, 6, -4, black(0.1))}}},
            {"Elevation 5 \u00B7 Extra Large", {{layer(0, 20, 25, -5, black(0.1)), layer(0, 8, 10, -6, black(0.1))}}},
            {"Elevation 6 \u00B7 Floating", {{layer(0, 25, 50, -12, black(0.25))}}},
            {"Soft Glow", {{layer(0, 0, 24, 0, glow)}}},
            {"Hard Offset", {{layer(6, 6, 0, 0, black(1))}}},
            {"Inner", {{layer(0, 2, 4, 0, black(0.06), true)}}},
            {"Pressed", {{layer(0, 1, 2, 0, black(0.12), true), layer(0, 0, 0, 1, black(0.08))}}},
        };
    }();
    return list;
}

}  // namespace BoxShadowBuilder

}  // namespace tinkerdesk
