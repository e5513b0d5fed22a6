// The CSV pack parser and writer over arbitrary bytes: never crash or hang;
// a failure is the unterminated-quote error at column 1 of a real line; a
// table is rectangular, its header names are unique and not blank, its
// ragged count is at most its row count; and what the writer makes of it
// reads back as the same table. The text read in a few pieces at once (by
// parse itself past its threshold, and in 2 to 8 pieces whatever its size)
// gives exactly the one reader's table or error, and without a header line
// its rows are the general CSV reader's records, padded to the widest.
//
// Input: one option byte (bits 0-2 the delimiter choice: auto, comma,
// semicolon, tab, bar; bit 3 header line; bits 4-6 the pieces, 2 to 8),
// then the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/CSVPack/CSVPackParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t maxInput = 8192;

void check(bool condition) {
    if (!condition) std::abort();
}

std::int64_t lineCount(std::string_view text) {
    std::int64_t lines = 1;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '\n') ++lines;
        else if (text[k] == '\r' && (k + 1 >= text.size() || text[k + 1] != '\n')) ++lines;
    }
    return lines;
}

CSVDelimiter choiceOf(char delimiter) {
    switch (delimiter) {
        case ';': return CSVDelimiter::semicolon;
        case '\t': return CSVDelimiter::tab;
        case '|': return CSVDelimiter::pipe;
        default: return CSVDelimiter::comma;
    }
}

void checkRoundTrip(const CSVPackTable& table) {
    const std::string written = table.csv();
    // What the reader drops by design: blank text, a leading byte-order
    // mark, and trailing records of one empty field.
    if (Unicode::isBlank(written) || written.starts_with("\xEF\xBB\xBF")) return;
    auto reread = CSVPackParser::parse(written, CSVPackParseOptions(choiceOf(table.delimiter), table.hasHeader));
    check(reread.has_value());
    CSVPackTable expected = table.withRows(table.rows);
    if (expected.columnCount() == 1)
        while (!expected.rows.empty() && expected.rows.back()[0].empty()) expected.rows.pop_back();
    if (!table.hasHeader && expected.rows.empty()) return;
    check(reread->header == expected.header);
    check(reread->rows == expected.rows);
    check(reread->raggedRows == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const CSVPackParseOptions options(allCSVDelimiters[(flags & 7) % 5], (flags & 8) != 0);

    auto parsed = CSVPackParser::parse(text, options);
    const auto one = CSVPackParser::detail::parseInPieces(text, options, 1);
    const auto pieces = CSVPackParser::detail::parseInPieces(text, options, 2 + ((flags >> 4) & 7) % 7);
    for (const auto* other : {&std::as_const(parsed), &pieces}) {
        check(other->has_value() == one.has_value());
        if (one) check(**other == *one);
        else check(other->error() == one.error());
    }
    if (!Unicode::isBlank(text)) {
        const auto plain = CSVPackParser::detail::parseInPieces(text, CSVPackParseOptions(CSVDelimiter::comma, false),
                                                                2 + ((flags >> 4) & 7) % 7);
        std::string_view body = text;
        if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
        auto records = CSVTool::parse(body, ',');
        check(plain.has_value() == records.has_value());
        if (records) {
            std::size_t width = 0;
            for (const CSVRecord& record : *records) width = std::max(width, record.size());
            for (CSVRecord& record : *records) record.resize(width);
            check(plain->rows == std::vector<CSVPackTable::Row>(records->begin(), records->end()));
        } else {
            check(plain.error() == records.error());
        }
    }
    if (!parsed) {
        check(parsed.error().message == "Unterminated quoted field");
        check(parsed.error().column == 1);
        check(parsed.error().line >= 1 && parsed.error().line <= lineCount(text));
        return 0;
    }
    const CSVPackTable& table = *parsed;
    if (table == CSVPackTable::empty()) return 0;
    check(table.delimiter == ',' || table.delimiter == ';' || table.delimiter == '\t' || table.delimiter == '|');
    check(table.hasHeader == options.hasHeader);
    check(table.raggedRows >= 0 && table.raggedRows <= table.rowCount());
    for (const CSVPackTable::Row& row : table.rows) check(row.size() == table.header.size());
    std::unordered_set<std::string, CSVPackText::Hash, CSVPackText::Equal> names;
    for (const std::string& name : table.header) {
        check(!CSVPackText::isBlankName(name));
        check(names.insert(name).second);
    }
    const DataTable shown = table.dataTable(3);
    check(shown.totalRows == table.rowCount() && shown.rows.size() <= 3);
    checkRoundTrip(table);
    return 0;
}
