#pragma once
// The Split tool's engine: cuts a table into parts of N rows or one part per
// distinct value of a column, each part under the input's whole header, and
// names each part as a file, unique within the result regardless of letter
// case. Pure; polls the token before each part and gives
// CSVSplitResult::empty() for a table without columns and when cancelled.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackError.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct CSVSplitMode {
    enum class Kind : std::uint8_t {
        everyRows,  // payload: rows per part
        byColumn,   // payload: the column whose values name the parts
    };
    Kind kind = Kind::everyRows;
    std::int64_t payload = 0;

    static CSVSplitMode everyRows(std::int64_t rowsPerPart) noexcept { return {Kind::everyRows, rowsPerPart}; }
    static CSVSplitMode byColumn(std::int64_t column) noexcept { return {Kind::byColumn, column}; }

    friend bool operator==(const CSVSplitMode&, const CSVSplitMode&) = default;
};

struct CSVSplitPart {
    std::string fileName;  // ends in ".csv"; its identity
    std::string label;     // a short description for the list of parts
    CSVPackTable table;    // the part's rows under the input's header

    const std::string& id() const noexcept { return fileName; }

    friend bool operator==(const CSVSplitPart&, const CSVSplitPart&) = default;
};

struct CSVSplitResult {
    std::vector<CSVSplitPart> parts;

    static const CSVSplitResult& empty();

    friend bool operator==(const CSVSplitResult&, const CSVSplitResult&) = default;
};

namespace CSVSplitTool {

// The most parts a split may make, in either mode.
inline constexpr std::int64_t maxParts = 10000;

// The parts. Fails with "Rows per file must be at least 1", "That would make
// N files — the limit is 10000. Use more rows per file.", "Choose a column to
// split by" or "“name” has more than 10000 distinct values — choose another
// column.", always before any part is made.
Expected<CSVSplitResult, CSVPackError> run(const CSVPackTable& table, const CSVSplitMode& mode,
                                           std::string_view baseName, const CancellationToken& token);

// The text fit for a file name: path separators, reserved punctuation,
// control and format characters and line breaks become "_"; white space at
// the ends and leading dots go; at most 60 characters stay.
std::string sanitize(std::string_view text);

// The first text column with 2 to 50 distinct texts, or nothing.
std::optional<std::int64_t> suggestedColumn(const CSVPackTable& table);

}  // namespace CSVSplitTool

}  // namespace tinkerdesk
