/*
 * Solves cubic timing curves numerically and converts them to and from text. valueAt finds the
 * curve parameter whose x equals the given time, then evaluates y at that parameter. The text
 * writers share one joiner for the four control numbers and differ in wrapper, separator and
 * duration unit. In the other direction parse runs readCurve, which strips comments, looks for a
 * known function call, then for a keyword, and finally falls back to plain numbers. readCurve
 * reports bad input by throwing WebPackError, which parse hands back as an Expected.
 */
#include "TinkerdeskKit/CSS/CubicBezierEasing.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// The end points are fixed at 0 and 1, so the first Bernstein term drops out and the last is plain
// u³. The curve is held by reference, so it must outlive this object.
struct Polynomial {
    const CubicBezierCurve& c;
    double x(double u) const {
        const double v = 1 - u;
        return 3 * v * v * u * c.x1 + 3 * v * u * u * c.x2 + u * u * u;
    }
    double y(double u) const {
        const double v = 1 - u;
        return 3 * v * v * u * c.y1 + 3 * v * u * u * c.y2 + u * u * u;
    }
    // Slope of x(u), the divisor in valueAt's Newton step. At u = 0 it is 3·x1, so a curve with x1
    // = 0 starts out flat.
    double dx(double u) const {
        const double v = 1 - u;
        return 3 * v * v * c.x1 + 6 * v * u * (c.x2 - c.x1) + 3 * u * u * (1 - c.x2);
    }
};

double round3(double v) { return std::round(v * 1000) / 1000; }

}  // namespace

CubicBezierCurve CubicBezierCurve::normalized() const noexcept {
    // The negated comparison also catches NaN, which becomes 0 here and −1 for y; a plain x < 0
    // would let NaN through.
    const auto nx = [](double x) { return !(x >= 0) ? 0.0 : round3(std::min(x, 1.0)); };
    const auto ny = [](double y) { return !(y >= -1) ? -1.0 : round3(std::min(y, 2.0)); };
    return {nx(x1), ny(y1), nx(x2), ny(y2)};
}

double CubicBezierCurve::valueAt(double time) const noexcept {
    // NaN has no place in the ordering std::clamp relies on, so it is turned into 0 first.
    const double p = std::isnan(time) ? 0 : std::clamp(time, 0.0, 1.0);
    if (p == 0 || p == 1) return p;
    const Polynomial f{*this};
    double u = p;
    // Newton's method starting at u = p. For the linear curve at 0.5, x(0.5) is already 0.5, so
    // the first pass returns y(0.5) = 0.5.
    for (int step = 0; step < 8; ++step) {
        const double error = f.x(u) - p;
        if (std::fabs(error) < 1e-7) return f.y(u);
        const double d = f.dx(u);
        // Dividing by a nearly zero slope would throw u far outside 0…1, so flat spots are left to
        // the bisection.
        if (std::fabs(d) < 1e-6) break;
        u -= error / d;
    }
    // Bisection starts afresh, since Newton may have left u anywhere. It relies on x(u) not
    // falling between 0 and 1, which holds while x1 and x2 are in 0…1.
    double lo = 0, hi = 1;
    u = p;
    for (int step = 0; step < 60; ++step) {
        const double x = f.x(u);
        if (std::fabs(x - p) < 1e-7) return f.y(u);
        if (x < p) lo = u;
        else hi = u;
        u = (lo + hi) / 2;
    }
    // Reached when 60 halvings still miss the tolerance; u is then the closest estimate.
    return f.y(u);
}

namespace CubicBezierEasing {

namespace {

std::string joined(const CubicBezierCurve& c, std::string_view separator) {
    const std::string s(separator);
    return WebCSS::fmt(c.x1, 3) + s + WebCSS::fmt(c.y1, 3) + s + WebCSS::fmt(c.x2, 3) + s + WebCSS::fmt(c.y2, 3);
}

// Returns the offset just past the character `close`, which callers pass as the opening "(" or
// ":". Whitespace may stand before it: in "cubic-bezier (0.4" the word ends at 12, "(" is at 13
// and the result is 14. An occurrence without that character is skipped and the search goes on.
std::optional<std::size_t> findFunction(std::string_view text, std::string_view word, char close) {
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        std::size_t i = at + word.size();
        while (i < text.size()) {
            const auto d = Unicode::decodeScalar(text, i);
            if (!Unicode::isWhitespace(d.scalar)) break;
            i += d.length;
        }
        if (i < text.size() && text[i] == close) return i + 1;
    }
    return std::nullopt;
}

struct Keyword {
    std::string_view text;
    const CubicBezierCurve* curve;
};

}  // namespace

std::string css(const CubicBezierCurve& c) { return "cubic-bezier(" + joined(c, ", ") + ")"; }

std::optional<std::string> keyword(const CubicBezierCurve& curve) {
    // Rounding first lets 0.4200001 match ease-in. The exact comparison works because the keyword
    // curves have at most three decimals.
    const CubicBezierCurve n = curve.normalized();
    const std::pair<const char*, const CubicBezierCurve*> table[] = {
        {"ease", &CubicBezierCurve::ease},
        {"linear", &CubicBezierCurve::linear},
        {"ease-in", &CubicBezierCurve::easeIn},
        {"ease-out", &CubicBezierCurve::easeOut},
        {"ease-in-out", &CubicBezierCurve::easeInOut}};
    for (const auto& [name, c] : table)
        if (n == *c) return std::string(name);
    return std::nullopt;
}

std::string transition(const CubicBezierCurve& c, double duration) {
    // The duration is in seconds and CSS gets milliseconds, so 0.25 is written as 250.
    return "transition: all " + WebCSS::fmt(duration * 1000, 0) + "ms " + css(c) + ";";
}

std::string swiftUI(const CubicBezierCurve& c, double duration) {
    return ".timingCurve(" + joined(c, ", ") + ", duration: " + WebCSS::fmt(duration, 2) + ")";
}

std::string coreAnimation(const CubicBezierCurve& c) {
    return "CAMediaTimingFunction(controlPoints: " + joined(c, ", ") + ")";
}

// Joined without spaces, because a space would split the class name in a class attribute.
std::string tailwind(const CubicBezierCurve& c) { return "ease-[cubic-bezier(" + joined(c, ",") + ")]"; }

namespace {

CubicBezierCurve readCurve(std::string_view input) {
    if (auto size = WebCSS::checkInputSize(input); !size) throw std::move(size).error();
    // `stripped` has to stay a named local, as `trimmed` is a view into it.
    const std::string stripped = WebCSS::stripComments(input);
    const std::string_view trimmed = Unicode::trimmed(stripped);
    if (trimmed.empty()) throw WebPackError("Paste a cubic-bezier(), a CSS easing keyword or four numbers.");
    // The searches below use lower-case words, so timingCurve and controlPoints are found in any
    // capitalisation.
    const std::string text = Unicode::lowercased(trimmed);

    std::string numbers;
    std::optional<std::size_t> start = findFunction(text, "cubic-bezier", '(');
    if (!start) start = findFunction(text, "timingcurve", '(');
    if (!start) start = findFunction(text, "controlpoints", ':');
    if (start) {
        // Without a closing parenthesis the rest of the text is read, so a cut-off paste can still
        // work.
        const std::size_t close = text.find(')', *start);
        numbers = text.substr(*start, close == std::string::npos ? std::string::npos : close - *start);
    } else {
        std::string_view k = text;
        const auto trimmable = [](char c) { return c == ' ' || c == '\t' || c == ';'; };
        while (!k.empty() && trimmable(k.front())) k.remove_prefix(1);
        while (!k.empty() && trimmable(k.back())) k.remove_suffix(1);
        const Keyword keywords[] = {{"ease", &CubicBezierCurve::ease},
                                    {"linear", &CubicBezierCurve::linear},
                                    {"ease-in", &CubicBezierCurve::easeIn},
                                    {"easein", &CubicBezierCurve::easeIn},
                                    {"ease-out", &CubicBezierCurve::easeOut},
                                    {"easeout", &CubicBezierCurve::easeOut},
                                    {"ease-in-out", &CubicBezierCurve::easeInOut},
                                    {"easeinout", &CubicBezierCurve::easeInOut},
                                    {"easeineaseout", &CubicBezierCurve::easeInOut}};
        for (const Keyword& w : keywords) {
            const std::string word(w.text);
            // The keyword may end a longer declaration, as in "transition: all 250ms ease-in-out".
            // The space required before it keeps "easeineaseout" from matching "easeout".
            if (k == word || k.ends_with(": " + word) || k.ends_with(" " + word) || k == "." + word)
                return *w.curve;
        }
        numbers = text;
    }

    for (char& c : numbers)
        if (c == '[' || c == ']') c = ' ';
    std::vector<double> values;
    std::string piece;
    bool stop = false;
    // Ends one piece. After four values the rest is ignored, so the duration in timingCurve(0.4,
    // 0, 0.2, 1, duration: 0.35) does no harm. A label met earlier stops the reading, and the
    // count check below then reports too few numbers.
    const auto take = [&] {
        if (piece.empty() || stop || values.size() == 4) {
            piece.clear();
            return;
        }
        if (piece.find(':') != std::string::npos) {
            stop = true;
        } else if (const auto v = WebCSS::number(piece)) {
            values.push_back(*v);
        } else {
            throw WebPackError("\u201C" + MessageQuote::excerpt(piece) + "\u201D isn't a number.");
        }
        piece.clear();
    };
    Unicode::forEachScalar(numbers, [&](char32_t scalar, std::size_t offset, std::size_t length) {
        if (scalar == U',' || Unicode::isWhitespace(scalar)) take();
        else piece.append(numbers, offset, length);
    });
    // The last number has no separator after it, so it is flushed here.
    take();
    if (values.size() < 4)
        throw WebPackError("A cubic-bezier needs four numbers (x1, y1, x2, y2); found " +
                           std::to_string(values.size()) + ".");
    const CubicBezierCurve curve{values[0], values[1], values[2], values[3]};
    // y is left free so that overshooting curves pass. x must stay in range for each time to have
    // one progress value; the negated test also refuses NaN.
    if (!(curve.x1 >= 0 && curve.x1 <= 1 && curve.x2 >= 0 && curve.x2 <= 1))
        throw WebPackError("x1 and x2 must be between 0 and 1 (got " + WebCSS::fmt(curve.x1, 3) + " and " +
                           WebCSS::fmt(curve.x2, 3) + ").");
    return curve;
}

}  // namespace

Expected<CubicBezierCurve, WebPackError> parse(std::string_view input) {
    return WebCSS::catching([&] { return readCurve(input); });
}

const std::vector<Preset>& presets() {
    // Built on the first call and returned by reference afterwards. Some entries share a curve,
    // such as "Ease" and "Default (UIView)", so a curve doesn't identify a preset but its group
    // and name do.
    static const std::vector<Preset> list{
        {"CSS", "Ease", {0.25, 0.1, 0.25, 1}},
        {"CSS", "Linear", {0, 0, 1, 1}},
        {"CSS", "Ease In", {0.42, 0, 1, 1}},
        {"CSS", "Ease Out", {0, 0, 0.58, 1}},
        {"CSS", "Ease In Out", {0.42, 0, 0.58, 1}},
        {"Material", "Standard", {0.2, 0, 0, 1}},
        {"Material", "Emphasized Decelerate", {0.05, 0.7, 0.1, 1}},
        {"Material", "Emphasized Accelerate", {0.3, 0, 0.8, 0.15}},
        {"Material", "Legacy Standard", {0.4, 0, 0.2, 1}},
        {"Apple", "Default (UIView)", {0.25, 0.1, 0.25, 1}},
        {"Apple", "Ease In Ease Out (CA)", {0.42, 0, 0.58, 1}},
        {"Apple", "Spring Smooth \u2248", {0.25, 0.8, 0.35, 1}},
        {"Apple", "Spring Snappy \u2248", {0.2, 0.9, 0.25, 1.05}},
        {"Apple", "Spring Bouncy \u2248", {0.34, 1.4, 0.64, 1}},
        {"Expressive", "Ease In Sine", {0.12, 0, 0.39, 0}},
        {"Expressive", "Ease Out Sine", {0.61, 1, 0.88, 1}},
        {"Expressive", "Ease In Out Cubic", {0.65, 0, 0.35, 1}},
        {"Expressive", "Ease Out Quint", {0.22, 1, 0.36, 1}},
        {"Expressive", "Ease In Out Expo", {0.87, 0, 0.13, 1}},
        {"Expressive", "Ease Out Circ", {0, 0.55, 0.45, 1}},
        {"Expressive", "Ease In Back", {0.36, 0, 0.66, -0.56}},
        {"Expressive", "Ease Out Back", {0.34, 1.56, 0.64, 1}},
        {"Expressive", "Ease In Out Back", {0.68, -0.6, 0.32, 1.6}},
    };
    return list;
}

}  // namespace CubicBezierEasing

}  // namespace tinkerdesk
