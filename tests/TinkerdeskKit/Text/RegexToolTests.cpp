/*
 * Exercises the regex tool: flags, compiling, running under a budget, first match, enumeration,
 * group names and segments. Tests that expect success mostly go through ran(), which runs a
 * pattern under a 30-second budget and unwraps the result, often cut down by values() to the
 * matched strings. Tests of failing runs call run() directly and read the error it returns.
 * Strings are UTF-8 but ranges count UTF-16 units, so expected offsets differ from byte offsets
 * once a subject leaves ASCII.
 */
#include "TinkerdeskKit/Text/RegexTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tinkerdesk::RegexTool {
namespace {

const RegexBudget generous(30.0, nullptr);

// A failed run is recorded without ending the test, and an empty result comes back. Tests that
// index into the matches therefore assert their count first where the index matters.
RegexResult ran(std::string_view pattern, std::string_view subject, RegexFlags flags = {}) {
    auto result = run(pattern, flags, subject, generous);
    EXPECT_TRUE(result.has_value()) << pattern << ": " << (result ? "" : result.error().description());
    return result ? std::move(result).value() : RegexResult{};
}

// Positions, groups and the truncated flag are dropped here, so a comparison through this helper
// says nothing about them.
std::vector<std::string> values(const RegexResult& result) {
    std::vector<std::string> out;
    for (const RegexMatch& m : result.matches) out.push_back(m.value);
    return out;
}

std::string repeated(std::string_view piece, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += piece;
    return out;
}

// --- Flags ----------------------------------------------------------------------------

TEST(RegexToolFlags, RawValuesAndMembership) {
    // One bit for each flag makes a set's raw value the sum of its members: 1 + 4 = 5 for the set
    // below, and 15 for all four.
    EXPECT_EQ(RegexFlags::caseInsensitive.rawValue(), 1);
    EXPECT_EQ(RegexFlags::multiline.rawValue(), 2);
    EXPECT_EQ(RegexFlags::dotAll.rawValue(), 4);
    EXPECT_EQ(RegexFlags::extended.rawValue(), 8);
    const RegexFlags flags{RegexFlags::caseInsensitive, RegexFlags::dotAll};
    EXPECT_EQ(flags.rawValue(), 5);
    EXPECT_TRUE(flags.contains(RegexFlags::dotAll));
    EXPECT_FALSE(flags.contains(RegexFlags::multiline));
    EXPECT_EQ(flags, RegexFlags(5));
    // Equal sets must hash alike, or lookups in unordered containers would miss them.
    EXPECT_EQ(std::hash<RegexFlags>{}(flags), std::hash<RegexFlags>{}(RegexFlags(5)));
}

// An empty matches list expects a run that succeeds and finds nothing, since ran() reports errors
// by itself.
struct FlagCase {
    std::string pattern;
    RegexFlags flags;
    std::string subject;
    std::vector<std::string> matches;
};

TEST(RegexToolFlags, ChangeWhatMatches) {
    // The first six rows form pairs that differ only in the flags. Without multiline, "^\\w+$" has
    // to span the whole subject, which the line break prevents. In the last row extended mode
    // drops the blanks and the note, leaving "ab", which "ab a b" holds once, at its start.
    const std::vector<FlagCase> cases = {
        {"abc", {}, "ABC abc", {"abc"}},
        {"abc", RegexFlags::caseInsensitive, "ABC abc", {"ABC", "abc"}},
        {"^\\w+$", {}, "one\ntwo", {}},
        {"^\\w+$", RegexFlags::multiline, "one\ntwo", {"one", "two"}},
        {"a.b", {}, "a\nb", {}},
        {"a.b", RegexFlags::dotAll, "a\nb", {"a\nb"}},
        {"a b # note", RegexFlags::extended, "ab a b", {"ab"}},
    };
    for (const FlagCase& c : cases) EXPECT_EQ(values(ran(c.pattern, c.subject, c.flags)), c.matches) << c.pattern;
}

TEST(RegexToolFlags, InlinePattern) {
    // The letters follow the order of the bits, i m s x. No flags means no prefix at all, not an
    // empty "(?)".
    EXPECT_EQ(inlinePattern("abc", {RegexFlags::caseInsensitive, RegexFlags::dotAll}), "(?is)abc");
    EXPECT_EQ(inlinePattern("abc", {}), "abc");
    EXPECT_EQ(inlinePattern("abc", RegexFlags(15)), "(?imsx)abc");
    // The inline form matches as the flags do.
    EXPECT_EQ(values(ran(inlinePattern("a.b", {RegexFlags::caseInsensitive, RegexFlags::dotAll}), "A\nB")),
              std::vector<std::string>{"A\nB"});
}

// --- Compiling and running ------------------------------------------------------------------

TEST(RegexToolRun, EmptyPatternGivesNothingWithoutCompiling) {
    // Not even an exhausted budget is read.
    const RegexBudget none(0.0, nullptr);
    // Run as an ordinary pattern, an empty one would match at every position, four times in "abc".
    // The shortcut has to give a default result instead.
    for (const std::string& subject : {std::string(), std::string("abc"), repeated("x", 100000)}) {
        auto result = run("", {}, subject, none);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, RegexResult{});
    }
}

TEST(RegexToolRun, InvalidPatternsGiveOneMessageWithAPosition) {
    // In turn: an open group, an open class, a range whose minimum exceeds its maximum, a
    // quantifier with nothing to repeat and an unknown property.
    for (const std::string_view pattern : {"(", "[a-", "a{3,2}", "*a", "\\p{Nope}"}) {
        auto result = run(pattern, {}, "abc", generous);
        ASSERT_FALSE(result.has_value()) << pattern;
        ASSERT_TRUE(result.error().isCompileError());
        EXPECT_EQ(result.error().description(), "Invalid regular expression");
        ASSERT_TRUE(result.error().compileError()->utf16Offset.has_value()) << pattern;
        // The offset may equal the length, because a pattern that stops too early can fail just
        // past its last character. These patterns are ASCII, so bytes and UTF-16 units agree.
        EXPECT_LE(*result.error().compileError()->utf16Offset, pattern.size());
    }
    // compile() returns the compile error itself, whereas run() wraps it in an error that can also
    // hold a run error.
    auto compiled = compile("(", {});
    ASSERT_FALSE(compiled.has_value());
    EXPECT_EQ(compiled.error().message, "Invalid regular expression");
    EXPECT_TRUE(compile("", {}).has_value());
}

TEST(RegexToolRun, MatchesGroupsAndUTF16Ranges) {
    // The emoji takes two units in every range.
    const RegexResult result = ran("(?<word>\\p{L}+)(\\d)?", "\xF0\x9F\x98\x80" "ab1 \xC3\xA9");
    ASSERT_EQ(result.matches.size(), 2u);
    const RegexMatch& first = result.matches[0];
    EXPECT_EQ(first.index, 0u);
    EXPECT_EQ(first.value, "ab1");
    // Ranges exclude their end: 5 - 2 gives the three units of "ab1".
    EXPECT_EQ(first.range, (RegexRange{2, 5}));
    ASSERT_EQ(first.groups.size(), 2u);
    EXPECT_EQ(first.groups[0], (RegexGroup{1, "word", "ab", RegexRange{2, 4}}));
    EXPECT_EQ(first.groups[1], (RegexGroup{2, std::nullopt, "1", RegexRange{4, 5}}));
    const RegexMatch& second = result.matches[1];
    EXPECT_EQ(second.index, 1u);
    EXPECT_EQ(second.value, "\xC3\xA9");
    EXPECT_EQ(second.range, (RegexRange{6, 7}));
    EXPECT_FALSE(result.truncated);
}

TEST(RegexToolRun, GroupThatTookNoPartHasNumberAndNameOnly) {
    const RegexResult plain = ran("(a)?b", "b");
    ASSERT_EQ(plain.matches.size(), 1u);
    // The group stays in the list, so a group's place is still its number minus one. Missing text
    // and range, rather than empty ones, tell "took no part" from "matched an empty string".
    EXPECT_EQ(plain.matches[0].groups, (std::vector<RegexGroup>{{1, std::nullopt, std::nullopt, std::nullopt}}));
    const RegexResult named = ran("(?<n>a)?b", "b");
    EXPECT_EQ(named.matches[0].groups, (std::vector<RegexGroup>{{1, "n", std::nullopt, std::nullopt}}));
    // The whole match is not listed as a group.
    EXPECT_TRUE(ran("b", "b").matches[0].groups.empty());
}

TEST(RegexToolRun, AtMostAThousandMatches) {
    // Exactly 1000 matches is a complete result. The flag means that a further match was left out,
    // not that the limit was reached.
    const RegexResult exact = ran("a", repeated("a", 1000));
    EXPECT_EQ(exact.matches.size(), 1000u);
    EXPECT_FALSE(exact.truncated);
    const RegexResult more = ran("a", repeated("a", 1001));
    EXPECT_EQ(more.matches.size(), 1000u);
    EXPECT_TRUE(more.truncated);
    EXPECT_EQ(more.matches.back().index, 999u);
    EXPECT_EQ(more.matches.back().range, (RegexRange{999, 1000}));
}

TEST(RegexToolRun, EmptyMatchesAdvance) {
    // "x*" matches emptily at 0, at 1 and at the end, 2. The search must move on after an empty
    // match or it would find the same one forever.
    EXPECT_EQ(values(ran("x*", "ab")), (std::vector<std::string>{"", "", ""}));
    // The lookahead succeeds before each "b", at 1 and 3, without consuming anything.
    EXPECT_EQ(ran("(?=b)", "abab").matches.size(), 2u);
}

// --- Budgets ----------------------------------------------------------------------------------

TEST(RegexToolBudget, CatastrophicPatternTimesOutUnderTheLiveBudget) {
    // Thirty letters can be shared out among the repeats of the group in 2^29 ways, and the final
    // "b" makes each of them fail.
    auto result = run("(a+)+$", {}, repeated("a", 30) + "b", RegexBudget::live);
    ASSERT_FALSE(result.has_value());
    ASSERT_NE(result.error().runError(), nullptr);
    EXPECT_EQ(result.error().runError()->kind(), RegexError::Kind::timedOut);
    EXPECT_EQ(result.error().description(), "Pattern timed out (catastrophic backtracking?)");
}

TEST(RegexToolBudget, LongSubjectsUnderTheLiveBudget) {
    // Preparing 20 MB for the engine is not charged to the budget.
    auto many = run("a", {}, std::string(20'000'000, 'a'), RegexBudget::live);
    ASSERT_TRUE(many.has_value()) << many.error().description();
    EXPECT_EQ(many->matches.size(), maxMatches);
    EXPECT_TRUE(many->truncated);
    // Running out of time on a long subject is not blamed on backtracking.
    auto slow = run("b", {}, std::string(4'000'000, 'a'), RegexBudget(1e-6, nullptr));
    // One microsecond cannot cover four million units. The kind is timedOut, as for the short
    // subject above; only the description differs.
    ASSERT_FALSE(slow.has_value());
    EXPECT_EQ(slow.error().runError()->kind(), RegexError::Kind::timedOut);
    EXPECT_EQ(slow.error().description(), regexLongSubjectMessage);
}

TEST(RegexToolBudget, ExhaustedBudgetsEndAtOnce) {
    // NaN compares false with everything, so a plain "seconds <= 0" test would let it through. It
    // has to count as exhausted too.
    for (const double seconds : {0.0, -1.0, std::nan("")}) {
        auto result = run("a", {}, "aaa", RegexBudget(seconds, nullptr));
        ASSERT_FALSE(result.has_value()) << seconds;
        EXPECT_EQ(result.error().runError()->kind(), RegexError::Kind::timedOut);
    }
    // A deadline that has passed hands out a zero budget.
    const RegexDeadline past(0.0, nullptr);
    EXPECT_EQ(past.budget().seconds, 0.0);
    EXPECT_FALSE(run("a", {}, "a", past.budget()).has_value());
}

TEST(RegexToolBudget, CancellationStopsARunAndNothingIsReturned) {
    // The budget refers to the token by address, so the token must outlive it.
    CancellationToken token;
    token.cancel();
    const RegexBudget cancelled(30.0, &token);
    EXPECT_TRUE(cancelled.isCancelled());
    // With 30 seconds left, only the token can end this run. The caller gets an error in place of
    // a result, not the matches found so far.
    auto result = run("a", {}, repeated("a", 5000), cancelled);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().runError()->kind(), RegexError::Kind::cancelled);
    EXPECT_EQ(result.error().description(), "Cancelled");
    EXPECT_FALSE(RegexBudget::live.isCancelled());
}

TEST(RegexToolBudget, DeadlinesShareTheirEndAndToken) {
    CancellationToken token;
    const RegexDeadline deadline(RegexDeadline::batchSeconds, &token);
    // A deadline hands out what is left at the moment of the call, so several runs drawing from it
    // share one end.
    const RegexBudget left = deadline.budget();
    EXPECT_GT(left.seconds, 0.0);
    EXPECT_LE(left.seconds, RegexDeadline::batchSeconds);
    EXPECT_EQ(left.cancellation, &token);
    // Durations no clock can reach saturate rather than wrap into the past.
    for (const double seconds : {std::numeric_limits<double>::infinity(), 1e30}) {
        const RegexDeadline far(seconds, nullptr);
        // 1e9 seconds is over 31 years. A duration that wrapped into the past would give zero
        // here.
        EXPECT_GT(far.budget().seconds, 1e9);
        EXPECT_TRUE(run("a", {}, "a", RegexBudget(seconds, nullptr)).has_value());
    }
}

TEST(RegexToolBudget, EngineFailureIsAnErrorNotAShortResult) {
    // Deep backtracking state exhausts the engine's memory allowance instead of the clock.
    auto result = run("(?:a|b)*c", {}, repeated("ab", 500000), RegexBudget(30.0, nullptr));
    // Whether memory runs out depends on the engine, so a completed run skips the test rather than
    // failing it.
    if (result) GTEST_SKIP() << "the engine found memory for this subject";
    ASSERT_NE(result.error().runError(), nullptr);
    EXPECT_EQ(result.error().runError()->kind(), RegexError::Kind::engineFailed);
    EXPECT_FALSE(result.error().description().empty());
}

// --- First match and enumeration -------------------------------------------------------------

TEST(RegexToolFirstMatch, FindsTheFirstOrNothing) {
    const Regex regex = compile("\\d+", {}).value();
    auto found = firstMatch(regex, "ab 12 34", generous);
    ASSERT_TRUE(found.has_value());
    // There are two layers: the outer one says whether the search ran, the inner one whether it
    // found anything. No match is therefore a success holding nothing.
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->text("ab 12 34"), "12");
    auto none = firstMatch(regex, "abc", generous);
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->has_value());
    const Regex catastrophic = compile("(a+)+$", {}).value();
    auto slow = firstMatch(catastrophic, repeated("a", 30) + "b", RegexBudget(0.05, nullptr));
    ASSERT_FALSE(slow.has_value());
    EXPECT_EQ(slow.error(), RegexError::timedOut());
}

TEST(RegexToolFirstMatch, EnumerationHonoursLimitAndStop) {
    const Regex regex = compile("a", {}).value();
    std::size_t seen = 0;
    // Three of the four matches reach the callback, and the true result says that the limit left
    // some out.
    auto truncated = enumerateMatches(regex, "aaaa", generous, 3, [&](const tinkerdesk::RegexMatch&) {
        ++seen;
        return true;
    });
    ASSERT_TRUE(truncated.has_value());
    EXPECT_TRUE(*truncated);
    EXPECT_EQ(seen, 3u);
    seen = 0;
    // Returning false stops the enumeration. The counter goes to 1 (1 < 2, go on) and then 2 (2 <
    // 2 fails), so two matches are seen. A stop by the callback does not count as truncation.
    auto stopped = enumerateMatches(regex, "aaaa", generous, SIZE_MAX, [&](const tinkerdesk::RegexMatch&) {
        return ++seen < 2;
    });
    ASSERT_TRUE(stopped.has_value());
    EXPECT_FALSE(*stopped);
    EXPECT_EQ(seen, 2u);
}

// --- Group names and segments ---------------------------------------------------------------

TEST(RegexToolGroupNames, FromThePatternText) {
    using Names = std::vector<std::optional<std::string>>;
    // Only three parentheses count: the plain one and the two named forms. "(?:" captures nothing,
    // "[(]" is a literal in a class and "\\(" is escaped.
    EXPECT_EQ(groupNames("(a)(?:b)(?<y>c)(?P<z>d)[(]\\("), (Names{std::nullopt, "y", "z"}));
    // A lookbehind starts with "(?<" like a named group, so the scan has to look at the character
    // after it.
    EXPECT_EQ(groupNames("(?<=x)(?<!y)"), Names{});
    EXPECT_EQ(groupNames("(?i)(?=a)(?!b)(?>c)"), Names{});
    // The escaped "]" does not close the class, so the first "(" is still inside it. "(x)" counts,
    // and so does the last "(", though it is never closed.
    EXPECT_EQ(groupNames("[\\](](x)("), (Names{std::nullopt, std::nullopt}));
    // The text need not compile: an unfinished name runs to the end of the pattern.
    EXPECT_EQ(groupNames("(?<open"), (Names{"open"}));
}

TEST(RegexToolGroupNames, FromTheCompiledPatternFollowTheEngine) {
    using Names = std::vector<std::optional<std::string>>;
    EXPECT_EQ(groupNames(compile("(a)(?<y>b)(c)", {}).value()), (Names{std::nullopt, "y", std::nullopt}));
    // Quoted text holds no groups, though a plain scan of the text would count one.
    EXPECT_EQ(groupNames(compile("\\Q(\\E(?<a>x)", {}).value()), (Names{"a"}));
    // The scan takes the quoted parenthesis for an unnamed group ahead of "a", which would shift
    // the number of "a" from 1 to 2.
    EXPECT_EQ(groupNames("\\Q(\\E(?<a>x)").size(), 2u);
}

TEST(RegexToolSegments, CutPlainAndMatchedPieces) {
    const RegexResult result = ran("\\d+", "a1b22");
    // A segment holds its running number, its text and the index of its match, which is empty for
    // plain text between matches.
    EXPECT_EQ(segments("a1b22", result.matches), (std::vector<RegexSegment>{
                                                     {0, "a", std::nullopt},
                                                     {1, "1", 0},
                                                     {2, "b", std::nullopt},
                                                     {3, "22", 1},
                                                 }));
    // Adjacent matches leave no empty plain piece between them.
    EXPECT_EQ(segments("12", ran("\\d", "12").matches),
              (std::vector<RegexSegment>{{0, "1", 0}, {1, "2", 1}}));
    // Empty matches disappear.
    EXPECT_EQ(segments("ab", ran("x*", "ab").matches), (std::vector<RegexSegment>{{0, "a", std::nullopt}, {1, "b", std::nullopt}}));
    EXPECT_TRUE(segments("", {}).empty());
}

TEST(RegexToolSegments, UTF16OffsetsAndOverlaps) {
    const std::string subject = "\xF0\x9F\x98\x80x\xC3\xA9y";  // 😀xéy
    const RegexResult result = ran("[xy]", subject);
    // The matches lie at units 2 to 3 and 4 to 5, which are bytes 4 and 7 of the subject. Cutting
    // by unit numbers as if they were bytes would split the emoji.
    EXPECT_EQ(segments(subject, result.matches), (std::vector<RegexSegment>{
                                                      {0, "\xF0\x9F\x98\x80", std::nullopt},
                                                      {1, "x", 0},
                                                      {2, "\xC3\xA9", std::nullopt},
                                                      {3, "y", 1},
                                                  }));
    // A match that starts inside the previous one is skipped; ranges past the end are cut.
    const std::vector<RegexMatch> odd = {{0, "bc", {1, 3}, {}}, {1, "c", {2, 3}, {}}, {2, "z", {3, 99}, {}}};
    // The second match starts at 2, before the first one ends at 3, so it gives no segment, yet
    // the third keeps its match index 2. "z" does not occur in "abcd": a matched piece takes its
    // text from the match's value, not from the subject.
    EXPECT_EQ(segments("abcd", odd), (std::vector<RegexSegment>{{0, "a", std::nullopt}, {1, "bc", 0}, {2, "z", 2}}));
}

}  // namespace
}  // namespace tinkerdesk::RegexTool
