#pragma once
// Counting characters (extended grapheme clusters) quickly where the text
// allows it: most characters are one scalar that nothing joins, and for those
// no break iterator, and no view of each character, is needed.

#include <cstddef>
#include <string_view>

namespace tinkerdesk::Unicode {

struct PlainCount {
    std::size_t end = 0;         // the byte where counting stopped, a character boundary
    std::size_t characters = 0;  // characters counted
    std::size_t whitespace = 0;  // those of them that are white space
};

// Counts, from byte `from` (a character boundary), the characters that are a
// single scalar which is a character of its own: ASCII (CR LF counting as
// one) and BMP scalars of grapheme break class Other, each not followed by
// an extending mark, a spacing mark or a joiner. Stops before the first
// character that needs the full rules, or once `limit` characters are
// counted. The counts agree with Characters over the same stretch.
PlainCount countPlainCharacters(std::string_view text, std::size_t from, std::size_t limit) noexcept;

}  // namespace tinkerdesk::Unicode
