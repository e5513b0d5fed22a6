/*
 * Checks the computation behind the regex tool with no widget on screen. Most tests fill a
 * RegexState through its setters, take its snapshot with inputs() and hand that to the static
 * compute together with a cancellation token, so the result comes back as a return value on the
 * calling thread. The last test instead lets cancellableCompute deliver into the state while the
 * event loop turns. The time limit can be replaced for the whole class through setBudgetProbe, so
 * a test that changes it has to put it back.
 */
#include "Tinkerdesk/Regex/RegexState.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "Tinkerdesk/LiveCompute/CancellableCompute.h"
#include "Tinkerdesk/Regex/RegexText.h"

namespace tinkerdesk {
namespace {

static_assert(CancellableLiveTool<RegexState>, "the regex state is a cancellable live tool");

// Runs the search right here with a token that nobody cancels. The result is not stored in the
// state, so callers must read the returned value and not state.output().
RegexOutput computeNow(const RegexState& state) {
    const CancellationToken token;
    return RegexState::compute(state.inputs(), token);
}

// Sets the four inputs the tables vary and leaves the flags as they are. It returns the state it
// was given, not a copy.
RegexState& configured(RegexState& state, const QString& pattern, const QString& subject, RegexMode mode,
                       const QString& templateText = QStringLiteral("$1")) {
    state.setPattern(pattern);
    state.setSubject(subject);
    state.setMode(mode);
    state.setTemplateText(templateText);
    return state;
}

TEST(RegexState, ANewStateMatchesItsSampleTwiceWithTwoGroupsEach) {
    RegexState state;
    EXPECT_EQ(state.output(), RegexOutput::empty());
    EXPECT_EQ(state.mode(), RegexMode::match);
    EXPECT_EQ(state.templateText(), QStringLiteral("$1 at $2"));
    EXPECT_EQ(state.pattern().size(), 16);
    const RegexOutput output = computeNow(state);
    ASSERT_EQ(output.matches.size(), 2u);
    for (const auto& match : output.matches) EXPECT_EQ(match.groups.size(), 2u);
    // Match mode leaves the text unset, which differs from the empty string that a list with an
    // empty template gives.
    EXPECT_FALSE(output.text);
    // The output carries the text it was computed from; highlightRanges relies on this to refuse a
    // result that belongs to an older text.
    EXPECT_EQ(output.subject, state.subject());
}

TEST(RegexState, ReplaceModeRewritesBothSampleAddresses) {
    RegexState state;
    state.setMode(RegexMode::replace);
    const RegexOutput output = computeNow(state);
    ASSERT_TRUE(output.text);
    // The default template joins the two groups with "at". The .com endings vanish, so they belong
    // to the match but to neither group.
    EXPECT_EQ(*output.text, "Write to anna at example or ben at tinkerdesk for an invitation.");
    EXPECT_EQ(output.replacements, 2);
}

TEST(RegexState, ComputeOutcomes) {
    // (a+)+$ fails at the final "!" only after trying the ways to split the run of letters, about
    // 2^29 for 30 of them, so even 31 characters reach the time limit.
    const QString catastrophic = QString(30, QLatin1Char('a')) + QLatin1Char('!');
    // The optional columns keep "no result" apart from "an empty result": an invalid pattern gives
    // no text at all, while an empty pattern in replace mode gives the subject back unchanged.
    const struct {
        const char* what;
        QString pattern;
        QString subject;
        RegexMode mode;
        QString templateText;
        std::size_t matches;
        std::optional<std::string> text;
        std::optional<std::string> patternError;
        std::optional<std::string> templateError;
        bool timedOut;
        std::int64_t replacements;
    } cases[] = {
        {"empty pattern, match", "", "abc", RegexMode::match, "$1", 0, std::nullopt, std::nullopt, std::nullopt, false, 0},
        {"empty pattern, replace keeps the text", "", "abc", RegexMode::replace, "$1", 0, "abc", std::nullopt,
         std::nullopt, false, 0},
        {"empty pattern, list", "", "abc", RegexMode::list, "$1", 0, std::nullopt, std::nullopt, std::nullopt, false, 0},
        {"invalid pattern, match", "(a", "abc", RegexMode::match, "$1", 0, std::nullopt,
         "Invalid regular expression", std::nullopt, false, 0},
        {"invalid pattern, replace", "(a", "abc", RegexMode::replace, "$1", 0, std::nullopt,
         "Invalid regular expression", std::nullopt, false, 0},
        {"invalid pattern, list", "(a", "abc", RegexMode::list, "$1", 0, std::nullopt, "Invalid regular expression",
         std::nullopt, false, 0},
        {"catastrophic backtracking, replace", "(a+)+$", catastrophic, RegexMode::replace, "x", 0, std::nullopt,
         std::nullopt, std::nullopt, true, 0},
        {"invalid template keeps the matches", "(b)", "abcb", RegexMode::replace, "${", 2, std::nullopt,
         std::nullopt, "Unclosed ${ in template", false, 0},
        {"invalid template, list", "(b)", "abcb", RegexMode::list, "${", 2, std::nullopt, std::nullopt,
         "Unclosed ${ in template", false, 0},
        {"match mode never reads the template", "(b)", "abcb", RegexMode::match, "${", 2, std::nullopt, std::nullopt,
         std::nullopt, false, 0},
        {"replace without a match", "z", "abc", RegexMode::replace, "$0", 0, "abc", std::nullopt, std::nullopt, false,
         0},
        {"replace with three matches", "b", "b-b-b", RegexMode::replace, "[$0]", 3, "[b]-[b]-[b]", std::nullopt,
         std::nullopt, false, 3},
        {"list with an empty template, one match", "b", "abc", RegexMode::list, "", 1, "", std::nullopt, std::nullopt,
         false, 0},
        {"list joins with line feeds", "\\d", "a1b2", RegexMode::list, "<$0>", 2, "<1>\n<2>", std::nullopt,
         std::nullopt, false, 0},
    };
    // A template error comes on top of a successful search: (b) on "abcb" still reports 2 matches,
    // but the unclosed ${ leaves the text unset and the replacements at 0.
    for (const auto& c : cases) {
        RegexState state;
        configured(state, c.pattern, c.subject, c.mode, c.templateText);
        const RegexOutput output = computeNow(state);
        EXPECT_EQ(output.matches.size(), c.matches) << c.what;
        EXPECT_EQ(output.text, c.text) << c.what;
        EXPECT_EQ(output.patternError, c.patternError) << c.what;
        EXPECT_EQ(output.templateError, c.templateError) << c.what;
        EXPECT_EQ(output.timedOut, c.timedOut) << c.what;
        EXPECT_EQ(output.replacements, c.replacements) << c.what;
        // The two errors exclude each other, so the status line has one message to choose.
        EXPECT_FALSE(output.patternError && output.templateError) << c.what;
    }
}

// A time limit far below what reading the text takes, so that a large text
// reaches it on any machine; the live limit again afterwards.
struct ShortenedBudget {
    // What the probe returns is the limit in seconds; this one ignores the value it is passed.
    explicit ShortenedBudget(double seconds) {
        RegexState::setBudgetProbe([seconds](double) { return seconds; });
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~ShortenedBudget() { RegexState::setBudgetProbe({}); }
};

TEST(RegexState, ATimeOutOverALargeTextIsPutDownToTheTextNotToThePattern) {
    // Has to be a named object: a temporary would restore the live limit before the first search.
    const ShortenedBudget shortened(0.001);
    // 16.8 MB of words, the sample's linear pattern finds nothing in them.
    const QString large = QStringLiteral("word ").repeated(3'360'000);
    const QString backtracking = QString(30, QLatin1Char('a')) + QLatin1Char('!');
    // 3,360,000 words of 5 units make 16,800,000, and the backtracking tail adds 31. An unset
    // largeText means the time-out is put down to the pattern.
    const struct {
        const char* what;
        QString pattern;
        QString subject;
        std::optional<std::size_t> largeText;
        QString status;
    } cases[] = {
        {"a linear pattern over a large text", RegexState::samplePattern, large, 16'800'000,
         QStringLiteral("Stopped after 1 ms on 16.8 MB of text")},
        {"a backtracking pattern over a large text", QStringLiteral("(a+)+$"), large + backtracking, 16'800'031,
         QStringLiteral("Stopped after 1 ms on 16.8 MB of text")},
        {"a backtracking pattern over a small text", QStringLiteral("(a+)+$"), backtracking, std::nullopt,
         RegexText::timedOutText},
    };
    for (const auto& c : cases) {
        for (const RegexMode mode : allRegexModes) {
            RegexState state;
            configured(state, c.pattern, c.subject, mode);
            const RegexOutput output = computeNow(state);
            EXPECT_TRUE(output.timedOut) << c.what;
            EXPECT_EQ(output.stoppedOnLargeText, c.largeText) << c.what;
            EXPECT_EQ(RegexText::statusErrorText(output), c.status) << c.what;
            // The field counts as failed exactly where no large text explains the time-out, which
            // here is the third case.
            EXPECT_EQ(RegexText::patternFieldFailed(output), !c.largeText) << c.what << ": the pattern turns red";
        }
    }
}

TEST(RegexState, TheMatchLimitCutsTheListButNotTheReplacement) {
    // 500 more matches than the 1000 that are kept.
    const QString subject = QString(1500, QLatin1Char('a'));
    RegexState state;
    configured(state, QStringLiteral("a"), subject, RegexMode::list, QStringLiteral("$0"));
    const RegexOutput listed = computeNow(state);
    EXPECT_EQ(listed.matches.size(), 1000u);
    EXPECT_TRUE(listed.truncated);
    EXPECT_TRUE(listed.listTruncated);
    ASSERT_TRUE(listed.text);
    // 1000 entries are joined by 999 line feeds, with none at the end.
    EXPECT_EQ(std::count(listed.text->begin(), listed.text->end(), '\n'), 999);

    state.setMode(RegexMode::replace);
    state.setTemplateText(QStringLiteral("b"));
    const RegexOutput replaced = computeNow(state);
    EXPECT_EQ(replaced.matches.size(), 1000u);
    // The replacement count goes on past the kept matches, so it can't be taken from
    // matches.size().
    EXPECT_EQ(replaced.replacements, 1500);
    EXPECT_EQ(replaced.text, std::string(1500, 'b'));
}

TEST(RegexState, ACancelledRunRecordsNothing) {
    RegexState state;
    CancellationToken token;
    // Cancelled before the run starts. The output must then show neither an error nor a time-out,
    // or a superseded run would look like a failed one.
    token.cancel();
    const RegexOutput output = RegexState::compute(state.inputs(), token);
    EXPECT_TRUE(output.matches.empty());
    EXPECT_FALSE(output.patternError);
    EXPECT_FALSE(output.timedOut);
}

TEST(RegexState, FlagsFoldIntoOneSetAndEveryFieldKeysTheSnapshot) {
    RegexState state;
    EXPECT_EQ(state.flags().rawValue(), 0);
    state.setCaseInsensitive(true);
    state.setDotAll(true);
    // The set is a bit mask: these two flags give 5 = 1 + 4, and the two below add 2 and 8 to
    // reach 15, so no setter drops what another has set.
    EXPECT_EQ(state.flags().rawValue(), 5);
    state.setMultiline(true);
    state.setExtended(true);
    EXPECT_EQ(state.flags().rawValue(), 15);

    using Edit = std::function<void(RegexState&)>;
    // The template counts even in match mode, where the result doesn't depend on it.
    const std::pair<const char*, Edit> edits[] = {
        {"pattern", [](RegexState& s) { s.setPattern(QStringLiteral("x")); }},
        {"subject", [](RegexState& s) { s.setSubject(QStringLiteral("x")); }},
        {"flag", [](RegexState& s) { s.setMultiline(true); }},
        {"mode", [](RegexState& s) { s.setMode(RegexMode::list); }},
        {"template in match mode", [](RegexState& s) { s.setTemplateText(QStringLiteral("x")); }},
    };
    for (const auto& [what, edit] : edits) {
        // A new state for each edit, so that one setter alone accounts for the difference.
        RegexState edited;
        const RegexState::Inputs before = edited.inputs();
        edit(edited);
        EXPECT_NE(edited.inputs(), before) << what;
    }
}

TEST(RegexState, OnlyTheTestStringCountsForTheWait) {
    RegexState state;
    // The pattern is longer than the 32,000 bytes at which waiting begins, yet it must not count.
    state.setPattern(QString(40000, QLatin1Char('a')));
    state.setSubject(QString(32000, QLatin1Char('b')));
    EXPECT_FALSE(liveComputeWaits(state.inputSize()));
    state.setSubject(QString(32001, QLatin1Char('b')));
    EXPECT_TRUE(liveComputeWaits(state.inputSize()));
    // 10,667 three-byte characters are 32,001 bytes in fewer units.
    state.setSubject(QString(10667, QChar(0x20AC)));
    EXPECT_EQ(state.inputSize(), 32001u);
    EXPECT_TRUE(liveComputeWaits(state.inputSize()));
}

TEST(RegexState, ModesReadBackFromTheirRawValuesOnly) {
    for (RegexMode mode : allRegexModes) EXPECT_EQ(regexMode(rawValue(mode)), mode);
    EXPECT_EQ(rawValue(RegexMode::replace), "Replace");
    // The lookup is exact, including case, and gives an empty result for a word it doesn't know.
    EXPECT_FALSE(regexMode("match"));
    EXPECT_FALSE(regexMode(""));
}

TEST(RegexState, TheHelperPublishesTheSampleResult) {
    RegexState state;
    auto* helper = cancellableCompute(state, &state);
    // The result arrives while qWaitFor turns the event loop; it returns at the first match and
    // gives up after 3 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.output().matches.empty(); }, 3000));
    EXPECT_EQ(state.output().matches.size(), 2u);
    EXPECT_FALSE(helper->working());
}

}  // namespace
}  // namespace tinkerdesk
