#pragma once
// HTML ⇄ Markdown. Forward reads HTML with a forgiving single-pass reader of
// our own into a small element tree (never rejecting markup: unclosed and
// stray tags are absorbed, a short list of implied closes applies) and writes
// Markdown blocks and inline text from it; reverse hands Markdown to the web
// tools' Markdown engine.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"

namespace tinkerdesk {

struct HTMLMarkdownOptions {
    bool fullDocument = false;  // reverse: a complete page instead of a fragment
    std::string bullet = "-";   // forward: the bullet-list marker (one character)

    friend bool operator==(const HTMLMarkdownOptions&, const HTMLMarkdownOptions&) = default;
};

struct HTMLMDNode;

// The children of a node in document order, linked through the nodes
// themselves so that a node costs no list of its own.
class HTMLMDChildren {
public:
    class iterator {
    public:
        using value_type = const HTMLMDNode*;
        using difference_type = std::ptrdiff_t;
        using reference = const HTMLMDNode*;
        using pointer = void;
        using iterator_category = std::forward_iterator_tag;

        iterator() = default;
        explicit iterator(const HTMLMDNode* node) noexcept : node_(node) {}
        const HTMLMDNode* operator*() const noexcept { return node_; }
        iterator& operator++() noexcept;
        iterator operator++(int) noexcept {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator&, const iterator&) = default;

    private:
        const HTMLMDNode* node_ = nullptr;
    };

    explicit HTMLMDChildren(const HTMLMDNode* first) noexcept : first_(first) {}
    iterator begin() const noexcept { return iterator(first_); }
    iterator end() const noexcept { return iterator(); }
    bool empty() const noexcept { return first_ == nullptr; }
    std::size_t size() const noexcept;
    // The child at a position (a walk along the list).
    const HTMLMDNode* operator[](std::size_t position) const noexcept;

private:
    const HTMLMDNode* first_;
};

// An attribute: lower-case name and decoded value, views of the input where
// nothing had to be lowered or decoded.
struct HTMLMDAttribute {
    std::string_view name;
    std::string_view value;
};

// One node of the reader's tree: an element (lower-case tag), a "#text" node
// or the "#root". A page has a node for every few bytes, so a node is kept
// small: one view serves as an element's tag or a text node's text, and the
// nodes, the texts that had to be decoded and the attribute lists are held by
// the document they were read into (HTMLMDDocument).
struct HTMLMDNode {
    enum class Kind : std::uint8_t { root, element, text };

    std::string_view tag() const noexcept {
        if (kind() == Kind::element) return {chars_, size_};
        return kind() == Kind::text ? std::string_view("#text") : std::string_view("#root");
    }
    // The text of a "#text" node; empty for the rest.
    std::string_view text() const noexcept {
        return kind() == Kind::text ? std::string_view(chars_, size_) : std::string_view();
    }
    bool isText() const noexcept { return kind() == Kind::text; }
    // Names unique, in the order first written.
    std::span<const HTMLMDAttribute> attrs() const noexcept { return {attrs_, attributeCount()}; }
    HTMLMDChildren children() const noexcept { return HTMLMDChildren(first_); }
    const HTMLMDNode* nextSibling() const noexcept { return next_; }

    // The value of an attribute, or nothing.
    const std::string_view* attribute(std::string_view name) const;
    // Text children's text, "br" as a line feed, elements their children's.
    std::string textContent() const;

    Kind kind() const noexcept { return static_cast<Kind>(countAndKind_ >> 30); }
    std::size_t attributeCount() const noexcept { return countAndKind_ & ((1u << 30) - 1); }

    // Building (the reader).
    void set(Kind kind, std::string_view chars) noexcept {
        chars_ = chars.data();
        size_ = static_cast<std::uint32_t>(chars.size());
        countAndKind_ = static_cast<std::uint32_t>(kind) << 30;
    }
    void setAttributes(const HTMLMDAttribute* first, std::size_t count) noexcept {
        attrs_ = first;
        countAndKind_ = (countAndKind_ & ~((1u << 30) - 1)) | static_cast<std::uint32_t>(count);
    }
    void setFirstChild(HTMLMDNode* node) noexcept { first_ = node; }
    void setNextSibling(HTMLMDNode* node) noexcept { next_ = node; }

private:
    const char* chars_ = nullptr;
    const HTMLMDAttribute* attrs_ = nullptr;
    HTMLMDNode* first_ = nullptr;
    HTMLMDNode* next_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t countAndKind_ = 0;  // the attribute count, the kind in the top two bits
};

inline HTMLMDChildren::iterator& HTMLMDChildren::iterator::operator++() noexcept {
    node_ = node_->nextSibling();
    return *this;
}

// The "#root" of a document read by parseHTML, and the storage of every node
// below it. It also holds the copies of the input it needs: decoded texts,
// lower-cased names and attribute lists.
struct HTMLMDDocument : HTMLMDNode {
    HTMLMDDocument() = default;
    HTMLMDDocument(const HTMLMDDocument&) = delete;
    HTMLMDDocument& operator=(const HTMLMDDocument&) = delete;

    HTMLMDNode* newNode();
    std::string_view keep(std::string text);
    // One copy per distinct name, however many elements carry it.
    std::string_view keepName(std::string name);
    // The attributes in storage of the document's, next to each other.
    const HTMLMDAttribute* keep(std::span<const HTMLMDAttribute> attributes);

private:
    template <class T>
    struct Blocks {
        std::vector<std::unique_ptr<T[]>> blocks;
        std::size_t used = 0;
        std::size_t capacity = 0;
        // Room for count entries next to each other.
        T* take(std::size_t count);
    };
    Blocks<HTMLMDNode> nodes_;
    Blocks<HTMLMDAttribute> attributes_;
    std::deque<std::string> texts_;
    std::unordered_set<std::string> names_;
};

// The state of one HTML → Markdown conversion.
struct HTMLMDRenderContext {
    std::string bullet = "-";
    std::int64_t elementCount = 0;
    std::int64_t droppedScriptCount = 0;
};

// A set of tag names asked about once or more per element: answered by one
// table slot (from the name's length and its first and last bytes) and a
// comparison or two, without hashing the whole name.
class HTMLMDTagSet {
public:
    explicit HTMLMDTagSet(const std::unordered_set<std::string_view>& names) {
        for (std::string_view name : names) slots_[slot(name)].push_back(name);
    }
    bool contains(std::string_view tag) const noexcept {
        if (tag.empty()) return false;
        for (std::string_view name : slots_[slot(tag)])
            if (name == tag) return true;
        return false;
    }

private:
    static std::size_t slot(std::string_view name) noexcept {
        if (name.empty()) return 0;
        return (name.size() * 37 + static_cast<unsigned char>(name.front()) * 5 +
                static_cast<unsigned char>(name.back())) & 255;
    }
    std::array<std::vector<std::string_view>, 256> slots_;
};

namespace HTMLMarkdownConverter {

const std::unordered_set<std::string_view>& voidElements();
const std::unordered_set<std::string_view>& rawTextElements();
const std::unordered_set<std::string_view>& paragraphClosers();
const std::unordered_set<std::string_view>& skippedElements();
const std::unordered_set<std::string_view>& blockElements();

// forward: HTML → Markdown; reverse: Markdown → HTML. Never throws.
DataConversion convert(std::string_view input, DataDirection direction, const HTMLMarkdownOptions& options,
                       const CancellationToken* token = nullptr);

// The tree under a "#root" node. Throws SourceError when more than 200
// elements are open, DataPackCancelled when the token reports cancellation
// (polled every 4096 steps).
std::unique_ptr<HTMLMDDocument> parseHTML(std::string_view input, const CancellationToken* token = nullptr);

// Inline writing; a hard break is the marker U+0001 until the run is finished.
inline constexpr char hardBreak = '\x01';
void renderInline(const HTMLMDNode& node, std::string& buffer, std::int64_t depth, HTMLMDRenderContext& context);
std::string renderChildrenInline(const HTMLMDNode& node, std::int64_t depth, HTMLMDRenderContext& context);
std::string renderInlineRun(const std::vector<const HTMLMDNode*>& nodes, std::int64_t depth,
                            HTMLMDRenderContext& context);
std::string finishInline(std::string_view buffer, bool inTable);
std::string escapeText(std::string_view text);
void appendCollapsingWhitespace(std::string_view text, std::string& buffer);
void wrapInline(std::string_view content, std::string_view marker, std::string& buffer);
std::string codeSpan(std::string_view text);

// Block writing.
std::string renderDocument(const HTMLMDNode& root, HTMLMDRenderContext& context);
std::vector<std::string> renderBlocks(const HTMLMDNode& node, std::int64_t depth, HTMLMDRenderContext& context);
std::optional<std::string> renderBlock(const HTMLMDNode& element, std::int64_t depth, HTMLMDRenderContext& context);
std::string renderCodeBlock(const HTMLMDNode& pre);

}  // namespace HTMLMarkdownConverter

}  // namespace tinkerdesk
