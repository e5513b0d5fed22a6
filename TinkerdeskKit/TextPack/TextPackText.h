#pragma once
// Small text tests the line engines of the text pack share, on top of the
// pack's own line and word services.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk::TextPackText {

// True when every character (grapheme cluster) starts with a White_Space
// scalar; the empty text is blank.
bool isBlank(std::string_view text);

// The lines joined with the text's first line break, with one more at the
// end when the text ended with a line break and there is at least one line.
std::string joinLikeInput(std::string_view input, const std::vector<std::string_view>& lines);
std::string joinLikeInput(std::string_view input, const std::vector<std::string>& lines);

// The White_Space scalars of ASCII: space, tab, LF, VT, FF and CR.
bool isASCIIWhitespace(char c) noexcept;

// Members of an options object, for records that need every key: nothing
// when the key is missing or holds another type. An integer is a whole JSON
// number within the signed 64-bit range ("10", "10.0", "1e1").
std::optional<std::string_view> jsonString(const JSONValue& object, std::string_view key);
std::optional<bool> jsonBool(const JSONValue& object, std::string_view key);
std::optional<std::int64_t> jsonInteger(const JSONValue& object, std::string_view key);

}  // namespace tinkerdesk::TextPackText
