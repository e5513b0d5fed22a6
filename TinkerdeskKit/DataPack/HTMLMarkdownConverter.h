#pragma once
// HTML ⇄ Markdown. Forward reads HTML with a forgiving single-pass reader of
// our own into a small element tree (never rejecting markup: unclosed and
// stray tags are absorbed, a short list of implied closes applies) and writes
// Markdown blocks and inline text from it; reverse hands Markdown to the web
// tools' Markdown engine.

#include <cstdint>
#include <memory>
#include <optional>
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

// One node of the reader's tree: an element (lower-case tag), a "#text" node
// or the "#root". A node owns its children; the parent link is a plain
// pointer back up the tree.
struct HTMLMDNode {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attrs;  // lower-case names, decoded values, names unique
    std::vector<std::unique_ptr<HTMLMDNode>> children;
    std::string text;  // "#text" nodes only
    HTMLMDNode* parent = nullptr;

    bool isText() const noexcept { return tag == "#text"; }
    // The value of an attribute, or nothing.
    const std::string* attribute(std::string_view name) const;
    // Text children's text, "br" as a line feed, elements their children's.
    std::string textContent() const;
};

// The state of one HTML → Markdown conversion.
struct HTMLMDRenderContext {
    std::string bullet = "-";
    std::int64_t elementCount = 0;
    std::int64_t droppedScriptCount = 0;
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
std::unique_ptr<HTMLMDNode> parseHTML(std::string_view input, const CancellationToken* token = nullptr);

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
