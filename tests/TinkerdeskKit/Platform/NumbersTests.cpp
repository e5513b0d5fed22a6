/*
 * Pins the exact text that numbers turn into and the exact text they are read back from. Parsing
 * either takes the complete string or gives nothing, and the shortest text of a finite double has
 * to parse back to the same value. The fixed and grouped forms are for display, where digits may
 * be rounded or separators added, so they are compared as text and not parsed again.
 */
#include "TinkerdeskKit/Platform/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk::Numbers {
namespace {

TEST(NumbersParse, DoubleFollowsStrtodInTheCLocale) {
    EXPECT_EQ(parseDouble("1.5"), 1.5);
    EXPECT_EQ(parseDouble("-2e3"), -2000.0);
    // Overflow is not a parse failure: the result is infinity, as strtod returns.
    EXPECT_EQ(parseDouble("1E400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseDouble("1,5"), std::nullopt);
    // strtod itself would skip leading space, so this has to be refused separately.
    EXPECT_EQ(parseDouble(" 1"), std::nullopt);
    EXPECT_EQ(parseDouble("1 "), std::nullopt);
    EXPECT_EQ(parseDouble(""), std::nullopt);
}

TEST(NumbersParse, IntegerTakesTheWholeText) {
    // Both ends of the 64-bit range are accepted, and 9223372036854775808, one past the maximum,
    // gives nothing instead of wrapping. A leading plus is refused while a minus is taken.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"0", 0},
        {"42", 42},
        {"-17", -17},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,000", std::nullopt},
        {"1.0", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(parseInteger(text), value) << text;
}

// The one rule for a double's default text.
TEST(NumbersText, ShortestTextOfDoubles) {
    // Plain notation runs from 0.0001 up to 2^53, 9007199254740992. The next double, two higher,
    // already takes an exponent, as does 0.00001. A NaN loses its sign in the text, but a negative
    // zero keeps it.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1.0, "1.0"},
        {-42.0, "-42.0"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {100.0, "100.0"},
        {1e7, "10000000.0"},
        {123456.789, "123456.789"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {9007199254740992.0, "9007199254740992.0"},
        {9007199254740994.0, "9.007199254740994e+15"},
        {1e16, "1e+16"},
        {1e21, "1e+21"},
        {-1.25e100, "-1.25e+100"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
        {-std::nan(""), "nan"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(shortestText(value), text);
        // NaN never equals itself, so non-finite values stay out of the round trip. Zero equals
        // negative zero, so that sign is checked by the text alone.
        if (std::isfinite(value)) {
            EXPECT_EQ(parseDouble(text), value) << text;
        }
    }
}

// A float's text takes the float's own shortest digits, not those of the
// double it widens to (0.1f would otherwise read 0.10000000149011612).
TEST(NumbersText, ShortestTextOfFloats) {
    // For floats the switch to an exponent comes at 2^24: 16777216 is plain and the next float,
    // 16777218, is not.
    const std::vector<std::pair<float, std::string>> cases = {
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {0.1f, "0.1"},
        {255.0f, "255.0"},
        {16777216.0f, "16777216.0"},
        {16777218.0f, "1.6777218e+07"},
        {0.0001f, "0.0001"},
        {1e-5f, "1e-05"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(shortestText(value), text) << text;
}

TEST(NumbersText, IntegerAndFixedTexts) {
    EXPECT_EQ(integerText(0), "0");
    // The minimum is written as a subtraction because 9223372036854775808 does not fit a signed
    // 64-bit literal.
    EXPECT_EQ(integerText(-9223372036854775807 - 1), "-9223372036854775808");
    const std::vector<std::tuple<double, int, std::string>> cases = {
        {3.14159, 2, "3.14"},
        {2.5, 0, "2"},        // exact ties round to even, as printf does
        {3.5, 0, "4"},
        {0.125, 2, "0.12"},
        {0.1, 20, "0.10000000000000000555"},  // the exact binary value, not a guess
        {1e20, 1, "100000000000000000000.0"},
        {-0.001, 2, "-0.00"},
        {42.0, -3, "42"},
        {std::numeric_limits<double>::infinity(), 2, "inf"},
        {std::nan(""), 2, "nan"},
    };
    // A negative digit count acts as zero, so 42.0 with -3 gives "42" without a point.
    for (const auto& [value, digits, text] : cases) EXPECT_EQ(fixed(value, digits), text);
    // The sign, 309 integer digits, the point and 100 decimals make 1 + 309 + 1 + 100 = 411
    // characters, so long results must not be cut off.
    EXPECT_EQ(fixed(-std::numeric_limits<double>::max(), 100).size(), 411u);
}

TEST(NumbersText, GroupedUsesTheGivenLocale) {
    EXPECT_EQ(grouped(10000), "10,000");
    EXPECT_EQ(grouped(999), "999");
    EXPECT_EQ(grouped(-1234567), "-1,234,567");
    EXPECT_EQ(grouped(std::int64_t{1000}), "1,000");
    EXPECT_EQ(grouped(1000u), "1,000");
    EXPECT_EQ(grouped(1234567, "de_DE"), "1.234.567");
    EXPECT_EQ(grouped(1234.5), "1,234.5");
    // The last argument caps the decimals: 1234.56789 rounds to 1,234.57 with two.
    EXPECT_EQ(grouped(1234.56789, "en_US", 2), "1,234.57");
    // Unlike the shortest text, grouping drops a zero fraction.
    EXPECT_EQ(grouped(2.0), "2");
    EXPECT_EQ(grouped(1234.5, "de_DE"), "1.234,5");
}

}  // namespace
}  // namespace tinkerdesk::Numbers
