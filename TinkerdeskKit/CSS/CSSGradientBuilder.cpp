/*
 * Writes a CSSGradient out as CSS or Tailwind text, computes what a preview needs to draw it, and
 * reads pasted CSS back into the same struct. Writing and drawing go through sortedStops(), so the
 * stored list need not be in order. Reading runs from parse() to readGradient(), which finds the
 * gradient function, lets readConfiguration() claim the first comma-separated part and takes the
 * remaining parts as colour stops. Problems in pasted text are thrown as WebPackError inside the
 * reader and leave parse() as a failed Expected. Stop positions are percentages, except that
 * renderStops() returns fractions.
 */
#include "TinkerdeskKit/CSS/CSSGradientBuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

RGBAColor hex(int value) { return RGBAColor::fromBytes((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF); }

// std::fmod keeps the sign of its first argument, so a negative remainder needs one more turn: -90
// becomes 270, while 450 becomes 90.
double normalizedAngle(double angle) {
    double r = std::fmod(angle, 360.0);
    if (r < 0) r += 360;
    return r;
}

// Two decimals, halves away from zero; magnitudes too large to scale stay as they are.
double round2(double v) {
    const double r = std::round(v * 100) / 100;
    return std::isfinite(r) ? r : v;
}

// Spreads the colours evenly from 0 to 100, so three of them land on 0, 50 and 100. The divisor is
// at least 1, which keeps a single colour at 0 instead of dividing by zero.
CSSGradient linearPreset(double angle, std::initializer_list<int> colors) {
    CSSGradient g;
    g.angle = angle;
    const double n = static_cast<double>(colors.size());
    int i = 0;
    for (int c : colors) g.stops.push_back({hex(c), round2(i++ / std::max(n - 1, 1.0) * 100)});
    return g;
}

}  // namespace

std::string title(CSSGradientKind kind) {
    std::string t(rawValue(kind));
    // The shift works for a lower-case ASCII first letter, which the raw values in
    // cssGradientKindTable have.
    if (!t.empty()) t[0] = static_cast<char>(t[0] - 'a' + 'A');
    return t;
}

const CSSGradient& CSSGradient::defaultGradient() {
    static const CSSGradient g = linearPreset(90, {0x3B82F6, 0x8B5CF6});
    return g;
}

// Sorts a copy, so the user's own order in stops survives. Stability matters for hard edges: two
// stops at the same position must keep their order, or the colours on either side of the edge
// would swap.
std::vector<CSSGradientStop> CSSGradient::sortedStops() const {
    std::vector<CSSGradientStop> sorted = stops;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CSSGradientStop& a, const CSSGradientStop& b) { return a.position < b.position; });
    return sorted;
}

namespace CSSGradientBuilder {

// The part before the stops depends on the kind: linear writes an angle, radial a shape and
// centre, conic an angle and centre. Fields that a kind does not use are left out of the text, so
// they are lost when it is read back.
std::string value(const CSSGradient& g) {
    std::string first;
    const std::string center = WebCSS::fmt(g.centerX, 2) + "% " + WebCSS::fmt(g.centerY, 2) + "%";
    switch (g.kind) {
    case CSSGradientKind::linear: first = WebCSS::fmt(normalizedAngle(g.angle), 2) + "deg"; break;
    case CSSGradientKind::radial: first = std::string(rawValue(g.shape)) + " at " + center; break;
    case CSSGradientKind::conic: first = "from " + WebCSS::fmt(normalizedAngle(g.angle), 2) + "deg at " + center; break;
    }
    std::string out = g.repeating ? "repeating-" : "";
    out += std::string(rawValue(g.kind)) + "-gradient(" + first;
    for (const CSSGradientStop& s : g.sortedStops())
        out += ", " + WebCSS::color(s.color, true) + " " + WebCSS::fmt(s.position, 2) + "%";
    return out + ")";
}

std::string css(const CSSGradient& g, bool fallback) {
    std::string out;
    // The plain colour must come first, because a later background declaration overrides an
    // earlier one when the browser understands it. It is the colour with the lowest position, not
    // the first one in the stored list.
    if (fallback && !g.stops.empty()) out = "background: " + WebCSS::color(g.sortedStops().front().color, true) + ";\n";
    return out + "background: " + value(g) + ";";
}

std::string tailwind(const CSSGradient& g) { return "bg-[" + WebCSS::tailwindArbitrary(value(g)) + "]"; }

// Needs stops in ascending order and t in the same unit as their positions. Before the first stop
// and after the last one the colour stays that of the end stop; an empty list gives zero in each
// channel.
RGBAColor colorAt(double t, const std::vector<CSSGradientStop>& stops) {
    if (stops.empty()) return RGBAColor(0, 0, 0, 0);
    if (t <= stops.front().position) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or beyond t closes the segment, and the one before it opens it. At a
        // hard edge this picks the earlier colour: with stops at 0, 5, 5 and 10, t = 5 ends on the
        // second stop.
        if (stops[i].position < t) continue;
        const CSSGradientStop& a = stops[i - 1];
        const CSSGradientStop& b = stops[i];
        const double span = b.position - a.position;
        // The fraction of the way through the segment: t = 0.25 between 0 and 0.5 gives 0.5.
        // Without a positive span the later colour is used, which avoids dividing by zero.
        const double f = span > 0 ? (t - a.position) / span : 1;
        const auto mix = [f](double x, double y) {
            const double v = x + (y - x) * f;
            // std::clamp passes NaN through, so NaN has to be caught separately.
            return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
        };
        RGBAColor c;
        c.red = mix(a.color.red, b.color.red);
        c.green = mix(a.color.green, b.color.green);
        c.blue = mix(a.color.blue, b.color.blue);
        c.alpha = mix(a.color.alpha, b.color.alpha);
        return c;
    }
    return stops.back().color;
}

std::vector<CSSGradientStop> renderStops(const CSSGradient& g) {
    const std::vector<CSSGradientStop> sorted = g.sortedStops();
    if (sorted.empty()) return {};
    const double first = sorted.front().position;
    const double period = sorted.back().position - first;
    // Nothing can repeat with one stop or with a period of zero. The comparison is negated so that
    // a NaN period also takes this branch and never reaches the loop below.
    if (sorted.size() == 1 || !g.repeating || !(period > 0)) {
        std::vector<CSSGradientStop> out = sorted;
        for (auto& s : out) s.position = std::isnan(s.position) ? 0 : std::clamp(s.position / 100, 0.0, 1.0);
        return out;
    }
    std::vector<CSSGradientStop> unrolled;
    // Moves the start back by whole periods until it lies at or just below 0, so the copies cover
    // the box from its beginning. With first = 30 and period = 20 this is 30 - 2 * 20 = -10.
    double s = first - std::ceil(first / period) * period;
    // A tiny period would need a huge number of copies, so no new copy starts once 200 stops
    // exist. The test runs between copies, so the last copy is complete and the list can end
    // slightly above that.
    while (s < 100 && unrolled.size() <= 199) {
        for (const auto& stop : sorted) unrolled.push_back({stop.color, (stop.position - first + s) / 100});
        s += period;
    }
    std::vector<CSSGradientStop> out;
    // The box edges usually fall inside a copy, so their colours are sampled from the unrolled
    // list. Stops at or beyond the edges are then dropped, and the result starts at exactly 0 and
    // ends at exactly 1.
    out.push_back({colorAt(0, unrolled), 0});
    for (const auto& stop : unrolled)
        if (stop.position > 0 && stop.position < 1) out.push_back(stop);
    out.push_back({colorAt(1, unrolled), 1});
    return out;
}

// Gives the ends of the CSS gradient line as fractions of the box, with y growing downwards, hence
// the minus before the cosine. For 90 degrees on a 200 by 100 box the length is 200 and the line
// runs from (0, 0.5) to (1, 0.5). At 45 degrees it runs from (0.125, 1.25) to (0.875, -0.25), so
// ends outside 0 to 1 are normal.
LinePoints linearUnitPoints(double angle, double width, double height) {
    const double a = angle * 3.141592653589793 / 180;
    const double length = std::fabs(width * std::sin(a)) + std::fabs(height * std::cos(a));
    // The floor keeps a box of zero width or height from causing a division by zero.
    const double dx = std::sin(a) * length * 0.5 / std::max(1e-9, width);
    const double dy = -std::cos(a) * length * 0.5 / std::max(1e-9, height);
    return {{0.5 - dx, 0.5 - dy}, {0.5 + dx, 0.5 + dy}};
}

const std::vector<Preset>& presets() {
    static const std::vector<Preset> list = [] {
        std::vector<Preset> p{
            {"Indigo Dawn", linearPreset(90, {0x3B82F6, 0x8B5CF6})},
            {"Sunset", linearPreset(135, {0xF97316, 0xEC4899, 0x8B5CF6})},
            {"Ocean", linearPreset(180, {0x06B6D4, 0x3B82F6, 0x1E3A8A})},
            {"Mint", linearPreset(120, {0xA7F3D0, 0x34D399, 0x059669})},
            {"Peach", linearPreset(45, {0xFED7AA, 0xFDA4AF})},
            {"Graphite", linearPreset(180, {0x4B5563, 0x111827})},
            {"Aurora", linearPreset(90, {0x22D3EE, 0xA78BFA, 0xF472B6})},
            {"Golden Hour", linearPreset(160, {0xFDE68A, 0xF59E0B, 0xB45309})},
        };
        CSSGradient spotlight;
        spotlight.kind = CSSGradientKind::radial;
        spotlight.shape = CSSGradientShape::circle;
        // centerX keeps its default, which puts the centre at 50% 30%.
        spotlight.centerY = 30;
        spotlight.stops = {{hex(0xFFFFFF), 0}, {hex(0xC7D2FE), 40}, {hex(0x312E81), 100}};
        p.push_back({"Spotlight", spotlight});
        CSSGradient wheel;
        wheel.kind = CSSGradientKind::conic;
        wheel.angle = 0;
        // Red stands at both ends so that the wheel closes without a seam at the start angle. The
        // seven stops lie a sixth of a turn apart, at 0, 16.67, 33.33 and so on.
        const int wheelColors[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFF0000};
        for (int i = 0; i <= 6; ++i) wheel.stops.push_back({hex(wheelColors[i]), round2(i / 6.0 * 100)});
        p.push_back({"Color Wheel", wheel});
        CSSGradient stripes;
        stripes.angle = 45;
        stripes.repeating = true;
        // Two stops share position 5, which makes a sharp edge. The last position sets the period,
        // so the pair of stripes repeats every 10%.
        stripes.stops = {{hex(0xF3F4F6), 0}, {hex(0xF3F4F6), 5}, {hex(0xD1D5DB), 5}, {hex(0xD1D5DB), 10}};
        p.push_back({"Stripes", stripes});
        return p;
    }();
    return list;
}

// --- Reading -------------------------------------------------------------

namespace {

// Starts with the closing quotation mark, so a message using it must open the quotation itself.
const std::string unsupportedTail = "\u201D (use %, left/center/right or top/bottom).";

std::string quoted(std::string_view t) { return "\u201C" + MessageQuote::excerpt(t) + "\u201D"; }

// The word must be in lower case, since just the text is lowered. The offset must not exceed the
// text's size, or the unsigned subtraction would wrap round.
bool matchesAt(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (ASCII::lower(text[at + i]) != word[i]) return false;
    return true;
}

struct FunctionMatch {
    std::string name;
    std::size_t parenOffset = 0;  // byte offset of the "("
};

// The first "(repeating-)?(linear|radial|conic)-gradient\s*\(", any case.
std::optional<FunctionMatch> findFunction(std::string_view text) {
    // Offsets are tried from left to right, so a "repeating-" prefix is met before the kind that
    // follows it and is not lost.
    for (std::size_t at = 0; at < text.size(); ++at) {
        for (const bool repeating : {true, false}) {
            std::size_t i = at;
            if (repeating) {
                if (!matchesAt(text, i, "repeating-")) continue;
                i += 10;
            }
            std::string_view kind;
            for (std::string_view k : {"linear", "radial", "conic"})
                if (matchesAt(text, i, k)) kind = k;
            if (kind.empty()) continue;
            i += kind.size();
            if (!matchesAt(text, i, "-gradient")) continue;
            i += 9;
            // Whitespace is decoded scalar by scalar, because a Unicode space can take several
            // bytes.
            while (i < text.size()) {
                const auto d = Unicode::decodeScalar(text, i);
                if (!Unicode::isWhitespace(d.scalar)) break;
                i += d.length;
            }
            if (i < text.size() && text[i] == '(')
                return FunctionMatch{std::string(repeating ? "repeating-" : "") + std::string(kind) + "-gradient", i};
        }
    }
    return std::nullopt;
}

// Returns degrees. Zero is the one number accepted without a unit; "0.25turn" gives 90.
std::optional<double> angleWord(std::string_view word) {
    if (word == "0") return 0.0;
    // "100grad" also ends in "rad", so "grad" is listed first and gives 100 * 0.9 = 90.
    constexpr std::pair<std::string_view, double> units[] = {
        {"deg", 1}, {"grad", 0.9}, {"rad", 57.29577951308232}, {"turn", 360}};
    for (const auto& [suffix, factor] : units) {
        if (!word.ends_with(suffix)) continue;
        if (const auto v = WebCSS::number(word.substr(0, word.size() - suffix.size()))) return *v * factor;
    }
    return std::nullopt;
}

std::optional<double> percentWord(std::string_view word) {
    if (!word.ends_with("%")) return std::nullopt;
    return WebCSS::number(word.substr(0, word.size() - 1));
}

// A keyword of the other axis is no percentage either, so it yields nothing. readCenter() relies
// on this to reject pairs such as "left right".
std::optional<double> horizontalWord(std::string_view w) {
    if (w == "left") return 0.0;
    if (w == "center") return 50.0;
    if (w == "right") return 100.0;
    return percentWord(w);
}

std::optional<double> verticalWord(std::string_view w) {
    if (w == "top") return 0.0;
    if (w == "center") return 50.0;
    if (w == "bottom") return 100.0;
    return percentWord(w);
}

// The words after the first "at" set the centre.
void readCenter(CSSGradient& g, const std::vector<std::string>& words) {
    const auto at = std::find(words.begin(), words.end(), "at");
    if (at == words.end()) return;
    const std::vector<std::string> after(at + 1, words.end());
    if (after.empty()) throw WebPackError("Expected a position after \u201Cat\u201D.");
    if (after.size() == 1) {
        const std::string& w = after[0];
        // With a single word the other axis is centred: "top" gives 50% 0%, and "30%" gives 30%
        // 50%.
        if (w == "top") g.centerX = 50, g.centerY = 0;
        else if (w == "bottom") g.centerX = 50, g.centerY = 100;
        else if (const auto h = horizontalWord(w)) g.centerX = *h, g.centerY = 50;
        else throw WebPackError("Unsupported position \u201C" + MessageQuote::excerpt(w) + unsupportedTail);
        return;
    }
    // Keywords may come in either order. In "center left" the second word reveals that the first
    // one is vertical, which gives 0% 50%.
    const bool verticalFirst = after[0] == "top" || after[0] == "bottom" || after[1] == "left" || after[1] == "right";
    const auto h = horizontalWord(verticalFirst ? after[1] : after[0]);
    const auto v = verticalWord(verticalFirst ? after[0] : after[1]);
    if (!h || !v) {
        std::string joined;
        for (std::size_t i = 0; i < after.size(); ++i) joined += (i ? " " : "") + after[i];
        throw WebPackError("Unsupported position \u201C" + MessageQuote::excerpt(joined) + unsupportedTail);
    }
    g.centerX = *h;
    g.centerY = *v;
}

// Returns true if the part was a configuration, and false if the caller should read it as a colour
// stop. It throws when the part plainly starts a configuration but cannot be completed, such as
// "from" without an angle.
bool readConfiguration(CSSGradient& g, const std::string& part) {
    const std::vector<std::string> words = WebCSS::splitSpaces(Unicode::lowercased(part));
    if (words.empty()) return false;
    switch (g.kind) {
    case CSSGradientKind::linear: {
        if (words[0] == "to") {
            // Comparing sets makes the word order irrelevant: "to top right" and "to right top"
            // both give 45. A bare "to" leaves an empty set, matches no row and ends in the error.
            const std::set<std::string> sides(words.begin() + 1, words.end());
            using S = std::set<std::string>;
            const std::pair<S, double> table[] = {
                {{"top"}, 0},           {{"right"}, 90},          {{"bottom"}, 180},       {{"left"}, 270},
                {{"top", "right"}, 45}, {{"bottom", "right"}, 135}, {{"bottom", "left"}, 225}, {{"top", "left"}, 315}};
            for (const auto& [set, angle] : table) {
                if (set == sides) {
                    g.angle = angle;
                    return true;
                }
            }
            throw WebPackError("Unknown direction " + quoted(part) + ".");
        }
        const auto angle = angleWord(words[0]);
        if (!angle) return false;
        g.angle = normalizedAngle(*angle);
        return true;
    }
    case CSSGradientKind::radial: {
        constexpr std::string_view keys[] = {"circle",         "ellipse",       "at",
                                             "closest-side",   "closest-corner", "farthest-side",
                                             "farthest-corner"};
        bool configuration = false;
        for (const auto& w : words)
            for (std::string_view k : keys)
                if (w == k) configuration = true;
        // Without a keyword, one or two plain sizes such as "50px 80px" still count as
        // configuration, so they are not mistaken for a colour stop.
        if (!configuration && words.size() <= 2) {
            configuration = true;
            for (const auto& w : words)
                if (!WebCSS::length(w, 16) && !w.ends_with("%")) configuration = false;
        }
        if (!configuration) return false;
        g.shape = std::find(words.begin(), words.end(), "circle") != words.end() ? CSSGradientShape::circle
                                                                                 : CSSGradientShape::ellipse;
        readCenter(g, words);
        return true;
    }
    case CSSGradientKind::conic:
        if (words[0] == "from") {
            const auto angle = words.size() > 1 ? angleWord(words[1]) : std::nullopt;
            if (!angle) throw WebPackError("Expected an angle after \u201Cfrom\u201D in " + quoted(part) + ".");
            g.angle = normalizedAngle(*angle);
            readCenter(g, words);
            return true;
        }
        if (words[0] == "at") {
            readCenter(g, words);
            return true;
        }
        return false;
    }
    return false;
}

std::optional<double> stopPosition(const std::string& word) {
    const std::string w = Unicode::lowercased(word);
    if (w == "0") return 0.0;
    return percentWord(w);
}

// A stop whose position may still be missing; readGradient() fills the gaps before it builds the
// final stops.
struct OpenStop {
    RGBAColor color;
    std::optional<double> position;
};

CSSGradient readGradient(std::string_view input) {
    if (auto size = WebCSS::checkInputSize(input); !size) throw std::move(size).error();
    const std::string stripped = WebCSS::stripComments(input);
    std::string text(Unicode::trimmed(stripped));
    if (text.empty()) throw WebPackError("Paste a CSS gradient, e.g. linear-gradient(90deg, red, blue).");
    // Unpacks the Tailwind form, where underscores stand for spaces. The length is reduced by 5
    // for the four characters in front and the closing bracket.
    if (text.starts_with("bg-[") && text.ends_with("]")) {
        text = WebCSS::replaceAll(WebCSS::replaceAll(text.substr(4, text.size() - 5), "_", " "), ",", ", ");
    }
    const auto match = findFunction(text);
    if (!match) throw WebPackError("No linear-, radial- or conic-gradient() found.");
    const std::string& name = match->name;
    const std::vector<std::string_view> cs = WebCSS::characters(text);
    std::optional<std::pair<std::string, std::size_t>> group;
    // The match is a byte offset, while parenGroup() takes an index into the characters. The views
    // in cs point into text, so comparing addresses links the two, and text must not change while
    // cs is in use.
    for (std::size_t i = 0; i < cs.size(); ++i) {
        if (static_cast<std::size_t>(cs[i].data() - text.data()) == match->parenOffset) {
            group = WebCSS::parenGroup(cs, i);
            break;
        }
    }
    if (!group) throw WebPackError("Missing \u201C)\u201D to close " + name + "().");

    CSSGradient g;
    g.repeating = name.starts_with("repeating-");
    g.kind = name.find("radial") != std::string::npos  ? CSSGradientKind::radial
             : name.find("conic") != std::string::npos ? CSSGradientKind::conic
                                                       : CSSGradientKind::linear;
    // An omitted direction means downwards for a linear gradient in CSS, which is 180 and not the
    // struct's default of 90.
    g.angle = g.kind == CSSGradientKind::linear ? 180 : 0;
    std::vector<std::string> parts = WebCSS::splitTopLevel(group->first, ',');
    if (parts.front().empty()) throw WebPackError(name + "() is empty.");
    std::size_t firstStop = readConfiguration(g, parts.front()) ? 1 : 0;

    std::vector<OpenStop> stops;
    for (std::size_t p = firstStop; p < parts.size(); ++p) {
        const std::string& part = parts[p];
        std::vector<std::string> words = WebCSS::splitSpaces(part);
        if (words.empty()) throw WebPackError("Empty colour stop (two commas in a row?).");
        // Saved before the loop below removes words from the end, because the error handling still
        // needs it.
        const std::string lastWord = words.back();
        const bool singleWord = words.size() == 1;
        std::vector<double> positions;
        // Takes up to two positions from the end and leaves at least one word for the colour. "red
        // 10% 20%" becomes red with 10 and 20, in written order, and later yields two stops.
        while (positions.size() < 2 && words.size() >= 2) {
            const auto pos = stopPosition(words.back());
            if (!pos) break;
            positions.insert(positions.begin(), *pos);
            words.pop_back();
        }
        std::string colorText;
        for (std::size_t i = 0; i < words.size(); ++i) colorText += (i ? " " : "") + words[i];
        const auto color = WebCSS::parseColor(colorText);
        if (!color) {
            if (singleWord && stopPosition(lastWord)) continue;  // a colour hint
            // In "red 20px 30%" the percentage is already gone, so the px stands at the end of the
            // colour text.
            if ((Unicode::lowercased(colorText)).ends_with("px") || (Unicode::lowercased(lastWord)).ends_with("px"))
                throw WebPackError("Stop positions in px aren\u2019t supported \u2014 use % (" + quoted(part) + ").");
            throw WebPackError(quoted(colorText) + " is not a colour.");
        }
        if (positions.empty()) stops.push_back({*color, std::nullopt});
        for (double position : positions) stops.push_back({*color, position});
    }
    if (stops.size() < 2) throw WebPackError("A gradient needs at least two colour stops.");

    // Missing positions are filled the way CSS fills them.
    if (!stops.front().position) stops.front().position = 0;
    // A missing last position is 100, or the largest one given if that is higher: after a stop at
    // 150% it becomes 150.
    if (!stops.back().position) {
        double largest = 100;
        for (const auto& s : stops)
            if (s.position) largest = std::max(largest, *s.position);
        stops.back().position = largest;
    }
    // A position below an earlier one is raised to it, so 0, 60, 40 becomes 0, 60, 60. The stops
    // therefore stay in written order when they are sorted later.
    double highest = -INFINITY;
    for (auto& s : stops) {
        if (!s.position) continue;
        if (*s.position < highest) s.position = highest;
        highest = std::max(highest, *s.position);
    }
    // The first and last positions are set by now, so i - 1 exists and the search for j ends. Two
    // open stops between 0 and 90 get 30 and 60.
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].position) continue;
        std::size_t j = i;
        while (!stops[j].position) ++j;
        const double p = *stops[i - 1].position;
        const double q = *stops[j].position;
        const double count = static_cast<double>(j - i);
        for (std::size_t k = i; k < j; ++k) stops[k].position = p + static_cast<double>(k - i + 1) * (q - p) / (count + 1);
        i = j;
    }
    for (const auto& s : stops) g.stops.push_back({s.color, round2(*s.position)});
    return g;
}

}  // namespace

Expected<CSSGradient, WebPackError> parse(std::string_view input) {
    return WebCSS::catching([&] { return readGradient(input); });
}

}  // namespace CSSGradientBuilder

}  // namespace tinkerdesk
