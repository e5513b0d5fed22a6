/*
 * Runs small literal inputs through SplitJoin and compares whole results, with the delimiter,
 * quoting and line-break settings carried in a SplitJoinOptions. Splitting, joining and removing
 * breaks are called directly, while apply shows that the mode field picks the operation and that
 * errors come back through it. Small helpers turn options and fallible results into plain values,
 * so one equality check covers a case. The options are also taken through JSON and back.
 */
#include "TinkerdeskKit/TextPack/SplitJoin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using D = SplitJoinDelimiter;
using Items = std::vector<std::string>;

SplitJoinOptions with(D delimiter, std::string custom = "") {
    SplitJoinOptions options;
    options.delimiter = delimiter;
    options.custom = std::move(custom);
    return options;
}

// A failed split is recorded as a test failure and becomes an empty list, so the caller's loop
// goes on to its remaining cases instead of reading a result that holds no value.
Items split(std::string_view text, const SplitJoinOptions& options) {
    auto items = SplitJoin::split(text, options);
    EXPECT_TRUE(items) << text;
    return items ? *items : Items{};
}

// Success maps to the empty string, so comparing with a message also fails when the split
// unexpectedly succeeds.
std::string failure(const Expected<Items, SplitJoinError>& result) { return result ? "" : message(result.error()); }

TEST(SplitJoin, Split) {
    SplitJoinOptions keepEmpty = with(D::comma);
    keepEmpty.dropEmpty = false;
    // Copied after dropEmpty is cleared, so raw keeps both empty items and the spaces around
    // items.
    SplitJoinOptions raw = keepEmpty;
    raw.trimItems = false;
    SplitJoinOptions wsKeep = with(D::whitespace);
    wsKeep.dropEmpty = false;
    wsKeep.trimItems = false;
    // Custom delimiters are unescaped first: backslash and t split at a tab, and two backslashes
    // split at one. Whitespace splits at whole runs and yields no empty items at the ends even
    // with dropEmpty off. The regex (?=b) matches without consuming text, and such a match does
    // not split "abc".
    const std::vector<std::tuple<std::string, SplitJoinOptions, Items>> cases = {
        {"a,,b, c", with(D::comma), {"a", "b", "c"}},
        {"a,,b, c", keepEmpty, {"a", "", "b", "c"}},
        {"a,,b, c", raw, {"a", "", "b", " c"}},
        {"a,b, c", with(D::commaSpace), {"a,b", "c"}},
        {" a \t b\n\nc ", wsKeep, {"a", "b", "c"}},
        {"a\tb\\c", with(D::custom, "\\t"), {"a", "b\\c"}},
        {"a\tb\\c", with(D::custom, "\\\\"), {"a\tb", "c"}},
        {"x1y22z", with(D::regex, "\\d+"), {"x", "y", "z"}},
        {"1x", with(D::regex, "\\d+"), {"x"}},
        {"abc", with(D::regex, "(?=b)"), {"abc"}},
        {"a\r\nb\rc\n", with(D::newline), {"a", "b", "c"}},
        {"a|b;c", with(D::pipe), {"a", "b;c"}},
        {"a b", with(D::space), {"a", "b"}},
    };
    for (const auto& [text, options, expected] : cases) EXPECT_EQ(split(text, options), expected) << text;
}

TEST(SplitJoin, SplitFailures) {
    EXPECT_EQ(failure(SplitJoin::split("a", with(D::custom))), "Type a delimiter to split on");
    EXPECT_EQ(failure(SplitJoin::split("a", with(D::regex))), "Type a regular expression to split on");
    EXPECT_EQ(failure(SplitJoin::split("a", with(D::regex, "a("))), "Invalid regular expression");
    // The same options that fail for "a" succeed for empty text, so emptiness takes precedence
    // over a missing or malformed delimiter.
    for (const SplitJoinOptions& options : {with(D::custom), with(D::regex), with(D::regex, "a(")}) {
        EXPECT_EQ(split("", options), Items{});
        EXPECT_EQ(SplitJoin::join("", options), "");
    }
}

TEST(SplitJoin, Join) {
    SplitJoinOptions quoted = with(D::comma);
    quoted.quote = "\"";
    SplitJoinOptions keepEmpty = with(D::semicolon);
    keepEmpty.dropEmpty = false;
    keepEmpty.quote = "'";
    // Items are read one per line. A quote inside a quoted item is doubled, so say "hi" becomes
    // "say ""hi""". A regex delimiter is inserted as its literal text, and whitespace joins with
    // one space.
    const std::vector<std::tuple<std::string, SplitJoinOptions, std::string>> cases = {
        {"a\nb\n", with(D::comma), "a,b"},
        {"a\nsay \"hi\"\n", quoted, "\"a\",\"say \"\"hi\"\"\""},
        {"a\n\nb", keepEmpty, "'a';'';'b'"},
        {"a\nb", with(D::space), "a b"},
        {"a\nb", with(D::whitespace), "a b"},
        {"a\nb", with(D::regex, "\\d+"), "a\\d+b"},
        {"a\nb", with(D::custom, "\\t"), "a\tb"},
        {" a \n b ", with(D::pipe), "a|b"},
    };
    for (const auto& [text, options, expected] : cases) EXPECT_EQ(SplitJoin::join(text, options), expected) << text;
}

TEST(SplitJoin, RemoveBreaks) {
    // Holds both kinds of gap: one break is replaced, while the run of three marks a paragraph and
    // shrinks to one blank line when the second argument is true.
    const std::string text = "one\ntwo\n\n\nthree";
    EXPECT_EQ(SplitJoin::removeBreaks(text, true, " ", true), "one two\n\nthree");
    EXPECT_EQ(SplitJoin::removeBreaks(text, false, " ", true), "one two three");
    EXPECT_EQ(SplitJoin::removeBreaks("a\r\nb", true, "", true), "ab");
    EXPECT_EQ(SplitJoin::removeBreaks("\n\n a \n b\n\n", true, "+", true), "a+b");
    EXPECT_EQ(SplitJoin::removeBreaks(" a \n b", true, "+", false), " a + b");
    SplitJoinOptions options;
    options.mode = SplitJoinMode::removeBreaks;
    // Here the replacement is a backslash and a t, which apply turns into a tab.
    options.breakReplacement = "\\t";
    EXPECT_EQ(SplitJoin::apply("a\nb", options).value(), "a\tb");
}

TEST(SplitJoin, AddBreaks) {
    SplitJoinOptions sentences;
    sentences.mode = SplitJoinMode::addBreaks;
    // Folds an error into the returned string, so successes and failures are compared the same
    // way.
    const auto run = [](std::string_view text, const SplitJoinOptions& options) {
        auto result = SplitJoin::apply(text, options);
        return result ? *result : "error: " + message(result.error());
    };
    EXPECT_EQ(run("Hi. How are you? Fine!", sentences), "Hi.\nHow are you?\nFine!");
    // The closing quotation mark stays with its sentence, and the break comes after it.
    EXPECT_EQ(run("He said \u201CGo.\u201D Then left.", sentences), "He said \u201CGo.\u201D\nThen left.");
    EXPECT_EQ(run("Version 1.2 is out.", sentences), "Version 1.2 is out.");
    EXPECT_EQ(run("One. Two\nstill two.\n\nThree!", sentences), "One.\nTwo still two.\n\nThree!");
    EXPECT_EQ(run("approx. ten", sentences), "approx.\nten");
    EXPECT_EQ(run("", sentences), "");

    SplitJoinOptions words = sentences;
    words.breakPoint = SplitJoinBreakPoint::words;
    words.everyWords = 2;
    EXPECT_EQ(run("a b\nc  d e", words), "a b\nc d\ne");
    // Zero and negative counts act as one word per line.
    words.everyWords = 0;
    EXPECT_EQ(run("a b", words), "a\nb");
    words.everyWords = -4;
    EXPECT_EQ(run("a b", words), "a\nb");

    SplitJoinOptions after = sentences;
    after.breakPoint = SplitJoinBreakPoint::text;
    after.custom = ",";
    EXPECT_EQ(run("a, b, c", after), "a,\nb,\nc");
    EXPECT_EQ(run("a, b,", after), "a,\nb,");
    after.custom = "";
    // Unlike splitting with no delimiter, a missing break text is an error even for empty input.
    EXPECT_EQ(run("", after), "error: Type the text to break after");
}

TEST(SplitJoin, ApplyDispatches) {
    SplitJoinOptions options = with(D::comma);
    EXPECT_EQ(SplitJoin::apply("a,b", options).value(), "a\nb");
    options.mode = SplitJoinMode::join;
    EXPECT_EQ(SplitJoin::apply("a\nb", options).value(), "a,b");
    options.mode = SplitJoinMode::split;
    options.delimiter = D::custom;
    EXPECT_EQ(message(SplitJoin::apply("a", options).error()), "Type a delimiter to split on");
}

TEST(SplitJoinOptions, JSONNeedsEveryKey) {
    SplitJoinOptions options;
    options.mode = SplitJoinMode::addBreaks;
    options.delimiter = D::commaSpace;
    options.breakPoint = SplitJoinBreakPoint::words;
    options.everyWords = 4;
    const JSONValue json = options.toJSON();
    EXPECT_EQ(SplitJoinOptions::fromJSON(json), options);
    EXPECT_EQ(json.find("delimiter")->stringValue(), "Comma + Space");
    EXPECT_EQ(json.find("breakPoint")->stringValue(), "Every N Words");
    // Removes one member at a time from a fresh copy. The bound must match the number of keys
    // toJSON writes: a larger one would erase past the end, a smaller one would leave keys
    // untested.
    for (std::size_t drop = 0; drop < 10; ++drop) {
        JSONValue missing = json;
        missing.mutableMembers().erase(missing.mutableMembers().begin() + static_cast<std::ptrdiff_t>(drop));
        EXPECT_EQ(SplitJoinOptions::fromJSON(missing), std::nullopt) << drop;
    }
    // Whitespace stands for a run of varying characters, so it has no single literal, whereas tab
    // does.
    EXPECT_EQ(literal(D::whitespace), std::nullopt);
    EXPECT_EQ(literal(D::tab), "\t");
}

}  // namespace
}  // namespace tinkerdesk
