#pragma once
// Markdown pipe tables ⇄ CSV, TSV or JSON. Forward reads CSV, TSV or JSON
// into a table and writes it as a Markdown table with escaped cells,
// alignment markers and optionally padded columns; reverse finds the first
// pipe table in a Markdown text and writes it as CSV, TSV or a JSON array of
// objects.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/DataPack/DataConversion.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Web/MarkdownTool.h"

namespace tinkerdesk {

enum class MarkdownTableSource : std::uint8_t { auto_, csv, tsv, json };
enum class MarkdownTableTarget : std::uint8_t { csv, tsv, json };
// `auto_` right-aligns the columns whose cells are all numbers.
enum class MarkdownTableAlignment : std::uint8_t { none, left, center, right, auto_ };

inline constexpr std::array<MarkdownTableSource, 4> allMarkdownTableSources = {
    MarkdownTableSource::auto_, MarkdownTableSource::csv, MarkdownTableSource::tsv, MarkdownTableSource::json};
inline constexpr std::array<MarkdownTableTarget, 3> allMarkdownTableTargets = {
    MarkdownTableTarget::csv, MarkdownTableTarget::tsv, MarkdownTableTarget::json};
inline constexpr std::array<MarkdownTableAlignment, 5> allMarkdownTableAlignments = {
    MarkdownTableAlignment::none, MarkdownTableAlignment::left, MarkdownTableAlignment::center,
    MarkdownTableAlignment::right, MarkdownTableAlignment::auto_};

// Raw values are the menu titles: "Auto", "CSV", "TSV", "JSON"; "Default",
// "Left", "Center", "Right", "Numbers Right".
std::string_view rawValue(MarkdownTableSource source) noexcept;
std::string_view rawValue(MarkdownTableTarget target) noexcept;
std::string_view rawValue(MarkdownTableAlignment alignment) noexcept;
std::optional<MarkdownTableSource> markdownTableSource(std::string_view rawValue) noexcept;
std::optional<MarkdownTableTarget> markdownTableTarget(std::string_view rawValue) noexcept;

struct MarkdownTableOptions {
    MarkdownTableSource source = MarkdownTableSource::auto_;         // forward
    MarkdownTableTarget target = MarkdownTableTarget::json;          // reverse
    MarkdownTableAlignment alignment = MarkdownTableAlignment::none;  // forward, columns without an entry below
    std::map<std::int64_t, TableAlignment> columnAlignments;        // forward, by 0-based column
    bool pretty = true;                                              // forward: pad columns
    bool hasHeader = true;                                           // forward: first record names the columns
    bool inferTypes = true;                                          // reverse to JSON
    JSONIndent indent = JSONIndent::twoSpaces;                       // reverse to JSON

    friend bool operator==(const MarkdownTableOptions&, const MarkdownTableOptions&) = default;
};

// A table found in Markdown: names, rows as wide as the names, and the
// 1-based line of the header row.
struct MarkdownTableFound {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::int64_t line = 1;
    friend bool operator==(const MarkdownTableFound&, const MarkdownTableFound&) = default;
};

struct MarkdownTableSourceTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    MarkdownTableSource detected = MarkdownTableSource::csv;
};

namespace MarkdownTableConverter {

inline constexpr std::string_view noTableMessage =
    "No Markdown table found (expected a header row, then a | --- | separator row)";

// forward: CSV/TSV/JSON → Markdown; reverse: Markdown → CSV/TSV/JSON. Never
// throws; the token is not consulted.
DataConversion convert(std::string_view input, DataDirection direction, const MarkdownTableOptions& options,
                       const CancellationToken* token = nullptr);

std::optional<MarkdownTableFound> findTable(std::string_view text);
std::vector<std::string> splitRow(std::string_view line);

// Throws SourceError.
MarkdownTableSourceTable sourceTable(std::string_view input, const MarkdownTableOptions& options);
std::vector<TableAlignment> resolveAlignments(const std::vector<std::string>& columns,
                                              const std::vector<std::vector<std::string>>& rows,
                                              const MarkdownTableOptions& options);
std::string escapeCell(std::string_view cell);

using CellTransform = std::function<std::string(std::string_view)>;
// The whole table, one line feed after the last line. cellTransform applies
// to names and cells (escapeCell here; the HTML writer passes cells through).
std::string renderTable(const std::vector<std::string>& columns, const std::vector<std::vector<std::string>>& rows,
                        const MarkdownTableOptions& options, const CellTransform& cellTransform = escapeCell);
std::string formatRow(const std::vector<std::string>& cells, const std::vector<std::int64_t>& widths,
                      const std::vector<TableAlignment>& alignments, bool pretty);
std::string separatorCell(std::int64_t width, TableAlignment alignment, bool pretty);

}  // namespace MarkdownTableConverter

}  // namespace tinkerdesk
