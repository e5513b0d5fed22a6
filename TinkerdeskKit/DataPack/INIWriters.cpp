// JSON written as INI, .env or .properties text. Every text is written so that
// the matching reader gives it back; names and values that no form of the
// dialect can carry are refused with a message naming them.

#include <array>
#include <charconv>
#include <string>

#include "TinkerdeskKit/DataPack/INIJSONConverter.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::INIJSONConverter {

namespace {

std::string quoted(std::string_view text) { return "\u2018" + MessageQuote::excerpt(text) + "\u2019"; }

// Whether the first or the last scalar is a tab or a space separator, which
// the reader would trim away.
bool hasSurroundingBlank(std::string_view text) noexcept { return Unicode::trimmedHorizontal(text).size() != text.size(); }

// A key line is "name = value"; the reader takes the name up to the first
// "=" or ":", trims it, treats "[", ";" and "#" at the start as a section or
// a comment and a final "[]" as an array mark.
void checkKeyName(std::string_view name) {
    const bool bad = name.empty() || ASCII::findAny(name, "=:\n\r") != std::string_view::npos || name[0] == '[' ||
                     name[0] == ';' || name[0] == '#' || hasSurroundingBlank(name) ||
                     name.ends_with("[]");
    if (bad) throw SourceError{quoted(name) + " can't be written as an INI key", 1, 1};
}

// A header is "[name]"; the reader ends it at the first "]" and trims it.
void checkSectionName(std::string_view name) {
    const bool bad = ASCII::findAny(name, "]\n\r") != std::string_view::npos ||
                     Unicode::trimmedHorizontal(name).empty() || hasSurroundingBlank(name);
    if (bad) throw SourceError{quoted(name) + " can't be written as an INI section name", 1, 1};
}

void appendCompact(std::string& out, const JSONValue& value) { JSONTool::write(value, out, false, ""); }

bool iniStringNeedsQuotes(std::string_view s) {
    if (s.empty() || hasSurroundingBlank(s) || s[0] == '\'') return true;
    return ASCII::findAny(s, ";#\"=\n\r") != std::string_view::npos;
}

std::string iniQuoted(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

void writeKeyLine(std::string& out, std::string_view name, std::string_view suffix, std::string_view value,
                  std::int64_t& count) {
    out += name;
    out += suffix;
    out += " = ";
    out += value;
    out += '\n';
    ++count;
}

bool hasNonObjectMember(const JSONValue& object) {
    for (const JSONMember& m : object.members())
        if (!m.value.isObject()) return true;
    return false;
}

}  // namespace

std::string iniValueText(const JSONValue& value) {
    switch (value.kind()) {
    case JSONValueKind::number: return std::string(value.text());
    case JSONValueKind::boolean: return *value.boolValue() ? "true" : "false";
    case JSONValueKind::null: return "null";
    case JSONValueKind::string: {
        const std::string_view s = value.text();
        return iniStringNeedsQuotes(s) ? iniQuoted(s) : std::string(s);
    }
    default: {
        std::string json;
        appendCompact(json, value);
        // An unquoted value ends at a comment mark after a blank; the
        // compact text has blanks only inside its strings, but those count.
        if (ASCII::findAny(json, ";#") != std::string_view::npos) return iniQuoted(json);
        return json;
    }
    }
}

void writeINIKeys(const JSONValue& object, std::string& out, std::int64_t& count) {
    for (const JSONMember& m : object.members()) {
        const std::string_view name = m.key.view();
        if (m.value.isObject()) continue;
        if (m.value.isArray()) {
            const auto elements = m.value.elements();
            if (elements.empty()) continue;
            checkKeyName(name);
            bool nested = false;
            for (const JSONValue& e : elements) nested = nested || e.isContainer();
            if (nested) {
                writeKeyLine(out, name, "", iniValueText(m.value), count);
            } else {
                for (const JSONValue& e : elements) writeKeyLine(out, name, "[]", iniValueText(e), count);
            }
            continue;
        }
        checkKeyName(name);
        writeKeyLine(out, name, "", iniValueText(m.value), count);
    }
}

void writeINISections(const JSONValue& object, std::string_view prefix, std::int64_t depth, std::string& out,
                      std::int64_t& count) {
    for (const JSONMember& m : object.members()) {
        if (!m.value.isObject()) continue;
        std::string section = prefix.empty() ? m.key.str() : std::string(prefix) + "." + m.key.str();
        if (m.value.members().empty() || hasNonObjectMember(m.value)) {
            checkSectionName(section);
            if (!out.empty()) out += '\n';
            out += '[';
            out += section;
            out += "]\n";
            writeINIKeys(m.value, out, count);
        }
        writeINISections(m.value, section, depth + 1, out, count);
    }
}

namespace {

// envName appended to out.
void appendEnvName(std::string& out, std::string_view name) {
    // The reader accepts ASCII letters, digits, "_", "." and "-" in a name;
    // every other character (letters of other scripts included) becomes "_".
    static constexpr std::array<bool, 256> kept = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                                 (c >= '0' && c <= '9') || c == '_' || c == '.';
        return table;
    }();
    if (Unicode::isASCII(name)) {
        const std::size_t start = out.size();
        out.resize(start + name.size());
        char* p = out.data() + start;
        for (std::size_t k = 0; k < name.size(); ++k) {
            // CR LF is one character.
            if (name[k] == '\r' && k + 1 < name.size() && name[k + 1] == '\n') ++k;
            *p++ = kept[static_cast<unsigned char>(name[k])] ? name[k] : '_';
        }
        out.resize(static_cast<std::size_t>(p - out.data()));
        return;
    }
    Unicode::forEachCharacter(name, [&](std::string_view c, std::size_t) {
        const bool keep = c.size() == 1 && kept[static_cast<unsigned char>(c[0])];
        out += keep ? c : std::string_view("_");
    });
}

// envValueText appended to out (nothing is appended when it throws).
void appendEnvValue(std::string& out, std::string_view text, bool isString, std::string_view key);

}  // namespace

std::string envName(std::string_view name) {
    std::string out;
    appendEnvName(out, name);
    return out;
}

std::string envValueText(std::string_view text, bool isString, std::string_view key) {
    std::string out;
    appendEnvValue(out, text, isString, key);
    return out;
}

namespace {

void appendEnvValue(std::string& out, std::string_view text, bool isString, std::string_view key) {
    if (!isString || text.empty()) {
        out += text;
        return;
    }
    // Characters a POSIX shell expands, splits at or treats as syntax when the
    // file is sourced (its metacharacters, "$", the backquote and a tilde,
    // which assignments expand), and the line feed, which no escape writes
    // the same for both: written in apostrophes, inside which a shell and our
    // reader both take every byte as it is.
    // One pass over the bytes tells both sets apart (find_first_of looks for
    // each byte in the set in turn).
    static constexpr std::array<std::uint8_t, 256> classes = [] {
        std::array<std::uint8_t, 256> table{};
        for (const char c : std::string_view("$`|&;()<> \t\n~")) table[static_cast<unsigned char>(c)] |= 1;
        // Quoted as well: white space (the rest of ASCII's is above).
        for (const char c : std::string_view("#\"'\\\r\v\f")) table[static_cast<unsigned char>(c)] |= 2;
        for (int c = 0x80; c < 0x100; ++c) table[static_cast<std::size_t>(c)] |= 4;
        return table;
    }();
    std::uint8_t seen = 0;
    for (const char c : text) seen |= classes[static_cast<unsigned char>(c)];
    const bool shellSpecial = (seen & 1) != 0;
    // A CR LF pair is read back as one line feed in any quoting.
    if (text.find("\r\n") != std::string_view::npos)
        throw SourceError{"The value of " + quoted(key) + " holds a line break that .env can't keep", 1, 1};
    if (shellSpecial) {
        if (text.find('\'') != std::string_view::npos)
            throw SourceError{"The value of " + quoted(key) +
                                  " holds an apostrophe and characters a shell would expand, which .env can't "
                                  "write literally",
                              1, 1};
        out += '\'';
        out += text;
        out += '\'';
        return;
    }
    bool needsQuotes = (seen & 2) != 0;
    // White space beyond ASCII.
    if (!needsQuotes && (seen & 4) != 0) {
        Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
            if (Unicode::isWhitespace(c)) needsQuotes = true;
        });
    }
    if (!needsQuotes) {
        out += text;
        return;
    }
    // Only backslash and double quote are escaped, the two escapes a shell
    // reads inside double quotes exactly as our reader does.
    out += '"';
    for (char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

namespace {

// escapeProperties appended to out: runs that need no escape are copied at once.
void appendEscapedProperties(std::string& out, std::string_view text, bool isKey) {
    const auto plain = [isKey](char c) {
        switch (c) {
        case '\\':
        case '\n':
        case '\t':
        case '\r':
        case '\f': return false;
        case '=':
        case ':':
        case ' ': return !isKey;
        default: return true;
        }
    };
    std::size_t k = 0;
    while (k < text.size()) {
        std::size_t run = k;
        // The first character also escapes a leading "#", "!" or blank.
        if (run == 0 && (text[0] == '#' || text[0] == '!' || text[0] == ' ')) {
            out += '\\';
            out += text[0];
            k = run = 1;
        }
        while (run < text.size() && plain(text[run])) ++run;
        out.append(text.data() + k, run - k);
        if (run == text.size()) break;
        const char c = text[run];
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        // The reader skips form feeds before a value and ends a key at one.
        case '\f': out += "\\f"; break;
        default:
            // "=", ":" or a blank in a key.
            out += '\\';
            out += c;
            break;
        }
        k = run + 1;
    }
}

}  // namespace

std::string escapeProperties(std::string_view text, bool isKey) {
    std::string out;
    out.reserve(text.size() + 4);
    appendEscapedProperties(out, text, isKey);
    return out;
}

namespace {

// writeFlat with the name in a buffer that each level lengthens and then
// cuts back, so that no level copies the names above it.
struct FlatWriter {
    std::string_view separator;
    bool properties;
    std::string& out;
    std::int64_t& count;
    std::string name;
    std::string key;

    void write(const JSONValue& value) {
        const std::size_t mark = name.size();
        switch (value.kind()) {
        case JSONValueKind::object:
            for (const JSONMember& m : value.members()) {
                if (mark != 0) name += separator;
                name += m.key.view();
                write(m.value);
                name.resize(mark);
            }
            return;
        case JSONValueKind::array: {
            std::int64_t i = 0;
            char digits[24];
            for (const JSONValue& e : value.elements()) {
                const auto end = std::to_chars(digits, digits + sizeof digits, i++).ptr;
                const std::string_view index(digits, static_cast<std::size_t>(end - digits));
                name += properties ? '[' : '_';
                name += index;
                if (properties) name += ']';
                write(e);
                name.resize(mark);
            }
            return;
        }
        default: break;
        }
        const std::string_view text = value.isBool() ? (*value.boolValue() ? "true" : "false")
                                      : value.isNull() ? std::string_view("null")
                                                       : value.text();
        if (properties) {
            appendEscapedProperties(out, name, true);
            out += '=';
            appendEscapedProperties(out, text, false);
        } else {
            const std::size_t start = out.size();
            appendEnvName(out, name);
            if (out.size() == start) throw SourceError{"An empty name can't be written as a .env variable", 1, 1};
            key.assign(out, start, out.size() - start);
            out += '=';
            appendEnvValue(out, text, value.isString(), key);
        }
        out += '\n';
        ++count;
    }
};

}  // namespace

void writeFlat(std::string_view name, const JSONValue& value, std::int64_t, std::string_view separator,
               bool properties, std::string& out, std::int64_t& count) {
    FlatWriter writer{separator, properties, out, count, std::string(name), {}};
    writer.write(value);
}

}  // namespace tinkerdesk::INIJSONConverter
