// The validate engine over arbitrary bytes: never crash or hang (the reader
// stays linear on any quoting); the issues are capped, numbered and ordered,
// each one points inside the table it came with; the table is rectangular
// with one type per column; and where the pack's parser reads the same text
// without an unclosed quote, the validator's table holds the same header and
// rows.
//
// Input: one option byte (bits 0-1 the delimiter: comma, semicolon, tab,
// bar; bit 2 header; bit 3 automatic delimiter), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/CSVPack/CSVValidateTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

// Runs the validator on the text and tests its result against itself, then against the pack's
// parser where the two can be compared. After that it calls the validator's record reader
// directly, to test line numbers and stray-quote positions that the result doesn't expose. Both
// calls share the same text and options, and a failed check prints its line and aborts.
#define CHECK(condition) ((condition) ? void() : fail(__LINE__))

namespace {

constexpr std::size_t maxInput = 16384;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void fail(int line) {
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

// Orders by line, then column, then kind. An issue without a column counts as -1 and so comes
// before column 0. Equal issues pass, because the last comparison isn't strict.
bool ordered(const CSVValidationIssue& a, const CSVValidationIssue& b) {
    if (a.line != b.line) return a.line < b.line;
    const std::int64_t ca = a.column.value_or(-1), cb = b.column.value_or(-1);
    if (ca != cb) return ca < cb;
    return rawValue(a.kind) <= rawValue(b.kind);
}

// Counts a line feed, a lone carriage return, or the pair as one break: "a\r\nb\rc" has 3 lines.
// Empty text has 1 and "a\n" has 2, so an issue may point at the empty line after a final break.
std::int64_t lineCount(std::string_view text) {
    std::int64_t lines = 1;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n') ++lines;
        else if (text[k] == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n')) ++lines;
    }
    return lines;
}

void checkResult(const CSVValidationResult& result, std::string_view text, const CSVPackParseOptions& options) {
    if (result.records == 0) {
        CHECK(result.table == CSVPackTable::empty() && result.columnTypes.empty());
        CHECK(result.issues.empty() && result.omitted == 0);
        return;
    }
    const CSVPackTable& table = result.table;
    CHECK(table.columnCount() >= 1);
    CHECK(result.columnTypes.size() == table.header.size());
    for (const CSVPackTable::Row& row : table.rows) CHECK(row.size() == table.header.size());
    // The header is a record but not a row, so 3 records with a header leave 2 rows, and issue
    // rows then run from 0 to 1.
    CHECK(result.records == table.rowCount() + (options.hasHeader ? 1 : 0));
    CHECK(static_cast<std::int64_t>(result.issues.size()) <= CSVValidateTool::maxIssues);
    CHECK(result.omitted == 0 || static_cast<std::int64_t>(result.issues.size()) == CSVValidateTool::maxIssues);
    CHECK(table.hasHeader == options.hasHeader);
    CHECK(table.raggedRows == 0);

    const std::int64_t lines = lineCount(text);
    // Counts listed issues only. An unclosed quote could be among the omitted ones, so the
    // comparison with the parser also needs omitted to be 0.
    int unclosed = 0;
    for (std::size_t k = 0; k < result.issues.size(); ++k) {
        const CSVValidationIssue& issue = result.issues[k];
        CHECK(issue.id == static_cast<std::int64_t>(k));
        if (k > 0) CHECK(ordered(result.issues[k - 1], issue));
        CHECK(issue.line >= 1 && issue.line <= lines);
        CHECK(!issue.message.empty() && Unicode::isValidUTF8(issue.message));
        if (issue.row) CHECK(*issue.row >= 0 && *issue.row < table.rowCount());
        if (issue.column) CHECK(*issue.column >= 0 && *issue.column < table.columnCount());
        const bool warning = issue.kind == CSVValidationIssue::Kind::emptyLine ||
                             issue.kind == CSVValidationIssue::Kind::emptyHeader ||
                             issue.kind == CSVValidationIssue::Kind::typeMismatch;
        // An equality, so it works both ways: these three kinds must be warnings and no other kind
        // may be.
        CHECK((issue.severity == CSVValidationIssue::Severity::warning) == warning);
        if (issue.kind == CSVValidationIssue::Kind::unclosedQuote) {
            ++unclosed;
            CHECK(!issue.row && !issue.column);
        }
        CHECK(!issue.location(table.header).empty());
    }
    CHECK(unclosed <= 1);

    // Without an unclosed quote the parser reads what the validator read.
    if (unclosed > 0 || result.omitted > 0 || !Unicode::isValidUTF8(text)) return;
    // Serves only to find a second byte-order mark behind the first, in which case the comparison
    // is skipped. The parser still gets the whole text.
    std::string_view body = text;
    if (body.starts_with(byteOrderMark)) body.remove_prefix(byteOrderMark.size());
    if (body.starts_with(byteOrderMark)) return;
    auto parsed = CSVPackParser::parse(text, options);
    if (!parsed) return;
    // Compared field by field, not as whole tables, because the validator's ragged count must be 0
    // while the parser's may be higher.
    CHECK(parsed->header == table.header);
    CHECK(parsed->rows == table.rows);
    CHECK(parsed->delimiter == table.delimiter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr CSVDelimiter delimiters[] = {CSVDelimiter::comma, CSVDelimiter::semicolon, CSVDelimiter::tab,
                                           CSVDelimiter::pipe};
    // Bit 3 overrides bits 0-1. A flag byte of 6 gives tab (6 & 3 is 2) with a header.
    const CSVPackParseOptions options((flags & 8) ? CSVDelimiter::auto_ : delimiters[flags & 3], (flags & 4) != 0);

    checkResult(CSVValidateTool::run(text, options, CancellationToken::never()), text, options);

    // The record reader needs one actual character, so the automatic choice is read with a comma
    // here.
    const char delimiter = options.delimiter == CSVDelimiter::auto_ ? ',' : *character(options.delimiter);
    auto read = CSVValidateTool::readRecords(text, delimiter, CancellationToken::never());
    // Must hold for any text: an unclosed quote is reported in unclosedQuotes, not as a failure,
    // and this token never cancels.
    CHECK(read.has_value());
    CHECK(read->unclosedQuotes.size() <= 1);
    std::int64_t previousLine = 0;
    for (const CSVValidateTool::Record& record : read->records) {
        CHECK(!record.fields.empty());
        CHECK(record.line > previousLine);
        previousLine = record.line;
        for (std::size_t k = 0; k < record.strayAt.size(); ++k) {
            CHECK(record.strayAt[k] >= 0 && static_cast<std::size_t>(record.strayAt[k]) < record.fields.size());
            // Strictly rising field indexes list a field at most once: 0, 2 passes and 2, 2 fails.
            if (k > 0) CHECK(record.strayAt[k - 1] < record.strayAt[k]);
        }
    }
    return 0;
}
