/*
 * Checks that visiting matches through a callback finds the same ones as collecting them, and that
 * the way a run ends shows in its status. The callback's return value steers the run: true goes on
 * and false stops it, which still counts as completed.
 */
#include "TinkerdeskKit/Platform/Regex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

TEST(RegexForEachMatch, VisitsWhatAllMatchesReturns) {
    // The subjects cover empty matches, line starts, a character outside the BMP that pushes byte
    // and UTF-16 offsets apart, and no match.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a*", "baab"}, {"\\d+", "x1y22z333"}, {"(?m)^", "a\nb\n"}, {"\u00E9|x", "\U0001F600\u00E9x"}, {"q", "abc"},
    };
    for (const auto& [pattern, subject] : cases) {
        const Regex regex = Regex::compile(pattern).value();
        std::vector<RegexMatch> visited;
        const RegexStatus status = regex.forEachMatch(subject, {}, [&](const RegexMatch& match) {
            visited.push_back(match);
            return true;
        });
        EXPECT_EQ(status, RegexStatus::completed) << pattern;
        EXPECT_EQ(visited, regex.allMatches(subject).matches) << pattern;
    }
}

TEST(RegexForEachMatch, StoppingEarlyIsACompletedRun) {
    const Regex regex = Regex::compile("a").value();
    int seen = 0;
    // The first call returns 1 < 2 and goes on; the second returns false, so two of the four
    // matches are never visited.
    EXPECT_EQ(regex.forEachMatch("aaaa", {}, [&](const RegexMatch&) { return ++seen < 2; }), RegexStatus::completed);
    EXPECT_EQ(seen, 2);
}

TEST(RegexForEachMatch, ReportsDeadlineAndCancellation) {
    const Regex regex = Regex::compile("(a+)+$").value();
    // The final "!" keeps $ from matching after the run of a's, which forces the engine to try the
    // many ways of splitting them.
    const std::string subject = std::string(40, 'a') + "!";
    const auto never = [](const RegexMatch&) { return true; };
    EXPECT_EQ(regex.forEachMatch(subject, RegexRunLimits::within(std::chrono::milliseconds(30)), never),
              RegexStatus::timedOut);
    CancellationToken token;
    token.cancel();
    RegexRunLimits limits;
    // The limits hold a pointer, so the token must outlive the run.
    limits.cancellation = &token;
    EXPECT_EQ(regex.forEachMatch(subject, limits, never), RegexStatus::cancelled);
}

}  // namespace
}  // namespace tinkerdesk
