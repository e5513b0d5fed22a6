#pragma once
// Unicode text operations over UTF-8 std::string, backed by ICU. This is the one
// place that knows how scalars, grapheme clusters, normalisation and case work;
// the rest of the library calls these functions and never ICU directly.
//
// Malformed UTF-8 is never an error here. Wherever bytes are decoded, each
// maximal ill-formed subsequence (the Unicode "maximal subpart" practice, the
// same one ICU's converters follow) reads as one U+FFFD, so every function that
// decodes agrees with every other on where scalars begin and end.
//
// Vocabulary: a "scalar" is a Unicode code point (never a surrogate); a
// "character" is an extended grapheme cluster, what a user perceives as one
// character. Character properties are decided by the character's first scalar,
// except upper and lower case, which look at the whole cluster (see below).

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "TinkerdeskKit/Platform/UTF8.h"

namespace tinkerdesk::Unicode {

// ---------------------------------------------------------------------------
// Comparison and normalisation

// True when every byte is below 0x80.
bool isASCII(std::string_view text) noexcept;

// Canonical composed form (NFC). Malformed UTF-8 becomes U+FFFD.
std::string nfc(std::string_view text);
// Whether nfc(text) would give text back unchanged (well-formed UTF-8 already
// in NFC), found without making the copy.
bool isNFC(std::string_view text);

// Canonical decomposed form (NFD). Malformed UTF-8 becomes U+FFFD.
std::string nfd(std::string_view text);

// Equality under canonical equivalence: "é" (U+00E9) equals "e" + U+0301.
bool textEquals(std::string_view a, std::string_view b);

// Order of the Unicode scalars of the NFC forms (byte order for ASCII);
// never depends on the locale. Negative, zero or positive like strcmp.
int textCompare(std::string_view a, std::string_view b);
inline bool textLess(std::string_view a, std::string_view b) { return textCompare(a, b) < 0; }

// ---------------------------------------------------------------------------
// Encodings


// UTF-8 → UTF-16; malformed subsequences become U+FFFD.
std::u16string toUTF16(std::string_view text);

// UTF-16 → UTF-8; unpaired surrogates become U+FFFD.
std::string fromUTF16(std::u16string_view text);


// Decodes the scalar that ends at byteOffset (the one before it). At offset 0:
// length 0. Malformed bytes read backwards may group differently from a
// forward read; use this on valid text or only to step back one scalar.
DecodedScalar decodeScalarBefore(std::string_view text, std::size_t byteOffset) noexcept;

// All scalars of the text.
std::u32string toScalars(std::string_view text);

std::string encodeUTF8(char32_t scalar);
std::string fromScalars(std::u32string_view scalars);

// Number of scalars (malformed subsequences count one each).
std::size_t scalarCount(std::string_view text) noexcept;

// Number of UTF-16 code units the text takes (malformed subsequences count one).
std::size_t utf16Length(std::string_view text) noexcept;

// Byte offset of the scalar with the given index; text.size() when the index
// is at or past the end.
std::size_t byteOffsetOfScalar(std::string_view text, std::size_t scalarIndex) noexcept;

// Forward iteration over scalars: `for (char32_t c : Scalars(text))`.
// The iterator also tells the byte offset of the scalar it points at.
class Scalars {
public:
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = char32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = char32_t;

        iterator() = default;
        char32_t operator*() const noexcept { return current_.scalar; }
        iterator& operator++() noexcept {
            offset_ += current_.length;
            current_ = decodeScalar(text_, offset_);
            return *this;
        }
        iterator operator++(int) noexcept {
            iterator copy = *this;
            ++*this;
            return copy;
        }
        std::size_t offset() const noexcept { return offset_; }
        std::size_t length() const noexcept { return current_.length; }
        bool malformed() const noexcept { return current_.malformed; }
        friend bool operator==(const iterator& a, const iterator& b) noexcept { return a.offset_ == b.offset_; }

    private:
        friend class Scalars;
        iterator(std::string_view text, std::size_t offset) noexcept
            : text_(text), offset_(offset), current_(decodeScalar(text, offset)) {}
        std::string_view text_;
        std::size_t offset_ = 0;
        DecodedScalar current_;
    };

    explicit Scalars(std::string_view text) noexcept : text_(text) {}
    iterator begin() const noexcept { return iterator(text_, 0); }
    iterator end() const noexcept { return iterator(text_, text_.size()); }

private:
    std::string_view text_;
};

// Calls f(scalar, byteOffset, byteLength) for every scalar in order.
template <class F>
void forEachScalar(std::string_view text, F&& f) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const DecodedScalar d = decodeScalar(text, offset);
        f(d.scalar, offset, static_cast<std::size_t>(d.length));
        offset += d.length;
    }
}

// ---------------------------------------------------------------------------
// Characters (extended grapheme clusters)

// Walks the characters of a text, one cluster at a time. ASCII stretches are
// split without ICU (every ASCII byte is its own cluster except CR LF, which
// is one); the ICU break iterator is created only when non-ASCII text is met.
// Not copyable; cheap to create (break iterators are pooled per thread).
class Characters {
public:
    explicit Characters(std::string_view text);
    ~Characters();
    Characters(const Characters&) = delete;
    Characters& operator=(const Characters&) = delete;

    // The next character, or nothing at the end of the text.
    std::optional<std::string_view> next();

    // Byte offset where the next character starts (text size at the end).
    std::size_t offset() const noexcept { return offset_; }

private:
    std::size_t icuFollowing(std::size_t from);
    std::string_view text_;
    std::size_t offset_ = 0;
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// Calls f(std::string_view character, std::size_t byteOffset) for every
// character; f may return bool, and false stops the walk.
template <class F>
void forEachCharacter(std::string_view text, F&& f) {
    Characters characters(text);
    for (;;) {
        const std::size_t start = characters.offset();
        const std::optional<std::string_view> c = characters.next();
        if (!c) return;
        if constexpr (std::is_same_v<decltype(f(*c, start)), bool>) {
            if (!f(*c, start)) return;
        } else {
            f(*c, start);
        }
    }
}

// Number of characters.
std::size_t characterCount(std::string_view text);

// Byte offsets of every character boundary, from 0 to text.size() inclusive
// (an empty text gives {0}).
std::vector<std::size_t> characterBoundaries(std::string_view text);

// The characters of a text as separate views into it.
std::vector<std::string_view> characters(std::string_view text);

// Byte offset just after the first `count` characters (text.size() when the
// text has fewer).
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t count);

// The first `count` characters, never cutting a cluster.
std::string_view prefixCharacters(std::string_view text, std::size_t count);

// The first character, or an empty view for an empty text.
std::string_view firstCharacter(std::string_view text);
// Whether text written straight after another character would join it into
// one character (it starts with a combining mark, a joiner or the like).
bool extendsPreviousCharacter(std::string_view text);

// ---------------------------------------------------------------------------
// Properties of scalars

bool isLetter(char32_t scalar) noexcept;       // Alphabetic
bool isNumber(char32_t scalar) noexcept;       // any Numeric_Type: digits, '½', '²', Roman numerals
bool isWhitespace(char32_t scalar) noexcept;   // White_Space
bool isNewline(char32_t scalar) noexcept;      // LF, VT, FF, CR, NEL, U+2028, U+2029
bool isHexDigit(char32_t scalar) noexcept;     // ASCII 0-9, a-f, A-F
bool isUppercase(char32_t scalar) noexcept;    // Uppercase
bool isLowercase(char32_t scalar) noexcept;    // Lowercase
bool isCased(char32_t scalar) noexcept;        // Cased
bool isPunctuation(char32_t scalar) noexcept;  // general categories Pc Pd Ps Pe Pi Pf Po
bool isSymbol(char32_t scalar) noexcept;       // general categories Sm Sc Sk So
bool isNonspacingMark(char32_t scalar) noexcept;  // general category Mn
// A regular expression's word character (\w): Alphabetic, a mark, a decimal
// digit, connector punctuation, or a zero-width (non-)joiner.
bool isWordCharacter(char32_t scalar) noexcept;

// ---------------------------------------------------------------------------
// Properties of characters. Pass one character (a cluster, e.g. from
// Characters); a longer text is judged by its first scalar in the same way.
// An empty text has no property.

bool isLetter(std::string_view character);
bool isNumber(std::string_view character);
bool isWhitespace(std::string_view character);
// Also true for CR LF, which is one character.
bool isNewline(std::string_view character);
// A single scalar that is an ASCII hex digit ("a" plus a combining mark is not).
bool isHexDigit(std::string_view character);
bool isPunctuation(std::string_view character);
bool isSymbol(std::string_view character);
// Case looks at the whole cluster: a single Uppercase scalar, or a cased
// cluster that upper-casing leaves unchanged ("É" decomposed is uppercase).
bool isUppercase(std::string_view character);
// The same with upper and lower exchanged.
bool isLowercase(std::string_view character);
// A single Cased scalar, or a cluster that upper- or lower-casing changes.
bool isCased(std::string_view character);

// ---------------------------------------------------------------------------
// Case. Full, locale-independent mappings (ICU root): "ß" upper-cases to "SS",
// "İ" lower-cases to "i̇"; Turkish and Lithuanian rules never apply.

std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
// Full case folding, for caseless comparison.
std::string caseFolded(std::string_view text);
// First character upper-cased, the rest lower-cased ("hELLO wORLD" → "Hello world").
std::string capitalizedFirst(std::string_view text);

// ---------------------------------------------------------------------------
// Case- and diacritic-insensitive matching

// A comparison key that ignores case and diacritics: each scalar is case
// folded, decomposed (NFD), and its nonspacing marks (Mn) dropped. The result
// is decomposed text meant only for comparing with other keys ("Ångström" and
// "angstrom" give the same key); do not show it.
std::string foldForSearch(std::string_view text);

// Byte range [start, end) of the original text.
struct ByteRange {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t size() const noexcept { return end - start; }
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

// The first place where needle occurs in haystack ignoring case and
// diacritics, as a byte range of the haystack. The range starts and ends on
// scalar boundaries and takes in the marks that were dropped after the last
// matched scalar ("cafe" in "Café" with a combining accent covers the accent).
// A match that would begin or end inside the folding of one scalar is not
// reported ("s" against "ß", whose key is "ss"). An empty needle (or one that
// folds to nothing) matches at 0 with an empty range.
std::optional<ByteRange> rangeOfInsensitive(std::string_view haystack, std::string_view needle);

// Whether rangeOfInsensitive finds a match; an empty needle is contained.
bool containsInsensitive(std::string_view haystack, std::string_view needle);

// ---------------------------------------------------------------------------
// White space (the White_Space property: spaces, tabs, line breaks, NBSP, ...)

// The text without leading and trailing White_Space scalars.
std::string_view trimmed(std::string_view text) noexcept;
std::string_view trimmedStart(std::string_view text) noexcept;
std::string_view trimmedEnd(std::string_view text) noexcept;

// True when the text is empty or only White_Space scalars.
bool isBlank(std::string_view text) noexcept;

// True when every character (grapheme cluster) starts with a White_Space
// scalar, the empty text included: unlike isBlank, a space that carries a
// combining mark is blank, as a reader sees no mark on nothing.
bool isBlankCharacters(std::string_view text);

// Horizontal white space: White_Space that is no line break, which is the tab
// and the space separators (general category Zs: space, NBSP, U+2000 to
// U+200A, ...). Line-based formats trim these and keep the line breaks.
bool isHorizontalSpace(char32_t scalar) noexcept;

// The text without leading and trailing horizontal white space.
std::string_view trimmedHorizontal(std::string_view text) noexcept;
std::string_view trimmedHorizontalStart(std::string_view text) noexcept;
std::string_view trimmedHorizontalEnd(std::string_view text) noexcept;

// True when the text is empty or only horizontal white space; a line break or
// a malformed byte makes it non-blank.
bool isHorizontalBlank(std::string_view text) noexcept;

}  // namespace tinkerdesk::Unicode
