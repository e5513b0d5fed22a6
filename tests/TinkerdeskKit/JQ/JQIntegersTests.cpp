// Plain integer texts are read with word arithmetic when they are stored
// inline, digit by digit otherwise; both readings must agree with the
// number grammar they accept and with the arithmetic of doubles.

#include "TinkerdeskKit/JQ/JQIntegers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "JQTestSupport.h"

namespace tinkerdesk::test {
namespace {

struct IntegerCase {
    std::string text;
    std::optional<std::int64_t> value;  // nothing: not a plain integer
};

TEST(JQIntegers, PlainIntegerTextsOfEveryLength) {
    const IntegerCase cases[] = {
        {"0", 0},
        {"-0", 0},
        {"7", 7},
        {"-7", -7},
        {"42", 42},
        {"12345678", 12345678},    // the most digits one word holds
        {"-12345678", -12345678},
        {"99999999", 99999999},
        {"123456789", 123456789},  // read digit by digit
        {"-9876543210123", -9876543210123},
        {"123456789012345", 123456789012345},  // 15 digits, stored in a node
        {"1234567890123456", std::nullopt},
        {"1.5", std::nullopt},
        {"1e5", std::nullopt},
        {"-", std::nullopt},
        {"12a4", std::nullopt},
        {"1/", std::nullopt},
        {"1:", std::nullopt},
        {"-1.0", std::nullopt},
    };
    for (const IntegerCase& c : cases) {
        std::int64_t value = -1;
        const bool plain = JQ::plainInteger(JSONValue::number(c.text), value);
        EXPECT_EQ(plain, c.value.has_value()) << c.text;
        if (plain && c.value) {
            EXPECT_EQ(value, *c.value) << c.text;
        }
        std::int64_t fromText = -1;
        EXPECT_EQ(JQ::plainInteger(c.text, fromText), plain) << c.text;
        if (plain) {
            EXPECT_EQ(fromText, value) << c.text;
        }
    }
    // Only numbers: a string of digits is not one.
    std::int64_t value;
    EXPECT_FALSE(JQ::plainInteger(JSONValue::string("123"), value));
    EXPECT_FALSE(JQ::plainInteger(JSONValue::null(), value));
}

TEST(JQIntegers, SumsAndDifferencesGiveTheTextOfTheDoubleArithmetic) {
    expectCases({
        {"map(. + 1)", "[99999999,-100000000,-1,0]", "[100000000,-99999999,0,1]"},
        {"map(. - 1)", "[0,-99999999,100000000]", "[-1,-100000000,99999999]"},
        {"map(1 - .)", "[5,-5,0.5,1]", "[-4,6,0.5,0]"},
        {"map(. + 100000000000000)", "[999999999999999,-1]", "[1099999999999999,99999999999999]"},
        {"map(. + 1)", "[1e2,1.0,-0]", "[101,2,1]"},
        {".[] |= . - 2", "[1,2,3]", "[-1,0,1]"},
        {".[] |= 10 - .", "[1,2,3]", "[9,8,7]"},
    });
}

TEST(JQIntegers, LongIntegerUpdatesStillNoticeTheDeadline) {
    std::string input = "[";
    for (int k = 0; k < 10'000; ++k) input += (k ? "," : "") + std::to_string(k);
    input += "]";
    JQLimits limits = testLimits();
    limits.timeLimit = 0;
    EXPECT_EQ(jq(".[] |= . + 1", input, limits), "error: The filter took longer than 0 s and was stopped");
    EXPECT_EQ(jq("map(. + 1) | length", input, limits), "error: The filter took longer than 0 s and was stopped");
}

}  // namespace
}  // namespace tinkerdesk::test
