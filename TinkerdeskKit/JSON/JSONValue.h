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

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONPathComponent.h"

namespace tinkerdesk {

enum class JSONValueKind : std::uint8_t { object, array, string, number, boolean, null };

namespace detail {
struct JSONTextNode;
struct JSONArrayNode;
struct JSONObjectNode;
}  // namespace detail

// An immutable UTF-8 text with the same compact storage as a JSONValue string:
// used for object keys.
class JSONText {
public:
    JSONText() noexcept { clearRaw(); }
    JSONText(std::string_view text);                   // NOLINT: implicit by design
    JSONText(const char* text) : JSONText(std::string_view(text)) {}  // NOLINT
    JSONText(const std::string& text) : JSONText(std::string_view(text)) {}  // NOLINT
    JSONText(const JSONText& other) noexcept;
    JSONText(JSONText&& other) noexcept;
    JSONText& operator=(const JSONText& other) noexcept;
    JSONText& operator=(JSONText&& other) noexcept;
    ~JSONText() { release(); }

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
    using Elements = std::vector<JSONValue>;
    using Members = std::vector<JSONMember>;

    JSONValue() noexcept : kind_(JSONValueKind::null) {}
    JSONValue(const JSONValue& other) noexcept;
    JSONValue(JSONValue&& other) noexcept;
    JSONValue& operator=(const JSONValue& other) noexcept;
    JSONValue& operator=(JSONValue&& other) noexcept;
    ~JSONValue();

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
    const Elements& elements() const noexcept;
    const Members& members() const noexcept;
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

private:
    friend class JSONText;
    void release() noexcept;
    void retain() const noexcept;
    void* pointer() const noexcept;
    void setPointer(void* p) noexcept;
    detail::JSONArrayNode* arrayNode() const noexcept;
    detail::JSONObjectNode* objectNode() const noexcept;
    static void destroyTree(void* node, JSONValueKind kind) noexcept;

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

}  // namespace tinkerdesk
