/*
 * Checks the SQL scripts written for a CSV table in four dialects, from the layout of the whole
 * script down to single names, types and literals. A column is first measured by profile, and
 * sqlType turns that profile into a type of the dialect; quoteIdentifier decides how a name is
 * written, and generate delivers the finished script with its statement count and columns. The
 * helpers fill in default options and cut a script down to the part under test. Scripts are
 * compared character by character, so a change in spacing or blank lines fails here too.
 */
#include "TinkerdeskKit/CSVPack/CSVSQLTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TinkerdeskKit/CSVPack/CSVSQLReservedWords.h"

using namespace tinkerdesk;

namespace {

using D = CSVSQLDialect;
using Q = CSVSQLOptions::Quoting;
using T = CSVPackColumnType;
using Rows = std::vector<CSVPackTable::Row>;

// The flags stand here as transaction, drop, create, while the constructor takes create, drop,
// transaction. They are all bool, so the compiler does not notice a swap; keep the names in the
// return statement in line with the constructor.
CSVSQLOptions options(D dialect, std::string name = "people", std::int64_t batchSize = 500, bool transaction = false,
                      bool drop = false, bool create = false, bool nullForBlanks = false, Q quoting = Q::asNeeded) {
    return CSVSQLOptions(dialect, std::move(name), quoting, nullForBlanks, batchSize, create, drop, transaction);
}

CSVSQLResult generate(const CSVPackTable& table, const CSVSQLOptions& opts) {
    auto result = CSVSQLTool::generate(table, opts, CancellationToken::never());
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message);
    // After an error the failure is already recorded, and the empty result lets the test carry on
    // without reading a missing value.
    return result ? *result : CSVSQLResult{};
}

// The SQL type of a one-column table holding the cells.
std::string typeOf(const std::vector<std::string>& cells, D dialect) {
    Rows rows;
    for (const std::string& cell : cells) rows.push_back({cell});
    // This goes straight through profile and sqlType, so the types are tested without the text of
    // a script around them.
    return CSVSQLTool::sqlType(CSVSQLTool::profile(CSVPackTable({"v"}, rows), 0), dialect);
}

// The VALUES part of the one row of a one-row table.
std::string rowLine(const CSVPackTable& table, const CSVSQLOptions& opts) {
    const std::string sql = generate(table, opts).sql;
    // The first line that starts with two spaces and a bracket is the first row of values. Callers
    // leave out the CREATE TABLE part, so the search meets nothing but the INSERT.
    const std::size_t start = sql.find("\n  (");
    // The 4 skips the line break, two spaces and the bracket; the other 3 of the 7 drop the
    // closing bracket, semicolon and line break at the end. With several rows the text between
    // them stays in, as in "0),\n  (1".
    return start == std::string::npos ? std::string() : sql.substr(start + 4, sql.size() - start - 7);
}

}  // namespace

TEST(CSVSQLTool, DialectsAndQuotingHaveTheirNames) {
    const std::vector<std::string_view> names = {"SQLite", "PostgreSQL", "MySQL", "SQL Server"};
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The names must stand in the order of allCSVSQLDialects, since one index walks both
        // lists.
        EXPECT_EQ(rawValue(allCSVSQLDialects[k]), names[k]);
        EXPECT_EQ(csvSQLDialect(names[k]), allCSVSQLDialects[k]);
    }
    // The lookup is case-sensitive, so a stored or typed name must match the raw value exactly.
    EXPECT_EQ(csvSQLDialect("sqlite"), std::nullopt);
    EXPECT_EQ(rawValue(Q::asNeeded), "As Needed");
    EXPECT_EQ(csvSQLQuoting("Always"), Q::always);
}

TEST(CSVSQLTool, WritesTheSQLiteExampleScript) {
    const CSVPackTable table({"id", "name"}, {{"1", "apple"}, {"2", "it's"}});
    // After the name and batch size the three true values switch on the transaction, DROP and
    // CREATE, so this one script shows all its parts in order.
    const CSVSQLResult result = generate(table, options(D::sqlite, "people", 500, true, true, true));
    EXPECT_EQ(result.sql,
              "BEGIN;\n"
              "\n"
              "DROP TABLE IF EXISTS people;\n"
              "CREATE TABLE people (\n"
              "  id   INTEGER,\n"
              "  name TEXT\n"
              ");\n"
              "\n"
              "INSERT INTO people (id, name) VALUES\n"
              "  (1, 'apple'),\n"
              "  (2, 'it''s');\n"
              "\n"
              "COMMIT;\n");
    // BEGIN, DROP, CREATE, INSERT and COMMIT make five: the transaction lines count as statements.
    EXPECT_EQ(result.statements, 5);
    EXPECT_EQ(result.columns, (std::vector<CSVSQLColumn>{{"id", T::integer, "INTEGER"}, {"name", T::text, "TEXT"}}));
}

TEST(CSVSQLTool, ScriptLayoutAndStatementCount) {
    // A table with a header but no rows produces no INSERT, which leaves the frame of the script
    // to be checked by itself.
    const CSVPackTable noRows({"id"}, {});
    struct Case {
        CSVSQLOptions opts;
        CSVPackTable table;
        std::string sql;
        std::int64_t statements;
    };
    // With nothing between them, BEGIN and COMMIT keep the blank lines on both sides, and without
    // a transaction an empty script is a single line break with 0 statements. A batch size of 0
    // acts as 1, so two rows give two INSERTs. Types are aligned by characters, not bytes: the
    // quoted name in the last case is 6 characters but 7 bytes long, and x is padded to 6.
    const std::vector<Case> cases = {
        {options(D::sqlite, "t", 10, true), noRows, "BEGIN;\n\n\nCOMMIT;\n", 2},
        {options(D::mysql, "t", 10, true), noRows, "START TRANSACTION;\n\n\nCOMMIT;\n", 2},
        {options(D::sqlServer, "t", 10, true), noRows, "BEGIN TRANSACTION;\n\n\nCOMMIT;\n", 2},
        {options(D::postgres, "t"), noRows, "\n", 0},
        {options(D::postgres, "t", 10, false, true), noRows, "DROP TABLE IF EXISTS t;\n", 1},
        {options(D::postgres, "t"), CSVPackTable({"a"}, {{"1"}, {"2"}}), "INSERT INTO t (a) VALUES\n  (1),\n  (2);\n", 1},
        {options(D::postgres, "t", 0), CSVPackTable({"a"}, {{"1"}, {"2"}}),
         "INSERT INTO t (a) VALUES\n  (1);\n\nINSERT INTO t (a) VALUES\n  (2);\n", 2},
        {options(D::mysql, "t", 1, false, false, true), CSVPackTable({"caf\xC3\xA9", "x"}, {{"1", "2"}}),
         "CREATE TABLE t (\n  `caf\xC3\xA9` INT,\n  x      INT\n);\n\n"
         "INSERT INTO t (`caf\xC3\xA9`, x) VALUES\n  (1, 2);\n",
         2},
    };
    for (const Case& c : cases) {
        const CSVSQLResult result = generate(c.table, c.opts);
        EXPECT_EQ(result.sql, c.sql);
        EXPECT_EQ(result.statements, c.statements) << c.sql;
    }
}

TEST(CSVSQLTool, BatchesAreClampedPerDialect) {
    Rows rows;
    for (int k = 0; k < 2500; ++k) rows.push_back({std::to_string(k)});
    const CSVPackTable table({"n"}, rows);
    // Counts the rows of each INSERT by its line breaks: one follows VALUES and one stands between
    // neighbouring rows, so n rows have n breaks. This works because the cells are plain numbers;
    // a line break or semicolon inside a value would upset the count.
    auto inserts = [](const std::string& sql) {
        std::vector<std::size_t> sizes;
        // The search resumes one character further on, or it would find the same INSERT again
        // without end.
        for (std::size_t at = sql.find("INSERT"); at != std::string::npos; at = sql.find("INSERT", at + 1)) {
            const std::size_t end = sql.find(';', at);
            sizes.push_back(static_cast<std::size_t>(std::count(sql.begin() + at, sql.begin() + end, '\n')));
        }
        return sizes;
    };
    struct Case {
        D dialect;
        std::int64_t batchSize;
        std::vector<std::size_t> sizes;
    };
    // SQL Server takes at most 1000 rows in one INSERT with VALUES, so a batch size of 5000 is cut
    // to 1000 there. MySQL keeps the 5000 and needs a single statement for the 2500 rows.
    const std::vector<Case> cases = {
        {D::postgres, 1000, {1000, 1000, 500}},
        {D::sqlServer, 5000, {1000, 1000, 500}},
        {D::mysql, 5000, {2500}},
        {D::sqlite, 200000, {2500}},
    };
    for (const Case& c : cases) {
        const CSVSQLResult result = generate(table, options(c.dialect, "t", c.batchSize));
        EXPECT_EQ(inserts(result.sql), c.sizes) << rawValue(c.dialect);
        // No transaction, DROP or CREATE is asked for, so the statement count must equal the
        // number of INSERTs.
        EXPECT_EQ(result.statements, static_cast<std::int64_t>(c.sizes.size()));
    }
    // A negative size is raised to 1, as 0 is, instead of failing or looping without progress.
    EXPECT_EQ(inserts(generate(CSVPackTable({"n"}, {{"1"}, {"2"}, {"3"}}), options(D::sqlite, "t", -4)).sql),
              (std::vector<std::size_t>{1, 1, 1}));
}

TEST(CSVSQLTool, QuotesIdentifiersThatNeedIt) {
    struct Case {
        std::string name;
        D dialect;
        Q quoting;
        std::string written;
    };
    // A name stays bare if it has nothing but ASCII letters, digits and underscores, does not
    // start with a digit and is not reserved in that dialect; reserved words match in any case,
    // and the name keeps its own. Inside quotes the closing sign is doubled and nothing else: in
    // brackets "a]b[" becomes [a]]b[], and a backtick is left alone in PostgreSQL. The literals
    // with \x9F are split before "e" because e is a hex digit and would join the escape.
    const std::vector<Case> cases = {
        {"Name", D::postgres, Q::asNeeded, "Name"},
        {"first_name", D::mysql, Q::asNeeded, "first_name"},
        {"_x", D::sqlServer, Q::asNeeded, "_x"},
        {"Order", D::sqlite, Q::asNeeded, "\"Order\""},
        {"user", D::postgres, Q::asNeeded, "\"user\""},
        {"2nd", D::mysql, Q::asNeeded, "`2nd`"},
        {"e-mail", D::sqlServer, Q::asNeeded, "[e-mail]"},
        {"stra\xC3\x9F" "e", D::postgres, Q::asNeeded, "\"stra\xC3\x9F" "e\""},
        {"my table", D::sqlite, Q::asNeeded, "\"my table\""},
        {"my table", D::postgres, Q::asNeeded, "\"my table\""},
        {"my table", D::mysql, Q::asNeeded, "`my table`"},
        {"my table", D::sqlServer, Q::asNeeded, "[my table]"},
        {"id", D::sqlite, Q::always, "\"id\""},
        {"id", D::mysql, Q::always, "`id`"},
        {"id", D::sqlServer, Q::always, "[id]"},
        {"say \"hi\"", D::postgres, Q::asNeeded, "\"say \"\"hi\"\"\""},
        {"a]b[", D::sqlServer, Q::asNeeded, "[a]]b[]"},
        {"a`b", D::mysql, Q::asNeeded, "`a``b`"},
        {"a`b", D::postgres, Q::asNeeded, "\"a`b\""},
        // Each dialect's own reserved words, beyond the common list.
        {"rank", D::mysql, Q::asNeeded, "`rank`"},
        {"rank", D::postgres, Q::asNeeded, "rank"},
        {"For", D::sqlite, Q::asNeeded, "\"For\""},
        {"for", D::postgres, Q::asNeeded, "\"for\""},
        {"FOR", D::mysql, Q::asNeeded, "`FOR`"},
        {"for", D::sqlServer, Q::asNeeded, "[for]"},
        {"grant", D::sqlite, Q::asNeeded, "grant"},
        {"grant", D::postgres, Q::asNeeded, "\"grant\""},
        {"grant", D::mysql, Q::asNeeded, "`grant`"},
        {"grant", D::sqlServer, Q::asNeeded, "[grant]"},
        {"window", D::sqlite, Q::asNeeded, "\"window\""},
        {"window", D::postgres, Q::asNeeded, "\"window\""},
        {"window", D::mysql, Q::asNeeded, "`window`"},
        {"window", D::sqlServer, Q::asNeeded, "[window]"},
        {"top", D::sqlServer, Q::asNeeded, "[top]"},
        {"top", D::postgres, Q::asNeeded, "top"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSVSQLTool::quoteIdentifier(c.name, c.dialect, c.quoting), c.written)
            << c.name << " in " << rawValue(c.dialect);
}

TEST(CSVSQLTool, CommonReservedWordsAreQuotedInEveryDialect) {
    const std::vector<std::string> common = {
        "select", "from", "where", "table", "order", "group", "by", "index", "key", "primary", "insert",
        "update", "delete", "create", "drop", "alter", "user", "values", "into", "and", "or", "not", "null",
        "default", "check", "column", "join", "left", "right", "inner", "outer", "on", "as", "limit",
        "offset", "desc", "asc", "case", "when", "then", "else", "end", "unique", "references", "foreign",
        "constraint", "distinct", "having", "union", "all", "in", "is", "like", "between", "exists", "set",
        "to", "with", "range", "rows", "date", "time", "timestamp", "level", "role"};
    // The fixed size catches a word that is dropped from or added to this list by accident.
    ASSERT_EQ(common.size(), 65u);
    for (const std::string& word : common) {
        EXPECT_TRUE(CSVSQLReservedWords::isCommonReserved(word)) << word;
        // The check is that the written name differs from the word, because the quoting signs vary
        // by dialect.
        for (const D dialect : allCSVSQLDialects)
            EXPECT_NE(CSVSQLTool::quoteIdentifier(word, dialect, Q::asNeeded), word) << word;
    }
    EXPECT_FALSE(CSVSQLReservedWords::isCommonReserved("name"));
}

TEST(CSVSQLTool, TableNameIsTrimmedAndRequired) {
    const CSVPackTable table({"id"}, {{"1"}});
    // Spaces and tabs around the name are removed before it is written or judged, so a name of
    // nothing else counts as missing.
    EXPECT_EQ(generate(table, options(D::postgres, " \tpeople  ")).sql, "INSERT INTO people (id) VALUES\n  (1);\n");
    for (const std::string blank : {"", "  ", "\t"}) {
        const auto result = CSVSQLTool::generate(table, options(D::postgres, blank), CancellationToken::never());
        // Stops the test if there is a result after all, since the next line reads the error.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().message, "Enter a table name");
    }
    // Without columns there is nothing to name.
    EXPECT_EQ(generate(CSVPackTable(), options(D::postgres, "")), CSVSQLResult::empty());
}

// Dates are judged more strictly here than by typeOf, which accepts February 31. One impossible
// value turns the whole column to text, as 2023-02-29 does beside a good date. The year 0000,
// second 60, an offset beyond 14 hours and offset minutes of 60 are refused as well. 2000 is a
// leap year, so its February 29 stays a DATE.
TEST(CSVSQLTool, ChoosesTypesPerDialect) {
    using Cells = std::vector<std::string>;
    struct Case {
        Cells cells;
        std::string sqlite, postgres, mysql, sqlServer;
    };
    // The lengths sit on both sides of the limits 255, 4000 and 16000. At up to four bytes a
    // character, 16000 characters need 64000 bytes, which still fits the 65535 bytes of a MySQL
    // TEXT; one more character moves the column to MEDIUMTEXT.
    const std::string s255(255, 'a'), s256(256, 'a'), s16000(16000, 'a'), s16001(16001, 'a'), s4000(4000, 'a'),
        s4001(4001, 'a');
    // Precision is the widest whole part plus the widest fraction, even from different cells: "7"
    // and "1.25" give 1 + 2 = 3 digits with 2 after the point, and ".5" counts one digit before
    // the point. An exponent, or more than 38 digits in total (37 + 2 = 39), falls back to
    // floating point. MySQL stores times with a zone as text of 32 characters or more: the long
    // fraction needs 19 + 1 + 33 + 6 = 59.
    const std::vector<Case> cases = {
        {{"3000000000"}, "INTEGER", "BIGINT", "BIGINT", "BIGINT"},
        {{"-2147483648", "2147483647", " +5 "}, "INTEGER", "INTEGER", "INT", "INT"},
        {{"12.50", "3.1"}, "REAL", "NUMERIC(4, 2)", "DECIMAL(4, 2)", "DECIMAL(4, 2)"},
        {{".5"}, "REAL", "NUMERIC(2, 1)", "DECIMAL(2, 1)", "DECIMAL(2, 1)"},
        {{"7", "1.25"}, "REAL", "NUMERIC(3, 2)", "DECIMAL(3, 2)", "DECIMAL(3, 2)"},
        {{"1.5", "2e3"}, "REAL", "DOUBLE PRECISION", "DOUBLE", "FLOAT"},
        {{"1234567890123456789012345678901234567.12"}, "REAL", "DOUBLE PRECISION", "DOUBLE", "FLOAT"},
        {{"123456789012345678901234567890123456.12"}, "REAL", "NUMERIC(38, 2)", "DECIMAL(38, 2)", "DECIMAL(38, 2)"},
        // MySQL's DECIMAL takes at most 30 digits after the point.
        {{"0." + std::string(30, '1')}, "REAL", "NUMERIC(31, 30)", "DECIMAL(31, 30)", "DECIMAL(31, 30)"},
        {{"0." + std::string(31, '1')}, "REAL", "NUMERIC(32, 31)", "DOUBLE", "DECIMAL(32, 31)"},
        {{"true", "FALSE"}, "INTEGER", "BOOLEAN", "BOOLEAN", "BIT"},
        {{"2024-01-02", "2024/02/29"}, "TEXT", "DATE", "DATE", "DATE"},
        {{"2024-01-02", "2024-01-02T10:00:59"}, "TEXT", "TIMESTAMP", "DATETIME", "DATETIME2"},
        {{"2024-01-02T10:00Z"}, "TEXT", "TIMESTAMPTZ", "VARCHAR(32)", "DATETIMEOFFSET"},
        {{"2024-01-02 10:00:00.123+05:30", "2024-01-02 10:00:00-1400"}, "TEXT", "TIMESTAMPTZ", "VARCHAR(32)",
         "DATETIMEOFFSET"},
        {{"2024-01-02T10:00:00.123456789012345678901234567890123+01:00"}, "TEXT", "TIMESTAMPTZ", "VARCHAR(59)",
         "DATETIMEOFFSET"},
        // Dates that no calendar has stay text in SQL.
        {{"2024-02-31"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"2023-02-29", "2024-01-01"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"2024-01-02T10:00:60Z"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"2024-01-02T10:00+14:30"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"2024-01-02T10:00+02:60"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"0000-01-01"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"2000-02-29", "1900-03-01"}, "TEXT", "DATE", "DATE", "DATE"},
        {{"true", "1"}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{"", "  "}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{s255}, "TEXT", "TEXT", "VARCHAR(255)", "NVARCHAR(255)"},
        {{s256}, "TEXT", "TEXT", "TEXT", "NVARCHAR(4000)"},
        {{s16000}, "TEXT", "TEXT", "TEXT", "NVARCHAR(MAX)"},
        {{s16001}, "TEXT", "TEXT", "MEDIUMTEXT", "NVARCHAR(MAX)"},
        {{s4000}, "TEXT", "TEXT", "TEXT", "NVARCHAR(4000)"},
        {{s4001}, "TEXT", "TEXT", "TEXT", "NVARCHAR(MAX)"},
    };
    for (const Case& c : cases) {
        // Cut to 60 bytes so that a failing case with 16001 letters does not flood the output.
        const std::string shown = c.cells[0].substr(0, 60);
        EXPECT_EQ(typeOf(c.cells, D::sqlite), c.sqlite) << shown;
        EXPECT_EQ(typeOf(c.cells, D::postgres), c.postgres) << shown;
        EXPECT_EQ(typeOf(c.cells, D::mysql), c.mysql) << shown;
        EXPECT_EQ(typeOf(c.cells, D::sqlServer), c.sqlServer) << shown;
    }
}

TEST(CSVSQLTool, TextLengthsAreCountedInEachDatabasesUnit) {
    // 200 flags: 200 characters, 400 code points, 800 UTF-16 units.
    std::string flags;
    // One flag is a pair of regional indicator symbols, each four bytes in UTF-8 and two units in
    // UTF-16.
    for (int k = 0; k < 200; ++k) flags += "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
    // 250 letters with a combining accent each: 250 characters, 500 code points.
    std::string accents;
    // The accent joins the letter before it, so a count of characters and a count of code points
    // differ by a factor of two.
    for (int k = 0; k < 250; ++k) accents += "e\xCC\x81";
    struct Case {
        std::string cell;
        std::int64_t characters;
        std::string mysql, sqlServer;
    };
    // A carriage return with its line feed is one character but two code points. So 254 letters
    // and a line end are 255 characters and yet 256 code points, too long for VARCHAR(255), while
    // 253 letters come to 255 code points and fit.
    const std::vector<Case> cases = {
        {flags, 200, "TEXT", "NVARCHAR(4000)"},
        {accents, 250, "TEXT", "NVARCHAR(4000)"},
        {std::string(255, 'x') + "\r\n", 256, "TEXT", "NVARCHAR(4000)"},
        {std::string(254, 'x') + "\r\n", 255, "TEXT", "NVARCHAR(4000)"},
        {std::string(253, 'x') + "\r\n", 254, "VARCHAR(255)", "NVARCHAR(255)"},
    };
    for (const Case& c : cases) {
        const CSVPackTable table({"v"}, {{c.cell}});
        // maxLength counts characters as a reader sees them, so the choice of a MySQL or SQL
        // Server type cannot rest on it alone: 200 flags would seem to fit into 255.
        EXPECT_EQ(CSVSQLTool::profile(table, 0).maxLength, c.characters);
        EXPECT_EQ(typeOf({c.cell}, D::mysql), c.mysql);
        EXPECT_EQ(typeOf({c.cell}, D::sqlServer), c.sqlServer);
    }
}

TEST(CSVSQLTool, ProfilesCountDigitsScaleAndZones) {
    // The middle column mixes a malformed number with a good one, and the last has a zone in one
    // cell but not in the other. The blank row must not change any of the three types.
    const CSVPackTable table({"n", "d", "z"}, {{"-12", "1.5.3", "2024-01-02 10:00:00+01:00"},
                                               {" 345 ", "+22.125", "2024-01-02 10:00"},
                                               {"", "", ""}});
    const CSVSQLTool::Profile n = CSVSQLTool::profile(table, 0);
    EXPECT_EQ(n.type, T::integer);
    // Signs and spaces are not digits, so " 345 " gives 3. The length below is that of the
    // untrimmed cell, which gives 5.
    EXPECT_EQ(n.intDigits, 3);
    EXPECT_EQ(n.maxLength, 5);
    EXPECT_FALSE(n.outsideInt32);
    const CSVSQLTool::Profile d = CSVSQLTool::profile(table, 1);
    EXPECT_EQ(d.type, T::text);
    // Digits are gathered even though "1.5.3" makes the column text; 2 and 3 come from "+22.125",
    // whose plus sign is not counted.
    EXPECT_EQ(d.intDigits, 2);
    EXPECT_EQ(d.scale, 3);
    const CSVSQLTool::Profile z = CSVSQLTool::profile(table, 2);
    EXPECT_EQ(z.type, T::dateTime);
    // One cell with a zone is enough to mark the whole column.
    EXPECT_TRUE(z.hasZone);
    EXPECT_FALSE(z.hasImpossibleDate);
    // An index past the last column gives a default profile instead of reading outside the row.
    EXPECT_EQ(CSVSQLTool::profile(table, 3), CSVSQLTool::Profile{});
}

TEST(CSVSQLTool, WritesValueLiterals) {
    struct Case {
        CSVPackTable table;
        D dialect;
        bool nullForBlanks;
        std::string values;
    };
    // Typed values are trimmed and lose a leading plus, but a number keeps its own digits: "+1.50"
    // becomes 1.50 and not 1.5, so it is not passed through a double.
    const CSVPackTable numbers({"i", "d", "b", "day", "at", "blank"},
                               {{" +42", "+1.50", " True ", " 2024-01-02 ", "2024-01-02T10:00", ""}});
    // In a typed column a blank has to become NULL whatever the option says, since an empty string
    // is no number. The option decides for text columns, where a blank is written as '' or NULL.
    const CSVPackTable blanks({"i", "t"}, {{"1", "x"}, {" ", "  "}});
    // A backslash is doubled for MySQL, which treats it as an escape inside a string, and left
    // alone for PostgreSQL. The N before a SQL Server literal marks it as Unicode text. Ordinary
    // text keeps its outer spaces, but a text cell that trims to nothing shrinks to ''.
    const std::vector<Case> cases = {
        {numbers, D::postgres, false, "42, 1.50, TRUE, '2024-01-02', '2024-01-02T10:00', ''"},
        {numbers, D::sqlite, true, "42, 1.50, 1, '2024-01-02', '2024-01-02T10:00', NULL"},
        {CSVPackTable({"b"}, {{"false"}, {"TRUE"}}), D::sqlServer, false, "0),\n  (1"},
        {blanks, D::postgres, false, "1, 'x'),\n  (NULL, ''"},
        {blanks, D::mysql, true, "1, 'x'),\n  (NULL, NULL"},
        {CSVPackTable({"t"}, {{"it's"}}), D::postgres, false, "'it''s'"},
        {CSVPackTable({"t"}, {{"a\\b"}}), D::mysql, false, "'a\\\\b'"},
        {CSVPackTable({"t"}, {{"a\\b"}}), D::postgres, false, "'a\\b'"},
        {CSVPackTable({"t"}, {{"caf\xC3\xA9"}}), D::sqlServer, false, "N'caf\xC3\xA9'"},
        {CSVPackTable({"t"}, {{"caf\xC3\xA9"}}), D::postgres, false, "'caf\xC3\xA9'"},
        {CSVPackTable({"t"}, {{" two\nlines "}}), D::sqlite, false, "' two\nlines '"},
        // An impossible date keeps its text as it is.
        {CSVPackTable({"t"}, {{" 2024-02-30"}}), D::postgres, false, "' 2024-02-30'"},
        // Cells that trim to nothing (a vertical tab or a no-break space
        // behind an ASCII space) are blanks: NULL in typed columns, never ''.
        {CSVPackTable({"day", "at", "t"}, {{"2024-01-02", "2024-01-02 10:00", "x"}, {"  \v", "\v ", " \xC2\xA0"}}),
         D::postgres, false, "'2024-01-02', '2024-01-02 10:00', 'x'),\n  (NULL, NULL, ''"},
        {CSVPackTable({"day", "n"}, {{"2024-01-02", "1"}, {"\t\f", " \v"}}), D::mysql, true,
         "'2024-01-02', 1),\n  (NULL, NULL"},
    };
    for (const Case& c : cases) {
        // The column types come from all the rows of the table, so a blank second row is written
        // by the type that the first row sets.
        const CSVSQLOptions opts = options(c.dialect, "t", 500, false, false, false, c.nullForBlanks);
        EXPECT_EQ(rowLine(c.table, opts), c.values) << rawValue(c.dialect);
    }
    const CSVSQLResult impossible = generate(CSVPackTable({"t"}, {{"2024-02-30"}}), options(D::postgres, "t"));
    // The reported type is text and not date, which agrees with the literal above that keeps its
    // leading space.
    EXPECT_EQ(impossible.columns[0].type, T::text);
}

TEST(CSVSQLTool, CancelledRunGivesTheEmptyResult) {
    CancellationToken token;
    // Cancelled before the run starts, so that the outcome does not depend on timing.
    token.cancel();
    const auto result = CSVSQLTool::generate(CSVPackTable({"a"}, {{"1"}}), options(D::sqlite), token);
    // Cancelling is reported as a value, not as an error, so a caller tells it from a failure by
    // comparing with the empty result.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, CSVSQLResult::empty());
}
