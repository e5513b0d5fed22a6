/*
 * Builds the catalogue entries of the nine CSV tools and holds the sample tables that go with
 * them. csvSpec() is the way in: it searches the list that csvRows() builds on its first call and
 * then keeps. Each entry joins titles, keywords and phrases with a sample copied from a
 * CSVPackSamples function, which itself returns a view of a string literal. The samples contain
 * duplicates, gaps and misplaced quotes that suit particular tools, so an edit to their data can
 * take away what an entry is meant to show.
 */
#include "TinkerdeskKit/Catalog/CSVPackSamples.h"
#include "TinkerdeskKit/Catalog/PackCatalogRows.h"

// The CSV pack's catalogue rows. The rows keep the JSON base category; the
// catalogue's overrides move all nine tools under CSV. Merge is the one tool
// with a second table.

namespace tinkerdesk {

namespace {

using CSVRow = PackRow;

ToolPackSpec csvRow(std::string title, std::string subtitle, std::string symbol, std::vector<std::string> keywords,
                    std::vector<std::string> phrases, ToolSample sample) {
    // The category and the final flag are the same for every CSV tool, so they are set here once
    // and not repeated in each row.
    return makePackSpec(std::move(title), std::move(subtitle), std::move(symbol), ToolCategory::data, std::move(keywords),
                        std::move(phrases), std::move(sample), true);
}

// Serves the tools with one input. The view is copied into a string, so the sample owns its text.
ToolSample table(std::string_view text) { return ToolSample(std::string(text)); }

const std::vector<CSVRow>& csvRows() {
    // The lambda runs once, on the first call, and later calls return the same list. The reference
    // stays valid because the list is static and const.
    static const std::vector<CSVRow> rows = [] {
        std::vector<CSVRow> list;
        list.push_back({Tool::csvColumns,
                        csvRow("CSV Columns", "Select, remove, reorder and rename columns", "rectangle.split.3x1",
                               {"columns", "reorder", "rename", "drop column", "select columns"},
                               {"remove a column from a csv", "reorder csv columns", "rename csv headers",
                                "keep only some columns of a spreadsheet"},
                               table(CSVPackSamples::people()))});
        // The contacts hold an exact repeat and a near repeat, so the choice of columns and of
        // text comparison affects what counts as a duplicate.
        list.push_back({Tool::csvDedupe,
                        csvRow("CSV Duplicates", "Find and remove duplicate rows by any columns", "square.on.square",
                               {"duplicates", "duplicate rows", "unique rows", "distinct rows"},
                               {"remove duplicate rows from a csv", "find duplicate records by email",
                                "deduplicate a spreadsheet by key column", "keep the last duplicate row"},
                               table(CSVPackSamples::contacts()))});
        // The order of the two texts matters: orders come first and customers second, and
        // customer_id is the column they share.
        list.push_back({Tool::csvMerge,
                        csvRow("CSV Merge", "Append files or join two tables on key columns", "arrow.triangle.merge",
                               {"join", "append", "vlookup", "combine", "concatenate csv"},
                               {"join two csv files on a column", "vlookup between two spreadsheets",
                                "combine several csv files into one", "left join csv tables"},
                               ToolSample(std::string(CSVPackSamples::orders()),
                                          std::string(CSVPackSamples::customers())))});
        // The sales table is shared with the statistics, pivot and sort entries, so an edit to it
        // affects four tools. Split by region it gives four parts, of 2, 2, 3 and 3 rows.
        list.push_back({Tool::csvSplit,
                        csvRow("CSV Split", "Split a CSV by row count or column value", "square.split.2x1",
                               {"chunk", "split", "partition", "rows per file"},
                               {"split a large csv into smaller files", "split csv every 1000 rows",
                                "one csv file per region", "break up a spreadsheet by column value"},
                               table(CSVPackSamples::sales()))});
        list.push_back({Tool::csvStats,
                        csvRow("CSV Statistics", "Per-column types, counts, min, max, mean and blanks",
                               "chart.bar.xaxis", {"statistics", "summary", "profile", "mean", "median", "stdev"},
                               {"summarize csv columns", "average of a csv column", "profile a dataset",
                                "count blanks and distinct values"},
                               table(CSVPackSamples::sales()))});
        // The products mix text, decimal, true/false and date columns, which gives the generated
        // table more than one column type.
        list.push_back({Tool::csvToSQL,
                        csvRow("CSV → SQL", "Generate CREATE TABLE and INSERT statements", "cylinder",
                               {"insert", "create table", "import", "sql inserts", "sqlite"},
                               {"convert csv to sql insert statements", "import a csv into postgres",
                                "create table from csv", "csv to mysql inserts"},
                               table(CSVPackSamples::products()))});
        // Uses the only sample with faults in its structure; see the trace at its definition.
        list.push_back({Tool::csvValidate,
                        csvRow("CSV Validator", "Find ragged rows, bad quotes and type mismatches",
                               "checkmark.rectangle", {"lint", "validate csv", "malformed", "quotes", "ragged"},
                               {"check a csv file for errors", "why won't my csv import",
                                "find rows with the wrong number of columns", "unclosed quote in csv"},
                               table(CSVPackSamples::broken()))});
        list.push_back({Tool::csvPivot,
                        csvRow("CSV Pivot", "Pivot and group rows with sum, count and average", "rotate.right",
                               {"pivot", "groupby", "group by", "aggregate", "crosstab"},
                               {"pivot table from csv", "sum revenue by region", "group csv rows and count",
                                "cross tab of two columns"},
                               table(CSVPackSamples::sales()))});
        // A filter for revenue above 2400 keeps three of the ten sales rows: 3200, 2600 and 2800.
        list.push_back({Tool::csvSortFilter,
                        csvRow("CSV Sort & Filter", "Sort by columns and filter rows with conditions",
                               "line.3.horizontal.decrease.circle",
                               {"filter rows", "sort rows", "where", "order by", "sort csv"},
                               {"filter csv rows where a column contains", "sort a csv by two columns",
                                "show rows greater than a value", "filter spreadsheet with regex"},
                               table(CSVPackSamples::sales()))});
        return list;
    }();
    return rows;
}

}  // namespace

std::string_view CSVPackSamples::people() {
    // Like the other samples, it ends without a line break after the last record.
    return "id,first_name,last_name,email,team,signup_date\n"
           "1,Sam,Rivera,sam.rivera@example.com,Platform,2026-01-15\n"
           "2,Kim,Lee,kim.lee@example.com,Design,2026-02-03\n"
           "3,Noah,Patel,noah.patel@example.com,Platform,2026-02-20\n"
           "4,Maya,Chen,maya.chen@example.com,Research,2026-03-08\n"
           "5,Omar,Haddad,omar.haddad@example.com,Design,2026-03-21";
}

std::string_view CSVPackSamples::contacts() {
    // Kim Lee's row appears twice unchanged. The second Sam Rivera row differs from the first in
    // letter case and in a space after the address, so it matches only when both are ignored.
    return "name,email,city\n"
           "Sam Rivera,sam@example.com,Lisbon\n"
           "Kim Lee,kim@example.com,Seoul\n"
           "sam rivera,SAM@Example.com ,Lisbon\n"
           "Noah Patel,noah@example.com,Leeds\n"
           "Kim Lee,kim@example.com,Seoul\n"
           "Maya Chen,maya@example.com,Toronto";
}

std::string_view CSVPackSamples::orders() {
    // Customer C01 has two orders and C04 is absent from the customers, so an inner join on
    // customer_id yields four rows and a left join five.
    return "order_id,customer_id,amount,date\n"
           "1001,C01,120.50,2026-03-01\n"
           "1002,C02,75.00,2026-03-02\n"
           "1003,C01,42.25,2026-03-05\n"
           "1004,C04,310.00,2026-03-07\n"
           "1005,C03,18.99,2026-03-09";
}

std::string_view CSVPackSamples::customers() {
    // C05 has no order, which gives a right or full join an unmatched row on this side.
    return "customer_id,name,city\n"
           "C01,Sam Rivera,Lisbon\n"
           "C02,Kim Lee,Seoul\n"
           "C03,Noah Patel,Leeds\n"
           "C05,Maya Chen,Toronto";
}

// Region is the first text column and revenue the last numeric one, so they
// are what the pivot suggests; the blank East Q3 cells leave revenue decimal.
std::string_view CSVPackSamples::sales() {
    // Revenue sums to 5600 for North, 2900 for South, 4600 for East and 6775.50 for West. The
    // blank Gizmo cells add nothing to East but do count as one blank each in units and revenue.
    return "region,product,quarter,units,revenue\n"
           "North,Widget,Q1,120,2400.00\n"
           "North,Gadget,Q2,80,3200.00\n"
           "South,Widget,Q1,95,1900.00\n"
           "South,Gizmo,Q3,40,1000.00\n"
           "East,Gadget,Q1,60,2400.00\n"
           "East,Widget,Q2,110,2200.00\n"
           "East,Gizmo,Q3,,\n"
           "West,Widget,Q2,130,2600.00\n"
           "West,Gadget,Q3,70,2800.00\n"
           "West,Gizmo,Q1,55,1375.50";
}

std::string_view CSVPackSamples::products() {
    // The doubled quote inside the quoted name reads as one quote, giving Monitor Stand 27" Wide.
    // The apostrophe in the next name has to be doubled inside an SQL string. The last record ends
    // in a comma, so it still has five fields, the fifth empty.
    return "sku,name,price,in_stock,released\n"
           "A-100,USB-C Cable,9.99,true,2025-11-04\n"
           "A-101,\"Monitor Stand 27\"\" Wide\",49.00,false,2026-01-20\n"
           "A-102,Developer's Notebook,12.50,true,2026-02-14\n"
           "A-103,Desk Lamp,34.95,true,";
}

// Row 2 has a word for its first age, row 3 lacks its last field and row 4
// has a quote inside an unquoted name; rows 1 and 5 are clean.
std::string_view CSVPackSamples::broken() {
    // Read with a header, the second age is a duplicate name. The first age column has four
    // integers among five values, exactly the 80 % the validator asks for: drop one of the numeric
    // rows and 3 of 4 falls short, the column turns to text and the mismatch on thirty is no
    // longer reported.
    return "id,name,email,age,age\n"
           "1,Sam Rivera,sam@example.com,34,34\n"
           "2,Kim Lee,kim@example.com,thirty,30\n"
           "3,Noah Patel,noah@example.com,41\n"
           "4,Maya \"M\" Chen,maya@example.com,27,27\n"
           "5,Omar Haddad,omar@example.com,52,52";
}

std::optional<ToolPackSpec> ToolPacks::csvSpec(Tool tool) {
    // The result is optional, which leaves room for a tool that has no row in this list.
    return findPackSpec(csvRows(), tool);
}

}  // namespace tinkerdesk
