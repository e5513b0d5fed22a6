/*
 * Checks how JSON becomes a table: the shape of the value picks the layout, columns are gathered
 * even from elements past the row limit, and nested objects can be flattened into dotted names.
 * The layout tests go through tableOf, which parses the text and calls the conversion directly.
 * The run tests start from raw text instead, and so also cover blank input, parse errors, the size
 * limit and the cap on rows. The last two tests cover the separate guess whether a value looks
 * like a table.
 */
#include "TinkerdeskKit/Data/JSONTableTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../JSONTestSupport.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

using namespace tinkerdesk;
using tinkerdesk::test::json;

namespace {

using Columns = std::vector<std::string>;
using Rows = std::vector<DataTable::Row>;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// conversion the empty table stands in, so the caller's comparison still runs and the result is
// not dereferenced.
DataTable tableOf(std::string_view text, bool flatten = false, std::int64_t rowLimit = JSONTableTool::noRowLimit) {
    auto result = JSONTableTool::table(json(text), flatten, rowLimit);
    EXPECT_TRUE(result.has_value()) << text;
    return result ? *result : DataTable::empty();
}

// Builds objects inside one another: nested(2) is {"k0":{"k1":1}}. The numbered keys make a
// flattened name show which levels were joined.
std::string nested(int depth) {
    std::string text;
    for (int k = 0; k < depth; ++k) text += "{\"k" + std::to_string(k) + "\":";
    text += "1";
    for (int k = 0; k < depth; ++k) text += "}";
    return text;
}

// objects(3) is [{"n":0},{"n":1},{"n":2}]. The values count from zero, so a cell tells the
// position of its element.
std::string objects(int count) {
    std::string text = "[";
    for (int k = 0; k < count; ++k) text += (k ? ",{\"n\":" : "{\"n\":") + std::to_string(k) + "}";
    return text + "]";
}

}  // namespace

TEST(JSONTableTool, CellTextOfEachKind) {
    // Strings are decoded, numbers keep their source spelling, and null becomes an empty cell.
    // Arrays and objects are written as JSON without the optional spaces.
    EXPECT_EQ(JSONTableTool::cellText(json(R"("a \"q\" \u00e9")")), "a \"q\" \xC3\xA9");
    EXPECT_EQ(JSONTableTool::cellText(json("1.50e3")), "1.50e3");
    EXPECT_EQ(JSONTableTool::cellText(json("true")), "true");
    EXPECT_EQ(JSONTableTool::cellText(json("false")), "false");
    EXPECT_EQ(JSONTableTool::cellText(json("null")), "");
    EXPECT_EQ(JSONTableTool::cellText(json(R"([1, {"a": [ ]}, "x"])")), R"([1,{"a":[]},"x"])");
    EXPECT_EQ(JSONTableTool::cellText(json("{ }")), "{}");
}

TEST(JSONTableTool, RecordsShareTheUnionOfTheirKeys) {
    // Columns stand in the order in which their keys are first met. A record without a key gets an
    // empty cell there.
    EXPECT_EQ(tableOf(R"([{"a":1,"b":2},{"b":3,"c":4}])"),
              DataTable({"a", "b", "c"}, {{"1", "2", ""}, {"", "3", "4"}}, 2));
}

TEST(JSONTableTool, RepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    EXPECT_EQ(tableOf(R"([{"a":1,"b":2,"a":3}])"), DataTable({"a", "b"}, {{"3", "2"}}, 1));
    // Canonically equivalent keys are one column, named as first seen.
    EXPECT_EQ(tableOf("[{\"caf\\u00e9\":1},{\"cafe\\u0301\":2}]"), DataTable({"caf\xC3\xA9"}, {{"1"}, {"2"}}, 2));
}

TEST(JSONTableTool, ObjectsGiveTheirFirstArrayOfObjectsOrOneRow) {
    // The number under "count" is passed over and "data" wins over "meta" because it comes first.
    // Its stray 7 is not an object, so it goes into a "value" column of its own.
    EXPECT_EQ(tableOf(R"({"count":2,"data":[{"id":1},7],"meta":[{"x":1}]})"),
              DataTable({"id", "value"}, {{"1", ""}, {"", "7"}}, 2));
    EXPECT_EQ(tableOf(R"({"name":"n","values":[1,2]})"), DataTable({"name", "values"}, {{"n", "[1,2]"}}, 1));
    // Neither an empty array nor an array of arrays counts as an array of objects, so the outer
    // object itself becomes the single row.
    EXPECT_EQ(tableOf(R"({"empty":[],"list":[[{"a":1}]]})"), DataTable({"empty", "list"}, {{"[]", "[[{\"a\":1}]]"}}, 1));
    // An empty object is still one record: one row without cells and a total of 1, not an empty
    // table.
    EXPECT_EQ(tableOf("{}"), DataTable({}, {{}}, 1));
}

TEST(JSONTableTool, PlainValuesFormOneValueColumn) {
    // Null leaves its cell empty but still takes up a row and counts in the total.
    EXPECT_EQ(tableOf(R"([1,"two",null,true])"), DataTable({"value"}, {{"1"}, {"two"}, {""}, {"true"}}, 4));
}

TEST(JSONTableTool, ArraysOfArraysArePositional) {
    // Column names are positions from zero, and the longest inner array sets the width. Shorter
    // ones are padded with empty cells.
    EXPECT_EQ(tableOf("[[1,2],[3]]"), DataTable({"0", "1"}, {{"1", "2"}, {"3", ""}}, 2));
    EXPECT_EQ(tableOf("[[],[]]"), DataTable({}, {{}, {}}, 2));
    // The width counts rows that are not kept.
    EXPECT_EQ(tableOf("[[1],[2,3,4]]", false, 1), DataTable({"0", "1", "2"}, {{"1", "", ""}}, 2));
}

TEST(JSONTableTool, MixedArrayIsRecordMode) {
    // One element that is not an array ends the positional layout. The inner array then becomes a
    // single JSON cell under "value".
    EXPECT_EQ(tableOf(R"([[1,2],{"a":"x"}])"), DataTable({"value", "a"}, {{"[1,2]", ""}, {"", "x"}}, 2));
}

TEST(JSONTableTool, EmptyArrayIsAnEmptyTable) {
    EXPECT_EQ(tableOf("[]"), DataTable({}, {}, 0));
    EXPECT_EQ(JSONTableTool::run("[ ]", true), (JSONTableRun{DataTable({}, {}, 0), std::nullopt}));
}

TEST(JSONTableTool, ScalarsAreNotTables) {
    for (const char* text : {"\"s\"", "1", "true", "null"}) {
        auto result = JSONTableTool::table(json(text), true, JSONTableTool::noRowLimit);
        // Must be an ASSERT: the next line reads the error, which exists only when there is no
        // table.
        ASSERT_FALSE(result.has_value()) << text;
        EXPECT_EQ(result.error().message, "Expected a JSON array (of objects) or an object");
    }
}

TEST(JSONTableTool, FlatteningJoinsKeysWithFullStops) {
    // Flattening goes through objects but not into arrays. The array under "d" stays one JSON
    // cell, although it holds an object.
    EXPECT_EQ(tableOf(R"([{"a":{"b":{"c":1}},"d":[1,{"e":2}]}])", true),
              DataTable({"a.b.c", "d"}, {{"1", "[1,{\"e\":2}]"}}, 1));
    // The literal key "a.b" and the path from a to b name the same column, so the later value, 2,
    // replaces the 1.
    EXPECT_EQ(tableOf(R"([{"a.b":1,"a":{"b":2}}])", true), DataTable({"a.b"}, {{"2"}}, 1));
    // A nested empty object is kept as "{}" under its key. An empty element has no path to name it
    // and goes to "value"; without flattening it is just a row of empty cells.
    EXPECT_EQ(tableOf(R"([{"a":{}},{}])", true), DataTable({"a", "value"}, {{"{}", ""}, {"", "{}"}}, 2));
    EXPECT_EQ(tableOf(R"([{"a":{}},{}])", false), DataTable({"a"}, {{"{}"}, {""}}, 2));
    // An empty path is named "value" too, while an empty key below x still gets its full stop:
    // "x.".
    EXPECT_EQ(tableOf(R"([{"":1,"x":{"":2}}])", true), DataTable({"value", "x."}, {{"1", "2"}}, 1));
    EXPECT_EQ(tableOf("[5]", true), DataTable({"value"}, {{"5"}}, 1));
}

TEST(JSONTableTool, FlatteningStopsAtEightSegments) {
    // Eight keys fit into one name. With ten, the first eight are joined and the rest stays in the
    // cell as JSON.
    const DataTable eight = tableOf("[" + nested(8) + "]", true);
    EXPECT_EQ(eight, DataTable({"k0.k1.k2.k3.k4.k5.k6.k7"}, {{"1"}}, 1));
    const DataTable ten = tableOf("[" + nested(10) + "]", true);
    EXPECT_EQ(ten, DataTable({"k0.k1.k2.k3.k4.k5.k6.k7"}, {{R"({"k8":{"k9":1}})"}}, 1));
}

TEST(JSONTableTool, RowLimitKeepsColumnsAndTotalOfAllElements) {
    const DataTable table = tableOf(R"([{"a":1},{"b":2},{"c":{"d":3}}])", true, 1);
    // Columns b and c.d come from elements whose rows are dropped, and the total still counts
    // those elements.
    EXPECT_EQ(table, DataTable({"a", "b", "c.d"}, {{"1", "", ""}}, 3));
    EXPECT_TRUE(table.isTruncated());
    EXPECT_EQ(tableOf("[1,2]", false, 0), DataTable({"value"}, {}, 2));
    // A negative limit acts like zero: no rows, but the column and the total remain.
    EXPECT_EQ(tableOf("[1,2]", false, -5), DataTable({"value"}, {}, 2));
}

TEST(JSONTableTool, RunKeepsAThousandRows) {
    const JSONTableRun result = JSONTableTool::run(objects(1500), true);
    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_EQ(result.table.rows.size(), 1000u);
    EXPECT_EQ(result.table.totalRows, 1500);
    EXPECT_TRUE(result.table.isTruncated());
    // The values count from zero, so "999" in the last row shows that the first thousand were
    // kept.
    EXPECT_EQ(result.table.rows.back(), (DataTable::Row{"999"}));
}

TEST(JSONTableTool, RunReportsLocatedErrors) {
    // The last text is an em space in UTF-8, which counts as blank too. Blank input gives a
    // default result, without an error.
    for (const char* blank : {"", "  \n\t ", "\xE2\x80\x83"})
        EXPECT_EQ(JSONTableTool::run(blank, true), JSONTableRun{}) << blank;

    const JSONTableRun invalid = JSONTableTool::run("{\n  \"a\": }", true);
    // The expected error is taken from the validator, so this test holds run to the same message
    // and place without fixing the wording.
    const auto parseError = JSONTool::validate("{\n  \"a\": }");
    ASSERT_TRUE(parseError.has_value());
    EXPECT_EQ(invalid, (JSONTableRun{DataTable::empty(),
                                     SourceError{parseError->message, parseError->line, parseError->column}}));
    EXPECT_EQ(invalid.error->line, 2);

    // A well-formed value of the wrong kind is reported at 1:1, not at the 42 in column 3.
    EXPECT_EQ(JSONTableTool::run("  42 ", false),
              (JSONTableRun{DataTable::empty(), SourceError{"Expected a JSON array (of objects) or an object", 1, 1}}));

    const std::string large = objects(200000);
    // Guards the test itself: if the limit were raised above this sample, the checks below would
    // no longer be about oversized input.
    ASSERT_GT(large.size(), static_cast<std::size_t>(ToolLimits::liveInputBytes));
    const JSONTableRun tooLarge = JSONTableTool::run(large, true);
    EXPECT_EQ(tooLarge.table, DataTable::empty());
    EXPECT_EQ(tooLarge.error,
              (SourceError::unplaced(*ToolLimits::tooLargeMessage(large, ToolLimits::liveInputBytes))));
}

TEST(JSONTableTool, LooksLikeTable) {
    struct Case {
        std::string text;
        bool expected;
    };
    // True needs at least two items, objects throughout, each sharing a key with the first; one
    // shared key is enough. An array inside an object is not looked for here, although the
    // conversion itself would find it. Canonically equivalent keys count as shared.
    const std::vector<Case> cases = {
        {R"([{"a":1},{"a":2}])", true},
        {R"([{"a":1},{"b":2}])", false},
        {R"([{"a":1,"b":1},{"c":2,"b":2}])", true},
        {R"([{"a":1}])", false},
        {R"([{"a":1},3])", false},
        {R"([{},{}])", false},
        {R"([{"a":1},{}])", false},
        {R"({"a":[{"a":1},{"a":2}]})", false},
        {"[[1],[2]]", false},
        {"[\"x\",\"y\"]", false},
        {"[{\"caf\\u00e9\":1},{\"cafe\\u0301\":2}]", true},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONTableTool::looksLikeTable(json(c.text)), c.expected) << c.text;
}

TEST(JSONTableTool, LooksLikeTableExaminesTwentyItems) {
    std::string text = "[";
    // Items are numbered from 1, so the odd one at 22 lies just past the first twenty.
    for (int k = 1; k <= 25; ++k) text += std::string(k > 1 ? "," : "") + (k == 22 ? R"({"z":1})" : R"({"a":1})");
    // Only the twenty-second object shares no key with the first: not looked at.
    EXPECT_TRUE(JSONTableTool::looksLikeTable(json(text + "]")));
}
