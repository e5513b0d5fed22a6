/*
 * Follows replacement templates from parsing to output. RegexTemplate::parse turns a template into
 * literal and group parts, checked against the pattern's group count and names, and
 * RegexTool::replace and list fill them in for the matches. The work goes in a set order, with the
 * pattern compiled first, the template parsed next and the subject matched last, and several tests
 * depend on that order. Small helpers wrap replace so that the tables can compare plain strings.
 */
#include "TinkerdeskKit/Text/RegexTemplate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

using RegexTool::RegexBudget;
using RegexTool::RegexError;
using RegexTool::RegexFlags;

// Large enough that tests about output and messages do not hinge on how fast they run.
const RegexBudget generous(30.0, nullptr);

// A failed call is reported here with its error and yields an empty string, so one bad row does
// not end a table.
std::string replaced(std::string_view pattern, std::string_view subject, std::string_view templateText) {
    auto result = RegexTool::replace(pattern, {}, subject, templateText, generous);
    EXPECT_TRUE(result.has_value()) << pattern << " / " << templateText << ": "
                                    << (result ? "" : result.error().description());
    return result ? result->output : std::string();
}

// The message a template gives with a pattern, or "" when it is accepted.
std::string templateError(std::string_view pattern, std::string_view templateText) {
    // An empty subject is enough, because the template is checked before matching starts.
    auto result = RegexTool::replace(pattern, {}, "", templateText, generous);
    if (result) return "";
    EXPECT_NE(result.error().runError(), nullptr) << pattern;
    // EXPECT_NE does not leave the function, so the pointer has to be tested again before it is
    // used.
    if (const RegexError* error = result.error().runError()) {
        EXPECT_EQ(error->kind(), RegexError::Kind::invalidTemplate);
    }
    return result.error().description();
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

// --- Parsing --------------------------------------------------------------------------

TEST(RegexTemplateParse, PartsAreMergedLiteralsAndGroups) {
    // The escape, the doubled dollar and the x are neighbours, so they come out as the single
    // literal "\n$x" and not as three parts.
    auto parsed = RegexTemplate::parse("<$1\\n$$x${2}>", 2, {});
    ASSERT_TRUE(parsed.has_value());
    using L = RegexTemplate::Literal;
    using G = RegexTemplate::Group;
    EXPECT_EQ(parsed->parts(), (std::vector<RegexTemplate::Part>{L{"<"}, G{1}, L{"\n$x"}, G{2}, L{">"}}));
    EXPECT_TRUE(RegexTemplate::parse("", 0, {})->parts().empty());
}

struct ExpansionCase {
    std::string pattern;
    std::string subject;
    std::string templateText;
    std::string output;
};

TEST(RegexTemplateParse, Expansions) {
    // Twelve groups show how far a number after $ reaches: it takes further digits only while they
    // still name an existing group. "$123" is therefore group 12 followed by "3", while with one
    // group "$12" is group 1 followed by "2".
    const std::string twelve = "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)";
    // A $ that introduces no group stays as text, as does a backslash at the very end, but an
    // unknown escape such as \q loses its backslash. A group that took no part in the match
    // expands to nothing. Braces allow a plus sign and leading zeros, so ${+1} and ${001} both
    // mean group 1.
    const std::vector<ExpansionCase> cases = {
        {"(a)(b)", "xaby", "$2$1", "xbay"},
        {"x", "axbxc", "[$0]", "a[x]b[x]c"},
        {"(a)", "a", "$12", "a2"},
        {twelve, "abcdefghijkl", "$12", "l"},
        {twelve, "abcdefghijkl", "$123", "l3"},
        {"(a)", "a", "${+1}${01}${001}", "aaa"},
        {"(?<word>x)", "x", "<${word}>", "<x>"},
        {"x", "x", "$$", "$"},
        {"(x)", "x", "\\$1", "$1"},
        {"x", "x", "$x", "$x"},
        {"x", "x", "a$", "a$"},
        {"x", "x", "a\\", "a\\"},
        {"x", "x", "\\\\", "\\"},
        {"x", "x", "\\n\\t\\r\\q", "\n\t\rq"},
        {"(a)?b", "b", "[$1]", "[]"},
        {"x", "x", "$\xC3\xA9", "$\xC3\xA9"},
        // A digit with a combining mark is not a digit.
        {"(x)", "x", "$1\xCC\x81" "2", "$1\xCC\x81" "2"},
    };
    for (const ExpansionCase& c : cases) {
        EXPECT_EQ(replaced(c.pattern, c.subject, c.templateText), c.output) << c.pattern << " / " << c.templateText;
    }
}

struct ErrorCase {
    std::string pattern;
    std::string templateText;
    std::string message;
};

TEST(RegexTemplateParse, Errors) {
    // "$3" has no shorter reading to fall back on, so it fails with two groups. The twenty nines
    // do not fit a 64-bit integer, so they are taken as a name and reported in angle brackets.
    const std::vector<ErrorCase> cases = {
        {"(a)(b)", "$3", "Template refers to group 3, but the pattern has 2 groups"},
        {"a", "$1", "Template refers to group 1, but the pattern has no groups"},
        {"(a)", "${5}", "Template refers to group 5, but the pattern has 1 group"},
        {"(a)", "${007}", "Template refers to group 7, but the pattern has 1 group"},
        {"a", "${word}", "Template refers to group <word>, but the pattern has no group with that name"},
        {"a", "${", "Unclosed ${ in template"},
        {"a", "${abc", "Unclosed ${ in template"},
        {"a", "${}", "Empty ${} in template"},
        {"(a)", "${99999999999999999999}",
         "Template refers to group <99999999999999999999>, but the pattern has no group with that name"},
        // The first problem in template order is the one reported.
        {"(a)", "${}$2", "Empty ${} in template"},
        {"(a)", "$2${}", "Template refers to group 2, but the pattern has 1 group"},
    };
    for (const ErrorCase& c : cases) EXPECT_EQ(templateError(c.pattern, c.templateText), c.message) << c.templateText;
}

// Messages show the parsed value and not its spelling, so ${-02} is reported as group -2. The
// third case is the lowest signed 64-bit value, which must still be read as a number and not as a
// name.
TEST(RegexTemplateParse, NegativeGroupNumbersAreOutOfRange) {
    EXPECT_EQ(templateError("(a)", "${-1}"), "Template refers to group -1, but the pattern has 1 group");
    EXPECT_EQ(templateError("(a)(b)", "${-02}"), "Template refers to group -2, but the pattern has 2 groups");
    EXPECT_EQ(templateError("a", "${-9223372036854775808}"),
              "Template refers to group -9223372036854775808, but the pattern has no groups");
    // "-0" reads as 0, the whole match; a lone sign is a name.
    EXPECT_EQ(replaced("a", "a", "${-0}"), "a");
    EXPECT_EQ(templateError("a", "${-}"), "Template refers to group <->, but the pattern has no group with that name");
}

TEST(RegexTemplateParse, ErrorsKnowWhereTheyStart) {
    auto parsed = RegexTemplate::parse("\xC3\xA9\xF0\x9F\x98\x80 ${x}", 0, {});
    ASSERT_FALSE(parsed.has_value());
    // The offset counts UTF-16 units before the "${": one for the accented letter, two for the
    // emoji and one for the space make 4, where bytes would give 7.
    EXPECT_EQ(parsed.error().utf16Offset(), 4u);
}

// Names are listed from group 1 onwards, so "a" belongs to group 2 here while the count is 1.
TEST(RegexTemplateParse, NamesBeyondTheGroupCountAreNotGroups) {
    // A name list from a text scan may list more groups than the engine has.
    auto parsed = RegexTemplate::parse("${a}", 1, {std::nullopt, "a"});
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().description(), "Template refers to group <a>, but the pattern has no group with that name");
}

// --- Replace and list ---------------------------------------------------------------------

TEST(RegexTemplateReplace, CountsAndKeepsTheRest) {
    auto result = RegexTool::replace("(a)(b)", {}, "xaby", "$2$1", generous);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, (RegexTool::RegexReplaceResult{"xbay", 1}));
    // Finding no match is a success that returns the subject unchanged with a count of 0.
    auto none = RegexTool::replace("q", {}, "abc", "z", generous);
    EXPECT_EQ(*none, (RegexTool::RegexReplaceResult{"abc", 0}));
    auto flagged = RegexTool::replace("A", RegexFlags::caseInsensitive, "banana", "o", generous);
    EXPECT_EQ(*flagged, (RegexTool::RegexReplaceResult{"bonono", 3}));
    // Empty matches insert between every character; text around multi-byte scalars is kept whole.
    EXPECT_EQ(replaced("", "ab", "-"), "ab");
    // Unlike the empty pattern, x* does match emptily: before the accented letter, before b and at
    // the end, which gives three dashes.
    EXPECT_EQ(replaced("x*", "\xC3\xA9" "b", "-"), "-\xC3\xA9-b-");
    // More than the runner's match limit: every match is replaced.
    auto many = RegexTool::replace("a", {}, repeated("a", 3000), "b", generous);
    EXPECT_EQ(many->replacements, 3000u);
    EXPECT_EQ(many->output, repeated("b", 3000));
}

// The first two calls each contain two faults, so the error that comes back shows which check runs
// first.
TEST(RegexTemplateReplace, FailuresComeInAFixedOrder) {
    // Pattern before template.
    auto bad = RegexTool::replace("(", {}, "x", "${", generous);
    ASSERT_FALSE(bad.has_value());
    EXPECT_TRUE(bad.error().isCompileError());
    EXPECT_EQ(bad.error().description(), "Invalid regular expression");
    // Template before matching: an exhausted budget is not reached.
    auto badTemplate = RegexTool::replace("a", {}, "a", "$1", RegexBudget(0.0, nullptr));
    EXPECT_EQ(badTemplate.error().runError()->kind(), RegexError::Kind::invalidTemplate);
    // An empty pattern reports neither.
    auto empty = RegexTool::replace("", {}, "subject", "${", generous);
    EXPECT_EQ(*empty, (RegexTool::RegexReplaceResult{"subject", 0}));
    auto emptyList = RegexTool::list("", {}, "subject", "${", 5, generous);
    EXPECT_EQ(*emptyList, RegexTool::RegexListResult{});
}

TEST(RegexTemplateReplace, TimeOutReturnsNothingPartial) {
    // The nested quantifier can split a run of a's in exponentially many ways, and $ fails after
    // both runs, so backtracking uses up the brief budget.
    const std::string subject = repeated("a", 1000) + " " + repeated("a", 30) + "b";
    const RegexBudget brief(0.05, nullptr);
    auto result = RegexTool::replace("(a+)+$", {}, subject, "x", brief);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().description(), "Pattern timed out (catastrophic backtracking?)");
    auto listed = RegexTool::list("(a+)+$", {}, subject, "x", 10, brief);
    ASSERT_FALSE(listed.has_value());
    EXPECT_EQ(listed.error().runError()->kind(), RegexError::Kind::timedOut);
}

// The truncated flag tells whether matches were left out, not whether the limit was reached: three
// matches with a limit of 3 leave it false. A negative limit lists nothing, yet the match left
// over sets the flag.
TEST(RegexTemplateList, LimitAndOutput) {
    auto two = RegexTool::list("(\\d)", {}, "a1b2c3", "<$1>", 2, generous);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(two->items, (std::vector<std::string>{"<1>", "<2>"}));
    EXPECT_TRUE(two->truncated);
    auto three = RegexTool::list("(\\d)", {}, "a1b2c3", "<$1>", 3, generous);
    EXPECT_EQ(three->items.size(), 3u);
    EXPECT_FALSE(three->truncated);
    // Items are joined by newlines with none at the end.
    EXPECT_EQ(three->output(), "<1>\n<2>\n<3>");
    auto none = RegexTool::list("(\\d)", {}, "a1", "$1", -4, generous);
    EXPECT_TRUE(none->items.empty());
    EXPECT_TRUE(none->truncated);
    EXPECT_EQ(RegexTool::RegexListResult{}.output(), "");
}

}  // namespace
}  // namespace tinkerdesk
