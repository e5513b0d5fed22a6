/*
 * Checks the wording and the edges of the input size limits, with a megabyte taken as 1000000
 * bytes, and the equality of TextOutcome.
 */
#include "TinkerdeskKit/JSON/TextOutcome.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"

#include <gtest/gtest.h>

using namespace tinkerdesk;

TEST(ToolLimits, MegabytesTable) {
    // Exact megabytes get no decimal; otherwise one decimal is shown below ten and none from ten
    // up. The choice is made before rounding, so 9960000 gives "10.0 MB" and not "10 MB".
    const std::pair<std::int64_t, const char*> cases[] = {
        {2000000, "2 MB"},   {2500000, "2.5 MB"},   {2000001, "2.0 MB"}, {999, "0.0 MB"},
        {9960000, "10.0 MB"}, {10400000, "10 MB"}, {10500000, "11 MB"}, {64000000, "64 MB"},
        {0, "0 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(ToolLimits::megabytes(bytes), text) << bytes;
}

TEST(ToolLimits, TooLargeMessageCountsUTF8Bytes) {
    // The limit is inclusive: exactly 2000000 bytes pass and one more is refused.
    EXPECT_EQ(ToolLimits::tooLargeMessage(std::string(2000000, 'a'), ToolLimits::liveInputBytes), std::nullopt);
    EXPECT_EQ(ToolLimits::tooLargeMessage(std::string(2000001, 'a'), ToolLimits::liveInputBytes),
              "Input is 2.0 MB \u2014 the limit for live conversion is 2 MB.");
    EXPECT_EQ(ToolLimits::tooLargeMessage(std::string(2500000, 'a'), 2000000),
              "Input is 2.5 MB \u2014 the limit for live conversion is 2 MB.");
    std::string twoByte;
    // A million two-byte characters are exactly 2000000 bytes and still pass; one more character
    // tips them over.
    for (int i = 0; i < 1000000; ++i) twoByte += "\xC3\xA9";
    EXPECT_EQ(ToolLimits::tooLargeMessage(twoByte, ToolLimits::liveInputBytes), std::nullopt);
    twoByte += "\xC3\xA9";
    EXPECT_NE(ToolLimits::tooLargeMessage(twoByte, ToolLimits::liveInputBytes), std::nullopt);
    EXPECT_EQ(ToolLimits::tooLargeMessage("", 0), std::nullopt);
    EXPECT_EQ(ToolLimits::tooLargeMessage(std::string(24000001, 'a'), 24000000),
              "Input is 24 MB \u2014 the limit for live conversion is 24 MB.");
}

TEST(TextOutcome, EqualityOverBothFields) {
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(TextOutcome{"x"}, (TextOutcome{"x", std::nullopt}));
    EXPECT_FALSE((TextOutcome{"x", "a"}) == (TextOutcome{"x", "b"}));
    EXPECT_EQ(TextOutcome::empty(), TextOutcome{});
}
