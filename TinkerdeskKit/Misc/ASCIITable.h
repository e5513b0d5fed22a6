#pragma once
// The ASCII and Unicode reference: the 128 ASCII codes in every notation,
// filtered by a free query and exported as tab-separated text; 61 Unicode
// blocks, one row per character (name, code point, UTF-8 and UTF-16 units,
// HTML, brace-escape and JavaScript forms) and a search by code point, by
// the character itself or by words of its name. Names and categories are the
// platform's Unicode data; the engine adds only the ASCII control names.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

struct ASCIITableRow {
    int code = 0;
    std::string glyph;
    bool isControl = false;
    std::string name;
    std::string hex;     // "0x41"
    std::string octal;   // "101"
    std::string binary;  // "01000001"
    std::string html;    // "&#65;" or a named entity
    std::string escape;  // "\n", "\x01" or the character
    std::string caret;   // "^J" for controls, else empty
    friend bool operator==(const ASCIITableRow&, const ASCIITableRow&) = default;
};

struct UnicodeBlockInfo {
    std::string_view name;
    char32_t start = 0;
    char32_t end = 0;  // inclusive
    std::uint32_t count() const noexcept { return end >= start ? end - start + 1 : 0; }
    friend bool operator==(const UnicodeBlockInfo&, const UnicodeBlockInfo&) = default;
};

struct UnicodeCharRow {
    char32_t scalar = 0;  // also the row's identity
    std::string glyph;
    std::string name;
    std::string codePoint;  // "U+00E9"
    std::string utf8;       // "C3 A9"
    std::string utf16;      // "00E9"
    std::string html;       // "&#xE9;" or a named entity
    std::string swift;      // "\u{E9}"
    std::string js;         // "\u00E9"
    std::string block;      // empty outside the 61 blocks
    char32_t id() const noexcept { return scalar; }
    friend bool operator==(const UnicodeCharRow&, const UnicodeCharRow&) = default;
};

namespace ASCIITable {

const std::vector<ASCIITableRow>& rows();
ASCIITableRow makeRow(int code);
std::vector<ASCIITableRow> filter(std::string_view query);
// A header line, then one line a row; no final line break.
std::string tsv(const std::vector<ASCIITableRow>& rows);

const std::vector<UnicodeBlockInfo>& blocks();
std::optional<UnicodeBlockInfo> block(char32_t containing);
// Nothing for surrogates and values above U+10FFFF.
std::optional<UnicodeCharRow> charRow(char32_t scalar);
std::vector<UnicodeCharRow> characters(const UnicodeBlockInfo& block, std::size_t limit);
// isCancelled is asked before each block the name search scans; the rows
// found by then come back.
std::vector<UnicodeCharRow> searchCharacters(std::string_view query, std::size_t limit,
                                             const std::function<bool()>& isCancelled);
std::vector<UnicodeBlockInfo> searchBlocks(std::string_view query);

}  // namespace ASCIITable

}  // namespace tinkerdesk
