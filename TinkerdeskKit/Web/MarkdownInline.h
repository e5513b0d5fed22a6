#pragma once
// Inline Markdown of one block's text as styled runs, for the native
// preview: strong, emphasis, strikethrough, code spans and links. Everything
// else stays literal, with its line breaks and runs of spaces: raw HTML,
// image syntax and unmatched markers are characters like any other, so
// whatever shows the runs never meets markup it could interpret or a
// picture it could load.
//
// One pass finds the code spans, escapes and bracket pairs, so a text of
// megabytes built of unmatched markers costs a few passes over it, not one
// per marker. Safe on any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

struct MarkdownRun {
    std::string text;
    bool strong = false;
    bool emphasis = false;
    bool strikethrough = false;
    bool code = false;
    // The run is the text of a link. Its address is kept only when it may be
    // opened (see openableLink); any other link shows as plain text.
    std::optional<std::string> link;

    friend bool operator==(const MarkdownRun&, const MarkdownRun&) = default;
};

namespace MarkdownInline {

// Emphasis nested deeper than this stays literal inside.
inline constexpr int maximumNesting = 16;
// The longest autolink ("<https://…>") read, in bytes.
inline constexpr std::size_t maximumAutolink = 2048;

// The runs of the text, in order; adjacent characters of the same style are
// one run. An empty text gives no runs. The runs' texts joined are the
// visible text: the markers of the recognised spans are gone.
std::vector<MarkdownRun> runs(std::string_view text);

// The address when a click may open it: http, https or mailto (in any
// case), and kept by MarkdownTool::safeURL; else nothing.
std::optional<std::string> openableLink(std::string_view address);

// The runs' texts joined.
std::string plainText(const std::vector<MarkdownRun>& runs);

}  // namespace MarkdownInline

}  // namespace tinkerdesk
