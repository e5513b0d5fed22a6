/*
 * Writes a JSON value as indented property-list elements and holds the strict Base64 decoder and
 * the line-wrapping encoder. writeXML recurses through arrays and objects, appending to one string
 * that the caller has begun with the header and will close. Keys and strings pass through
 * appendText, which chooses between escaping and CDATA, and isIntegerText decides which element a
 * number gets. The decoder refuses line feeds, so output of base64Lines longer than one line must
 * have them removed before it is decoded.
 */
#include <algorithm>
#include <array>
#include <charconv>

#include "TinkerdeskKit/DataPack/PlistDates.h"
#include "TinkerdeskKit/DataPack/PlistXML.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk::PlistJSONConverter {

namespace {

// Depths 0 to 199 are written. The message in writeXML spells the number out, so the two must
// change together.
constexpr std::int64_t maxDepth = 200;
constexpr std::size_t base64LineLength = 76;

// Element text: the three markup characters as entities, CR as a character
// reference (a reader would turn a raw one into LF), other control
// characters but TAB and LF left out (XML 1.0 cannot hold them).
void appendEscaped(std::string& out, std::string_view text) {
    // Start of the stretch not yet copied. Plain characters are copied in whole runs: for "a<b"
    // the "a" is appended at the "<", then the entity, and the "b" after the loop.
    std::size_t run = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Unsigned, so that the bytes of multi-byte UTF-8 characters count as plain and not as
        // control characters.
        const auto c = static_cast<unsigned char>(text[k]);
        const bool plain = c >= 0x20 ? (c != '&' && c != '<' && c != '>') : (c == '\t' || c == '\n');
        if (plain) continue;
        out.append(text.substr(run, k - run));
        // The run resumes after this character, so a control character with no replacement below
        // simply disappears.
        run = k + 1;
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\r') out += "&#13;";
    }
    out.append(text.substr(run));
}

// Text that is only XML white space (once the control characters XML cannot
// hold are left out) would be dropped by XML readers as formatting, so it
// goes into CDATA sections, a carriage return (which readers turn into a
// line feed there) as a character reference.
bool isXMLWhiteSpaceOnly(std::string_view text) {
    // Stays false for an empty text or one made of other control characters only; those take the
    // escaping path, which writes nothing for them.
    bool space = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') space = true;
        else if (static_cast<unsigned char>(c) >= 0x20) return false;
    }
    return space;
}

void appendText(std::string& out, std::string_view text) {
    if (!isXMLWhiteSpaceOnly(text)) {
        appendEscaped(out, text);
        return;
    }
    // Tracks whether a CDATA section is open, so neighbouring blanks share one. A space, a
    // carriage return and a space give <![CDATA[ ]]>&#13;<![CDATA[ ]]>. A character reference is
    // not recognized inside CDATA, which is why the section is closed before it.
    bool open = false;
    for (const char c : text) {
        if (c == '\r') {
            if (open) out += "]]>";
            open = false;
            out += "&#13;";
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (!open) out += "<![CDATA[";
            open = true;
            out += c;
        }
    }
    if (open) out += "]]>";
}

// Decides between <integer> and <real> by spelling and range: "1.0" and "1e3" are reals although
// their values are whole. 18446744073709551615 still passes the unsigned attempt; a larger number
// fits neither type and is written as a real.
bool isIntegerText(std::string_view text) {
    if (text.empty() || text.find_first_of(".eE") != std::string_view::npos) return false;
    std::string_view digits = text;
    if (digits[0] == '+') digits.remove_prefix(1);
    if (digits.empty()) return false;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc() && end == digits.data() + digits.size()) return true;
    std::uint64_t unsignedValue = 0;
    auto [uend, uerror] = std::from_chars(digits.data(), digits.data() + digits.size(), unsignedValue);
    return uerror == std::errc() && uend == digits.data() + digits.size();
}

void line(std::string& out, std::int64_t depth, std::string_view text) {
    out.append(static_cast<std::size_t>(depth), '\t');
    out += text;
    out += '\n';
}

// Built at compile time. Bytes outside the alphabet map to -1, "=" among them, so padding in the
// wrong place fails like any foreign character.
constexpr std::array<signed char, 256> base64Values = [] {
    std::array<signed char, 256> table{};
    table.fill(-1);
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t k = 0; k < alphabet.size(); ++k) table[static_cast<unsigned char>(alphabet[k])] = static_cast<signed char>(k);
    return table;
}();

}  // namespace

// Recursion starts at depth 0, which also sets the indentation. When it throws, the string keeps
// what had been appended, so the caller has to discard it.
bool writeXML(const JSONValue& value, std::int64_t depth, bool detectDates, std::int64_t& dropped, std::string& out) {
    if (depth >= maxDepth) throw SourceError{"Nesting is deeper than 200 levels", 1, 1};
    switch (value.kind()) {
        case JSONValueKind::null: ++dropped; return false;
        case JSONValueKind::boolean: line(out, depth, *value.boolValue() ? "<true/>" : "<false/>"); return true;
        case JSONValueKind::number: {
            const std::string_view text = value.text();
            out.append(static_cast<std::size_t>(depth), '\t');
            if (isIntegerText(text)) {
                out += "<integer>";
                out += text;
                out += "</integer>\n";
            } else {
                const auto real = Numbers::parseDouble(text);
                out += "<real>";
                // A number that parseDouble cannot read is written with its original text.
                out += real ? Numbers::shortestText(*real) : std::string(text);
                out += "</real>\n";
            }
            return true;
        }
        case JSONValueKind::string: {
            const std::string_view text = value.text();
            out.append(static_cast<std::size_t>(depth), '\t');
            if (detectDates) {
                if (const auto date = detectDate(text)) {
                    // Property-list readers take dates in GMT only, so an
                    // offset is folded into the time.
                    out += "<date>";
                    out += ISO8601Date::format(*date);
                    out += "</date>\n";
                    return true;
                }
            }
            out += "<string>";
            appendText(out, text);
            out += "</string>\n";
            return true;
        }
        case JSONValueKind::array:
            // Empty containers become a single self-closed element.
            if (value.childCount() == 0) {
                line(out, depth, "<array/>");
                return true;
            }
            line(out, depth, "<array>");
            // The result is not needed: a null element writes nothing and counts itself, so [1,
            // null, 2] becomes an array of two integers.
            for (const JSONValue& element : value.elements()) writeXML(element, depth + 1, detectDates, dropped, out);
            line(out, depth, "</array>");
            return true;
        case JSONValueKind::object:
            if (value.childCount() == 0) {
                line(out, depth, "<dict/>");
                return true;
            }
            line(out, depth, "<dict>");
            for (const JSONMember& member : value.members()) {
                // Tested before the key is written, since otherwise a <key> would stand without a
                // value. writeXML is not called for this member, so the null is counted here.
                if (member.value.isNull()) {
                    ++dropped;
                    continue;
                }
                out.append(static_cast<std::size_t>(depth + 1), '\t');
                out += "<key>";
                appendText(out, member.key.view());
                out += "</key>\n";
                writeXML(member.value, depth + 1, detectDates, dropped, out);
            }
            line(out, depth, "</dict>");
            return true;
    }
    return false;
}

// Each group of four characters gives 24 bits, cut into three bytes, less one for each "=". "TWE="
// has the values 19, 22, 4 and 0, whose bits give 77 and 97, the bytes of "Ma". An empty text
// succeeds with no bytes.
std::optional<Bytes> decodeBase64Strictly(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t k = 0; k < text.size(); k += 4) {
        const bool last = k + 4 == text.size();
        int values[4];
        int padding = 0;
        for (int j = 0; j < 4; ++j) {
            const auto c = static_cast<unsigned char>(text[k + static_cast<std::size_t>(j)]);
            // Padding may fill only the last one or two places of the final group; its zero keeps
            // the bit arithmetic below uniform.
            if (c == '=' && last && j >= 2) {
                values[j] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;  // a character after "="
            values[j] = base64Values[c];
            if (values[j] < 0) return std::nullopt;
        }
        const std::uint32_t group = static_cast<std::uint32_t>(values[0] << 18 | values[1] << 12 | values[2] << 6 | values[3]);
        out.push_back(static_cast<Byte>(group >> 16));
        if (padding < 2) out.push_back(static_cast<Byte>(group >> 8));
        if (padding < 1) out.push_back(static_cast<Byte>(group));
    }
    return out;
}

// Cuts the flat encoding into lines: 100 characters become 76, a line feed and 24.
std::string base64Lines(ByteView bytes) {
    const std::string flat = Base64Tool::encode(bytes);
    if (flat.size() <= base64LineLength) return flat;
    std::string out;
    out.reserve(flat.size() + flat.size() / base64LineLength);
    for (std::size_t k = 0; k < flat.size(); k += base64LineLength) {
        if (k > 0) out += '\n';
        // append stops at the end of the string, so the last line may be shorter.
        out.append(flat, k, base64LineLength);
    }
    return out;
}

}  // namespace tinkerdesk::PlistJSONConverter
