#pragma once
// The basic CSV engine: guesses the delimiter of a text, splits delimited
// text into records with full double-quote handling, converts CSV to a JSON
// array (header names, type inference, a table preview) and JSON back to
// CSV, and tells whether a text looks like CSV at all. Pure functions.
//
// A line break is LF, CR LF or a lone CR. The structural characters (double
// quote, delimiter, line breaks) are matched as whole Unicode scalars, so a
// delimiter stays a delimiter even when a combining mark follows it; the
// table writers quote by the same rule, so what they write reads back cell
// for cell.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Data/DataTable.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// The delimiter choice of the CSV tools. The raw value is the picker label,
// the id and the stored form: "Auto", ",", ";", "Tab", "|".
enum class CSVDelimiter : std::uint8_t { auto_, comma, semicolon, tab, pipe };

struct CSVDelimiterRow {
    CSVDelimiter value;
    std::string_view rawValue;
    std::optional<char> character;  // none for auto_
};

inline constexpr std::array<CSVDelimiterRow, 5> csvDelimiterTable{{
    {CSVDelimiter::auto_, "Auto", std::nullopt},
    {CSVDelimiter::comma, ",", ','},
    {CSVDelimiter::semicolon, ";", ';'},
    {CSVDelimiter::tab, "Tab", '\t'},
    {CSVDelimiter::pipe, "|", '|'},
}};

inline constexpr std::array<CSVDelimiter, 5> allCSVDelimiters = {
    CSVDelimiter::auto_, CSVDelimiter::comma, CSVDelimiter::semicolon, CSVDelimiter::tab, CSVDelimiter::pipe};

std::string_view rawValue(CSVDelimiter delimiter) noexcept;
// The delimiter whose raw value is exactly text; nothing for any other text.
std::optional<CSVDelimiter> csvDelimiter(std::string_view rawValue) noexcept;
// The character a delimiter stands for; nothing for auto_.
std::optional<char> character(CSVDelimiter delimiter) noexcept;

struct CSVOptions {
    CSVDelimiter delimiter;  // auto_ detects it
    bool hasHeader;          // the first record names the columns
    bool inferTypes;         // literal-looking cells become numbers, Booleans and nulls
    JSONIndent indent;       // of the JSON output

    CSVOptions(CSVDelimiter delimiter, bool hasHeader, bool inferTypes, JSONIndent indent) noexcept
        : delimiter(delimiter), hasHeader(hasHeader), inferTypes(inferTypes), indent(indent) {}

    friend bool operator==(const CSVOptions&, const CSVOptions&) = default;
};

struct CSVResult {
    std::string output;  // JSON or CSV text; empty on failure
    DataTable table;     // a preview of at most CSVTool::previewRowLimit rows
    std::optional<SourceError> error = std::nullopt;
    std::optional<char> detectedDelimiter = std::nullopt;  // the delimiter actually used

    // Empty output, the empty table, no error and no delimiter.
    static const CSVResult& empty();

    friend bool operator==(const CSVResult&, const CSVResult&) = default;
};

using CSVRecord = std::vector<std::string>;

namespace CSVTool {

// Rows that a result's table keeps.
inline constexpr std::int64_t previewRowLimit = 500;

inline constexpr std::string_view unterminatedQuoteMessage = "Unterminated quoted field";

// Comma, semicolon, tab or bar: the candidate counted outside quotes most
// consistently over the first ten non-empty lines (100 points per line whose
// count equals the first line's, plus that count); earlier candidates win
// ties, and the comma is the answer when none occurs.
char detectDelimiter(std::string_view text);

// The records of delimited text: a quote opening a field starts a quoted
// field in which two quotes stand for one and line breaks belong to the
// field; text after the closing quote joins the field. A leading byte-order
// mark is skipped, trailing blank lines are dropped and other blank lines are
// records of one empty field. An open quote at the end fails with
// "Unterminated quoted field" at the quote's line, column 1. The delimiter is
// one character (its UTF-8 text); an empty one never matches.
Expected<std::vector<CSVRecord>, SourceError> parse(std::string_view text, std::string_view delimiter);
inline Expected<std::vector<CSVRecord>, SourceError> parse(std::string_view text, char delimiter) {
    return parse(text, std::string_view(&delimiter, 1));
}

// CSV to a pretty JSON array: objects named by the header, or arrays of the
// fields without one. Blank input gives CSVResult::empty(); input over
// ToolLimits::liveInputBytes and unterminated quotes come back in error.
CSVResult toJSON(std::string_view text, const CSVOptions& options);

// A JSON array or object to CSV through JSONTableTool (auto_ writes commas).
// The output holds every row, the table the first previewRowLimit.
CSVResult fromJSON(std::string_view text, CSVDelimiter delimiter, bool flatten);

// Whether a text looks like CSV: at least two lines that split evenly on the
// detected delimiter, no braces, no stray semicolons, and for commas not
// comma-separated prose.
bool looksLikeCSV(std::string_view text);

namespace detail {
// toJSON without the blank-input and size checks, for measuring the
// conversion on inputs beyond the live limit.
CSVResult convertToJSON(std::string_view text, const CSVOptions& options);
// Whether a field reads as a JSON number under type inference.
bool isNumberField(std::string_view field) noexcept;
}  // namespace detail

}  // namespace CSVTool

}  // namespace tinkerdesk
