/*
 * Counts, describes and cleans up the characters of a text. stats walks the text twice, by
 * grapheme cluster for words and line breaks and by scalar for encoding sizes, while graphemes
 * builds one row per cluster and fills it with scalarInfo for the scalars inside. isInvisible is
 * the shared rule behind the count, the flag in scalarInfo, revealInvisibles and removeInvisibles,
 * so a change to it reaches all of them. No state is kept between calls apart from constant
 * tables.
 */
#include "TinkerdeskKit/Text/StringInspector.h"

#include <array>
#include <charconv>
#include <unordered_map>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeNames.h"

namespace tinkerdesk::StringInspector {

namespace {

// "U+00E9": at least four upper-case hex digits.
std::string codePointText(char32_t scalar) {
    // Eight digits hold any 32-bit value in base 16. to_chars writes no terminator and gives
    // lower-case letters, hence the explicit end and the loop below.
    char digits[8];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(scalar), 16);
    std::string hex(digits, result.ptr);
    for (char& c : hex) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    }
    // 0xE9 gives "E9" and is padded to "00E9"; 0x1F600 already has five digits and stays as it is.
    if (hex.size() < 4) hex.insert(0, 4 - hex.size(), '0');
    return "U+" + hex;
}

// Last resort of scalarInfo, for control characters that have neither a name nor an alias in
// UnicodeNames.
const std::unordered_map<char32_t, std::string_view>& controlNames() {
    static const std::unordered_map<char32_t, std::string_view> names = {
        {0x00, "NULL"},
        {0x07, "BELL"},
        {0x08, "BACKSPACE"},
        {0x09, "CHARACTER TABULATION"},
        {0x0A, "LINE FEED (LF)"},
        {0x0B, "LINE TABULATION"},
        {0x0C, "FORM FEED (FF)"},
        {0x0D, "CARRIAGE RETURN (CR)"},
        {0x1B, "ESCAPE"},
        {0x7F, "DELETE"},
    };
    return names;
}

struct CategoryRow {
    std::string_view code;
    std::string_view label;
};

// The seven punctuation categories share one label on purpose of display: a code maps to a label,
// but a label does not lead back to one code.
constexpr std::array<CategoryRow, 30> categoryLabels{{
    {"Lu", "Letter, uppercase"}, {"Ll", "Letter, lowercase"}, {"Lt", "Letter, titlecase"},
    {"Lm", "Letter, modifier"},  {"Lo", "Letter, other"},     {"Mn", "Mark, nonspacing"},
    {"Mc", "Mark, spacing"},     {"Me", "Mark, enclosing"},   {"Nd", "Number, decimal"},
    {"Nl", "Number, letter"},    {"No", "Number, other"},     {"Pc", "Punctuation"},
    {"Pd", "Punctuation"},       {"Ps", "Punctuation"},       {"Pe", "Punctuation"},
    {"Pi", "Punctuation"},       {"Pf", "Punctuation"},       {"Po", "Punctuation"},
    {"Sm", "Symbol, math"},      {"Sc", "Symbol, currency"},  {"Sk", "Symbol, modifier"},
    {"So", "Symbol, other"},     {"Zs", "Separator, space"},  {"Zl", "Separator, line"},
    {"Zp", "Separator, paragraph"}, {"Cc", "Control"},        {"Cf", "Format"},
    {"Cs", "Surrogate"},         {"Co", "Private use"},       {"Cn", "Unassigned"},
}};

std::string_view categoryLabel(char32_t scalar) {
    const std::string_view code = UnicodeNames::generalCategory(scalar);
    for (const CategoryRow& row : categoryLabels) {
        if (row.code == code) return row.label;
    }
    return "Other";
}

// The values index the breaks and names arrays in stats, so the order CRLF, LF, CR must be the
// same in all three.
enum class Break { crlf, lf, cr };

// Expects a whole grapheme cluster. CR LF arrives as one cluster, so it is not counted as a CR and
// an LF as well.
std::optional<Break> lineBreak(std::string_view character) {
    if (character == "\r\n") return Break::crlf;
    if (character == "\n") return Break::lf;
    if (character == "\r") return Break::cr;
    return std::nullopt;
}

// Wider than lineBreak: U+2028, for example, ends a word here but does not add to the line count.
bool separatesWords(std::string_view character) {
    if (Unicode::isWhitespace(character)) return true;
    const char32_t first = Unicode::decodeScalar(character, 0).scalar;
    return (first >= 0x0A && first <= 0x0D) || first == 0x85 || first == 0x2028 || first == 0x2029;
}

std::string decimal(std::size_t value) {
    // A 64-bit value has at most 20 decimal digits, so to_chars cannot run out of room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

bool isInvisible(char32_t c) noexcept {
    // Tab, LF and CR are left out of these ranges, so they count as visible and pass through
    // revealInvisibles and removeInvisibles unchanged.
    if (c <= 0x08 || c == 0x0B || c == 0x0C || (c >= 0x0E && c <= 0x1F) || c == 0x7F) return true;
    switch (c) {
        case 0x00A0: case 0x00AD: case 0x034F: case 0x061C: case 0x115F: case 0x1160:
        case 0x1680: case 0x17B4: case 0x17B5: case 0x180E: case 0x205F: case 0x3000:
        case 0x3164: case 0xFEFF: case 0xFFA0:
            return true;
        default:
            break;
    }
    return (c >= 0x2000 && c <= 0x200F) || (c >= 0x202A && c <= 0x202F) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFFF9 && c <= 0xFFFB);
}

StringStats stats(std::string_view text) {
    StringStats s;
    s.utf8 = text.size();
    std::array<std::size_t, 3> breaks{};  // CRLF, LF, CR
    bool inWord = false;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        ++s.graphemes;
        if (const std::optional<Break> b = lineBreak(character)) ++breaks[static_cast<std::size_t>(*b)];
        // A word is counted at its first character after a separator or the start. "a b\r\nc" has
        // 5 graphemes, 3 words and 2 lines.
        if (separatesWords(character)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++s.words;
        }
    });
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        ++s.scalars;
        // Scalars above U+FFFF take a surrogate pair in UTF-16.
        s.utf16 += c > 0xFFFF ? 2 : 1;
        if (c > 127) ++s.nonASCII;
        if (isInvisible(c)) ++s.invisibles;
    });
    const std::size_t totalBreaks = breaks[0] + breaks[1] + breaks[2];
    // A final line break opens one more, empty line: "a\n" has 2 lines, while an empty text has 0.
    s.lines = text.empty() ? 0 : 1 + totalBreaks;

    static constexpr std::array<std::string_view, 3> names = {"CRLF", "LF", "CR"};
    std::size_t kinds = 0;
    // Adds 1 for each kind of break that occurs, which selects between the dash, a single name and
    // the mixed list.
    for (const std::size_t count : breaks) kinds += count > 0;
    if (kinds == 0) {
        s.lineEndings = "—";
    } else if (kinds == 1) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (breaks[k] > 0) s.lineEndings = names[k];
        }
    } else {
        // "a\r\nb\nc\n" has one CRLF and two LF and gives "Mixed (1 CRLF, 2 LF)".
        std::string mixed = "Mixed (";
        bool first = true;
        for (std::size_t k = 0; k < 3; ++k) {
            if (breaks[k] == 0) continue;
            if (!first) mixed += ", ";
            first = false;
            mixed += decimal(breaks[k]) + " " + std::string(names[k]);
        }
        s.lineEndings = mixed + ")";
    }
    return s;
}

ScalarInfo scalarInfo(char32_t scalar) {
    ScalarInfo info;
    info.codePoint = codePointText(scalar);
    // The sources are tried in order, name, alias, then the local control names, and each is used
    // if the one before gave an empty string. A dash marks a scalar that none of them knows.
    info.name = UnicodeNames::name(scalar);
    if (info.name.empty()) info.name = UnicodeNames::nameAlias(scalar);
    if (info.name.empty()) {
        const auto& controls = controlNames();
        const auto found = controls.find(scalar);
        info.name = found != controls.end() ? std::string(found->second) : std::string("—");
    }
    info.category = std::string(categoryLabel(scalar));
    info.isInvisible = isInvisible(scalar);
    return info;
}

std::vector<GraphemeInfo> graphemes(std::string_view text, std::size_t limit) {
    std::vector<GraphemeInfo> rows;
    // Needed because the callback compares the size after adding a row, so a limit of 0 would
    // still give one.
    if (limit == 0) return rows;
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::size_t offset = 0;
    Unicode::forEachCharacter(text, [&](std::string_view character, std::size_t) {
        GraphemeInfo row;
        row.id = rows.size();
        row.character = std::string(character);
        // Taken before the scalars are added, so it is where the character starts. In "😀a" the
        // rows have offsets 0 and 2.
        row.utf16Offset = offset;
        Unicode::forEachScalar(character, [&](char32_t c, std::size_t, std::size_t) {
            row.scalars.push_back(scalarInfo(c));
            offset += c > 0xFFFF ? 2 : 1;
        });
        for (const char byte : character) {
            if (!row.utf8Hex.empty()) row.utf8Hex.push_back(' ');
            // char may be signed, and a negative value would give a negative index into hexDigits.
            const auto b = static_cast<unsigned char>(byte);
            row.utf8Hex.push_back(hexDigits[b >> 4]);
            row.utf8Hex.push_back(hexDigits[b & 0xF]);
        }
        rows.push_back(std::move(row));
        // Returning false ends the walk, so a long text is not read beyond the limit.
        return rows.size() < limit;
    });
    return rows;
}

std::string revealInvisibles(std::string_view text) {
    std::string out;
    // A starting size, not a bound: U+200B grows from 3 bytes to the 12 of ⟨U+200B⟩.
    out.reserve(text.size());
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        if (isInvisible(c)) {
            out += "⟨" + codePointText(c) + "⟩";
        } else {
            Unicode::appendUTF8(out, c);
        }
    });
    return out;
}

std::string removeInvisibles(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        // These spaces count as invisible but separate words, so they are replaced below instead
        // of dropped: "a", U+00A0, "b" becomes "a b" and not "ab".
        const bool keptSpace = c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x3000;
        if (isInvisible(c) && !keptSpace) return;
        // The first test spares ASCII the category lookup; a plain space is copied by the other
        // branch.
        if (c > 127 && UnicodeNames::generalCategory(c) == "Zs") {
            out.push_back(' ');
        } else {
            Unicode::appendUTF8(out, c);
        }
    });
    return out;
}

}  // namespace tinkerdesk::StringInspector
