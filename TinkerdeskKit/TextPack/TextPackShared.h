#pragma once
// Services every text pack engine shares: the pack's input limit, its error
// value, the English stop words, a seeded random source, status-line counts,
// and the line, escape and word functions that give the pack one notion of a
// line break, an escape typed into an option field and a word.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace tinkerdesk {

namespace TextPackLimits {

inline constexpr std::int64_t maxBytes = 64'000'000;

// Nothing when the text has at most maxBytes UTF-8 bytes, otherwise the
// shared size message ("Input is 65 MB — the limit for live conversion is 64 MB.").
std::optional<std::string> tooLargeMessage(std::string_view text);

}  // namespace TextPackLimits

// The one error the pack engines report; its message is a complete sentence
// shown to the user unchanged.
struct TextPackError {
    std::string message;

    const std::string& errorDescription() const noexcept { return message; }
    friend bool operator==(const TextPackError&, const TextPackError&) = default;
};

namespace TextPackStopWords {

// The 137 lower-case English stop words (contractions with U+0027), in the
// order they are kept in.
const std::vector<std::string_view>& english();

// True for a member, or for a word whose lower-cased form with U+2019 read as
// U+0027 is one ("The", "DON’T"); punctuation is not stripped ("the," is not).
bool contains(std::string_view word);

}  // namespace TextPackStopWords

// SplitMix64 over one 64-bit state. Copies are independent generators, so a
// seeded run can be replayed by copying the generator first.
class TextPackSeededRandom final : public RandomNumberGenerator {
public:
    static constexpr std::uint64_t fnvOffsetBasis = 0xCBF29CE484222325ull;
    static constexpr std::uint64_t fnvPrime = 0x100000001B3ull;

    explicit TextPackSeededRandom(std::uint64_t seed) noexcept : state(seed) {}

    // The generator for a seed the user typed: a decimal unsigned 64-bit
    // number is used as it is ("42", " +42 "), blank text gives the FNV-1a
    // offset basis, anything else the FNV-1a hash of its trimmed UTF-8 bytes.
    static TextPackSeededRandom fromSeedText(std::string_view text) noexcept {
        return TextPackSeededRandom(stateForSeedText(text));
    }
    static std::uint64_t stateForSeedText(std::string_view text) noexcept;

    std::uint64_t next() noexcept override { return splitMix64(state); }

    friend bool operator==(const TextPackSeededRandom& a, const TextPackSeededRandom& b) noexcept {
        return a.state == b.state;
    }

    std::uint64_t state;
};

// "1 line", "0 lines", "2 matches": the count in plain decimal, a space, and
// the singular for exactly 1, else the plural (or the singular plus "s").
std::string textPackPlural(std::int64_t count, std::string_view singular,
                           std::optional<std::string_view> plural = std::nullopt);

// The lines of a text as views into it, split at LF, CR LF and CR; a final
// line break does not open an empty last line ("a\nb\n" → a, b; "\n" → one
// empty line); the empty text has no lines.
std::vector<std::string_view> textPackLines(std::string_view text);

// The text's first line break ("\n", "\r\n" or "\r"); "\n" when it has none.
std::string_view textPackLineBreak(std::string_view text) noexcept;

// True when the last character is LF, CR LF or CR.
bool textPackEndsWithLineBreak(std::string_view text) noexcept;

// Reads the escapes \n, \t, \r, \0 and \\ typed into an option field; any
// other backslash pair, and a backslash at the very end, stay as typed.
std::string textPackUnescape(std::string_view text);

namespace detail {
// Letters (Alphabetic), marks (Mn, Mc, Me), numbers (Nd, Nl, No) and "_".
bool textPackIsWordScalar(char32_t scalar);
// The same answer for every BMP scalar, one bit each (scalar / 64, then
// scalar % 64), for scanners that ask for every scalar of a long text.
const std::uint64_t* textPackWordScalarBits();
inline bool textPackIsWordScalarFast(char32_t scalar) {
    if (scalar < 0x10000) {
        static const std::uint64_t* const bits = textPackWordScalarBits();
        return (bits[scalar / 64] >> (scalar % 64)) & 1u;
    }
    return textPackIsWordScalar(scalar);
}
// Any Unicode numeric type (decimal, digit or numeric).
bool textPackIsNumericScalar(char32_t scalar);
}  // namespace detail

// Calls body(std::string_view word) with each word, in text order, as a view
// into the text; body answers whether to go on (a body returning void always
// goes on). Words are runs of letters, marks, numbers and "_"; an apostrophe
// or hyphen followed by such a scalar stays inside ("don't", "e-mail"), as
// does "." or "," after a number and before a number ("3.14", "1,000").
// The token, when given, is read once every 65,536 scalars; a cancelled scan
// returns without passing the word under way.
template <class Body>
void textPackForEachWord(std::string_view text, const CancellationToken* token, Body&& body) {
    auto deliver = [&](std::string_view word) -> bool {
        if constexpr (std::is_same_v<decltype(body(word)), bool>) {
            return body(word);
        } else {
            body(word);
            return true;
        }
    };
    std::size_t offset = 0;
    std::size_t wordStart = 0;
    bool inWord = false;
    char32_t lastWordScalar = 0;  // whether it is a number is asked only at "." and ","
    std::uint32_t visited = 0;  // only its low 16 bits matter
    while (offset < text.size()) {
        if ((++visited & 0xFFFFu) == 0 && token && token->isCancelled()) return;
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        const char32_t c = d.scalar;
        if (detail::textPackIsWordScalarFast(c)) {
            if (!inWord) {
                inWord = true;
                wordStart = offset;
            }
            lastWordScalar = c;
            offset += d.length;
            continue;
        }
        if (inWord) {
            const Unicode::DecodedScalar after = Unicode::decodeScalar(text, offset + d.length);
            const bool hasNext = after.length > 0;
            const bool joiner = c == U'\'' || c == U'\u2019' || c == U'-' || c == U'\u2010' || c == U'\u2011';
            if (joiner && hasNext && detail::textPackIsWordScalarFast(after.scalar)) {
                offset += d.length;
                continue;
            }
            if ((c == U'.' || c == U',') && hasNext && detail::textPackIsNumericScalar(lastWordScalar) &&
                detail::textPackIsNumericScalar(after.scalar)) {
                offset += d.length;
                continue;
            }
            inWord = false;
            if (!deliver(text.substr(wordStart, offset - wordStart))) return;
        }
        offset += d.length;
    }
    if (inWord) deliver(text.substr(wordStart));
}

}  // namespace tinkerdesk
