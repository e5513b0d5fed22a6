#include "TinkerdeskKit/Detection/MiscDetection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "TinkerdeskKit/Misc/DurationTool.h"

namespace tinkerdesk {
namespace {

using Reason = std::optional<std::string>;

struct Row {
    std::string input;
    Reason reason;
};

TEST(MiscDetection, IsoDurationReasons) {
    const std::vector<Row> rows = {
        {"PT1H30M", "ISO 8601 duration \u2014 " + DurationTool::forms(5400).words},
        {"PT1H30M", "ISO 8601 duration \u2014 1 hour and 30 minutes"},
        {"-P1D", "ISO 8601 duration \u2014 minus 1 day"},
        {"\n p1w2d\t", "ISO 8601 duration \u2014 1 week and 2 days"},
        {"P 1D", std::nullopt},
        {"1D", std::nullopt},
        {"P", std::nullopt},
        {"P1D1Y", std::nullopt},
        {"+P1D", std::nullopt},
        {"P" + std::string(62, '0') + "1D", std::nullopt},  // 65 characters
        {"P" + std::string(61, '0') + "1D", "ISO 8601 duration \u2014 1 day"},
    };
    for (const Row& row : rows) EXPECT_EQ(MiscDetection::isoDurationReason(row.input), row.reason) << row.input;
}

TEST(MiscDetection, SemverReasons) {
    std::string many;
    for (int i = 0; i < 10'001; ++i) many += "1.0." + std::to_string(i) + "\n";
    std::string most;
    for (int i = 0; i < 10'000; ++i) most += "1.0." + std::to_string(i) + "\r\n";
    const std::vector<Row> rows = {
        {"1.2.3", std::nullopt},
        {"1.2.3-beta.1", "Semantic version 1.2.3-beta.1 \u2014 compare and bump"},
        {" 1.2.3+build.5\t", "Semantic version 1.2.3+build.5 \u2014 compare and bump"},
        {"1.2.3\n2.0.0", "2 semantic versions \u2014 sort and test ranges"},
        {"1.2.3\n\n  \n2.0.0\u2028" "3.0.0-rc.1\n", "3 semantic versions \u2014 sort and test ranges"},
        {"1.2.3\nnot a version\n2.0.0", std::nullopt},
        {"", std::nullopt},
        {" \n\t\n", std::nullopt},
        {most, "10000 semantic versions \u2014 sort and test ranges"},
        {many, std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(MiscDetection::semverReason(row.input), row.reason) << row.input.substr(0, 40);
}

TEST(MiscDetection, RomanReasons) {
    const std::vector<Row> rows = {
        {"XIV", "Roman numeral XIV = 14"},
        {" MMXXIV\n", "Roman numeral MMXXIV = 2024"},
        {"xiv", std::nullopt},
        {"IV", std::nullopt},
        {"MMMDCCCLXXXVIIIX", std::nullopt},  // 16 letters, not a numeral
        {"MMMDCCCLXXXVIIII", std::nullopt},
        {"MMMDCCCLXXXVIIIII", std::nullopt},  // 17 letters
        {"IIII", std::nullopt},
        {"X I V", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(MiscDetection::romanReason(row.input), row.reason) << row.input;
    EXPECT_EQ(MiscDetection::romanReason("MMMDCCCLXXXVIII"), "Roman numeral MMMDCCCLXXXVIII = 3888");
}

TEST(MiscDetection, DataSizeReasons) {
    const std::vector<Row> rows = {
        {"1.5 GiB", "1.5 GiB \u2014 convert units"},
        {"10 kb", "10 KB \u2014 convert units"},
        {"1.5 gb", "1.5 GB \u2014 convert units"},
        {"1,024 MB", "1,024 MB \u2014 convert units"},
        {"512 bytes", "512 bytes \u2014 convert units"},
        {"1 byte", "1 bytes \u2014 convert units"},
        {"  2TB\n", "2 TB \u2014 convert units"},
        {"5 B", std::nullopt},
        {"3 ZB", std::nullopt},
        {"1e3 KB", std::nullopt},
        {".5 GB", std::nullopt},
        {"-1 GB", std::nullopt},
        {"1.5  GB", std::nullopt},
        {std::string(30, '1') + " GB", std::nullopt},  // 33 characters
        {"5 GB of disk", std::nullopt},
    };
    for (const Row& row : rows) EXPECT_EQ(MiscDetection::dataSizeReason(row.input), row.reason) << row.input;
}

// The detector hands over whatever the user pasted; long texts are turned away
// by their length, not read.
TEST(MiscDetection, LongTextsGiveNoReason) {
    const std::string big(4'000'000, 'P');
    EXPECT_EQ(MiscDetection::isoDurationReason(big), std::nullopt);
    EXPECT_EQ(MiscDetection::romanReason(std::string(4'000'000, 'I')), std::nullopt);
    EXPECT_EQ(MiscDetection::dataSizeReason(std::string(4'000'000, '1') + " GB"), std::nullopt);
    EXPECT_EQ(MiscDetection::semverReason(std::string(4'000'000, '\n')), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
