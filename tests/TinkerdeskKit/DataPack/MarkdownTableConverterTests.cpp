/*
 * Exercises the conversion of CSV, TSV and JSON into Markdown pipe tables and of such tables back
 * into JSON, CSV or TSV. The helpers toMarkdown and fromMarkdown run the whole conversion in one
 * direction each, and other tests call the steps below it: splitting a row, finding a table,
 * choosing alignments, escaping a cell and rendering. Escaping and splitting must stay exact
 * inverses for the awkward cells, so a change to one of them usually needs a change to the other.
 * The round-trip tests at the end guard that pair.
 */
#include "TinkerdeskKit/DataPack/MarkdownTableConverter.h"

#include <gtest/gtest.h>

#include <string>

using namespace tinkerdesk;

namespace {

using Cells = std::vector<std::string>;

// Forward direction. With default options the source format is detected from the text, and the
// result's detail names what was picked.
DataConversion toMarkdown(std::string_view input, MarkdownTableOptions options = {}) {
    return MarkdownTableConverter::convert(input, DataDirection::forward, options);
}

// Reverse direction. The target is JSON unless the options say otherwise.
DataConversion fromMarkdown(std::string_view input, MarkdownTableOptions options = {}) {
    return MarkdownTableConverter::convert(input, DataDirection::reverse, options);
}

}  // namespace

TEST(MarkdownTableOptions, RawValues) {
    EXPECT_EQ(rawValue(MarkdownTableAlignment::auto_), "Numbers Right");
    EXPECT_EQ(rawValue(MarkdownTableAlignment::none), "Default");
    EXPECT_EQ(markdownTableSource("TSV"), MarkdownTableSource::tsv);
    // Auto is no target, so the lookup gives nothing for it.
    EXPECT_EQ(markdownTableTarget("Auto"), std::nullopt);
    MarkdownTableOptions a, b;
    // Equality has to take the per-column alignments into account, as this entry is the only
    // difference between the two options.
    b.columnAlignments[1] = TableAlignment::right;
    EXPECT_NE(a, b);
}

TEST(MarkdownTableReader, SplitRow) {
    // The outer pipes are optional, and a last pipe that is escaped belongs to its cell, so the
    // row ending in b \| gives the cell "b |". A pipe inside a code span does not split and needs
    // no backslash. Line-break tags become newlines in the three lower-case spellings shown, while
    // <BR> is left as text. An empty line still gives one empty cell, not an empty list. A single
    // backslash before another character, or at the end of the line, is kept.
    const std::pair<std::string, Cells> cases[] = {
        {"| a | b |", {"a", "b"}},
        {"a | b", {"a", "b"}},
        {"| a \\| b |", {"a | b"}},
        {"| `x|y` | z |", {"`x|y`", "z"}},
        {"| C:\\dir |", {"C:\\dir"}},
        {"| one<br>two | <BR> | a<br/>b<br />c |", {"one\ntwo", "<BR>", "a\nb\nc"}},
        {"| a | b \\|", {"a", "b |"}},
        {"", {""}},
        // An escaped backtick stands for itself and opens no code span.
        {"| \\`x|y` |", {"`x", "y`"}},
        // A backslash before a backslash is plain, so only the last of a run
        // escapes.
        {"| a\\\\| b |", {"a\\| b"}},
        {"| \\\\`x|y` |", {"\\`x", "y`"}},
        {"| a\\\\b |", {"a\\\\b"}},
        {"\u00A0| a |\t", {"a"}},
        {"| a\\", {"a\\"}},
    };
    for (const auto& [line, cells] : cases) EXPECT_EQ(MarkdownTableConverter::splitRow(line), cells) << line;
}

TEST(MarkdownTableReader, FindTable) {
    auto found = MarkdownTableConverter::findTable("| a | b |\n|---|:-:|\n| 1 | 2 |");
    ASSERT_TRUE(found.has_value());
    // The last field is the line of the header row, counted from 1.
    EXPECT_EQ(*found, (MarkdownTableFound{{"a", "b"}, {{"1", "2"}}, 1}));

    found = MarkdownTableConverter::findTable("intro\n\na | b\n--- | ---\n1 | 2\n| 1 |\n| 1 | 2 | 3 |\n\n| x | y |");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->line, 3);
    // Rows are fitted to the header's width: the short row gets an empty cell and the long one
    // loses its third. The blank line ends the table, so the x and y row after it is not read.
    // Code that loops over the columns can thus index each row without a bounds check.
    EXPECT_EQ(found->rows, (std::vector<Cells>{{"1", "2"}, {"1", ""}, {"1", "2"}}));

    // A separator of the wrong width does not form a table; the search goes on.
    found = MarkdownTableConverter::findTable("| a | b |\n| --- |\n| c | d |\n| - | :--: |\r\n| 1 | 2 |");
    ASSERT_TRUE(found.has_value());
    // The accepted separator shows that one dash is enough for a column and that a carriage return
    // at the line's end does no harm.
    EXPECT_EQ(found->columns, (Cells{"c", "d"}));
    EXPECT_EQ(found->line, 3);

    // Dashes with a blank or a letter between them are no separator, so the row above them is no
    // header.
    EXPECT_FALSE(MarkdownTableConverter::findTable("| a | b |\n| - - | -x- |").has_value());
    EXPECT_FALSE(MarkdownTableConverter::findTable("no table here").has_value());
}

TEST(MarkdownTableReader, Targets) {
    // Cells picked to sit on the edge of the number rule. 007, 1.0.0 and 0e5 stay strings, while
    // 1, 0, -0.5 and 1e3 become numbers with their spelling kept. The empty cell becomes null.
    const std::string md = "| a | b | c | d | e |\n|---|---|---|---|---|\n| 1 | 007 | 1.0.0 | 1e3 |  |\n| true | 0 | -0.5 | 0e5 | x |";
    DataConversion r = fromMarkdown(md);
    EXPECT_EQ(r.output, R"([
  {
    "a": 1,
    "b": "007",
    "c": "1.0.0",
    "d": 1e3,
    "e": null
  },
  {
    "a": true,
    "b": 0,
    "c": -0.5,
    "d": "0e5",
    "e": "x"
  }
])");
    EXPECT_EQ(r.summary, "2 rows \u00B7 5 columns");
    // There is no detail when the table starts on the first line; further down, a table after
    // other text reports its starting line.
    EXPECT_EQ(r.detail, std::nullopt);
    EXPECT_TRUE(r.columns.empty());

    MarkdownTableOptions strings;
    // Without type inference an empty cell is an empty string and not null.
    strings.inferTypes = false;
    strings.indent = JSONIndent::tab;
    r = fromMarkdown("| a |\n|---|\n|  |", strings);
    EXPECT_EQ(r.output, "[\n\t{\n\t\t\"a\": \"\"\n\t}\n]");
    EXPECT_EQ(r.summary, "1 row \u00B7 1 column");

    MarkdownTableOptions csv;
    csv.target = MarkdownTableTarget::csv;
    r = fromMarkdown("x\n\n| a | b |\n|---|---|\n| 1,2 | q |", csv);
    // The cell 1,2 gets quotes because it holds the delimiter, and no newline follows the last
    // row.
    EXPECT_EQ(r.output, "a,b\n\"1,2\",q");
    EXPECT_EQ(r.detail, "table starts on line 3");
    MarkdownTableOptions tsv;
    tsv.target = MarkdownTableTarget::tsv;
    EXPECT_EQ(fromMarkdown("| a | b |\n|---|---|\n| 1 | 2 |", tsv).output, "a\tb\n1\t2");

    // Text without a table is an error, while blank text, checked below, gives the empty
    // conversion.
    EXPECT_EQ(fromMarkdown("no pipes").error,
              (SourceError{"No Markdown table found (expected a header row, then a | --- | separator row)", 1, 1}));
    EXPECT_EQ(fromMarkdown("  \n "), DataConversion::empty());
}

TEST(MarkdownTableWriter, FromCSV) {
    // The blank lines at the end must not count as rows; the summary below expects two.
    const std::string csv = "name,qty\napple,3\npear,12\n\n";
    DataConversion r = toMarkdown(csv);
    EXPECT_EQ(r.output, "| name  | qty |\n| ----- | --- |\n| apple | 3   |\n| pear  | 12  |\n");
    EXPECT_EQ(r.summary, "2 rows \u00B7 2 columns");
    EXPECT_EQ(r.detail, "read as CSV");
    EXPECT_EQ(r.columns, (Cells{"name", "qty"}));

    MarkdownTableOptions numbers;
    // The qty column holds only numbers and turns right-aligned, while name stays as it was. The
    // colon takes the place of a dash, so the column keeps its width of three.
    numbers.alignment = MarkdownTableAlignment::auto_;
    EXPECT_EQ(toMarkdown(csv, numbers).output,
              "| name  | qty |\n| ----- | --: |\n| apple |   3 |\n| pear  |  12 |\n");

    MarkdownTableOptions plain;
    // Without padding each separator is three dashes, whatever the width of the column.
    plain.pretty = false;
    EXPECT_EQ(toMarkdown(csv, plain).output, "| name | qty |\n| --- | --- |\n| apple | 3 |\n| pear | 12 |\n");

    MarkdownTableOptions centred;
    centred.alignment = MarkdownTableAlignment::center;
    EXPECT_EQ(toMarkdown("title\nx", centred).output, "| title |\n| :---: |\n|   x   |\n");

    MarkdownTableOptions perColumn;
    // Entries are keyed by column index from 0, and the order in which they are added does not
    // matter.
    perColumn.columnAlignments[1] = TableAlignment::right;
    perColumn.columnAlignments[0] = TableAlignment::left;
    EXPECT_EQ(toMarkdown(csv, perColumn).output,
              "| name  | qty |\n| :---- | --: |\n| apple |   3 |\n| pear  |  12 |\n");

    // Widths are measured on the escaped text: the cell x|y counts four characters with its
    // backslash, and the cell with a line break counts 13 once it holds the <br> tag. Blanks round
    // a value are trimmed, even inside quotes.
    EXPECT_EQ(toMarkdown("a,b\n\"x|y\",\"line\nbreak\"\n\" pad \",z").output,
              "| a    | b             |\n| ---- | ------------- |\n| x\\|y | line<br>break |\n| pad  | z             |\n");

    MarkdownTableOptions noHeader;
    noHeader.hasHeader = false;
    r = toMarkdown("1,2", noHeader);
    EXPECT_EQ(r.output, "| Column 1 | Column 2 |\n| -------- | -------- |\n| 1        | 2        |\n");
    // A row longer than the header widens the table, and the new columns get generated names by
    // position. This differs from reading Markdown, where extra cells are dropped.
    EXPECT_EQ(toMarkdown("a\n1,2,3").output,
              "| a   | Column 2 | Column 3 |\n| --- | -------- | -------- |\n| 1   | 2        | 3        |\n");

    r = toMarkdown("a\tb\n1\t2");
    EXPECT_EQ(r.detail, "read as TSV");
    EXPECT_EQ(r.output, "| a   | b   |\n| --- | --- |\n| 1   | 2   |\n");
    MarkdownTableOptions asCSV;
    // A fixed source skips detection, so the tab stays inside its cell, the comma splits the row
    // and no detail is given.
    asCSV.source = MarkdownTableSource::csv;
    r = toMarkdown("a\tb,c\n1\t2,3", asCSV);
    EXPECT_EQ(r.detail, std::nullopt);
    EXPECT_EQ(r.summary, "1 row \u00B7 2 columns");
    MarkdownTableOptions semi;
    semi.source = MarkdownTableSource::csv;
    // Fixing the source to CSV still leaves the delimiter open, as this text is split at
    // semicolons.
    EXPECT_EQ(toMarkdown("a;b\n1;2", semi).summary, "1 row \u00B7 2 columns");

    // Rows whose fields are all empty do not count, so this input has no rows even though it has
    // delimiters.
    EXPECT_EQ(toMarkdown(",,\n,\n").error, (SourceError{"No rows found", 1, 1}));
    ASSERT_TRUE(toMarkdown("a\n\"open").error.has_value());
    EXPECT_EQ(toMarkdown("a\n\"open").error->message, "Unterminated quoted field");
}

TEST(MarkdownTableWriter, NumbersRightRules) {
    MarkdownTableOptions numbers;
    numbers.alignment = MarkdownTableAlignment::auto_;
    // One cell that is not a number keeps its whole column from being right-aligned. Grouped
    // digits, hex, inf and nan count as numbers; a percent sign, a currency sign or a leading
    // blank does not.
    const std::pair<const char*, TableAlignment> cases[] = {
        {"v\n\"1,234.50\"\n-3\n1e6", TableAlignment::right}, {"v\n12%", TableAlignment::none},
        {"v\n$5", TableAlignment::none}, {"v\n\n0x1F\ninf\nnan", TableAlignment::right},
        {"v\n 5", TableAlignment::none},
    };
    for (const auto& [csv, alignment] : cases) {
        const auto table = MarkdownTableConverter::sourceTable(csv, numbers);
        EXPECT_EQ(MarkdownTableConverter::resolveAlignments(table.columns, table.rows, numbers),
                  std::vector<TableAlignment>{alignment})
            << csv;
    }
    // A column with no filled cell has nothing to show that it is numeric, so it gets no
    // alignment. The second row has no cells at all and must be taken as blank, not indexed.
    const std::vector<std::vector<std::string>> empty = {{""}, {}};
    EXPECT_EQ(MarkdownTableConverter::resolveAlignments({"a"}, empty, numbers), std::vector<TableAlignment>{TableAlignment::none});
}

TEST(MarkdownTableWriter, FromJSON) {
    DataConversion r = toMarkdown(R"([{"a":1},{"a":2,"b":true}])");
    EXPECT_EQ(r.detail, "read as JSON");
    // Columns are the union of the keys in the order they first appear, and an object that lacks a
    // key leaves its cell empty.
    EXPECT_EQ(r.output, "| a   | b    |\n| --- | ---- |\n| 1   |      |\n| 2   | true |\n");
    EXPECT_EQ(r.columns, (Cells{"a", "b"}));
    MarkdownTableOptions json;
    json.source = MarkdownTableSource::json;
    EXPECT_EQ(toMarkdown("5", json).error, (SourceError{"Expected a JSON array (of objects) or an object", 1, 1}));
    ASSERT_TRUE(toMarkdown("[1,", json).error.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(toMarkdown("[1,", json).error->message.rfind("Invalid JSON: ", 0), 0u);
}

TEST(MarkdownTableWriter, SeparatorCells) {
    // The width includes the colons: at 6, a left cell has one colon and five dashes, a centred
    // one two colons and four dashes.
    EXPECT_EQ(MarkdownTableConverter::separatorCell(6, TableAlignment::left, true), ":-----");
    EXPECT_EQ(MarkdownTableConverter::separatorCell(6, TableAlignment::center, true), ":----:");
    EXPECT_EQ(MarkdownTableConverter::separatorCell(6, TableAlignment::right, true), "-----:");
    EXPECT_EQ(MarkdownTableConverter::separatorCell(6, TableAlignment::none, true), "------");
    EXPECT_EQ(MarkdownTableConverter::separatorCell(6, TableAlignment::center, false), ":-:");
    // A carriage return with a newline gives one break tag, while a lone carriage return is
    // dropped and joins b and c.
    EXPECT_EQ(MarkdownTableConverter::escapeCell("a\r\nb\rc|"), "a<br>bc\\|");
}

TEST(MarkdownTableConverter, RoundTrip) {
    MarkdownTableOptions csvOut;
    csvOut.target = MarkdownTableTarget::csv;
    // The comma forces quotes on the way out, the pipe forces an escape in between, and the text
    // ends without a newline because the CSV target writes none. The comparison is exact, so any
    // of these would show.
    const std::string csv = "name,note\n\"Smith, J\",a|b\nx,\u00E9t\u00E9";
    const DataConversion md = toMarkdown(csv);
    EXPECT_EQ(fromMarkdown(md.output, csvOut).output, csv);
}

// Cells whose backslashes and backticks once broke the pipe grammar: a
// backslash before "|" lost the pipe to the separator, and an odd backtick
// opened a code span that swallowed the next cells.
TEST(MarkdownTableConverter, RoundTripOfBackslashesAndBackticks) {
    const std::vector<std::string> awkward = {
        "a\\|b", "\\|", "a\\", "\\\\|", "`", "`a|b", "a`b`c", "x ` y ` z `", "\\`", "\\\\`", "`\\|`", "``",
        "tail\\",
    };
    for (const std::string& cell : awkward) {
        const std::vector<std::string> columns = {cell, "next"};
        // The awkward cell stands both before and after a plain neighbour, and in the header too,
        // so a lost separator or a code span that runs on shows up as a changed neighbour.
        const std::vector<std::vector<std::string>> rows = {{cell, "after"}, {"b", cell}};
        for (const bool pretty : {true, false}) {
            MarkdownTableOptions options;
            options.pretty = pretty;
            const std::string markdown = MarkdownTableConverter::renderTable(columns, rows, options);
            const auto found = MarkdownTableConverter::findTable(markdown);
            ASSERT_TRUE(found.has_value()) << markdown;
            EXPECT_EQ(found->columns, columns) << markdown;
            EXPECT_EQ(found->rows, rows) << markdown;
        }
    }
    // Paired backticks stay a code span as written.
    EXPECT_EQ(MarkdownTableConverter::escapeCell("`a|b`"), "`a\\|b`");
    // The first two backticks pair up and stay, and the third has no partner, so it is escaped.
    EXPECT_EQ(MarkdownTableConverter::escapeCell("`a` `b"), "`a` \\`b");
    // Both backticks come out escaped, as the first follows a backslash and so cannot open a span.
    // The backslash before dir stays single because no pipe or backtick follows it.
    EXPECT_EQ(MarkdownTableConverter::escapeCell("C:\\dir\\`x`"), "C:\\dir\\\\`x\\`");
    // The lone carriage return is dropped, which puts the backtick after the
    // backslash.
    EXPECT_EQ(MarkdownTableConverter::escapeCell("a\\\r`"), "a\\\\`");
    // The way back for the text above: only the last backslash of the run escapes, so one
    // backslash and the backtick remain.
    EXPECT_EQ(MarkdownTableConverter::splitRow("| a\\\\` |"), Cells{"a\\`"});
}

// The JSON target is written straight from the cells; it must be exactly
// the text the JSON writer gives for the same array of row objects.
TEST(MarkdownTableReader, JSONTextMatchesTheJSONWriter) {
    // Collects what a JSON writer can get wrong: a repeated column name, quotes, backslashes, a
    // tab, control characters, bytes that are not valid UTF-8, a row one cell short, and text that
    // only looks like an escape, a null or a number.
    const std::string md =
        "| id | name | id | note |\n|---|---|---|---|\n"
        "| 1 | say \"hi\" \\\\ there | 007 | a<br>b\t\x01 |\n"
        "| -2.5e3 | caf\xC3\xA9 \xE2\x98\x83 | true | \xFF\xFE bad |\n"
        "|  | false | 0.5 |\n"
        "| 1e | null | 0 | \\u0041 / \x7F |\n";
    const auto found = MarkdownTableConverter::findTable(md);
    ASSERT_TRUE(found.has_value());
    for (const bool infer : {true, false}) {
        for (const JSONIndent indent : allJSONIndents) {
            MarkdownTableOptions options;
            options.inferTypes = infer;
            options.indent = indent;
            JSONValue::Elements items;
            for (const auto& row : found->rows) {
                // Members are kept as a list, so both columns named id end up in the object and
                // the output has to repeat the key as well.
                JSONValue::Members members;
                for (std::size_t c = 0; c < found->columns.size(); ++c) {
                    const std::string& cell = row[c];
                    JSONValue value = JSONValue::string(cell);
                    // The rule for types is spelled out by hand for the cells of this table and
                    // does not call the converter's own. A new numeric cell in the table must be
                    // added to the list below, or the expected text will hold it as a string.
                    if (infer && cell.empty()) value = JSONValue::null();
                    else if (infer && (cell == "true" || cell == "false")) value = JSONValue::boolean(cell == "true");
                    else if (infer && (cell == "1" || cell == "-2.5e3" || cell == "0.5" || cell == "0")) value = JSONValue::number(cell);
                    members.push_back(JSONMember{JSONText(found->columns[c]), std::move(value)});
                }
                items.push_back(JSONValue::object(std::move(members)));
            }
            std::string expected;
            JSONTool::write(JSONValue::array(std::move(items)), expected, true, indentUnit(indent));
            EXPECT_EQ(fromMarkdown(md, options).output, expected) << infer << " " << rawValue(indent);
        }
    }
    // A header and separator with no rows still count as a table and give an empty array, not an
    // error.
    EXPECT_EQ(fromMarkdown("| a |\n|---|").output, "[]");
}
