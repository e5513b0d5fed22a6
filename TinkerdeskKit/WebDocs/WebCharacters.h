#pragma once
// The characters of a text as an indexable array, and the character classes
// the style-sheet and script scanners test them against.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::WebCharacters {

// The characters (grapheme clusters) of a text, indexable. ASCII text
// without a CR LF pair is its own index: no boundaries are computed.
class CharacterArray {
public:
    explicit CharacterArray(std::string_view text);

    std::size_t size() const noexcept { return count_; }
    std::size_t byteOffset(std::size_t i) const noexcept { return plain_ ? i : bounds_[i]; }
    std::string_view operator[](std::size_t i) const noexcept {
        return plain_ ? text_.substr(i, 1) : text_.substr(bounds_[i], bounds_[i + 1] - bounds_[i]);
    }
    // The first byte of character i.
    char lead(std::size_t i) const noexcept { return text_[byteOffset(i)]; }
    // True when character i is the single byte c.
    bool is(std::size_t i, char c) const noexcept {
        return i < count_ && text_[byteOffset(i)] == c && (plain_ || bounds_[i + 1] - bounds_[i] == 1);
    }
    // Characters [from, to) as a view of the text.
    std::string_view slice(std::size_t from, std::size_t to) const noexcept {
        return text_.substr(byteOffset(from), byteOffset(to) - byteOffset(from));
    }
    std::string_view text() const noexcept { return text_; }

private:
    std::string_view text_;
    bool plain_ = true;
    std::size_t count_ = 0;
    std::vector<std::size_t> bounds_;
};

// Character classes over one character (a cluster), with an ASCII fast path.
bool isWhitespace(std::string_view c);
// LF, VT, FF, CR, CR LF, U+0085, U+2028, U+2029.
bool isLineBreak(std::string_view c);
bool isLetter(std::string_view c);
bool isNumber(std::string_view c);

}  // namespace tinkerdesk::WebCharacters
