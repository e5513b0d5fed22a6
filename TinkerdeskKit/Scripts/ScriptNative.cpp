/*
 * Runs the native function named by a dotted operation such as "json.format" on an input text and
 * an argument text, and gives back one text or an error. call splits the name, sends hash and hmac
 * to hashFamily and tries the other families in a chain, where a name that no branch answers falls
 * through to one shared error. Structured values cross as JSON text, so a YAML document or a CSV
 * table comes back serialized. Where a branch reads an option from the argument, an unusable one
 * picks a default and doesn't fail the call.
 */
#include "TinkerdeskKit/Scripts/ScriptNative.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Text/SQLFormatter.h"
#include "TinkerdeskKit/Text/TextCaseTool.h"
#include "TinkerdeskKit/Web/HTMLEntityTool.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"
#include "TinkerdeskKit/XML/XMLTool.h"
#include "TinkerdeskKit/YAML/YAMLTool.h"

namespace tinkerdesk::ScriptNative {

namespace {

using Result = Expected<std::string, ScriptError>;

ScriptError unknown(std::string_view operation) {
    return {"Unknown native function \u201C" + MessageQuote::excerpt(operation) + "\u201D"};
}

// The pieces are views into the given text, which must outlive them. There is at least one, even
// for an empty text; "hash.sha256.b64" gives three.
std::vector<std::string_view> pieces(std::string_view s) {
    std::vector<std::string_view> out;
    for (;;) {
        std::size_t dot = s.find('.');
        out.push_back(s.substr(0, dot));
        if (dot == std::string_view::npos) return out;
        s.remove_prefix(dot + 1);
    }
}

ByteView bytesOf(std::string_view s) { return {reinterpret_cast<const Byte*>(s.data()), s.size()}; }

// Reads a decimal integer that fills the whole text. One too large for long long is pinned to the
// nearer end and not refused, so a clamp in the caller still gives its own limit: an indent of
// twenty nines ends up as 8.
std::optional<long long> signedDecimal(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s == "-") return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Tested before the range error, because from_chars moves end past all the digits even when
    // they overflow. A long number followed by letters is so still refused.
    if (end != s.data() + s.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return s.front() == '-' ? LLONG_MIN : LLONG_MAX;
    if (error != std::errc()) return std::nullopt;
    return value;
}

// Names match exactly and in lower case; "SHA256" gives nothing, which hashFamily reports as an
// unknown function.
std::optional<HashAlgorithm> algorithmNamed(std::string_view name) {
    if (name == "md5") return HashAlgorithm::md5;
    if (name == "sha1") return HashAlgorithm::sha1;
    if (name == "sha256") return HashAlgorithm::sha256;
    if (name == "sha512") return HashAlgorithm::sha512;
    return std::nullopt;
}

Bytes digestOf(ByteView data, HashAlgorithm algorithm) {
    auto hasher = HashTool::hasher(algorithm, std::nullopt);
    hasher->update(data);
    return hasher->finalize();
}

// Output wins over an error: the error is reported only when nothing was produced, and an outcome
// with neither gives an empty text.
Result formatted(const LocatedOutcome& outcome, std::string_view prefix) {
    if (!outcome.output.empty()) return outcome.output;
    if (outcome.error) return Unexpected(ScriptError{std::string(prefix) + ": " + outcome.error->description()});
    return std::string();
}

// The prefix names the family that called, so bad input to "yaml.dump" is reported as "YAML: …"
// although it is JSON that failed to parse.
Expected<JSONValue, ScriptError> strictJSON(std::string_view input, std::string_view prefix) {
    Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(input);
    if (!parsed) return Unexpected(ScriptError{std::string(prefix) + ": " + parsed.error().description()});
    return std::move(*parsed);
}

const std::map<std::string_view, TextCase>& caseNames() {
    static const std::map<std::string_view, TextCase> table{
        {"camel", TextCase::camel}, {"pascal", TextCase::pascal},     {"snake", TextCase::snake},
        {"kebab", TextCase::kebab}, {"constant", TextCase::constant}, {"lower", TextCase::lower},
        {"upper", TextCase::upper},
    };
    return table;
}

// Letters without a canonical decomposition, which removing marks would leave as they are. Some
// become two letters.
const std::map<char32_t, std::string_view>& deburrTable() {
    static const std::map<char32_t, std::string_view> table{
        {U'\u00DF', "ss"}, {U'\u00C6', "Ae"}, {U'\u00E6', "ae"}, {U'\u00D8', "O"},  {U'\u00F8', "o"},
        {U'\u0110', "D"},  {U'\u0111', "d"},  {U'\u0141', "L"},  {U'\u0142', "l"},  {U'\u00DE', "Th"},
        {U'\u00FE', "th"}, {U'\u0152', "Oe"}, {U'\u0153', "oe"}, {U'\u00D0', "D"},  {U'\u00F0', "d"},
        {U'\u0131', "i"},  {U'\u0126', "H"},  {U'\u0127', "h"},  {U'\u013F', "L"},  {U'\u0140', "l"},
        {U'\u0149', "'n"}, {U'\u014A', "N"},  {U'\u014B', "n"},  {U'\u0166', "T"},  {U'\u0167', "t"},
        {U'\u017F', "s"},  {U'\u0132', "IJ"}, {U'\u0133', "ij"},
    };
    return table;
}

// Combining marks removed after canonical decomposition, then recomposed.
std::string withoutMarks(std::string_view text) {
    std::string out;
    Unicode::forEachScalar(Unicode::nfd(text), [&](char32_t c, std::size_t, std::size_t) {
        if (!Unicode::isNonspacingMark(c)) out += Unicode::encodeUTF8(c);
    });
    // Recomposing puts back together what the decomposition split without a mark being involved,
    // such as Korean syllables.
    return Unicode::nfc(out);
}

// call has made sure of two pieces, so p[1] exists. A third may only be "b64": "hash.md5" gives
// hex, "hash.md5.b64" gives Base64, and other endings are unknown. For hmac the argument is the
// key and the input the message; a plain hash ignores the argument.
Result hashFamily(std::string_view operation, const std::vector<std::string_view>& p, std::string_view input,
                  std::string_view argument, bool isHMAC) {
    std::optional<HashAlgorithm> algorithm = algorithmNamed(p[1]);
    if (!algorithm || p.size() > 3 || (p.size() == 3 && p[2] != "b64")) return Unexpected(unknown(operation));
    Bytes digest = isHMAC ? hmac(bytesOf(argument), bytesOf(input), *algorithm) : digestOf(bytesOf(input), *algorithm);
    if (p.size() == 3) return Base64Tool::encode(ByteView(digest));
    return HashTool::hex(digest, false);
}

}  // namespace

// "tab" gives 0, an empty or unreadable text gives 4, and numbers are held to 0 to 8, so "12"
// gives 8 and "-3" gives 0. Callers decide what 0 means for them.
int indentStep(std::string_view argument) {
    if (argument == "tab") return 0;
    if (argument.empty()) return 4;
    std::optional<long long> n = signedDecimal(argument);
    if (!n) return 4;
    return static_cast<int>(std::clamp<long long>(*n, 0, 8));
}

// Goes through whole characters: those in the table are replaced, the rest gather in pending for
// withoutMarks. In "Straße" the text "Stra" waits until ß flushes it and adds "ss", and the final
// "e" is folded after the loop, giving "Strasse".
std::string deburr(std::string_view text) {
    std::string out;
    std::string pending;  // characters outside the table, folded together
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        const Unicode::DecodedScalar first = Unicode::decodeScalar(character, 0);
        auto entry = deburrTable().find(first.scalar);
        // A table letter that carries a combining mark is longer than its first scalar, so it goes
        // to pending and loses just the mark.
        if (entry != deburrTable().end() && first.length == character.size()) {
            // The waiting text has to go out before the replacement, or the two would change
            // places.
            out += withoutMarks(pending);
            pending.clear();
            out += entry->second;
        } else {
            pending += character;
        }
    });
    out += withoutMarks(pending);
    return out;
}

// Builds HMAC from two plain hashes: the inner one takes the masked key and the message, the outer
// one the key under a second mask and the inner digest.
Bytes hmac(ByteView key, ByteView message, HashAlgorithm algorithm) {
    // SHA-512 works on 128-byte blocks, the other three algorithms on 64-byte ones, and the key
    // has to fill exactly one block.
    const std::size_t block = algorithm == HashAlgorithm::sha512 ? 128 : 64;
    Bytes k(key.begin(), key.end());
    // A 100-byte key under SHA-256 shrinks to its 32-byte digest and is then filled with zeros to
    // 64. The hash must come before the resize, which would otherwise cut the key off.
    if (k.size() > block) k = digestOf(k, algorithm);
    k.resize(block, 0);
    Bytes inner(block), outer(block);
    for (std::size_t i = 0; i < block; ++i) {
        inner[i] = static_cast<Byte>(k[i] ^ 0x36);
        outer[i] = static_cast<Byte>(k[i] ^ 0x5C);
    }
    auto innerHash = HashTool::hasher(algorithm, std::nullopt);
    innerHash->update(inner);
    innerHash->update(message);
    Bytes innerDigest = innerHash->finalize();
    auto outerHash = HashTool::hasher(algorithm, std::nullopt);
    outerHash->update(outer);
    outerHash->update(innerDigest);
    return outerHash->finalize();
}

Expected<std::string, ScriptError> call(std::string_view operation, std::string_view input,
                                        std::string_view argument) {
    const std::vector<std::string_view> p = pieces(operation);
    // A name without a dot is refused here, so p[1] exists in the branches below.
    if (p.size() < 2) return Unexpected(unknown(operation));
    const std::string_view family = p[0], name = p[1];

    if (family == "hash") return hashFamily(operation, p, input, argument, false);
    if (family == "hmac") return hashFamily(operation, p, input, argument, true);

    if (family == "base64") {
        // The two flags are opposites: "url" passes true and false, another argument, or none,
        // passes false and true.
        if (name == "encode") return Base64Tool::encode(input, argument == "url", argument != "url");
        if (name == "decode") {
            Expected<std::string, Base64Error> decoded = Base64Tool::decode(input);
            if (!decoded) return Unexpected(ScriptError{"Invalid Base64: " + decoded.error().errorDescription()});
            return std::move(*decoded);
        }
    } else if (family == "html") {
        if (name == "encode") {
            // Other arguments than these two, an empty one included, mean numeric.
            HTMLEncodeMode mode = argument == "named"       ? HTMLEncodeMode::named
                                  : argument == "essential" ? HTMLEncodeMode::essential
                                                            : HTMLEncodeMode::numeric;
            return HTMLEntityTool::encode(input, mode);
        }
        if (name == "decode") return HTMLEntityTool::decode(input);
    } else if (family == "yaml") {
        if (name == "load") {
            Expected<JSONValue, YAMLError> parsed = YAMLTool::parse(input);
            if (!parsed) return Unexpected(ScriptError{"YAML: " + parsed.error().description()});
            return JSONTool::serialize(*parsed, false);
        }
        if (name == "dump") {
            std::optional<long long> n = signedDecimal(argument);
            // An empty or unreadable argument gives 2, and so does "tab", which has no meaning
            // here. Numbers are held to 1 to 8, so "0" gives 1.
            const int indent = static_cast<int>(std::clamp<long long>(n.value_or(2), 1, 8));
            Expected<JSONValue, ScriptError> value = strictJSON(input, "YAML");
            if (!value) return Unexpected(std::move(value).error());
            return YAMLTool::emitYAML(*value, indent);
        }
    } else if (family == "case") {
        auto c = caseNames().find(name);
        if (c != caseNames().end()) return TextCaseTool::convert(input, c->second);
        if (name == "start") {
            std::string out;
            for (const std::string& word : TextCaseTool::words(input)) {
                if (!out.empty()) out += ' ';
                std::string_view first = Unicode::firstCharacter(word);
                out += Unicode::uppercased(first);
                // Cut by the length of the original first character, since its upper-case form may
                // take a different number of bytes. The rest of the word keeps its case.
                out += std::string_view(word).substr(first.size());
            }
            return out;
        }
    } else if (family == "text") {
        if (name == "deburr") return deburr(input);
        if (name == "size") return std::to_string(Unicode::characterCount(input));
    } else if (family == "xml") {
        if (name == "format") return formatted(XMLTool::format(input, indentStep(argument)), "XML");
        if (name == "minify") return formatted(XMLTool::minify(input, argument == "comments"), "XML");
    } else if (family == "css") {
        if (name == "format") {
            // Input over the limit is refused before other work is done on it, and white space
            // alone gives an empty text without reaching the formatter.
            if (std::optional<std::string> tooLarge = ToolLimits::tooLargeMessage(input, ToolLimits::liveInputBytes))
                return Unexpected(ScriptError{"CSS: " + SourceError::unplaced(*tooLarge).description()});
            if (std::all_of(input.begin(), input.end(),
                            [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }))
                return std::string();
            return formatted(WebTool::beautify(input, WebLanguage::css, indentStep(argument)), "CSS");
        }
        if (name == "minify") return WebTool::minifyCSS(input);
    } else if (family == "sql") {
        if (name == "format") {
            SQLFormatOptions options;
            // At least 1, so "tab" and "0" both indent by 1 in SQL.
            options.indent = std::max(indentStep(argument), 1);
            options.keywordCase = SQLKeywordCase::upper;
            return formatted(SQLTool::format(input, options), "SQL");
        }
        if (name == "minify") return formatted(SQLTool::minify(input), "SQL");
    } else if (family == "json") {
        if (name == "format" || name == "minify") {
            Expected<JSONValue, ScriptError> value = strictJSON(input, "JSON");
            if (!value) return Unexpected(std::move(value).error());
            if (name == "minify") return JSONTool::serialize(*value, false);
            const int step = indentStep(argument);
            // Nine possible steps fall into three indents: 0 is a tab, 1 to 3 are two spaces, 4 to
            // 8 four. An empty argument arrives as 4 and so means four spaces.
            const JSONIndent indent = step == 0 ? JSONIndent::tab
                                      : step <= 3 ? JSONIndent::twoSpaces
                                                  : JSONIndent::fourSpaces;
            return JSONTool::serialize(*value, true, indent);
        }
    } else if (family == "csv") {
        if (name == "delimiter") return std::string(1, CSVTool::detectDelimiter(input));
        if (name == "parse") {
            // An argument of exactly one character is the delimiter; an empty or longer one has it
            // detected from the input. Counting characters and not bytes lets a non-ASCII
            // delimiter through.
            std::string delimiter = Unicode::characterCount(argument) == 1
                                        ? std::string(argument)
                                        : std::string(1, CSVTool::detectDelimiter(input));
            auto rows = CSVTool::parse(input, std::string_view(delimiter));
            if (!rows) return Unexpected(ScriptError{"CSV: " + rows.error().description()});
            JSONValue::Elements table;
            table.reserve(rows->size());
            for (const CSVRecord& row : *rows) {
                JSONValue::Elements fields;
                fields.reserve(row.size());
                // Fields stay strings, so the row a,1 becomes ["a","1"] and a caller that wants
                // numbers has to convert them.
                for (const std::string& field : row) fields.push_back(JSONValue::string(field));
                table.push_back(JSONValue::array(std::move(fields)));
            }
            return JSONTool::serialize(JSONValue::array(std::move(table)), false);
        }
    }
    // Reached by an unknown family and also by a known one whose second piece matched nothing,
    // such as "json.sort".
    return Unexpected(unknown(operation));
}

}  // namespace tinkerdesk::ScriptNative
