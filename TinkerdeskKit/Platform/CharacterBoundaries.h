#pragma once
// Where the characters (extended grapheme clusters) of a UTF-8 text begin, as
// byte offsets. These forward to the character functions of Unicode.h, which
// new code should call directly; the names stay for existing callers.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tinkerdesk::CharacterBoundaries {

// The byte offset of every character start, in order, followed by text.size();
// "" gives {0}. Malformed UTF-8 bytes count as replacement characters.
std::vector<std::size_t> of(std::string_view text);

// The number of characters.
std::size_t count(std::string_view text);

// The byte length of the first n characters (the whole text when it has fewer).
std::size_t prefixBytes(std::string_view text, std::size_t n);

}  // namespace tinkerdesk::CharacterBoundaries
