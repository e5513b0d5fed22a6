#pragma once
// The Markdown engine: a line-based, flat dialect read into a list of blocks
// (nothing nests inside a quote or a list item; list nesting is a depth on
// each item), rendered to an HTML fragment or a complete, self-styled page,
// and a quick test of whether a text looks like Markdown.
//
// Block texts keep their inline markup verbatim; inlineHTML renders it. The
// inline patterns run on the platform's regular expressions under a work
// budget, so a text built to make them backtrack costs bounded time: a
// replacement that runs out of work leaves its text as it stood.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class TableAlignment { left, center, right, none };

inline constexpr std::array<EnumRow<TableAlignment>, 4> tableAlignmentTable = {{
    {TableAlignment::left, "left"},
    {TableAlignment::center, "center"},
    {TableAlignment::right, "right"},
    {TableAlignment::none, "none"},
}};

constexpr std::string_view rawValue(TableAlignment alignment) noexcept {
    return enumRawValue(tableAlignmentTable, alignment);
}
constexpr std::optional<TableAlignment> tableAlignment(std::string_view rawValue) noexcept {
    return enumFromRawValue(tableAlignmentTable, rawValue);
}

struct MarkdownBlock {
    // ATX heading (levels 1 to 6) or setext heading (1 or 2).
    struct Heading {
        int level = 1;
        std::string text;
        friend bool operator==(const Heading&, const Heading&) = default;
    };
    // May hold line breaks for hard breaks.
    struct Paragraph {
        std::string text;
        friend bool operator==(const Paragraph&, const Paragraph&) = default;
    };
    // Fenced or indented; the language is the fence's whole info string.
    struct Code {
        std::string language;
        std::string text;
        friend bool operator==(const Code&, const Code&) = default;
    };
    // depth is the number of ">" markers.
    struct Quote {
        int depth = 1;
        std::string text;
        friend bool operator==(const Quote&, const Quote&) = default;
    };
    struct ListItem {
        int depth = 0;
        bool ordered = false;
        std::int64_t number = 0;
        std::optional<bool> task;
        std::string text;
        friend bool operator==(const ListItem&, const ListItem&) = default;
    };
    // Rows keep their own cell counts.
    struct Table {
        std::vector<std::string> headers;
        std::vector<TableAlignment> alignments;
        std::vector<std::vector<std::string>> rows;
        friend bool operator==(const Table&, const Table&) = default;
    };
    // Raw HTML lines, passed through unescaped.
    struct HTML {
        std::string text;
        friend bool operator==(const HTML&, const HTML&) = default;
    };
    struct Rule {
        friend bool operator==(const Rule&, const Rule&) = default;
    };

    using Value = std::variant<Heading, Paragraph, Code, Quote, ListItem, Table, HTML, Rule>;
    Value value;

    MarkdownBlock() : value(Rule{}) {}
    template <class T>
        requires std::is_constructible_v<Value, T&&>
    MarkdownBlock(T&& block) : value(std::forward<T>(block)) {}

    template <class T>
    const T* as() const noexcept {
        return std::get_if<T>(&value);
    }
    friend bool operator==(const MarkdownBlock&, const MarkdownBlock&) = default;
};

namespace MarkdownTool {

// One line read as a list item. A bullet has number 0; task is set only when
// the item begins with a checkbox (true when ticked).
struct ListMarker {
    int depth = 0;
    bool ordered = false;
    std::int64_t number = 0;
    std::optional<bool> task;
    std::string text;
    friend bool operator==(const ListMarker&, const ListMarker&) = default;
};

// The inline patterns' work budget per run (units of 10,000 saved states of
// the regex engine), and the longest text they run on, in UTF-16 units.
inline constexpr std::int32_t inlineWorkBudget = 64;
inline constexpr std::size_t inlinePatternLimit = 20'000;
// How much CPU time one html() call may take before its remaining blocks
// keep their emphasis and link syntax as text. Each run's work budget bounds one block; this bounds a document
// of many blocks each just under it (2 MB of them would take half a minute).
// An ordinary 2 MB document needs a fraction of it.
inline constexpr std::chrono::milliseconds renderPatternTimeLimit{1000};
// The work budget of each pattern the Markdown test runs on a line.
inline constexpr std::int32_t detectorWorkBudget = 16;

std::vector<MarkdownBlock> blocks(std::string_view markdown);
bool looksLikeMarkdown(std::string_view text);

std::optional<ListMarker> listMarker(std::string_view line);
// The cells of a trimmed table line; never empty.
std::vector<std::string> tableCells(std::string_view line);
// The alignments of a delimiter row such as "| :-- | :-: |", or nothing.
std::optional<std::vector<TableAlignment>> delimiterAlignments(std::string_view line);

// & < > and the double quote as references; the apostrophe stays.
std::string escapeHTML(std::string_view text);
// The address, or "#" for one whose scheme could run script.
std::string safeURL(std::string_view address);

std::string inlineHTML(std::string_view text);
// One line per element, joined with line feeds; blank Markdown gives "".
std::string html(std::string_view markdown);
std::string document(std::string_view markdown, std::string_view title);

}  // namespace MarkdownTool

}  // namespace tinkerdesk
