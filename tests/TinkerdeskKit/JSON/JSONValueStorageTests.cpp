// The storage of scalar values: integer texts composed in registers, short
// texts stored from a padded buffer, and copies and moves of values with and
// without a node behind them.

#include "TinkerdeskKit/JSON/JSONValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

TEST(JSONValueStorage, IntegersGiveTheirDecimalText) {
    const std::vector<std::int64_t> values = {
        0,          1,          -1,         9,          -9,         10,
        -10,        99,         100,        -100,       12345678,   -12345678,
        99'999'999, -99'999'999, 100'000'000, -100'000'000, 10'000'000'000'000, -1'000'000'000'000,
        -10'000'000'000'000, 123'456'789'012'345, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min(),
    };
    for (const std::int64_t v : values) {
        const JSONValue number = JSONValue::number(v);
        ASSERT_TRUE(number.isNumber()) << v;
        EXPECT_EQ(number.numberText(), std::to_string(v));
        EXPECT_EQ(number, num(std::to_string(v)));
        EXPECT_EQ(compact(arr({number, number})), "[" + std::to_string(v) + "," + std::to_string(v) + "]");
    }
}

TEST(JSONValueStorage, ShortTextsFromAPaddedBufferStopAtTheirLength) {
    // The bytes after each text differ from the text, so a copy that ran
    // past the length would show.
    const std::string buffer = "0123456789abcdefXXXXXXXXXXXXXXXX";
    for (std::size_t size = 0; size <= 14; ++size) {
        const std::string_view text(buffer.data(), size);
        const JSONValue string = JSONValue::shortStringFromPadded(buffer.data(), size);
        const JSONValue number = JSONValue::shortNumberFromPadded(buffer.data(), size);
        const JSONText key = JSONText::shortFromPadded(buffer.data(), size);
        EXPECT_EQ(string.stringValue(), text);
        EXPECT_EQ(number.numberText(), text);
        EXPECT_EQ(key.view(), text);
        EXPECT_EQ(string, str(text));
        EXPECT_EQ(key, JSONText(text));
    }
}

TEST(JSONValueStorage, CopiesAndMovesKeepEveryKindIntact) {
    const std::string longText(40, 'z');
    const std::vector<JSONValue> originals = {
        JSONValue::null(), JSONValue::boolean(true), JSONValue::boolean(false), num("-12.5"),
        num("1" + std::string(30, '0')), str("short"), str(longText), arr({num("1"), str(longText)}),
        obj({{"k", str(longText)}}),
    };
    for (const JSONValue& original : originals) {
        const std::string text = compact(original);
        JSONValue copy = original;
        JSONValue moved = std::move(copy);
        EXPECT_TRUE(copy.isNull());
        EXPECT_EQ(compact(moved), text);
        // Assignment over values of every other kind, by copy and by move.
        for (const JSONValue& other : originals) {
            JSONValue target = other;
            target = original;
            EXPECT_EQ(compact(target), text);
            JSONValue source = original;
            JSONValue into = other;
            into = std::move(source);
            EXPECT_EQ(compact(into), text);
            EXPECT_TRUE(source.isNull());
        }
        // Assigning a value to itself changes nothing.
        JSONValue self = original;
        JSONValue& alias = self;
        self = alias;
        EXPECT_EQ(compact(self), text);
        self = std::move(alias);
        EXPECT_EQ(compact(self), text);
        EXPECT_EQ(compact(original), text);
    }
}

TEST(JSONValueStorage, AValueMayBeReplacedByItsOwnChild) {
    JSONValue tree = arr({arr({str(std::string(30, 'a')), num("2")})});
    const JSONValue child = tree.elements()[0];
    tree = std::move(const_cast<JSONValue&>(tree.elements()[0]));
    EXPECT_EQ(tree, child);
}

}  // namespace
