// The CSV to SQL generator over fuzzed tables: never crash; the script
// starts with a statement and ends with one line break; the statement count
// is what the options ask for; every INSERT row reads back, literal by
// literal, as the cell it came from; and the chosen types hold every cell in
// the database's own terms (lengths in its unit, MySQL's decimal scale, real
// calendar values in date columns).
//
// Input: two option bytes (byte 0: bits 0-1 the dialect, bit 2 quoting
// always, bit 3 NULL for blanks, bit 4 CREATE, bit 5 DROP, bit 6
// transaction, bit 7 an empty table name; byte 1: the batch size, minus
// 8), then the table: cells separated by tabs, rows by line feeds, the
// first row the header.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVSQLTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

using namespace tinkerdesk;

// Turns the input into a table and options, generates a script, then walks that script with one
// cursor and compares each literal with the cell it stands for. The cursor jumps past each INSERT
// head and moves on through readLiteral and the fixed punctuation, so a single misplaced character
// ends the run. checkTypes tests the chosen column types separately and runs after the column
// count is checked, because it indexes rows by column. A failed check aborts, which the fuzzer
// records as a crash.
#define CHECK(condition) ((condition) ? void() : fail(__LINE__))

namespace {

constexpr std::size_t maxInput = 8192;
using T = CSVPackColumnType;
using D = CSVSQLDialect;

// CHECK passes __LINE__, which expands where the macro is used, so the line printed is that of the
// failed check.
[[noreturn]] void fail(int line) {
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

// Gives one part more than there are separators, so the result is never empty: "" gives one empty
// part and "a\t" gives "a" and "". The caller can therefore take lines[0] without a test.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// Reads one literal at `at`: NULL (nothing), a quoted text with its escapes
// undone, or a bare word up to the next separator.
std::optional<std::string> readLiteral(std::string_view sql, std::size_t& at, D dialect, bool& isNull) {
    isNull = false;
    // Tested before the N prefix below, or the SQL Server branch would eat the N of NULL. A quoted
    // 'NULL' doesn't match, since it starts with a quote.
    if (sql.substr(at, 4) == "NULL") {
        at += 4;
        isNull = true;
        return std::string();
    }
    if (dialect == D::sqlServer && at < sql.size() && sql[at] == 'N') ++at;
    if (at < sql.size() && sql[at] == '\'') {
        std::string value;
        ++at;
        for (;;) {
            CHECK(at < sql.size());
            const char c = sql[at];
            // Two quotes in a row are one quote of the value and a lone one closes the literal:
            // 'it''s' gives it's and leaves `at` just past the last quote.
            if (c == '\'') {
                if (at + 1 < sql.size() && sql[at + 1] == '\'') {
                    value.push_back('\'');
                    at += 2;
                    continue;
                }
                ++at;
                return value;
            }
            // MySQL by default reads a backslash as the start of an escape, so each one in the
            // value must appear doubled. In the other dialects it is copied like any character.
            if (dialect == D::mysql && c == '\\') {
                CHECK(at + 1 < sql.size() && sql[at + 1] == '\\');
                value.push_back('\\');
                at += 2;
                continue;
            }
            value.push_back(c);
            ++at;
        }
    }
    // The separator stays unread, because the caller checks the punctuation between literals
    // itself.
    const std::size_t end = sql.find_first_of(",)", at);
    CHECK(end != std::string_view::npos);
    std::string word(sql.substr(at, end - at));
    at = end;
    return word;
}

std::string expectedLiteral(std::string_view cell, T type, D dialect) {
    const std::string_view trimmed = CSVPackValue::trimmed(cell);
    switch (type) {
    case T::integer:
    // Only the plus sign and the outer blanks go: +5.0 must read back as 5.0, with its last zero.
    case T::decimal: return std::string(trimmed.starts_with('+') ? trimmed.substr(1) : trimmed);
    case T::boolean: {
        const bool value = Unicode::lowercased(trimmed) == "true";
        if (dialect == D::postgres) return value ? "TRUE" : "FALSE";
        return value ? "1" : "0";
    }
    case T::date:
    case T::dateTime: return std::string(trimmed);
    default: return std::string(cell);
    }
}

void checkTypes(const CSVPackTable& table, const CSVSQLResult& result, D dialect) {
    for (std::size_t c = 0; c < result.columns.size(); ++c) {
        const CSVSQLColumn& column = result.columns[c];
        CHECK(!column.sqlType.empty());
        for (const CSVPackTable::Row& row : table.rows) {
            const std::string_view cell = row[c];
            if (CSVPackValue::isBlank(cell)) continue;
            if (isTemporal(column.type)) CHECK(CSVSQLTool::isRealCalendarValue(CSVPackValue::trimmed(cell)));
            // The units differ: scalars for VARCHAR, UTF-16 units for NVARCHAR, bytes for MySQL's
            // TEXT. A character outside the basic plane is one scalar but two UTF-16 units, so 128
            // of them fit VARCHAR(255) but take 256 units, too many for NVARCHAR(255).
            if (column.sqlType == "VARCHAR(255)") CHECK(Unicode::scalarCount(cell) <= 255);
            if (column.sqlType == "NVARCHAR(255)") CHECK(Unicode::utf16Length(cell) <= 255);
            if (column.sqlType == "NVARCHAR(4000)") CHECK(Unicode::utf16Length(cell) <= 4000);
            if (column.sqlType == "TEXT" && dialect == D::mysql) CHECK(cell.size() <= 65535);
        }
        for (const std::string_view prefix : {"DECIMAL(", "NUMERIC("}) {
            if (!column.sqlType.starts_with(prefix)) continue;
            // DECIMAL(10, 2) leaves "10, 2)" here. The first strtol stops at the comma with 10;
            // the second starts two characters after it and stops at the bracket with 2.
            const std::string numbers = column.sqlType.substr(prefix.size());
            const long precision = std::strtol(numbers.c_str(), nullptr, 10);
            const long scale = std::strtol(numbers.c_str() + numbers.find(", ") + 2, nullptr, 10);
            CHECK(precision >= 1 && precision <= 38 && scale <= precision);
            if (dialect == D::mysql) CHECK(scale <= 30);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || size > maxInput) return 0;
    const std::uint8_t flags = data[0];
    const std::int64_t batchSize = static_cast<std::int64_t>(data[1]) - 8;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::vector<std::string> lines = split(text, '\n');
    std::vector<std::string> header = split(lines[0], '\t');
    std::vector<CSVPackTable::Row> rows;
    for (std::size_t k = 1; k < lines.size(); ++k) rows.emplace_back(split(lines[k], '\t'));
    const CSVPackTable table(std::move(header), std::move(rows));

    const D dialect = allCSVSQLDialects[flags & 3];
    const auto quoting = (flags & 4) ? CSVSQLOptions::Quoting::always : CSVSQLOptions::Quoting::asNeeded;
    const CSVSQLOptions options(dialect, (flags & 128) ? " \t" : "t", quoting, (flags & 8) != 0, batchSize,
                                (flags & 16) != 0, (flags & 32) != 0, (flags & 64) != 0);

    const auto generated = CSVSQLTool::generate(table, options, CancellationToken::never());
    if (!generated) {
        // The error and bit 7 must go together: the blank name may not give a script, and with the
        // name t any error is a failure.
        CHECK(generated.error().message == "Enter a table name" && (flags & 128));
        return 0;
    }
    const CSVSQLResult& result = *generated;
    CHECK(!(flags & 128));
    CHECK(result.columns.size() == table.header.size());
    const std::string& sql = result.sql;
    CHECK(!sql.empty() && sql.back() == '\n' && (sql == "\n" || sql.front() != '\n'));
    CHECK(sql.size() == 1 || sql[sql.size() - 2] != '\n');
    checkTypes(table, result, dialect);

    const std::int64_t maxBatch = dialect == D::sqlServer ? 1000 : 100000;
    // The raw size runs from -8 to 247, and the generator is expected to bring it into this range,
    // so -8 and 0 both count as 1. The statement count and the row positions below rest on the
    // same value.
    const std::int64_t batch = std::clamp<std::int64_t>(batchSize, 1, maxBatch);
    // Rounds up: 5 rows in batches of 2 give (5 + 1) / 2 = 3, and no rows give 0.
    const std::int64_t batches = (table.rowCount() + batch - 1) / batch;
    CHECK(result.statements == (options.transaction ? 2 : 0) + options.dropExisting + options.createTable + batches);

    // Every row of every batch reads back as its cells.
    std::string insertLine = "INSERT INTO " + CSVSQLTool::quoteIdentifier("t", dialect, quoting) + " (";
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (c) insertLine += ", ";
        insertLine += CSVSQLTool::quoteIdentifier(table.header[c], dialect, quoting);
    }
    insertLine += ") VALUES\n";
    std::size_t at = 0;
    for (std::int64_t r = 0; r < table.rowCount(); ++r) {
        if (r % batch == 0) {
            // Searching from the end of the last row read passes over any DROP and CREATE the
            // first time and holds later batches to their order.
            const std::size_t found = sql.find(insertLine, at);
            CHECK(found != std::string::npos);
            at = found + insertLine.size();
        }
        CHECK(sql.compare(at, 3, "  (") == 0);
        at += 3;
        const CSVPackTable::Row& row = table.rows[static_cast<std::size_t>(r)];
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) {
                CHECK(sql.compare(at, 2, ", ") == 0);
                at += 2;
            }
            bool isNull = false;
            const std::optional<std::string> literal = readLiteral(sql, at, dialect, isNull);
            CHECK(literal.has_value());
            const T type = result.columns[c].type;
            if (CSVPackValue::isBlank(row[c])) {
                // Only a text column can hold a blank as a value. Elsewhere it must be NULL
                // whatever the option says; in text nullForBlanks decides, and without it the
                // literal must be empty.
                const bool textual = !isNumeric(type) && !isTemporal(type) && type != T::boolean;
                CHECK(isNull == (!textual || options.nullForBlanks));
                if (!isNull) CHECK(literal->empty());
            } else {
                CHECK(!isNull);
                CHECK(*literal == expectedLiteral(row[c], type, dialect));
            }
        }
        // With 5 rows in batches of 2, rows 1, 3 and 4 close their statement, while rows 0 and 2
        // end in a comma.
        const bool last = (r + 1) % batch == 0 || r + 1 == table.rowCount();
        CHECK(sql.compare(at, 3, last ? ");\n" : "),\n") == 0);
        at += 3;
    }
    return 0;
}
