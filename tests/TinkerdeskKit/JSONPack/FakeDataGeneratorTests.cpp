/*
 * Checks generated sample data against exact texts and against the records behind them. The tests
 * build options through one helper, then call generate for the text or records for the typed
 * cells, and compare formats that must carry the same values. Exact texts depend on the seed, so a
 * change in the order of random draws or in the word lists shows up here. The rest covers choosing
 * and naming columns, clamping row counts, quoting in SQL and CSV, and nulls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/FakeDataGenerator.h"

namespace tinkerdesk {
namespace {

// Takes its arguments in another order than the FakeDataOptions constructor, so that fields and
// seed can be left out. An empty field list means the dataset's default columns, and the empty
// table name makes SQL use the dataset's own name.
FakeDataOptions options(FakeDataDataset dataset, std::int64_t rows, FakeDataFormat format,
                        std::vector<std::string> fields = {}, std::uint64_t seed = 42) {
    return FakeDataOptions(dataset, std::move(fields), rows, seed, format, "", false);
}

// Splits at newlines. A final newline adds no empty entry, but blank lines inside are kept:
// "a\n\nb\n" gives a, an empty line and b. The tests rely on this to match line numbers with
// record numbers.
std::vector<std::string> lines(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // Without a further newline, end is npos and the count is huge; substr clamps it to the
        // rest of the text, and the loop then stops.
        out.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

TEST(FakeDataGenerator, DatasetAndFormatTables) {
    const std::tuple<FakeDataDataset, std::string_view, std::string_view, std::string_view> rows[] = {
        {FakeDataDataset::people, "People", "person.2", "people"},
        {FakeDataDataset::users, "Users", "person.crop.circle", "users"},
        {FakeDataDataset::addresses, "Addresses", "mappin.and.ellipse", "addresses"},
        {FakeDataDataset::companies, "Companies", "building.2", "companies"},
        {FakeDataDataset::products, "Products", "shippingbox", "products"},
        {FakeDataDataset::orders, "Orders", "cart", "orders"},
        {FakeDataDataset::transactions, "Transactions", "creditcard", "transactions"},
        {FakeDataDataset::events, "Events", "cursorarrow.click", "events"},
        {FakeDataDataset::logs, "Log Lines", "text.alignleft", "logs"},
    };
    for (const auto& [dataset, raw, image, table] : rows) {
        EXPECT_EQ(rawValue(dataset), raw);
        EXPECT_EQ(symbol(dataset), image);
        EXPECT_EQ(tableName(dataset), table);
        EXPECT_EQ(fakeDataDataset(raw), dataset);
    }
    // Lookup goes by the display name, with its case, and not by the table name: "Log Lines" is
    // found, but "logs" is not.
    EXPECT_EQ(fakeDataDataset("logs"), std::nullopt);
    EXPECT_EQ(fakeDataDataset("people"), std::nullopt);
    for (const FakeDataFormat format : allFakeDataFormats) EXPECT_EQ(fakeDataFormat(rawValue(format)), format);
    EXPECT_EQ(rawValue(FakeDataFormat::ndjson), "NDJSON");
    EXPECT_EQ(fakeDataFormat("json"), std::nullopt);
}

TEST(FakeDataGenerator, FieldsAndDefaults) {
    EXPECT_EQ(fields(FakeDataDataset::people).size(), 12u);
    EXPECT_EQ(fields(FakeDataDataset::orders).size(), 13u);
    EXPECT_EQ(fields(FakeDataDataset::events)[8], (FakeDataField{"duration_ms", "Duration (ms)", false}));
    EXPECT_EQ(fields(FakeDataDataset::logs).back(), (FakeDataField{"line", "Formatted Line", false}));
    // The formatted line checked above is a field of logs but not a default, so tests that pass no
    // fields do not get that column.
    EXPECT_EQ(defaultFieldIDs(FakeDataDataset::logs),
              (std::vector<std::string_view>{"timestamp", "level", "service", "method", "path", "status",
                                             "latency_ms", "message"}));
    EXPECT_EQ(defaultFieldIDs(FakeDataDataset::people),
              (std::vector<std::string_view>{"id", "first_name", "last_name", "email", "phone", "birth_date",
                                             "job_title"}));
}

TEST(FakeDataGenerator, CamelKeys) {
    // Empty parts between underscores are dropped, so _a__b_ becomes a and b and then aB. An id of
    // underscores alone has no parts and is returned unchanged, which avoids an empty key.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"first_name", "firstName"}, {"last_login_at", "lastLoginAt"}, {"ip", "ip"},
        {"_a__b_", "aB"},            {"___", "___"},                   {"", ""}};
    for (const auto& [id, camel] : cases) EXPECT_EQ(FakeDataGenerator::camelKey(id), camel) << id;
}

TEST(FakeDataGenerator, LogLineOfSeed42AsCSVAndSQL) {
    // The helper's default seed is 42. The three formats below must show the same record, so only
    // the notation may differ: SQL quotes texts but not the numbers 200 and 266, and it quotes
    // column names such as timestamp and level while service and method stay bare.
    EXPECT_EQ(FakeDataGenerator::generate(options(FakeDataDataset::logs, 1, FakeDataFormat::csv)),
              "timestamp,level,service,method,path,status,latency_ms,message\n"
              "2026-10-30T02:28:27Z,INFO,notifications,DELETE,/,200,266,token refreshed\n");
    EXPECT_EQ(FakeDataGenerator::generate(options(FakeDataDataset::logs, 1, FakeDataFormat::sql)),
              "INSERT INTO logs (\"timestamp\", \"level\", service, method, \"path\", \"status\", latency_ms, "
              "message) VALUES ('2026-10-30T02:28:27Z', 'INFO', 'notifications', 'DELETE', '/', 200, 266, "
              "'token refreshed');\n");
    EXPECT_EQ(FakeDataGenerator::generate(options(FakeDataDataset::logs, 1, FakeDataFormat::ndjson)),
              "{\"timestamp\":\"2026-10-30T02:28:27Z\",\"level\":\"INFO\",\"service\":\"notifications\","
              "\"method\":\"DELETE\",\"path\":\"/\",\"status\":200,\"latency_ms\":266,"
              "\"message\":\"token refreshed\"}\n");
}

TEST(FakeDataGenerator, FormatsShareTheValues) {
    const FakeDataOptions json = options(FakeDataDataset::products, 3, FakeDataFormat::json, {"id", "price", "rating"});
    const std::string text = FakeDataGenerator::generate(json);
    EXPECT_TRUE(text.starts_with("[\n  {\n    \"id\": 1,\n    \"price\": 242.49,\n    \"rating\": 3.5\n  },\n"))
        << text;
    // The JSON text ends at its bracket without a newline, unlike the line-based formats.
    EXPECT_TRUE(text.ends_with("\n]"));

    // Only the format changes in the copy, so a difference between the texts cannot come from the
    // options.
    FakeDataOptions ndjson = json;
    ndjson.format = FakeDataFormat::ndjson;
    const std::vector<std::string> ndLines = lines(FakeDataGenerator::generate(ndjson));
    const auto parsed = JSONTool::parse(text);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(ndLines.size(), 3u);
    // Writing a parsed element compactly must give the NDJSON line itself. That works because
    // parser and writer keep number text such as 242.49 and the order of members.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(JSONTool::serialize(parsed->elements()[k], false), ndLines[k]);
}

TEST(FakeDataGenerator, RowCountsAreClamped) {
    // With no rows, CSV still has its header line and JSON is an empty array, while NDJSON and
    // SQL, which have nothing outside their rows, are empty texts.
    const std::pair<FakeDataFormat, std::string_view> empty[] = {
        {FakeDataFormat::json, "[]"},
        {FakeDataFormat::csv, "timestamp,level,service,method,path,status,latency_ms,message\n"},
        {FakeDataFormat::ndjson, ""},
        {FakeDataFormat::sql, ""}};
    for (const auto& [format, text] : empty) {
        EXPECT_EQ(FakeDataGenerator::generate(options(FakeDataDataset::logs, 0, format)), text);
        // A negative count is treated as zero, not as a huge unsigned number.
        EXPECT_EQ(FakeDataGenerator::generate(options(FakeDataDataset::logs, -5, format)), text);
    }
    // The upper end of the range is 10000 rows; a larger request is cut to that and does not fail.
    EXPECT_EQ(FakeDataGenerator::records(options(FakeDataDataset::logs, 25000, FakeDataFormat::json)).size(), 10000u);
}

TEST(FakeDataGenerator, ColumnSelection) {
    // Any order and repeats give each column once, in field order.
    FakeDataOptions picked = options(FakeDataDataset::people, 2, FakeDataFormat::csv,
                                     {"email", "id", "nope", "email", "first_name"});
    // The unknown id is skipped without an error, and the result follows the dataset's field
    // order, so email comes last although it was asked for first.
    EXPECT_EQ(FakeDataGenerator::columns(picked), (std::vector<std::string>{"id", "first_name", "email"}));

    // Fewer columns leave the remaining values as they were.
    FakeDataOptions all = picked;
    all.fields = {"id", "first_name", "last_name", "email", "gender", "city"};
    const auto few = FakeDataGenerator::records(picked);
    const auto many = FakeDataGenerator::records(all);
    for (std::size_t r = 0; r < few.size(); ++r) {
        // Cells are found by position. first_name is at 1 in both selections, but email moves from
        // 2 to 3 because last_name comes before it. Equal values mean that leaving a column out
        // does not shift the random sequence for the others.
        EXPECT_EQ(few[r][1], many[r][1]);
        EXPECT_EQ(few[r][2], many[r][3]);
    }

    picked.camelCase = true;
    // An empty list brings back the default columns, now under their camel case names; the SQL
    // below uses those names too and leaves them unquoted.
    picked.fields = {};
    EXPECT_EQ(FakeDataGenerator::columns(picked),
              (std::vector<std::string>{"id", "firstName", "lastName", "email", "phone", "birthDate", "jobTitle"}));
    picked.format = FakeDataFormat::sql;
    picked.rows = 1;
    EXPECT_TRUE(FakeDataGenerator::generate(picked).starts_with(
        "INSERT INTO people (id, firstName, lastName, email, phone, birthDate, jobTitle) VALUES (1, '"));
}

TEST(FakeDataGenerator, OnlyUnknownFieldsGiveEmptyRecords) {
    // A list that names only unknown fields is not an empty list: it gives no columns instead of
    // the defaults. The rows still count, so CSV has an empty header line and two empty rows,
    // which makes three newlines.
    const std::pair<FakeDataFormat, std::string_view> cases[] = {
        {FakeDataFormat::json, "[\n  {},\n  {}\n]"},
        {FakeDataFormat::ndjson, "{}\n{}\n"},
        {FakeDataFormat::csv, "\n\n\n"},
        {FakeDataFormat::sql, "INSERT INTO people () VALUES ();\nINSERT INTO people () VALUES ();\n"}};
    for (const auto& [format, text] : cases)
        EXPECT_EQ(FakeDataGenerator::generate(options(FakeDataDataset::people, 2, format, {"nope"})), text);
}

TEST(FakeDataGenerator, SQLIdentifiers) {
    // A name of nothing but spaces, tabs or the ideographic space counts as missing and gives the
    // dataset's own name; a newline does not count as blank and is quoted. Other names are not
    // trimmed. Quotes are added for a leading digit, a space or hyphen, a non-ASCII letter or a
    // reserved word in either case, and a quote inside the name is doubled.
    const std::pair<std::string_view, std::string_view> tables[] = {
        {"", "people"},
        {" \t\u3000", "people"},
        {"customers", "customers"},
        {"my table", "\"my table\""},
        {" people", "\" people\""},
        {"my-table", "\"my-table\""},
        {"2024_people", "\"2024_people\""},
        {"Order", "\"Order\""},
        {"USER", "\"USER\""},
        {"a\"b", "\"a\"\"b\""},
        {"caf\u00e9", "\"caf\u00e9\""},
        {"\n", "\"\n\""},
    };
    for (const auto& [typed, written] : tables) {
        FakeDataOptions sql = options(FakeDataDataset::people, 1, FakeDataFormat::sql, {"id"});
        sql.tableName = std::string(typed);
        EXPECT_EQ(FakeDataGenerator::generate(sql), "INSERT INTO " + std::string(written) + " (id) VALUES (1);\n")
            << typed;
    }
    const std::string companies =
        FakeDataGenerator::generate(options(FakeDataDataset::companies, 1, FakeDataFormat::sql, {"name", "domain"}));
    // Column names follow the same rule as table names: name, domain and type are quoted here,
    // while user_id and duration_ms are plain enough to stay bare.
    EXPECT_TRUE(companies.starts_with("INSERT INTO companies (\"name\", \"domain\") VALUES ('")) << companies;
    const std::string events = FakeDataGenerator::generate(
        options(FakeDataDataset::events, 1, FakeDataFormat::sql, {"type", "user_id", "duration_ms"}));
    EXPECT_TRUE(events.starts_with("INSERT INTO events (\"type\", user_id, duration_ms) VALUES ('")) << events;
}

TEST(FakeDataGenerator, SQLLiteralsEscapeQuotes) {
    // Some last name carries an apostrophe; it is doubled inside the literal.
    const std::string sql = FakeDataGenerator::generate(
        options(FakeDataDataset::people, 400, FakeDataFormat::sql, {"last_name", "gender"}, 1));
    // This needs a last name with an apostrophe among the 400 rows of seed 1; after a change to
    // the names or the draws, another seed may be needed. The second check makes sure the
    // undoubled form does not occur as well.
    EXPECT_NE(sql.find("'O''Brien'"), std::string::npos);
    EXPECT_EQ(sql.find("'O'Brien'"), std::string::npos);
}

TEST(FakeDataGenerator, ShippedAtNullInEveryFormat) {
    // Status is in the selection because it decides the other column: shipped_at has a value for
    // shipped and delivered orders and is null otherwise.
    const std::vector<std::string> picked = {"status", "shipped_at"};
    const auto rows = FakeDataGenerator::records(options(FakeDataDataset::orders, 40, FakeDataFormat::csv, picked));
    const auto csv =
        lines(FakeDataGenerator::generate(options(FakeDataDataset::orders, 40, FakeDataFormat::csv, picked)));
    const auto sql =
        lines(FakeDataGenerator::generate(options(FakeDataDataset::orders, 40, FakeDataFormat::sql, picked)));
    const auto nd =
        lines(FakeDataGenerator::generate(options(FakeDataDataset::orders, 40, FakeDataFormat::ndjson, picked)));
    int nulls = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string status(rows[r][0].second.text());
        const bool shipped = status == "shipped" || status == "delivered";
        EXPECT_EQ(rows[r][1].second.isNull(), !shipped);
        if (shipped) continue;
        ++nulls;
        EXPECT_EQ(csv[r + 1], status + ",");
        EXPECT_TRUE(sql[r].ends_with("', NULL);")) << sql[r];
        EXPECT_TRUE(nd[r].ends_with("\"shipped_at\":null}")) << nd[r];
    }
    // The text checks run only for null rows, so without one the loop would pass and prove
    // nothing.
    EXPECT_GT(nulls, 0);
}

TEST(FakeDataGenerator, CSVQuotesOnlyWhatNeedsIt) {
    const std::string csv = FakeDataGenerator::generate(
        options(FakeDataDataset::events, 60, FakeDataFormat::csv, {"user_agent"}));
    const auto rows = lines(csv);
    // Starts after the header. With a single column there are no separators, so a comma in a line
    // can only belong to the value, and exactly those lines must be quoted.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const bool hasComma = rows[r].find(',') != std::string::npos;
        EXPECT_EQ(rows[r].front() == '"', hasComma) << rows[r];
        if (hasComma) {
            EXPECT_TRUE(rows[r].ends_with("\"")) << rows[r];
        }
    }
    const std::string quiet = FakeDataGenerator::generate(options(
        FakeDataDataset::companies, 200, FakeDataFormat::csv, {"name", "catch_phrase"}));
    const std::string logs =
        FakeDataGenerator::generate(options(FakeDataDataset::logs, 200, FakeDataFormat::csv, {"line"}));
    const std::string products =
        FakeDataGenerator::generate(options(FakeDataDataset::products, 200, FakeDataFormat::csv, {"description"}));
    // These texts must not contain one quote, which would catch a writer that quotes cells for
    // spaces or other harmless characters.
    for (const std::string* text : {&quiet, &logs, &products}) EXPECT_EQ(text->find('"'), std::string::npos);
}

TEST(FakeDataGenerator, NumbersKeepTheirTrailingZeros) {
    const FakeDataOptions money =
        options(FakeDataDataset::orders, 300, FakeDataFormat::csv, {"subtotal", "tax", "total"});
    const auto rows = FakeDataGenerator::records(money);
    bool sawTrailingZero = false;
    for (const auto& row : rows)
        for (const auto& [key, value] : row) {
            const std::string_view text = value.text();
            // The dot and two decimals make three: for "12.50" the size is 5 and the dot is at 2.
            // A value that passed through a floating-point print would lose the zero and give 2.
            ASSERT_EQ(text.size() - text.find('.'), 3u) << text;
            sawTrailingZero = sawTrailingZero || text.ends_with("0");
        }
    // Shows that the sample has amounts ending in zero, without which dropped zeros would go
    // unnoticed.
    EXPECT_TRUE(sawTrailingZero);
    const std::string csv = FakeDataGenerator::generate(money);
    const std::string json = FakeDataGenerator::generate(FakeDataOptions(
        FakeDataDataset::orders, {"subtotal", "tax", "total"}, 300, 42, FakeDataFormat::json, "", false));
    for (const auto& row : rows) {
        // Index 2 is the total. The search only asks that the same digits occur somewhere in each
        // text, not that they are in the matching row.
        const std::string_view text = row[2].second.text();
        EXPECT_NE(csv.find(text), std::string::npos);
        EXPECT_NE(json.find(text), std::string::npos);
    }
}

TEST(FakeDataGenerator, SameOptionsSameText) {
    for (const FakeDataDataset dataset : allFakeDataDatasets) {
        for (const FakeDataFormat format : allFakeDataFormats) {
            // Runs each pair of dataset and format twice with seed 7. A value taken from the
            // clock, or a random state kept between calls, could make the second text differ.
            const FakeDataOptions o = options(dataset, 20, format, {}, 7);
            EXPECT_EQ(FakeDataGenerator::generate(o), FakeDataGenerator::generate(o));
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
