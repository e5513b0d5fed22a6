#pragma once
// The Validate tool's engine: a lint for CSV text. It reads the raw text with
// its own tolerant reader (so it keeps going where the parser gives up) and
// reports unclosed and stray quotes, records of the wrong width, empty lines
// in the data, blank and repeated header names, and values that do not fit
// the type most of their column has. At most maxIssues issues are kept, the
// rest only counted. Alongside the issues it returns the table as read, one
// inferred type per column and the number of records. Pure and never fails;
// polls the token and gives CSVValidationResult::empty() when cancelled.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVPackTable.h"
#include "TinkerdeskKit/CSVPack/CSVPackValue.h"
#include "TinkerdeskKit/CSVPack/CSVValidateReader.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

struct CSVValidationIssue {
    // The raw values are the titles the screen shows. Declaration order is
    // the order of allKinds.
    enum class Kind : std::uint8_t {
        unclosedQuote,    // "Unclosed Quote"
        strayQuote,       // "Stray Quote"
        raggedRow,        // "Ragged Row"
        emptyLine,        // "Empty Line"
        emptyHeader,      // "Empty Header"
        duplicateHeader,  // "Duplicate Header"
        typeMismatch,     // "Type Mismatch"
    };
    enum class Severity : std::uint8_t {
        error,    // "Error"
        warning,  // "Warning"
    };

    Kind kind = Kind::raggedRow;
    Severity severity = Severity::error;
    std::int64_t line = 1;              // 1-based physical line where the issue's record starts
    std::optional<std::int64_t> row;     // 0-based data row; none for the header and for no record
    std::optional<std::int64_t> column;  // 0-based column; none for a whole record
    std::string message;
    std::int64_t id = 0;  // position in the ordered issue list

    // "Row 3 · Col 2 (email) · Ln 4", "Header · Col 2 (column2) · Ln 1",
    // "Header · Ln 12": the row or "Header", the column with its name when
    // header holds one at that index, and the line.
    std::string location(const std::vector<std::string>& header) const;

    friend bool operator==(const CSVValidationIssue&, const CSVValidationIssue&) = default;
};

inline constexpr std::array<CSVValidationIssue::Kind, 7> allCSVValidationIssueKinds = {
    CSVValidationIssue::Kind::unclosedQuote, CSVValidationIssue::Kind::strayQuote,
    CSVValidationIssue::Kind::raggedRow,     CSVValidationIssue::Kind::emptyLine,
    CSVValidationIssue::Kind::emptyHeader,   CSVValidationIssue::Kind::duplicateHeader,
    CSVValidationIssue::Kind::typeMismatch};

inline constexpr std::array<EnumRow<CSVValidationIssue::Kind>, 7> csvValidationIssueKindTable{{
    {CSVValidationIssue::Kind::unclosedQuote, "Unclosed Quote"},
    {CSVValidationIssue::Kind::strayQuote, "Stray Quote"},
    {CSVValidationIssue::Kind::raggedRow, "Ragged Row"},
    {CSVValidationIssue::Kind::emptyLine, "Empty Line"},
    {CSVValidationIssue::Kind::emptyHeader, "Empty Header"},
    {CSVValidationIssue::Kind::duplicateHeader, "Duplicate Header"},
    {CSVValidationIssue::Kind::typeMismatch, "Type Mismatch"},
}};

inline constexpr std::array<EnumRow<CSVValidationIssue::Severity>, 2> csvValidationSeverityTable{{
    {CSVValidationIssue::Severity::error, "Error"},
    {CSVValidationIssue::Severity::warning, "Warning"},
}};

constexpr std::string_view rawValue(CSVValidationIssue::Kind kind) noexcept {
    return enumRawValue(csvValidationIssueKindTable, kind);
}
constexpr std::optional<CSVValidationIssue::Kind> csvValidationIssueKind(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvValidationIssueKindTable, rawValue);
}
constexpr std::string_view rawValue(CSVValidationIssue::Severity severity) noexcept {
    return enumRawValue(csvValidationSeverityTable, severity);
}
constexpr std::optional<CSVValidationIssue::Severity> csvValidationSeverity(std::string_view rawValue) noexcept {
    return enumFromRawValue(csvValidationSeverityTable, rawValue);
}

struct CSVValidationResult {
    std::vector<CSVValidationIssue> issues;  // ordered by line, column and kind; at most maxIssues
    std::int64_t omitted = 0;                // issues found beyond the cap
    CSVPackTable table;                      // the text as read, rows padded to one width
    std::vector<CSVPackColumnType> columnTypes;  // one per column of table
    std::int64_t records = 0;                // records read, header included, trailing blank lines dropped

    std::int64_t errors() const noexcept;
    std::int64_t warnings() const noexcept;
    // No issue stored and none omitted: a text with warnings only is not valid.
    bool isValid() const noexcept { return issues.empty() && omitted == 0; }

    // No issues, the empty table, no column types, no records.
    static const CSVValidationResult& empty();

    friend bool operator==(const CSVValidationResult&, const CSVValidationResult&) = default;
};

namespace CSVValidateTool {

// The largest number of issues stored.
inline constexpr std::int64_t maxIssues = 10'000;

// The issues of the text read with the delimiter and header choice.
CSVValidationResult run(std::string_view text, const CSVPackParseOptions& options, const CancellationToken& token);

}  // namespace CSVValidateTool

}  // namespace tinkerdesk
