#pragma once
// The one in-memory form of a JSON document. Objects keep their members as an
// ordered list (duplicates included) and numbers keep their exact source text.
//
// A JSONValue is 16 bytes with value semantics. Strings and numbers of up to 14
// bytes are stored inline; longer texts and all containers live in immutable,
// reference-counted nodes that copies share, so copying is O(1). The mutable
// accessors (mutableElements, mutableMembers) copy a shared node first, so a
// change through one value is never visible through another. Destroying a deep
// tree does not recurse.
//
// A document built in one go (the parser's) can place its nodes in a
// JSONArena: containers then hold their entries inline, in one block with
// their header, and the arena's memory is returned at once when its last node
// is gone. Readers see no difference.

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TinkerdeskKit/JSON/JSONPathComponent.h"

namespace tinkerdesk {

enum class JSONValueKind : std::uint8_t { object, array, string, number, boolean, null };

namespace detail {
struct JSONTextNode;
struct JSONNodeHeader;
}  // namespace detail

// Bulk storage for the nodes of one document built at once. Nodes are carved
// out of large blocks; each node counts as one reference to its arena, and the
// builder holds one more through its JSONArenaRef. Only the builder's thread
// allocates; nodes may be released on any thread. The blocks of a freed arena
// go to a small cache of the thread that freed it, for the next document built
// there (see JSONValue.cpp).
class JSONArena {
public:
    JSONArena(const JSONArena&) = delete;
    JSONArena& operator=(const JSONArena&) = delete;

    void* allocate(std::size_t bytes);
    // Takes over a block from std::malloc or std::realloc to hold one node
    // (a builder's own buffer that already holds the node's entries); it is
    // freed with the arena.
    void adopt(void* mallocBlock);
    void releaseOne() noexcept;
    // Drops count references at once (a teardown that freed count nodes).
    void releaseMany(std::size_t count) noexcept;
    // Frees the blocks the calling thread keeps for its next arenas (for
    // measuring memory from a clean start).
    static void emptyThreadCache() noexcept;

private:
    friend class JSONArenaRef;
    explicit JSONArena(std::size_t firstBlockBytes) noexcept;
    ~JSONArena();
    void makeRoom(std::size_t bytes);
    void addBlock(std::size_t minimum);

    std::atomic<std::size_t> live_{1};
    // Nodes are carved at cursor_; the pages up to end_ are mapped in, the
    // rest of the block up to blockEnd_ is mapped in ahead of the cursor.
    char* cursor_ = nullptr;
    char* end_ = nullptr;
    char* blockEnd_ = nullptr;
    std::size_t nextBlockBytes_;
    struct Block {
        void* memory;
        std::size_t bytes;
    };
    std::vector<Block> blocks_;
    std::vector<void*> adopted_;
};

// The builder's reference to an arena.
class JSONArenaRef {
public:
    // expectedBytes sizes the first blocks (the input length is a good guess).
    explicit JSONArenaRef(std::size_t expectedBytes);
    JSONArenaRef(const JSONArenaRef&) = delete;
    JSONArenaRef& operator=(const JSONArenaRef&) = delete;
    ~JSONArenaRef() { arena_->releaseOne(); }
    JSONArena* get() const noexcept { return arena_; }

private:
    JSONArena* arena_;
};

// An immutable UTF-8 text with the same compact storage as a JSONValue string:
// used for object keys.
class JSONText {
public:
    JSONText() noexcept { clearRaw(); }
    JSONText(std::string_view text);                   // NOLINT: implicit by design
    JSONText(const char* text) : JSONText(std::string_view(text)) {}  // NOLINT
    JSONText(const std::string& text) : JSONText(std::string_view(text)) {}  // NOLINT
    JSONText(std::string_view text, JSONArena* arena);
    JSONText(const JSONText& other) noexcept;
    JSONText(JSONText&& other) noexcept;
    JSONText& operator=(const JSONText& other) noexcept;
    JSONText& operator=(JSONText&& other) noexcept;
    ~JSONText() {
        if (isHeap()) release();
    }

    // Bulk building of a text of at most 14 bytes from a buffer with 16
    // readable bytes at text (a parser's input away from its end): one
    // fixed-width copy instead of a copy of the text's own length.
    static JSONText shortFromPadded(const char* text, std::size_t size) noexcept;

    std::string_view view() const noexcept;
    operator std::string_view() const noexcept { return view(); }  // NOLINT
    std::string str() const { return std::string(view()); }
    std::size_t size() const noexcept { return view().size(); }
    bool empty() const noexcept { return view().empty(); }
    const char* data() const noexcept { return view().data(); }

    // Byte equality. Key comparison under canonical equivalence is
    // Unicode::textEquals; JSONValue::find uses it.
    friend bool operator==(const JSONText& a, const JSONText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const JSONText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const JSONText& a, const char* b) noexcept { return a.view() == std::string_view(b); }

private:
    friend class JSONValue;
    static constexpr std::size_t inlineCapacity = 14;
    static constexpr unsigned char heapMark = 0xFF;

    void clearRaw() noexcept { std::memset(raw_, 0, sizeof raw_); }
    void assign(std::string_view text);
    void release() noexcept;
    void retain() const noexcept;
    bool isHeap() const noexcept { return raw_[14] == heapMark; }
    detail::JSONTextNode* node() const noexcept;

    // Bytes 0-13 inline text or the node pointer; 14 the inline length or
    // heapMark; 15 is left to JSONValue for its kind.
    alignas(8) unsigned char raw_[16];
};

struct JSONMember;

class JSONValue {
public:
    // Lists for building and for copy-on-write edits.
    using Elements = std::vector<JSONValue>;
    using Members = std::vector<JSONMember>;
    // What readers get: a view valid while the value it came from is alive
    // and unchanged (bind a temporary value to a variable before viewing it).
    using ElementSpan = std::span<const JSONValue>;
    using MemberSpan = std::span<const JSONMember>;

    JSONValue() noexcept : kind_(JSONValueKind::null) {}
    // Copies, moves and destruction are always inlined: for most values
    // they are a 16-byte copy or nothing at all.
    [[gnu::always_inline]] JSONValue(const JSONValue& other) noexcept;
    [[gnu::always_inline]] JSONValue(JSONValue&& other) noexcept;
    [[gnu::always_inline]] JSONValue& operator=(const JSONValue& other) noexcept;
    [[gnu::always_inline]] JSONValue& operator=(JSONValue&& other) noexcept;
    [[gnu::always_inline]] ~JSONValue() {
        if (hasStorage()) release();
    }

    static JSONValue null() noexcept { return JSONValue(); }
    static JSONValue boolean(bool value) noexcept;
    static JSONValue string(std::string_view text);
    // The caller gives valid JSON number text; the writer prints it unchanged.
    static JSONValue number(std::string_view text);
    static JSONValue number(std::int64_t value);
    static JSONValue array();
    static JSONValue array(Elements elements);
    static JSONValue object();
    static JSONValue object(Members members);

    // Bulk building: texts and containers placed in arena (or on the heap
    // when it is null). The containers take the entries by moving them out of
    // the given ranges, which are left holding null values and empty keys.
    static JSONValue string(std::string_view text, JSONArena* arena);
    static JSONValue number(std::string_view text, JSONArena* arena);
    // A string or number text of at most 14 bytes from a buffer with 16
    // readable bytes at text: one fixed-width copy.
    static JSONValue shortStringFromPadded(const char* text, std::size_t size) noexcept;
    static JSONValue shortNumberFromPadded(const char* text, std::size_t size) noexcept;
    static JSONValue arrayMovingFrom(JSONValue* first, std::size_t count, JSONArena* arena);
    // An array node made in place in a block from std::malloc or std::realloc
    // that holds arrayBlockHeaderBytes and then the count elements; the
    // arena takes the block over, so the elements are not copied.
    static constexpr std::size_t arrayBlockHeaderBytes = 24;
    static JSONValue arrayInBlock(void* mallocBlock, std::size_t count, JSONArena* arena);
    static JSONValue objectMovingFrom(JSONText* keys, JSONValue* values, std::size_t count, JSONArena* arena);
    // As arrayMovingFrom and objectMovingFrom for a builder whose ranges are
    // raw slots once read: the entries' bytes are taken as they are and the
    // ranges are left as raw memory, never to be destroyed. No source is
    // cleared, so each entry is one copy of its bytes.
    static JSONValue arrayTakingSlots(const JSONValue* first, std::size_t count, JSONArena* arena);
    static JSONValue objectTakingSlots(const JSONText* keys, const JSONValue* values, std::size_t count,
                                       JSONArena* arena);

    JSONValueKind kind() const noexcept { return kind_; }
    bool isObject() const noexcept { return kind_ == JSONValueKind::object; }
    bool isArray() const noexcept { return kind_ == JSONValueKind::array; }
    bool isString() const noexcept { return kind_ == JSONValueKind::string; }
    bool isNumber() const noexcept { return kind_ == JSONValueKind::number; }
    bool isBool() const noexcept { return kind_ == JSONValueKind::boolean; }
    bool isNull() const noexcept { return kind_ == JSONValueKind::null; }
    bool isContainer() const noexcept { return isObject() || isArray(); }

    // The payload of a string, or nothing (a number does not answer).
    std::optional<std::string_view> stringValue() const noexcept;
    // The source text of a number, or nothing.
    std::optional<std::string_view> numberText() const noexcept;
    // The text of a string or a number; empty for every other kind.
    std::string_view text() const noexcept;
    std::optional<bool> boolValue() const noexcept;
    // A number's text read by the C-locale strtod rules (the whole text must be
    // consumed, no leading white space; 1E400 is infinity); nothing otherwise.
    std::optional<double> doubleValue() const;

    // Elements of an array and members of an object; empty for other kinds.
    ElementSpan elements() const noexcept;
    MemberSpan members() const noexcept;
    // Copy-on-write access; the value must be an array (object) already.
    Elements& mutableElements();
    Members& mutableMembers();

    // The value of the first member whose key is canonically equivalent to key;
    // nothing when there is none or this is not an object.
    const JSONValue* find(std::string_view key) const;

    // A copy with the members of every object, at every depth, stably sorted
    // by key in the scalar order of their NFC forms.
    JSONValue sortedKeys() const;

    // Members of an object (duplicates counted) or elements of an array; 0 for scalars.
    std::size_t childCount() const noexcept;
    // This node and every value below it; keys are not nodes.
    std::size_t nodeCount() const;

    // Tree navigation over index paths (positions per level from the root) and
    // component paths (keys and indexes).
    std::optional<std::pair<JSONPathComponent, JSONValue>> child(std::int64_t position) const;
    std::optional<JSONValue> value(const std::vector<std::int64_t>& indexPath) const;
    std::optional<std::vector<JSONPathComponent>> components(const std::vector<std::int64_t>& indexPath) const;
    std::optional<std::vector<std::int64_t>> indexPath(const std::vector<JSONPathComponent>& components) const;

    // Structural equality: same kinds, texts canonically equivalent, numbers
    // compared as text, members compared in order.
    friend bool operator==(const JSONValue& a, const JSONValue& b);

    // True when both values share the same storage (a cheap identity test).
    bool sharesStorageWith(const JSONValue& other) const noexcept;
    // Where a container's node lives, without reading it (for prefetching);
    // null for every other kind.
    const void* storageAddress() const noexcept { return isContainer() ? pointer() : nullptr; }

private:
    friend class JSONText;
    // Whether this value holds a reference to a node (a container, or a text
    // too long to be inline); values without one are copied and dropped as
    // plain bytes.
    bool hasStorage() const noexcept {
        return kind_ < JSONValueKind::string || (kind_ <= JSONValueKind::number && raw_[14] == 0xFF);
    }
    static JSONValue shortText(JSONValueKind kind, const char* text, std::size_t size) noexcept;
    static JSONValue wideInteger(std::int64_t value);
    // All 16 bytes, the kind included, copied or stored as two whole words:
    // a value is never read back with a wide load over bytes just stored one
    // by one, which would stall the load.
    void copyBytes(const JSONValue& other) noexcept {
        std::memcpy(static_cast<void*>(this), static_cast<const void*>(&other), sizeof(JSONValue));
    }
    // high holds bytes 8-14 and, in its top byte, the kind (little-endian).
    // One 16-byte store where there is one, so that whole-value loads that
    // follow are forwarded from it.
    void storeWords(std::uint64_t low, std::uint64_t high) noexcept {
        static_assert(offsetof(JSONValue, kind_) == 15);
#if defined(__SSE2__)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(this),
                         _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low)));
#else
        std::memcpy(static_cast<void*>(this), &low, 8);
        std::memcpy(reinterpret_cast<unsigned char*>(this) + 8, &high, 8);
#endif
    }
    void release() noexcept;
    void retain() const noexcept;
    void copyFrom(const JSONValue& other) noexcept;
    void moveFrom(JSONValue& other) noexcept;
    void* pointer() const noexcept;
    void setPointer(void* p) noexcept;
    detail::JSONNodeHeader* node() const noexcept;
    static void destroyTree(detail::JSONNodeHeader* node, JSONValueKind kind) noexcept;

    // Same layout as JSONText for strings and numbers (bytes 0-14); a node
    // pointer in bytes 0-7 for containers; byte 0 the truth value of a bool.
    alignas(8) unsigned char raw_[15] = {};
    JSONValueKind kind_;
};

static_assert(sizeof(JSONValue) == 16);
static_assert(sizeof(JSONText) == 16);

struct JSONMember {
    JSONText key;
    JSONValue value;

    friend bool operator==(const JSONMember& a, const JSONMember& b);
};


// The node layouts and the hot read accessors are here so that walks over a
// tree (the writer, the tree search) inline them.
namespace detail {

struct JSONTextNode {
    std::atomic<std::uint32_t> refs;
    JSONArena* arena;
    std::size_t size;
    char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
    const char* chars() const noexcept { return reinterpret_cast<const char*>(this + 1); }
};

enum class JSONNodeStorage : std::uint8_t { inlineEntries, vector };

// Every container node starts with this header. Inline nodes (built in bulk)
// hold their entries right after it; vector nodes (built or edited by
// engines) hold a std::vector.
struct JSONNodeHeader {
    std::atomic<std::uint32_t> refs;
    JSONNodeStorage storage;
    JSONArena* arena;
};

struct JSONInlineArrayNode {
    JSONNodeHeader header;
    std::size_t count;
    JSONValue* items() noexcept { return reinterpret_cast<JSONValue*>(this + 1); }
};

struct JSONInlineObjectNode {
    JSONNodeHeader header;
    std::size_t count;
    JSONMember* members() noexcept { return reinterpret_cast<JSONMember*>(this + 1); }
};

struct JSONVectorArrayNode {
    JSONNodeHeader header;
    JSONValue::Elements items;
};

struct JSONVectorObjectNode {
    JSONNodeHeader header;
    JSONValue::Members members;
};

static_assert(sizeof(JSONInlineArrayNode) % alignof(JSONValue) == 0);
static_assert(sizeof(JSONInlineArrayNode) == JSONValue::arrayBlockHeaderBytes);
static_assert(sizeof(JSONInlineObjectNode) % alignof(JSONMember) == 0);


inline JSONTextNode* textNode(const unsigned char* raw) noexcept {
    JSONTextNode* node;
    std::memcpy(&node, raw, sizeof node);
    return node;
}

// Bytes 0-13 hold a text inline with its length in byte 14, or bytes 0-7
// hold a JSONTextNode pointer and byte 14 is 0xFF.
inline std::string_view textView(const unsigned char* raw) noexcept {
    if (raw[14] == 0xFF) {
        const JSONTextNode* node = textNode(raw);
        return {node->chars(), node->size};
    }
    return {reinterpret_cast<const char*>(raw), raw[14]};
}

}  // namespace detail

inline std::string_view JSONText::view() const noexcept { return detail::textView(raw_); }
inline detail::JSONTextNode* JSONText::node() const noexcept { return detail::textNode(raw_); }

inline JSONText::JSONText(const JSONText& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    if (isHeap()) retain();
}

inline JSONText::JSONText(JSONText&& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.clearRaw();
}

namespace detail {

struct TextWords {
    std::uint64_t low;
    std::uint64_t high;
};

// The inline storage of a text of at most 14 bytes (bytes 0-13, cleared past
// the text, the length in byte 14, byte 15 clear) from 16 readable bytes at
// text, as the two little-endian words to store: word loads instead of a copy
// of the text's own length.
inline TextWords shortTextWords(const char* text, std::size_t size) noexcept {
    std::uint64_t low;
    std::uint64_t high;
    std::memcpy(&low, text, 8);
    std::memcpy(&high, text + 8, 8);
    const unsigned bits = static_cast<unsigned>(size) * 8;
    if (size < 8) {
        low &= (std::uint64_t{1} << bits) - 1;
        high = 0;
    } else {
        high &= (std::uint64_t{1} << (bits - 64)) - 1;
    }
    high |= static_cast<std::uint64_t>(size) << 48;
    return {low, high};
}

}  // namespace detail

inline JSONText JSONText::shortFromPadded(const char* text, std::size_t size) noexcept {
    JSONText t;
    if constexpr (std::endian::native == std::endian::little) {
        const detail::TextWords words = detail::shortTextWords(text, size);
        std::memcpy(t.raw_, &words.low, 8);
        std::memcpy(t.raw_ + 8, &words.high, 8);
    } else {
        std::memcpy(t.raw_, text, size);
        t.raw_[14] = static_cast<unsigned char>(size);
    }
    return t;
}

// Copies and moves of values without storage are byte copies; the rest take
// the reference-counting path out of line.
inline JSONValue::JSONValue(const JSONValue& other) noexcept {
    copyBytes(other);
    if (hasStorage()) retain();
}

inline JSONValue::JSONValue(JSONValue&& other) noexcept {
    copyBytes(other);
    other.kind_ = JSONValueKind::null;
}

inline JSONValue& JSONValue::operator=(const JSONValue& other) noexcept {
    if (!hasStorage() && !other.hasStorage()) copyBytes(other);
    else copyFrom(other);
    return *this;
}

inline JSONValue& JSONValue::operator=(JSONValue&& other) noexcept {
    if (this == &other) return *this;
    if (!hasStorage()) {
        copyBytes(other);
        other.kind_ = JSONValueKind::null;
    } else {
        moveFrom(other);
    }
    return *this;
}

namespace detail {

// The eight decimal digits of n < 10^8 as ASCII in one word, the first digit
// in the lowest byte (memory order on little-endian machines), computed in
// registers: halves, quarters and single digits by multiplying with scaled
// reciprocals that are exact over these ranges.
inline std::uint64_t eightDigits(std::uint32_t n) noexcept {
    std::uint64_t x = (n / 10000) | (static_cast<std::uint64_t>(n % 10000) << 32);
    const std::uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // x / 100 for x < 10^4
    x = hundreds | ((x - hundreds * 100) << 16);
    const std::uint64_t tens = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // x / 10 for x < 100
    return tens | ((x - tens * 10) << 8);
}

}  // namespace detail

// Small integers (counters, indices, sums) are composed in registers and
// stored at once: no digit-by-digit stores that a whole-value load would
// read back.
inline JSONValue JSONValue::number(std::int64_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        if (value > -100'000'000 && value < 100'000'000) {
            const bool negative = value < 0;
            const auto magnitude = static_cast<std::uint32_t>(negative ? -value : value);
            std::uint64_t digits = detail::eightDigits(magnitude);
            // Leading zero digits are the low zero bytes; a zero keeps one
            // digit (the bit set above byte 6 stops the count there).
            const unsigned leading = static_cast<unsigned>(std::countr_zero(digits | std::uint64_t{1} << 56)) / 8;
            const unsigned count = 8 - leading;
            digits = (digits >> (8 * leading)) + (0x3030303030303030ULL >> (8 * leading));
            std::uint64_t low = digits;
            std::uint64_t high = 0;
            unsigned size = count;
            if (negative) {
                high = count == 8 ? digits >> 56 : 0;
                low = (digits << 8) | '-';
                ++size;
            }
            JSONValue v;
            v.storeWords(low, high | static_cast<std::uint64_t>(size) << 48 |
                                  static_cast<std::uint64_t>(JSONValueKind::number) << 56);
            return v;
        }
    }
    return wideInteger(value);
}

inline JSONValue JSONValue::shortText(JSONValueKind kind, const char* text, std::size_t size) noexcept {
    JSONValue v;
    if constexpr (std::endian::native == std::endian::little) {
        const detail::TextWords words = detail::shortTextWords(text, size);
        v.storeWords(words.low, words.high | static_cast<std::uint64_t>(kind) << 56);
    } else {
        std::memcpy(v.raw_, text, size);
        v.raw_[14] = static_cast<unsigned char>(size);
        v.kind_ = kind;
    }
    return v;
}

inline JSONValue JSONValue::shortStringFromPadded(const char* text, std::size_t size) noexcept {
    return shortText(JSONValueKind::string, text, size);
}

inline JSONValue JSONValue::shortNumberFromPadded(const char* text, std::size_t size) noexcept {
    return shortText(JSONValueKind::number, text, size);
}

inline void* JSONValue::pointer() const noexcept {
    void* p;
    std::memcpy(&p, raw_, sizeof p);
    return p;
}

inline detail::JSONNodeHeader* JSONValue::node() const noexcept {
    return static_cast<detail::JSONNodeHeader*>(pointer());
}

inline std::optional<std::string_view> JSONValue::stringValue() const noexcept {
    if (kind_ != JSONValueKind::string) return std::nullopt;
    return detail::textView(raw_);
}

inline std::optional<std::string_view> JSONValue::numberText() const noexcept {
    if (kind_ != JSONValueKind::number) return std::nullopt;
    return detail::textView(raw_);
}

inline std::string_view JSONValue::text() const noexcept {
    if (kind_ == JSONValueKind::string || kind_ == JSONValueKind::number) return detail::textView(raw_);
    return {};
}

inline std::optional<bool> JSONValue::boolValue() const noexcept {
    if (kind_ != JSONValueKind::boolean) return std::nullopt;
    return raw_[0] != 0;
}

inline JSONValue::ElementSpan JSONValue::elements() const noexcept {
    if (kind_ != JSONValueKind::array) return {};
    detail::JSONNodeHeader* header = node();
    if (header->storage == detail::JSONNodeStorage::inlineEntries) {
        auto* n = reinterpret_cast<detail::JSONInlineArrayNode*>(header);
        return {n->items(), n->count};
    }
    return reinterpret_cast<detail::JSONVectorArrayNode*>(header)->items;
}

inline JSONValue::MemberSpan JSONValue::members() const noexcept {
    if (kind_ != JSONValueKind::object) return {};
    detail::JSONNodeHeader* header = node();
    if (header->storage == detail::JSONNodeStorage::inlineEntries) {
        auto* n = reinterpret_cast<detail::JSONInlineObjectNode*>(header);
        return {n->members(), n->count};
    }
    return reinterpret_cast<detail::JSONVectorObjectNode*>(header)->members;
}

inline std::size_t JSONValue::childCount() const noexcept {
    switch (kind_) {
    case JSONValueKind::array: return elements().size();
    case JSONValueKind::object: return members().size();
    default: return 0;
    }
}

}  // namespace tinkerdesk
