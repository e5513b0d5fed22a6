/*
 * Turns text into the escaped form of one dialect and back, by a switch on the style in each of
 * two public functions. The backslash, Unicode and JSON styles share one writer and one reader;
 * the writer works scalar by scalar, while the reader first decodes the text to an array of
 * scalars so it can look ahead. SQL, CSV and shell quoting rest on plain substring replacement,
 * and the URL, regex and shell-word work is partly handed to other tools, whose errors are turned
 * into this tool's own error type. A separate pattern match guesses whether text is already
 * escaped. No state passes between calls except that compiled pattern.
 */
#include "TinkerdeskKit/Text/EscapeTool.h"

#include <vector>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/CurlTool.h"
#include "TinkerdeskKit/Web/URLTool.h"

namespace tinkerdesk::EscapeTool {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

void appendUnit(std::string& out, std::uint32_t unit) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(hexDigits[(unit >> shift) & 0xF]);
}

// Appends to `out` rather than returning a string, so the JSON style can put its quotes around the
// result.
void backslashEscape(std::string& out, std::string_view text, bool escapeNonASCII) {
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        switch (c) {
            case 0x08: out += "\\b"; return;
            case '\t': out += "\\t"; return;
            case '\n': out += "\\n"; return;
            case 0x0C: out += "\\f"; return;
            case '\r': out += "\\r"; return;
            case '"': out += "\\\""; return;
            case '\\': out += "\\\\"; return;
            default: break;
        }
        if (c < 0x20 || c == 0x7F || (escapeNonASCII && c > 126)) {
            if (c > 0xFFFF) {
                // Scalars past U+FFFF take two units. U+1F600 less 0x10000 is 0xF600: its top bits
                // 0x3D give D83D, its low ten bits 0x200 give DE00. The subtraction leaves the low
                // ten bits alone, so the second line does without it.
                appendUnit(out, 0xD800 + ((c - 0x10000) >> 10));
                appendUnit(out, 0xDC00 + (c & 0x3FF));
            } else {
                appendUnit(out, c);
            }
            return;
        }
        Unicode::appendUTF8(out, c);
    });
}

// Replaces from left to right without rescanning what it inserted, so three quotes with '' to '
// become two. `from` must not be empty: an empty match would never move `start` on and the loop
// would not end.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t found = text.find(from); found != std::string_view::npos; found = text.find(from, start)) {
        out.append(text.substr(start, found - start));
        out.append(to);
        start = found + from.size();
    }
    out.append(text.substr(start));
    return out;
}

int hexValue(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Surrogates are left out because they are halves of a UTF-16 pair, with no UTF-8 form of their
// own.
bool isScalar(std::uint32_t v) { return v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF); }

// Exactly `count` hex digits at s[at…]; nothing when they are not all there.
std::optional<std::uint32_t> fixedHex(const std::u32string& s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int digit = hexValue(s[at + k]);
        if (digit < 0) return std::nullopt;
        // Eight digits, the most asked for here, just fill the 32 bits, so nothing overflows.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

Unexpected<UnescapeError> failure(std::string_view message) { return Unexpected(UnescapeError{std::string(message)}); }

// Each turn of the loop handles one plain scalar or one whole escape and moves `i` past it. The
// first bad escape ends the call, and the output so far is dropped.
Expected<std::string, UnescapeError> backslashUnescape(std::string_view text) {
    const std::u32string s = Unicode::toScalars(text);
    const std::size_t n = s.size();
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = s[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == n) {
            Unicode::appendUTF8(out, c);
            ++i;
            continue;
        }
        const char32_t d = s[i + 1];
        switch (d) {
            // A backslash before a real line break joins the two lines: both characters vanish.
            case '\n': i += 2; continue;
            case '"': case '$': case '\'': case '/': case '?': case '\\': case '`':
                Unicode::appendUTF8(out, d);
                i += 2;
                continue;
            case 'a': out.push_back('\x07'); i += 2; continue;
            case 'b': out.push_back('\x08'); i += 2; continue;
            case 'e': out.push_back('\x1B'); i += 2; continue;
            case 'f': out.push_back('\x0C'); i += 2; continue;
            case 'n': out.push_back('\n'); i += 2; continue;
            case 'r': out.push_back('\r'); i += 2; continue;
            case 't': out.push_back('\t'); i += 2; continue;
            case 'v': out.push_back('\x0B'); i += 2; continue;
            default: break;
        }
        // One to three octal digits: \101 goes 1, 8, 65 and gives A. \0 is covered here too.
        if (d >= '0' && d <= '7') {
            std::uint32_t value = d - '0';
            std::size_t j = i + 2;
            while (j < n && j < i + 4 && s[j] >= '0' && s[j] <= '7') value = value * 8 + (s[j++] - '0');
            Unicode::appendUTF8(out, isScalar(value) ? value : Unicode::replacementCharacter);
            i = j;
            continue;
        }
        // One or two hex digits. The value is a scalar, not a raw byte: \xE9 gives U+00E9, which
        // is two bytes of UTF-8.
        if (d == 'x') {
            std::uint32_t value = 0;
            std::size_t j = i + 2;
            while (j < n && j < i + 4 && hexValue(s[j]) >= 0) value = value * 16 + static_cast<std::uint32_t>(hexValue(s[j++]));
            if (j == i + 2) return failure(R"(Invalid \x escape)");
            Unicode::appendUTF8(out, value);
            i = j;
            continue;
        }
        if (d == 'u' && i + 2 < n && s[i + 2] == '{') {
            std::uint32_t value = 0;
            std::size_t j = i + 3;
            while (j < n && j < i + 11 && hexValue(s[j]) >= 0) value = value * 16 + static_cast<std::uint32_t>(hexValue(s[j++]));
            if (j == i + 3 || j >= n || s[j] != '}' || !isScalar(value)) return failure(R"(Invalid \u{…} escape)");
            Unicode::appendUTF8(out, value);
            i = j + 1;
            continue;
        }
        if (d == 'u') {
            const std::optional<std::uint32_t> unit = fixedHex(s, i + 2, 4);
            if (!unit) return failure(R"(Invalid \u escape (needs 4 hex digits))");
            // Moved on before the second half is looked for, so `i` now stands just after the
            // first unit.
            i += 6;
            if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                const std::optional<std::uint32_t> low =
                    i + 1 < n && s[i] == '\\' && s[i + 1] == 'u' ? fixedHex(s, i + 2, 4) : std::nullopt;
                // The reverse of the split in backslashEscape: D83D and DE00 give 0x10000 + 0xF400
                // + 0x200, which is U+1F600.
                if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                    Unicode::appendUTF8(out, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
                    i += 6;
                } else {
                    Unicode::appendUTF8(out, Unicode::replacementCharacter);
                }
            } else if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
                Unicode::appendUTF8(out, Unicode::replacementCharacter);
            } else {
                Unicode::appendUTF8(out, *unit);
            }
            continue;
        }
        if (d == 'U') {
            const std::optional<std::uint32_t> value = fixedHex(s, i + 2, 8);
            // Unlike the four-digit form, a surrogate value is an error here, not a replacement
            // character.
            if (!value || !isScalar(*value)) return failure(R"(Invalid \U escape (needs 8 hex digits))");
            Unicode::appendUTF8(out, *value);
            i += 10;
            continue;
        }
        // Unknown escapes keep both characters.
        Unicode::appendUTF8(out, c);
        Unicode::appendUTF8(out, d);
        i += 2;
    }
    return out;
}

// The trimmed text without one pair of surrounding quote characters.
std::string_view unwrapped(std::string_view text, std::string_view quote) {
    const std::string_view trimmed = Unicode::trimmed(text);
    const std::vector<std::string_view> chars = Unicode::characters(trimmed);
    // Two characters are needed, or a lone quote would count as both the opening and the closing
    // one.
    if (chars.size() >= 2 && chars.front() == quote && chars.back() == quote) {
        return trimmed.substr(quote.size(), trimmed.size() - 2 * quote.size());
    }
    return trimmed;
}

// Drops each escaping backslash and keeps the character after it literally: a\.b gives a.b, and \n
// gives the letter n, not a line break.
std::string regexUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool escaping = false;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        if (!escaping && character == "\\") {
            escaping = true;
            return;
        }
        escaping = false;
        out.append(character);
    });
    // A last backslash with nothing after it is put back rather than lost.
    if (escaping) out.push_back('\\');
    return out;
}

}  // namespace

std::string escape(std::string_view text, EscapeStyle style) {
    std::string out;
    switch (style) {
        case EscapeStyle::backslash:
            backslashEscape(out, text, false);
            return out;
        case EscapeStyle::unicode:
            backslashEscape(out, text, true);
            return out;
        case EscapeStyle::jsonString:
            out.push_back('"');
            backslashEscape(out, text, false);
            out.push_back('"');
            return out;
        case EscapeStyle::shell:
            // A single-quoted shell string cannot hold its own quote, so each one closes the
            // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
            return "'" + replaceAll(text, "'", "'\\''") + "'";
        case EscapeStyle::sql:
            return "'" + replaceAll(text, "'", "''") + "'";
        case EscapeStyle::csv:
            return "\"" + replaceAll(text, "\"", "\"\"") + "\"";
        case EscapeStyle::regex:
            return Regex::escapedPattern(text);
        case EscapeStyle::url:
            return URLTool::encode(text, false);
    }
    // Reached only by a value outside the enum, for which the result is empty; unescape reports an
    // error in that case.
    return out;
}

Expected<std::string, UnescapeError> unescape(std::string_view text, EscapeStyle style) {
    switch (style) {
        case EscapeStyle::backslash:
        case EscapeStyle::unicode:
            return backslashUnescape(text);
        case EscapeStyle::jsonString:
            return backslashUnescape(unwrapped(text, "\""));
        case EscapeStyle::sql:
            // The outer quotes must go before the doubled ones are halved. '''' unwraps to '' and
            // then gives one quote; halved first, it would unwrap to nothing.
            return replaceAll(unwrapped(text, "'"), "''", "'");
        case EscapeStyle::csv:
            return replaceAll(unwrapped(text, "\""), "\"\"", "\"");
        case EscapeStyle::regex:
            return regexUnescape(text);
        case EscapeStyle::url: {
            Expected<std::string, URLToolError> decoded = URLTool::decode(text, false);
            if (!decoded) return failure(decoded.error().errorDescription());
            return std::move(decoded).value();
        }
        case EscapeStyle::shell: {
            // Text made by the shell style is one quoted word, so its inner spaces survive; only
            // blanks between separate words shrink to one.
            auto words = CurlTool::shellWords(text);
            if (!words) return failure(words.error().message);
            std::string joined;
            for (std::size_t i = 0; i < words->size(); ++i) {
                if (i > 0) joined.push_back(' ');
                joined.append((*words)[i]);
            }
            return joined;
        }
    }
    return failure("Unknown escape style");
}

bool looksEscaped(std::string_view text) {
    // Escaped text carries its line breaks as \n, so a real one speaks against it.
    if (text.find('\n') != std::string_view::npos) return false;
    if (Unicode::characterCount(text) <= 5) return false;
    // Compiled on the first call that gets this far and kept for later ones; initialization of a
    // static local is thread-safe. A failed compilation is kept too, and the answer is then false.
    static const Expected<Regex, RegexError> pattern =
        Regex::compile(R"(\\(?:[ntr"\\/]|u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}))");
    if (!pattern) return false;
    RegexRunLimits limits;
    // Two matches settle the answer, so the search need not go through the rest of a long text.
    limits.maxMatches = 2;
    return pattern->allMatches(text, limits).matches.size() >= 2;
}

}  // namespace tinkerdesk::EscapeTool
