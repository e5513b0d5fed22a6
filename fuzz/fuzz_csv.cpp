// The CSV record reader and conversions over arbitrary bytes: never crash or
// hang; a failure is the unterminated-quote error on a real line; the records
// written back as a table read back unchanged; CSV to JSON of valid UTF-8
// gives valid JSON whose preview fits its limit, and the JSON goes back to
// CSV.
//
// Input: one option byte (bits 0-1 the delimiter: comma, semicolon, tab,
// bar; bit 2 header; bit 3 type inference; bit 4 automatic delimiter), then
// the text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Data/CSVTool.h"
#include "TinkerdeskKit/Data/JSONTableTool.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t maxInput = 8192;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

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

bool isBlankRecord(const CSVRecord& record) { return record.size() == 1 && record[0].empty(); }

// Writing the records as a table and reading them again gives them back,
// padded to the widest record, except what the reader drops by design: a
// byte-order mark that the text starts with and trailing blank lines.
void checkRoundTrip(const std::vector<CSVRecord>& records, char delimiter) {
    if (records.empty()) return;
    std::size_t width = 0;
    for (const CSVRecord& record : records) width = std::max(width, record.size());
    std::vector<CSVRecord> padded = records;
    for (CSVRecord& record : padded) record.resize(width);

    const DataTable table(padded[0], std::vector<DataTable::Row>(padded.begin() + 1, padded.end()));
    const std::string written = table.csv(delimiter);
    auto reread = CSVTool::parse(written, delimiter);
    check(reread.has_value());

    if (written.starts_with(byteOrderMark)) padded[0][0].erase(0, byteOrderMark.size());
    while (!padded.empty() && isBlankRecord(padded.back())) padded.pop_back();
    check(*reread == padded);
}

void checkToJSON(std::string_view text, const CSVOptions& options) {
    const CSVResult result = CSVTool::toJSON(text, options);
    check(result.table.rows.size() <= static_cast<std::size_t>(CSVTool::previewRowLimit));
    check(result.table.totalRows >= static_cast<std::int64_t>(result.table.rows.size()));
    for (const DataTable::Row& row : result.table.rows) check(row.size() == result.table.columns.size());
    if (result.error) {
        check(result.output.empty() && result.table == DataTable::empty());
        check(result.error->line >= 1 && result.error->column == 1);
        return;
    }
    if (result.output.empty()) {
        check(result == CSVResult::empty());
        return;
    }
    check(result.detectedDelimiter.has_value());
    if (!Unicode::isValidUTF8(text)) return;
    auto json = JSONTool::parse(result.output);
    check(json.has_value());
    check(json->isArray());
    check(static_cast<std::int64_t>(json->elements().size()) == result.table.totalRows);

    const CSVResult back = CSVTool::fromJSON(result.output, CSVDelimiter::auto_, true);
    check(!back.error.has_value());
    check(back.table.totalRows == result.table.totalRows || result.table.totalRows == 0);
    if (back.output.empty()) return;
    check(CSVTool::parse(back.output, ',').has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    constexpr char delimiters[] = {',', ';', '\t', '|'};
    const char delimiter = delimiters[flags & 3];

    const char detected = CSVTool::detectDelimiter(text);
    check(detected == ',' || detected == ';' || detected == '\t' || detected == '|');
    (void)CSVTool::looksLikeCSV(text);

    auto records = CSVTool::parse(text, delimiter);
    if (records) {
        check(records->empty() || !isBlankRecord(records->back()));
        for (const CSVRecord& record : *records) check(!record.empty());
        checkRoundTrip(*records, delimiter);
    } else {
        check(records.error().message == "Unterminated quoted field");
        check(records.error().column == 1);
        check(records.error().line >= 1 && records.error().line <= lineCount(text));
    }

    const CSVDelimiter choice = (flags & 16) ? CSVDelimiter::auto_ : allCSVDelimiters[1 + (flags & 3)];
    checkToJSON(text, CSVOptions(choice, (flags & 4) != 0, (flags & 8) != 0, JSONIndent::twoSpaces));

    if (auto value = JSONTool::parse(text)) {
        (void)JSONTableTool::looksLikeTable(*value);
        const JSONTableRun run = JSONTableTool::run(text, (flags & 4) != 0);
        check(!run.error || run.table == DataTable::empty());
        check(run.table.rows.size() <= static_cast<std::size_t>(JSONTableTool::previewRowLimit));
    }
    return 0;
}
