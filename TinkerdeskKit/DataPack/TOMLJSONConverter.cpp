/*
 * Converts between TOML and JSON text and holds the TOML writer. convert picks the direction:
 * reading hands the text to TOMLParser and serializes the resulting value, while writing goes from
 * writeDocument into writeTable, which recurses once per table and calls writeValue for whatever
 * sits right of an equals sign. One output string and one counters object are passed by reference
 * through the whole recursion, so text is appended in its final order and the counts end up in the
 * summary. Failures travel as exceptions from any depth.
 */
#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"

#include <charconv>
#include <cstdio>

#include "TinkerdeskKit/DataPack/TOMLParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Transforms/SourceError.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::TOMLJSONConverter {

namespace {

// The comparison is strict, so the longest array kept on one line has 80 characters, brackets
// included.
constexpr std::size_t inlineArrayLimit = 81;  // characters; shorter one-line arrays stay on one line

[[noreturn]] void failNesting() { throw dataPackNestingError(1, 1); }

void appendUnicodeEscape(std::string& out, unsigned char c) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04X", c);
    out += buffer;
}

std::string keyText(std::string_view key) { return isBareKey(key) ? std::string(key) : quoted(key); }

// Segments are joined without quoting because the result serves failure messages, not output: the
// path "a" with the key "b.c" gives "a.b.c". Header names are built separately in writeTable,
// where each segment is quoted as needed.
std::string joinedPath(std::string_view keyPath, std::string_view key) {
    if (keyPath.empty()) return std::string(key);
    std::string out(keyPath);
    out += '.';
    out += key;
    return out;
}

// Decides whether a member gets a header of its own or is written after an equals sign. Empty
// objects and empty arrays answer false and come out as {} and []. An array holding even one
// element that is not an object, such as [{"a":1}, 2], is also written inline, since [[name]]
// sections can hold nothing but tables.
bool isSubTable(const JSONValue& value) {
    if (value.isObject()) return value.childCount() > 0;
    if (!value.isArray() || value.childCount() == 0) return false;
    for (const JSONValue& element : value.elements())
        if (!element.isObject()) return false;
    return true;
}

// A JSON integer that TOML's signed 64-bit integers cannot hold would be
// written as text that every TOML reader refuses.
void checkInteger(std::string_view text, std::string_view keyPath) {
    // A fraction or exponent makes the number a float in TOML, so the integer range does not apply
    // to it.
    if (text.find_first_of(".eE") != std::string_view::npos) return;
    std::int64_t value = 0;
    // from_chars reports out of range for 9223372036854775808, one past the largest value.
    // Comparing end with the end of the text also refuses text that is a number only at its start.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return;
    throw SourceError{"The integer " + MessageQuote::excerpt(text) + " of \u2018" + MessageQuote::excerpt(keyPath) +
                          "\u2019 is outside TOML\u2019s 64-bit range (write it as a string or a float)",
                      1, 1};
}

bool fitsOneLine(const std::string& text) {
    // A nested array that was already broken over lines, or a multi-line string, brings its line
    // feeds along and forces the outer array to break too.
    if (text.find('\n') != std::string::npos) return false;
    // A character takes at least one byte, so fewer than 81 bytes means fewer than 81 characters
    // and the slower count can be skipped.
    if (text.size() < inlineArrayLimit) return true;
    // Four bytes per character at most: longer texts cannot be short enough.
    if (text.size() >= inlineArrayLimit * 4) return false;
    return Unicode::characterCount(text) < inlineArrayLimit;
}

}  // namespace

bool isBareKey(std::string_view key) noexcept {
    if (key.empty()) return false;
    for (const char c : key) {
        const bool bare = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '-';
        if (!bare) return false;
    }
    return true;
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the c < 0x20
        // test below. The cast lets them through unescaped.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20 || c == 0x7F) appendUnicodeEscape(out, c);
                else out += ch;
        }
    }
    out += '"';
    return out;
}

std::string writeString(std::string_view text) {
    // A lone line feed stays on one line as "\n", while "a\nb" takes the multi-line form.
    if (text.find('\n') == std::string_view::npos || text.size() <= 1) return quoted(text);
    std::string out;
    out.reserve(text.size() + 8);
    // A TOML reader drops a line feed directly after the opening quotes. Writing one here means
    // that a text which itself begins with a line feed keeps it.
    out += "\"\"\"\n";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // A raw carriage return before a line feed would be read back as part of the line ending
        // and lost, so it is escaped. Quotes are escaped one by one, which keeps three in a row
        // from closing the string early.
        if (c == '\r') out += "\\r";
        else if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F) appendUnicodeEscape(out, c);
        else out += ch;
    }
    out += "\"\"\"";
    return out;
}

std::string writeValue(const JSONValue& value, TOMLWriteCounters& counters, std::int64_t depth,
                       std::string_view keyPath) {
    // Depth is counted from the document's root across both writeTable and writeValue, so a mix of
    // tables and inline values shares one limit of 200 levels and the recursion stays bounded.
    if (depth >= maxDepth) failNesting();
    switch (value.kind()) {
        case JSONValueKind::string: return writeString(value.text());
        case JSONValueKind::number:
            checkInteger(value.text(), keyPath);
            return std::string(value.text());
        case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
        case JSONValueKind::null: return "";  // callers drop nulls before asking
        case JSONValueKind::array: {
            std::vector<std::string> parts;
            parts.reserve(value.childCount());
            for (const JSONValue& element : value.elements()) {
                if (element.isNull()) {
                    ++counters.nullsDropped;
                    continue;
                }
                // Elements carry the key path of the array itself, so a number out of range inside
                // the array is reported under the array's key.
                parts.push_back(writeValue(element, counters, depth + 1, keyPath));
            }
            std::string line = "[";
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (k > 0) line += ", ";
                line += parts[k];
            }
            line += ']';
            // The one-line form is built first and measured. If it does not fit, the same parts
            // are laid out one per line, each with a trailing comma, which TOML permits in arrays.
            if (fitsOneLine(line)) return line;
            std::string out = "[\n";
            for (const std::string& part : parts) {
                out += "  ";
                out += part;
                out += ",\n";
            }
            out += ']';
            return out;
        }
        case JSONValueKind::object: {
            std::string out;
            for (const JSONMember& member : value.members()) {
                if (member.value.isNull()) {
                    ++counters.nullsDropped;
                    continue;
                }
                // Testing whether out is empty, rather than the member's position, picks the right
                // separator after dropped nulls: {"a":null,"b":1} gives { b = 1 }. If every member
                // is null, out stays empty and {} is returned.
                out += out.empty() ? "{ " : ", ";
                out += keyText(member.key.view());
                out += " = ";
                out += writeValue(member.value, counters, depth + 1, joinedPath(keyPath, member.key.view()));
            }
            return out.empty() ? "{}" : out + " }";
        }
    }
    return "";
}

// Plain members go out before any sub-table because a key line belongs to the nearest header above
// it. {"a":{"x":1},"b":2} becomes b = 2, a blank line, [a], x = 1; in source order b would land
// inside a. The order within each of the two groups is kept.
void writeTable(const JSONValue& object, const std::vector<std::string>& path, const std::optional<std::string>& header,
                std::string& out, TOMLWriteCounters& counters, std::int64_t depth) {
    if (depth >= maxDepth) failNesting();
    std::string keyPath;
    for (const std::string& segment : path) keyPath = joinedPath(keyPath, segment);

    std::vector<const JSONMember*> plain;
    std::vector<const JSONMember*> tables;
    for (const JSONMember& member : object.members()) (isSubTable(member.value) ? tables : plain).push_back(&member);

    // The root has no header, so it starts out as already written and the lambda does nothing for
    // it.
    bool headerWritten = !header.has_value();
    const auto writeHeader = [&] {
        if (headerWritten) return;
        headerWritten = true;
        if (!out.empty()) out += '\n';
        out += *header;
        out += '\n';
        ++counters.headersWritten;
    };
    bool anyValue = false;
    for (const JSONMember* member : plain) anyValue = anyValue || !member->value.isNull();
    // A table that holds nothing but sub-tables needs no header, as [a.b] implies a. Two cases do
    // need one without values: a table with nothing to show, which would otherwise vanish, and an
    // array element, since without its own [[a]] line a following [a.b] would attach to the
    // previous element.
    if (!anyValue && (tables.empty() || (header && header->starts_with("[[")))) writeHeader();

    for (const JSONMember* member : plain) {
        if (member->value.isNull()) {
            ++counters.nullsDropped;
            continue;
        }
        writeHeader();
        out += keyText(member->key.view());
        out += " = ";
        out += writeValue(member->value, counters, depth + 1, joinedPath(keyPath, member->key.view()));
        out += '\n';
    }

    for (const JSONMember* member : tables) {
        // The path keeps raw segments and quoting happens when the name is put together, so a
        // segment is not quoted again at the next level. The key "b.c" under a gives [a."b.c"].
        std::vector<std::string> inner = path;
        inner.emplace_back(member->key.view());
        std::string name;
        for (const std::string& segment : inner) {
            if (!name.empty()) name += '.';
            name += keyText(segment);
        }
        if (member->value.isArray()) {
            for (const JSONValue& element : member->value.elements())
                writeTable(element, inner, "[[" + name + "]]", out, counters, depth + 1);
        } else {
            writeTable(member->value, inner, "[" + name + "]", out, counters, depth + 1);
        }
    }
}

TOMLWrittenDocument writeDocument(const JSONValue& value) {
    if (!value.isObject()) throw SourceError{"TOML documents are tables: the top level must be a JSON object", 1, 1};
    TOMLWriteCounters counters;
    std::string out;
    writeTable(value, {}, std::nullopt, out, counters, 0);
    while (out.size() >= 2 && out.ends_with("\n\n")) out.pop_back();
    return {std::move(out), counters.nullsDropped, counters.headersWritten};
}

DataConversion convert(std::string_view input, DataDirection direction, const TOMLJSONOptions& options,
                       const CancellationToken* token) {
    // Blank input gives an empty result before either parser sees it, so clearing the text is not
    // reported as an error.
    if (Unicode::isBlank(input)) return DataConversion::empty();
    return dataPackRun([&] {
        if (direction == DataDirection::reverse) {
            const JSONValue value = DataConversion::parseJSONInput(input);
            TOMLWrittenDocument written = writeDocument(value);
            std::optional<std::string> detail;
            if (written.nullsDropped > 0)
                detail = dataPackCount(written.nullsDropped, "null") + " dropped (TOML has no null)";
            return DataConversion(std::move(written.text), std::nullopt, dataPackCount(written.headersWritten, "table"),
                                  std::move(detail));
        }
        // Checked before parsing so that JSON given in the wrong direction yields a hint about
        // switching instead of a TOML syntax message.
        if (DataPackDetect::startsLikeJSON(input))
            throw SourceError{"This looks like JSON \u2014 switch to JSON \u2192 TOML", 1, 1};
        const TOMLDocument document = TOMLParser::parseDocument(input, token);
        return DataConversion(JSONTool::serialize(document.value, true, options.indent), std::nullopt,
                              dataPackCount(document.keyCount, "key") + " \u00B7 " +
                                  dataPackCount(document.tableCount, "table"),
                              std::nullopt);
    });
}

}  // namespace tinkerdesk::TOMLJSONConverter
