#include "TinkerdeskKit/JSON/JSONValue.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <new>

#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {


namespace {

using detail::JSONInlineArrayNode;
using detail::JSONInlineObjectNode;
using detail::JSONNodeHeader;
using detail::JSONNodeStorage;
using detail::JSONTextNode;
using detail::JSONVectorArrayNode;
using detail::JSONVectorObjectNode;

constexpr std::size_t inlineCapacity = 14;
constexpr unsigned char heapMark = 0xFF;

void* allocateNode(std::size_t bytes, JSONArena* arena) {
    return arena ? arena->allocate(bytes) : ::operator new(bytes);
}

void freeNode(void* memory, JSONArena* arena) noexcept {
    if (arena) arena->releaseOne();
    else ::operator delete(memory);
}

// Text storage shared by JSONText and JSONValue's string and number cases:
// bytes 0-13 hold the text inline with its length in byte 14, or bytes 0-7
// hold a JSONTextNode pointer and byte 14 is heapMark.


void textAssign(unsigned char* raw, std::string_view text, JSONArena* arena = nullptr) {
    if (text.size() <= inlineCapacity) {
        // An empty view may carry a null pointer, which memcpy must not see.
        if (!text.empty()) std::memcpy(raw, text.data(), text.size());
        raw[14] = static_cast<unsigned char>(text.size());
        return;
    }
    void* memory = allocateNode(sizeof(JSONTextNode) + text.size(), arena);
    auto* node = new (memory) JSONTextNode{{1}, arena, text.size()};
    std::memcpy(node->chars(), text.data(), text.size());
    std::memcpy(raw, &node, sizeof node);
    raw[14] = heapMark;
}


void textRetain(const unsigned char* raw) noexcept {
    if (raw[14] == heapMark) detail::textNode(raw)->refs.fetch_add(1, std::memory_order_relaxed);
}

void textRelease(const unsigned char* raw) noexcept {
    if (raw[14] != heapMark) return;
    JSONTextNode* node = detail::textNode(raw);
    if (node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        JSONArena* arena = node->arena;
        node->~JSONTextNode();
        freeNode(node, arena);
    }
}

}  // namespace

// --- JSONArena

namespace {

// A per-thread cache of the blocks of freed arenas. A document that is parsed
// again and again (the JSON screen reformats as the user types) would
// otherwise get fresh pages for every parse, and the kernel clears each fresh
// page before handing it over: about a fifth of a large parse. A block
// freed on a thread is kept here for the next arena that thread builds, up
// to maxEntries blocks and maxBytes in all; blocks under minBytes go back to
// the allocator, which reuses those itself. Nothing is shared between
// threads: a block freed on another thread goes to that thread's cache, and
// each cache is emptied when its thread ends.
class BlockCache {
public:
    static constexpr std::size_t maxEntries = 16;
    static constexpr std::size_t maxBytes = std::size_t{128} << 20;
    static constexpr std::size_t minBytes = std::size_t{64} << 10;

    BlockCache() = default;
    BlockCache(const BlockCache&) = delete;
    BlockCache& operator=(const BlockCache&) = delete;
    ~BlockCache() {
        clear();
        gone = true;
    }

    // The cache of this thread, or null once the thread's cache is gone
    // (a value released by another thread-local's destructor at thread exit).
    static BlockCache* local() noexcept {
        if (gone) return nullptr;
        thread_local BlockCache cache;
        return &cache;
    }

    // The smallest cached block of at least bytes, taken out, with its size.
    std::optional<std::pair<void*, std::size_t>> take(std::size_t bytes) noexcept {
        std::size_t best = count_;
        for (std::size_t k = 0; k < count_; ++k)
            if (entries_[k].bytes >= bytes && (best == count_ || entries_[k].bytes < entries_[best].bytes)) best = k;
        if (best == count_) return std::nullopt;
        const Entry entry = entries_[best];
        entries_[best] = entries_[--count_];
        total_ -= entry.bytes;
        return std::pair<void*, std::size_t>(entry.memory, entry.bytes);
    }

    void clear() noexcept {
        for (std::size_t k = 0; k < count_; ++k) ::operator delete(entries_[k].memory);
        count_ = 0;
        total_ = 0;
    }

    // Keeps the block when there is room; otherwise frees it.
    void give(void* memory, std::size_t bytes) noexcept {
        if (bytes < minBytes || count_ == maxEntries || total_ + bytes > maxBytes) {
            ::operator delete(memory);
            return;
        }
        entries_[count_++] = Entry{memory, bytes};
        total_ += bytes;
    }

private:
    struct Entry {
        void* memory;
        std::size_t bytes;
    };
    // Trivially destructible, so it can still be read after the cache is gone.
    static thread_local bool gone;

    std::array<Entry, maxEntries> entries_{};
    std::size_t count_ = 0;
    std::size_t total_ = 0;
};

thread_local bool BlockCache::gone = false;

}  // namespace

JSONArena::JSONArena(std::size_t firstBlockBytes) noexcept : nextBlockBytes_(firstBlockBytes) {}

JSONArena::~JSONArena() {
    BlockCache* cache = BlockCache::local();
    for (const Block& block : blocks_) {
        if (cache) cache->give(block.memory, block.bytes);
        else ::operator delete(block.memory);
    }
    for (void* block : adopted_) std::free(block);
}

void JSONArena::adopt(void* mallocBlock) {
    adopted_.push_back(mallocBlock);
    live_.fetch_add(1, std::memory_order_relaxed);
}

JSONArenaRef::JSONArenaRef(std::size_t expectedBytes) {
    // Node storage runs at one to two times the text; start small for small
    // texts and let blocks grow.
    const std::size_t first = std::clamp<std::size_t>(expectedBytes * 2, 256, std::size_t{1} << 20);
    arena_ = new JSONArena(first);
}

void JSONArena::addBlock(std::size_t minimum) {
    const std::size_t bytes = std::max(nextBlockBytes_, minimum);
    nextBlockBytes_ = std::min<std::size_t>(nextBlockBytes_ * 2, std::size_t{32} << 20);
    blocks_.reserve(blocks_.size() + 1);
    BlockCache* cache = BlockCache::local();
    if (auto cached = cache ? cache->take(bytes) : std::nullopt) {
        blocks_.push_back(Block{cached->first, cached->second});
        cursor_ = static_cast<char*>(cached->first);
        end_ = blockEnd_ = cursor_ + cached->second;  // a used block is mapped in already
        return;
    }
    void* block = ::operator new(bytes);
    blocks_.push_back(Block{block, bytes});
    Memory::adviseLargePages(block, bytes);
    cursor_ = end_ = static_cast<char*>(block);
    blockEnd_ = cursor_ + bytes;
}

// Fresh pages are mapped in a stretch at a time just ahead of the cursor,
// not the whole block at once: the last block of a document is seldom
// filled, and its untouched pages then cost nothing.
void JSONArena::makeRoom(std::size_t bytes) {
    constexpr std::size_t stretch = std::size_t{2} << 20;
    if (static_cast<std::size_t>(blockEnd_ - cursor_) < bytes) addBlock(bytes);
    if (static_cast<std::size_t>(end_ - cursor_) >= bytes) return;
    const auto wanted = std::max(stretch, bytes - static_cast<std::size_t>(end_ - cursor_));
    const std::size_t more = std::min(wanted, static_cast<std::size_t>(blockEnd_ - end_));
    Memory::prefault(end_, more);
    end_ += more;
}

void* JSONArena::allocate(std::size_t bytes) {
    bytes = (bytes + 7) & ~std::size_t{7};
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) makeRoom(bytes);
    void* p = cursor_;
    cursor_ += bytes;
    live_.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void JSONArena::releaseOne() noexcept {
    if (live_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void JSONArena::emptyThreadCache() noexcept {
    if (BlockCache* cache = BlockCache::local()) cache->clear();
}

void JSONArena::releaseMany(std::size_t count) noexcept {
    if (count != 0 && live_.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

// --- JSONText

JSONText::JSONText(std::string_view text) {
    clearRaw();
    textAssign(raw_, text);
}

JSONText::JSONText(std::string_view text, JSONArena* arena) {
    clearRaw();
    textAssign(raw_, text, arena);
}

JSONText& JSONText::operator=(const JSONText& other) noexcept {
    if (this != &other) {
        other.retain();
        release();
        std::memcpy(raw_, other.raw_, sizeof raw_);
    }
    return *this;
}

JSONText& JSONText::operator=(JSONText&& other) noexcept {
    if (this != &other) {
        release();
        std::memcpy(raw_, other.raw_, sizeof raw_);
        other.clearRaw();
    }
    return *this;
}

void JSONText::release() noexcept { textRelease(raw_); }
void JSONText::retain() const noexcept { textRetain(raw_); }

// --- JSONValue storage


void JSONValue::setPointer(void* p) noexcept { std::memcpy(raw_, &p, sizeof p); }


void JSONValue::retain() const noexcept {
    switch (kind_) {
    case JSONValueKind::string:
    case JSONValueKind::number: textRetain(raw_); break;
    case JSONValueKind::array:
    case JSONValueKind::object: node()->refs.fetch_add(1, std::memory_order_relaxed); break;
    default: break;
    }
}

void JSONValue::release() noexcept {
    switch (kind_) {
    case JSONValueKind::string:
    case JSONValueKind::number: textRelease(raw_); break;
    case JSONValueKind::array:
    case JSONValueKind::object:
        if (node()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) destroyTree(node(), kind_);
        break;
    default: break;
    }
    kind_ = JSONValueKind::null;
}

// Destroys a container node whose last reference is gone, without recursion:
// children whose last reference this was are taken out of their parents (left
// as null) and queued, so every node is deleted with shallow children only.
// A node or text that holds the only reference to itself (a count of one,
// which no other thread can raise, since raising it takes a reference) is
// freed without an atomic decrement, and the nodes freed from one arena are
// given back to it with one release for them all.
void JSONValue::destroyTree(detail::JSONNodeHeader* root, JSONValueKind rootKind) noexcept {
    struct Pending {
        JSONNodeHeader* node;
        JSONValueKind kind;
    };
    std::vector<Pending> pending;
    JSONArena* batchArena = nullptr;
    std::size_t batched = 0;
    auto freeOne = [&batchArena, &batched](void* memory, JSONArena* arena) {
        if (arena == nullptr) {
            ::operator delete(memory);
            return;
        }
        if (arena != batchArena) {
            if (batchArena != nullptr) batchArena->releaseMany(batched);
            batchArena = arena;
            batched = 0;
        }
        ++batched;
    };
    auto lastReference = [](std::atomic<std::uint32_t>& refs) {
        return refs.load(std::memory_order_acquire) == 1 || refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
    };
    // The text of a string, number or key (bytes 0-14 of raw) dropped.
    auto dropText = [&freeOne, &lastReference](const unsigned char* raw) {
        if (raw[14] != heapMark) return;
        JSONTextNode* text = detail::textNode(raw);
        if (!lastReference(text->refs)) return;
        JSONArena* arena = text->arena;
        text->~JSONTextNode();
        freeOne(text, arena);
    };
    auto adopt = [&pending, &lastReference](JSONValue& child) {
        if (!child.isContainer()) return;
        if (lastReference(child.node()->refs)) {
            try {
                pending.push_back({child.node(), child.kind_});
            } catch (...) {
                // Out of memory while freeing: this child is released recursively instead.
                child.node()->refs.store(1, std::memory_order_relaxed);
                return;
            }
        }
        child.kind_ = JSONValueKind::null;  // its reference has been dropped above
    };
    // A child after adopt: a text, or a container the queue had no room for.
    auto dropRest = [&dropText](JSONValue& child) {
        if (!child.hasStorage()) return;
        if (child.isContainer()) child.release();
        else dropText(child.raw_);
    };
    Pending current{root, rootKind};
    for (;;) {
        JSONNodeHeader* header = current.node;
        JSONArena* arena = header->arena;
        if (current.kind == JSONValueKind::array) {
            if (header->storage == JSONNodeStorage::inlineEntries) {
                auto* node = reinterpret_cast<JSONInlineArrayNode*>(header);
                JSONValue* items = node->items();
                // Most entries of large arrays hold no reference at all.
                for (std::size_t i = 0; i < node->count; ++i) {
                    JSONValue& child = items[i];
                    if (!child.hasStorage()) continue;
                    adopt(child);
                    dropRest(child);
                }
                freeOne(node, arena);
            } else {
                auto* node = reinterpret_cast<JSONVectorArrayNode*>(header);
                for (JSONValue& child : node->items)
                    if (child.isContainer()) adopt(child);
                delete node;
            }
        } else {
            if (header->storage == JSONNodeStorage::inlineEntries) {
                auto* node = reinterpret_cast<JSONInlineObjectNode*>(header);
                JSONMember* members = node->members();
                // Each member's parts are dropped here, which is all its
                // destructor would do.
                for (std::size_t i = 0; i < node->count; ++i) {
                    JSONMember& member = members[i];
                    dropText(member.key.raw_);
                    adopt(member.value);
                    dropRest(member.value);
                }
                freeOne(node, arena);
            } else {
                auto* node = reinterpret_cast<JSONVectorObjectNode*>(header);
                for (JSONMember& member : node->members)
                    if (member.value.isContainer()) adopt(member.value);
                delete node;
            }
        }
        if (pending.empty()) break;
        current = pending.back();
        pending.pop_back();
    }
    if (batchArena != nullptr) batchArena->releaseMany(batched);
}

void JSONValue::copyFrom(const JSONValue& other) noexcept {
    if (this != &other) {
        other.retain();
        release();
        std::memcpy(raw_, other.raw_, sizeof raw_);
        kind_ = other.kind_;
    }
}

void JSONValue::moveFrom(JSONValue& other) noexcept {
    // Keep other's tree alive until ours is released: it may be a child of ours.
    unsigned char saved[sizeof raw_];
    std::memcpy(saved, other.raw_, sizeof raw_);
    const JSONValueKind savedKind = other.kind_;
    other.kind_ = JSONValueKind::null;
    release();
    std::memcpy(raw_, saved, sizeof raw_);
    kind_ = savedKind;
}

// --- Construction

JSONValue JSONValue::boolean(bool value) noexcept {
    JSONValue v;
    v.kind_ = JSONValueKind::boolean;
    v.raw_[0] = value ? 1 : 0;
    return v;
}

JSONValue JSONValue::string(std::string_view text) { return string(text, nullptr); }
JSONValue JSONValue::number(std::string_view text) { return number(text, nullptr); }

JSONValue JSONValue::string(std::string_view text, JSONArena* arena) {
    JSONValue v;
    textAssign(v.raw_, text, arena);
    v.kind_ = JSONValueKind::string;
    return v;
}

JSONValue JSONValue::number(std::string_view text, JSONArena* arena) {
    JSONValue v;
    textAssign(v.raw_, text, arena);
    v.kind_ = JSONValueKind::number;
    return v;
}

JSONValue JSONValue::wideInteger(std::int64_t value) {
    JSONValue v;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    textAssign(v.raw_, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    v.kind_ = JSONValueKind::number;
    return v;
}

JSONValue JSONValue::array() { return array(Elements{}); }
JSONValue JSONValue::object() { return object(Members{}); }

JSONValue JSONValue::array(Elements elements) {
    JSONValue v;
    auto* node = new JSONVectorArrayNode{{{1}, JSONNodeStorage::vector, nullptr}, std::move(elements)};
    v.setPointer(&node->header);
    v.kind_ = JSONValueKind::array;
    return v;
}

JSONValue JSONValue::object(Members members) {
    JSONValue v;
    auto* node = new JSONVectorObjectNode{{{1}, JSONNodeStorage::vector, nullptr}, std::move(members)};
    v.setPointer(&node->header);
    v.kind_ = JSONValueKind::object;
    return v;
}

JSONValue JSONValue::arrayMovingFrom(JSONValue* first, std::size_t count, JSONArena* arena) {
    void* memory = allocateNode(sizeof(JSONInlineArrayNode) + count * sizeof(JSONValue), arena);
    auto* node = new (memory) JSONInlineArrayNode{{{1}, JSONNodeStorage::inlineEntries, arena}, count};
    JSONValue* items = node->items();
    // Moving a value is a copy of its bytes; the source is left null.
    if (count) std::memcpy(static_cast<void*>(items), static_cast<const void*>(first), count * sizeof(JSONValue));
    for (std::size_t i = 0; i < count; ++i) first[i].kind_ = JSONValueKind::null;
    JSONValue v;
    v.setPointer(&node->header);
    v.kind_ = JSONValueKind::array;
    return v;
}

JSONValue JSONValue::arrayInBlock(void* mallocBlock, std::size_t count, JSONArena* arena) {
    arena->adopt(mallocBlock);
    auto* node = new (mallocBlock) JSONInlineArrayNode{{{1}, JSONNodeStorage::inlineEntries, arena}, count};
    JSONValue v;
    v.setPointer(&node->header);
    v.kind_ = JSONValueKind::array;
    return v;
}

JSONValue JSONValue::objectMovingFrom(JSONText* keys, JSONValue* values, std::size_t count, JSONArena* arena) {
    void* memory = allocateNode(sizeof(JSONInlineObjectNode) + count * sizeof(JSONMember), arena);
    auto* node = new (memory) JSONInlineObjectNode{{{1}, JSONNodeStorage::inlineEntries, arena}, count};
    JSONMember* members = node->members();
    for (std::size_t i = 0; i < count; ++i) new (&members[i]) JSONMember{std::move(keys[i]), std::move(values[i])};
    JSONValue v;
    v.setPointer(&node->header);
    v.kind_ = JSONValueKind::object;
    return v;
}

JSONValue JSONValue::arrayTakingSlots(const JSONValue* first, std::size_t count, JSONArena* arena) {
    void* memory = allocateNode(sizeof(JSONInlineArrayNode) + count * sizeof(JSONValue), arena);
    auto* node = new (memory) JSONInlineArrayNode{{{1}, JSONNodeStorage::inlineEntries, arena}, count};
    if (count) std::memcpy(static_cast<void*>(node->items()), static_cast<const void*>(first), count * sizeof(JSONValue));
    JSONValue v;
    v.setPointer(&node->header);
    v.kind_ = JSONValueKind::array;
    return v;
}

JSONValue JSONValue::objectTakingSlots(const JSONText* keys, const JSONValue* values, std::size_t count,
                                       JSONArena* arena) {
    void* memory = allocateNode(sizeof(JSONInlineObjectNode) + count * sizeof(JSONMember), arena);
    auto* node = new (memory) JSONInlineObjectNode{{{1}, JSONNodeStorage::inlineEntries, arena}, count};
    // A member is its key's 16 bytes and then its value's: the two lists are
    // interleaved a whole entry at a time.
    static_assert(sizeof(JSONMember) == 2 * 16 && offsetof(JSONMember, value) == 16);
    auto* out = reinterpret_cast<unsigned char*>(node->members());
    const auto* k = reinterpret_cast<const unsigned char*>(keys);
    const auto* v = reinterpret_cast<const unsigned char*>(values);
    for (std::size_t i = 0; i < count; ++i, out += 32, k += 16, v += 16) {
#if defined(__SSE2__)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_loadu_si128(reinterpret_cast<const __m128i*>(k)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_loadu_si128(reinterpret_cast<const __m128i*>(v)));
#else
        std::memcpy(out, k, 16);
        std::memcpy(out + 16, v, 16);
#endif
    }
    JSONValue result;
    result.setPointer(&node->header);
    result.kind_ = JSONValueKind::object;
    return result;
}

// --- Reading





std::optional<double> JSONValue::doubleValue() const {
    if (kind_ != JSONValueKind::number) return std::nullopt;
    return Numbers::parseDouble(detail::textView(raw_));
}



// An edit needs a vector node of our own: a shared node, or one whose entries
// are stored inline, is copied into one first.
JSONValue::Elements& JSONValue::mutableElements() {
    JSONNodeHeader* header = node();
    if (header->storage == JSONNodeStorage::vector && header->refs.load(std::memory_order_acquire) == 1)
        return reinterpret_cast<JSONVectorArrayNode*>(header)->items;
    const ElementSpan current = elements();
    auto* copy = new JSONVectorArrayNode{{{1}, JSONNodeStorage::vector, nullptr}, Elements(current.begin(), current.end())};
    release();
    setPointer(&copy->header);
    kind_ = JSONValueKind::array;
    return copy->items;
}

JSONValue::Members& JSONValue::mutableMembers() {
    JSONNodeHeader* header = node();
    if (header->storage == JSONNodeStorage::vector && header->refs.load(std::memory_order_acquire) == 1)
        return reinterpret_cast<JSONVectorObjectNode*>(header)->members;
    const MemberSpan current = members();
    auto* copy = new JSONVectorObjectNode{{{1}, JSONNodeStorage::vector, nullptr}, Members(current.begin(), current.end())};
    release();
    setPointer(&copy->header);
    kind_ = JSONValueKind::object;
    return copy->members;
}

const JSONValue* JSONValue::find(std::string_view key) const {
    if (kind_ != JSONValueKind::object) return nullptr;
    const bool asciiKey = Unicode::isASCII(key);
    for (const JSONMember& member : members()) {
        const std::string_view k = member.key.view();
        if (k == key) return &member.value;
        if (!(asciiKey && Unicode::isASCII(k)) && Unicode::textEquals(k, key)) return &member.value;
    }
    return nullptr;
}


std::size_t JSONValue::nodeCount() const {
    std::size_t count = 0;
    std::vector<const JSONValue*> stack{this};
    while (!stack.empty()) {
        const JSONValue* v = stack.back();
        stack.pop_back();
        ++count;
        if (v->isArray()) {
            for (const JSONValue& e : v->elements()) {
                if (e.isContainer()) stack.push_back(&e); else ++count;
            }
        } else if (v->isObject()) {
            for (const JSONMember& m : v->members()) {
                if (m.value.isContainer()) stack.push_back(&m.value); else ++count;
            }
        }
    }
    return count;
}

bool JSONValue::sharesStorageWith(const JSONValue& other) const noexcept {
    if (kind_ != other.kind_) return false;
    if (isContainer()) return pointer() == other.pointer();
    return false;
}

// --- Sorting and equality

JSONValue JSONValue::sortedKeys() const {
    if (!isContainer()) return *this;
    // Post-order over containers with an explicit stack: a container is rebuilt
    // once all of its container children have been, so depth costs heap, not stack.
    struct Frame {
        JSONValue value;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    stack.push_back({*this, 0});
    JSONValue finished;
    bool haveFinished = false;
    for (;;) {
        Frame& top = stack.back();
        if (haveFinished) {
            // Store the child rebuilt last at the position before next.
            if (top.value.isArray()) top.value.mutableElements()[top.next - 1] = std::move(finished);
            else top.value.mutableMembers()[top.next - 1].value = std::move(finished);
            haveFinished = false;
        }
        const std::size_t count = top.value.childCount();
        bool descended = false;
        while (top.next < count) {
            const JSONValue& child = top.value.isArray() ? top.value.elements()[top.next]
                                                         : top.value.members()[top.next].value;
            ++top.next;
            if (child.isContainer()) {
                JSONValue copy = child;
                stack.push_back({std::move(copy), 0});
                descended = true;
                break;
            }
        }
        if (descended) continue;
        Frame done = std::move(stack.back());
        stack.pop_back();
        if (done.value.isObject()) {
            Members& members = done.value.mutableMembers();
            const bool ascii = std::all_of(members.begin(), members.end(),
                                           [](const JSONMember& m) { return Unicode::isASCII(m.key.view()); });
            if (ascii) {
                std::stable_sort(members.begin(), members.end(), [](const JSONMember& a, const JSONMember& b) {
                    return a.key.view() < b.key.view();
                });
            } else {
                std::vector<std::pair<std::string, std::size_t>> keys;
                keys.reserve(members.size());
                for (std::size_t i = 0; i < members.size(); ++i) keys.emplace_back(Unicode::nfc(members[i].key.view()), i);
                std::stable_sort(keys.begin(), keys.end(),
                                 [](const auto& a, const auto& b) { return a.first < b.first; });
                Members sorted;
                sorted.reserve(members.size());
                for (const auto& k : keys) sorted.push_back(std::move(members[k.second]));
                members = std::move(sorted);
            }
        }
        if (stack.empty()) return std::move(done.value);
        finished = std::move(done.value);
        haveFinished = true;
    }
}

bool operator==(const JSONValue& a, const JSONValue& b) {
    std::vector<std::pair<const JSONValue*, const JSONValue*>> stack{{&a, &b}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (x->kind_ != y->kind_) return false;
        switch (x->kind_) {
        case JSONValueKind::null: break;
        case JSONValueKind::boolean:
            if (x->raw_[0] != y->raw_[0]) return false;
            break;
        case JSONValueKind::string:
        case JSONValueKind::number:
            if (!Unicode::textEquals(detail::textView(x->raw_), detail::textView(y->raw_))) return false;
            break;
        case JSONValueKind::array: {
            if (x->pointer() == y->pointer()) break;
            const JSONValue::ElementSpan xs = x->elements();
            const JSONValue::ElementSpan ys = y->elements();
            if (xs.size() != ys.size()) return false;
            for (std::size_t i = 0; i < xs.size(); ++i) stack.emplace_back(&xs[i], &ys[i]);
            break;
        }
        case JSONValueKind::object: {
            if (x->pointer() == y->pointer()) break;
            const JSONValue::MemberSpan xs = x->members();
            const JSONValue::MemberSpan ys = y->members();
            if (xs.size() != ys.size()) return false;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                if (!Unicode::textEquals(xs[i].key.view(), ys[i].key.view())) return false;
                stack.emplace_back(&xs[i].value, &ys[i].value);
            }
            break;
        }
        }
    }
    return true;
}

bool operator==(const JSONMember& a, const JSONMember& b) {
    return Unicode::textEquals(a.key.view(), b.key.view()) && a.value == b.value;
}

}  // namespace tinkerdesk
