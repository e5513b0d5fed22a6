/*
 * Answers questions about UTF-8 text: normal forms, conversion to UTF-16 and scalars, character
 * boundaries, scalar properties, case mapping, insensitive search and trimming. Many functions
 * settle ASCII on a short path first and go to decodeScalar or ICU for the rest. Character work
 * runs through Characters, which decides simple clusters from a break class table and passes
 * harder ones to an ICU break iterator borrowed from a per-thread pool. Search folds both sides to
 * one key and maps the hit back to byte offsets of the original haystack. The normalizers and the
 * class table are built on first use, shared by every thread and not changed afterwards.
 */
#include "TinkerdeskKit/Platform/Unicode.h"

#include "TinkerdeskKit/Platform/CharacterCount.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <climits>
#include <cstring>

#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>

namespace tinkerdesk::Unicode {

namespace {

// The instance belongs to ICU and must not be deleted. The static runs its initialiser once even
// when threads race, and a failure is remembered as null, so each caller has to test the pointer.
const icu::Normalizer2* nfcNormalizer() {
    static const icu::Normalizer2* normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return normalizer;
}

// Besides serving nfd(), this is asked for single scalar decompositions by appendFoldedScalar. It
// can be null in the same way as the NFC one.
const icu::Normalizer2* nfdNormalizer() {
    static const icu::Normalizer2* normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* n = icu::Normalizer2::getNFDInstance(status);
        return U_SUCCESS(status) ? n : nullptr;
    }();
    return normalizer;
}

// fromUTF8 writes U+FFFD for ill-formed bytes, so going through here and back by fromICU repairs
// text as well as converting it. normalize and isNFCAlready both depend on that.
icu::UnicodeString toICU(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string fromICU(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Valid UTF-8 that is already in NFC needs no copy; this checks both at once.
bool isNFCAlready(std::string_view text) {
    // No ASCII character composes with another or decomposes, so ASCII is in every normal form
    // already.
    if (isASCII(text)) return true;
    const icu::Normalizer2* n = nfcNormalizer();
    // With no normalizer there is nothing to compare against; when both sides answer true,
    // textCompare orders the raw bytes.
    if (!n) return true;
    icu::UnicodeString u = toICU(text);
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized = n->isNormalized(u, status);
    if (U_FAILURE(status) || !normalized) return false;
    // fromUTF8 replaces malformed sequences; the round trip must give the same bytes.
    return fromICU(u) == text;
}

// n may be null. The result is well-formed in every case, but it is normalized only when ICU could
// do the work.
std::string normalize(const icu::Normalizer2* n, std::string_view text) {
    // Most text is already in the form asked for; checking that on the
    // UTF-8 itself spares two conversions through UTF-16. Ill-formed bytes
    // still take the long way, which writes them as U+FFFD.
    if (n && text.size() <= static_cast<std::size_t>(INT32_MAX) && isValidUTF8(text)) {
        UErrorCode status = U_ZERO_ERROR;
        const bool normalized =
            n->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), status);
        // A failed status is not reported: control falls through to the UTF-16 route, which tries
        // again.
        if (U_SUCCESS(status) && normalized) return std::string(text);
    }
    icu::UnicodeString u = toICU(text);
    if (n) {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString normalized = n->normalize(u, status);
        if (U_SUCCESS(status)) return fromICU(normalized);
    }
    // Reached without a normalizer or after a failed one: the text comes back repaired but in the
    // form it already had.
    return fromICU(u);
}


// Setting bit 0x20 turns "A" (0x41) into "a" (0x61) and brings no other character into the range:
// "@" becomes 0x60, just below it, and "[" becomes 0x7B, just above. Scalars beyond ASCII keep
// their high bits and fail.
constexpr bool isASCIILetter(char32_t c) noexcept { return (c | 0x20) >= U'a' && (c | 0x20) <= U'z'; }
constexpr bool isASCIIDigit(char32_t c) noexcept { return c >= U'0' && c <= U'9'; }

enum class CaseMapping { lower, upper, fold };

// Shared body of lowercased, uppercased and caseFolded. ASCII is mapped in place, byte for byte,
// so its length does not change; rangeOfInsensitiveASCII relies on this to reuse offsets.
std::string mapCase(CaseMapping mapping, std::string_view text) {
    if (isASCII(text)) {
        std::string out(text);
        for (char& c : out) {
            // Lower and fold share the other branch, since folding A to Z is the same as
            // lowercasing it.
            if (mapping == CaseMapping::upper) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            } else if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    // ICU copies ill-formed bytes through; this layer promises U+FFFD instead.
    std::string valid;
    // text is pointed at the repaired copy here, so valid has to be declared outside the block to
    // live as long as the view.
    if (!isValidUTF8(text)) {
        valid = validUTF8(text);
        text = valid;
    }
    // Full mapping can lengthen text: U+0390 takes 2 bytes, its uppercase three scalars of 2 bytes
    // each. The quarter leaves headroom within ICU's 32-bit lengths; longer text is returned
    // unmapped.
    if (text.size() > static_cast<std::size_t>(INT32_MAX / 4)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
    // The empty locale name means ICU's root locale, so the result does not vary with the user's
    // language: "I" lowercases to "i" on a Turkish system too.
    switch (mapping) {
        case CaseMapping::lower: icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status); break;
        case CaseMapping::upper: icu::CaseMap::utf8ToUpper("", 0, piece, sink, nullptr, status); break;
        case CaseMapping::fold: icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT, piece, sink, nullptr, status); break;
    }
    // out may hold a partial result after a failure, so the unmapped text is returned instead.
    if (U_FAILURE(status)) return std::string(text);
    return out;
}

// True when the first scalar covers all the bytes. A malformed sequence that decodes to one U+FFFD
// passes as well.
bool isSingleScalar(std::string_view character) noexcept {
    return !character.empty() && decodeScalar(character, 0).length == character.size();
}

// Empty text gives 0, which is also a real scalar, so callers test for empty first.
char32_t firstScalar(std::string_view text) noexcept { return decodeScalar(text, 0).scalar; }

// --- Grapheme break iterators, pooled per thread: creating one costs far more
// than a walk over a short text.

std::vector<std::unique_ptr<icu::BreakIterator>>& breakIteratorPool() {
    // An iterator holds its text and position, so two walks must not share one. Taking it moves it
    // out of the pool, which keeps nested walks apart, and one pool per thread needs no lock.
    thread_local std::vector<std::unique_ptr<icu::BreakIterator>> pool;
    return pool;
}

// A pooled iterator may still refer to the text of its last walk, so the taker must call setText
// before asking for a boundary. Null means that ICU could not create one.
std::unique_ptr<icu::BreakIterator> takeBreakIterator() {
    auto& pool = breakIteratorPool();
    if (!pool.empty()) {
        std::unique_ptr<icu::BreakIterator> it = std::move(pool.back());
        pool.pop_back();
        return it;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return nullptr;
    return it;
}

// Null is accepted and ignored. The pool keeps at most eight; a further iterator is destroyed when
// this returns. It goes to the pool of the thread that calls, which need not be the one it was
// taken on.
void returnBreakIterator(std::unique_ptr<icu::BreakIterator> it) {
    auto& pool = breakIteratorPool();
    if (it && pool.size() < 8) pool.push_back(std::move(it));
}

}  // namespace

// ---------------------------------------------------------------------------
// Comparison and normalisation

bool isASCII(std::string_view text) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // memcpy reads the word without needing aligned data. The mask picks the top bit of each
        // byte, which is clear in ASCII, so one test covers eight bytes and byte order does not
        // matter.
        std::uint64_t word;
        std::memcpy(&word, s + i, sizeof word);
        if (word & 0x8080808080808080ull) return false;
    }
    // The zero to seven bytes left over. Empty text skips both loops and counts as ASCII.
    for (; i < n; ++i) {
        if (s[i] >= 0x80) return false;
    }
    return true;
}

std::string nfc(std::string_view text) {
    if (isASCII(text)) return std::string(text);
    return normalize(nfcNormalizer(), text);
}

// True means that nfc() would return the same bytes. Ill-formed text is therefore false, because
// nfc() would rewrite it with U+FFFD. Unlike isNFCAlready, this tests the UTF-8 directly and
// builds no UTF-16.
bool isNFC(std::string_view text) {
    if (isASCII(text)) return true;
    const icu::Normalizer2* n = nfcNormalizer();
    if (text.size() > static_cast<std::size_t>(INT32_MAX) || !isValidUTF8(text)) return false;
    if (!n) return true;  // nfc() then keeps well-formed text as it is
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized =
        n->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), status);
    return U_SUCCESS(status) && normalized;
}

std::string nfd(std::string_view text) {
    if (isASCII(text)) return std::string(text);
    return normalize(nfdNormalizer(), text);
}

// Equality is canonical: "é" as C3 A9 equals "e" followed by U+0301 (65 CC 81), though the bytes
// differ.
bool textEquals(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Both sides must be ASCII to stop here. With only one the answer is still open: the Kelvin
    // sign U+212A normalizes to a plain "K".
    if (isASCII(a) && isASCII(b)) return false;
    return nfc(a) == nfc(b);
}

int textCompare(std::string_view a, std::string_view b) {
    // UTF-8 byte order is scalar order, so comparing the NFC bytes suffices.
    if (isNFCAlready(a) && isNFCAlready(b)) return a.compare(b);
    // The temporary from nfc(a) lives to the end of the full expression, so the view over it stays
    // good during the compare. Only the sign of the result carries meaning.
    return std::string_view(nfc(a)).compare(nfc(b));
}

// ---------------------------------------------------------------------------
// Encodings


DecodedScalar decodeScalarBefore(std::string_view text, std::size_t offset) noexcept {
    // Steps back over continuation bytes to a possible lead byte, then decodes forwards and
    // accepts the result only if it ends exactly at offset. For C3 A9 and offset 2 it passes A9,
    // decodes at C3 and gets length 2. An offset beyond the end is clamped; offset 0 gives length
    // 0.
    offset = std::min(offset, text.size());
    if (offset == 0) return {};
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t back = 1; back <= 4 && back <= offset; ++back) {
        const std::size_t start = offset - back;
        // No sequence is longer than four bytes, so the fourth byte back is tried whatever it is,
        // and so is the first byte of the text.
        if (isContinuation(s[start]) && back < 4 && start > 0) continue;
        const DecodedScalar d = decodeScalar(text, start);
        // A truncated E2 82 decodes as malformed with length 2 and is returned whole, the same
        // step as a forward walk takes. In 41 80 the decode at 41 ends too early, so the stray 80
        // is reported alone with length 1.
        if (start + d.length == offset) return d;
        break;
    }
    return {replacementCharacter, 1, true};
}



// Both conversions size their output once for the worst case and write
// through a pointer, with ASCII copied unit by unit: user scripts convert
// whole documents on every pass.
std::u16string toUTF16(std::string_view text) {
    std::u16string out(text.size(), u'\0');  // never more units than bytes
    char16_t* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t i = 0;
    while (i < text.size()) {
        // The ASCII branch must come first only for speed; decodeScalar would give the same unit.
        if (s[i] < 0x80) {
            *o++ = s[i++];
            continue;
        }
        const DecodedScalar d = decodeScalar(text, i);
        i += d.length;
        // Scalars above the BMP become a surrogate pair. U+1F600 less 0x10000 is 0xF600: the upper
        // ten bits, 0x3D, give D83D and the lower ten, 0x200, give DE00.
        if (d.scalar >= 0x10000) {
            *o++ = static_cast<char16_t>(0xD800 + ((d.scalar - 0x10000) >> 10));
            *o++ = static_cast<char16_t>(0xDC00 + ((d.scalar - 0x10000) & 0x3FF));
        } else {
            *o++ = static_cast<char16_t>(d.scalar);
        }
    }
    // Cuts the unused tail: "é" was given two units and fills one.
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::string fromUTF16(std::u16string_view text) {
    // A surrogate pair stays within this bound too: its two units allow six bytes and it needs
    // four.
    std::string out(text.size() * 3, '\0');  // at most three bytes a unit
    char* o = out.data();
    // Takes only scalars from 0x80 up, as the loop writes ASCII itself. The branches write all but
    // the last byte, which has the same form in each: U+20AC gives E2 82 from the branch and AC
    // from the shared line.
    auto put = [&](char32_t c) {
        if (c < 0x800) {
            *o++ = static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            *o++ = static_cast<char>(0xE0 | (c >> 12));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            *o++ = static_cast<char>(0xF0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        *o++ = static_cast<char>(0x80 | (c & 0x3F));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            // The inverse of the split in toUTF16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which
            // is U+1F600. The extra step of i passes the low half, which would otherwise be read
            // again as a lone surrogate.
            put(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A surrogate without its partner. Only this unit is consumed, so the one after it is
            // still read in its own right.
            put(replacementCharacter);
        } else {
            put(u);
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}

std::u32string toScalars(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) { out.push_back(c); });
    return out;
}


std::string encodeUTF8(char32_t scalar) {
    std::string out;
    appendUTF8(out, scalar);
    return out;
}

std::string fromScalars(std::u32string_view scalars) {
    std::string out;
    out.reserve(scalars.size());
    for (char32_t c : scalars) appendUTF8(out, c);
    return out;
}

// A malformed subsequence counts as one, as decodeScalar divides it: "a", E2 82, "b" counts three.
// Lengths inside the text are at least 1, so the loop always moves on.
std::size_t scalarCount(std::string_view text) noexcept {
    std::size_t count = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        offset += static_cast<unsigned char>(text[offset]) < 0x80 ? 1 : decodeScalar(text, offset).length;
        ++count;
    }
    return count;
}

// Gives the length toUTF16 would produce, without building the string. A malformed subsequence
// adds one, since U+FFFD lies in the BMP.
std::size_t utf16Length(std::string_view text) noexcept {
    std::size_t count = 0;
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            ++count;
            continue;
        }
        const DecodedScalar d = decodeScalar(text, offset);
        offset += d.length;
        count += d.scalar > 0xFFFF ? 2 : 1;
    }
    return count;
}

// An index beyond the last scalar gives text.size(). The walk starts from the beginning on each
// call, so calling it for every index in turn takes quadratic time.
std::size_t byteOffsetOfScalar(std::string_view text, std::size_t scalarIndex) noexcept {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < scalarIndex && offset < text.size(); ++i) {
        offset += decodeScalar(text, offset).length;
    }
    return offset;
}

// ---------------------------------------------------------------------------
// Characters

struct Characters::Engine {
    // Null when ICU supplied no iterator or refused the text. The engine is not built again, so
    // the rest of the walk then steps by scalars.
    std::unique_ptr<icu::BreakIterator> iterator;
    std::int64_t position = -1;  // the iterator's current boundary, -1 before setText
    ~Engine() { returnBreakIterator(std::move(iterator)); }
};

Characters::Characters(std::string_view text) : text_(text) {}

// Defined here because destroying engine_ needs the complete Engine type.
Characters::~Characters() = default;

// Gives the boundary after from, and always one greater than from, so next() cannot stall. Only
// next() calls it, with the start of a cluster.
std::size_t Characters::icuFollowing(std::size_t from) {
    // Beyond ICU's 32-bit indices, or without break data, scalars stand in for clusters.
    auto scalarStep = [&] { return from + std::max<std::size_t>(1, decodeScalar(text_, from).length); };
    if (text_.size() > static_cast<std::size_t>(INT32_MAX)) return scalarStep();
    // Built at the first cluster that next() cannot settle, so a walk over simple text never
    // touches the pool.
    if (!engine_) {
        engine_ = std::make_unique<Engine>();
        engine_->iterator = takeBreakIterator();
        if (engine_->iterator) {
            UErrorCode status = U_ZERO_ERROR;
            UText local = UTEXT_INITIALIZER;
            // UText indexes UTF-8 by byte, so the boundaries ICU gives are byte offsets of text_
            // and need no conversion. The bytes are not copied: they must stay alive and unchanged
            // for as long as the walker is used.
            UText* ut = utext_openUTF8(&local, text_.data(), static_cast<int64_t>(text_.size()), &status);
            if (U_SUCCESS(status)) engine_->iterator->setText(ut, status);  // keeps its own shallow clone
            utext_close(ut);
            if (U_FAILURE(status)) {
                // Moving the iterator out leaves null behind, which the test below turns into
                // scalar steps.
                returnBreakIterator(std::move(engine_->iterator));
            } else {
                engine_->position = 0;
            }
        }
    }
    if (!engine_->iterator) return scalarStep();
    icu::BreakIterator& it = *engine_->iterator;
    // When hard clusters follow one another the iterator already stands at from, and next() simply
    // carries on. After next() has settled clusters by itself, the iterator lags behind and
    // following() has to reposition it.
    const int32_t next = (engine_->position == static_cast<std::int64_t>(from)) ? it.next()
                                                                                 : it.following(static_cast<int32_t>(from));
    if (next == icu::BreakIterator::DONE || static_cast<std::size_t>(next) <= from) {
        // The iterator's place no longer matches the walk, so it is forgotten and the next call
        // repositions with following().
        engine_->position = -1;
        return scalarStep();
    }
    engine_->position = next;
    return static_cast<std::size_t>(next);
}

namespace {

constexpr bool isASCIIControl(unsigned char b) noexcept { return b < 0x20 || b == 0x7F; }

// The grapheme break class of every BMP scalar, with bit 7 set for the
// viramas (canonical combining class 9), read from ICU once: text outside
// ASCII asks for one or two of them per character.
constexpr std::uint8_t viramaBit = 0x80;

// Fills a static array, so it must run only through the static in bmpBreakClasses, which guards
// the single build. Another call would write while readers use the table. Class values have to
// stay below 128 to leave bit 7 free.
const std::uint8_t* buildBreakClasses() {
    static std::array<std::uint8_t, 0x10000> table;
    for (UChar32 c = 0; c < 0x10000; ++c) {
        const auto gcb = static_cast<std::uint8_t>(u_getIntPropertyValue(c, UCHAR_GRAPHEME_CLUSTER_BREAK));
        table[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(gcb | (u_getCombiningClass(c) == 9 ? viramaBit : 0));
    }
    return table.data();
}

[[gnu::always_inline]] inline const std::uint8_t* bmpBreakClasses() {
    static const std::uint8_t* const table = buildBreakClasses();
    return table;
}

[[gnu::always_inline]] inline int32_t graphemeBreakOf(char32_t c) noexcept {
    // CR and LF are reported as plain controls here, not by their own classes. That suffices for
    // next(), which takes a CR LF pair before it asks for a class.
    if (c < 0x80) return isASCIIControl(static_cast<unsigned char>(c)) ? U_GCB_CONTROL : U_GCB_OTHER;
    // Without clearing the bit a virama would not compare equal to its own break class.
    if (c < 0x10000) return bmpBreakClasses()[c] & ~viramaBit;
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool isVirama(char32_t c) noexcept {
    if (c < 0x10000) return (bmpBreakClasses()[c] & viramaBit) != 0;
    return u_getCombiningClass(static_cast<UChar32>(c)) == 9;
}

}  // namespace

// Returns the next cluster as a view and moves offset_ past it; at the end it returns nothing,
// however often it is called.
std::optional<std::string_view> Characters::next() {
    const std::size_t n = text_.size();
    if (offset_ >= n) return std::nullopt;
    const std::size_t start = offset_;
    const unsigned char b = static_cast<unsigned char>(text_[start]);
    std::size_t end;
    // This has to precede the ASCII rule, which would split the pair in two.
    if (b == '\r' && start + 1 < n && text_[start + 1] == '\n') {
        end = start + 2;
    } else if (b < 0x80 && (start + 1 >= n || isASCIIControl(b) || static_cast<unsigned char>(text_[start + 1]) < 0x80)) {
        // Every ASCII byte is a cluster of its own (but CR LF), unless marks follow.
        end = start + 1;
    } else {
        // A scalar with no joining behaviour of its own (break class Other)
        // takes the extending and spacing marks that follow it and then ends
        // its cluster, unless a joiner comes next. Joiners, viramas (which
        // newer rules join across), Hangul, prepended marks and regional
        // indicators go to the break iterator.
        const DecodedScalar first = decodeScalar(text_, start);
        std::size_t after = start + first.length;
        const int32_t firstClass = graphemeBreakOf(first.scalar);
        // Controls end their cluster at once, because marks after them do not attach.
        bool alone = firstClass == U_GCB_CONTROL || firstClass == U_GCB_LF || firstClass == U_GCB_CR;
        if (!alone && firstClass == U_GCB_OTHER) {
            // For "e", U+0301, "x" the mark moves after from 1 to 3, then "x" ends the loop with
            // alone set, so the cluster is the first three bytes.
            for (;;) {
                if (after >= n) {
                    alone = true;
                    break;
                }
                const DecodedScalar next = decodeScalar(text_, after);
                const int32_t nextClass = graphemeBreakOf(next.scalar);
                if (nextClass == U_GCB_EXTEND || nextClass == U_GCB_SPACING_MARK) {
                    // Leaves alone false, so the whole cluster goes to the iterator.
                    if (isVirama(next.scalar)) break;
                    after += next.length;
                    continue;
                }
                alone = nextClass != U_GCB_ZWJ;
                break;
            }
        }
        // The iterator is asked from start rather than after, since it needs the cluster from its
        // first scalar to apply its rules.
        end = alone ? after : icuFollowing(start);
    }
    end = std::min(end, n);
    offset_ = end;
    return text_.substr(start, end - start);
}

// Counts from a character boundary while each character is one scalar with nothing joining it. It
// stops at the limit or before the first character it cannot settle, and end is where that one
// starts. For "ab" followed by "e" and U+0301 it counts 2 with end 2.
PlainCount countPlainCharacters(std::string_view text, std::size_t from, std::size_t limit) noexcept {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    // Fetched once, so the loop does not pass the guard of the static for every scalar.
    const std::uint8_t* classes = bmpBreakClasses();
    // One scalar (CR LF as one): whether it is a plain character by itself,
    // and whether it would join the character before it. Scalars outside the
    // BMP count as joining: they are left to the full rules.
    struct Step {
        std::size_t length = 0;
        char32_t scalar = 0;
        bool plain = false;
        bool joins = false;
    };
    const auto stepAt = [&](std::size_t at) {
        Step step;
        // An empty step past the end does not join, so the last character is still counted before
        // the loop stops.
        if (at >= n) return step;
        const unsigned char b = s[at];
        if (b < 0x80) {
            // Controls count as plain too. If a mark follows one, the stretch merely ends there
            // and Characters applies the rule for controls.
            step.length = (b == '\r' && at + 1 < n && s[at + 1] == '\n') ? 2 : 1;
            step.scalar = b;
            step.plain = true;
            return step;
        }
        // Decodes in place what decodeScalar would give: C3 A9 is 3 shifted by six, plus 0x29,
        // which is 0xE9. Starting at C2 keeps overlong forms out.
        if (b >= 0xC2 && b <= 0xDF && at + 1 < n && isContinuation(s[at + 1])) {
            step.length = 2;
            step.scalar = (static_cast<char32_t>(b & 0x1F) << 6) | (s[at + 1] & 0x3F);
            const int32_t c = classes[step.scalar] & ~viramaBit;
            // Only class Other qualifies. Prepended marks, for example, may join with what comes
            // after them, so they are left to the walker.
            step.plain = c == U_GCB_OTHER;
            step.joins = c == U_GCB_EXTEND || c == U_GCB_SPACING_MARK || c == U_GCB_ZWJ;
            return step;
        }
        const DecodedScalar d = decodeScalar(text, at);
        step.length = d.length;
        step.scalar = d.scalar;
        if (d.scalar >= 0x10000) {
            step.joins = true;
            return step;
        }
        const int32_t c = classes[d.scalar] & ~viramaBit;
        step.plain = !d.malformed && c == U_GCB_OTHER;
        step.joins = c == U_GCB_EXTEND || c == U_GCB_SPACING_MARK || c == U_GCB_ZWJ;
        return step;
    };
    PlainCount count;
    std::size_t i = from;
    Step current = stepAt(i);
    while (i < n && count.characters < limit && current.plain) {
        const Step next = stepAt(i + current.length);
        // The character at i would grow by what follows, so it is left uncounted and end stays at
        // its start.
        if (next.joins) break;
        ++count.characters;
        count.whitespace += isWhitespace(current.scalar);
        i += current.length;
        // The lookahead becomes the current step, so each scalar is decoded once.
        current = next;
    }
    count.end = i;
    return count;
}

std::size_t characterCount(std::string_view text) {
    if (isASCII(text)) {
        std::size_t count = text.size();
        // Writing the bound as i + 1 avoids wrapping below zero on empty text. "a", CR, LF, "b"
        // has four bytes and gives three.
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == '\r' && text[i + 1] == '\n') --count;
        }
        return count;
    }
    // Plain stretches are counted quickly; each other character goes to a
    // walker started at a boundary, kept while such characters follow one
    // another.
    std::size_t count = 0;
    std::size_t at = 0;
    std::optional<Characters> walker;
    std::size_t walkerStart = 0;
    while (at < text.size()) {
        const PlainCount plain = countPlainCharacters(text, at, SIZE_MAX);
        count += plain.characters;
        at = plain.end;
        if (at >= text.size()) break;
        // The walker can go on only if it stands exactly at `at`; after a plain stretch it lags
        // behind and is replaced. emplace destroys the old walker first, so its iterator is back
        // in the pool for the new one to take.
        if (!walker || walkerStart + walker->offset() != at) {
            walker.emplace(text.substr(at));
            walkerStart = at;
        }
        if (!walker->next()) break;
        ++count;
        at = walkerStart + walker->offset();
    }
    return count;
}

// The list begins with 0 and, unless the text is empty, ends with its size, so n characters give n
// + 1 entries. Empty text gives just 0.
std::vector<std::size_t> characterBoundaries(std::string_view text) {
    std::vector<std::size_t> boundaries{0};
    Characters characters(text);
    while (characters.next()) boundaries.push_back(characters.offset());
    return boundaries;
}

// The entries are views into text, which must outlive them.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    Characters walker(text);
    while (auto c = walker.next()) out.push_back(*c);
    return out;
}

// A count beyond the last character gives text.size(), so prefixCharacters then returns the whole
// text.
std::size_t byteOffsetOfCharacter(std::string_view text, std::size_t count) {
    Characters characters(text);
    for (std::size_t i = 0; i < count; ++i) {
        if (!characters.next()) break;
    }
    return characters.offset();
}

std::string_view prefixCharacters(std::string_view text, std::size_t count) {
    return text.substr(0, byteOffsetOfCharacter(text, count));
}

std::string_view firstCharacter(std::string_view text) { return prefixCharacters(text, 1); }

bool extendsPreviousCharacter(std::string_view text) {
    if (text.empty() || static_cast<unsigned char>(text.front()) < 0x80) return false;
    // Marks and joiners attach to any character that is not a control.
    std::string probe = "/";
    // Whether the text joins is decided by its first scalar, at most four bytes long. A scalar cut
    // at the sixteenth byte cannot change the answer.
    probe.append(text.substr(0, std::min<std::size_t>(text.size(), 16)));
    Characters characters(probe);
    const std::optional<std::string_view> first = characters.next();
    // More than one byte means that the start of the text joined the slash. U+0301 gives a first
    // cluster of three bytes; "é" leaves the slash alone.
    return first && first->size() > 1;
}

// ---------------------------------------------------------------------------
// Properties of scalars

bool isLetter(char32_t c) noexcept {
    if (c < 0x80) return isASCIILetter(c);
    // Alphabetic is wider than the letter categories: it takes in letter numbers such as "Ⅷ" too.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool isNumber(char32_t c) noexcept {
    if (c < 0x80) return isASCIIDigit(c);
    // Any numeric type counts, not only decimal digits: "½" and "五" are numbers here.
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

bool isWhitespace(char32_t c) noexcept {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    // No white space lies between U+00A0 and U+1680 or above U+3000; most
    // text outside ASCII is answered without asking ICU.
    if (c < 0x85 || (c > 0xA0 && c < 0x1680) || c > 0x3000) return false;
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool isNewline(char32_t c) noexcept {
    // The first range is LF, VT, FF and CR; the others are next line, line separator and paragraph
    // separator.
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// ASCII digits and letters only; fullwidth forms are not accepted.
bool isHexDigit(char32_t c) noexcept { return isASCIIDigit(c) || ((c | 0x20) >= U'a' && (c | 0x20) <= U'f'); }

bool isUppercase(char32_t c) noexcept {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_UPPERCASE);
}

bool isLowercase(char32_t c) noexcept {
    if (c < 0x80) return c >= U'a' && c <= U'z';
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

bool isCased(char32_t c) noexcept {
    if (c < 0x80) return isASCIILetter(c);
    // Cased also covers titlecase letters such as "ǅ", which are neither uppercase nor lowercase.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CASED);
}

// U_MASK turns the category into a single bit, so one AND tests all the punctuation categories.
// "$" and "+" are symbols and fail here.
bool isPunctuation(char32_t c) noexcept { return (U_MASK(u_charType(static_cast<UChar32>(c))) & U_GC_P_MASK) != 0; }

bool isSymbol(char32_t c) noexcept { return (U_MASK(u_charType(static_cast<UChar32>(c))) & U_GC_S_MASK) != 0; }

// Category Mn only. Spacing and enclosing marks are not included, so appendFoldedScalar keeps them
// in search keys.
bool isNonspacingMark(char32_t c) noexcept {
    if (c < 0x80) return false;
    return u_charType(static_cast<UChar32>(c)) == U_NON_SPACING_MARK;
}

bool isWordCharacter(char32_t c) noexcept {
    if (c < 0x80) return isASCIILetter(c) || isASCIIDigit(c) || c == U'_';
    if (c == 0x200C || c == 0x200D) return true;
    // Marks, decimal digits and connectors such as "_". Other numbers are not included, so "½"
    // passes isNumber but is not a word character.
    if ((U_MASK(u_charType(static_cast<UChar32>(c))) & (U_GC_M_MASK | U_GC_ND_MASK | U_GC_PC_MASK)) != 0) return true;
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

// ---------------------------------------------------------------------------
// Properties of characters

bool isLetter(std::string_view character) { return !character.empty() && isLetter(firstScalar(character)); }
// The first scalar decides, so marks after it do not matter. The empty test comes first because
// firstScalar would answer 0.
bool isNumber(std::string_view character) { return !character.empty() && isNumber(firstScalar(character)); }
bool isWhitespace(std::string_view character) { return !character.empty() && isWhitespace(firstScalar(character)); }
// CR LF is one character and counts as a newline through its CR.
bool isNewline(std::string_view character) { return !character.empty() && isNewline(firstScalar(character)); }
// Unlike its neighbours this needs the whole character to be one scalar: "a" with a combining
// accent is no hex digit.
bool isHexDigit(std::string_view character) { return isSingleScalar(character) && isHexDigit(firstScalar(character)); }
bool isPunctuation(std::string_view character) { return !character.empty() && isPunctuation(firstScalar(character)); }
bool isSymbol(std::string_view character) { return !character.empty() && isSymbol(firstScalar(character)); }

bool isCased(std::string_view character) {
    if (character.empty()) return false;
    if (isSingleScalar(character) && isCased(firstScalar(character))) return true;
    // Catches characters of several scalars, such as "e" followed by U+0301, which changes when
    // uppercased.
    return uppercased(character) != character || lowercased(character) != character;
}

bool isUppercase(std::string_view character) {
    if (character.empty()) return false;
    const bool single = isSingleScalar(character);
    if (single && isUppercase(firstScalar(character))) return true;
    if (single && character.size() == 1) return false;  // ASCII beyond A-Z is uncased
    // Staying the same under uppercasing is not enough, as a digit does too, so the character must
    // also be cased. "E" followed by U+0301 passes both tests.
    return uppercased(character) == character && isCased(character);
}

bool isLowercase(std::string_view character) {
    if (character.empty()) return false;
    const bool single = isSingleScalar(character);
    if (single && isLowercase(firstScalar(character))) return true;
    if (single && character.size() == 1) return false;
    // The mirror of isUppercase, with the same need for isCased to keep uncased characters out.
    return lowercased(character) == character && isCased(character);
}

// ---------------------------------------------------------------------------
// Case

std::string lowercased(std::string_view text) { return mapCase(CaseMapping::lower, text); }
std::string uppercased(std::string_view text) { return mapCase(CaseMapping::upper, text); }
// Folding is for comparison rather than display: "ß" becomes "ss" here, while lowercased leaves it
// alone.
std::string caseFolded(std::string_view text) { return mapCase(CaseMapping::fold, text); }

// Takes the whole first character, so a combining accent stays with its base, and lowercases all
// the rest: "éCOLE" gives "École". The first part can grow: "ß" becomes "SS".
std::string capitalizedFirst(std::string_view text) {
    const std::string_view first = firstCharacter(text);
    return uppercased(first) + lowercased(text.substr(first.size()));
}

// ---------------------------------------------------------------------------
// Case- and diacritic-insensitive matching

namespace {

// Appends the search key of one scalar.
void appendFoldedScalar(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c >= U'A' && c <= U'Z' ? c + 0x20 : c));
        return;
    }
    // A mark by itself has an empty key, so several haystack scalars can share one start in the
    // folded text. rangeOfInsensitive has to allow for that.
    if (isNonspacingMark(c)) return;
    std::string folded;
    appendUTF8(folded, c);
    // Most non-ASCII text (lower-case letters, other scripts) folds to itself.
    if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_CHANGES_WHEN_CASEFOLDED)) folded = caseFolded(folded);
    const icu::Normalizer2* n = nfdNormalizer();
    for (char32_t f : Scalars(folded)) {
        icu::UnicodeString decomposition;
        // Without a normalizer accented letters stay as they are. Needle and haystack pass through
        // the same code, so their keys still agree.
        if (n && n->getDecomposition(static_cast<UChar32>(f), decomposition)) {
            for (int32_t i = 0; i < decomposition.length();) {
                const UChar32 d = decomposition.char32At(i);
                // char32At reads a whole scalar, which may take two UTF-16 units, so the index
                // moves by its real length.
                i += U16_LENGTH(d);
                if (!isNonspacingMark(static_cast<char32_t>(d))) appendUTF8(out, static_cast<char32_t>(d));
            }
        } else if (!isNonspacingMark(f)) {
            appendUTF8(out, f);
        }
    }
}

std::optional<ByteRange> rangeOfInsensitiveASCII(std::string_view haystack, std::string_view needle) {
    // This shortcut holds for ASCII only, where keys and text have equal lengths. Elsewhere a
    // longer needle can match a shorter haystack, as "ss" matches "ß".
    if (needle.size() > haystack.size()) return std::nullopt;
    const std::string h = mapCase(CaseMapping::lower, haystack);
    const std::string n = mapCase(CaseMapping::lower, needle);
    const std::size_t at = h.find(n);
    if (at == std::string::npos) return std::nullopt;
    return ByteRange{at, at + n.size()};
}

}  // namespace

std::string foldForSearch(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) { appendFoldedScalar(out, c); });
    return out;
}

std::optional<ByteRange> rangeOfInsensitive(std::string_view haystack, std::string_view needle) {
    // Both must be ASCII: the Kelvin sign in a haystack folds to "k" and can match an ASCII
    // needle.
    if (isASCII(haystack) && isASCII(needle)) return rangeOfInsensitiveASCII(haystack, needle);
    const std::string key = foldForSearch(needle);
    // An empty needle, or one of marks alone, matches at the very start.
    if (key.empty()) return ByteRange{0, 0};

    // The folded haystack, with where each original scalar's key begins.
    std::string folded;
    folded.reserve(haystack.size());
    std::vector<std::size_t> foldedStart;  // per scalar, plus an end entry
    std::vector<std::size_t> originalStart;
    forEachScalar(haystack, [&](char32_t c, std::size_t offset, std::size_t) {
        // Recorded before the key is appended, so both lists stay in step. "xÉy" folds to "xey"
        // with folded starts 0, 1, 2, 3 and original starts 0, 1, 3, 4; a hit on "e" at 1 to 2
        // maps back to bytes 1 to 3.
        foldedStart.push_back(folded.size());
        originalStart.push_back(offset);
        appendFoldedScalar(folded, c);
    });
    foldedStart.push_back(folded.size());
    originalStart.push_back(haystack.size());
    const std::size_t scalars = originalStart.size() - 1;

    std::size_t from = 0;
    while (from <= folded.size()) {
        const std::size_t at = folded.find(key, from);
        if (at == std::string::npos) return std::nullopt;
        const std::size_t end = at + key.size();
        // The scalar whose key starts exactly at `at` (skipping ones with empty keys).
        auto first = std::lower_bound(foldedStart.begin(), foldedStart.begin() + static_cast<std::ptrdiff_t>(scalars), at);
        // Entries with empty keys before the hit are marks of the text before it. For U+0301 then
        // "a" the folded starts are 0, 0, 1 and a hit at 0 moves on to "a". The end entry makes
        // first + 1 readable.
        while (first != foldedStart.begin() + static_cast<std::ptrdiff_t>(scalars) && *first == at && *(first + 1) == at) {
            ++first;
        }
        const bool startAligned = first != foldedStart.begin() + static_cast<std::ptrdiff_t>(scalars) && *first == at;
        // The first scalar whose key starts at or after `end`: the match ends on
        // a boundary when its key starts exactly there (or at the very end).
        auto after = std::lower_bound(foldedStart.begin(), foldedStart.end(), end);
        // Both ends must fall on scalar boundaries. "ß" has the key "ss", so the needle "s" hits
        // inside it twice, each time with one end unaligned, and nothing is found.
        bool endAligned = after != foldedStart.end() && *after == end;
        if (startAligned && endAligned) {
            // Take in the dropped marks: skip scalars whose keys are empty.
            std::size_t index = static_cast<std::size_t>(after - foldedStart.begin());
            while (index < scalars && foldedStart[index + 1] == end) ++index;
            const std::size_t startIndex = static_cast<std::size_t>(first - foldedStart.begin());
            // For "e", U+0301, "x" and needle "e" the folded starts are 0, 1, 1, 2. The hit ends
            // at 1, index moves from 1 to 2, and the range is bytes 0 to 3, accent included.
            return ByteRange{originalStart[startIndex], originalStart[index]};
        }
        // Moves on by one byte rather than past the hit, so an aligned match that overlaps a
        // rejected one is still found.
        from = at + 1;
    }
    return std::nullopt;
}

bool containsInsensitive(std::string_view haystack, std::string_view needle) {
    return rangeOfInsensitive(haystack, needle).has_value();
}

// ---------------------------------------------------------------------------
// White space

namespace {

// Trims the scalars inSet accepts, taking ASCII bytes without decoding them;
// a malformed sequence ends the trim at either end.
template <bool (*inSet)(char32_t) noexcept>
std::string_view trimmedStartOf(std::string_view text) noexcept {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80) {
            if (!inSet(byte)) break;
            ++offset;
            continue;
        }
        const DecodedScalar d = decodeScalar(text, offset);
        if (d.malformed || !inSet(d.scalar)) break;
        offset += d.length;
    }
    return text.substr(offset);
}

// The counterpart from the end. A byte of 0x80 or more there is normally the tail of a sequence,
// so decodeScalarBefore has to find its start.
template <bool (*inSet)(char32_t) noexcept>
std::string_view trimmedEndOf(std::string_view text) noexcept {
    std::size_t end = text.size();
    while (end > 0) {
        const auto byte = static_cast<unsigned char>(text[end - 1]);
        if (byte < 0x80) {
            if (!inSet(byte)) break;
            --end;
            continue;
        }
        const DecodedScalar d = decodeScalarBefore(text, end);
        if (d.malformed || !inSet(d.scalar)) break;
        end -= d.length;
    }
    return text.substr(0, end);
}

}  // namespace

// isWhitespace is overloaded; the type of the template parameter selects the noexcept version that
// takes a scalar.
std::string_view trimmedStart(std::string_view text) noexcept { return trimmedStartOf<isWhitespace>(text); }
std::string_view trimmedEnd(std::string_view text) noexcept { return trimmedEndOf<isWhitespace>(text); }
// The result is a view into text and nothing is copied. Text that is all white space gives an
// empty view.
std::string_view trimmed(std::string_view text) noexcept { return trimmedEnd(trimmedStart(text)); }

bool isBlank(std::string_view text) noexcept { return trimmedStart(text).empty(); }

// Judges whole characters by their first scalar, so a space carrying a combining mark is blank
// here, while isBlank stops at the mark. Empty text is blank.
bool isBlankCharacters(std::string_view text) {
    // An ASCII byte other than LF after CR starts a character of its own, so
    // ASCII is judged byte by byte until the first byte above 0x7F.
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            bool blank = true;
            // Starts again from the beginning of the text, since the first byte above 0x7F may
            // belong to a mark that joins the ASCII character before it.
            forEachCharacter(text, [&](std::string_view character, std::size_t) {
                blank = isWhitespace(character);
                return blank;
            });
            return blank;
        }
        if (byte != ' ' && (byte < '\t' || byte > '\r')) return false;
    }
    return true;
}

// Vertical tab and form feed count as newlines in isNewline, so they are not horizontal; tab,
// space and the no-break space are.
bool isHorizontalSpace(char32_t scalar) noexcept { return isWhitespace(scalar) && !isNewline(scalar); }

std::string_view trimmedHorizontalStart(std::string_view text) noexcept {
    return trimmedStartOf<isHorizontalSpace>(text);
}
std::string_view trimmedHorizontalEnd(std::string_view text) noexcept {
    return trimmedEndOf<isHorizontalSpace>(text);
}
std::string_view trimmedHorizontal(std::string_view text) noexcept {
    return trimmedHorizontalEnd(trimmedHorizontalStart(text));
}

// A line break makes the text not blank here, though isBlank would accept it.
bool isHorizontalBlank(std::string_view text) noexcept { return trimmedHorizontalStart(text).empty(); }

}  // namespace tinkerdesk::Unicode
