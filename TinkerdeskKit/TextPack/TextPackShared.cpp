#include "TinkerdeskKit/TextPack/TextPackShared.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <charconv>
#include <cstring>
#include <unordered_set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeNames.h"

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// Limits

std::optional<std::string> TextPackLimits::tooLargeMessage(std::string_view text) {
    return ToolLimits::tooLargeMessage(text, maxBytes);
}

// ---------------------------------------------------------------------------
// Stop words

namespace {

std::string apostropheNormalisedLowercase(std::string_view word) {
    std::string lower = Unicode::lowercased(word);
    static constexpr std::string_view rightQuote = "\u2019";
    std::string result;
    result.reserve(lower.size());
    for (std::size_t i = 0; i < lower.size();) {
        if (std::string_view(lower).substr(i, rightQuote.size()) == rightQuote) {
            result += '\'';
            i += rightQuote.size();
        } else {
            result += lower[i++];
        }
    }
    return result;
}

const std::unordered_set<std::string_view>& stopWordSet() {
    static const std::unordered_set<std::string_view> set(TextPackStopWords::english().begin(),
                                                          TextPackStopWords::english().end());
    return set;
}

}  // namespace

const std::vector<std::string_view>& TextPackStopWords::english() {
    static const std::vector<std::string_view> words = {
        "a", "about", "above", "after", "again", "against", "all", "am", "an", "and", "any", "are", "as", "at",
        "be", "because", "been", "before", "being", "below", "between", "both", "but", "by", "can", "could",
        "did", "do", "does", "doing", "down", "during", "each", "few", "for", "from", "further", "had", "has",
        "have", "having", "he", "her", "here", "hers", "herself", "him", "himself", "his", "how", "i", "if",
        "in", "into", "is", "it", "its", "itself", "just", "me", "more", "most", "my", "myself", "no", "nor",
        "not", "now", "of", "off", "on", "once", "only", "or", "other", "our", "ours", "ourselves", "out",
        "over", "own", "same", "she", "should", "so", "some", "such", "than", "that", "the", "their", "theirs",
        "them", "themselves", "then", "there", "these", "they", "this", "those", "through", "to", "too",
        "under", "until", "up", "very", "was", "we", "were", "what", "when", "where", "which", "while", "who",
        "whom", "why", "will", "with", "would", "you", "your", "yours", "yourself", "yourselves", "it's",
        "don't", "can't", "won't", "isn't", "aren't", "i'm", "you're", "we're", "they're", "that's",
    };
    return words;
}

bool TextPackStopWords::contains(std::string_view word) {
    const auto& set = stopWordSet();
    if (set.count(word)) return true;
    const std::string normalised = apostropheNormalisedLowercase(word);
    return normalised != word && set.count(normalised) > 0;
}

// ---------------------------------------------------------------------------
// Seeded random

namespace {

// What an unsigned 64-bit integer parse accepts: ASCII digits after an
// optional "+", or "-" with a value of zero; nothing beyond 2^64 - 1.
std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative && value != 0) return std::nullopt;
    return value;
}

}  // namespace

std::uint64_t TextPackSeededRandom::stateForSeedText(std::string_view text) noexcept {
    const std::string_view trimmed = Unicode::trimmedHorizontal(text);
    if (trimmed.empty()) return fnvOffsetBasis;
    if (const auto number = parseUnsigned(trimmed)) return *number;
    std::uint64_t hash = fnvOffsetBasis;
    for (char c : trimmed) {
        hash ^= static_cast<unsigned char>(c);
        hash *= fnvPrime;
    }
    return hash;
}

// ---------------------------------------------------------------------------
// Counts

std::string textPackPlural(std::int64_t count, std::string_view singular, std::optional<std::string_view> plural) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    std::string result(digits, end);
    result += ' ';
    if (count == 1) {
        result += singular;
    } else if (plural) {
        result += *plural;
    } else {
        result += singular;
        result += 's';
    }
    return result;
}

// ---------------------------------------------------------------------------
// Lines
//
// CR and LF never join a grapheme cluster with anything but each other, so
// scanning bytes finds exactly the line-break characters.

namespace {

// Bit k set when byte k of the sixteen at `at` is CR or LF.
inline unsigned breakBits(const char* at) noexcept {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
    return static_cast<unsigned>(_mm_movemask_epi8(breaks));
#else
    unsigned bits = 0;
    for (unsigned k = 0; k < 16; ++k) bits |= unsigned{at[k] == '\n' || at[k] == '\r'} << k;
    return bits;
#endif
}

}  // namespace

std::vector<std::string_view> textPackLines(std::string_view text) {
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    const char* const data = text.data();
    const std::size_t n = text.size();
    // The breaks counted first (a CR LF twice: the count only bounds the
    // lines), so the vector is made once: grown by doubling, the copies and
    // the fresh pages of every larger block cost more than the count.
    std::size_t breaks = 0;
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) breaks += static_cast<std::size_t>(std::popcount(breakBits(data + i)));
    for (; i < n; ++i) breaks += data[i] == '\n' || data[i] == '\r';
    lines.reserve(breaks + 1);

    std::size_t start = 0;
    const auto breakAt = [&](std::size_t at) {
        if (at < start) return;  // the LF of a CR LF, taken with its CR
        lines.emplace_back(data + start, at - start);
        start = at + 1 + (data[at] == '\r' && at + 1 < n && data[at + 1] == '\n');
    };
    for (i = 0; i + 16 <= n; i += 16)
        for (unsigned bits = breakBits(data + i); bits != 0; bits &= bits - 1)
            breakAt(i + static_cast<std::size_t>(std::countr_zero(bits)));
    for (; i < n; ++i)
        if (data[i] == '\n' || data[i] == '\r') breakAt(i);
    // The piece after the last break: dropped when empty, unless it is the only one.
    if (start < n || lines.empty()) lines.push_back(text.substr(start));
    return lines;
}

std::string_view textPackLineBreak(std::string_view text) noexcept {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos || text[at] == '\n') return "\n";
    if (at + 1 < text.size() && text[at + 1] == '\n') return "\r\n";
    return "\r";
}

bool textPackEndsWithLineBreak(std::string_view text) noexcept {
    return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// ---------------------------------------------------------------------------
// Escapes

std::string textPackUnescape(std::string_view text) {
    if (text.find('\\') == std::string_view::npos) return std::string(text);
    // Characters, not bytes: a backslash carrying a combining mark is another
    // character, and so is an "n" with one.
    std::vector<std::string_view> characters = Unicode::characters(text);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string_view c = characters[i];
        if (c != "\\" || i + 1 == characters.size()) {
            result += c;
            continue;
        }
        const std::string_view next = characters[++i];
        if (next == "n") {
            result += '\n';
        } else if (next == "t") {
            result += '\t';
        } else if (next == "r") {
            result += '\r';
        } else if (next == "0") {
            result += '\0';
        } else if (next == "\\") {
            result += '\\';
        } else {
            result += '\\';
            result += next;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// Word scalars

namespace {

bool isWordScalarByProperties(char32_t c) {
    if (Unicode::isLetter(c) || Unicode::isNonspacingMark(c)) return true;
    // Spacing and enclosing marks and numbers that are not Alphabetic.
    const std::string_view category = UnicodeNames::generalCategory(c);
    return category == "Mc" || category == "Me" || category == "Nd" || category == "Nl" || category == "No";
}

// The answer for every BMP scalar, worked out once: the word scanners ask for
// every scalar of their text, which for text outside ASCII would otherwise
// cost a few property lookups each.
const std::uint64_t* buildWordScalars() {
    static std::array<std::uint64_t, 0x10000 / 64> bits{};
    for (char32_t c = 0; c < 0x10000; ++c) {
        const bool word = c < 0x80 ? ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
                                   : isWordScalarByProperties(c);
        if (word) bits[c / 64] |= std::uint64_t{1} << (c % 64);
    }
    return bits.data();
}

[[gnu::always_inline]] inline const std::uint64_t* bmpWordScalars() {
    static const std::uint64_t* const bits = buildWordScalars();
    return bits;
}

}  // namespace

const std::uint64_t* detail::textPackWordScalarBits() { return bmpWordScalars(); }

bool detail::textPackIsWordScalar(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c < 0x10000) return (bmpWordScalars()[c / 64] >> (c % 64)) & 1u;
    return isWordScalarByProperties(c);
}

bool detail::textPackIsNumericScalar(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return Unicode::isNumber(c);
}

}  // namespace tinkerdesk
