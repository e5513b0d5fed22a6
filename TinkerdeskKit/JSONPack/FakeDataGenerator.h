#pragma once
// The Fake Data tool's engine: tables of invented but realistic-looking
// records of nine kinds (people, users, addresses, companies, products,
// orders, transactions, events, log lines) with the columns the user picked,
// written as JSON, CSV, SQL INSERT statements or NDJSON.
//
// The same options always give the same text: every row is drawn from its
// own generator, seeded from the table's seed and the row's index, and every
// date-time counts back from the fixed instant 2026-11-01T00:00:00Z, so
// neither the clock, the locale nor the machine plays a part. Every field of a
// row is drawn whether it is selected or not, so choosing fewer columns never
// changes the values of the others. Nothing here fails.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// The raw value is also the id and the title the screen shows.
enum class FakeDataDataset : std::uint8_t {
    people,
    users,
    addresses,
    companies,
    products,
    orders,
    transactions,
    events,
    logs
};

struct FakeDataDatasetRow {
    FakeDataDataset value;
    std::string_view rawValue;
    std::string_view symbol;     // the symbol image shown beside the title
    std::string_view tableName;  // the SQL table when the user gives none
};

inline constexpr std::array<FakeDataDatasetRow, 9> fakeDataDatasetTable{{
    {FakeDataDataset::people, "People", "person.2", "people"},
    {FakeDataDataset::users, "Users", "person.crop.circle", "users"},
    {FakeDataDataset::addresses, "Addresses", "mappin.and.ellipse", "addresses"},
    {FakeDataDataset::companies, "Companies", "building.2", "companies"},
    {FakeDataDataset::products, "Products", "shippingbox", "products"},
    {FakeDataDataset::orders, "Orders", "cart", "orders"},
    {FakeDataDataset::transactions, "Transactions", "creditcard", "transactions"},
    {FakeDataDataset::events, "Events", "cursorarrow.click", "events"},
    {FakeDataDataset::logs, "Log Lines", "text.alignleft", "logs"},
}};

inline constexpr std::array<FakeDataDataset, 9> allFakeDataDatasets = {
    FakeDataDataset::people,   FakeDataDataset::users,        FakeDataDataset::addresses,
    FakeDataDataset::companies, FakeDataDataset::products,    FakeDataDataset::orders,
    FakeDataDataset::transactions, FakeDataDataset::events,   FakeDataDataset::logs};

constexpr std::string_view rawValue(FakeDataDataset dataset) noexcept {
    return enumRawValue(fakeDataDatasetTable, dataset);
}
constexpr std::string_view symbol(FakeDataDataset dataset) noexcept {
    return enumEntry(fakeDataDatasetTable, dataset).symbol;
}
constexpr std::string_view tableName(FakeDataDataset dataset) noexcept {
    return enumEntry(fakeDataDatasetTable, dataset).tableName;
}
// The dataset whose raw value is exactly text ("Log Lines", not "logs").
constexpr std::optional<FakeDataDataset> fakeDataDataset(std::string_view text) noexcept {
    return enumFromRawValue(fakeDataDatasetTable, text);
}

// One column a dataset offers.
struct FakeDataField {
    std::string_view id;     // the record key, snake case
    std::string_view title;  // the label the screen shows
    bool defaultOn;          // selected while the user has chosen nothing

    friend constexpr bool operator==(const FakeDataField&, const FakeDataField&) = default;
};

// The dataset's columns in their fixed order, which is the column order of
// every output whatever order the user picked them in.
std::span<const FakeDataField> fields(FakeDataDataset dataset) noexcept;
// The ids of the default-on fields, in field order.
std::vector<std::string_view> defaultFieldIDs(FakeDataDataset dataset);

// The raw value is also the id and the title.
enum class FakeDataFormat : std::uint8_t { json, csv, sql, ndjson };

inline constexpr std::array<EnumRow<FakeDataFormat>, 4> fakeDataFormatTable{{
    {FakeDataFormat::json, "JSON"},
    {FakeDataFormat::csv, "CSV"},
    {FakeDataFormat::sql, "SQL"},
    {FakeDataFormat::ndjson, "NDJSON"},
}};

inline constexpr std::array<FakeDataFormat, 4> allFakeDataFormats = {FakeDataFormat::json, FakeDataFormat::csv,
                                                                     FakeDataFormat::sql, FakeDataFormat::ndjson};

constexpr std::string_view rawValue(FakeDataFormat format) noexcept {
    return enumRawValue(fakeDataFormatTable, format);
}
constexpr std::optional<FakeDataFormat> fakeDataFormat(std::string_view text) noexcept {
    return enumFromRawValue(fakeDataFormatTable, text);
}

struct FakeDataOptions {
    // The screen limits its row field to this; larger counts are cut to it.
    static constexpr std::int64_t maxRows = 10000;

    FakeDataDataset dataset = FakeDataDataset::people;
    // Ids of the selected fields, in any order, repeats allowed; ids the
    // dataset does not offer are ignored; empty means the default-on fields.
    std::vector<std::string> fields;
    std::int64_t rows = 0;  // 0 or less gives an empty table
    std::uint64_t seed = 0;
    FakeDataFormat format = FakeDataFormat::json;
    std::string tableName;  // SQL only; blank means the dataset's table
    bool camelCase = false; // keys and column names in lower camel case

    FakeDataOptions() = default;
    FakeDataOptions(FakeDataDataset dataset, std::vector<std::string> fields, std::int64_t rows, std::uint64_t seed,
                    FakeDataFormat format, std::string tableName, bool camelCase)
        : dataset(dataset), fields(std::move(fields)), rows(rows), seed(seed), format(format),
          tableName(std::move(tableName)), camelCase(camelCase) {}

    friend bool operator==(const FakeDataOptions&, const FakeDataOptions&) = default;
};

// One generated row: (column name, value) pairs in column order. Values are
// strings, numbers holding the exact text they were generated with (12.50
// stays 12.50), Booleans, and null (an order's shipped_at before shipping).
using FakeDataRecord = std::vector<std::pair<std::string, JSONValue>>;

namespace FakeDataGenerator {

// The whole table in the options' format.
std::string generate(const FakeDataOptions& options);

// The rows that generate writes.
std::vector<FakeDataRecord> records(const FakeDataOptions& options);

// The output column names, in dataset field order: the CSV header and the
// SQL column list.
std::vector<std::string> columns(const FakeDataOptions& options);

// "first_name" → "firstName", "last_login_at" → "lastLoginAt", "ip" → "ip".
std::string camelKey(std::string_view id);

// Every field of one row, keyed by field id, in field order. The row's
// generator starts at seed × 0x2545F4914F6CDD1D + index × 0x9E3779B97F4A7C15
// + the length of the dataset's raw value (wrapping), so consecutive rows
// read one stream shifted by one step.
std::vector<std::pair<std::string_view, JSONValue>> record(FakeDataDataset dataset, std::int64_t index,
                                                           std::uint64_t seed);

// The instant every generated date-time counts back from,
// 2026-11-01T00:00:00Z.
inline constexpr std::int64_t referenceInstant = 1'793'491'200;

}  // namespace FakeDataGenerator

}  // namespace tinkerdesk
