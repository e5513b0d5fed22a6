/*
 * Converts between PHP literals and JSON in both directions. Going forward, a recursive-descent
 * reader walks the text through one shared cursor, s.i, and builds a JSON value; PHP arrays become
 * JSON arrays or objects depending on their keys. Going back, the JSON input is parsed, checked
 * for numbers PHP cannot hold, and written out recursively as a PHP literal. Syntax errors and
 * cancellation travel as exceptions through every level and become failure results only in
 * convert, so the parsing methods have no error returns to check.
 */
#include "TinkerdeskKit/DataPack/PHPArrayConverter.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "TinkerdeskKit/DataPack/DataPackNameIndex.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// The backslash counts as an identifier byte so that a namespaced name such as \Foo\Bar is read as
// one word. Bytes from 0x80 up cover non-ASCII names, though parseValue doesn't accept such a byte
// as the start of a value.
constexpr bool isIdentifierByte(unsigned char b) noexcept {
    return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_' || b == '\\' ||
           b >= 0x80;
}

// The integer a text is the canonical decimal form of ("0", "42", "-7"; not
// "07", "+1" or "-0").
std::optional<std::int64_t> canonicalInteger(std::string_view text) {
    const std::optional<std::int64_t> value = Numbers::parseInteger(text);
    // Writing the number back and comparing is what rejects the other spellings: "07" parses to 7,
    // whose text "7" differs from the input.
    if (!value || Numbers::integerText(*value) != text) return std::nullopt;
    return value;
}

// Reads the digits without any prefix or sign. Since from_chars stops quietly at the first digit
// foreign to the base, the end pointer must be checked too: "12" in base 2 would otherwise pass as
// 1. Overflow beyond 64 bits also gives nullopt.
std::optional<std::uint64_t> unsignedInBase(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Returns -1 for anything that isn't a hex digit, so callers test the sign before using the
// result.
int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Turns a byte offset into a line and column only when an error occurs. It always throws, and
// callers rely on that: code after a call assumes that the bad case is gone.
void PHPLiteralParser::fail(std::string message, std::int64_t at) const {
    const SourceLocation where = s.lineAndColumn(at);
    throw SourceError{std::move(message), where.line, where.column};
}

// Tests for a whole word without moving the cursor. The byte after it must not continue an
// identifier, so "return" is not found in "returned" or "return_value".
bool PHPLiteralParser::matchesWord(std::string_view w) const {
    if (!s.matches(w)) return false;
    const std::size_t after = static_cast<std::size_t>(s.i) + w.size();
    return after >= s.b.size() || !isIdentifierByte(static_cast<unsigned char>(s.b[after]));
}

// Consumes the longest run of identifier bytes. The result is empty, and the cursor stays put,
// when the current byte is not one of them; digits are accepted even in first place.
std::string_view PHPLiteralParser::word() {
    const std::size_t start = static_cast<std::size_t>(s.i);
    std::size_t k = start;
    while (k < s.b.size() && isIdentifierByte(static_cast<unsigned char>(s.b[k]))) ++k;
    s.i = static_cast<std::int64_t>(k);
    return s.b.substr(start, k - start);
}

// Skips blanks and all three PHP comment styles until neither follows. It is harmless to call
// twice or at the end of input, but an unclosed block comment makes it throw.
void PHPLiteralParser::skipTrivia() {
    const std::size_t n = s.b.size();
    for (;;) {
        std::size_t k = static_cast<std::size_t>(s.i);
        if (k >= n) return;
        const char c = s.b[k];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++s.i;
            continue;
        }
        if (c == '#' || s.matches("//")) {
            const std::size_t lf = s.b.find('\n', k);
            // The cursor stops on the line feed, which the next round skips as a blank; a comment
            // on the last line runs to the end of input.
            s.i = static_cast<std::int64_t>(lf == std::string_view::npos ? n : lf);
            continue;
        }
        if (s.matches("/*")) {
            const std::size_t close = s.b.find("*/", k + 2);
            if (close == std::string_view::npos) fail("Unterminated comment (missing \u2018*/\u2019)", s.i);
            s.i = static_cast<std::int64_t>(close + 2);
            continue;
        }
        return;
    }
}

// Accepts one value with optional wrapping: an opening tag, return, a variable assignment, a
// semicolon and a closing tag, in that order. Each part may be absent, and trivia is skipped after
// each so that the next test sees a real token. Anything left over is an error.
JSONValue PHPLiteralParser::parseDocument() {
    skipTrivia();
    if (s.matches("<?php")) {
        s.i += 5;
        skipTrivia();
    }
    if (matchesWord("return")) {
        s.i += 6;
        skipTrivia();
    }
    if (!atEnd() && current() == '$') {
        const std::size_t n = s.b.size();
        std::size_t k = static_cast<std::size_t>(s.i);
        // The variable name is not checked; everything up to the first equals sign is passed over,
        // provided it is on the same line. In "$x = [1]" the scan stops at offset 3 and parsing
        // resumes at 4.
        while (k < n && s.b[k] != '=') {
            if (s.b[k] == '\n') fail("Expected \u2018=\u2019 after the variable", static_cast<std::int64_t>(k));
            ++k;
        }
        // Without an equals sign the cursor ends up at the end of input, and parseValue then
        // reports the absent value.
        s.i = static_cast<std::int64_t>(k < n ? k + 1 : n + 1);
        if (s.i > static_cast<std::int64_t>(n)) s.i = static_cast<std::int64_t>(n);
        skipTrivia();
    }
    JSONValue value = parseValue(0);
    skipTrivia();
    if (!atEnd() && current() == ';') {
        ++s.i;
        skipTrivia();
    }
    if (s.matches("?>")) {
        s.i += 2;
        skipTrivia();
    }
    if (!atEnd()) fail("Unexpected " + s.describeCharacter(s.i) + " after the value", s.i);
    return value;
}

// Dispatches on the first byte after trivia and leaves the cursor just past the value. The depth
// goes up by one for each array level and each cast, which bounds the recursion even for a long
// chain of casts.
JSONValue PHPLiteralParser::parseValue(std::int64_t depth) {
    // The outermost value has depth 0, so 200 nested levels pass and the next one throws.
    if (depth > 199) throw dataPackNestingError(1, 1);
    ++steps;
    // The token is polled once per 4096 values, counted over the whole parse and not per array.
    if (steps % 4096 == 0 && token && token->isCancelled()) throw DataPackCancelled{};
    skipTrivia();
    if (atEnd()) fail("Expected a value, found end of input", s.i);
    const char c = current();
    switch (c) {
    case '"': return parseDoubleQuoted();
    case '\'': return parseSingleQuoted();
    case '(': {
        const std::int64_t open = s.i;
        ++s.i;
        skipTrivia();
        // Casts are matched in any letter case and may have blanks or comments inside the
        // parentheses. Other parenthesised expressions fail at the opening parenthesis, whose
        // offset was saved before the cursor moved.
        const std::string cast = ASCII::lowercased(word());
        skipTrivia();
        if ((cast == "object" || cast == "array") && !atEnd() && current() == ')') {
            ++s.i;
            JSONValue operand = parseValue(depth + 1);
            // parseArray has already turned a keyed array into an object, so only lists need
            // converting here: (object)['a', 'b'] becomes {"0": "a", "1": "b"}, and (object)[]
            // becomes an empty object.
            if (cast == "object" && operand.isArray()) {
                JSONValue::Members members;
                std::int64_t k = 0;
                for (const JSONValue& e : operand.elements()) members.push_back({JSONText(std::to_string(k++)), e});
                return JSONValue::object(std::move(members));
            }
            return operand;
        }
        fail("Unexpected \u2018(\u2019", open);
    }
    case '[': ++s.i; return parseArray(']', depth);
    default: break;
    }
    if (c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')) return parseNumber();
    const auto b = static_cast<unsigned char>(c);
    // Letters, the underscore and the backslash go on to be read as a word; any other byte cannot
    // start a value and is reported by itself.
    if (b < 0x80 && !((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == '\\'))
        fail("Expected a value, found " + s.describeCharacter(s.i), s.i);
    const std::int64_t start = s.i;
    const std::string_view w = word();
    // PHP treats true, false, null and array without regard to case, so those are compared in
    // lower case, while the original spelling is kept for the error messages below.
    const std::string lower = ASCII::lowercased(w);
    if (lower == "true") return JSONValue::boolean(true);
    if (lower == "false") return JSONValue::boolean(false);
    if (lower == "null") return JSONValue::null();
    if (lower == "array") {
        skipTrivia();
        if (atEnd() || current() != '(') fail("Expected \u2018(\u2019 after array", s.i);
        ++s.i;
        return parseArray(')', depth);
    }
    if (w == "new" || w.ends_with("stdClass"))
        fail("Objects (new \u2026) aren't supported \u2014 use an array or (object)[\u2026]", start);
    fail("Unsupported constant or expression \u2018" + MessageQuote::excerpt(w) +
             "\u2019 (only literals can be converted)",
         start);
}

// Applies PHP's key conversions, so that different spellings of a key meet in one entry: '1', 1,
// 1.7 and true all become the integer 1, and null becomes the empty string. The text '07' stays a
// string because it is not canonical.
PHPLiteralParser::Key PHPLiteralParser::key(const JSONValue& value, std::int64_t at) const {
    switch (value.kind()) {
    case JSONValueKind::string: {
        const std::string_view text = value.text();
        if (const auto n = canonicalInteger(text)) return *n;
        return std::string(text);
    }
    case JSONValueKind::number: {
        const std::string_view text = value.text();
        if (const auto n = Numbers::parseInteger(text)) return *n;
        const std::optional<double> d = Numbers::parseDouble(text);
        // The bound lies just below the largest 64-bit integer (about 9.22e18), which keeps the
        // cast to an integer defined. Larger floats fall through and use their text as a string
        // key.
        if (d && std::isfinite(*d) && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(std::trunc(*d));
        return std::string(text);
    }
    case JSONValueKind::boolean: return std::int64_t{*value.boolValue() ? 1 : 0};
    case JSONValueKind::null: return std::string();
    default: fail("Arrays can't be used as keys", at);
    }
}

// Reads the entries after an opening bracket that the caller has already consumed, up to and
// including the closing one. keys and values run in parallel; once indexed is set, slots runs
// alongside them, so a position found in the index is also valid in values.
JSONValue PHPLiteralParser::parseArray(char closing, std::int64_t depth) {
    std::vector<Key> keys;
    std::vector<JSONValue> values;
    // Keys given by position alone never repeat, so lookups start with the
    // first explicit key; slot names are "i…" or "s…" by the key's kind.
    std::vector<std::string> slots;
    DataPackNameIndex index;
    bool indexed = false;
    std::int64_t next = 0;
    const std::string closingText(1, closing);
    auto slotName = [](const Key& k) {
        if (const auto* n = std::get_if<std::int64_t>(&k)) return "i" + std::to_string(*n);
        return "s" + std::get<std::string>(k);
    };
    for (;;) {
        skipTrivia();
        if (atEnd()) fail("Unterminated array (missing \u2018" + closingText + "\u2019)", s.i);
        // Handles both the empty array and a trailing comma, since a comma leads back to the top
        // of the loop.
        if (current() == closing) break;
        // Where the entry begins is kept for the error about array keys, which can only be raised
        // once the whole key has been parsed and the cursor is far past it.
        const std::int64_t valueStart = [&] {
            skipTrivia();
            return s.i;
        }();
        JSONValue v = parseValue(depth + 1);
        skipTrivia();
        Key k;
        // Only the arrow after a value reveals that it was a key. The key must therefore be taken
        // from v before v is overwritten with the real value.
        const bool explicitKey = s.matches("=>");
        if (explicitKey) {
            s.i += 2;
            k = key(v, valueStart);
            v = parseValue(depth + 1);
            // Positional entries continue after the largest integer key so far: in [5 => 'a', 'b']
            // the second key is 6. A smaller or negative key leaves next alone, and the test for
            // the maximum avoids signed overflow.
            if (const auto* n = std::get_if<std::int64_t>(&k); n && *n >= next)
                next = *n == std::numeric_limits<std::int64_t>::max() ? *n : *n + 1;
        } else {
            k = next;
            if (next < std::numeric_limits<std::int64_t>::max()) ++next;
        }
        if (!indexed && explicitKey) {
            // Earlier positional entries are added to the index at this point, because the new
            // explicit key may repeat one of them, as in ['a', 0 => 'b'].
            for (const Key& earlier : keys) {
                slots.push_back(slotName(earlier));
                index.add(static_cast<std::uint32_t>(slots.size() - 1), slots);
            }
            indexed = true;
        }
        std::uint32_t at = DataPackNameIndex::none;
        if (indexed) {
            std::string name = slotName(k);
            at = index.find(name, slots);
            if (at == DataPackNameIndex::none) {
                slots.push_back(std::move(name));
                index.add(static_cast<std::uint32_t>(slots.size() - 1), slots);
            }
        }
        if (at == DataPackNameIndex::none) {
            keys.push_back(std::move(k));
            values.push_back(std::move(v));
        } else {
            // A repeated key keeps its first position but takes the latest value: ['a' => 1, 'b'
            // => 2, 'a' => 3] gives a = 3, then b = 2.
            values[at] = std::move(v);
        }
        skipTrivia();
        if (atEnd()) fail("Expected \u2018,\u2019 or \u2018" + closingText + "\u2019, found end of input", s.i);
        if (current() == ',') {
            ++s.i;
            continue;
        }
        if (current() == closing) break;
        fail("Expected \u2018,\u2019 or \u2018" + closingText + "\u2019, found " + s.describeCharacter(s.i), s.i);
    }
    ++s.i;
    // Only keys that are exactly 0, 1, 2 and so on, in that order, make a JSON array. [1 => 'b', 0
    // => 'a'] becomes an object, which preserves both its keys and their order. An empty array
    // counts as a list.
    bool isList = true;
    for (std::size_t k = 0; isList && k < keys.size(); ++k) {
        const auto* n = std::get_if<std::int64_t>(&keys[k]);
        isList = n && *n == static_cast<std::int64_t>(k);
    }
    if (isList) return JSONValue::array(std::move(values));
    JSONValue::Members members;
    members.reserve(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const auto* n = std::get_if<std::int64_t>(&keys[k]);
        members.push_back({JSONText(n ? std::to_string(*n) : std::get<std::string>(keys[k])), std::move(values[k])});
    }
    return JSONValue::object(std::move(members));
}

JSONValue PHPLiteralParser::parseSingleQuoted() {
    const std::int64_t open = s.i;
    const std::size_t n = s.b.size();
    std::size_t k = static_cast<std::size_t>(s.i) + 1;
    std::string bytes;
    for (;;) {
        if (k >= n) fail("Unterminated string (missing \u2018'\u2019)", open);
        const char c = s.b[k];
        if (c == '\'') break;
        if (c == '\\' && k + 1 < n && (s.b[k + 1] == '\\' || s.b[k + 1] == '\'')) {
            bytes += s.b[k + 1];
            k += 2;
            continue;
        }
        bytes += c;
        ++k;
    }
    s.i = static_cast<std::int64_t>(k + 1);
    return JSONValue::string(Unicode::validUTF8(bytes));
}

// Decodes PHP's double-quoted escapes into raw bytes, with k as a local cursor that is stored in
// s.i only after the closing quote. Each branch must move k past everything it has handled before
// continuing.
JSONValue PHPLiteralParser::parseDoubleQuoted() {
    const std::int64_t open = s.i;
    const std::size_t n = s.b.size();
    std::size_t k = static_cast<std::size_t>(s.i) + 1;
    std::string bytes;
    auto isOctal = [&](std::size_t at) { return at < n && s.b[at] >= '0' && s.b[at] <= '7'; };
    for (;;) {
        if (k >= n) fail("Unterminated string (missing \u2018\"\u2019)", open);
        const char c = s.b[k];
        if (c == '"') break;
        if (c == '$') {
            // A dollar sign is literal unless a name or brace follows it: "$5" passes, while
            // "$name" and "${name}" are refused, as their values are unknown here.
            const char next = k + 1 < n ? s.b[k + 1] : '\0';
            if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '_' || next == '{')
                fail("Variable interpolation in \"\u2026\" can't be converted (escape it as \\$ or use single quotes)",
                     static_cast<std::int64_t>(k));
            bytes += '$';
            ++k;
            continue;
        }
        // A backslash as the very last byte has nothing to escape; it is copied, and the next
        // round reports the unterminated string.
        if (c != '\\' || k + 1 >= n) {
            bytes += c;
            ++k;
            continue;
        }
        const char e = s.b[k + 1];
        switch (e) {
        case '"':
        case '$':
        case '\\': bytes += e; k += 2; continue;
        case 'e': bytes += '\x1B'; k += 2; continue;
        case 'f': bytes += '\f'; k += 2; continue;
        case 'n': bytes += '\n'; k += 2; continue;
        case 'r': bytes += '\r'; k += 2; continue;
        case 't': bytes += '\t'; k += 2; continue;
        case 'v': bytes += '\v'; k += 2; continue;
        default: break;
        }
        if (e == 'u') {
            if (k + 2 >= n || s.b[k + 2] != '{') {
                bytes += "\\u";
                k += 2;
                continue;
            }
            std::size_t j = k + 3;
            std::uint32_t value = 0;
            for (;;) {
                if (j >= n) fail("Invalid \\u{\u2026} escape", static_cast<std::int64_t>(j));
                if (s.b[j] == '}') break;
                const int d = hexDigit(s.b[j]);
                if (d < 0) fail("Invalid \\u{\u2026} escape", static_cast<std::int64_t>(j));
                // Once the value exceeds the Unicode limit it stops growing, so a long run of
                // digits cannot wrap around to a valid code point. The largest possible result,
                // 0x10FFFF * 16 + 15, still fits in 32 bits.
                value = value > 0x10FFFF ? value : value * 16 + static_cast<std::uint32_t>(d);
                ++j;
            }
            // Surrogates are refused along with values above the limit, as neither can be encoded
            // in UTF-8.
            if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                fail("Invalid \\u{\u2026} escape", static_cast<std::int64_t>(j));
            Unicode::appendUTF8(bytes, static_cast<char32_t>(value));
            k = j + 1;
            continue;
        }
        if (e == 'x') {
            if (k + 2 < n && hexDigit(s.b[k + 2]) >= 0) {
                int value = hexDigit(s.b[k + 2]);
                std::size_t j = k + 3;
                // One or two hex digits are taken: "\x41" gives byte 65, and "\x4g" gives byte 4
                // followed by the letter g.
                if (j < n && hexDigit(s.b[j]) >= 0) value = value * 16 + hexDigit(s.b[j++]);
                bytes += static_cast<char>(value);
                k = j;
                continue;
            }
            bytes += "\\x";
            k += 2;
            continue;
        }
        if (isOctal(k + 1)) {
            int value = 0;
            std::size_t j = k + 1;
            for (int d = 0; d < 3 && isOctal(j); ++d) value = value * 8 + (s.b[j++] - '0');
            // Three octal digits can reach 511, and only the low eight bits are kept: "\101" gives
            // 65, "\400" gives 0.
            bytes += static_cast<char>(value & 0xFF);
            k = j;
            continue;
        }
        // An unknown escape keeps its backslash, so "\q" remains two characters.
        bytes += '\\';
        bytes += e;
        k += 2;
    }
    s.i = static_cast<std::int64_t>(k + 1);
    // UTF-8 is checked over the finished string, not per escape, because one character may be
    // spelled as several: "\xC3\xA9" forms a single é.
    return JSONValue::string(Unicode::validUTF8(bytes));
}

// Collects a number's characters, then picks the base from the prefix and returns a text that is
// valid JSON. The caller guarantees a sign, dot or digit at the cursor. Digits are kept as written
// where JSON allows them, so 0.10 does not become 0.1.
JSONValue PHPLiteralParser::parseNumber() {
    const std::int64_t start = s.i;
    std::string sign;
    if (current() == '-' || current() == '+') {
        if (current() == '-') sign = "-";
        ++s.i;
        // PHP permits trivia between a sign and its number, so "- 5" yields -5. A plus sign is
        // dropped because JSON has no place for it.
        skipTrivia();
    }
    const std::size_t n = s.b.size();
    std::size_t k = static_cast<std::size_t>(s.i);
    const std::size_t first = k;
    std::string text;
    while (k < n) {
        const char c = s.b[k];
        const bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        // The scan is looser than PHP's number grammar and leaves validity to the checks below, so
        // a malformed number is quoted whole in the error. A sign inside is accepted only right
        // after an exponent letter.
        const bool ok = (c >= '0' && c <= '9') || c == '.' || c == '_' || hexLetter || c == 'o' || c == 'O' ||
                        c == 'x' || c == 'X' ||
                        ((c == '+' || c == '-') && k > first && (s.b[k - 1] == 'e' || s.b[k - 1] == 'E'));
        if (!ok) break;
        // Underscores disappear (1_000 becomes 1000) and letters are lowered, so the prefix and
        // exponent tests below need only one spelling.
        if (c != '_') text += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        ++k;
    }
    s.i = static_cast<std::int64_t>(k);
    auto invalid = [&]() {
        fail("Invalid number \u2018" +
                 MessageQuote::excerpt(s.b.substr(static_cast<std::size_t>(start), k - static_cast<std::size_t>(start))) +
                 "\u2019",
             start);
    };
    auto integerResult = [&](std::uint64_t value) {
        return JSONValue::number(sign + std::to_string(value));
    };
    if (text.starts_with("0x") || text.starts_with("0b") || text.starts_with("0o")) {
        const int base = text[1] == 'x' ? 16 : text[1] == 'b' ? 2 : 8;
        const auto value = unsignedInBase(std::string_view(text).substr(2), base);
        if (!value) invalid();
        return integerResult(*value);
    }
    const bool allDigits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    // A leading zero means octal in PHP: 0755 gives 7 * 64 + 5 * 8 + 5 = 493, and 089 is invalid
    // because 8 is not an octal digit.
    if (allDigits && text.size() >= 2 && text[0] == '0') {
        const auto value = unsignedInBase(std::string_view(text).substr(1), 8);
        if (!value) invalid();
        return integerResult(*value);
    }
    if (allDigits) {
        // No leading zeros are left here (those texts were octal above).
        if (const auto value = Numbers::parseInteger(text)) return JSONValue::number(*value == 0 ? "0" : sign + text);
    }
    const std::optional<double> d = Numbers::parseDouble(text);
    if (text.empty() || text.find_first_of("xo") != std::string::npos || !d || !std::isfinite(*d)) invalid();
    std::string normal = text;
    // JSON requires digits on both sides of the point, so .5 becomes 0.5, 1. becomes 1.0 and 1.e3
    // becomes 1.0e3.
    if (normal.starts_with('.')) normal.insert(0, "0");
    if (normal.ends_with('.')) normal += '0';
    if (const std::size_t dotE = normal.find(".e"); dotE != std::string::npos) normal.insert(dotE + 1, "0");
    if (isJSONNumberLiteral(normal)) return JSONValue::number(sign + normal);
    // Reached when the text still isn't JSON, for instance because of a leading zero: 01.5 is
    // rewritten from its value as 1.5.
    std::string shortest = Numbers::shortestText(*d);
    if (shortest.starts_with('.')) shortest.insert(0, "0");
    return JSONValue::number(sign + shortest);
}

namespace PHPArrayConverter {

namespace {

// Writes the form that parseSingleQuoted reads. Doubling the backslash matters most at the end of
// a text, where a single one would escape the closing quote. Line feeds and other bytes are copied
// unchanged.
void appendQuoted(std::string& out, std::string_view text) {
    out += '\'';
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\'') out += "\\'";
        else out += c;
    }
    out += '\'';
}

// PHP reads a number beyond the double range as INF, which is no JSON value
// and which our own reader refuses, so such a literal could never come back.
// Only texts with an exponent or with hundreds of digits can be that large.
// Returns the offending number, with the path to it in `path` (segments are
// added on the way out, innermost first, so nothing is built on success).
const JSONValue* numberOutOfRange(const JSONValue& value, std::vector<std::string>& path) {
    switch (value.kind()) {
    case JSONValueKind::number: {
        const std::string_view text = value.text();
        // The largest double is about 1.8e308, which takes 309 digits, so a shorter plain number
        // cannot overflow and needs no parsing.
        if (text.find_first_of("eE") == std::string_view::npos && text.size() < 300) return nullptr;
        const std::optional<double> d = Numbers::parseDouble(text);
        return d && std::isfinite(*d) ? nullptr : &value;
    }
    case JSONValueKind::array: {
        std::size_t index = 0;
        for (const JSONValue& e : value.elements()) {
            if (const JSONValue* found = numberOutOfRange(e, path)) {
                path.push_back("[" + std::to_string(index) + "]");
                return found;
            }
            ++index;
        }
        return nullptr;
    }
    case JSONValueKind::object:
        for (const JSONMember& m : value.members())
            if (const JSONValue* found = numberOutOfRange(m.value, path)) {
                path.push_back(m.key.str());
                return found;
            }
        return nullptr;
    default: return nullptr;
    }
}

void checkNumbersInRange(const JSONValue& value) {
    std::vector<std::string> path;
    const JSONValue* found = numberOutOfRange(value, path);
    if (!found) return;
    std::string where;
    // The path was collected from the inside out, so it is read backwards. For {"a": [{"b":
    // 1e999}]} it holds b, [0], a and is shown as a[0].b; an index takes no dot before it.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!where.empty() && !it->starts_with('[')) where += '.';
        where += *it;
    }
    throw SourceError{"The number " + MessageQuote::excerpt(found->text()) + " of " +
                          (where.empty() ? std::string("the top level") : "\u2018" + MessageQuote::excerpt(where) + "\u2019") +
                          " is beyond the range of PHP\u2019s floats (PHP reads it as INF; write it as a string)",
                      1, 1};
}

}  // namespace

std::string phpKey(std::string_view name) {
    // PHP itself turns a canonical integer string into an integer key, so 42 can be written
    // without quotes, whereas 07 must be quoted to remain a string. The reader applies the same
    // test in key.
    if (canonicalInteger(name)) return std::string(name);
    std::string out;
    appendQuoted(out, name);
    return out;
}

// Appends one value to out and recurses for children. The opening bracket gets no indentation, as
// it follows whatever the caller has just written; entries are indented for depth + 1 and the
// closing bracket for depth. An indent below 1 puts everything on one line.
void writePHP(const JSONValue& value, std::int64_t indent, const PHPArrayOptions& options, std::int64_t depth,
              std::string& out) {
    const std::string_view opening = options.longSyntax ? "array(" : "[";
    const std::string_view closing = options.longSyntax ? ")" : "]";
    switch (value.kind()) {
    case JSONValueKind::string: appendQuoted(out, value.text()); return;
    case JSONValueKind::number: out += value.text(); return;
    case JSONValueKind::boolean: out += *value.boolValue() ? "true" : "false"; return;
    case JSONValueKind::null: out += "null"; return;
    default: break;
    }
    const bool pretty = indent >= 1;
    const std::size_t count = value.childCount();
    // Empty arrays and empty objects both come out as a bare pair of brackets, without line breaks
    // even in the indented layout.
    if (count == 0) {
        out += opening;
        out += closing;
        return;
    }
    const std::string unit = pretty ? std::string(static_cast<std::size_t>(indent), ' ') : std::string();
    auto repeat = [&](std::int64_t times) {
        std::string s;
        for (std::int64_t k = 0; k < times; ++k) s += unit;
        return s;
    };
    const std::string inner = repeat(depth + 1);
    out += opening;
    if (pretty) out += '\n';
    std::size_t k = 0;
    auto entry = [&](const std::string* key, const JSONValue& v) {
        out += inner;
        if (key) {
            out += *key;
            out += " => ";
        }
        writePHP(v, indent, options, depth + 1, out);
        // k is raised before the comparison so that the last entry on a single line gets no comma;
        // in the indented layout each entry ends with one, which PHP allows.
        ++k;
        if (pretty) out += ",\n";
        else if (k < count) out += ", ";
    };
    if (value.isArray()) {
        // List elements are written without keys, since PHP numbers them from 0 by itself.
        for (const JSONValue& e : value.elements()) entry(nullptr, e);
    } else {
        for (const JSONMember& m : value.members()) {
            const std::string key = phpKey(m.key.view());
            entry(&key, m.value);
        }
    }
    out += repeat(depth);
    out += closing;
}

// Blank input is an empty result, not an error. The token is consulted only when reading PHP, and
// both exception types thrown by the parser end here as failures.
DataConversion convert(std::string_view input, DataDirection direction, const PHPArrayOptions& options,
                       const CancellationToken* token) {
    if (Unicode::isBlank(input)) return DataConversion::empty();
    try {
        if (direction == DataDirection::forward) {
            PHPLiteralParser parser(input, token);
            const JSONValue value = parser.parseDocument();
            std::string out;
            JSONTool::write(value, out, true, indentUnit(options.jsonIndent));
            return DataConversion{std::move(out), std::nullopt, dataPackShapeSummary(value), std::nullopt};
        }
        const JSONValue value = DataConversion::parseJSONInput(input);
        // Must come before writing, because writePHP copies number texts without looking at their
        // size.
        checkNumbersInRange(value);
        std::string literal;
        writePHP(value, options.indent, options, 0, literal);
        std::string out = options.returnStatement ? "<?php\n\nreturn " + literal + ";\n" : std::move(literal);
        return DataConversion{std::move(out), std::nullopt, dataPackShapeSummary(value), std::nullopt};
    } catch (const SourceError& e) {
        return DataConversion::failure(e);
    } catch (const DataPackCancelled& e) {
        return DataConversion::failure(e);
    }
}

}  // namespace PHPArrayConverter

}  // namespace tinkerdesk
