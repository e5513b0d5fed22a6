// Fuzzes the fake data writers' handling of what the user types: the SQL
// table name and the selected field ids come from the input, the dataset,
// format, row count, seed and camel-case switch from its first byte. Every
// format writes one record per row; the SQL text is one statement per row
// with the table name quoted unless it is a plain identifier.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::size_t countOf(std::string_view text, std::string_view piece) {
    std::size_t n = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + piece.size())) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t flags = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

    // The table name runs to the first NUL; the field ids follow, one per NUL.
    const std::size_t nul = rest.find('\0');
    const std::string tableName(rest.substr(0, nul));
    std::vector<std::string> fields;
    if (nul != std::string_view::npos) {
        rest.remove_prefix(nul + 1);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\0');
            fields.emplace_back(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
    }
    const FakeDataDataset dataset = allFakeDataDatasets[flags % allFakeDataDatasets.size()];
    const std::int64_t rows = (flags >> 4) % 4;
    const FakeDataOptions base(dataset, fields, rows, flags, FakeDataFormat::json, tableName, (flags & 8) != 0);

    const std::vector<FakeDataRecord> records = FakeDataGenerator::records(base);
    check(records.size() == static_cast<std::size_t>(rows));
    const std::vector<std::string> columns = FakeDataGenerator::columns(base);
    for (const FakeDataRecord& record : records) {
        check(record.size() == columns.size());
        for (std::size_t k = 0; k < record.size(); ++k) check(record[k].first == columns[k]);
    }

    FakeDataOptions options = base;
    const auto json = JSONTool::parse(FakeDataGenerator::generate(options));
    check(json.has_value() && json->elements().size() == records.size());

    options.format = FakeDataFormat::sql;
    const std::string sql = FakeDataGenerator::generate(options);
    check(countOf(sql, "INSERT INTO ") >= records.size());
    check(sql.empty() == records.empty());
    if (!records.empty()) check(sql.starts_with("INSERT INTO ") && sql.ends_with(");\n"));

    options.format = FakeDataFormat::csv;
    const std::string csv = FakeDataGenerator::generate(options);
    check(!csv.empty() && csv.back() == '\n');

    options.format = FakeDataFormat::ndjson;
    const std::string ndjson = FakeDataGenerator::generate(options);
    check(countOf(ndjson, "\n") == records.size());
    return 0;
}
