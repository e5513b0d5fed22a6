#pragma once
// The byte scans the detector's rules share: line breaks, lines, character
// counts and substring tests. The detector runs on every clipboard change and
// often every keystroke, on texts up to a megabyte, so these read the bytes in
// blocks the compiler turns into vector code and count a text's characters at
// most once per examination, however many rules ask.
//
// Internal to the detector (ToolDetector and the files it is split into).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::ToolDetector {

inline bool contains(std::string_view text, std::string_view part) noexcept {
    return text.find(part) != std::string_view::npos;
}

// contains(text, part), searching for the part from skip on, whose first
// character is rare, and checking the characters before it: a part starting
// with a character found all over the text ("\"" in JSON, "<" in markup)
// would otherwise be compared at every one of them.
inline bool containsFrom(std::string_view text, std::string_view part, std::size_t skip) noexcept {
    const std::string_view head = part.substr(0, skip);
    const std::string_view rest = part.substr(skip);
    for (std::size_t at = text.find(rest, skip); at != std::string_view::npos; at = text.find(rest, at + 1))
        if (text.substr(at - skip, skip) == head) return true;
    return false;
}

// "1 item", "2 items".
std::string plural(std::size_t n, std::string_view noun);

// The start of the first 64-byte block, at or after from, holding a byte
// for which flagged holds (the start of the tail when none does). Each block
// is read whole without branching, which the compiler turns into vector
// code; the caller's exact scan resumes there. A flagged set that holds every
// byte from 0x80 up leaves only ASCII behind, so the result is always the
// start of a scalar.
template <class Flagged>
std::size_t firstFlaggedBlock(std::string_view text, std::size_t from, Flagged flagged) noexcept {
    constexpr std::size_t block = 64;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = from;
    for (; i + block <= text.size(); i += block) {
        unsigned char any = 0;  // a byte, not a bool, or the loop is not vectorised
        for (std::size_t k = 0; k < block; ++k) any |= static_cast<unsigned char>(flagged(s[i + k]));
        if (any) return i;
    }
    return i;
}

// Whether the text holds a line break of the set that line splitting uses
// (LF, VT, FF, CR, U+0085, U+2028, U+2029: Unicode::isNewline), read from
// the bytes: a text without one is one line to every line-based recogniser.
bool hasLineBreak(std::string_view text) noexcept;

// The pieces between newline characters (a CR LF pair is one break), empty
// pieces dropped. visit answers whether to go on.
void forEachLine(std::string_view text, const std::function<bool(std::string_view)>& visit);

// Whether the text holds a scalar that is not White_Space.
bool hasNonWhitespace(std::string_view text);

// Unicode lower-casing, with the common all-ASCII case done without ICU.
std::string lowercasedText(std::string_view text);

// The character count of the text under examination, counted at most once
// per call however many rules ask: counting a megabyte is not free.
class CharacterCount {
public:
    explicit CharacterCount(std::string_view text) : text_(text) {}
    std::size_t get() const;
    // At most n characters, without counting when the bytes already say so.
    bool atMost(std::size_t n) const { return text_.size() <= n || get() <= n; }

private:
    std::string_view text_;
    mutable std::optional<std::size_t> count_;
};

}  // namespace tinkerdesk::ToolDetector
