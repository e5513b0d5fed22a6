/*
 * Splits, counts and measures UTF-8 text by passing each call unchanged to its Unicode
 * counterpart, so results and edge cases are decided there.
 */
#include "TinkerdeskKit/Platform/CharacterBoundaries.h"

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::CharacterBoundaries {

std::vector<std::size_t> of(std::string_view text) { return Unicode::characterBoundaries(text); }

std::size_t count(std::string_view text) { return Unicode::characterCount(text); }

std::size_t prefixBytes(std::string_view text, std::size_t n) { return Unicode::byteOffsetOfCharacter(text, n); }

}  // namespace tinkerdesk::CharacterBoundaries
