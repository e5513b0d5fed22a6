#pragma once
// The SQL tool's three operations over the tokens of SQLTokenizer.h:
// formatting (clause keywords start lines, bodies are indented below them,
// list items and AND/OR conditions get a line each, subqueries, CREATE TABLE
// column lists and CASE expressions are indented by nesting, keywords are
// re-cased), minifying (one line, only the spaces the tokens need, comments
// dropped) and validation (the first lexical or parenthesis error).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// How keywords and function names are written. Stored by raw value, which
// is also the id and the label.
enum class SQLKeywordCase : std::uint8_t { upper, lower, preserve };
inline constexpr std::array<SQLKeywordCase, 3> allSQLKeywordCases = {SQLKeywordCase::upper, SQLKeywordCase::lower,
                                                                     SQLKeywordCase::preserve};
// "UPPER", "lower", "Preserve"
std::string_view rawValue(SQLKeywordCase keywordCase) noexcept;
std::optional<SQLKeywordCase> sqlKeywordCase(std::string_view rawValue) noexcept;

struct SQLFormatOptions {
    // Spaces in one indentation step; clamped to 1...8 when used.
    std::int64_t indent = 2;
    SQLKeywordCase keywordCase = SQLKeywordCase::upper;
    friend bool operator==(const SQLFormatOptions&, const SQLFormatOptions&) = default;
};

namespace SQLTool {

// Deepest indentation written, in steps, however deep the nesting.
inline constexpr std::int64_t maxIndentLevel = 64;

// The formatted text with the first error found. A lexical error gives an
// empty output; "Unmatched “)”" and "Missing “)” before the end of the query"
// come with the formatted text all the same. Blank input gives nothing.
LocatedOutcome format(std::string_view sql, const SQLFormatOptions& options);

// The statements on one line without comments (optimizer hints, /*+ … */ and
// /*! … */, are kept), with a space only where two tokens would otherwise run
// together or change meaning. Reports lexical errors only.
LocatedOutcome minify(std::string_view sql);

// The error format reports with an indent of 2 and upper-case keywords.
std::optional<SourceError> validate(std::string_view sql);

}  // namespace SQLTool

}  // namespace tinkerdesk
