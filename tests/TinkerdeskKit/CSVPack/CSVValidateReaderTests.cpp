/*
 * Tests the reader that cuts CSV text into records, noting for each the physical line it starts on
 * and the fields with misplaced quotes. A quote that never closes is reported by position, and the
 * text is then read again with that quote as an ordinary character. Most tests are tables of texts
 * with the expected records, run through one helper whose token never cancels. Lines and quote
 * columns count from one, field indexes from zero.
 */
#include "TinkerdeskKit/CSVPack/CSVValidateReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tinkerdesk;
using CSVValidateTool::QuotePosition;
using CSVValidateTool::Record;
using CSVValidateTool::RecordsRead;

namespace {

using Fields = std::vector<std::string>;

// The reader takes its delimiter from the caller and detects nothing itself.
RecordsRead read(std::string_view text, char delimiter = ',') {
    auto result = CSVValidateTool::readRecords(text, delimiter, CancellationToken::never());
    EXPECT_TRUE(result.has_value());
    return result ? *result : RecordsRead{};
}

}  // namespace

TEST(CSVValidateReader, SplitsFieldsAndNotesStrayQuotes) {
    struct Case {
        std::string text;
        Fields fields;
        std::vector<int> strayAt;
    };
    // A field is quoted only if the quote is its first character, so a leading space makes both
    // quotes in " "b"" stray. Text after a closing quote is appended to the field. A field is
    // listed once however many stray quotes it has, as b"c"d shows.
    const std::vector<Case> cases = {
        {"a,\"b,c\",d", {"a", "b,c", "d"}, {}},
        {"a,\"x\"\"y\",z", {"a", "x\"y", "z"}, {}},
        {"\"ab\"cd,e", {"abcd", "e"}, {0}},
        {"a,b\"c\"d,e", {"a", "b\"c\"d", "e"}, {1}},
        {"a, \"b\"", {"a", " \"b\""}, {1}},
        {"\"\"", {""}, {}},
        {"\"\"\"\"", {"\""}, {}},
        {"a,b,", {"a", "b", ""}, {}},
        {"\"a\"\"\",\"b\"x\"y\",c\"", {"a\"", "bx\"y\"", "c\""}, {1, 2}},
        {"a;b,c", {"a", "b,c"}, {}},
    };
    for (const Case& c : cases) {
        // With a semicolon as delimiter, the comma in that case has to stay inside its field.
        const char delimiter = c.text.find(';') != std::string::npos ? ';' : ',';
        const RecordsRead result = read(c.text, delimiter);
        ASSERT_EQ(result.records.size(), 1u) << c.text;
        EXPECT_EQ(result.records[0].fields.strings(), c.fields) << c.text;
        EXPECT_EQ(result.records[0].strayAt, c.strayAt) << c.text;
        EXPECT_TRUE(result.unclosedQuotes.empty()) << c.text;
    }
}

TEST(CSVValidateReader, RecordsStartOnTheirPhysicalLines) {
    struct Case {
        std::string text;
        std::vector<Record> records;
    };
    const std::vector<Case> cases = {
        {"x,\"one\ntwo\"\ny,z", {{{"x", "one\ntwo"}, 1, {}}, {{"y", "z"}, 3, {}}}},
        {"a\rb\nc\r\nd", {{{"a"}, 1, {}}, {{"b"}, 2, {}}, {{"c"}, 3, {}}, {{"d"}, 4, {}}}},
        {"\"a\r\nb\rc\",d\ne", {{{"a\r\nb\rc", "d"}, 1, {}}, {{"e"}, 4, {}}}},
        {"a,b\n", {{{"a", "b"}, 1, {}}}},
        {"a,b\n\n", {{{"a", "b"}, 1, {}}, {{""}, 2, {}}}},
        {"a\n\nb", {{{"a"}, 1, {}}, {{""}, 2, {}}, {{"b"}, 3, {}}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const RecordsRead result = read(c.text);
        EXPECT_EQ(result.records, c.records) << c.text;
        EXPECT_TRUE(result.unclosedQuotes.empty()) << c.text;
    }
}

TEST(CSVValidateReader, AnUnclosedQuoteIsReadAgainAsAnOrdinaryCharacter) {
    struct Case {
        std::string text;
        std::vector<Record> records;
        QuotePosition quote;
    };
    // Line breaks swallowed by the open quote separate records again in the second reading. The
    // unclosed quote itself is not listed as stray; in the last case field 0 is listed because of
    // the quotes after x.
    const std::vector<Case> cases = {
        {"a,\"bc\nd,e", {{{"a", "\"bc"}, 1, {}}, {{"d", "e"}, 2, {}}}, {1, 3}},
        {"\"", {{{"\""}, 1, {}}}, {1, 1}},
        {"a\nb\nxy,zw,\"abc\n1,2", {{{"a"}, 1, {}}, {{"b"}, 2, {}}, {{"xy", "zw", "\"abc"}, 3, {}}, {{"1", "2"}, 4, {}}},
         {3, 7}},
        // Later quotes still pair off and open fields of their own.
        {"x,\"a\n\"\",b", {{{"x", "\"a"}, 1, {}}, {{"", "b"}, 2, {}}}, {1, 3}},
        {"\"x\"\"", {{{"\"x\"\""}, 1, {0}}}, {1, 1}},
    };
    for (const Case& c : cases) {
        const RecordsRead result = read(c.text);
        EXPECT_EQ(result.records, c.records) << c.text;
        EXPECT_EQ(result.unclosedQuotes, std::vector<QuotePosition>{c.quote}) << c.text;
    }
}

TEST(CSVValidateReader, InvalidUTF8ReadsAsReplacementCharacters) {
    // The byte FF never occurs in valid UTF-8, so it becomes U+FFFD, which is EF BF BD in bytes.
    const RecordsRead result = read("a\xFF,b");
    ASSERT_EQ(result.records.size(), 1u);
    EXPECT_EQ(result.records[0].fields.strings(), (Fields{"a\xEF\xBF\xBD", "b"}));
}

TEST(CSVValidateReader, ACancelledTokenGivesNoRecords) {
    std::string text;
    // 80,000 bytes are enough for the cancelled token to be noticed, while the three bytes below
    // are read to the end regardless.
    for (int k = 0; k < 40'000; ++k) text += "a,";
    CancellationToken token;
    token.cancel();
    EXPECT_FALSE(CSVValidateTool::readRecords(text, ',', token).has_value());
    EXPECT_TRUE(CSVValidateTool::readRecords("a,b", ',', token).has_value());
}

TEST(CSVValidateReader, HostileQuotingReportsOneUnclosedQuote) {
    // Every later quote pairs off in the one rescan, so no further field is
    // left open and the text is read at most twice.
    std::string text = "\"";
    // Inside the open quote every added pair reads as an escaped quote, so the first field never
    // closes. In the second reading each line opens and closes an empty quoted field, then appends
    // x"" as stray text.
    for (int k = 0; k < 10'000; ++k) text += "\n\"\"x\"\"";
    const RecordsRead result = read(text);
    EXPECT_EQ(result.unclosedQuotes, (std::vector<QuotePosition>{QuotePosition{1, 1}}));
    ASSERT_EQ(result.records.size(), 10'001u);
    EXPECT_EQ(result.records[1].fields.strings(), Fields{"x\"\""});
    EXPECT_EQ(result.records[1].strayAt, std::vector<int>{0});
    EXPECT_EQ(result.records.back().line, 10'001);
}
