/*
 * Checks the table of offsets at which lines start, counted in UTF-16 units even when the text is
 * UTF-8, and the lookups from an offset to its line. The table begins with 0, so even an empty
 * text has one line.
 */
#include "TinkerdeskKit/Files/LineStarts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using Offsets = std::vector<std::int64_t>;

TEST(LineStarts, OffsetsFollowLineFeedsInUTF16Units) {
    const std::vector<std::pair<std::string_view, Offsets>> cases = {
        {"", {0}},
        {"a\nb\n", {0, 2, 4}},
        {"a\r\nb", {0, 3}},         // CR stays at the end of its line
        {"a\rb", {0}},              // a lone CR starts no line
        {"\xF0\x9F\x98\x80\nx", {0, 3}},  // an emoji takes two units
        {"\xC3\xA9\n", {0, 2}},
        {"\xFF\n", {0, 2}},         // a malformed byte counts as one unit
    };
    for (const auto& [text, offsets] : cases) {
        const LineStarts starts(text);
        EXPECT_EQ(starts.offsets(), offsets) << text;
        EXPECT_EQ(starts.count(), offsets.size()) << text;
    }
    EXPECT_EQ(LineStarts(std::u16string_view(u"\U0001F600\nx")).offsets(), (Offsets{0, 3}));
    EXPECT_EQ(LineStarts(), LineStarts(""));
}

TEST(LineStarts, LineAtAndLineStart) {
    const LineStarts starts("a\nb\n");
    const std::vector<std::pair<std::int64_t, std::size_t>> lines = {{-1, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {100, 3}};
    for (const auto& [offset, line] : lines) EXPECT_EQ(starts.line(offset), line) << offset;
    EXPECT_TRUE(starts.isLineStart(0));
    EXPECT_TRUE(starts.isLineStart(2));
    EXPECT_FALSE(starts.isLineStart(3));
    EXPECT_FALSE(starts.isLineStart(-1));

    const LineStarts single("no line feed");
    EXPECT_EQ(single.line(50), 1u);
    EXPECT_EQ(single.line(-3), 1u);
}

}  // namespace
}  // namespace tinkerdesk
