/*
 * Reads loosely written CSS text into rules, declarations, tokens, numbers and colours, and writes
 * numbers and colours back as compact CSS. Text flows from rules, which strips comments, tracks
 * open blocks on a stack and hands each stretch between braces to splitTopLevel and
 * addDeclarations; single values then go through cleanValue, splitSpaces, length or parseColor.
 * The scanners share one convention: they walk whole characters as views into the source text, so
 * a view's address gives its byte offset, and they ignore separators inside quotes or brackets. No
 * state is kept between calls.
 */
#include "TinkerdeskKit/CSS/WebCSS.h"

#include <charconv>
#include <cmath>

#include "TinkerdeskKit/Color/ColorTool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk::WebCSS {

namespace {

bool isQuote(std::string_view c) noexcept { return is(c, '"') || is(c, '\''); }

// ASCII is settled without a Unicode lookup: the space itself and the run from tab to carriage
// return. Longer characters go to the Unicode table.
bool isSpaceCharacter(std::string_view c) {
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80) return c[0] == ' ' || (c[0] >= '\t' && c[0] <= '\r');
    return Unicode::isWhitespace(c);
}

// Pieces without a colon, with an empty name or with a space inside the name are skipped, so stray
// text does not spoil its neighbours. A property with an empty value is still kept.
void addDeclarations(Rule& rule, std::string_view pending) {
    for (const std::string& part : splitTopLevel(pending, ';')) {
        // Only the first colon divides name from value, so "background: url(a:b)" keeps its second
        // colon in the value.
        const std::size_t colon = part.find(':');
        if (colon == std::string::npos) continue;
        std::string property = Unicode::lowercased(Unicode::trimmed(std::string_view(part).substr(0, colon)));
        if (property.empty() || property.find(' ') != std::string::npos) continue;
        rule.declarations.push_back(
            {std::move(property), std::string(Unicode::trimmed(std::string_view(part).substr(colon + 1)))});
    }
}

}  // namespace

bool operator==(const Rule& a, const Rule& b) {
    if (a.selector != b.selector || a.declarations.size() != b.declarations.size()) return false;
    for (std::size_t i = 0; i < a.declarations.size(); ++i) {
        const auto& x = a.declarations[i];
        const auto& y = b.declarations[i];
        // Declarations are compared in order, so the same pairs in another order make unequal
        // rules. Comparing the joined text is exact for rules read here, since their property
        // names end at the first colon and hold none.
        if (x.property + ":" + x.value != y.property + ":" + y.value) return false;
    }
    return true;
}

std::optional<double> number(std::string_view text) {
    // from_chars reads decimal text as strtod does; only what it leaves to
    // strtod (a leading "+", hexadecimal, magnitudes out of range) goes to
    // the full reader, so a token such as 12px costs one short scan.
    if (text.empty()) return std::nullopt;
    // The sign is set aside so that "-0x10" is also seen as hexadecimal; from_chars would stop
    // after "-0" and the token would be refused.
    const std::string_view magnitude = text[0] == '-' ? text.substr(1) : text;
    const bool hexadecimal = magnitude.size() > 1 && magnitude[0] == '0' && (magnitude[1] == 'x' || magnitude[1] == 'X');
    const bool needsFullReader = text[0] == '+' || hexadecimal;
    if (!needsFullReader) {
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        if (r.ec == std::errc()) {
            // The whole token must be consumed, so "12px" is no number. The finite test turns away
            // "inf" and "nan", which from_chars accepts.
            if (r.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
            return value;
        }
        // Text that is no number at all ends here; only an out-of-range magnitude goes on to the
        // full reader, whose result must again be finite.
        if (r.ec != std::errc::result_out_of_range) return std::nullopt;
    }
    const std::optional<double> value = Numbers::parseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// Exactly zero is written without a unit; 1.5 gives "1.5px".
std::string px(double value) { return value == 0 ? std::string("0") : fmt(value, 2) + "px"; }

// Works left to right without rescanning what it inserted. The search moves on by the length of
// from, so from must not be empty.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        out.append(text.substr(start, at - start));
        out.append(to);
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// The views borrow from text, which must outlive the result.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    out.reserve(text.size());
    forEachCharacter(text, [&](std::string_view c) __attribute__((always_inline)) { out.push_back(c); });
    return out;
}

// Rounds to at most the given places and drops trailing zeros: with 2 places 2.5 first prints as
// "2.50" and ends as "2.5", and 3 gives "3". A value that is not finite gives "0".
std::string fmt(double value, int places) {
    if (!std::isfinite(value)) return "0";
    constexpr double powers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double p = places >= 0 && places <= 8 ? powers[places] : std::pow(10.0, places);
    // When scaling would overflow, the value is kept unrounded; a number that large has no
    // fraction to lose.
    double rounded = std::isfinite(value * p) ? std::round(value * p) / p : value;
    if (rounded == 0) rounded = 0;  // drops the sign of -0
    // The bound keeps the cast to long long within range; larger whole numbers take the
    // fixed-notation path below.
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
        return std::to_string(static_cast<long long>(rounded));
    // to_chars with a precision rounds the exact binary value as "%.Nf"
    // does in the C locale.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, places);
    std::string text = r.ec == std::errc() ? std::string(buffer, r.ptr) : Numbers::fixed(rounded, places);
    // Zeros are stripped only after a decimal point, otherwise 100 would shrink to 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string color(const RGBAColor& c, bool uppercase) {
    // Opacity is judged in 8-bit steps: alpha 0.999 gives 254.7, rounds to 255 and is written as
    // hex, while 0.5 gives 128 and is written as rgba().
    const double a8 = std::round(c.alpha * 255);
    if (a8 == 255) return ColorTool::format(c, ColorFormat::hex, uppercase);
    const auto channel = [](double x) { return std::to_string(static_cast<long long>(std::round(x * 255))); };
    return "rgba(" + channel(c.red) + ", " + channel(c.green) + ", " + channel(c.blue) + ", " + fmt(c.alpha, 2) + ")";
}

// Commas must be tightened before spaces become underscores, or ", " would turn into ",_". So "0
// 1px rgb(0, 0, 0)" becomes "0_1px_rgb(0,0,0)".
std::string tailwindArbitrary(std::string_view value) { return replaceAll(replaceAll(value, ", ", ","), " ", "_"); }

// Counts bytes, not characters, and accepts a text exactly at the limit. Success returns that
// size.
Expected<std::int64_t, WebPackError> checkInputSize(std::string_view text) {
    const auto n = static_cast<std::int64_t>(text.size());
    if (n <= builderInputLimit) return n;
    return Unexpected(WebPackError("Input is " + ToolLimits::megabytes(n) +
                                   " \u2014 paste a single rule or declaration (up to 200 KB)."));
}

// Comment openers inside quoted strings are left alone.
std::string stripComments(std::string_view text) {
    // Without a comment opener there is nothing to replace.
    if (text.find("/*") == std::string_view::npos) return std::string(text);
    const std::vector<std::string_view> cs = characters(text);
    std::string out;
    out.reserve(text.size());
    char quote = 0;
    const std::size_t n = cs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view c = cs[i];
        if (quote) {
            out.append(c);
            if (is(c, '\\') && i + 1 < n) {
                // The character after a backslash is copied unseen, so an escaped quote does not
                // end the string.
                out.append(cs[++i]);
            } else if (is(c, quote)) {
                quote = 0;
            }
        } else if (isQuote(c)) {
            out.append(c);
            quote = c[0];
        } else if (is(c, '/') && i + 1 < n && is(cs[i + 1], '*')) {
            // The end is searched from after "/*", so "/*/" does not close.
            std::size_t j = i + 2;
            while (j + 1 < n && !(is(cs[j], '*') && is(cs[j + 1], '/'))) ++j;
            out.push_back(' ');
            // Lands on the closing slash, which the loop then steps over. An unclosed comment
            // swallows the rest of the text.
            i = j + 1 < n ? j + 1 : n;
        } else {
            out.append(c);
        }
    }
    return out;
}

// A rule is added when its block closes, so a nested rule comes before its parent: "a{color:red;
// b{margin:0}}" gives b, then a. Rules without declarations are dropped.
std::vector<Rule> rules(std::string_view text) {
    const std::string stripped = stripComments(text);
    const std::string_view all = stripped;
    // The pending text is always one stretch of the text: every character
    // but a block's brace joins it, and the braces empty it.
    std::size_t pendingStart = 0;
    int depth = 0;
    char quote = 0;
    std::vector<Rule> stack;
    Rule top;
    std::vector<Rule> result;
    forEachCharacter(all, [&](std::string_view c) __attribute__((always_inline)) {
        const auto at = static_cast<std::size_t>(c.data() - all.data());
        if (quote) {
            if (is(c, quote)) quote = 0;
            return;
        }
        if (isQuote(c)) {
            quote = c[0];
            return;
        }
        if (is(c, '(')) ++depth;
        else if (is(c, ')') && depth > 0) --depth;
        // Braces inside parentheses do not open or close blocks.
        if (depth > 0) return;
        const std::string_view pending = all.substr(pendingStart, at - pendingStart);
        if (is(c, '{')) {
            // The text before a brace may hold declarations of the enclosing block; only its last
            // piece is the selector. In the example above "color:red; b" splits into a declaration
            // for a and the selector b. splitTopLevel returns at least one part, so back() is
            // valid.
            std::vector<std::string> parts = splitTopLevel(pending, ';');
            Rule rule;
            rule.selector = parts.back();
            parts.pop_back();
            if (!parts.empty()) {
                std::string before;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (i) before += ";";
                    before += parts[i];
                }
                addDeclarations(stack.empty() ? top : stack.back(), before);
            }
            stack.push_back(std::move(rule));
            pendingStart = at + 1;
        } else if (is(c, '}')) {
            if (!stack.empty()) {
                Rule rule = std::move(stack.back());
                stack.pop_back();
                addDeclarations(rule, pending);
                if (!rule.declarations.empty()) result.push_back(std::move(rule));
            }
            pendingStart = at + 1;
        }
    });
    const std::string_view pending = all.substr(pendingStart);
    // The text may end without a closing brace; the innermost open block still takes what is
    // pending.
    if (stack.empty()) {
        addDeclarations(top, pending);
    } else {
        Rule rule = std::move(stack.back());
        addDeclarations(rule, pending);
        if (!rule.declarations.empty()) result.push_back(std::move(rule));
    }
    // Declarations outside any block form a rule with an empty selector, placed first.
    if (!top.declarations.empty()) result.insert(result.begin(), std::move(top));
    return result;
}

// Empty parts are kept: "a;b;" gives "a", "b" and "", and empty text gives one empty part.
std::vector<std::string> splitTopLevel(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t partStart = 0;
    int depth = 0;
    char quote = 0;
    forEachCharacter(text, [&](std::string_view c) __attribute__((always_inline)) {
        if (quote) {
            if (is(c, quote)) quote = 0;
            return;
        }
        if (isQuote(c)) {
            quote = c[0];
            return;
        }
        // An unmatched closer is ignored, so the depth never goes negative and later separators
        // still count.
        if (is(c, '(') || is(c, '[')) ++depth;
        else if ((is(c, ')') || is(c, ']')) && depth > 0) --depth;
        if (depth == 0 && is(c, separator)) {
            const auto at = static_cast<std::size_t>(c.data() - text.data());
            parts.emplace_back(Unicode::trimmed(text.substr(partStart, at - partStart)));
            partStart = at + 1;
        }
    });
    parts.emplace_back(Unicode::trimmed(text.substr(partStart)));
    return parts;
}

// Runs of spaces yield no empty tokens, and bracketed spaces do not split: "1px solid rgb(0, 0,
// 0)" gives three tokens.
std::vector<std::string> splitSpaces(std::string_view text) {
    std::vector<std::string> tokens;
    std::optional<std::size_t> tokenStart;
    int depth = 0;
    char quote = 0;
    forEachCharacter(text, [&](std::string_view c) __attribute__((always_inline)) {
        const auto at = static_cast<std::size_t>(c.data() - text.data());
        if (quote) {
            if (is(c, quote)) quote = 0;
            return;
        }
        if (isQuote(c)) {
            quote = c[0];
            if (!tokenStart) tokenStart = at;
            return;
        }
        if (is(c, '(') || is(c, '[')) ++depth;
        else if ((is(c, ')') || is(c, ']')) && depth > 0) --depth;
        if (depth == 0 && isSpaceCharacter(c)) {
            if (tokenStart) tokens.emplace_back(text.substr(*tokenStart, at - *tokenStart));
            tokenStart.reset();
        } else if (!tokenStart) {
            tokenStart = at;
        }
    });
    if (tokenStart) tokens.emplace_back(text.substr(*tokenStart));
    return tokens;
}

std::string cleanValue(std::string_view value) {
    std::string_view v = Unicode::trimmed(value);
    while (!v.empty() && v.back() == ';') v = Unicode::trimmedHorizontal(v.substr(0, v.size() - 1));
    constexpr std::string_view important = "!important";
    // Tested after the semicolons are gone, since "red !important;" does not end with the marker
    // until then.
    if (ASCII::endsWithIgnoringCase(v, important))
        v = Unicode::trimmedHorizontal(v.substr(0, v.size() - important.size()));
    return std::string(v);
}

// Gives pixels: a bare number counts as pixels, and both rem and em multiply by base, so "1.5rem"
// with base 16 is 24. Other units, such as a percentage, give nothing.
std::optional<double> length(std::string_view token, double base) {
    // Matching the units without regard to ASCII case is the same as
    // lower-casing first: no other character lower-cases to these letters,
    // and the number reader takes "E" and "X" in either case.
    if (auto v = number(token)) return v;
    if (ASCII::endsWithIgnoringCase(token, "px")) {
        if (auto v = number(token.substr(0, token.size() - 2))) return v;
    }
    if (ASCII::endsWithIgnoringCase(token, "rem")) {
        if (auto v = number(token.substr(0, token.size() - 3))) return *v * base;
    }
    if (ASCII::endsWithIgnoringCase(token, "em")) {
        if (auto v = number(token.substr(0, token.size() - 2))) return *v * base;
    }
    return std::nullopt;
}

std::optional<RGBAColor> parseColor(std::string_view text) {
    const std::string t = Unicode::lowercased(Unicode::trimmedHorizontal(text));
    if (t == "transparent") return RGBAColor(0, 0, 0, 0);
    auto parsed = ColorTool::parse(t);
    if (!parsed) return std::nullopt;
    return parsed.value();
}

// Expects from to index an opening parenthesis, and returns the text inside with the index of its
// closer. For "calc(1 + (2))" and from 4 that is "1 + (2)" and 12. A group that never closes gives
// nothing.
std::optional<std::pair<std::string, std::size_t>> parenGroup(const std::vector<std::string_view>& cs,
                                                               std::size_t from) {
    int depth = 0;
    char quote = 0;
    for (std::size_t i = from; i < cs.size(); ++i) {
        const std::string_view c = cs[i];
        if (quote) {
            if (is(c, quote)) quote = 0;
        } else if (isQuote(c)) {
            quote = c[0];
        } else if (is(c, '(')) {
            ++depth;
        } else if (is(c, ')')) {
            // Depth is tested before it is lowered, so 1 means this closer matches the parenthesis
            // at from.
            if (depth == 1) {
                // The characters are consecutive views of one text.
                const char* begin = cs[from].data() + cs[from].size();
                return std::pair{std::string(begin, static_cast<std::size_t>(c.data() - begin)), i};
            }
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace tinkerdesk::WebCSS
