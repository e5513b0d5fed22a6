#include "TinkerdeskKit/JSON/JSONParser.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {


constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Eight input bytes as a word whose lowest byte is the first one.
inline std::uint64_t load8(const unsigned char* p) noexcept {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return w;
}

// The high bit of every byte that is '"', '\' or below 0x20. Borrows can set
// bits above a true match only, so the lowest set bit is always exact.
inline std::uint64_t stringStops(std::uint64_t w) noexcept {
    const std::uint64_t quote = w ^ (kOnes * 0x22);
    const std::uint64_t backslash = w ^ (kOnes * 0x5C);
    return (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | ((w - kOnes * 0x20) & ~w)) & kHighs;
}

// The first position from k on that holds '"', '\' or a byte below 0x20, or
// n; sets nonASCII when a byte of 0x80 or above comes before it.
inline std::size_t scanPlainRun(const unsigned char* s, std::size_t n, std::size_t k, bool& nonASCII) noexcept {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    while (k + 16 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                          _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
        const auto stops = static_cast<unsigned>(_mm_movemask_epi8(hits));
        const auto highs = static_cast<unsigned>(_mm_movemask_epi8(v));
        if (stops != 0) {
            const int first = std::countr_zero(stops);
            nonASCII |= (highs & ((1u << first) - 1)) != 0;
            return k + static_cast<std::size_t>(first);
        }
        nonASCII |= highs != 0;
        k += 16;
    }
#endif
    while (k + 8 <= n) {
        const std::uint64_t w = load8(s + k);
        const std::uint64_t stops = stringStops(w);
        if (stops != 0) {
            const unsigned bits = static_cast<unsigned>(std::countr_zero(stops)) & ~7u;
            nonASCII |= (w & kHighs & ((std::uint64_t{1} << bits) - 1)) != 0;
            return k + bits / 8;
        }
        nonASCII |= (w & kHighs) != 0;
        k += 8;
    }
    for (; k < n; ++k) {
        const unsigned char c = s[k];
        if (c == '"' || c == '\\' || c < 0x20) return k;
        nonASCII |= c >= 0x80;
    }
    return n;
}

inline bool isDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

inline bool isASCIIIdentifierStart(unsigned char c) noexcept {
    return c == '$' || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string decimal(std::int64_t n) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

// Slots for entries of a type whose move is a copy of its bytes (JSONValue,
// JSONText), grown with realloc: large blocks are moved by remapping their
// pages rather than by copying entries one by one into fresh memory. The
// owner says how many slots from the first hold live entries when the
// stack goes (destroyLive); the slots above them are raw memory.
// The block may start with headerBytes of room before the first slot, so
// that the block can become a node whose entries are its slots.
template <class T, std::size_t headerBytes = 0>
class SlotStack {
public:
    SlotStack() = default;
    SlotStack(const SlotStack&) = delete;
    SlotStack& operator=(const SlotStack&) = delete;
    ~SlotStack() { std::free(memory_); }

    // Room for count slots from the start, when there is memory for it (an
    // estimate: slots still grow as needed).
    void reserve(std::size_t count) noexcept {
        if (count <= capacity_) return;
        if (void* memory = std::realloc(memory_, headerBytes + count * sizeof(T))) {
            Memory::adviseLargePages(memory, headerBytes + count * sizeof(T));
            memory_ = memory;
            capacity_ = count;
        }
    }

    // Slot k, made available first.
    T* slot(std::size_t k) {
        if (k >= capacity_) grow(k + 1);
        return data() + k;
    }
    T* data() noexcept { return reinterpret_cast<T*>(static_cast<char*>(memory_) + headerBytes); }

    void destroyLive(std::size_t live) noexcept {
        for (std::size_t k = 0; k < live; ++k) data()[k].~T();
    }

    // The block cut down to its header and the first count slots, for
    // handing over; forget() then gives it up.
    void* blockOf(std::size_t count) noexcept {
        if (void* smaller = std::realloc(memory_, headerBytes + count * sizeof(T))) {
            memory_ = smaller;
            capacity_ = count;
        }
        return memory_;
    }
    void forget() noexcept {
        memory_ = nullptr;
        capacity_ = 0;
    }

private:
    void grow(std::size_t needed) {
        const std::size_t capacity = std::max<std::size_t>({needed, 64, capacity_ * 2});
        void* memory = std::realloc(memory_, headerBytes + capacity * sizeof(T));
        if (memory == nullptr) throw std::bad_alloc();
        // Large pages where that is worth it (for the pages not yet touched).
        Memory::adviseLargePages(memory, headerBytes + capacity * sizeof(T));
        memory_ = memory;
        capacity_ = capacity;
    }

    void* memory_ = nullptr;
    std::size_t capacity_ = 0;
};

// The quotes a string may be written in; straight double quotes in strict use.
enum class Quote : std::uint8_t { straightDouble, straightSingle, smartDouble, smartSingle };

// Scans forward once over a text, giving the locations of ascending byte offsets.
class LocationScanner {
public:
    explicit LocationScanner(std::string_view text) noexcept
        : s_(reinterpret_cast<const unsigned char*>(text.data())), n_(text.size()) {}

    JSONParser::Location advance(std::int64_t byteOffset) noexcept {
        if (byteOffset <= 0) return {1, 1, 0};
        const std::size_t target = std::min(static_cast<std::size_t>(byteOffset), n_);
        for (; k_ < target; ++k_) {
            const unsigned char b = s_[k_];
            if ((b & 0xC0) == 0x80) continue;
            ++offset_;
            if (b == '\n') {
                if (k_ > 0 && s_[k_ - 1] == '\r') continue;  // the LF of a CR LF pair
                ++line_;
                column_ = 1;
            } else if (b == '\r') {
                ++line_;
                column_ = 1;
            } else {
                ++column_;
            }
        }
        return {line_, column_, offset_};
    }

private:
    const unsigned char* s_;
    std::size_t n_;
    std::size_t k_ = 0;
    std::int64_t line_ = 1;
    std::int64_t column_ = 1;
    std::int64_t offset_ = 0;
};

}  // namespace

// --- JSONParseError

std::string JSONParseError::description() const {
    return message + " at line " + decimal(line) + ", column " + decimal(column);
}

// --- The reader

// All reading happens here, over the input bytes in place. Failures are
// returned as false with the message and byte position kept for locating.
struct JSONParser::Reader {
    struct Frame {
        std::size_t valueStart;  // this container's first entry in values
        std::size_t keyStart;    // and, for an object, in keys
        bool isObject;
    };

    JSONParser& parser;
    const unsigned char* const s;
    const std::size_t n;
    std::size_t i;
    const std::uint16_t opt;
    const std::size_t depthLimit;
    std::int64_t nodes;

    // Set by the white-space skipper; the document-sequence reader clears it.
    bool crossedBreak = false;

    std::string failMessage;
    std::size_t failPos = 0;

    // The entries of every open container, innermost last, in slots reused
    // across containers: values[0, valueTop) and keys[0, keyTop) are read, the
    // slots above them are free. A value is built straight into its slot, so
    // a fresh value is moved only once, into its container's exact-size list
    // when the container closes.
    std::vector<Frame> frames;
    SlotStack<JSONValue, JSONValue::arrayBlockHeaderBytes> values;
    SlotStack<JSONText> keys;
    std::size_t valueTop = 0;
    std::size_t keyTop = 0;
    // The document's nodes are placed together: fewer allocations, better
    // locality for whoever walks the tree next, and one release at the end.
    JSONArenaRef arenaRef;
    JSONArena* arena;
    std::string buffer;    // decoded contents of a string with escapes
    std::string repaired;  // contents of a string with malformed UTF-8

    explicit Reader(JSONParser& p)
        : parser(p),
          s(reinterpret_cast<const unsigned char*>(p.text_.data())),
          n(p.text_.size()),
          i(static_cast<std::size_t>(p.i_)),
          opt(p.options_.rawValue),
          depthLimit(p.maxDepth_ < 0 ? 0 : static_cast<std::size_t>(p.maxDepth_)),
          nodes(p.nodeCount_),
          arenaRef(p.text_.size()),
          arena(arenaRef.get()) {
        // Every value takes two bytes of text with its separator, so a
        // quarter of the text in slots holds the longest arrays of short
        // numbers without growing; the pages of slots never used are never
        // touched.
        values.reserve(std::min<std::size_t>(n / 4, std::size_t{4} << 20));
    }

    ~Reader() {
        values.destroyLive(valueTop);
        keys.destroyLive(keyTop);
    }

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    void finish() noexcept {
        parser.i_ = static_cast<std::int64_t>(i);
        parser.nodeCount_ = nodes;
    }

    bool has(JSONParseOptions o) const noexcept { return (opt & o.rawValue) != 0; }

    bool fail(std::string message, std::size_t position) {
        failMessage = std::move(message);
        failPos = std::min(position, n);
        return false;
    }

    JSONParseError error() const {
        const Location loc = parser.location(static_cast<std::int64_t>(failPos));
        return JSONParseError{failMessage, loc.line, loc.column, loc.offset};
    }

    std::string_view slice(std::size_t from, std::size_t to) const noexcept {
        return {reinterpret_cast<const char*>(s + from), to - from};
    }

    std::string snippet(std::size_t from, std::size_t to) const {
        return parser.snippet(static_cast<std::int64_t>(from), static_cast<std::int64_t>(to), 40);
    }

    void record(JSONRepairKind kind, std::size_t at, std::string detail) {
        parser.recordRepair(kind, static_cast<std::int64_t>(at), std::move(detail));
    }

    // --- White space

    // Compact text has no white space between most tokens: that case is
    // answered by one byte test at the caller.
    bool skipWhitespace() {
        if (i < n) {
            const unsigned char c = s[i];
            if (c > ' ' && c < 0x80 && c != '/') return true;
        }
        return skipWhitespaceRun();
    }

    bool skipWhitespaceRun() {
        for (;;) {
            while (i < n) {
                const unsigned char c = s[i];
                if (c > ' ') break;
                if (c == ' ') {
                    ++i;
                    skipSpaceRun();
                } else if (c == '\t') {
                    ++i;
                } else if (c == '\n' || c == '\r') {
                    ++i;
                    crossedBreak = true;
                } else {
                    break;
                }
            }
            if (opt == 0 || i >= n) return true;
            const int skipped = skipLenientSpace();
            if (skipped < 0) return false;
            if (skipped == 0) return true;
        }
    }

    // Indentation comes in long runs of spaces; take them sixteen at a time.
    void skipSpaceRun() noexcept {
#if defined(__SSE2__)
        const __m128i space = _mm_set1_epi8(' ');
        while (i + 16 <= n) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space)));
            if (mask != 0xFFFF) {
                i += static_cast<std::size_t>(std::countr_one(mask));
                return;
            }
            i += 16;
        }
#endif
        while (i < n && s[i] == ' ') ++i;
    }

    // Unicode spaces and comments: 1 when something was passed, 0 when the
    // byte at i is not one, -1 on failure.
    int skipLenientSpace() {
        const unsigned char c = s[i];
        if (c == 0xC2 && i + 1 < n && s[i + 1] == 0xA0) {
            i += 2;
            return 1;
        }
        if (c == 0xEF && i + 2 < n && s[i + 1] == 0xBB && s[i + 2] == 0xBF) {
            i += 3;
            return 1;
        }
        if (c == 0xE2 && i + 2 < n && s[i + 1] == 0x80 && (s[i + 2] == 0xA8 || s[i + 2] == 0xA9)) {
            i += 3;
            crossedBreak = true;
            return 1;
        }
        if (c != '/' || !has(JSONParseOptions::comments) || i + 1 >= n) return 0;
        const std::size_t start = i;
        if (s[i + 1] == '/') {
            std::size_t j = i + 2;
            while (j < n && s[j] != '\n' && s[j] != '\r') ++j;
            record(JSONRepairKind::comment, start, snippet(start, j));
            i = j;
            return 1;
        }
        if (s[i + 1] == '*') {
            const std::size_t close = parser.text_.find("*/", start + 2);
            if (close == std::string_view::npos) {
                fail("Unterminated comment", start);
                return -1;
            }
            const std::size_t end = close + 2;
            if (std::memchr(s + start, '\n', end - start) || std::memchr(s + start, '\r', end - start))
                crossedBreak = true;
            record(JSONRepairKind::comment, start, snippet(start, end));
            i = end;
            return 1;
        }
        return 0;
    }

    // --- Values

    // The next free value slot, where a new value is constructed.
    JSONValue* nextSlot() { return values.slot(valueTop); }

    bool parseValue(JSONValue& out) {
        const std::size_t base = valueTop;
        for (;;) {
            if (!skipWhitespace()) return false;
            if (i >= n) return fail("Unexpected end of input", n);
            const unsigned char c = s[i];
            JSONValue* slot = nextSlot();
            if (c == '[' || c == '{') {
                if (frames.size() >= depthLimit) return fail("Nesting too deep", i);
                ++i;
                if (!skipWhitespace()) return false;
                const bool isObject = c == '{';
                if (i < n && s[i] == (isObject ? '}' : ']')) {
                    ++i;
                    ::new (slot) JSONValue(isObject ? JSONValue::objectTakingSlots(nullptr, nullptr, 0, arena)
                                                    : JSONValue::arrayTakingSlots(nullptr, 0, arena));
                } else {
                    frames.push_back(Frame{valueTop, keyTop, isObject});
                    if (isObject && !parseKey()) return false;
                    continue;
                }
            } else if (!((c == '-' || isDigit(c)) && readShortNumber(slot)) && !parseScalar(slot)) {
                return false;
            }

            // A value is complete in its slot: close as many containers as end here.
            ++valueTop;
            ++nodes;
            for (;;) {
                if (frames.empty()) {
                    JSONValue* const done = values.data() + base;
                    out = std::move(*done);
                    done->~JSONValue();
                    valueTop = base;
                    return true;
                }
                const bool isObject = frames.back().isObject;
                if (!skipWhitespace()) return false;
                if (i >= n)
                    return fail(isObject ? "Unterminated object, expected '}'" : "Unterminated array, expected ']'", n);
                const unsigned char closer = isObject ? '}' : ']';
                const unsigned char b = s[i];
                if (b == ',') {
                    const std::size_t comma = i;
                    ++i;
                    if (!skipWhitespace()) return false;
                    if (isObject && i >= n) return fail("Unterminated object, expected '}'", n);
                    if (i < n && s[i] == closer) {
                        if (!has(JSONParseOptions::trailingCommas))
                            return fail(isObject ? "Trailing comma in object" : "Trailing comma in array", i);
                        record(JSONRepairKind::trailingComma, comma, isObject ? ",}" : ",]");
                        ++i;
                        closeContainer();
                        ++nodes;
                        continue;
                    }
                    if (isObject) {
                        if (!parseKey()) return false;
                    } else if (readNumberRun()) {
                        continue;
                    }
                    break;  // read the next value
                }
                if (b == closer) {
                    ++i;
                    closeContainer();
                    ++nodes;
                    continue;
                }
                return fail(isObject ? "Expected ',' or '}' in object" : "Expected ',' or ']' in array", i);
            }
        }
    }

    static constexpr std::size_t handedOverElements = 1024;

    // Takes the top container's entries into a list of exact size and puts
    // the container in the slot where its first entry was. The slots it took
    // are raw memory again (above valueTop and keyTop), so their bytes are
    // copied once and left as they are.
    void closeContainer() {
        const Frame frame = frames.back();
        frames.pop_back();
        const std::size_t count = valueTop - frame.valueStart;
        JSONValue* const first = values.data() + frame.valueStart;
        if (frame.isObject) {
            JSONText* const firstKey = keys.data() + frame.keyStart;
            ::new (first) JSONValue(JSONValue::objectTakingSlots(firstKey, first, count, arena));
            keyTop = frame.keyStart;
        } else if (frame.valueStart == 0 && count >= handedOverElements) {
            // A long array whose elements fill the slots from the first:
            // the slots' block becomes the array, instead of being copied.
            JSONValue array = JSONValue::arrayInBlock(values.blockOf(count), count, arena);
            values.forget();
            valueTop = 0;  // until the array is in its slot of a new block
            ::new (values.slot(0)) JSONValue(std::move(array));
        } else {
            ::new (first) JSONValue(JSONValue::arrayTakingSlots(first, count, arena));
        }
        valueTop = frame.valueStart + 1;
    }

    // Reads a key and the ':' after it, and opens its member on the top frame.
    bool parseKey() {
        if (i >= n) return fail("Unterminated object, expected '}'", n);
        const unsigned char c = s[i];
        const std::size_t start = i;
        std::string_view key;
        if (c == '\'' && has(JSONParseOptions::singleQuotes)) {
            if (!parseString(Quote::straightSingle, key)) return false;
            record(JSONRepairKind::singleQuotes, start, snippet(start, i));
        } else if (c == '"') {
            if (!readString(key)) return false;
        } else if (const auto smart = smartQuote(i)) {
            if (!parseString(*smart, key)) return false;
            record(JSONRepairKind::smartQuotes, start, snippet(start, i));
        } else if (has(JSONParseOptions::unquotedKeys) && isIdentifierStart(i)) {
            scanIdentifier();
            key = slice(start, i);
            record(JSONRepairKind::unquotedKey, start, snippet(start, i));
        } else if (has(JSONParseOptions::unquotedKeys) && (c == '-' || isDigit(c))) {
            if (!parseNumber()) return false;
            key = slice(start, i);
            record(JSONRepairKind::unquotedKey, start, std::string(key));
        } else {
            return fail("Expected string key", i);
        }
        JSONText* const slot = keys.slot(keyTop);
        if (isShortInInput(key)) ::new (slot) JSONText(JSONText::shortFromPadded(key.data(), key.size()));
        else ::new (slot) JSONText(key, arena);
        ++keyTop;
        if (!skipWhitespace()) return false;
        if (i >= n || s[i] != ':') return fail("Expected ':' after key", i);
        ++i;
        return true;
    }

    // Whether text is a view of at most 14 bytes into the input with 16
    // readable bytes from its start, so it can be stored inline in one step.
    bool isShortInInput(std::string_view text) const noexcept {
        const auto at = reinterpret_cast<std::uintptr_t>(text.data());
        const auto begin = reinterpret_cast<std::uintptr_t>(s);
        return text.size() <= 14 && at >= begin && at - begin + 16 <= n;
    }

    bool parseScalar(JSONValue* slot) {
        const unsigned char c = s[i];
        if (c == '"') {
            std::string_view text;
            if (!readString(text)) return false;
            if (isShortInInput(text)) ::new (slot) JSONValue(JSONValue::shortStringFromPadded(text.data(), text.size()));
            else ::new (slot) JSONValue(JSONValue::string(text, arena));
            return true;
        }
        if (c == '-' || isDigit(c)) {
            if (c == '-' && i + 1 < n && s[i + 1] == 'I' && has(JSONParseOptions::nonFiniteNumbers))
                return parseNonFinite(i, "-", true, slot);
            const std::size_t start = i;
            if (!parseNumber()) return false;
            ::new (slot) JSONValue(JSONValue::number(slice(start, i), arena));
            return true;
        }
        if (c == '+') {
            if (i + 1 < n && s[i + 1] == 'I' && has(JSONParseOptions::nonFiniteNumbers))
                return parseNonFinite(i, "", true, slot);
            return fail("Unexpected character '+'", i);
        }
        if (opt != 0) {
            const std::size_t start = i;
            if (c == '\'' && has(JSONParseOptions::singleQuotes)) {
                std::string_view text;
                if (!parseString(Quote::straightSingle, text)) return false;
                ::new (slot) JSONValue(JSONValue::string(text, arena));
                record(JSONRepairKind::singleQuotes, start, snippet(start, i));
                return true;
            }
            if (const auto smart = smartQuote(i)) {
                std::string_view text;
                if (!parseString(*smart, text)) return false;
                ::new (slot) JSONValue(JSONValue::string(text, arena));
                record(JSONRepairKind::smartQuotes, start, snippet(start, i));
                return true;
            }
            if ((opt & (JSONParseOptions::foreignLiterals.rawValue | JSONParseOptions::nonFiniteNumbers.rawValue)) &&
                isIdentifierStart(i))
                return parseWord(slot);
        }
        switch (c) {
        case 't':
            if (!expectLiteral("true")) return false;
            ::new (slot) JSONValue(JSONValue::boolean(true));
            return true;
        case 'f':
            if (!expectLiteral("false")) return false;
            ::new (slot) JSONValue(JSONValue::boolean(false));
            return true;
        case 'n':
            if (!expectLiteral("null")) return false;
            ::new (slot) JSONValue(JSONValue::null());
            return true;
        default:
            return fail("Unexpected character '" + MessageQuote::excerpt(Unicode::scalarText(slice(0, n), i)) + "'", i);
        }
    }

    bool expectLiteral(std::string_view literal) {
        const std::size_t start = i;
        for (const char expected : literal) {
            if (i >= n || s[i] != static_cast<unsigned char>(expected))
                return fail("Invalid literal, expected '" + std::string(literal) + "'", start);
            ++i;
        }
        return true;
    }

    // Arrays of numbers are common and long: a run of short numbers
    // separated by bare commas, from i (after a comma) on, is read in a loop
    // of its own. Gives false when none starts at i; otherwise i is after
    // the last number of the run, and the general loop takes what follows.
    bool readNumberRun() {
        if (!readShortNumber(nextSlot())) return false;
        for (;;) {
            ++valueTop;
            ++nodes;
            if (i >= n || s[i] != ',') return true;
            ++i;
            if (!readShortNumber(nextSlot())) {
                --i;  // the comma is read again by the general loop
                return true;
            }
        }
    }

    // A number that ends within 14 bytes and within the 16 bytes at i: an
    // optional minus, integer digits without a leading zero and an optional
    // fraction, followed by a byte that cannot continue a number. It is
    // validated from one 16-byte load and stored inline straight from the
    // input. Anything else (exponents, long numbers, errors, the end of the
    // input near) gives false before anything is read, and the general reader
    // takes it.
    bool readShortNumber(JSONValue* slot) noexcept {
#if defined(__SSE2__)
        if (i + 16 > n) return false;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i offsets = _mm_sub_epi8(v, _mm_set1_epi8('0'));
        const __m128i digitBytes = _mm_cmpeq_epi8(_mm_min_epu8(offsets, _mm_set1_epi8(9)), offsets);
        const auto digits = static_cast<unsigned>(_mm_movemask_epi8(digitBytes));
        unsigned k = s[i] == '-' ? 1 : 0;
        const auto integerDigits = static_cast<unsigned>(std::countr_one(digits >> k));
        if (integerDigits == 0 || (integerDigits > 1 && s[i + k] == '0')) return false;
        k += integerDigits;
        if (k > 14) return false;
        unsigned char next = s[i + k];
        if (next == '.') {
            const auto fractionDigits = static_cast<unsigned>(std::countr_one(digits >> (k + 1)));
            if (fractionDigits == 0) return false;
            k += 1 + fractionDigits;
            if (k > 14) return false;
            next = s[i + k];
        }
        if (next == 'e' || next == 'E') return false;
        ::new (slot) JSONValue(JSONValue::shortNumberFromPadded(reinterpret_cast<const char*>(s + i), k));
        i += k;
        return true;
#else
        (void)slot;
        return false;
#endif
    }

    bool parseNumber() {
        if (s[i] == '-') ++i;
        if (i >= n || !isDigit(s[i])) return fail("Invalid number", i);
        if (s[i] == '0') {
            ++i;
            if (i < n && isDigit(s[i])) return fail("Leading zeros are not allowed", i);
        } else {
            while (i < n && isDigit(s[i])) ++i;
        }
        if (i < n && s[i] == '.') {
            ++i;
            if (i >= n || !isDigit(s[i])) return fail("Expected digit after decimal point", i);
            while (i < n && isDigit(s[i])) ++i;
        }
        if (i < n && (s[i] == 'e' || s[i] == 'E')) {
            ++i;
            if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
            if (i >= n || !isDigit(s[i])) return fail("Expected digit in exponent", i);
            while (i < n && isDigit(s[i])) ++i;
        }
        return true;
    }

    // --- Strings

    // Reads a double-quoted string at i. Most keys and many values are short
    // plain ASCII: those are taken from one 16-byte load, inline at the caller.
    bool readString(std::string_view& result) {
#if defined(__SSE2__)
        if (i + 17 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 1));
            const __m128i control = _mm_set1_epi8(0x1F);
            const __m128i hits = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
                _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
            const auto stops = static_cast<unsigned>(_mm_movemask_epi8(hits) | _mm_movemask_epi8(v));
            if (stops != 0) {
                const auto length = static_cast<std::size_t>(std::countr_zero(stops));
                if (s[i + 1 + length] == '"') {
                    result = slice(i + 1, i + 1 + length);
                    i += length + 2;
                    return true;
                }
            }
        }
#endif
        return parseString(Quote::straightDouble, result);
    }

    // Reads a string whose opening quote is at i. The contents are a view of
    // the input when the string needs no decoding, otherwise of a buffer that
    // stays valid until the next string is read.
    bool parseString(Quote quote, std::string_view& result) {
        const std::size_t q = i;
        i += (quote == Quote::smartDouble || quote == Quote::smartSingle) ? 3 : 1;
        const std::size_t start = i;
        bool nonASCII = false;
        if (quote == Quote::straightDouble) {
            i = scanPlainRun(s, n, i, nonASCII);
            if (i >= n) return fail("Unterminated string", q);
            if (s[i] == '"') {
                result = plainContents(start, i, nonASCII);
                ++i;
                return true;
            }
        } else {
            for (; i < n; ++i) {
                const unsigned char c = s[i];
                if (c == '\\' || c < 0x20 || closerLength(quote, i) != 0) break;
                nonASCII |= c >= 0x80;
            }
            if (i >= n) return fail("Unterminated string", q);
            if (const std::size_t length = closerLength(quote, i)) {
                result = plainContents(start, i, nonASCII);
                i += length;
                return true;
            }
        }
        buffer.assign(reinterpret_cast<const char*>(s + start), i - start);
        return parseEscapedString(quote, q, nonASCII, result);
    }

    // The bytes of the closing quote at k, or 0 when there is none there.
    std::size_t closerLength(Quote quote, std::size_t k) const noexcept {
        switch (quote) {
        case Quote::straightDouble: return s[k] == '"' ? 1 : 0;
        case Quote::straightSingle: return s[k] == '\'' ? 1 : 0;
        case Quote::smartDouble: return s[k] == 0xE2 && k + 2 < n && s[k + 1] == 0x80 && s[k + 2] == 0x9D ? 3 : 0;
        case Quote::smartSingle: return s[k] == 0xE2 && k + 2 < n && s[k + 1] == 0x80 && s[k + 2] == 0x99 ? 3 : 0;
        }
        return 0;
    }

    std::string_view plainContents(std::size_t from, std::size_t to, bool nonASCII) {
        if (!nonASCII || Unicode::isValidUTF8(slice(from, to))) return slice(from, to);
        repaired.clear();
        Unicode::appendValidUTF8(repaired, slice(from, to));
        return repaired;
    }

    std::string_view bufferContents(bool nonASCII) {
        if (!nonASCII || Unicode::isValidUTF8(buffer)) return buffer;
        repaired.clear();
        Unicode::appendValidUTF8(repaired, buffer);
        return repaired;
    }

    // The rest of a string from the first escape or control byte at i, decoded into buffer.
    bool parseEscapedString(Quote quote, std::size_t q, bool nonASCII, std::string_view& result) {
        for (;;) {
            if (i >= n) return fail("Unterminated string", q);
            const unsigned char c = s[i];
            if (const std::size_t length = closerLength(quote, i)) {
                i += length;
                result = bufferContents(nonASCII);
                return true;
            }
            if (c == '\\') {
                if (i + 1 >= n) return fail("Unterminated string", q);
                if (!parseEscape()) return false;
                continue;
            }
            if (c < 0x20) {
                if (!has(JSONParseOptions::controlCharacters)) return fail("Unescaped control character in string", i);
                record(JSONRepairKind::controlCharacter, i, controlCharacterName(c));
                buffer.push_back(static_cast<char>(c));
                ++i;
                continue;
            }
            // A run of ordinary bytes up to the next quote, backslash or control byte.
            const std::size_t run = i;
            if (quote == Quote::straightDouble) {
                i = scanPlainRun(s, n, i, nonASCII);
            } else {
                while (i < n && s[i] != '\\' && s[i] >= 0x20 && closerLength(quote, i) == 0) {
                    nonASCII |= s[i] >= 0x80;
                    ++i;
                }
            }
            buffer.append(reinterpret_cast<const char*>(s + run), i - run);
        }
    }

    static std::string controlCharacterName(unsigned char c) {
        if (c == 0x09) return "tab";
        if (c == 0x0A || c == 0x0D) return "line break";
        static constexpr char hex[] = "0123456789ABCDEF";
        return std::string{'U', '+', '0', '0', hex[c >> 4], hex[c & 0xF]};
    }

    // One escape; i is at the backslash, which is not the last byte.
    bool parseEscape() {
        const unsigned char e = s[i + 1];
        char decoded;
        switch (e) {
        case '"': decoded = '"'; break;
        case '\\': decoded = '\\'; break;
        case '/': decoded = '/'; break;
        case 'b': decoded = '\b'; break;
        case 'f': decoded = '\f'; break;
        case 'n': decoded = '\n'; break;
        case 'r': decoded = '\r'; break;
        case 't': decoded = '\t'; break;
        case 'u': return parseUnicodeEscape();
        case '\'':
            if (has(JSONParseOptions::singleQuotes)) {
                decoded = '\'';
                break;
            }
            [[fallthrough]];
        default: return fail("Invalid escape '\\" + Unicode::scalarText(slice(0, n), i + 1) + "'", i + 1);
        }
        buffer.push_back(decoded);
        i += 2;
        return true;
    }

    bool parseUnicodeEscape() {
        const std::size_t backslash = i;
        i += 2;
        std::uint32_t unit;
        if (!parseHex4(unit)) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (!(i + 1 < n && s[i] == '\\' && s[i + 1] == 'u')) return fail("Unpaired surrogate", backslash);
            i += 2;
            std::uint32_t low;
            if (!parseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("Invalid low surrogate", backslash);
            unit = 0x10000 + ((unit & 0x3FF) << 10) + (low & 0x3FF);
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return fail("Unpaired surrogate", backslash);
        }
        Unicode::appendUTF8(buffer, static_cast<char32_t>(unit));
        return true;
    }

    bool parseHex4(std::uint32_t& out) {
        std::uint32_t value = 0;
        for (int k = 0; k < 4; ++k) {
            if (i >= n) return fail("Invalid \\u escape", n);
            const unsigned char c = s[i];
            std::uint32_t digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return fail("Invalid \\u escape", i);
            }
            value = value * 16 + digit;
            ++i;
        }
        out = value;
        return true;
    }

    // --- Lenient readers

    // The quote kind of a smart quote at k (only with the smart-quote option).
    std::optional<Quote> smartQuote(std::size_t k) const noexcept {
        if (!has(JSONParseOptions::smartQuotes) || s[k] != 0xE2 || k + 2 >= n || s[k + 1] != 0x80) return std::nullopt;
        switch (s[k + 2]) {
        case 0x9C:
        case 0x9D: return Quote::smartDouble;
        case 0x98:
        case 0x99: return Quote::smartSingle;
        default: return std::nullopt;
        }
    }

    bool isIdentifierScalar(std::size_t k, std::size_t& length, bool allowDigits) const noexcept {
        const unsigned char c = s[k];
        if (c < 0x80) {
            length = 1;
            return isASCIIIdentifierStart(c) || (allowDigits && isDigit(c));
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(slice(0, n), k);
        length = d.length;
        return !d.malformed && Unicode::isLetter(d.scalar);
    }

    bool isIdentifierStart(std::size_t k) const noexcept {
        std::size_t length;
        return k < n && isIdentifierScalar(k, length, false);
    }

    void scanIdentifier() noexcept {
        std::size_t length;
        while (i < n && isIdentifierScalar(i, length, true)) i += length;
    }

    bool canStartValue(std::size_t k) const noexcept {
        const unsigned char c = s[k];
        if (c == '"' || c == '-' || c == '[' || c == '{' || isDigit(c) || c == 't' || c == 'f' || c == 'n') return true;
        if (c == '\'' && has(JSONParseOptions::singleQuotes)) return true;
        if (c == '+' && has(JSONParseOptions::nonFiniteNumbers)) return true;
        if (smartQuote(k)) return true;
        return opt != 0 && isIdentifierStart(k);
    }

    // A bare word where a value must stand: a literal, a foreign literal or NaN/Infinity.
    bool parseWord(JSONValue* slot) {
        const std::size_t start = i;
        scanIdentifier();
        const std::string_view word = slice(start, i);
        if (word == "true" || word == "false") {
            ::new (slot) JSONValue(JSONValue::boolean(word == "true"));
            return true;
        }
        if (word == "null") {
            ::new (slot) JSONValue(JSONValue::null());
            return true;
        }
        if (has(JSONParseOptions::foreignLiterals)) {
            static constexpr struct {
                std::string_view word;
                int value;  // 1 true, 0 false, -1 null
                std::string_view detail;
            } foreign[] = {
                {"True", 1, "True \u2192 true"},
                {"False", 0, "False \u2192 false"},
                {"None", -1, "None \u2192 null"},
                {"undefined", -1, "undefined \u2192 null"},
            };
            for (const auto& entry : foreign) {
                if (word != entry.word) continue;
                ::new (slot) JSONValue(entry.value < 0 ? JSONValue::null() : JSONValue::boolean(entry.value == 1));
                record(JSONRepairKind::foreignLiteral, start, std::string(entry.detail));
                return true;
            }
        }
        if (has(JSONParseOptions::nonFiniteNumbers) && (word == "NaN" || word == "Infinity"))
            return parseNonFinite(start, "", false, slot);
        switch (word.front()) {
        case 'f': return fail("Invalid literal, expected 'false'", start);
        case 'n': return fail("Invalid literal, expected 'null'", start);
        case 't': return fail("Invalid literal, expected 'true'", start);
        default:
            return fail("Unexpected '" + MessageQuote::excerpt(snippet(start, i)) + "', not a JSON value", start);
        }
    }

    // NaN or Infinity at start, after a sign byte when signed ("-" or "" for a plus).
    bool parseNonFinite(std::size_t start, std::string_view sign, bool signed_, JSONValue* slot) {
        i = start + (signed_ ? 1 : 0);
        const std::size_t wordStart = i;
        if (isIdentifierStart(i)) scanIdentifier();
        const std::string_view word = slice(wordStart, i);
        if (!(word == "Infinity" || (word == "NaN" && !signed_))) return fail("Invalid number", start);
        std::string text(sign);
        text += word;
        std::string detail = text + " \u2192 ";
        if (has(JSONParseOptions::nonFiniteAsNull)) {
            ::new (slot) JSONValue(JSONValue::null());
            detail += "null";
        } else {
            ::new (slot) JSONValue(JSONValue::string(text, arena));
            detail += '"' + text + '"';
        }
        record(JSONRepairKind::nonFiniteNumber, start, std::move(detail));
        return true;
    }

    // --- Documents

    bool skipByteOrderMark() noexcept {
        if (i + 3 <= n && s[i] == 0xEF && s[i + 1] == 0xBB && s[i + 2] == 0xBF) i += 3;
        return true;
    }

    bool document(JSONValue& out) {
        skipByteOrderMark();
        if (!skipWhitespace()) return false;
        if (i >= n) return fail("Empty input", n);
        parser.firstValueOffset_ = static_cast<std::int64_t>(i);
        if (!parseValue(out)) return false;
        if (!skipWhitespace()) return false;
        if (i < n)
            return fail(
                "Unexpected '" + MessageQuote::excerpt(Unicode::scalarText(slice(0, n), i)) + "' after JSON value", i);
        return true;
    }

    bool elementList(std::vector<JSONValue>& out) {
        for (;;) {
            if (!skipWhitespace()) return false;
            if (i >= n) return fail("Unexpected end of input", n);
            JSONValue value;
            if (!parseValue(value)) return false;
            out.push_back(std::move(value));
            if (!skipWhitespace()) return false;
            if (i >= n) return true;
            if (s[i] != ',') return fail("Expected ',' between values", i);
            ++i;
        }
    }

    bool documents(std::vector<JSONValue>& out) {
        skipByteOrderMark();
        if (!skipWhitespace()) return false;
        if (i >= n) return fail("Empty input", n);
        parser.firstValueOffset_ = static_cast<std::int64_t>(i);
        for (;;) {
            JSONValue value;
            if (!parseValue(value)) return false;
            out.push_back(std::move(value));
            crossedBreak = false;
            if (!skipWhitespace()) return false;
            if (i >= n) return true;
            if (!crossedBreak || !canStartValue(i))
                return fail(
                    "Unexpected '" + MessageQuote::excerpt(Unicode::scalarText(slice(0, n), i)) + "' after JSON value",
                    i);
        }
    }
};

// --- JSONParser

JSONParser::JSONParser(std::string_view text, JSONParseOptions options, std::int64_t maxDepth) noexcept
    : text_(text), options_(options), maxDepth_(maxDepth) {}

namespace {
constexpr std::string_view outOfMemoryMessage = "Not enough memory to read this document";
}

Expected<JSONValue, JSONParseError> JSONParser::parseDocument() {
    Reader reader(*this);
    JSONValue value;
    bool ok;
    try {
        ok = reader.document(value);
    } catch (const std::bad_alloc&) {
        ok = reader.fail(std::string(outOfMemoryMessage), reader.i);
    }
    reader.finish();
    if (!ok) return Unexpected(reader.error());
    return value;
}

Expected<std::vector<JSONValue>, JSONParseError> JSONParser::parseDocuments() {
    Reader reader(*this);
    std::vector<JSONValue> list;
    bool ok;
    try {
        ok = reader.documents(list);
    } catch (const std::bad_alloc&) {
        ok = reader.fail(std::string(outOfMemoryMessage), reader.i);
    }
    reader.finish();
    if (!ok) return Unexpected(reader.error());
    return list;
}

Expected<std::vector<JSONValue>, JSONParseError> JSONParser::parseElements() {
    Reader reader(*this);
    std::vector<JSONValue> list;
    bool ok;
    try {
        ok = reader.elementList(list);
    } catch (const std::bad_alloc&) {
        ok = reader.fail(std::string(outOfMemoryMessage), reader.i);
    }
    reader.finish();
    if (!ok) return Unexpected(reader.error());
    return list;
}

Expected<JSONValue, JSONParseError> JSONParser::parse(std::string_view text) {
    JSONParser parser(text);
    return parser.parseDocument();
}

std::optional<JSONParseError> JSONParser::firstError(std::string_view text) {
    auto result = parse(text);
    if (result) return std::nullopt;
    return std::move(result).error();
}

JSONParser::Location JSONParser::location(std::int64_t byteOffset) const noexcept {
    return location(text_, byteOffset);
}

JSONParser::Location JSONParser::location(std::string_view text, std::int64_t byteOffset) noexcept {
    LocationScanner scanner(text);
    return scanner.advance(byteOffset);
}

void JSONParser::recordRepair(JSONRepairKind kind, std::int64_t byteOffset, std::string detail) {
    repairCounts_[kind] += 1;
    if (repairOffsets_.size() < JSONRepairReport::maxListed)
        repairOffsets_.push_back(RecordedRepair{kind, byteOffset, std::move(detail)});
}

std::string JSONParser::snippet(std::int64_t from, std::int64_t to, std::int64_t limit) const {
    const auto n = static_cast<std::int64_t>(text_.size());
    const std::int64_t end = std::clamp<std::int64_t>(to, 0, n);
    const std::int64_t begin = std::clamp<std::int64_t>(from, 0, end);
    const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
    std::string out;
    if (end - begin <= std::max<std::int64_t>(limit, 0)) {
        Unicode::appendValidUTF8(out, text_.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
        return out;
    }
    std::int64_t cut = begin + std::max<std::int64_t>(limit, 0);
    while (cut > begin && (s[cut] & 0xC0) == 0x80) --cut;
    Unicode::appendValidUTF8(out, text_.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(cut - begin)));
    out += "\u2026";
    return out;
}

JSONRepairReport JSONParser::repairReport() const {
    if (repairOffsets_.empty() && repairCounts_.empty()) return JSONRepairReport::none();
    std::vector<std::size_t> order(repairOffsets_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return repairOffsets_[a].offset < repairOffsets_[b].offset;
    });
    JSONRepairReport report;
    report.repairs.reserve(order.size());
    LocationScanner scanner(text_);
    for (const std::size_t index : order) {
        const RecordedRepair& recorded = repairOffsets_[index];
        const Location loc = scanner.advance(recorded.offset);
        report.repairs.push_back(JSONRepair{recorded.kind, loc.line, loc.column, recorded.detail,
                                            static_cast<std::int64_t>(report.repairs.size())});
    }
    report.counts = repairCounts_;
    return report;
}

namespace JSONTool {

Expected<JSONValue, JSONParseError> parse(std::string_view text) { return JSONParser::parse(text); }

std::optional<JSONParseError> validate(std::string_view text) { return JSONParser::firstError(text); }

}  // namespace JSONTool

}  // namespace tinkerdesk
