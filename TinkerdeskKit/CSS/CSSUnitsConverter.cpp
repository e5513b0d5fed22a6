/*
 * Converts CSS lengths by way of pixels, reads a typed length, and rewrites the px lengths of a
 * stylesheet as rem. convert and table reject a bad context first and then share pixelsPer: the
 * value times the source factor, divided by the target factor. parseLength cuts a number off the
 * front of the cleaned text and looks the rest up in cssUnitTable, and isSingleLength is a yes or
 * no built on it. pxToRem uses none of these readers: it is a single forward scan that picks a
 * branch by the current byte and copies whatever it does not convert. Nothing is kept between
 * calls.
 */
#include "TinkerdeskKit/CSS/CSSUnitsConverter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::CSSUnitsConverter {

namespace {

// The complaint about the first context size that is not a finite number
// above 0, if any.
std::optional<WebPackError> invalidContext(const CSSUnitContext& c) {
    // The array order decides which size is named when several are bad.
    const std::pair<double, const char*> sizes[] = {{c.rootFontSize, "Root font size"},
                                                    {c.parentFontSize, "Parent font size"},
                                                    {c.viewportWidth, "Viewport width"},
                                                    {c.viewportHeight, "Viewport height"}};
    // Infinity passes size > 0, so the finite test is needed beside it.
    for (const auto& [size, name] : sizes)
        if (!(std::isfinite(size) && size > 0)) return WebPackError(std::string(name) + " must be greater than 0.");
    return std::nullopt;
}

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The length of "^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)(e[+-]?[0-9]+)?" at the start, or 0.
std::size_t numberPrefix(std::string_view s) {
    // Expects lowercased text, since only a small e opens an exponent. "1.5rem" gives 3 and "5.px"
    // gives 2, the trailing point being part of the number.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    if (i < s.size() && isDigit(s[i])) {
        while (i < s.size() && isDigit(s[i])) ++i;
        if (i < s.size() && s[i] == '.') ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
    } else if (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1])) {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    // A sign with no number after it counts as nothing, so "+px" is refused instead of yielding a
    // bare sign.
    if (i == start) return 0;
    if (i < s.size() && s[i] == 'e') {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        // The exponent is taken only once a digit is seen. In "2em" the e is followed by m, so i
        // stays at 1 and the unit em is left whole.
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    return i;
}

}  // namespace

// Pixels in one unit. The absolute units rest on 96 px to the inch, so 12pt is 12 × 96 / 72 =
// 16px; the others scale with the context. The result is also used as a divisor, which is why
// callers check the context first.
double pixelsPer(CSSUnit unit, const CSSUnitContext& c) noexcept {
    switch (unit) {
    case CSSUnit::px: return 1;
    case CSSUnit::rem: return c.rootFontSize;
    case CSSUnit::em: return c.parentFontSize;
    case CSSUnit::pt: return 96.0 / 72.0;
    case CSSUnit::pc: return 16;
    case CSSUnit::inch: return 96;
    case CSSUnit::cm: return 96 / 2.54;
    case CSSUnit::mm: return 96 / 25.4;
    case CSSUnit::vw: return c.viewportWidth / 100;
    case CSSUnit::vh: return c.viewportHeight / 100;
    case CSSUnit::vmin: return std::min(c.viewportWidth, c.viewportHeight) / 100;
    case CSSUnit::vmax: return std::max(c.viewportWidth, c.viewportHeight) / 100;
    case CSSUnit::percent: return c.parentFontSize / 100;
    }
    // Reached only by a value outside the enum, which then counts as px.
    return 1;
}

Expected<double, WebPackError> convert(double value, CSSUnit from, CSSUnit to, const CSSUnitContext& context) {
    if (auto error = invalidContext(context)) return Unexpected(std::move(*error));
    // With a root size of 16, 24px to rem is 24 × 1 / 16 = 1.5.
    return value * pixelsPer(from, context) / pixelsPer(to, context);
}

Expected<std::vector<CSSLength>, WebPackError> table(double value, CSSUnit unit, const CSSUnitContext& context) {
    if (auto error = invalidContext(context)) return Unexpected(std::move(*error));
    std::vector<CSSLength> rows;
    // One row per unit in table order, the source unit included.
    for (const auto& row : cssUnitTable)
        rows.push_back({value * pixelsPer(unit, context) / pixelsPer(row.value, context), row.value});
    return rows;
}

std::string format(double value, int precision) { return WebCSS::fmt(value, precision); }

Expected<CSSLength, WebPackError> parseLength(std::string_view input) {
    // The trimmed input keeps the user's own spelling for the messages, while the lowercased copy
    // below is what gets read.
    const std::string_view trimmed = Unicode::trimmed(input);
    std::string text = Unicode::lowercased(trimmed);
    // Inner spaces go too, so "24 px" reads like "24px".
    std::erase(text, ' ');
    if (text.empty()) return Unexpected(WebPackError("Enter a length such as 24px or 1.5rem."));
    const std::size_t n = numberPrefix(text);
    if (n == 0)
        return Unexpected(
            WebPackError("\u201C" + MessageQuote::excerpt(trimmed) + "\u201D doesn't start with a number."));
    const std::string numberText = text.substr(0, n);
    const auto value = Numbers::parseDouble(numberText);
    // Covers a number such as 1e999, whether the reader refuses it or gives infinity.
    if (!value || !std::isfinite(*value))
        return Unexpected(WebPackError("\u201C" + MessageQuote::excerpt(numberText) + "\u201D is out of range."));
    const std::string rest = text.substr(n);
    if (rest.empty()) return CSSLength{*value, CSSUnit::px};
    const auto unit = cssUnitFromRawValue(rest);
    if (!unit) {
        // Built from the table, so the units offered in the message stay in step with those
        // accepted.
        std::string all;
        for (const auto& row : cssUnitTable) all += (all.empty() ? "" : ", ") + std::string(row.rawValue);
        return Unexpected(
            WebPackError("Unknown unit \u201C" + MessageQuote::excerpt(rest) + "\u201D \u2014 use " + all + "."));
    }
    return CSSLength{*value, *unit};
}

// Tells one typed length from a piece of CSS: "24px" and a bare "24" pass, "width: 24px" does not.
// The length and punctuation tests come first and spare longer text the full parse.
bool isSingleLength(std::string_view text) {
    const std::string_view t = Unicode::trimmed(text);
    if (Unicode::characterCount(t) > 40) return false;
    if (t.find(':') != std::string_view::npos || t.find('{') != std::string_view::npos) return false;
    return parseLength(t).has_value();
}

namespace {

// Bytes from 128 up are parts of UTF-8 characters and count as name bytes. The parameter has to be
// unsigned, because a signed char never reaches 128.
bool isNameByte(unsigned char b) {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || isDigit(b) || b == '_' || b == '-' || b >= 128;
}

// Whether a digit at i belongs to a name (col-16px, h1, --16px) rather
// than starting a number.
bool insideName(std::string_view s, std::size_t i) {
    if (i == 0) return false;
    const auto before = static_cast<unsigned char>(s[i - 1]);
    // A hyphen is part of a name only if a name byte stands before it. In "col-16px" the l makes
    // it one, while in "margin:-16px" the colon leaves it a minus sign and the number is
    // converted.
    if (before == '-') {
        if (i == 1) return false;
        return isNameByte(static_cast<unsigned char>(s[i - 2]));
    }
    return isNameByte(before);
}

// Bytes that may start something other than a plain copy.
constexpr std::array<bool, 256> specialBytes = [] {
    // Each byte that opens a branch in pxToRem must be listed here, otherwise the plain run
    // swallows it and the branch is never reached.
    std::array<bool, 256> table{};
    for (unsigned char c : std::string_view("\"'/;{@uU.0123456789")) table[c] = true;
    return table;
}();

}  // namespace

Expected<CSSUnitBatchResult, WebPackError> pxToRem(std::string_view s, double root,
                                                   const CSSUnitBatchOptions& options,
                                                   const CancellationToken* token) {
    if (!(std::isfinite(root) && root > 0)) return Unexpected(WebPackError("Root font size must be greater than 0."));
    if (auto message = ToolLimits::tooLargeMessage(s, pxToRemInputLimit))
        return Unexpected(WebPackError(std::move(*message)));
    // With a root of 16 and default options, "24px 1px" converts the first length to 1.5 rem and
    // keeps the second, so both counters end at 1.
    CSSUnitBatchResult result;
    std::string& out = result.output;
    out.reserve(s.size());
    const std::size_t n = s.size();
    // True from @media up to the next ; or {. In "@media (min-width: 768px) { a { width: 32px } }"
    // it covers 768px but not 32px.
    bool media = false;
    std::size_t i = 0;
    constexpr std::size_t pollEvery = 65536;
    while (i < n) {
        // Polled only where the scan lands on a multiple of 64 KiB; a block
        // copied in one step over such a position does not poll.
        if (token && i % pollEvery == 0 && token->isCancelled())
            return Unexpected(WebPackError(std::string(cancelledMessage)));
        const char c = s[i];
        if (!specialBytes[static_cast<unsigned char>(c)]) {
            // A run of plain bytes is copied at once, stopping at the next
            // polling position so that it is still tested.
            const std::size_t limit = std::min(n, (i / pollEvery + 1) * pollEvery);
            std::size_t j = i + 1;
            while (j < limit && !specialBytes[static_cast<unsigned char>(s[j])]) ++j;
            out.append(s.substr(i, j - i));
            i = j;
        } else if (c == '"' || c == '\'') {
            // A backslash skips the byte after it, so an escaped quote does not end the string. A
            // line break does, which keeps an unclosed quote from hiding the rest of the sheet.
            std::size_t j = i + 1;
            while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
            // Takes in the closing quote; the bound is needed because a backslash as the last byte
            // carries j past the end.
            j = std::min(j + 1, n);
            out.append(s.substr(i, j - i));
            i = j;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t j = end == std::string_view::npos ? n : end + 2;
            out.append(s.substr(i, j - i));
            i = j;
        } else if (c == ';' || c == '{') {
            out.push_back(c);
            media = false;
            ++i;
        } else if (c == '@') {
            if (n - i >= 6) {
                bool same = true;
                for (std::size_t k = 0; k < 6; ++k) same = same && ASCII::lower(s[i + k]) == "@media"[k];
                if (same) media = true;
            }
            // Only the @ is copied here; the word after it goes through the scan as usual.
            out.push_back(c);
            ++i;
        } else if ((c == 'u' || c == 'U') && n - i > 3 && ASCII::lower(s[i + 1]) == 'r' && ASCII::lower(s[i + 2]) == 'l' &&
                   s[i + 3] == '(' && (i == 0 || !isNameByte(static_cast<unsigned char>(s[i - 1])))) {
            // Digits in an address, as in url(a/16px.png), must stay as they are, so everything up
            // to the closing bracket is copied. The name test above keeps "curl(" out of this
            // branch.
            const std::size_t close = s.find(')', i);
            const std::size_t j = close == std::string_view::npos ? n : close + 1;
            out.append(s.substr(i, j - i));
            i = j;
        } else if ((isDigit(c) || (c == '.' && i + 1 < n && isDigit(s[i + 1]))) && !insideName(s, i)) {
            // Digits and points are taken greedily, so "1.2.3" is one run and cannot be converted
            // in part.
            std::size_t j = i;
            while (j < n && (isDigit(s[j]) || s[j] == '.')) ++j;
            const std::string_view run = s.substr(i, j - i);
            // The unit must end right after px; in "16pxx" a name byte follows and the number is
            // left alone.
            const bool isPx = n - j >= 2 && ASCII::lower(s[j]) == 'p' && ASCII::lower(s[j + 1]) == 'x' &&
                              (j + 2 == n || !isNameByte(static_cast<unsigned char>(s[j + 2])));
            // The run holds only digits and points, which from_chars reads
            // exactly as strtod does in the C locale.
            std::optional<double> value;
            if (isPx) {
                double parsed = 0;
                const auto r = std::from_chars(run.data(), run.data() + run.size(), parsed);
                // Requires the whole run to be read: "1.2.3px" stops at the second point and stays
                // unconverted.
                if (r.ec == std::errc() && r.ptr == run.data() + run.size()) value = parsed;
            }
            if (!value) {
                // Copied as written and counted neither as converted nor as kept.
                out.append(run);
                i = j;
                continue;
            }
            const double v = *value;
            // A minus sign was already copied as a byte of its own, so v is the bare size and
            // -16px is judged as 16. Zero is tested apart, which keeps it in px even under a
            // negative threshold.
            if ((media && options.skipMediaQueries) || std::fabs(v) <= options.keepBelowOrEqual || v == 0) {
                out.append(s.substr(i, j + 2 - i));
                // A zero in a media query is left out of the count, unlike other kept lengths.
                if (!(v == 0 && media)) ++result.kept;
            } else {
                out += WebCSS::fmt(v / root, options.precision);
                out += "rem";
                ++result.converted;
            }
            i = j + 2;
        } else {
            // A special byte that opened nothing, such as a lone slash, the u in a word or a digit
            // inside a name.
            out.push_back(c);
            ++i;
        }
    }
    return result;
}

}  // namespace tinkerdesk::CSSUnitsConverter
