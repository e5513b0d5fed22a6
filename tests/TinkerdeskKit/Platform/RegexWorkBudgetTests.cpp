/*
 * Checks the limit that counts the engine's work and not elapsed time, so that a costly pattern
 * stops at the same point on fast and slow machines. Running out is reported as timedOut, just as
 * a deadline is, and a run that stays within its budget must give the same matches as one without
 * limits.
 */
#include <gtest/gtest.h>

#include "TinkerdeskKit/Platform/Regex.h"

using namespace tinkerdesk;

namespace {

Regex compiled(std::string_view pattern) {
    auto regex = Regex::compile(pattern);
    EXPECT_TRUE(regex) << pattern;
    return std::move(*regex);
}

}  // namespace

TEST(RegexWorkBudget, StopsBacktrackingWhateverTheMachine) {
    // Nested quantifiers with a b after the a's make the number of attempts grow exponentially.
    const Regex regex = compiled("(a+)+$");
    const std::string subject = std::string(40, 'a') + "b";
    const RegexFirstResult first = regex.firstMatch(subject, RegexRunLimits::withWorkBudget(10));
    EXPECT_EQ(first.status, RegexStatus::timedOut);
    EXPECT_FALSE(first.match);
    const RegexReplaceResult replaced = regex.replace(subject, "x", RegexRunLimits::withWorkBudget(10));
    EXPECT_EQ(replaced.status, RegexStatus::timedOut);
    EXPECT_EQ(replaced.text, subject);
}

TEST(RegexWorkBudget, OrdinaryRunsFinishWithTheSameMatches) {
    const Regex regex = compiled("\\*\\*(.+?)\\*\\*");
    std::string subject;
    for (int k = 0; k < 2'000; ++k) subject += "a **b** c ";
    const RegexAllResult budgeted = regex.allMatches(subject, RegexRunLimits::withWorkBudget(4));
    EXPECT_EQ(budgeted.status, RegexStatus::completed);
    EXPECT_EQ(budgeted.matches, regex.allMatches(subject).matches);
    EXPECT_EQ(budgeted.matches.size(), 2'000u);
}

// The budget covers the whole run, not each match: many matches that each
// cost a little add up.
TEST(RegexWorkBudget, CoversTheWholeRun) {
    const Regex regex = compiled("x.*?z");
    // The lazy .*? moves forward one character at a time, so each match costs about 5,000 steps.
    std::string piece = "x" + std::string(5'000, 'q') + "z ";
    std::string subject;
    for (int k = 0; k < 200; ++k) subject += piece;
    // One piece fits the budget, so the run over 200 pieces can fail only because their costs are
    // added up.
    EXPECT_EQ(regex.allMatches(piece, RegexRunLimits::withWorkBudget(2)).status, RegexStatus::completed);
    int visited = 0;
    const RegexStatus status = regex.forEachMatch(subject, RegexRunLimits::withWorkBudget(2), [&](const RegexMatch&) {
        ++visited;
        return true;
    });
    EXPECT_EQ(status, RegexStatus::timedOut);
    // Bounds are used in place of a count, since how far the budget reaches depends on how the
    // engine counts its steps.
    EXPECT_GT(visited, 0);
    EXPECT_LT(visited, 200);
}
