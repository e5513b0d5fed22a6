/*
 * Checks how byte counts become text, how two sizes are compared and how typed sizes are read
 * back. Labels step up in thousands, while parsing also accepts binary units such as KiB. The
 * input is streamed into the table checks so that a failing row can be identified.
 */
#include "TinkerdeskKit/Images/ImageBytes.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

TEST(ImageBytes, Label) {
    // Rounding decides both decimals and unit: 99'949 gives 99.9 KB, 99'950 reaches 100 KB and
    // drops the decimal, and 999'950 moves up to 1 MB. Larger counts stay in GB.
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "0 B"},           {512, "512 B"},          {999, "999 B"},          {-5, "-5 B"},
        {1000, "1 KB"},       {1536, "1.5 KB"},        {99'949, "99.9 KB"},     {99'950, "100 KB"},
        {123'456, "123 KB"},  {999'949, "1000 KB"},    {999'950, "1 MB"},       {1'200'000, "1.2 MB"},
        {2'500'000'000, "2.5 GB"}, {999'950'000'000'000, "999950 GB"},
    };
    for (const auto& [bytes, label] : cases) EXPECT_EQ(ImageBytes::label(bytes), label) << bytes;
}

TEST(ImageBytes, SavingsAndChange) {
    EXPECT_DOUBLE_EQ(ImageBytes::savings(1000, 750), 0.25);
    EXPECT_DOUBLE_EQ(ImageBytes::savings(1000, 1500), -0.5);
    // A starting size of zero or less yields 0 instead of a division by it.
    EXPECT_EQ(ImageBytes::savings(0, 10), 0.0);
    EXPECT_EQ(ImageBytes::savings(-4, 10), 0.0);
    // The label's sign follows the size, opposite to savings. Growth from 1000 to 1005 is 0.5% and
    // rounds to +1%, while 1004 rounds to zero and gets the plus-minus sign.
    const std::tuple<std::int64_t, std::int64_t, std::string_view> labels[] = {
        {0, 500, "\u00B10%"},    {1000, 1005, "+1%"},  {1000, 1004, "\u00B10%"}, {1000, 995, "\u22121%"},
        {1'200'000, 800'000, "\u221233%"}, {100, 300, "+200%"}, {100, 100, "\u00B10%"},
    };
    for (const auto& [before, after, label] : labels)
        EXPECT_EQ(ImageBytes::savingsLabel(before, after), label) << before << " " << after;
    EXPECT_EQ(ImageBytes::change(1'200'000, 800'000), "1.2 MB \u2192 800 KB (\u221233%)");
}

TEST(ImageBytes, Parse) {
    // Results must lie between 1 and 999'999'999'999 bytes after rounding, so 0.5 b passes as 1
    // and 0.4 b is refused. A comma works as decimal point. Tabs and U+3000 are trimmed, a newline
    // is not.
    const std::pair<std::string_view, std::optional<std::int64_t>> cases[] = {
        {"200 KB", 200'000},
        {" \t1.5 MB\u3000", 1'500'000},
        {"1.5mb", 1'500'000},
        {"300 KiB", 307'200},
        {"10 kib", 10'240},
        {"2 MiB", 2'097'152},
        {"1,5m", 1'500'000},
        {"2048", 2048},
        {"1e3", 1000},
        {"5 k", 5000},
        {"0.5 b", 1},
        {"999999999999", 999'999'999'999},
        {"1000000000000", std::nullopt},
        {"1000000 mb", std::nullopt},
        {"0.4 b", std::nullopt},
        {"1 GB", std::nullopt},
        {"-5 kb", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"0", std::nullopt},
        {"inf", std::nullopt},
        {"nan kb", std::nullopt},
        {"1 000", std::nullopt},
        {"kb", std::nullopt},
        {"1.5 MB\n", std::nullopt},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(ImageBytes::parse(text), bytes) << text;
}

}  // namespace
}  // namespace tinkerdesk
