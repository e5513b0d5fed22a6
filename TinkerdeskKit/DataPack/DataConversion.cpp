/*
 * Holds the pieces that data converters share: failure results, byte-level scanning with error
 * positions, JSON number checks, short summaries and XML escaping. Parse trouble can travel as a
 * thrown SourceError, and failureFromCurrentException turns whatever was thrown into a failure
 * result. The scanner works in byte offsets, which its error function translates into a line and
 * column. Escaping and unescaping both copy unchanged stretches in bulk and treat just the special
 * characters one by one.
 */
#include "TinkerdeskKit/DataPack/DataConversion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <stdexcept>

#include "TinkerdeskKit/Platform/CharacterCount.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

std::string_view rawValue(DataDirection direction) noexcept {
    return direction == DataDirection::forward ? "forward" : "reverse";
}

// The match is exact and case-sensitive, accepting just the two texts that rawValue produces.
std::optional<DataDirection> dataDirection(std::string_view rawValue) noexcept {
    if (rawValue == "forward") return DataDirection::forward;
    if (rawValue == "reverse") return DataDirection::reverse;
    return std::nullopt;
}

// The 200 is plain message text with no constant behind it, so a change to the depth limit must be
// made here as well.
SourceError dataPackNestingError(std::int64_t line, std::int64_t column) {
    return SourceError{"Nesting is deeper than 200 levels", line, column};
}

// ---------------------------------------------------------------------------

const DataConversion& DataConversion::empty() {
    static const DataConversion value;
    return value;
}

// The other failure overloads end up here, so a failure has empty output and an error, with the
// two remaining optional values unset.
DataConversion DataConversion::failure(const SourceError& error) {
    return DataConversion(std::string(), error, std::nullopt, std::nullopt);
}

DataConversion DataConversion::failure(const JSONParseError& error) {
    return failure(SourceError{error.message, error.line, error.column});
}

DataConversion DataConversion::failure(const DataPackCancelled&) {
    return failure(std::string_view(DataPackCancelled::description));
}

DataConversion DataConversion::failure(std::string_view message) {
    return failure(SourceError{std::string(message), 1, 1});
}

// Must be called while an exception is being handled, as from a catch block: the bare rethrow
// calls std::terminate when there is none.
DataConversion DataConversion::failureFromCurrentException() {
    try {
        throw;
    } catch (const SourceError& e) {
        return failure(e);
    } catch (const JSONParseError& e) {
        return failure(e);
    } catch (const DataPackCancelled& e) {
        return failure(e);
    } catch (const std::bad_alloc&) {
        return failure(std::string_view("Not enough memory to convert this input."));
    } catch (const std::exception& e) {
        return failure(std::string_view(e.what()));
    } catch (...) {
        return failure(std::string_view("The conversion failed."));
    }
}

JSONValue DataConversion::parseJSONInput(std::string_view text) {
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    auto parsed = parser.parseDocument();
    if (!parsed) {
        const JSONParseError& e = parsed.error();
        // Reports failure by throwing, unlike the parser's Expected result, and keeps the parser's
        // position. Callers need a handler around this call.
        throw SourceError{"Invalid JSON: " + e.message, e.line, e.column};
    }
    return std::move(parsed).value();
}

// ---------------------------------------------------------------------------

bool DataScanner::matches(std::string_view text, std::optional<std::int64_t> at) const noexcept {
    // Without an explicit offset the comparison starts at the scanner's current position; the
    // position itself is not moved.
    const std::int64_t from = at.value_or(i);
    if (from < 0) return text.empty();
    // Compares against the bytes left instead of adding to the offset, which could overflow. With
    // 10 bytes, offset 8 and a 3-byte text, 3 exceeds 2 and the answer is false before memcmp
    // could read past the end.
    if (from > count() || static_cast<std::int64_t>(text.size()) > count() - from) return false;
    return std::memcmp(b.data() + from, text.data(), text.size()) == 0;
}

std::string DataScanner::describeCharacter(std::int64_t at) const {
    if (at < 0) at = 0;
    if (at >= count()) return "end of input";
    const unsigned char c = byte(at);
    if (c == 0x0A || c == 0x0D) return "a newline";
    // Takes the continuation bytes along with the lead byte, so a multi-byte character is quoted
    // whole instead of being cut after its first byte.
    std::int64_t end = at + 1;
    while (end < count() && Unicode::isContinuation(byte(end))) ++end;
    const std::string_view bytes = b.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(end - at));
    std::string out = "\u2018";
    out += MessageQuote::excerpt(bytes);
    out += "\u2019";
    return out;
}

SourceLocation DataScanner::lineAndColumn(std::int64_t at) const {
    // Clamping lets callers pass an offset before the start or past the end and still get a
    // position within the text.
    const auto offset = static_cast<std::size_t>(std::clamp<std::int64_t>(at, 0, count()));
    const char* data = b.data();
    std::int64_t line = 1;
    std::size_t lineStart = 0;
    for (const char* p = data; p < data + offset;) {
        const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(data + offset - p));
        if (!hit) break;
        ++line;
        p = static_cast<const char*>(hit) + 1;
        lineStart = static_cast<std::size_t>(p - data);
    }
    const std::string_view stretch = b.substr(lineStart, offset - lineStart);
    // Plain characters are counted first, and just the remainder, if there is one, goes through
    // the full character count.
    const Unicode::PlainCount plain = Unicode::countPlainCharacters(stretch, 0, stretch.size());
    std::size_t columns = plain.characters;
    if (plain.end < stretch.size()) {
        const std::string_view rest = stretch.substr(plain.end);
        if (Unicode::isValidUTF8(rest)) {
            columns += Unicode::characterCount(rest);
        } else {
            // The stretch can be invalid UTF-8, for instance when the offset falls inside a
            // multi-byte character, so it is repaired before counting.
            columns += Unicode::characterCount(Unicode::validUTF8(rest));
        }
    }
    return SourceLocation{line, static_cast<std::int64_t>(columns) + 1};
}

SourceError DataScanner::error(std::string message, std::int64_t at) const {
    const SourceLocation location = lineAndColumn(at);
    return SourceError{std::move(message), location.line, location.column};
}

// ---------------------------------------------------------------------------

std::optional<std::string> jsonScalarText(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::string:
    case JSONValueKind::number: return std::string(value.text());
    case JSONValueKind::boolean: return std::string(*value.boolValue() ? "true" : "false");
    // Null becomes the word "null" here, whereas JSONTableTool::cellText leaves the cell empty.
    // Arrays and objects have no scalar text and give nothing.
    case JSONValueKind::null: return std::string("null");
    default: return std::nullopt;
    }
}

std::optional<JSONValue> jsonNumberValue(double value) {
    // JSON has no spelling for infinity or NaN, so these give no value.
    if (!std::isfinite(value)) return std::nullopt;
    std::string text = Numbers::shortestText(value);
    // JSON requires a digit before the point, so .5 is written as 0.5.
    if (!text.empty() && text.front() == '.') text.insert(text.begin(), '0');
    return JSONValue::number(text);
}

// Walks the JSON number grammar once, with k as the next unread byte: sign, integer part,
// fraction, exponent. Text of 400 bytes or more is refused outright.
bool isJSONNumberLiteral(std::string_view text) noexcept {
    const std::size_t n = text.size();
    if (n == 0 || n >= 400) return false;
    std::size_t k = 0;
    // Includes the bounds check, so the steps below can probe at the end of the text.
    const auto digit = [&](std::size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
    if (text[k] == '-') ++k;
    if (!digit(k)) return false;
    if (text[k] == '0') {
        // A leading zero ends the integer part. For "01" k stops at 1 while n is 2, so the final
        // comparison rejects it.
        ++k;
    } else {
        while (digit(k)) ++k;
    }
    if (k < n && text[k] == '.') {
        ++k;
        if (!digit(k)) return false;
        while (digit(k)) ++k;
    }
    if (k < n && (text[k] == 'e' || text[k] == 'E')) {
        ++k;
        if (k < n && (text[k] == '+' || text[k] == '-')) ++k;
        if (!digit(k)) return false;
        while (digit(k)) ++k;
    }
    // Any unread byte means trailing text, so "1e5" passes and "12a" does not.
    return k == n;
}

// Meaningful just for text already known to be a number, since it checks nothing but the absence
// of a point and an exponent. "1e3" counts as non-integer although its value is whole.
bool looksLikeIntegerText(std::string_view text) noexcept {
    return text.find_first_of(".eE") == std::string_view::npos;
}

bool DataPackDetect::startsLikeJSON(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmedStart(text);
    // The cheap look at the first character avoids a parse for most other text and also excludes
    // scalar documents such as 42.
    if (trimmed.empty() || (trimmed.front() != '{' && trimmed.front() != '[')) return false;
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    // The whole text has to parse, so "[1, 2" is false despite its opening bracket.
    return parser.parseDocument().has_value();
}

// ---------------------------------------------------------------------------

std::string dataPackCount(std::int64_t count, std::string_view singular, std::optional<std::string_view> plural) {
    std::string out = Numbers::integerText(count);
    out += ' ';
    // Only exactly 1 takes the singular; zero gives "0 items". Without an explicit plural an s is
    // added, so irregular words must supply their own.
    if (count == 1) {
        out += singular;
    } else if (plural) {
        out += *plural;
    } else {
        out += singular;
        out += 's';
    }
    return out;
}

// Counts just the top level: [[1, 2], 3] is "2 items".
std::string dataPackShapeSummary(const JSONValue& value) {
    if (value.isArray()) return dataPackCount(static_cast<std::int64_t>(value.elements().size()), "item");
    if (value.isObject()) return dataPackCount(static_cast<std::int64_t>(value.members().size()), "key");
    return "1 value";
}

// ---------------------------------------------------------------------------

const XMLEntityTable& xmlNamedEntities() {
    static const XMLEntityTable table = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"},
    };
    return table;
}

void appendXMLEscaped(std::string& out, std::string_view text, bool inAttribute) {
    // Start of the stretch not yet copied. For "a<b" the loop copies "a", adds the replacement and
    // sets this to 2; the last flush copies "b".
    std::size_t plainFrom = 0;
    const auto flush = [&](std::size_t to) {
        if (to > plainFrom) out.append(text.data() + plainFrom, to - plainFrom);
    };
    for (std::size_t k = 0; k < text.size(); ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (c > '>') continue;  // no byte above '>' needs anything
        const char* replacement = nullptr;
        bool drop = false;
        switch (c) {
        case '&': replacement = "&amp;"; break;
        case '<': replacement = "&lt;"; break;
        case '>': replacement = "&gt;"; break;
        // Written as a reference in text and attributes alike, because an XML parser turns a
        // literal CR into a line feed.
        case '\r': replacement = "&#13;"; break;
        case '"': if (inAttribute) replacement = "&quot;"; break;
        // A literal tab or line feed in an attribute value is normalized to a space on reading, so
        // both need references there; in element text they can stay as they are.
        case '\t': if (inAttribute) replacement = "&#9;"; break;
        case '\n': if (inAttribute) replacement = "&#10;"; break;
        // The other control characters below 0x20 are not allowed in XML 1.0, even as references,
        // so they are left out.
        default: drop = c < 0x20; break;
        }
        if (!replacement && !drop) continue;
        flush(k);
        if (replacement) out += replacement;
        plainFrom = k + 1;
    }
    flush(text.size());
}

std::string xmlEscape(std::string_view text, bool inAttribute) {
    std::string out;
    out.reserve(text.size());
    appendXMLEscaped(out, text, inAttribute);
    return out;
}

namespace {

// The scalar of a numeric reference's digits, or nothing when they are not a
// plain unsigned 32-bit number naming a scalar value.
std::optional<char32_t> numericReference(std::string_view digits, int base) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char ch : digits) {
        int d;
        if (ch >= '0' && ch <= '9') {
            d = ch - '0';
        } else if (base == 16 && ch >= 'a' && ch <= 'f') {
            d = ch - 'a' + 10;
        } else if (base == 16 && ch >= 'A' && ch <= 'F') {
            d = ch - 'A' + 10;
        } else {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        // Testing after each digit keeps the value within 32 bits before the next multiplication,
        // so the 64-bit arithmetic cannot wrap however long the digit string is.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    // Surrogates and values above 0x10FFFF are not scalar values and have no UTF-8 form.
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return static_cast<char32_t>(value);
}

}  // namespace

// Resolves references in a single pass and does not rescan its own output, so "&amp;lt;" becomes
// "&lt;" and not "<". A reference that cannot be resolved is kept as written.
std::string xmlUnescape(std::string_view text, const XMLEntityTable& entities) {
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    while (amp != std::string_view::npos) {
        out.append(text.data() + from, amp - from);
        // A name holding anything but ASCII never resolves, so looking for the
        // ";" among the next 40 bytes decides exactly as among 40 characters.
        const std::string_view window = text.substr(amp + 1, 40);
        const std::size_t semi = window.find(';');
        bool resolved = false;
        if (semi != std::string_view::npos) {
            const std::string_view name = window.substr(0, semi);
            // The hexadecimal form must be tested before the decimal one, which would reject the x
            // as a digit. "&#x41;" yields 4 * 16 + 1 = 65, the letter A.
            if (name.size() >= 2 && name[0] == '#' && (name[1] == 'x' || name[1] == 'X')) {
                if (auto scalar = numericReference(name.substr(2), 16)) {
                    Unicode::appendUTF8(out, *scalar);
                    resolved = true;
                }
            } else if (!name.empty() && name[0] == '#') {
                if (auto scalar = numericReference(name.substr(1), 10)) {
                    Unicode::appendUTF8(out, *scalar);
                    resolved = true;
                }
            } else if (auto it = entities.find(name); it != entities.end()) {
                out += it->second;
                resolved = true;
            }
            // Continues after the semicolon: one byte for the ampersand, semi bytes of name and
            // one for the semicolon.
            if (resolved) from = amp + 1 + semi + 1;
        }
        if (!resolved) {
            out += '&';
            // Moves on by the ampersand alone, so a real reference inside the failed window is
            // still found. In "a & b &lt;" the first ampersand stays and the second reference
            // resolves.
            from = amp + 1;
        }
        amp = text.find('&', from);
    }
    out.append(text.data() + from, text.size() - from);
    return out;
}

}  // namespace tinkerdesk
