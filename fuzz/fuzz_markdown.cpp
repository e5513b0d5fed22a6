// The Markdown engine over arbitrary text: the block parser, the renderer,
// the page and the Markdown test never crash or hang, and agree with each
// other: the page holds the fragment, a blank text has no blocks and an
// empty fragment, and code blocks come out escaped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto blocks = MarkdownTool::blocks(text);
    const std::string fragment = MarkdownTool::html(text);
    if (blocks.empty()) check(fragment.empty());
    bool onlyBlankLines = true;
    for (const char c : text) onlyBlankLines = onlyBlankLines && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    if (onlyBlankLines) check(blocks.empty());
    for (const MarkdownBlock& block : blocks) {
        if (const auto* code = block.as<MarkdownBlock::Code>())
            check(fragment.find(MarkdownTool::escapeHTML(code->text)) != std::string::npos);
        if (const auto* heading = block.as<MarkdownBlock::Heading>()) check(heading->level >= 1 && heading->level <= 6);
    }
    const std::string page = MarkdownTool::document(text, text.substr(0, 16));
    check(page.find(fragment) != std::string::npos);
    (void)MarkdownTool::inlineHTML(text);
    (void)MarkdownTool::looksLikeMarkdown(text);
    const std::string safe = MarkdownTool::safeURL(text);
    check(safe == "#" || safe == text);
    return 0;
}
