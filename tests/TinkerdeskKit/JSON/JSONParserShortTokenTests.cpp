// Numbers and short strings are read from one 16-byte load when that many
// bytes follow them, and by the general reader near the end of the input.
// Both readers must give the same values and the same errors, so every case
// is read in both positions: last in the document, and followed by padding.

#include "TinkerdeskKit/JSON/JSONParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TinkerdeskKit/JSONTestSupport.h"

using namespace tinkerdesk;
using namespace tinkerdesk::test;

namespace {

const std::string padding(40, ' ');

// The outcome of a strict parse as one line: the compact text, or the
// message with its column and offset (counted from the document's start).
std::string outcome(const std::string& text) {
    const auto parsed = JSONTool::parse(text);
    if (parsed) return compact(*parsed);
    const JSONParseError& e = parsed.error();
    return e.message + " @" + std::to_string(e.column) + "/" + std::to_string(e.offset);
}

struct NumberCase {
    std::string text;      // the number as written
    std::string expected;  // outcome of "[" + text + "]"
};

const std::vector<NumberCase> numberCases = {
    {"0", "[0]"},
    {"-0", "[-0]"},
    {"7", "[7]"},
    {"-7", "[-7]"},
    {"1.5", "[1.5]"},
    {"-12.25", "[-12.25]"},
    {"0.000", "[0.000]"},
    {"10", "[10]"},
    {"1234567890123", "[1234567890123]"},
    {"12345678901234", "[12345678901234]"},    // 14 bytes: the longest stored inline
    {"123456789012345", "[123456789012345]"},  // 15: stored in a node
    {"-1234567890123", "[-1234567890123]"},
    {"1.234567890123", "[1.234567890123]"},
    {"1.2345678901234", "[1.2345678901234]"},
    {"123456789012345678901234567890", "[123456789012345678901234567890]"},
    {"1e5", "[1e5]"},
    {"1.5E+3", "[1.5E+3]"},
    {"-0.5e-7", "[-0.5e-7]"},
    {"01", "Leading zeros are not allowed @3/2"},
    {"-01", "Leading zeros are not allowed @4/3"},
    {"00.5", "Leading zeros are not allowed @3/2"},
    {"-", "Invalid number @3/2"},
    {"-a", "Invalid number @3/2"},
    {"1.", "Expected digit after decimal point @4/3"},
    {"1.e3", "Expected digit after decimal point @4/3"},
    {"-.5", "Invalid number @3/2"},
    {"1e", "Expected digit in exponent @4/3"},
    {"1e+", "Expected digit in exponent @5/4"},
    {"12x", "Expected ',' or ']' in array @4/3"},
    {"1.5.5", "Expected ',' or ']' in array @5/4"},
    {"1-2", "Expected ',' or ']' in array @3/2"},
};

TEST(JSONParserShortTokens, NumbersReadTheSameWhereverTheyStand) {
    for (const NumberCase& c : numberCases) {
        EXPECT_EQ(outcome("[" + c.text + "]"), c.expected) << c.text;
        EXPECT_EQ(outcome("[" + c.text + "]" + padding), c.expected) << c.text << " followed by padding";
        // As a later element, read straight after the comma.
        const std::string later = outcome("[0," + c.text + "]" + padding);
        if (c.expected.front() == '[') {
            EXPECT_EQ(later, "[0," + c.expected.substr(1)) << c.text;
        } else {
            // The error moves two bytes to the right.
            EXPECT_EQ(outcome("[0," + c.text + "]"), later) << c.text;
        }
        // And as a member value and as a whole document.
        const auto member = JSONTool::parse("{\"k\":" + c.text + "}" + padding);
        const auto document = JSONTool::parse(c.text + padding);
        ASSERT_EQ(member.has_value(), c.expected.front() == '[') << c.text;
        if (member) {
            EXPECT_EQ(member->members()[0].value.numberText(), c.text);
            ASSERT_TRUE(document.has_value()) << c.text;
            EXPECT_EQ(document->numberText(), c.text);
        }
    }
}

TEST(JSONParserShortTokens, NumbersEndAtAnyByteThatCannotContinueThem) {
    // White space, separators and closers straight after the digits.
    EXPECT_EQ(outcome("[1 ,2\t,3\n,4\r]" + padding), "[1,2,3,4]");
    EXPECT_EQ(outcome("{\"a\":-5,\"b\":6}" + padding), "{\"a\":-5,\"b\":6}");
    EXPECT_EQ(outcome("[[12],[3.25]]" + padding), "[[12],[3.25]]");
    EXPECT_EQ(outcome("[1\"a\"]" + padding), "Expected ',' or ']' in array @3/2");
}

TEST(JSONParserShortTokens, StringsAndKeysOfEveryLengthAroundTheInlineLimit) {
    for (std::size_t length = 0; length <= 18; ++length) {
        std::string text;
        for (std::size_t k = 0; k < length; ++k) text += static_cast<char>('a' + k);
        const std::string document = "[\"" + text + "\",{\"" + text + "\":\"" + text + "\"}]";
        for (const std::string& input : {document, document + padding}) {
            const auto parsed = JSONTool::parse(input);
            ASSERT_TRUE(parsed.has_value()) << input;
            EXPECT_EQ(parsed->elements()[0].stringValue(), text);
            const JSONMember& member = parsed->elements()[1].members()[0];
            EXPECT_EQ(member.key.view(), text);
            EXPECT_EQ(member.value.stringValue(), text);
            EXPECT_EQ(compact(*parsed), document);
        }
    }
}

TEST(JSONParserShortTokens, LongArraysOfNumbersKeepEveryElement) {
    // Enough elements to grow the reader's slots many times over.
    std::string text = "[";
    for (int k = 0; k < 100'000; ++k) {
        if (k > 0) text += ',';
        text += std::to_string(k % 2 == 0 ? k : -k * 1001);
        if (k % 7 == 0) text += ".5";
    }
    text += "]";
    const auto parsed = JSONTool::parse(text);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parsed->childCount(), 100'000u);
    EXPECT_EQ(parsed->elements()[3].numberText(), "-3003");
    EXPECT_EQ(parsed->elements()[7].numberText(), "-7007.5");
    EXPECT_EQ(parsed->elements()[99'998].numberText(), "99998");
    EXPECT_EQ(compact(*parsed), text);
}

TEST(JSONParserShortTokens, RunsOfNumbersEndWhereTheGeneralReaderTakesOver) {
    EXPECT_EQ(outcome("[1,2,]" + padding), "Trailing comma in array @6/5");
    EXPECT_EQ(outcome("[1,2,3" + padding), "Unterminated array, expected ']' @47/46");
    EXPECT_EQ(outcome("[1,2, 3,\"a\",4.5e1,-0]" + padding), "[1,2,3,\"a\",4.5e1,-0]");
    const auto lenient = JSONTool::parse("[1,2,]" + padding, JSONParseOptions::lenient);
    ASSERT_TRUE(lenient.has_value());
    EXPECT_EQ(compact(lenient->value), "[1,2]");
}

// Long arrays whose elements fill the reader's slots from the first become
// arrays in place; later values then go into new slots.
TEST(JSONParserShortTokens, LongArraysAnywhereInTheDocument) {
    std::string numbers;
    for (int k = 0; k < 3000; ++k) numbers += (k ? "," : "") + std::to_string(k * 7);
    const std::string long_ = "[" + numbers + "]";
    for (const std::string& text : {long_, "{\"a\":" + long_ + ",\"b\":" + long_ + "}", "[" + long_ + "," + long_ + ",1]",
                                    "[[" + long_ + "],{\"k\":" + long_ + "}]"}) {
        const auto parsed = JSONTool::parse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(compact(*parsed), text);
        // Copies share the arrays; an edit of one leaves the other as it was.
        JSONValue copy = *parsed;
        if (copy.isArray()) copy.mutableElements().push_back(JSONValue::null());
        else copy.mutableMembers().pop_back();
        EXPECT_EQ(compact(*parsed), text);
    }
    // Errors after a long array was made: what was read is released.
    EXPECT_EQ(outcome("[" + long_ + ",1x]"), "Expected ',' or ']' in array @" + std::to_string(long_.size() + 4) + "/" +
                                                 std::to_string(long_.size() + 3));
    EXPECT_EQ(outcome("{\"a\":" + long_ + ",\"b\"}"), "Expected ':' after key @" + std::to_string(long_.size() + 10) + "/" +
                                                         std::to_string(long_.size() + 9));
}

TEST(JSONParserShortTokens, AFailureInsideDeepContainersReleasesWhatWasRead) {
    // Entries already read live in the reader's slots when the error comes;
    // the sanitizer build checks they are all released.
    std::string text = "[{\"a\":\"" + std::string(40, 'x') + "\",\"b\":[1,2,{\"" + std::string(30, 'k') + "\":3";
    EXPECT_EQ(outcome(text + padding), "Unterminated object, expected '}' @" + std::to_string(text.size() + 41) + "/" +
                                           std::to_string(text.size() + 40));
    EXPECT_EQ(outcome("[1,2,3," + std::string(20, '4') + "x]" + padding), "Expected ',' or ']' in array @28/27");
}

}  // namespace
