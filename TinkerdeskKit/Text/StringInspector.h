#pragma once
// What a string is made of: counts in every Unicode unit, lines, words, line
// endings, non-ASCII and invisible characters, and a per-character breakdown
// down to code points, names, categories and UTF-8 bytes. Also makes
// invisible characters visible, or removes them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

struct StringStats {
    std::size_t graphemes = 0;
    std::size_t scalars = 0;
    std::size_t utf16 = 0;
    std::size_t utf8 = 0;
    std::size_t lines = 0;       // 0 for an empty text, else 1 + line breaks
    std::size_t words = 0;       // runs between white space and line breaks
    std::size_t nonASCII = 0;    // scalars above 127
    std::size_t invisibles = 0;  // scalars for which StringInspector::isInvisible holds
    std::string lineEndings;     // "—", "CRLF", "LF", "CR" or "Mixed (2 CRLF, 1 LF)"
    friend bool operator==(const StringStats&, const StringStats&) = default;
};

struct ScalarInfo {
    std::string codePoint;  // "U+00E9"
    std::string name;       // the Unicode name, its alias, a control name, or "—"
    std::string category;   // "Letter, lowercase"
    bool isInvisible = false;
    friend bool operator==(const ScalarInfo&, const ScalarInfo&) = default;
};

struct GraphemeInfo {
    std::size_t id = 0;  // the cluster's index in the text
    std::string character;
    std::size_t utf16Offset = 0;
    std::vector<ScalarInfo> scalars;
    std::string utf8Hex;  // "C3 A9"
    friend bool operator==(const GraphemeInfo&, const GraphemeInfo&) = default;
};

namespace StringInspector {

// The number of character rows the inspector screen asks for.
inline constexpr std::size_t graphemeLimit = 2000;

StringStats stats(std::string_view text);

// The first `limit` characters (extended grapheme clusters), in order.
std::vector<GraphemeInfo> graphemes(std::string_view text, std::size_t limit);

ScalarInfo scalarInfo(char32_t scalar);

// Controls other than tab, line feed and carriage return, and the spaces,
// joiners, marks, fillers, selectors and format characters that show as
// nothing or as plain space.
bool isInvisible(char32_t scalar) noexcept;

// Every invisible scalar written as "⟨U+XXXX⟩"; everything else kept.
std::string revealInvisibles(std::string_view text);

// Invisible scalars dropped, except the no-break, typographic and ideographic
// spaces, which (like every space separator) become a plain space.
std::string removeInvisibles(std::string_view text);

}  // namespace StringInspector

}  // namespace tinkerdesk
