/*
 * Turns JSON text into a string literal for source code and back again. Going out, the text is
 * parsed, written again compact or indented, and then escaped for the chosen quote style. Coming
 * in, a declaration around the literal is removed and one layer of quoting after another is peeled
 * until the text parses as a JSON value other than a string, nothing more can be peeled, or the
 * layer limit is reached. Each pass tries the JSON parser first and the looser literal forms
 * second. Failures travel as error values with a message for the user.
 */
#include "TinkerdeskKit/JSONPack/JSONStringifyTool.h"

#include <cstdio>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

// The one list that both conversions below read, so a name and its enumerator cannot drift apart.
// The strings are what jsonStringifyQuote accepts, so changing one changes which stored or typed
// names are recognised. The array is static, which keeps the returned reference valid.
const std::array<EnumRow<JSONStringifyQuote>, 5>& jsonStringifyQuoteTable() noexcept {
    static constexpr std::array<EnumRow<JSONStringifyQuote>, 5> table = {{
        {JSONStringifyQuote::json, "JSON"},
        {JSONStringifyQuote::single, "Single Quotes"},
        {JSONStringifyQuote::templateLiteral, "Template Literal"},
        {JSONStringifyQuote::swift, "Swift"},
        {JSONStringifyQuote::swiftRaw, "Swift Raw"},
    }};
    return table;
}

std::string_view rawValue(JSONStringifyQuote quote) noexcept { return enumRawValue(jsonStringifyQuoteTable(), quote); }

std::optional<JSONStringifyQuote> jsonStringifyQuote(std::string_view rawValue) noexcept {
    return enumFromRawValue(jsonStringifyQuoteTable(), rawValue);
}

namespace JSONStringifyTool {

namespace {

// ---------------------------------------------------------------------------
// Quoting

std::string rawLiteral(std::string_view text) {
    // Enough "#" that no quote inside the text followed by them can end it.
    std::string delimiter = "#";
    while (text.find("\"" + delimiter) != std::string_view::npos) delimiter += '#';
    // The loop above lengthens the delimiter while the text contains a quote followed by it: text
    // holding "# gets ##. The 8 spare bytes cover the longest form, two triple quotes and two line
    // feeds.
    std::string out;
    out.reserve(text.size() + 2 * delimiter.size() + 8);
    out += delimiter;
    // A literal in single quote marks cannot span lines, so text with a line feed takes the
    // three-quote form. The line feeds next to the quotes belong to the form and not to the text;
    // withoutBodyLines takes them off again.
    if (text.find('\n') != std::string_view::npos) {
        out += "\"\"\"\n";
        out += text;
        out += "\n\"\"\"";
    } else {
        out += '"';
        out += text;
        out += '"';
    }
    out += delimiter;
    return out;
}

void appendHexEscape(std::string& out, char32_t scalar, bool swiftStyle) {
    char buffer[16];
    if (swiftStyle) {
        std::snprintf(buffer, sizeof buffer, "\\u{%x}", static_cast<unsigned>(scalar));
    } else if (scalar > 0xFFFF) {
        // For U+1F600, v is 0xF600: the upper ten bits are 0x3D and give d83d, the lower ten are
        // 0x200 and give de00.
        const char32_t v = scalar - 0x10000;
        std::snprintf(buffer, sizeof buffer, "\\u%04x\\u%04x", static_cast<unsigned>(0xD800 + (v >> 10)),
                      static_cast<unsigned>(0xDC00 + (v & 0x3FF)));
    } else {
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(scalar));
    }
    out += buffer;
}

// ---------------------------------------------------------------------------
// Unquoting

bool isLiteralStart(char c) { return c == '"' || c == '\'' || c == '`' || c == '#'; }

// One line feed off each end, each only when it is there: the three-quote
// forms put their body on lines of its own.
std::string_view withoutBodyLines(std::string_view body) {
    // The second test sees what the first left, so a body that is one line feed becomes empty and
    // is not cut twice.
    if (body.starts_with('\n')) body.remove_prefix(1);
    if (body.ends_with('\n')) body.remove_suffix(1);
    return body;
}

std::optional<std::uint32_t> hexValue(std::u32string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char32_t c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
        // The sum is 64 bits wide and checked after each digit, so it cannot wrap before the limit
        // is noticed, however many digits there are.
        value = value * 16 + digit;
        if (value > 0xFFFF'FFFF) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// Joins "\uD83D\uDE00" into one scalar. A high surrogate waits for its low
// half; anything that cannot be paired, or is no scalar, is dropped.
class SurrogateJoiner {
public:
    // Keeps a reference to the output, which has to outlive the joiner.
    explicit SurrogateJoiner(std::string& out) : out_(out) {}

    void add(std::uint32_t value) {
        if (value >= 0xD800 && value <= 0xDBFF) {
            // Writes nothing yet. A high half that was already waiting is replaced and so dropped.
            pendingHigh_ = value;
            return;
        }
        if (value >= 0xDC00 && value <= 0xDFFF && pendingHigh_ != none) {
            // Reverses the split in appendHexEscape: for d83d and de00 this is 0x10000 + 0x3D ×
            // 0x400 + 0x200 = 0x1F600.
            Unicode::appendUTF8(out_, static_cast<char32_t>(0x10000 + (pendingHigh_ - 0xD800) * 0x400 + (value - 0xDC00)));
            pendingHigh_ = none;
            return;
        }
        // Reached by ordinary values and by a low half with no partner. The former are written,
        // the latter is dropped, and a waiting high half is given up in both cases.
        pendingHigh_ = none;
        if (value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF)) Unicode::appendUTF8(out_, value);
    }

    void clear() { pendingHigh_ = none; }

private:
    static constexpr std::uint32_t none = 0;  // never a high surrogate
    std::string& out_;
    std::uint32_t pendingHigh_ = none;
};

// The declaration around a literal: "const name: Type = ", "let x=", "y = ".
// The quantifiers are possessive because no later part can match what they
// take (white space is never part of a name or a type, nor ":" or "="), so
// the search is linear however long a run of blanks the user pasted.
const std::optional<Regex>& declarationPattern() {
    // Compiled on the first call and kept, as the pattern is constant. If compilation fails the
    // value stays empty, and withoutDeclaration then returns its input unchanged.
    static const std::optional<Regex> pattern = []() -> std::optional<Regex> {
        auto compiled = Regex::compile(
            R"(^\s*+(?:const|let|var)?\s*+[A-Za-z_$][\w$]*+\s*+(?::\s*+[A-Za-z]++)?\s*+=\s*+)");
        if (!compiled) return std::nullopt;
        return std::move(*compiled);
    }();
    return pattern;
}

std::string_view withoutDeclaration(std::string_view text) {
    const std::optional<Regex>& pattern = declarationPattern();
    if (!pattern) return text;
    const RegexFirstResult found = pattern->firstMatch(text);
    if (!found.match) return text;
    const std::string_view rest = text.substr(found.match->range().byteEnd);
    // The prefix goes only when a literal follows it: let s = "hi" becomes "hi" in its quotes,
    // while x = 5 comes back whole. A prefix with nothing after it is kept too.
    if (rest.empty() || !isLiteralStart(rest.front())) return text;
    return rest;
}

std::string prettyJSON(const JSONValue& value, JSONIndent indent) {
    std::string out;
    JSONTool::write(value, out, true, indentUnit(indent));
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string quote(std::string_view text, const JSONStringifyOptions& options) {
    const JSONStringifyQuote style = options.quote;
    // A raw literal carries its text as it is, so it bypasses the escaping below and the options
    // that steer it.
    if (style == JSONStringifyQuote::swiftRaw) return rawLiteral(text);

    // JSON and Swift share the double quote; they differ in how escapes are written.
    const char quoteCharacter = style == JSONStringifyQuote::templateLiteral ? '`'
                                : style == JSONStringifyQuote::single        ? '\''
                                                                             : '"';
    const bool swift = style == JSONStringifyQuote::swift;
    std::string out;
    out.reserve(text.size() + 16);
    out += quoteCharacter;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Unicode::DecodedScalar decoded = Unicode::decodeScalar(text, offset);
        const char32_t c = decoded.scalar;
        // Moved on before the switch, so text[offset] in the "$" case is the character after it,
        // and the plain copy at the end has to step back by the decoded length.
        offset += decoded.length;
        switch (c) {
        case '\t': out += "\\t"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\\': out += "\\\\"; continue;
        // Each quote mark is escaped only in the styles it would end, which keeps JSON readable in
        // single quotes and template literals.
        case '"':
            out += (style == JSONStringifyQuote::json || swift) ? "\\\"" : "\"";
            continue;
        case '\'': out += style == JSONStringifyQuote::single ? "\\'" : "'"; continue;
        case '`': out += style == JSONStringifyQuote::templateLiteral ? "\\`" : "`"; continue;
        case '$':
            // "${" would start an interpolation inside a template literal.
            out += (style == JSONStringifyQuote::templateLiteral && offset < text.size() && text[offset] == '{') ? "\\$"
                                                                                                               : "$";
            continue;
        default: break;
        }
        // Line and paragraph separators end a line in JavaScript source.
        if ((c == 0x2028 || c == 0x2029) && !swift) {
            appendHexEscape(out, c, false);
        } else if (c < 0x20 || c == 0x7F || (options.asciiOnly && c > 0x7F)) {
            // Control characters that have no short escape above, DEL, and everything beyond ASCII
            // when asciiOnly is set. Without that option such text is copied as it is.
            appendHexEscape(out, c, swift);
        } else if (decoded.malformed) {
            // The bytes of a malformed sequence are not copied; the scalar that the decoder gave
            // for them is encoded afresh.
            Unicode::appendUTF8(out, c);
        } else {
            out.append(text.substr(offset - decoded.length, decoded.length));
        }
    }
    out += quoteCharacter;
    return out;
}

Expected<std::string, JSONPackError> stringify(std::string_view text, const JSONStringifyOptions& options) {
    // Parsing first means that only valid JSON gets quoted, and that the spacing of the input does
    // not reach the output.
    auto value = JSONPackJSON::parse(text);
    if (!value) return Unexpected(std::move(value).error());
    std::string json;
    // Minified, {"a": 1} is written as {"a":1} and in JSON style becomes "{\"a\":1}". Otherwise it
    // is indented by two spaces, and its line breaks turn into \n escapes in the styles that
    // escape.
    JSONTool::write(*value, json, !options.minify, indentUnit(JSONIndent::twoSpaces));
    return quote(json, options);
}

// Resolves the escapes of JSON, JavaScript and Swift in one pass. The quote is the character that
// may not appear bare in the body; an empty optional allows every character, as the multi-line
// form needs.
Expected<std::string, JSONPackError> unescapeBody(std::string_view body, std::optional<char32_t> quote) {
    // Works on scalars, so the index arithmetic below counts characters and not UTF-8 bytes.
    const std::u32string scalars = Unicode::toScalars(body);
    const std::size_t n = scalars.size();
    std::string out;
    out.reserve(body.size());
    SurrogateJoiner joiner(out);
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = scalars[i];
        if (c != '\\') {
            // An empty optional equals no character, so quote is known to hold a value where the
            // message reads it. This is what refuses "a" + "b", whose outer quotes look like one
            // literal.
            if (c == quote)
                return Unexpected(JSONPackError("Unescaped " + Unicode::encodeUTF8(*quote) + " inside the string"));
            Unicode::appendUTF8(out, c);
            continue;
        }
        // A backslash at the very end has nothing to escape and is kept as text.
        if (i + 1 == n) {
            out += '\\';
            continue;
        }
        const char32_t d = scalars[++i];
        switch (d) {
        case '\n': break;  // a line continuation
        case '0': out += '\0'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'u': {
            if (i + 1 < n && scalars[i + 1] == '{') {
                // Both indices point at braces, and the digits are what lies between them. A
                // missing closing brace and an empty pair both end in the error below.
                const std::size_t open = i + 1;
                std::size_t close = open + 1;
                while (close < n && scalars[close] != '}') ++close;
                const auto value =
                    close < n ? hexValue(std::u32string_view(scalars).substr(open + 1, close - open - 1)) : std::nullopt;
                if (!value) return Unexpected(JSONPackError("Bad \\u{\u2026} escape"));
                joiner.add(*value);
                // Rests on the closing brace; the loop's own increment then steps past it.
                i = close;
            } else {
                // Here i is at the "u", so the digits are at i + 1 to i + 4 and the last of them
                // must exist. Surrogate halves arrive as two escapes, which is why the value goes
                // to the joiner and not straight to the output.
                const auto value = i + 4 < n ? hexValue(std::u32string_view(scalars).substr(i + 1, 4)) : std::nullopt;
                if (!value) return Unexpected(JSONPackError("Bad \\u escape"));
                joiner.add(*value);
                i += 4;
            }
            break;
        }
        case 'x': {
            // The two digits name a scalar, not a byte: \xe9 becomes é, which takes two bytes in
            // the output.
            const auto value = i + 2 < n ? hexValue(std::u32string_view(scalars).substr(i + 1, 2)) : std::nullopt;
            if (!value) return Unexpected(JSONPackError("Bad \\x escape"));
            // A complete character comes between the halves here, so a waiting high surrogate is
            // given up.
            joiner.clear();
            Unicode::appendUTF8(out, *value);
            i += 2;
            break;
        }
        // Other characters stand for themselves without the backslash. This is how \", \', \`, \\,
        // \/ and \$ are resolved.
        default: Unicode::appendUTF8(out, d); break;
        }
    }
    return out;
}

// Takes one layer of quotes off. An empty optional means that the text does not have the shape of
// a literal, so the caller may try something else; an error means that it has the shape but its
// body is broken.
Expected<std::optional<std::string>, JSONPackError> peelLiteral(std::string_view text) {
    if (text.empty()) return std::optional<std::string>();
    const char first = text.front();
    if (first == '#') {
        const std::size_t hashes = text.find_first_not_of('#') == std::string_view::npos ? text.size()
                                                                                          : text.find_first_not_of('#');
        const std::string_view delimiter = text.substr(0, hashes);
        const std::string_view rest = text.substr(hashes);
        if (rest.starts_with("\"\"\"") && text.ends_with("\"\"\"" + std::string(delimiter))) {
            // What is cut from rest: three opening quotes, three closing quotes and the closing
            // hashes. With two hashes and the body "hi" on its own line, rest has 12 characters
            // and cut is 8, which leaves hi between two line feeds. When the opening and closing
            // quotes overlap, the body is empty.
            const std::size_t cut = 3 + hashes + 3;
            const std::string_view body = rest.size() > cut ? rest.substr(3, rest.size() - cut) : std::string_view();
            return std::optional<std::string>(withoutBodyLines(body));
        }
        // Comes after the three-quote test because those literals begin with one quote too. Raw
        // bodies are returned without unescaping, as a backslash has no special meaning in them
        // here.
        if (rest.starts_with('"') && text.ends_with("\"" + std::string(delimiter))) {
            // In #"# the same quote would have to open and close the literal. Without this test
            // the length below would wrap around.
            if (rest.size() < hashes + 2) return std::optional<std::string>();
            return std::optional<std::string>(rest.substr(1, rest.size() - hashes - 2));
        }
        return std::optional<std::string>();
    }
    if (first != '"' && first != '\'' && first != '`') return std::optional<std::string>();
    // The length test keeps a lone quote mark from counting as both ends.
    if (text.size() < 2 || text.back() != first) return std::optional<std::string>();
    std::string_view body;
    std::optional<char32_t> quote = static_cast<char32_t>(first);
    // Six characters are the least that hold two separate triple quotes. Shorter runs of quotes
    // fall to the ordinary form.
    if (first == '"' && text.size() > 5 && text.starts_with("\"\"\"") && text.ends_with("\"\"\"")) {
        // A multi-line literal: quotes inside need no escape (that is what
        // the form is for), so JSON can be pasted into it as it is.
        body = withoutBodyLines(text.substr(3, text.size() - 6));
        quote.reset();
    } else {
        body = text.substr(1, text.size() - 2);
    }
    auto unescaped = unescapeBody(body, quote);
    if (!unescaped) return Unexpected(std::move(unescaped).error());
    return std::optional<std::string>(std::move(*unescaped));
}

Expected<JSONUnstringifyResult, JSONPackError> unstringify(std::string_view input, JSONIndent prettyIndent) {
    // Checked before the input is copied or parsed.
    if (auto message = ToolLimits::tooLargeMessage(input, JSONPackJSON::inputLimit))
        return Unexpected(JSONPackError(std::move(*message)));
    std::string_view start = Unicode::trimmed(input);
    if (start.empty()) return Unexpected(JSONPackError("Input is empty"));
    // Drops the semicolon that ends a pasted statement, since a literal has to end with its own
    // closing quote to be recognised.
    if (start.ends_with(';')) start.remove_suffix(1);

    // An owned copy, because each layer replaces it with the text found inside.
    std::string text(withoutDeclaration(start));
    std::int64_t layers = 0;
    for (;;) {
        std::optional<std::string> inner;
        // JSON goes first, so a plain double-quoted string is decoded by JSON's own rules. A value
        // other than a string ends the search and is returned indented; input that is already such
        // a value comes back with 0 layers.
        if (auto parsed = JSONParser::parse(text)) {
            if (!parsed->isString()) return JSONUnstringifyResult{prettyJSON(*parsed, prettyIndent), layers, true};
            // Copied out because the parsed value is gone before text is replaced. Trimming lets
            // the next round see the inner quote as the first character.
            inner = std::string(Unicode::trimmed(parsed->text()));
        } else {
            auto peeled = peelLiteral(text);
            if (!peeled) return Unexpected(std::move(peeled).error());
            // Peeling succeeded for a form that JSON does not know, such as single quotes,
            // backquotes or a raw literal. When there was no literal at all, the branch after this
            // tries text that is escaped but has no quotes.
            if (*peeled) {
                inner = std::string(Unicode::trimmed(**peeled));
            } else if (text.find("\\\"") != std::string::npos) {
                // An escaped JSON text that lost its outer quotes: {\"a\":1}.
                if (auto wrapped = JSONParser::parse("\"" + text + "\""); wrapped && wrapped->isString())
                    inner = std::string(Unicode::trimmed(wrapped->text()));
            }
        }
        if (!inner) break;
        text = std::move(*inner);
        // Bounds the loop. The text reached at the limit is returned as it stands, without another
        // attempt to parse it, so the flag is false.
        if (++layers == maxLayers) return JSONUnstringifyResult{std::move(text), layers, false};
    }

    // At least one layer came off, so the remaining plain text is a valid result even though it is
    // not JSON. Only input from which nothing was peeled goes on to the errors.
    if (layers > 0) return JSONUnstringifyResult{std::move(text), layers, false};
    const std::optional<JSONParseError> error = JSONParser::firstError(text);
    // Text that starts like a literal gets the parser's message with its line and column, as the
    // user probably meant one. Other text gets a general hint.
    if (error && !text.empty() && isLiteralStart(text.front()))
        return Unexpected(JSONPackError("Not a valid string literal \u2014 " + error->message, error->line, error->column));
    return Unexpected(JSONPackError("Paste a string literal like \"{\\\"a\\\":1}\" (JSON, JavaScript or Swift quotes)"));
}

}  // namespace JSONStringifyTool

}  // namespace tinkerdesk
