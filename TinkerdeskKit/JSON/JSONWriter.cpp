#include "TinkerdeskKit/JSON/JSONWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/RunOnThreads.h"

namespace tinkerdesk {

namespace {

struct JSONIndentCase {
    JSONIndent value;
    std::string_view rawValue;
    std::string_view unit;
};

constexpr std::array<JSONIndentCase, 3> indentCases = {{
    {JSONIndent::twoSpaces, "2 spaces", "  "},
    {JSONIndent::fourSpaces, "4 spaces", "    "},
    {JSONIndent::tab, "Tab", "\t"},
}};

}  // namespace

std::string_view rawValue(JSONIndent indent) noexcept { return enumEntry(indentCases, indent).rawValue; }

std::optional<JSONIndent> jsonIndent(std::string_view text) noexcept { return enumFromRawValue(indentCases, text); }

std::string_view indentUnit(JSONIndent indent) noexcept { return enumEntry(indentCases, indent).unit; }

namespace {

// ---------------------------------------------------------------------------
// String escaping

// The escape of each byte below 0x20 and of '"' and '\\', padded to eight
// bytes so it can be stored with one fixed-width copy; length 0 means the byte
// is copied as it is.
struct EscapeTable {
    char text[256][8] = {};
    unsigned char length[256] = {};
};

constexpr EscapeTable makeEscapeTable() {
    EscapeTable table;
    constexpr char hex[] = "0123456789abcdef";
    for (int c = 0; c < 0x20; ++c) {
        char* t = table.text[c];
        t[0] = '\\';
        t[1] = 'u';
        t[2] = '0';
        t[3] = '0';
        t[4] = hex[c >> 4];
        t[5] = hex[c & 0xF];
        table.length[c] = 6;
    }
    const unsigned char shortEscapes[][2] = {{'\b', 'b'}, {'\t', 't'}, {'\n', 'n'}, {'\f', 'f'},
                                             {'\r', 'r'}, {'"', '"'},  {'\\', '\\'}};
    for (const auto& e : shortEscapes) {
        table.text[e[0]][0] = '\\';
        table.text[e[0]][1] = static_cast<char>(e[1]);
        for (int k = 2; k < 8; ++k) table.text[e[0]][k] = 0;
        table.length[e[0]] = 2;
    }
    return table;
}

constexpr EscapeTable escapeTable = makeEscapeTable();

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highBits = 0x8080808080808080ULL;

// Eight bytes in memory order as a little-endian word, so that the lowest
// set bit of a mask belongs to the first byte.
inline std::uint64_t loadWord(const char* p) noexcept {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// A mask whose lowest set high bit marks the first byte of word that is '"',
// '\\' or below 0x20. Borrows can raise false bits, but only above a true
// one, so the lowest bit is exact and a mask cut to the first k bytes is too.
inline std::uint64_t specialBytes(std::uint64_t word) noexcept {
    const std::uint64_t quote = word ^ (ones * '"');
    const std::uint64_t backslash = word ^ (ones * '\\');
    const std::uint64_t zeroQuote = (quote - ones) & ~quote;
    const std::uint64_t zeroBackslash = (backslash - ones) & ~backslash;
    const std::uint64_t control = (word - ones * 0x20) & ~word;
    return (zeroQuote | zeroBackslash | control) & highBits;
}

// The first k bytes of a word (k in 0...8).
[[maybe_unused]] inline std::uint64_t firstBytes(std::size_t k) noexcept {
    return k >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * k)) - 1;
}

inline bool needsEscape(unsigned char c) noexcept { return escapeTable.length[c] != 0; }

#if defined(__SSE2__)
// Bit k set when byte k of the sixteen at p is '"', '\\' or below 0x20.
inline unsigned specialMask16(const char* p) noexcept {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i quote = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"'));
    const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
    const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(0x1F)), _mm_set1_epi8(0x1F));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quote, backslash), control)));
}
#endif

// The offset of the first byte of text at or after from that needs escaping,
// or text.size() when there is none.
inline std::size_t nextSpecial(std::string_view text, std::size_t from) noexcept {
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
#if defined(__SSE2__)
    while (i + 16 <= n) {
        const unsigned mask = specialMask16(data + i);
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(mask));
        i += 16;
    }
    if (i < n && n >= 16) {
        // The last sixteen bytes, overlapping ones already found clean.
        const unsigned mask = specialMask16(data + n - 16) >> (16 - (n - i));
        return mask != 0 ? i + static_cast<std::size_t>(__builtin_ctz(mask)) : n;
    }
#endif
    while (i + 8 <= n) {
        const std::uint64_t mask = specialBytes(loadWord(data + i));
        if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctzll(mask) >> 3);
        i += 8;
    }
    while (i < n && !needsEscape(static_cast<unsigned char>(data[i]))) ++i;
    return i;
}

// Texts of up to 14 bytes live inside their 16-byte JSONValue or JSONText, so
// when a text starts at its own object all sixteen bytes there are readable:
// such a text is checked with one or two block tests and copied with one
// fixed-width store, with no loop and no call.
struct Text {
    std::string_view view;
    bool inlineInObject;
};

template <class Object>
inline Text textOf(std::string_view view, const Object& object) noexcept {
    static_assert(sizeof(Object) == 16);
    return {view, view.data() == reinterpret_cast<const char*>(&object)};
}

inline bool inlineNeedsEscape(const Text& text) noexcept {
    const char* p = text.view.data();
    const std::size_t n = text.view.size();
#if defined(__SSE2__)
    return (specialMask16(p) & ((1u << n) - 1)) != 0;
#else
    const std::uint64_t low = specialBytes(loadWord(p)) & firstBytes(n);
    const std::uint64_t high = n > 8 ? specialBytes(loadWord(p + 8)) & firstBytes(n - 8) : 0;
    return (low | high) != 0;
#endif
}

// The length of the literal of text, quotes included.
std::size_t quotedSize(std::string_view text) noexcept {
    std::size_t size = text.size() + 2;
    std::size_t i = nextSpecial(text, 0);
    while (i < text.size()) {
        size += escapeTable.length[static_cast<unsigned char>(text[i])] - 1u;
        i = nextSpecial(text, i + 1);
    }
    return size;
}

inline std::size_t quotedSize(const Text& text) noexcept {
    if (text.inlineInObject && !inlineNeedsEscape(text)) return text.view.size() + 2;
    return quotedSize(text.view);
}

// Writes the literal of text at p, which has room for quotedSize(text) bytes
// plus 8; gives the end.
char* writeQuoted(char* p, std::string_view text) noexcept {
    *p++ = '"';
    const char* data = text.data();
    const std::size_t n = text.size();
    std::size_t start = 0;
    std::size_t i = nextSpecial(text, 0);
    while (i < n) {
        std::memcpy(p, data + start, i - start);
        p += i - start;
        const auto c = static_cast<unsigned char>(data[i]);
        std::memcpy(p, escapeTable.text[c], 8);  // fixed width; only length[c] bytes count
        p += escapeTable.length[c];
        start = i + 1;
        i = nextSpecial(text, start);
    }
    std::memcpy(p, data + start, n - start);
    p += n - start;
    *p++ = '"';
    return p;
}

// The same with room for 16 more bytes.
inline char* writeQuoted(char* p, const Text& text) noexcept {
    if (text.inlineInObject && !inlineNeedsEscape(text)) {
        p[0] = '"';
        std::memcpy(p + 1, text.view.data(), 16);
        p[1 + text.view.size()] = '"';
        return p + 2 + text.view.size();
    }
    return writeQuoted(p, text.view);
}

// ---------------------------------------------------------------------------
// Output sinks. One traversal serves both writing into a string grown ahead
// of each step and appending to a string under a byte budget.

// Fixed-width writes may store up to this many bytes past the text they mean
// to write; every buffer written into carries that much room at its end.
constexpr std::size_t slack = 32;

// Entry k of the indentation is a line feed and k units. All entries are
// prefixes of one text, which keeps slack readable bytes after the longest
// entry asked for so far.
class IndentCache {
public:
    explicit IndentCache(std::string_view unit) : unit_(unit) {}

    std::size_t entrySize(std::int64_t level) const noexcept {
        return 1 + static_cast<std::size_t>(level) * unit_.size();
    }

    // The text holding every entry up to level; valid until the next call.
    const char* upTo(std::int64_t level) {
        const std::size_t wanted = entrySize(level) + slack;
        if (text_.size() < wanted) grow(wanted);
        return text_.data();
    }

private:
    void grow(std::size_t wanted) {
        const std::size_t target = std::max<std::size_t>({wanted, text_.size() * 2, 256});
        text_.reserve(target + unit_.size());
        if (text_.empty()) text_.push_back('\n');
        const bool oneRepeatedByte =
            !unit_.empty() && unit_.find_first_not_of(unit_.front()) == std::string_view::npos;
        if (unit_.empty() || oneRepeatedByte) text_.resize(target, unit_.empty() ? ' ' : unit_.front());
        else while (text_.size() < target) text_.append(unit_);
    }

    std::string_view unit_;
    std::string text_;
};

// null, true and false padded to eight bytes for one fixed-width copy.
struct Keyword {
    char text[8];
    std::size_t size;
};
constexpr Keyword nullKeyword{{'n', 'u', 'l', 'l'}, 4};
constexpr Keyword trueKeyword{{'t', 'r', 'u', 'e'}, 4};
constexpr Keyword falseKeyword{{'f', 'a', 'l', 's', 'e'}, 5};

// Sinks are small values that the traversal copies into a local, so that the
// output position stays in a register instead of being reloaded after every
// byte stored (a char store may alias anything not provably local).

// The most bytes the literal of text may take: six per byte for a short text
// (every byte a \u escape), the exact count for a long one.
inline std::size_t quotedBound(const Text& text) noexcept {
    if (text.inlineInObject) return 6 * 14 + 2;
    const std::size_t size = text.view.size();
    return size <= 256 ? 6 * size + 2 : quotedSize(text.view);
}

// The stores of the sinks that write at a cursor into room made ahead by
// their ensure(): unchecked, and each may write up to slack bytes past its
// text.
class CursorStores {
public:
    void put(char c) noexcept { *p_++ = c; }
    void put(std::string_view text) noexcept {
        std::memcpy(p_, text.data(), text.size());
        p_ += text.size();
    }
    void put(const Keyword& keyword) noexcept {
        std::memcpy(p_, keyword.text, 8);
        p_ += keyword.size;
    }
    // ": " when pretty, ":" when compact.
    void putSeparator(bool pretty) noexcept {
        std::memcpy(p_, ": ", 2);
        p_ += pretty ? 2 : 1;
    }
    void putNumber(const Text& text) noexcept {
        if (text.inlineInObject) std::memcpy(p_, text.view.data(), 16);
        else std::memcpy(p_, text.view.data(), text.view.size());
        p_ += text.view.size();
    }
    void putQuoted(const Text& text) noexcept { p_ = writeQuoted(p_, text); }
    // entry has slack readable bytes after size.
    void putIndent(const char* entry, std::size_t size) noexcept {
        if (size <= slack) std::memcpy(p_, entry, slack);
        else std::memcpy(p_, entry, size);
        p_ += size;
    }

protected:
    CursorStores(char* p, char* end) noexcept : p_(p), end_(end) {}

    struct Room {
        char* p;
        char* end;
    };

    char* p_;
    char* end_;
};

// Writes into a string that it grows ahead of every step of the traversal,
// so the text is written in one pass without a count first. The traversal
// asks once per step (a member or element, or a closing bracket) for room
// for the most that step can store; the stores themselves are unchecked and
// may write up to slack bytes past their text. The string is longer than the
// text while writing; finish() cuts it.
class GrowingSink : public CursorStores {
public:
    static constexpr bool limited = false;
    // The room a step needs besides its indentation and its long texts:
    // a comma, ": ", an inline key and an inline value text at their worst.
    static constexpr std::size_t stepRoom = 1 + 2 + 2 * (6 * 14 + 2);

    // Writes after the present text of out, in the room reserved for it.
    // The string is lengthened a window at a time, not to the whole expected
    // size at once: lengthening fills with zeros, and a window's zeros are
    // still in the cache when the text overwrites them, where the whole size
    // would be one more pass over memory that no cache holds.
    static constexpr std::size_t window = std::size_t{256} << 10;

    GrowingSink(std::string& out, std::size_t expected)
        : CursorStores(nullptr, nullptr), out_(&out), start_(out.size()) {
        lengthen(out, start_ + std::min(expected, window) + stepRoom + slack);
        p_ = out.data() + start_;
        end_ = out.data() + out.size();
    }

    // Room for bytes more (and slack), grown when short.
    void ensure(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - p_) < bytes + slack) {
            const Room grown = grow(*out_, start_, p_, bytes + slack);
            p_ = grown.p;
            end_ = grown.end;
        }
    }

    // Cuts the string to the text written.
    void finish() { out_->resize(static_cast<std::size_t>(p_ - out_->data())); }

private:
    // Takes and gives positions by value, so that the sink's own address
    // never escapes and its pointers can stay in registers. The string is
    // lengthened by a window within its capacity; the capacity grows by half
    // of what this write has written so far, so that growing costs time in
    // proportion to the text.
    [[gnu::noinline]] static Room grow(std::string& out, std::size_t start, char* p, std::size_t bytes) {
        const std::size_t used = static_cast<std::size_t>(p - out.data());
        if (used + bytes > out.capacity()) {
            out.resize(used);  // only the text is carried over
            out.reserve(used + std::max(bytes, (used - start) / 2 + 4096));
            Memory::adviseLargePages(out.data() + used, out.capacity() - used);
        }
        lengthen(out, std::min(out.capacity(), used + std::max(bytes, window)));
        return {out.data() + used, out.data() + out.size()};
    }

    // Lengthens out within its capacity, mapping in the new pages at once
    // rather than taking a fault per page as the zeros are stored.
    static void lengthen(std::string& out, std::size_t size) {
        if (size > out.size() && size <= out.capacity()) Memory::prefault(out.data() + out.size(), size - out.size());
        out.resize(size);
    }

    std::string* out_;
    std::size_t start_;
};

// Writes a text whose exact length is known into its place in a larger
// buffer, [begin, end), while other threads write the places around it. The
// unchecked stores may run slack bytes past their text, which must not reach
// the next place: the last steps, those that come within their room of the
// end, go to a spill string of their own instead, copied into the place by
// finish(). The sink owns no memory; the spill belongs to the caller.
class RegionSink : public CursorStores {
public:
    static constexpr bool limited = false;

    RegionSink(char* begin, char* end, std::string& spill) noexcept
        : CursorStores(begin, end), regionEnd_(end), spill_(&spill) {}

    void ensure(std::size_t bytes) {
        if (static_cast<std::size_t>(end_ - p_) < bytes + slack) {
            const Room room = spill(bytes + slack);
            p_ = room.p;
            end_ = room.end;
        }
    }

    // Copies the spilled text into the place; gives whether the text filled
    // the place exactly (nothing is copied past its end when it did not).
    bool finish() noexcept {
        if (spillFrom_ == nullptr) return p_ == regionEnd_;
        const std::size_t spilled = static_cast<std::size_t>(p_ - spill_->data());
        if (spilled != static_cast<std::size_t>(regionEnd_ - spillFrom_)) return false;
        std::memcpy(spillFrom_, spill_->data(), spilled);
        return true;
    }

private:
    // The first call moves the writing to the spill; later ones grow it
    // (they come only when the text runs past its measured length).
    [[gnu::noinline]] Room spill(std::size_t bytes) {
        std::size_t used = 0;
        std::size_t wanted;
        if (spillFrom_ == nullptr) {
            spillFrom_ = p_;
            wanted = static_cast<std::size_t>(regionEnd_ - p_) + bytes;
        } else {
            used = static_cast<std::size_t>(p_ - spill_->data());
            wanted = used + bytes;
        }
        if (spill_->size() < wanted) spill_->resize(std::max({wanted, 2 * spill_->size(), std::size_t{4096}}));
        return {spill_->data() + used, spill_->data() + spill_->size()};
    }

    char* regionEnd_;
    char* spillFrom_ = nullptr;
    std::string* spill_;
};

// Appends to a string and answers how long it is, for the byte budget.
class StringSink {
public:
    static constexpr bool limited = true;
    explicit StringSink(std::string& out) noexcept : out_(&out) {}
    void ensure(std::size_t) noexcept {}  // every store checks its own room
    void put(char c) { out_->push_back(c); }
    void put(std::string_view text) { out_->append(text); }
    void put(const Keyword& keyword) { out_->append(keyword.text, keyword.size); }
    void putSeparator(bool pretty) { out_->append(pretty ? ": " : ":"); }
    void putNumber(const Text& text) { out_->append(text.view); }
    void putQuoted(const Text& text) {
        const std::size_t start = out_->size();
        out_->resize(start + quotedSize(text) + slack);
        char* end = writeQuoted(out_->data() + start, text);
        out_->resize(static_cast<std::size_t>(end - out_->data()));
    }
    void putIndent(const char* entry, std::size_t size) { out_->append(entry, size); }
    std::size_t size() const noexcept { return out_->size(); }

private:
    std::string* out_;
};

// A stack whose first N entries live inside it, so that the walks of small
// values (most of those written one by one) allocate nothing.
template <class T, std::size_t N>
class SmallStack {
public:
    bool empty() const noexcept { return size_ == 0; }
    void push(const T& entry) {
        if (size_ < N) local_[size_] = entry;
        else more_.push_back(entry);
        ++size_;
    }
    T pop() noexcept {
        --size_;
        if (size_ < N) return local_[size_];
        T entry = more_.back();
        more_.pop_back();
        return entry;
    }

private:
    T local_[N];
    std::vector<T> more_;
    std::size_t size_ = 0;
};

// ---------------------------------------------------------------------------
// The traversal

// One container being printed: its elements (or members) and the next index.
struct Frame {
    const JSONValue* elements;  // the array's elements, or null for an object
    const JSONMember* members;  // the object's members, or null for an array
    std::size_t count;
    std::size_t next;
};

struct WriteSettings {
    bool pretty;
    std::int64_t depth;
    std::int64_t byteLimit;  // used only by limited sinks
};

// Whether a text of size bytes has reached limit (a negative limit always has).
inline bool reached(std::size_t size, std::int64_t limit) noexcept {
    return limit <= 0 || size >= static_cast<std::uint64_t>(limit);
}

// Containers live in heap blocks of their own, so walking a large tree is
// bound by memory latency. Asking for the blocks of a later sibling ahead
// (its node a few steps ahead, its list of children one step ahead, once the
// node is near) overlaps those waits with writing.
constexpr std::size_t nodeDistance = 3;
constexpr std::size_t childrenDistance = 1;

inline void prefetchNode(const JSONValue& value) noexcept {
    if (const void* node = value.storageAddress()) __builtin_prefetch(node);
}

inline void prefetchChildren(const JSONValue& value) noexcept {
    if (value.isArray()) __builtin_prefetch(value.elements().data());
    else if (value.isObject()) __builtin_prefetch(value.members().data());
}

inline void prefetchAhead(const Frame& frame) noexcept {
    const std::size_t far = frame.next + nodeDistance;
    const std::size_t near = frame.next + childrenDistance;
    if (frame.members != nullptr) {
        if (far < frame.count) prefetchNode(frame.members[far].value);
        if (near < frame.count) prefetchChildren(frame.members[near].value);
    } else {
        if (far < frame.count) prefetchNode(frame.elements[far]);
        if (near < frame.count) prefetchChildren(frame.elements[near]);
    }
}

// The children [from, to) of the outermost container. A range that does not
// start at the first child writes no opening bracket (its first child starts
// with its comma), one that does not reach the last writes no closing one, so
// the texts of consecutive ranges, put one after the other, are the text of
// the whole container.
struct ChildRange {
    std::size_t from = 0;
    std::size_t to = std::numeric_limits<std::size_t>::max();
};

// Writes value through sink. The container being printed is kept in locals
// (current); the stack holds only the frames below it. Gives true when the
// byte budget of a limited sink cut the output short.
template <class Sink>
bool traverse(const JSONValue& value, Sink& outerSink, const WriteSettings& settings, std::string_view unit,
              ChildRange range = {}) {
    Sink sink = outerSink;
    const bool closesOutermost = range.to >= value.childCount();
    IndentCache indents(unit);
    const bool pretty = settings.pretty;
    SmallStack<Frame, 16> below;
    Frame current{nullptr, nullptr, 0, 0};
    bool open = false;               // whether current is a container being printed
    std::int64_t level = settings.depth;  // the level of current
    const char* indentText = pretty ? indents.upTo(level + 1) : nullptr;
    bool cut = false;

    // Prints a scalar or an empty container whole, or the opening bracket of
    // a non-empty container, which becomes current.
    const auto begin = [&](const JSONValue& v) __attribute__((always_inline)) {
        switch (v.kind()) {
        case JSONValueKind::null: sink.put(nullKeyword); return;
        case JSONValueKind::boolean: sink.put(v.boolValue().value_or(false) ? trueKeyword : falseKeyword); return;
        case JSONValueKind::number: sink.putNumber(textOf(v.text(), v)); return;
        case JSONValueKind::string: {
            const Text text = textOf(v.text(), v);
            if constexpr (Sink::limited) {
                const std::int64_t limit = settings.byteLimit;
                if (limit < 0 || text.view.size() > static_cast<std::uint64_t>(limit)) {
                    const std::size_t keep = limit < 0 ? 0 : static_cast<std::size_t>(limit);
                    const std::string_view view = text.view;
                    sink.putQuoted(Text{view.substr(0, Unicode::byteOffsetOfCharacter(view, keep)), false});
                    cut = true;
                    return;
                }
            }
            sink.putQuoted(text);
            return;
        }
        case JSONValueKind::array:
        case JSONValueKind::object: break;
        }
        Frame frame{nullptr, nullptr, 0, 0};
        if (v.isArray()) {
            JSONValue::ElementSpan elements = v.elements();
            if (elements.empty()) {
                sink.put(std::string_view("[]"));
                return;
            }
            frame = Frame{elements.data(), nullptr, elements.size(), 0};
        } else {
            JSONValue::MemberSpan members = v.members();
            if (members.empty()) {
                sink.put(std::string_view("{}"));
                return;
            }
            frame = Frame{nullptr, members.data(), members.size(), 0};
        }
        if (!open) {
            frame.next = std::min(range.from, frame.count);
            frame.count = std::min(range.to, frame.count);
        }
        if (frame.next == 0) sink.put(frame.members != nullptr ? '{' : '[');
        if (open) {
            below.push(current);
            ++level;
            if (pretty) indentText = indents.upTo(level + 1);
        }
        current = frame;
        open = true;
    };

    if constexpr (!Sink::limited) {
        if ((value.isString() || value.isNumber()) && !textOf(value.text(), value).inlineInObject)
            sink.ensure(quotedBound(Text{value.text(), false}));
    }
    begin(value);
    while (open) {
        if constexpr (Sink::limited) {
            if (reached(sink.size(), settings.byteLimit)) {
                outerSink = sink;
                return true;
            }
        }
        if (current.next == current.count) {
            if (closesOutermost || !below.empty()) {
                sink.ensure(1 + (pretty ? indents.entrySize(level) : 0));
                if (pretty) sink.putIndent(indentText, indents.entrySize(level));
                sink.put(current.members != nullptr ? '}' : ']');
            }
            if (below.empty()) {
                open = false;
            } else {
                current = below.pop();
                --level;
            }
            continue;
        }
        if constexpr (!Sink::limited) {
            // Runs of inline numbers in a compact array, the bulk of arrays
            // of numbers, are written by a loop of their own.
            if (!pretty && current.members == nullptr) {
                const JSONValue* const elements = current.elements;
                std::size_t next = current.next;
                while (next < current.count && elements[next].isNumber()) {
                    const Text text = textOf(elements[next].text(), elements[next]);
                    if (!text.inlineInObject) break;
                    sink.ensure(1 + 16);
                    if (next > 0) sink.put(',');
                    sink.putNumber(text);
                    ++next;
                }
                current.next = next;
                if (next == current.count) continue;
            }
        }
        const JSONValue* child;
        const JSONMember* member = nullptr;
        if (current.members != nullptr) {
            member = &current.members[current.next];
            child = &member->value;
        } else {
            child = &current.elements[current.next];
        }
        if constexpr (!Sink::limited) {
            // Room for the whole step: inline texts are within stepRoom,
            // longer ones are counted.
            std::size_t room = GrowingSink::stepRoom + (pretty ? indents.entrySize(level + 1) : 0);
            if (member != nullptr) {
                const Text key = textOf(member->key.view(), member->key);
                if (!key.inlineInObject) room += quotedBound(key);
            }
            if ((child->isString() || child->isNumber()) && !textOf(child->text(), *child).inlineInObject)
                room += quotedBound(Text{child->text(), false});
            sink.ensure(room);
        }
        if (current.next > 0) sink.put(',');
        if (pretty) sink.putIndent(indentText, indents.entrySize(level + 1));
        prefetchAhead(current);
        if (member != nullptr) {
            sink.putQuoted(textOf(member->key.view(), member->key));
            sink.putSeparator(pretty);
        }
        ++current.next;
        begin(*child);
    }
    outerSink = sink;
    return cut;
}

// The exact length of the text traverse writes without a budget, or nothing
// when that takes visiting more than nodeBudget children (the budget left is
// passed back). Order does not
// matter for a sum, so containers are taken from a stack and their children
// summed in one tight loop, with each container's fixed part (brackets,
// commas, line breaks and indentation) added at once.
std::optional<std::size_t> measureWithin(const JSONValue& value, const WriteSettings& settings, std::string_view unit,
                                         std::size_t& nodeBudget) {
    const bool pretty = settings.pretty;
    const std::size_t unitSize = unit.size();
    const std::size_t separatorSize = pretty ? 2 : 1;
    const auto scalarSize = [](const JSONValue& v) -> std::size_t {
        switch (v.kind()) {
        case JSONValueKind::null: return nullKeyword.size;
        case JSONValueKind::boolean: return v.boolValue().value_or(false) ? trueKeyword.size : falseKeyword.size;
        case JSONValueKind::number: return v.text().size();
        case JSONValueKind::string: return quotedSize(textOf(v.text(), v));
        case JSONValueKind::array: return v.elements().empty() ? 2 : 0;
        case JSONValueKind::object: return v.members().empty() ? 2 : 0;
        }
        return 0;
    };
    struct Pending {
        const JSONValue* value;
        std::size_t level;
    };
    const auto isOpenContainer = [](const JSONValue& v) {
        return (v.isArray() && !v.elements().empty()) || (v.isObject() && !v.members().empty());
    };
    if (!isOpenContainer(value)) return scalarSize(value);

    std::size_t size = 0;
    SmallStack<Pending, 32> pending;
    pending.push({&value, static_cast<std::size_t>(settings.depth)});
    while (!pending.empty()) {
        const Pending container = pending.pop();
        const std::size_t level = container.level;
        const std::size_t count = container.value->childCount();
        if (count > nodeBudget) return std::nullopt;
        nodeBudget -= count;
        if (container.value->isArray()) {
            for (const JSONValue& element : container.value->elements()) {
                if (isOpenContainer(element)) pending.push({&element, level + 1});
                else size += scalarSize(element);
            }
        } else {
            for (const JSONMember& member : container.value->members()) {
                size += quotedSize(textOf(member.key.view(), member.key)) + separatorSize;
                if (isOpenContainer(member.value)) pending.push({&member.value, level + 1});
                else size += scalarSize(member.value);
            }
        }
        size += 2 + (count - 1);  // brackets and commas
        if (pretty) size += count * (1 + unitSize * (level + 1)) + 1 + unitSize * level;
    }
    return size;
}

std::size_t measure(const JSONValue& value, const WriteSettings& settings, std::string_view unit) {
    std::size_t unlimited = std::numeric_limits<std::size_t>::max();
    return *measureWithin(value, settings, unit, unlimited);
}

// The length of the text of value when a few thousand nodes tell it, else a
// guess from the exact lengths of its first children (as many as those
// nodes allow), scaled to all of them, and a little more, since the writer
// grows the string when the guess is short.
std::size_t estimatedSize(const JSONValue& value, const WriteSettings& settings, std::string_view unit) {
    constexpr std::size_t sampledNodes = 4096;
    constexpr std::size_t sampledChildren = 16;
    std::size_t whole = sampledNodes;
    if (const std::optional<std::size_t> exact = measureWithin(value, settings, unit, whole)) return *exact;
    const std::size_t count = value.childCount();
    const WriteSettings inner{settings.pretty, settings.depth + 1, settings.byteLimit};
    const std::size_t perChild = 1 + (settings.pretty ? 1 + unit.size() * static_cast<std::size_t>(inner.depth) : 0);
    std::size_t budget = sampledNodes;
    std::size_t sampled = 0;
    std::size_t bytes = 0;
    while (sampled < std::min(count, sampledChildren)) {
        const JSONValue* child;
        if (value.isArray()) {
            child = &value.elements()[sampled];
        } else {
            const JSONMember& member = value.members()[sampled];
            bytes += quotedSize(textOf(member.key.view(), member.key)) + (settings.pretty ? 2 : 1);
            child = &member.value;
        }
        const std::optional<std::size_t> size = measureWithin(*child, inner, unit, budget);
        if (!size) break;  // a child too large to sample cheaply ends the sample
        bytes += *size + perChild;
        ++sampled;
    }
    if (sampled == 0) return std::size_t{64} << 10;
    const std::size_t average = (bytes + sampled - 1) / sampled;
    const std::size_t guess = average * count + 2 + (settings.pretty ? 1 + unit.size() * static_cast<std::size_t>(settings.depth) : 0);
    return guess + guess / 8;
}

// The exact length of the text traverse writes for range of the children of
// the container value.
std::size_t measureRange(const JSONValue& value, const WriteSettings& settings, std::string_view unit,
                         ChildRange range) {
    const bool pretty = settings.pretty;
    const std::size_t count = value.childCount();
    const std::size_t to = std::min(range.to, count);
    const auto level = static_cast<std::size_t>(settings.depth);
    const WriteSettings inner{pretty, settings.depth + 1, settings.byteLimit};
    const std::size_t perChild = pretty ? 1 + unit.size() * (level + 1) : 0;
    std::size_t size = range.from == 0 ? 1 : 0;
    if (range.to >= count) size += 1 + (pretty ? 1 + unit.size() * level : 0);
    for (std::size_t i = range.from; i < to; ++i) {
        size += perChild + (i > 0 ? 1 : 0);
        const JSONValue* child;
        if (value.isArray()) {
            child = &value.elements()[i];
        } else {
            const JSONMember& member = value.members()[i];
            size += quotedSize(textOf(member.key.view(), member.key)) + (pretty ? 2 : 1);
            child = &member.value;
        }
        size += measure(*child, inner, unit);
    }
    return size;
}

// A large text is written by a few threads at once, each a range of the
// children of the outermost container into its own place of the output:
// walking the tree waits on memory (its nodes, the output's fresh pages) far
// more than it computes, so the waits overlap. The ranges are measured
// first, so every place is known before any is written, and the text is the
// one traverse writes alone, byte for byte. Gives false, leaving out as it
// was, when the value is too small for threads to pay, or in the event the
// texts did not come out at their measured lengths.
constexpr std::size_t maxWriterThreads = 4;
constexpr std::size_t bytesPerWriterThread = JSONTool::parallelWriteBytes / 2;
constexpr std::size_t childrenPerWriterThread = 8;

bool writeInParallel(const JSONValue& value, std::string& out, const WriteSettings& settings, std::string_view unit,
                     std::size_t expected) {
    if (expected < JSONTool::parallelWriteBytes || !value.isContainer()) return false;
    const std::size_t count = value.childCount();
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min<std::size_t>(
        {maxWriterThreads, hardware, expected / bytesPerWriterThread, count / childrenPerWriterThread});
    if (threads < 2) return false;

    std::vector<ChildRange> ranges(threads);
    for (std::size_t t = 0; t < threads; ++t) ranges[t] = ChildRange{count * t / threads, count * (t + 1) / threads};
    std::vector<std::size_t> sizes(threads);
    runOnThreads(threads, [&](std::size_t t) { sizes[t] = measureRange(value, settings, unit, ranges[t]); });
    std::vector<std::size_t> offsets(threads);
    std::size_t total = 0;
    for (std::size_t t = 0; t < threads; ++t) {
        offsets[t] = total;
        total += sizes[t];
    }

    const std::size_t start = out.size();
    try {
        if (start + total + slack > out.capacity()) {
            out.reserve(start + total + slack);
            Memory::adviseLargePages(out.data() + start, out.capacity() - start);
        }
        // Each thread maps in the fresh pages of its own place, so the zeros
        // of lengthening are stored into memory that is already there.
        runOnThreads(threads, [&](std::size_t t) { Memory::prefault(out.data() + start + offsets[t], sizes[t]); });
        out.resize(start + total);
        std::vector<std::string> spills(threads);
        std::vector<char> exact(threads, 0);
        char* const base = out.data() + start;
        runOnThreads(threads, [&](std::size_t t) {
            RegionSink sink(base + offsets[t], base + offsets[t] + sizes[t], spills[t]);
            traverse(value, sink, settings, unit, ranges[t]);
            exact[t] = sink.finish() ? 1 : 0;
        });
        if (std::find(exact.begin(), exact.end(), 0) != exact.end()) {
            out.resize(start);
            return false;
        }
    } catch (...) {
        out.resize(start);
        throw;
    }
    return true;
}

// The whole value appended to out in one pass, into room reserved from an
// estimate and grown when the text runs past it.
void writeWhole(const JSONValue& value, std::string& out, const WriteSettings& settings, std::string_view unit) {
    const std::size_t start = out.size();
    const std::size_t expected = estimatedSize(value, settings, unit);
    if (writeInParallel(value, out, settings, unit, expected)) return;
    if (start + expected + slack > out.capacity()) {
        out.reserve(start + expected + slack);
        Memory::adviseLargePages(out.data() + start, out.capacity() - start);
    }
    GrowingSink sink(out, expected);
    traverse(value, sink, settings, unit);
    sink.finish();
}

}  // namespace

namespace JSONTool {

bool write(const JSONValue& value, std::string& out, bool pretty, std::string_view indentUnit, std::int64_t depth,
           bool sortKeys, std::int64_t byteLimit) {
    if (sortKeys && value.isContainer()) return write(value.sortedKeys(), out, pretty, indentUnit, depth, false, byteLimit);
    const std::string_view unit = pretty ? indentUnit : std::string_view();
    const WriteSettings settings{pretty, depth < 0 ? 0 : depth, byteLimit};
    if (byteLimit == noByteLimit) {
        writeWhole(value, out, settings, unit);
        return false;
    }
    StringSink sink(out);
    return traverse(value, sink, settings, unit);
}

std::size_t writtenSize(const JSONValue& value, bool pretty, std::string_view indentUnit, std::int64_t depth) {
    const std::string_view unit = pretty ? indentUnit : std::string_view();
    const WriteSettings settings{pretty, depth < 0 ? 0 : depth, noByteLimit};
    return measure(value, settings, unit);
}

std::string serialize(const JSONValue& value, bool pretty, JSONIndent indent, bool sortKeys) {
    std::string out;
    write(value, out, pretty, indentUnit(indent), 0, sortKeys, noByteLimit);
    return out;
}

Expected<std::string, JSONParseError> prettyPrint(std::string_view text, JSONIndent indent, bool sortKeys) {
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    Expected<JSONValue, JSONParseError> value = parser.parseDocument();
    if (!value) return Unexpected(std::move(value).error());
    return serialize(*value, true, indent, sortKeys);
}

Expected<std::string, JSONParseError> minify(std::string_view text, bool sortKeys) {
    JSONParser parser(text, JSONParseOptions::strict, JSONParser::maxNestingDepth);
    Expected<JSONValue, JSONParseError> value = parser.parseDocument();
    if (!value) return Unexpected(std::move(value).error());
    return serialize(*value, false, JSONIndent::twoSpaces, sortKeys);
}

std::string quote(std::string_view text) {
    std::string out;
    appendQuoted(out, text);
    return out;
}

void appendQuoted(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + quotedSize(text) + slack);
    char* end = writeQuoted(out.data() + start, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string compactPreview(const JSONValue& value, std::int64_t maxLength) {
    const std::int64_t wanted = maxLength < 0 ? 0 : maxLength;
    // Four bytes per wanted character, and one more character to tell a cut;
    // a length too large for that product means no budget at all.
    const std::int64_t budget = wanted < noByteLimit / 4 - 1 ? (wanted + 1) * 4 : noByteLimit - 1;
    std::string text;
    const bool cut = write(value, text, false, {}, 0, false, budget);
    const auto keep = static_cast<std::size_t>(wanted);
    const std::size_t prefix = Unicode::byteOffsetOfCharacter(text, keep);
    if (prefix < text.size()) {
        text.resize(prefix);
        text += "…";
    } else if (cut) {
        text += "…";
    }
    return text;
}

}  // namespace JSONTool

}  // namespace tinkerdesk
