/*
 * Compares the text that LinePrefix::apply builds around and before each line with literal
 * results. For the numbering tests, numbered prepares the options and numbers runs them over lines
 * of "x" and cuts the numbers out again, so just padding and arithmetic are compared. The last
 * test writes options to JSON and removes each of twelve keys in turn.
 */
#include "TinkerdeskKit/TextPack/LinePrefix.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// Starts from plain so that no quotes or commas surround the number. The separator must stay one
// character long, because numbers cuts a fixed two characters off each line.
LinePrefixOptions numbered(std::int64_t start, std::int64_t step, LineNumberPadding padding) {
    LinePrefixOptions options = LinePrefixOptions::plain();
    options.number = true;
    options.start = start;
    options.step = step;
    options.padding = padding;
    options.separator = " ";
    return options;
}

TEST(LinePrefix, Decorations) {
    // By default a blank line is left bare and the last filled line gets no comma. With skipping
    // off, a blank line becomes a quoted empty string with its comma, but a final line break still
    // adds no entry.
    LinePrefixOptions noSkip;
    noSkip.skipEmpty = false;
    LinePrefixOptions escaped;
    // Puts a backslash before each quote and each backslash, so say "hi\" becomes "say \"hi\\\"".
    escaped.escapeQuotes = true;
    LinePrefixOptions escapedParens = escaped;
    // Inside parentheses a quote ends nothing, so the same flag leaves the text as it is.
    escapedParens.wrap = LinePrefixWrap::parentheses;
    LinePrefixOptions tabbed = LinePrefixOptions::plain();
    // These are escape sequences for apply to resolve: backslash and t give one tab, and two
    // backslashes give one. The suffix also lands on the last line, unlike the default comma.
    tabbed.prefix = "\\t";
    tabbed.suffix = "\\\\";
    LinePrefixOptions trimmed = LinePrefixOptions::plain();
    // Trimming comes before the blank check: " \t" turns into an empty line and is skipped, not
    // written as "[]".
    trimmed.trimLines = true;
    trimmed.wrap = LinePrefixWrap::brackets;
    // A skipped line uses up no number, so "b" after the blank line gets 2.
    LinePrefixOptions skipBlankNumbers = numbered(1, 1, LineNumberPadding::none);
    const std::vector<std::tuple<std::string, LinePrefixOptions, std::string>> cases = {
        {"a\nb\nc", LinePrefixOptions(), "\"a\",\n\"b\",\n\"c\""},
        {"a\nb\nc\n", LinePrefixOptions(), "\"a\",\n\"b\",\n\"c\"\n"},
        {"a\n\nb\n\n", LinePrefixOptions(), "\"a\",\n\n\"b\"\n\n"},
        {"a\n\nb", noSkip, "\"a\",\n\"\",\n\"b\""},
        {"a\n", noSkip, "\"a\"\n"},
        {"say \"hi\\\"", escaped, "\"say \\\"hi\\\\\\\"\""},
        {"say \"hi\\\"", escapedParens, "(say \"hi\\\")"},
        {"a\r\nb", tabbed, "\ta\\\r\n\tb\\"},
        {" a \n \t\nb", trimmed, "[a]\n\n[b]"},
        {"a\n\nb", skipBlankNumbers, "1 a\n\n2 b"},
        {"", LinePrefixOptions(), ""},
    };
    for (const auto& [text, options, expected] : cases) EXPECT_EQ(LinePrefix::apply(text, options), expected) << text;
}

std::vector<std::string> numbers(std::size_t lines, const LinePrefixOptions& options) {
    std::string text;
    // Each line ends in a break, so the search in the loop below finds an end for the last line
    // too.
    for (std::size_t i = 0; i < lines; ++i) text += "x\n";
    std::vector<std::string> out;
    std::string result = LinePrefix::apply(text, options);
    std::size_t start = 0;
    while (start < result.size()) {
        const std::size_t end = result.find('\n', start);
        // For "01 x" starting at 0 the break is at 4, and 4 - 0 - 2 leaves the two characters
        // "01".
        out.push_back(result.substr(start, end - start - 2));  // without " x"
        start = end + 1;
    }
    return out;
}

TEST(LinePrefix, Numbering) {
    using P = LineNumberPadding;
    const auto twelve = numbers(12, numbered(1, 1, P::zeros));
    EXPECT_EQ(twelve.front(), "01");
    EXPECT_EQ(twelve.back(), "12");
    EXPECT_EQ(numbers(12, numbered(1, 1, P::spaces)).front(), " 1");
    EXPECT_EQ(numbers(12, numbered(1, 1, P::none)).front(), "1");
    // The width comes from the widest number of the whole run, not from the first: 10 has two
    // digits, so 8 becomes "08".
    EXPECT_EQ(numbers(3, numbered(8, 1, P::zeros)), (std::vector<std::string>{"08", "09", "10"}));
    // The minus sign counts towards the width, so "-1" makes the run two wide and 0 becomes "00".
    EXPECT_EQ(numbers(3, numbered(-1, 1, P::zeros)), (std::vector<std::string>{"-1", "00", "01"}));
    EXPECT_EQ(numbers(3, numbered(-1, 1, P::spaces)), (std::vector<std::string>{"-1", " 0", " 1"}));
    EXPECT_EQ(numbers(3, numbered(10, -5, P::none)), (std::vector<std::string>{"10", "5", "0"}));
    EXPECT_EQ(numbers(3, numbered(10, -5, P::zeros)), (std::vector<std::string>{"10", "05", "00"}));
    // Zeros go between the sign and the digits: "-10" sets a width of three, which gives "-05" and
    // "000".
    EXPECT_EQ(numbers(3, numbered(-10, 5, P::zeros)), (std::vector<std::string>{"-10", "-05", "000"}));
}

TEST(LinePrefix, NumberingStaysAtTheSixtyFourBitBounds) {
    using P = LineNumberPadding;
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // The sum stops at the largest value and repeats it. Wrapping round would jump to a negative
    // number.
    EXPECT_EQ(numbers(3, numbered(max - 1, 1, P::none)),
              (std::vector<std::string>{"9223372036854775806", "9223372036854775807", "9223372036854775807"}));
    EXPECT_EQ(numbers(3, numbered(min, -1, P::none)),
              (std::vector<std::string>{"-9223372036854775808", "-9223372036854775808", "-9223372036854775808"}));
    // 0 plus the maximum still fits, and the next step is held there. The maximum has 19 digits,
    // so the first number is 19 zeros.
    const auto huge = numbers(3, numbered(0, max, P::zeros));
    EXPECT_EQ(huge, (std::vector<std::string>{"0000000000000000000", "9223372036854775807", "9223372036854775807"}));
    // 1 plus the minimum is in range, so nothing is held back here. The result is 20 characters
    // wide with its sign, which puts 19 spaces before the 1.
    EXPECT_EQ(numbers(2, numbered(1, min, P::spaces)),
              (std::vector<std::string>{"                   1", "-9223372036854775807"}));
}

TEST(LinePrefixOptions, JSONNeedsEveryKey) {
    LinePrefixOptions options;
    options.wrap = LinePrefixWrap::singleQuotes;
    options.padding = LineNumberPadding::spaces;
    options.start = -3;
    const JSONValue json = options.toJSON();
    EXPECT_EQ(LinePrefixOptions::fromJSON(json), options);
    EXPECT_EQ(json.find("wrap")->stringValue(), "'Single Quotes'");
    EXPECT_EQ(json.find("padding")->stringValue(), "Spaces ( 1)");
    // Takes out one member at a time by position, on a fresh copy, so a failure names the key that
    // was wrongly optional.
    for (std::size_t drop = 0; drop < 12; ++drop) {
        JSONValue missing = json;
        missing.mutableMembers().erase(missing.mutableMembers().begin() + static_cast<std::ptrdiff_t>(drop));
        EXPECT_EQ(LinePrefixOptions::fromJSON(missing), std::nullopt) << drop;
    }
    JSONValue fraction = json;
    // 1.5 is a valid JSON number, but member 7 takes whole numbers: it is refused, not rounded.
    fraction.mutableMembers()[7].value = JSONValue::number("1.5");
    EXPECT_EQ(LinePrefixOptions::fromJSON(fraction), std::nullopt);
    EXPECT_EQ(rawValue(LinePrefixWrap::doubleQuotes).size(), 15u);
    EXPECT_EQ(rawValue(LinePrefixWrap::backticks).size(), 11u);
}

}  // namespace
}  // namespace tinkerdesk
