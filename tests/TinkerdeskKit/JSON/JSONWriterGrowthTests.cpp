// The whole-value writer makes its room from a guess based on the first
// children and grows it as it goes. Values whose later parts are much larger
// than their first ones make the guess short; the text must still equal the
// budgeted writer's, which appends as it goes.

#include "TinkerdeskKit/JSON/JSONWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

std::string budgeted(const JSONValue& value, bool pretty, std::string_view unit, std::string prefix = {}) {
    EXPECT_FALSE(JSONTool::write(value, prefix, pretty, unit, 0, false, JSONTool::noByteLimit - 1));
    return prefix;
}

// Short first entries, then long texts that escape to six bytes a byte, long
// keys, and deep containers.
std::vector<JSONValue> growingValues() {
    std::vector<JSONValue> values;
    JSONValue::Elements elements;
    for (int k = 0; k < 20; ++k) elements.push_back(num(std::to_string(k)));
    for (int k = 0; k < 300; ++k) elements.push_back(str(std::string(static_cast<std::size_t>(k) * 7, '\x01')));
    values.push_back(arr(elements));

    JSONValue::Members members;
    for (int k = 0; k < 20; ++k) members.push_back({JSONText(std::to_string(k)), JSONValue::null()});
    for (int k = 0; k < 200; ++k)
        members.push_back({JSONText(std::string(static_cast<std::size_t>(k) * 5, '"')), str(std::string(300, '\n'))});
    values.push_back(obj(members));

    JSONValue deep = str(std::string(5000, '\\'));
    for (int k = 0; k < 2000; ++k) deep = arr({num("1"), deep});
    values.push_back(arr({num("0"), num("1"), deep}));

    // One child too large to sample, among small ones.
    JSONValue::Elements many;
    for (int k = 0; k < 10'000; ++k) many.push_back(str("item " + std::to_string(k)));
    values.push_back(arr({num("1"), arr(many), num("2")}));

    // Numbers among other kinds, some too long to be inline.
    values.push_back(arr({num("1"), str("a"), num("123456789012345678"), num("2"), arr({num("3")}), num("-4.5"),
                          JSONValue::boolean(true), num("1e400"), num("5")}));
    values.push_back(arr({str("x"), num("1"), num("2")}));

    // Long scalars as the whole value.
    values.push_back(str(std::string(100'000, '\t')));
    values.push_back(num("1" + std::string(500, '0')));
    return values;
}

TEST(JSONWriterGrowth, TextEqualsTheBudgetedWritersWhenTheGuessIsShort) {
    for (const JSONValue& value : growingValues()) {
        for (bool pretty : {false, true}) {
            for (JSONIndent indent : allJSONIndents) {
                const std::string_view unit = indentUnit(indent);
                const std::string whole = JSONTool::serialize(value, pretty, indent);
                EXPECT_EQ(whole, budgeted(value, pretty, pretty ? unit : std::string_view()));
                EXPECT_EQ(whole.size(), JSONTool::writtenSize(value, pretty, unit));
            }
        }
    }
}

TEST(JSONWriterGrowth, AppendsAfterTextAlreadyThere) {
    const std::vector<JSONValue> values = growingValues();
    std::string out = "prefix:";
    std::string expected = out;
    for (const JSONValue& value : values) {
        JSONTool::write(value, out, true, "  ", 2);
        std::string piece;
        JSONTool::write(value, piece, true, "  ", 2, false, JSONTool::noByteLimit - 1);
        expected += piece;
        out += '\n';
        expected += '\n';
    }
    EXPECT_EQ(out, expected);
}

TEST(JSONWriterGrowth, ManySmallValuesWrittenOneAfterAnother) {
    // Each write starts from the text so far; the room of one write must not
    // be taken from the size of everything before it.
    std::string out;
    std::string expected;
    for (int k = 0; k < 20'000; ++k) {
        const JSONValue value = k % 3 == 0 ? str("name " + std::to_string(k)) : num(std::to_string(k));
        JSONTool::write(value, out, false, {});
        expected += k % 3 == 0 ? "\"name " + std::to_string(k) + "\"" : std::to_string(k);
    }
    EXPECT_EQ(out, expected);
}

}  // namespace
