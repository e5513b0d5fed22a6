#include "TinkerdeskKit/Transforms/SourceError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

struct LocationCase {
    std::string text;
    std::int64_t offset;
    SourceLocation expected;
};

TEST(SourceErrorLocation, CountsCharactersAndLineBreaks) {
    const std::string thumbsUpMedium = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
    const std::vector<LocationCase> cases = {
        {"ab\ncd", 3, {2, 1}},
        {"ab\ncd", 4, {2, 2}},
        {"ab\ncd", 2, {1, 3}},
        {"a\r\nb", 2, {2, 1}},              // CR LF is one character and one break
        {"a\r\nb", 3, {2, 2}},
        {"a\rb", 2, {2, 1}},                // a lone CR ends a line too
        {"a\n\rb", 3, {3, 1}},              // LF then CR are two breaks
        {"e\xCC\x81x", 1, {1, 2}},          // a letter with a combining accent is one column
        {thumbsUpMedium + "x", 1, {1, 2}},  // an emoji with a skin-tone modifier too
        {"abc", 0, {1, 1}},
        {"abc", -5, {1, 1}},
        {"", 3, {1, 1}},
        {"ab\n", 99, {2, 1}},               // past the end: just after the last character
        {"abc", 99, {1, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SourceError::location(c.text, c.offset), c.expected) << testing::PrintToString(c.text) << " @" << c.offset;
    }
}

struct ParseCase {
    std::string message;
    std::optional<ParsedLocation> expected;
};

TEST(SourceErrorParseLocation, ReadsLineAndColumnFromMessages) {
    const std::vector<ParseCase> cases = {
        {"Unexpected token at Line 12, Column 7", ParsedLocation{12, 7}},
        {"LINE 3 COLUMN 9", ParsedLocation{3, 9}},
        {"error at line 7", ParsedLocation{7, std::nullopt}},
        {"column 2 near line 8", ParsedLocation{8, 2}},
        {"line 4, column x", ParsedLocation{4, std::nullopt}},
        {"line 4, column 99999999999999999999", ParsedLocation{4, std::nullopt}},
        {"line 5: bad; see line 9", ParsedLocation{5, std::nullopt}},   // the first occurrence counts
        {"inline 6", ParsedLocation{6, std::nullopt}},                  // found literally, inside a word
        {"line 0012", ParsedLocation{12, std::nullopt}},
        {"line: 5", std::nullopt},
        {"line five", std::nullopt},
        {"no location here", std::nullopt},
        {"line 99999999999999999999", std::nullopt},                    // too large for 64 bits
        {"line 9223372036854775807", ParsedLocation{9223372036854775807, std::nullopt}},
        {"line 5\xC2\xBD", std::nullopt},                               // a fraction sign ends with nothing
        {"line \xD9\xA3", std::nullopt},                                // another script's digit
        {"line 3\xD9\xA3", std::nullopt},
        {"line  5", std::nullopt},                                      // two spaces: no digit follows
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(SourceError::parseLocation(c.message), c.expected) << c.message;
}

TEST(SourceErrorRecord, DescriptionAndEquality) {
    EXPECT_EQ((SourceError{"Bad value", 1, 1}).description(), "Line 1, column 1: Bad value");
    EXPECT_EQ((SourceError{"x", 12345, 7}).description(), "Line 12345, column 7: x");
    EXPECT_EQ((SourceError{"a", 1, 2}), (SourceError{"a", 1, 2}));
    EXPECT_NE((SourceError{"a", 1, 2}), (SourceError{"a", 2, 2}));
    EXPECT_NE((SourceError{"a", 1, 2}), (SourceError{"b", 1, 2}));
    EXPECT_EQ(LocatedOutcome::empty(), (LocatedOutcome{"", std::nullopt}));
    EXPECT_NE(LocatedOutcome::empty(), (LocatedOutcome{"", SourceError{"a", 1, 1}}));
}

}  // namespace
}  // namespace tinkerdesk
