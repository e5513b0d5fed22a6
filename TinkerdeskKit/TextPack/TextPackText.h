#pragma once
// Small text tests the line engines of the text pack share, on top of the
// pack's own line and word services.

#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::TextPackText {

// True when every character (grapheme cluster) starts with a White_Space
// scalar; the empty text is blank.
bool isBlank(std::string_view text);

// The lines joined with the text's first line break, with one more at the
// end when the text ended with a line break and there is at least one line.
std::string joinLikeInput(std::string_view input, const std::vector<std::string_view>& lines);
std::string joinLikeInput(std::string_view input, const std::vector<std::string>& lines);

// The White_Space scalars of ASCII: space, tab, LF, VT, FF and CR.
constexpr bool isASCIIWhitespace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace tinkerdesk::TextPackText
