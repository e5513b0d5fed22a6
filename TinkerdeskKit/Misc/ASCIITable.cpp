/*
 * Supplies the rows of an ASCII table and of a Unicode character browser, with searches over both.
 * The ASCII rows are built once by makeRow, kept by rows, and copied out by filter; tsv turns any
 * such list into text. On the Unicode side charRow builds one row from a scalar, and the block
 * listing and character search both go through it, so it decides which scalars can appear. The
 * block lookups and searches share one fixed table, whose order is also the order of their
 * results.
 */
#include "TinkerdeskKit/Misc/ASCIITable.h"

#include <array>
#include <cstdio>
#include <unordered_set>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeNames.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

namespace {

struct ControlCode {
    std::string_view abbreviation;
    std::string_view name;
};

// The position in the array is the character code, so entries must not be reordered or removed.
// DEL, code 127, does not follow on from these and is handled in makeRow.
constexpr std::array<ControlCode, 32> controlCodes{{
    {"NUL", "Null"},
    {"SOH", "Start of Heading"},
    {"STX", "Start of Text"},
    {"ETX", "End of Text"},
    {"EOT", "End of Transmission"},
    {"ENQ", "Enquiry"},
    {"ACK", "Acknowledge"},
    {"BEL", "Bell"},
    {"BS", "Backspace"},
    {"HT", "Horizontal Tab"},
    {"LF", "Line Feed"},
    {"VT", "Vertical Tab"},
    {"FF", "Form Feed"},
    {"CR", "Carriage Return"},
    {"SO", "Shift Out"},
    {"SI", "Shift In"},
    {"DLE", "Data Link Escape"},
    {"DC1", "Device Control 1 (XON)"},
    {"DC2", "Device Control 2"},
    {"DC3", "Device Control 3 (XOFF)"},
    {"DC4", "Device Control 4"},
    {"NAK", "Negative Acknowledge"},
    {"SYN", "Synchronous Idle"},
    {"ETB", "End of Transmission Block"},
    {"CAN", "Cancel"},
    {"EM", "End of Medium"},
    {"SUB", "Substitute"},
    {"ESC", "Escape"},
    {"FS", "File Separator"},
    {"GS", "Group Separator"},
    {"RS", "Record Separator"},
    {"US", "Unit Separator"},
}};

// An empty result means that the code has no short escape; makeRow then falls back to a
// hexadecimal escape or the character itself.
std::string_view escapeOf(int code) noexcept {
    switch (code) {
        case 0: return "\\0";
        case 7: return "\\a";
        case 8: return "\\b";
        case 9: return "\\t";
        case 10: return "\\n";
        case 11: return "\\v";
        case 12: return "\\f";
        case 13: return "\\r";
        case 27: return "\\e";
        case 34: return "\\\"";
        case 39: return "\\'";
        case 92: return "\\\\";
        default: return {};
    }
}

struct NamedEntity {
    char32_t scalar;
    std::string_view entity;
};

// The order has no effect on lookups, since entityOf scans for an equal scalar. A new entry needs
// the array size raised as well, or the code does not compile.
constexpr std::array<NamedEntity, 36> namedEntities{{
    {0x22, "&quot;"},    {0x26, "&amp;"},    {0x27, "&apos;"},   {0x3C, "&lt;"},     {0x3E, "&gt;"},
    {0xA0, "&nbsp;"},    {0xA9, "&copy;"},   {0xAE, "&reg;"},    {0x2013, "&ndash;"}, {0x2014, "&mdash;"},
    {0x2018, "&lsquo;"}, {0x2019, "&rsquo;"}, {0x201C, "&ldquo;"}, {0x201D, "&rdquo;"}, {0x2022, "&bull;"},
    {0x2026, "&hellip;"}, {0x20AC, "&euro;"}, {0xA3, "&pound;"},  {0xA5, "&yen;"},    {0xB0, "&deg;"},
    {0xB1, "&plusmn;"},  {0xD7, "&times;"},  {0xF7, "&divide;"}, {0x2122, "&trade;"}, {0x2192, "&rarr;"},
    {0x2190, "&larr;"},  {0x2191, "&uarr;"}, {0x2193, "&darr;"}, {0x2260, "&ne;"},    {0x2264, "&le;"},
    {0x2265, "&ge;"},    {0x221E, "&infin;"}, {0xA7, "&sect;"},   {0xB6, "&para;"},   {0xAB, "&laquo;"},
    {0xBB, "&raquo;"},
}};

std::string_view entityOf(char32_t scalar) noexcept {
    for (const NamedEntity& e : namedEntities) {
        if (e.scalar == scalar) return e.entity;
    }
    return {};
}

// snprintf reports the full length even when it cuts the text, so a result has to fit into 31
// characters. The formats used here stay well below that: "&#x10FFFF;" has 10. A failed conversion
// gives an empty string.
template <class... Args>
std::string printed(const char* format, Args... args) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

// Unicode names and the angle-bracketed stand-ins are ASCII letters, digits,
// spaces, hyphens and brackets, none of them case-ignorable: a letter after a
// letter is lower case, any other letter starts a word.
std::string capitalizedName(std::string_view name) {
    std::string out(name);
    bool afterLetter = false;
    for (char& c : out) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        // Upper and lower case ASCII letters differ in the bit 0x20, so setting or clearing it
        // changes the case. "HYPHEN-MINUS" becomes "Hyphen-Minus", because the hyphen resets
        // afterLetter.
        if (letter) c = afterLetter ? static_cast<char>(c | 0x20) : static_cast<char>(c & ~0x20);
        afterLetter = letter;
    }
    return out;
}

// Surrogates, D800 to DFFF, are halves of UTF-16 pairs and not characters, and Unicode ends at
// 10FFFF. The encoding helpers below rely on such values having been rejected.
bool isSurrogateOrBeyond(char32_t s) noexcept { return (s >= 0xD800 && s <= 0xDFFF) || s > 0x10FFFF; }

std::string utf8Of(char32_t s) {
    std::string out;
    Unicode::appendUTF8(out, s);
    return out;
}

// Example: for 1F600, v is F600; its upper ten bits are 3D and its lower ten bits 200, which gives
// the pair D83D DE00.
std::vector<std::uint16_t> utf16Of(char32_t s) {
    if (s < 0x10000) return {static_cast<std::uint16_t>(s)};
    const char32_t v = s - 0x10000;
    return {static_cast<std::uint16_t>(0xD800 + (v >> 10)), static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF))};
}

// Blocks are sorted by start and do not overlap, but there are gaps: 0500 to 052F, for instance,
// belongs to no entry. Start and end are both inclusive. The table is built on the first call and
// shared from then on, so the reference stays valid.
const std::vector<UnicodeBlockInfo>& blockTable() {
    static const std::vector<UnicodeBlockInfo> table = {
        {"Basic Latin", 0x0000, 0x007F},
        {"Latin-1 Supplement", 0x0080, 0x00FF},
        {"Latin Extended-A", 0x0100, 0x017F},
        {"Latin Extended-B", 0x0180, 0x024F},
        {"IPA Extensions", 0x0250, 0x02AF},
        {"Spacing Modifier Letters", 0x02B0, 0x02FF},
        {"Combining Diacritical Marks", 0x0300, 0x036F},
        {"Greek and Coptic", 0x0370, 0x03FF},
        {"Cyrillic", 0x0400, 0x04FF},
        {"Armenian", 0x0530, 0x058F},
        {"Hebrew", 0x0590, 0x05FF},
        {"Arabic", 0x0600, 0x06FF},
        {"Devanagari", 0x0900, 0x097F},
        {"Bengali", 0x0980, 0x09FF},
        {"Tamil", 0x0B80, 0x0BFF},
        {"Thai", 0x0E00, 0x0E7F},
        {"Georgian", 0x10A0, 0x10FF},
        {"Hangul Jamo", 0x1100, 0x11FF},
        {"Latin Extended Additional", 0x1E00, 0x1EFF},
        {"Greek Extended", 0x1F00, 0x1FFF},
        {"General Punctuation", 0x2000, 0x206F},
        {"Superscripts and Subscripts", 0x2070, 0x209F},
        {"Currency Symbols", 0x20A0, 0x20CF},
        {"Letterlike Symbols", 0x2100, 0x214F},
        {"Number Forms", 0x2150, 0x218F},
        {"Arrows", 0x2190, 0x21FF},
        {"Mathematical Operators", 0x2200, 0x22FF},
        {"Miscellaneous Technical", 0x2300, 0x23FF},
        {"Control Pictures", 0x2400, 0x243F},
        {"Enclosed Alphanumerics", 0x2460, 0x24FF},
        {"Box Drawing", 0x2500, 0x257F},
        {"Block Elements", 0x2580, 0x259F},
        {"Geometric Shapes", 0x25A0, 0x25FF},
        {"Miscellaneous Symbols", 0x2600, 0x26FF},
        {"Dingbats", 0x2700, 0x27BF},
        {"Supplemental Arrows-A", 0x27F0, 0x27FF},
        {"Braille Patterns", 0x2800, 0x28FF},
        {"Supplemental Arrows-B", 0x2900, 0x297F},
        {"Miscellaneous Mathematical Symbols-B", 0x2980, 0x29FF},
        {"Supplemental Mathematical Operators", 0x2A00, 0x2AFF},
        {"Miscellaneous Symbols and Arrows", 0x2B00, 0x2BFF},
        {"CJK Symbols and Punctuation", 0x3000, 0x303F},
        {"Hiragana", 0x3040, 0x309F},
        {"Katakana", 0x30A0, 0x30FF},
        {"Private Use Area", 0xE000, 0xF8FF},
        {"Alphabetic Presentation Forms", 0xFB00, 0xFB4F},
        {"Variation Selectors", 0xFE00, 0xFE0F},
        {"Halfwidth and Fullwidth Forms", 0xFF00, 0xFFEF},
        {"Specials", 0xFFF0, 0xFFFF},
        {"Mathematical Alphanumeric Symbols", 0x1D400, 0x1D7FF},
        {"Mahjong Tiles", 0x1F000, 0x1F02F},
        {"Playing Cards", 0x1F0A0, 0x1F0FF},
        {"Enclosed Alphanumeric Supplement", 0x1F100, 0x1F1FF},
        {"Miscellaneous Symbols and Pictographs", 0x1F300, 0x1F5FF},
        {"Emoticons", 0x1F600, 0x1F64F},
        {"Transport and Map Symbols", 0x1F680, 0x1F6FF},
        {"Geometric Shapes Extended", 0x1F780, 0x1F7FF},
        {"Supplemental Arrows-C", 0x1F800, 0x1F8FF},
        {"Supplemental Symbols and Pictographs", 0x1F900, 0x1F9FF},
        {"Chess Symbols", 0x1FA00, 0x1FA6F},
        {"Symbols and Pictographs Extended-A", 0x1FA70, 0x1FAFF},
    };
    return table;
}

// Hexadecimal digits with an optional leading "+", as a 32-bit value.
std::optional<char32_t> hexValue(std::string_view text) noexcept {
    if (text.starts_with('+')) text.remove_prefix(1);
    // Eight hexadecimal digits fill 32 bits exactly, so this limit keeps the value below from
    // overflowing. The result may still lie beyond Unicode; charRow rejects that later.
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace

namespace ASCIITable {

// Expects a code from 0 to 127. A negative value would index in front of controlCodes, and
// anything above 127 would be labelled as DEL.
ASCIITableRow makeRow(int c) {
    ASCIITableRow row;
    row.code = c;
    if (c < 32) {
        row.glyph = controlCodes[static_cast<std::size_t>(c)].abbreviation;
        row.name = controlCodes[static_cast<std::size_t>(c)].name;
        row.isControl = true;
        // Flipping bit 0x40 gives the key of the caret notation: 0 becomes ^@, 1 becomes ^A and 27
        // becomes ^[.
        row.caret = std::string("^") + static_cast<char>(c ^ 0x40);
    } else if (c == 32) {
        row.glyph = "SP";
        row.name = "Space";
    } else if (c < 127) {
        row.glyph = std::string(1, static_cast<char>(c));
        row.name = capitalizedName(UnicodeNames::name(static_cast<char32_t>(c)));
    } else {
        row.glyph = "DEL";
        row.name = "Delete";
        row.isControl = true;
        row.caret = "^?";
    }
    row.hex = printed("0x%02X", c);
    row.octal = printed("%03o", c);
    // Goes from the highest bit to the lowest and always writes eight digits, so 65 becomes
    // 01000001.
    for (int bit = 7; bit >= 0; --bit) row.binary += (c >> bit) & 1 ? '1' : '0';
    const std::string_view entity = entityOf(static_cast<char32_t>(c));
    // Characters without a named entity get a decimal reference, such as &#65; for A. charRow uses
    // hexadecimal ones instead.
    row.html = entity.empty() ? "&#" + std::to_string(c) + ";" : std::string(entity);
    const std::string_view escape = escapeOf(c);
    // The order matters: a short escape wins, then control codes get a form such as \x01, and the
    // remaining printable characters stand for themselves.
    if (!escape.empty()) row.escape = escape;
    else if (row.isControl) row.escape = printed("\\x%02X", c);
    else row.escape = std::string(1, static_cast<char>(c));
    return row;
}

const std::vector<ASCIITableRow>& rows() {
    // Initialised on the first call and unchanged afterwards, so callers may hold on to the
    // reference.
    static const std::vector<ASCIITableRow> table = [] {
        std::vector<ASCIITableRow> out;
        out.reserve(128);
        for (int c = 0; c < 128; ++c) out.push_back(makeRow(c));
        return out;
    }();
    return table;
}

// An empty query, or one of blanks alone, returns the whole table. Otherwise a row is kept if any
// one of its columns matches, and the rows stay in code order.
std::vector<ASCIITableRow> filter(std::string_view rawQuery) {
    const std::string_view query = Unicode::trimmedHorizontal(rawQuery);
    if (query.empty()) return rows();
    const std::string lowered = Unicode::lowercased(query);
    const bool oneCharacter = Unicode::firstCharacter(query).size() == query.size();
    std::vector<ASCIITableRow> out;
    for (const ASCIITableRow& row : rows()) {
        const std::string hex = Unicode::lowercased(row.hex);
        // A number is tried as decimal and as hexadecimal, so "41" finds both code 41, the closing
        // parenthesis, and code 65, hex 0x41. A single character is compared with the glyph in its
        // exact case and is not searched for in names, so "a" finds just the row of the small
        // letter instead of every name containing it.
        const bool found = (oneCharacter && query == row.glyph) || query == std::to_string(row.code) ||
                           hex == lowered || hex == "0x" + lowered || row.escape == query ||
                           Unicode::lowercased(row.caret) == lowered ||
                           (row.isControl && Unicode::lowercased(row.glyph) == lowered) ||
                           (!oneCharacter && Unicode::lowercased(row.name).find(lowered) != std::string::npos);
        if (found) out.push_back(row);
    }
    return out;
}

std::string tsv(const std::vector<ASCIITableRow>& list) {
    std::string out = "Dec\tHex\tOct\tBinary\tChar\tHTML\tEscape\tName";
    for (const ASCIITableRow& r : list) {
        // The line feed precedes each row, so the text ends without one. Rows from makeRow cannot
        // break the columns: tab and line feed appear as HT and LF, with their escapes spelled out
        // by a backslash and a letter.
        out += "\n" + std::to_string(r.code) + "\t" + r.hex + "\t" + r.octal + "\t" + r.binary + "\t" + r.glyph + "\t" +
               r.html + "\t" + r.escape + "\t" + r.name;
    }
    return out;
}

const std::vector<UnicodeBlockInfo>& blocks() { return blockTable(); }

// Returns a copy of the entry, or nothing for a scalar that falls into a gap of the table.
std::optional<UnicodeBlockInfo> block(char32_t scalar) {
    for (const UnicodeBlockInfo& b : blockTable()) {
        if (scalar >= b.start && scalar <= b.end) return b;
    }
    return std::nullopt;
}

// Gives nothing just for surrogates and values beyond Unicode. An unassigned scalar still yields a
// row, possibly with an empty name, so callers that want assigned characters must test the
// category themselves, as characters does.
std::optional<UnicodeCharRow> charRow(char32_t s) {
    if (isSurrogateOrBeyond(s)) return std::nullopt;
    UnicodeCharRow row;
    row.scalar = s;
    const std::string_view category = Unicode::generalCategory(s);
    std::string name = UnicodeNames::name(s);
    if (name.empty()) name = UnicodeNames::nameAlias(s);
    if (name.empty()) {
        if (s <= 0x1F || (s >= 0x7F && s <= 0x9F)) name = "<control>";
        else if (category == "Co") name = "<private use>";
    }
    row.name = capitalizedName(name);

    const std::string text = utf8Of(s);
    // A combining mark is placed on a dotted circle, because it needs a base to be visible. Spaces
    // are shown as the symbol for space, U+2420. Line and paragraph separators, controls and the
    // other C categories have no useful picture, so their glyph is empty.
    if (category.starts_with('M')) row.glyph = "\u25CC" + text;
    else if (category == "Zs") row.glyph = "\u2420";
    else if (category == "Zl" || category == "Zp" || category.starts_with('C')) row.glyph.clear();
    else row.glyph = text;

    row.codePoint = printed("U+%04X", static_cast<unsigned>(s));
    // The separator is added only once something has been written, so the euro sign, U+20AC, gives
    // "E2 82 AC" without a blank at either end.
    for (unsigned char byte : text) row.utf8 += (row.utf8.empty() ? "" : " ") + printed("%02X", byte);
    for (std::uint16_t unit : utf16Of(s)) {
        row.utf16 += (row.utf16.empty() ? "" : " ") + printed("%04X", unit);
        row.js += printed("\\u%04X", unit);
    }
    const std::string_view entity = entityOf(s);
    row.html = entity.empty() ? printed("&#x%X;", static_cast<unsigned>(s)) : std::string(entity);
    row.swift = printed("\\u{%X}", static_cast<unsigned>(s));
    if (const std::optional<UnicodeBlockInfo> b = block(s)) row.block = b->name;
    return row;
}

// Surrogates and unassigned scalars, category Cn, are skipped and do not count towards the limit,
// which applies to the rows produced. A limit of 0 gives an empty list.
std::vector<UnicodeCharRow> characters(const UnicodeBlockInfo& b, std::size_t limit) {
    std::vector<UnicodeCharRow> out;
    for (char32_t s = b.start; s <= b.end && out.size() < limit; ++s) {
        if (isSurrogateOrBeyond(s) || Unicode::generalCategory(s) == "Cn") continue;
        if (std::optional<UnicodeCharRow> row = charRow(s)) out.push_back(std::move(*row));
        // Ends the loop at the last Unicode scalar, also for a block whose end is set beyond it.
        if (s == 0x10FFFF) break;
    }
    return out;
}

// Collects results in three steps: a code point written in a known notation, then the characters
// of a short query themselves, then characters whose names contain the query's words. Direct hits
// therefore come before name matches. An empty query finds nothing, unlike in filter and
// searchBlocks.
std::vector<UnicodeCharRow> searchCharacters(std::string_view rawQuery, std::size_t limit,
                                             const std::function<bool()>& isCancelled) {
    std::vector<UnicodeCharRow> out;
    const std::string_view query = Unicode::trimmedHorizontal(rawQuery);
    if (query.empty()) return out;
    std::unordered_set<char32_t> added;
    // Several steps can reach the same scalar, so a set of those already added keeps it from being
    // listed twice. Scalars for which charRow gives nothing are left out silently.
    const auto add = [&](char32_t s) {
        if (added.contains(s)) return;
        if (std::optional<UnicodeCharRow> row = charRow(s)) {
            added.insert(s);
            out.push_back(std::move(*row));
        }
    };

    const std::string upper = Unicode::uppercased(query);
    for (std::string_view prefix : {"U+", "0X", "\\U", "&#X"}) {
        if (!std::string_view(upper).starts_with(prefix)) continue;
        if (const std::optional<char32_t> s = hexValue(ASCII::trimmed(std::string_view(upper).substr(prefix.size()), "{};")))
            add(*s);
    }

    std::size_t scalarCount = 0;
    bool unusual = false;
    for (char32_t c : Unicode::Scalars(query)) {
        ++scalarCount;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
        if (!plain) unusual = true;
    }
    // A short query with something other than ASCII letters, digits and spaces is taken as pasted
    // characters, and each scalar gets its own row: "->" lists the hyphen and the greater-than
    // sign. Plain words go on to the name search alone.
    if (scalarCount <= 4 && unusual) {
        for (char32_t c : Unicode::Scalars(query)) add(c);
    }

    std::vector<std::string> words;
    // Splits at spaces and skips the empty parts between repeated ones. The last part sets end to
    // the size, so start becomes size + 1 and the loop stops.
    for (std::size_t start = 0; start <= upper.size();) {
        std::size_t end = upper.find(' ', start);
        if (end == std::string::npos) end = upper.size();
        if (end > start) words.push_back(upper.substr(start, end - start));
        start = end + 1;
    }
    // One single character would occur in a huge number of names, so the name search is left out
    // and just the direct hits are returned.
    if (words.size() == 1 && Unicode::firstCharacter(words[0]).size() == words[0].size()) return out;
    for (const UnicodeBlockInfo& b : blockTable()) {
        // Private use characters have no names in Unicode, so scanning these 6400 scalars could
        // not produce a match.
        if (b.name == "Private Use Area") continue;
        // Cancellation is polled once per block, not per character, and the rows found so far are
        // returned. An empty function means that the search cannot be cancelled.
        if (isCancelled && isCancelled()) return out;
        for (char32_t s = b.start; s <= b.end; ++s) {
            if (isSurrogateOrBeyond(s)) continue;
            const std::string name = UnicodeNames::name(s);
            if (name.empty()) continue;
            bool all = true;
            // All words must occur, in any order and also as parts of longer words, so "arrow
            // left" finds LEFTWARDS ARROW. Scalars in the gaps of the block table are not scanned
            // here; they can be reached through the direct steps above.
            for (const std::string& word : words) {
                if (name.find(word) == std::string::npos) {
                    all = false;
                    break;
                }
            }
            if (!all) continue;
            add(s);
            if (out.size() >= limit) return out;
        }
    }
    return out;
}

// Compares the whole query as one piece, ignoring case, so unlike in the character search the
// order of words matters: "symbols and" finds blocks that "and symbols" does not. An empty query
// returns all blocks.
std::vector<UnicodeBlockInfo> searchBlocks(std::string_view rawQuery) {
    const std::string_view query = Unicode::trimmedHorizontal(rawQuery);
    if (query.empty()) return blockTable();
    const std::string lowered = Unicode::lowercased(query);
    std::vector<UnicodeBlockInfo> out;
    for (const UnicodeBlockInfo& b : blockTable()) {
        if (Unicode::lowercased(b.name).find(lowered) != std::string::npos) out.push_back(b);
    }
    return out;
}

}  // namespace ASCIITable

}  // namespace tinkerdesk
