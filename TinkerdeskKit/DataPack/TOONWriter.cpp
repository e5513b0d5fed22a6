/*
 * Writes a JSONValue as TOON lines and holds the text rules behind them. Encoder walks the value
 * recursively: field() writes a member, array() chooses between the inline, table and list forms,
 * and both append to one output string. The TOONConverter functions decide when a string needs
 * quotes, when an array fits a table and how a number is spelled. Their answers have to agree with
 * what the reader accepts, or a value would read back as something else.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "TinkerdeskKit/DataPack/TOONConverter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

std::string_view rawValue(TOONDelimiter delimiter) noexcept {
    switch (delimiter) {
    case TOONDelimiter::tab: return "Tab";
    case TOONDelimiter::pipe: return "Pipe";
    default: return "Comma";
    }
}

// The match is exact and case-sensitive. The call inside is qualified because the parameter hides
// the function of the same name.
std::optional<TOONDelimiter> toonDelimiter(std::string_view rawValue) noexcept {
    for (TOONDelimiter d : allTOONDelimiters)
        if (tinkerdesk::rawValue(d) == rawValue) return d;
    return std::nullopt;
}

char separator(TOONDelimiter delimiter) noexcept {
    switch (delimiter) {
    case TOONDelimiter::tab: return '\t';
    case TOONDelimiter::pipe: return '|';
    default: return ',';
    }
}

namespace {

constexpr bool isASCIILetter(unsigned char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

// Keys written without quotes: "user.id" and "_x" pass, while "1a", "a-b" and the empty key do
// not. No colon, bracket or delimiter can pass, so the reader finds where a bare key ends.
bool isBareKey(std::string_view key) noexcept {
    if (key.empty()) return false;
    const auto first = static_cast<unsigned char>(key.front());
    if (!isASCIILetter(first) && first != '_') return false;
    for (std::size_t k = 1; k < key.size(); ++k) {
        const auto c = static_cast<unsigned char>(key[k]);
        if (!isASCIILetter(c) && !isDigit(c) && c != '_' && c != '.') return false;
    }
    return true;
}

// Loosely number-like: an optional sign, then digits, ".", "e" or "E" with at
// least one digit, ending in a digit ("007", "1.2.3", "+7").
bool looksNumeric(std::string_view s) noexcept {
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (k == s.size()) return false;
    bool digit = false;
    for (std::size_t j = k; j < s.size(); ++j) {
        const auto c = static_cast<unsigned char>(s[j]);
        if (isDigit(c)) {
            digit = true;
        } else if (c != '.' && c != 'e' && c != 'E') {
            // A sign after the first character fails here as well; needsQuotes leaves "1e-5" to
            // isJSONNumberLiteral.
            return false;
        }
    }
    return digit && isDigit(static_cast<unsigned char>(s.back()));
}

// Reads an exponent with an optional sign: "+05" gives 5. Missing digits, other characters and
// overflow give nothing, and canonicalNumber then keeps the stored text.
std::optional<std::int64_t> exponentValue(std::string_view text) {
    std::size_t k = 0;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
        negative = text[k] == '-';
        ++k;
    }
    if (k == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; k < text.size(); ++k) {
        if (!isDigit(static_cast<unsigned char>(text[k]))) return std::nullopt;
        const int d = text[k] - '0';
        if (value > (INT64_MAX - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return negative ? -value : value;
}

// Good for one run, which moves the text out. It refers to the caller's options, so they must
// outlive it.
class Encoder {
public:
    explicit Encoder(const TOONOptions& options)
        : options_(options),
          unit_(std::clamp<std::int64_t>(options.indent, 1, TOONConverter::maxIndent)),
          sep_(separator(options.delimiter)) {}

    // An empty root object writes no line at all, and the reader turns empty text back into an
    // empty object. A root array gets a header without a key.
    std::string run(const JSONValue& value) {
        if (value.isObject()) {
            for (const JSONMember& m : value.members()) field(m.key.view(), m.value, 0, std::nullopt);
        } else if (value.isArray()) {
            array("", value, 0, std::nullopt);
        } else {
            beginLine();
            out_ += TOONConverter::scalarText(value, options_);
        }
        return std::move(out_);
    }

private:
    void beginLine() {
        // The line feed goes before a line instead of after it, so the text ends without one.
        if (started_) out_ += '\n';
        started_ = true;
    }
    void indent(std::int64_t level) { out_.append(static_cast<std::size_t>(level * unit_), ' '); }
    // Starts a line with the prefix, or with the level's indentation.
    void lead(std::int64_t level, const std::optional<std::string_view>& prefix) {
        beginLine();
        // The first line of a list item brings its own indentation and dash, which take the place
        // of the plain indentation.
        if (prefix) {
            out_ += *prefix;
        } else {
            indent(level);
        }
    }
    void key(std::string_view k) {
        if (isBareKey(k)) {
            out_ += k;
        } else {
            out_ += TOONConverter::quoted(k);
        }
    }
    void scalar(const JSONValue& v) {
        // Gives the same text as scalarText, but a bare string goes into the output without a
        // temporary copy.
        if (v.isString()) {
            const std::string_view s = v.text();
            if (TOONConverter::needsQuotes(s, options_.delimiter)) {
                out_ += TOONConverter::quoted(s);
            } else {
                out_ += s;
            }
            return;
        }
        out_ += TOONConverter::scalarText(v, options_);
    }

    // The prefix belongs to the member's first line alone, so nested members are written without
    // one.
    void field(std::string_view k, const JSONValue& v, std::int64_t level, std::optional<std::string_view> prefix) {
        if (v.isArray()) {
            // array() starts the line itself, so the key is handed over as text and not written
            // yet.
            std::string keyText = isBareKey(k) ? std::string(k) : TOONConverter::quoted(k);
            array(keyText, v, level, prefix);
            return;
        }
        lead(level, prefix);
        key(k);
        if (v.isObject()) {
            // An empty object stays "key:" with nothing below it, which the reader takes as {}.
            out_ += ':';
            for (const JSONMember& m : v.members()) field(m.key.view(), m.value, level + 1, std::nullopt);
            return;
        }
        out_ += ": ";
        scalar(v);
    }

    // Key "tags", 3 items and a pipe give "tags[3|]". The comma is left out because the reader
    // assumes it.
    void header(std::string_view keyText, std::size_t count) {
        out_ += keyText;
        out_ += '[';
        out_ += Numbers::integerText(static_cast<std::int64_t>(count));
        if (options_.delimiter != TOONDelimiter::comma) out_ += sep_;
        out_ += ']';
    }

    // The forms are tried in a fixed order: empty, inline, table, and the list for whatever is
    // left. Rows and items stand one level below the header, where parseArray expects them.
    void array(std::string_view keyText, const JSONValue& v, std::int64_t level,
               std::optional<std::string_view> prefix) {
        const auto items = v.elements();
        lead(level, prefix);
        header(keyText, items.size());
        if (items.empty()) {
            out_ += ':';
            return;
        }
        bool allScalars = true;
        for (const JSONValue& item : items) allScalars = allScalars && !item.isContainer();
        if (allScalars) {
            out_ += ": ";
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (k) out_ += sep_;
                scalar(items[k]);
            }
            return;
        }
        if (auto fields = TOONConverter::tabularFields(v)) {
            out_ += '{';
            for (std::size_t k = 0; k < fields->size(); ++k) {
                if (k) out_ += sep_;
                key((*fields)[k]);
            }
            out_ += "}:";
            // Filled just for rows whose members are in another order than the header.
            std::unordered_map<std::string_view, const JSONValue*> byKey;
            for (const JSONValue& item : items) {
                beginLine();
                indent(level + 1);
                const auto members = item.members();
                bool sameOrder = true;
                // The index is in range because tabularFields accepts only items with as many
                // members as there are fields.
                for (std::size_t k = 0; k < fields->size() && sameOrder; ++k)
                    sameOrder = members[k].key.view() == (*fields)[k];
                if (!sameOrder) {
                    byKey.clear();
                    for (const JSONMember& m : members) byKey.emplace(m.key.view(), &m.value);
                }
                // Values follow the header's order: with fields id and name, {"name":"A","id":2}
                // is written as 2,A. at() finds each name because tabularFields has compared them.
                for (std::size_t k = 0; k < fields->size(); ++k) {
                    if (k) out_ += sep_;
                    scalar(sameOrder ? members[k].value : *byKey.at((*fields)[k]));
                }
            }
            return;
        }
        out_ += ':';
        // Items stand at level + 1 and their members at level + 2, the depth at which
        // parseListItem looks for them. With 2 spaces per level, later members line up with the
        // text after the dash.
        std::string itemPrefix(static_cast<std::size_t>((level + 1) * unit_), ' ');
        itemPrefix += "- ";
        for (const JSONValue& item : items) {
            if (item.isObject()) {
                const auto members = item.members();
                if (members.empty()) {
                    beginLine();
                    indent(level + 1);
                    // A dash alone is what the reader takes as an empty object.
                    out_ += '-';
                    continue;
                }
                field(members[0].key.view(), members[0].value, level + 2, itemPrefix);
                for (std::size_t k = 1; k < members.size(); ++k)
                    field(members[k].key.view(), members[k].value, level + 2, std::nullopt);
            } else if (item.isArray()) {
                // A nested array has no key, as in "- [2]: 1,2"; items of its own would go to
                // level + 2.
                array("", item, level + 1, itemPrefix);
            } else {
                beginLine();
                out_ += itemPrefix;
                scalar(item);
            }
        }
    }

    const TOONOptions& options_;
    std::int64_t unit_;
    char sep_;
    std::string out_;
    bool started_ = false;
};

}  // namespace

std::optional<std::vector<std::string_view>> TOONConverter::tabularFields(const JSONValue& array) {
    const auto items = array.elements();
    // An object without members offers no columns, so it cannot start a table.
    if (items.empty() || !items[0].isObject() || items[0].members().empty()) return std::nullopt;
    std::vector<std::string_view> fields;
    // The sets and the result hold views of the keys, so the array must outlive the returned
    // names.
    std::unordered_set<std::string_view> fieldSet;
    for (const JSONMember& m : items[0].members()) {
        // The reader ends a field list at its first "}", quoted or not, so a
        // name holding one could not be read back from a table header.
        if (m.key.view().find('}') != std::string_view::npos) return std::nullopt;
        if (!fieldSet.insert(m.key.view()).second) return std::nullopt;
        fields.push_back(m.key.view());
    }
    std::unordered_set<std::string_view> seen;
    for (const JSONValue& item : items) {
        if (!item.isObject()) return std::nullopt;
        const auto members = item.members();
        if (members.size() != fields.size()) return std::nullopt;
        bool sameOrder = true;
        for (std::size_t k = 0; k < members.size(); ++k) {
            if (members[k].value.isContainer()) return std::nullopt;
            sameOrder = sameOrder && members[k].key.view() == fields[k];
        }
        // An item in the header's order needs no lookup. For others, an equal count, known names
        // and no repeats together prove that the item has the same fields.
        if (sameOrder) continue;
        seen.clear();
        for (const JSONMember& m : members)
            if (!fieldSet.count(m.key.view()) || !seen.insert(m.key.view()).second) return std::nullopt;
    }
    return fields;
}

// The default case is meant for null, but a container would end there too, so Encoder passes
// scalars only.
std::string TOONConverter::scalarText(const JSONValue& value, const TOONOptions& options) {
    switch (value.kind()) {
    case JSONValueKind::string: {
        const std::string_view s = value.text();
        return needsQuotes(s, options.delimiter) ? quoted(s) : std::string(s);
    }
    case JSONValueKind::number: return canonicalNumber(value.text());
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    default: return "null";
    }
}

bool TOONConverter::needsQuotes(std::string_view s, TOONDelimiter delimiter) {
    if (s.empty()) return true;
    const char32_t first = Unicode::decodeScalar(s, 0).scalar;
    const char32_t last = Unicode::decodeScalarBefore(s, s.size()).scalar;
    const bool firstASCII = first < 0x80, lastASCII = last < 0x80;
    const auto asciiSpace = [](char32_t c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    // The reader trims bare values, so blank edges need quotes to survive.
    if (firstASCII ? asciiSpace(first) : Unicode::isWhitespace(first)) return true;
    if (lastASCII ? asciiSpace(last) : Unicode::isWhitespace(last)) return true;
    // Without quotes these would read back as a boolean or null.
    if (s == "true" || s == "false" || s == "null") return true;
    // A bare "- x" would look like a list item, and "-5" like a number.
    if (s.front() == '-') return true;
    if (isJSONNumberLiteral(s) || looksNumeric(s)) return true;
    const char sep = separator(delimiter);
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        // A bare colon would make a field of the text, and a bare delimiter would split it. Only
        // the delimiter in use counts: with a pipe, "a,b" needs no quotes.
        if (c < 0x20 || c == 0x7F || c == '"' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}' ||
            c == '\\' || ch == sep)
            return true;
    }
    return false;
}

// Writes the five escapes that the reader's parseQuoted knows. Other characters, control
// characters included, are copied as they are, since the reader rejects any other escape.
std::string TOONConverter::quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char ch : text) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += ch; break;
        }
    }
    out += '"';
    return out;
}

// Moves the point within the digit text and does no arithmetic on the value, so no precision is
// lost. "1.5e3" has digits "15" and point 1 + 3 = 4, which pads to "1500".
std::string TOONConverter::canonicalNumber(std::string_view stored) {
    std::string_view text = stored;
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    std::int64_t exponent = 0;
    std::string_view mantissa = text;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
        mantissa = text.substr(0, e);
        const auto value = exponentValue(text.substr(e + 1));
        // Beyond these exponents the plain form is useless or impossible; the
        // stored text is still a JSON number and reads back as one.
        if (!value || *value > 400 || *value < -400) return std::string(stored);
        exponent = *value;
    }
    const std::size_t dot = mantissa.find('.');
    const std::string_view intDigits = mantissa.substr(0, dot);
    const std::string_view fracDigits = dot == std::string_view::npos ? std::string_view() : mantissa.substr(dot + 1);
    std::string digits;
    digits.reserve(intDigits.size() + fracDigits.size() + 8);
    digits += intDigits;
    digits += fracDigits;
    std::int64_t point = static_cast<std::int64_t>(intDigits.size()) + exponent;
    // A point left of the digits is made up with zeros: "1.5e-3" has point -2, so "15" becomes
    // "0015" with point 0 and is written as "0.0015".
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<std::int64_t>(digits.size()) < point) digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    // Both parts are views into digits, which must not change from here on. Trimming leaves one
    // integer digit, so "0.5" keeps its zero.
    std::string_view integer = std::string_view(digits).substr(0, static_cast<std::size_t>(point));
    std::string_view fraction = std::string_view(digits).substr(static_cast<std::size_t>(point));
    while (integer.size() >= 2 && integer.front() == '0') integer.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
    std::string out;
    if (negative) out += '-';
    if (integer.empty()) {
        out += '0';
    } else {
        out += integer;
    }
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    // Zero loses its sign, and since the fraction is already trimmed, "-0.0" gives "0" too.
    if (out == "-0" || out == "0") return "0";
    // Text of 400 bytes or more no longer reads back as a number.
    if (out.size() >= 400 && stored.size() < 400) return std::string(stored);
    return out;
}

std::string TOONConverter::encode(const JSONValue& value, const TOONOptions& options) {
    return Encoder(options).run(value);
}

}  // namespace tinkerdesk
