#include "TinkerdeskKit/JSON/JSONValue.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <new>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace detail {

struct JSONTextNode {
    std::atomic<std::uint32_t> refs;
    std::size_t size;
    char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
};

struct JSONArrayNode {
    std::atomic<std::uint32_t> refs{1};
    JSONValue::Elements items;
};

struct JSONObjectNode {
    std::atomic<std::uint32_t> refs{1};
    JSONValue::Members members;
};

}  // namespace detail

namespace {

using detail::JSONArrayNode;
using detail::JSONObjectNode;
using detail::JSONTextNode;

constexpr std::size_t inlineCapacity = 14;
constexpr unsigned char heapMark = 0xFF;

// Text storage shared by JSONText and JSONValue's string and number cases:
// bytes 0-13 hold the text inline with its length in byte 14, or bytes 0-7
// hold a JSONTextNode pointer and byte 14 is heapMark.

JSONTextNode* textNode(const unsigned char* raw) noexcept {
    JSONTextNode* node;
    std::memcpy(&node, raw, sizeof node);
    return node;
}

void textAssign(unsigned char* raw, std::string_view text) {
    if (text.size() <= inlineCapacity) {
        std::memcpy(raw, text.data(), text.size());
        raw[14] = static_cast<unsigned char>(text.size());
        return;
    }
    void* memory = ::operator new(sizeof(JSONTextNode) + text.size());
    auto* node = new (memory) JSONTextNode{{1}, text.size()};
    std::memcpy(node->chars(), text.data(), text.size());
    std::memcpy(raw, &node, sizeof node);
    raw[14] = heapMark;
}

std::string_view textView(const unsigned char* raw) noexcept {
    if (raw[14] == heapMark) {
        JSONTextNode* node = textNode(raw);
        return {node->chars(), node->size};
    }
    return {reinterpret_cast<const char*>(raw), raw[14]};
}

void textRetain(const unsigned char* raw) noexcept {
    if (raw[14] == heapMark) textNode(raw)->refs.fetch_add(1, std::memory_order_relaxed);
}

void textRelease(const unsigned char* raw) noexcept {
    if (raw[14] != heapMark) return;
    JSONTextNode* node = textNode(raw);
    if (node->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        node->~JSONTextNode();
        ::operator delete(node);
    }
}

const JSONValue::Elements& emptyElements() {
    static const JSONValue::Elements empty;
    return empty;
}

const JSONValue::Members& emptyMembers() {
    static const JSONValue::Members empty;
    return empty;
}

}  // namespace

// MARK: JSONText

JSONText::JSONText(std::string_view text) {
    clearRaw();
    textAssign(raw_, text);
}

JSONText::JSONText(const JSONText& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    textRetain(raw_);
}

JSONText::JSONText(JSONText&& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.clearRaw();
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

std::string_view JSONText::view() const noexcept { return textView(raw_); }
void JSONText::release() noexcept { textRelease(raw_); }
void JSONText::retain() const noexcept { textRetain(raw_); }
detail::JSONTextNode* JSONText::node() const noexcept { return textNode(raw_); }

// MARK: JSONValue storage

void* JSONValue::pointer() const noexcept {
    void* p;
    std::memcpy(&p, raw_, sizeof p);
    return p;
}

void JSONValue::setPointer(void* p) noexcept { std::memcpy(raw_, &p, sizeof p); }

detail::JSONArrayNode* JSONValue::arrayNode() const noexcept { return static_cast<JSONArrayNode*>(pointer()); }
detail::JSONObjectNode* JSONValue::objectNode() const noexcept { return static_cast<JSONObjectNode*>(pointer()); }

void JSONValue::retain() const noexcept {
    switch (kind_) {
    case JSONValueKind::string:
    case JSONValueKind::number: textRetain(raw_); break;
    case JSONValueKind::array: arrayNode()->refs.fetch_add(1, std::memory_order_relaxed); break;
    case JSONValueKind::object: objectNode()->refs.fetch_add(1, std::memory_order_relaxed); break;
    default: break;
    }
}

void JSONValue::release() noexcept {
    switch (kind_) {
    case JSONValueKind::string:
    case JSONValueKind::number: textRelease(raw_); break;
    case JSONValueKind::array:
        if (arrayNode()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) destroyTree(pointer(), kind_);
        break;
    case JSONValueKind::object:
        if (objectNode()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) destroyTree(pointer(), kind_);
        break;
    default: break;
    }
    kind_ = JSONValueKind::null;
}

// Destroys a container node whose last reference is gone, without recursion:
// children whose last reference this was are taken out of their parents (left
// as null) and queued, so every node is deleted with shallow children only.
void JSONValue::destroyTree(void* root, JSONValueKind rootKind) noexcept {
    struct Pending {
        void* node;
        JSONValueKind kind;
    };
    std::vector<Pending> pending;
    auto adopt = [&pending](JSONValue& child) {
        if (!child.isContainer()) return;
        const bool last = child.isArray()
            ? child.arrayNode()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1
            : child.objectNode()->refs.fetch_sub(1, std::memory_order_acq_rel) == 1;
        if (last) {
            try {
                pending.push_back({child.pointer(), child.kind_});
            } catch (...) {
                // Out of memory while freeing: fall back to a recursive release of this child.
                child.retain();
                return;
            }
        }
        child.kind_ = JSONValueKind::null;  // its reference has been dropped above
    };
    Pending current{root, rootKind};
    for (;;) {
        if (current.kind == JSONValueKind::array) {
            auto* node = static_cast<JSONArrayNode*>(current.node);
            for (JSONValue& child : node->items) adopt(child);
            delete node;
        } else {
            auto* node = static_cast<JSONObjectNode*>(current.node);
            for (JSONMember& member : node->members) adopt(member.value);
            delete node;
        }
        if (pending.empty()) break;
        current = pending.back();
        pending.pop_back();
    }
}

JSONValue::JSONValue(const JSONValue& other) noexcept : kind_(other.kind_) {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    retain();
}

JSONValue::JSONValue(JSONValue&& other) noexcept : kind_(other.kind_) {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.kind_ = JSONValueKind::null;
}

JSONValue& JSONValue::operator=(const JSONValue& other) noexcept {
    if (this != &other) {
        other.retain();
        release();
        std::memcpy(raw_, other.raw_, sizeof raw_);
        kind_ = other.kind_;
    }
    return *this;
}

JSONValue& JSONValue::operator=(JSONValue&& other) noexcept {
    if (this != &other) {
        // Keep other's tree alive until ours is released: it may be a child of ours.
        unsigned char saved[sizeof raw_];
        std::memcpy(saved, other.raw_, sizeof raw_);
        const JSONValueKind savedKind = other.kind_;
        other.kind_ = JSONValueKind::null;
        release();
        std::memcpy(raw_, saved, sizeof raw_);
        kind_ = savedKind;
    }
    return *this;
}

JSONValue::~JSONValue() { release(); }

// MARK: Construction

JSONValue JSONValue::boolean(bool value) noexcept {
    JSONValue v;
    v.kind_ = JSONValueKind::boolean;
    v.raw_[0] = value ? 1 : 0;
    return v;
}

JSONValue JSONValue::string(std::string_view text) {
    JSONValue v;
    textAssign(v.raw_, text);
    v.kind_ = JSONValueKind::string;
    return v;
}

JSONValue JSONValue::number(std::string_view text) {
    JSONValue v;
    textAssign(v.raw_, text);
    v.kind_ = JSONValueKind::number;
    return v;
}

JSONValue JSONValue::number(std::int64_t value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return number(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

JSONValue JSONValue::array() { return array(Elements{}); }
JSONValue JSONValue::object() { return object(Members{}); }

JSONValue JSONValue::array(Elements elements) {
    JSONValue v;
    auto* node = new JSONArrayNode;
    node->items = std::move(elements);
    v.setPointer(node);
    v.kind_ = JSONValueKind::array;
    return v;
}

JSONValue JSONValue::object(Members members) {
    JSONValue v;
    auto* node = new JSONObjectNode;
    node->members = std::move(members);
    v.setPointer(node);
    v.kind_ = JSONValueKind::object;
    return v;
}

// MARK: Reading

std::optional<std::string_view> JSONValue::stringValue() const noexcept {
    if (kind_ != JSONValueKind::string) return std::nullopt;
    return textView(raw_);
}

std::optional<std::string_view> JSONValue::numberText() const noexcept {
    if (kind_ != JSONValueKind::number) return std::nullopt;
    return textView(raw_);
}

std::string_view JSONValue::text() const noexcept {
    if (kind_ == JSONValueKind::string || kind_ == JSONValueKind::number) return textView(raw_);
    return {};
}

std::optional<bool> JSONValue::boolValue() const noexcept {
    if (kind_ != JSONValueKind::boolean) return std::nullopt;
    return raw_[0] != 0;
}

std::optional<double> JSONValue::doubleValue() const {
    if (kind_ != JSONValueKind::number) return std::nullopt;
    return Numbers::parseDouble(textView(raw_));
}

const JSONValue::Elements& JSONValue::elements() const noexcept {
    return kind_ == JSONValueKind::array ? arrayNode()->items : emptyElements();
}

const JSONValue::Members& JSONValue::members() const noexcept {
    return kind_ == JSONValueKind::object ? objectNode()->members : emptyMembers();
}

JSONValue::Elements& JSONValue::mutableElements() {
    JSONArrayNode* node = arrayNode();
    if (node->refs.load(std::memory_order_acquire) != 1) {
        auto* copy = new JSONArrayNode;
        copy->items = node->items;
        release();
        setPointer(copy);
        kind_ = JSONValueKind::array;
        node = copy;
    }
    return node->items;
}

JSONValue::Members& JSONValue::mutableMembers() {
    JSONObjectNode* node = objectNode();
    if (node->refs.load(std::memory_order_acquire) != 1) {
        auto* copy = new JSONObjectNode;
        copy->members = node->members;
        release();
        setPointer(copy);
        kind_ = JSONValueKind::object;
        node = copy;
    }
    return node->members;
}

const JSONValue* JSONValue::find(std::string_view key) const {
    if (kind_ != JSONValueKind::object) return nullptr;
    const bool asciiKey = Unicode::isASCII(key);
    for (const JSONMember& member : objectNode()->members) {
        const std::string_view k = member.key.view();
        if (k == key) return &member.value;
        if (!(asciiKey && Unicode::isASCII(k)) && Unicode::textEquals(k, key)) return &member.value;
    }
    return nullptr;
}

std::size_t JSONValue::childCount() const noexcept {
    switch (kind_) {
    case JSONValueKind::array: return arrayNode()->items.size();
    case JSONValueKind::object: return objectNode()->members.size();
    default: return 0;
    }
}

std::size_t JSONValue::nodeCount() const {
    std::size_t count = 0;
    std::vector<const JSONValue*> stack{this};
    while (!stack.empty()) {
        const JSONValue* v = stack.back();
        stack.pop_back();
        ++count;
        if (v->isArray()) {
            for (const JSONValue& e : v->arrayNode()->items) {
                if (e.isContainer()) stack.push_back(&e); else ++count;
            }
        } else if (v->isObject()) {
            for (const JSONMember& m : v->objectNode()->members) {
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

// MARK: Sorting and equality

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
            if (!Unicode::textEquals(textView(x->raw_), textView(y->raw_))) return false;
            break;
        case JSONValueKind::array: {
            if (x->pointer() == y->pointer()) break;
            const JSONValue::Elements& xs = x->arrayNode()->items;
            const JSONValue::Elements& ys = y->arrayNode()->items;
            if (xs.size() != ys.size()) return false;
            for (std::size_t i = 0; i < xs.size(); ++i) stack.emplace_back(&xs[i], &ys[i]);
            break;
        }
        case JSONValueKind::object: {
            if (x->pointer() == y->pointer()) break;
            const JSONValue::Members& xs = x->objectNode()->members;
            const JSONValue::Members& ys = y->objectNode()->members;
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
