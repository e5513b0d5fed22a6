/*
 * Checks the words and small values that the regex screen shows, each derived from an output, a
 * state, a match or a mode. No search runs here: the outputs are built by hand and put into a
 * state with setOutput, so a case can pair any pattern with any result. The tests follow these
 * values from the status line, highlights and hints to the match rows, the cheat sheet and the
 * step handed to the pipeline.
 */
#include "Tinkerdesk/Regex/RegexText.h"

#include <gtest/gtest.h>

#include "Tinkerdesk/Editor/LongLineTextView.h"

namespace tinkerdesk {
namespace {

using namespace RegexText;
using RegexTool::RegexGroup;
using RegexTool::RegexMatch;

// The range is half-open and its end comes from the value's length, so "ab" at 3 covers 3 to 5.
// The value is copied, not moved, because the range after it still reads its size.
RegexMatch matchAt(std::size_t index, std::string value, std::size_t start, std::vector<RegexGroup> groups = {}) {
    return RegexMatch{index, value, {start, start + value.size()}, std::move(groups)};
}

// Makes one-letter matches side by side at 0, 1, 2 and so on. Subject and text stay unset; tests
// that need them fill them in.
RegexOutput withMatches(std::size_t count, bool truncated = false) {
    RegexOutput output;
    for (std::size_t i = 0; i < count; ++i) output.matches.push_back(matchAt(i, "a", i));
    output.truncated = truncated;
    return output;
}

TEST(RegexText, MatchCounts) {
    // A cut list gets a plus sign and the plural, even for one match, because the real count may
    // be higher.
    const struct {
        std::size_t count;
        bool truncated;
        const char* expected;
    } cases[] = {
        {0, false, "0 matches"}, {1, false, "1 match"}, {3, false, "3 matches"}, {1000, true, "1000+ matches"},
        {1, true, "1+ matches"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matchCountText(withMatches(c.count, c.truncated)), QString::fromUtf8(c.expected)) << c.expected;
    }
}

TEST(RegexText, StatusLineFollowsTheOutput) {
    // At most one of ok and error is set, and an empty pattern sets neither, which leaves the
    // status line blank.
    const struct {
        const char* what;
        QString pattern;
        RegexMode mode;
        RegexOutput output;
        std::optional<QString> ok;
        std::optional<QString> error;
    } cases[] = {
        {"empty pattern", "", RegexMode::match, RegexOutput{}, std::nullopt, std::nullopt},
        {"no match", "z", RegexMode::match, RegexOutput{}, QStringLiteral("0 matches"), std::nullopt},
        {"replaced", "b", RegexMode::replace,
         [] {
             RegexOutput o = withMatches(3);
             // The replaced part appears because this count isn't zero; the case below leaves it
             // at 0 and shows the match count alone.
             o.replacements = 3;
             o.text = "x";
             return o;
         }(),
         QString::fromUtf8("3 matches \u00B7 3 replaced"), std::nullopt},
        {"replace without replacements", "b", RegexMode::replace, RegexOutput{}, QStringLiteral("0 matches"),
         std::nullopt},
        {"pattern error", "(", RegexMode::match,
         [] {
             RegexOutput o;
             o.patternError = "Invalid regular expression";
             return o;
         }(),
         std::nullopt, QStringLiteral("Invalid regular expression")},
        {"time-out", "(a+)+$", RegexMode::list,
         [] {
             RegexOutput o;
             // No time limit is filled in here, yet the expected words name 250 ms. The large-text
             // message in the next case takes its number from timeLimitMs.
             o.timedOut = true;
             return o;
         }(),
         std::nullopt, QString::fromUtf8("Timed out after 250 ms \u2014 likely catastrophic backtracking")},
        {"time-out over a large text", "(\\w+)@", RegexMode::match,
         [] {
             RegexOutput o;
             o.timedOut = true;
             o.timeLimitMs = 250;
             // 16 << 20 is 16,777,216, shown as 16.8 MB: a megabyte here is a million, rounded to
             // one decimal.
             o.stoppedOnLargeText = std::size_t(16) << 20;
             return o;
         }(),
         std::nullopt, QStringLiteral("Stopped after 250 ms on 16.8 MB of text")},
        {"template error", "b", RegexMode::replace,
         [] {
             // The matches are there, but the template error takes the place of their count.
             RegexOutput o = withMatches(2);
             o.templateError = "Unclosed ${ in template";
             return o;
         }(),
         std::nullopt, QStringLiteral("Unclosed ${ in template")},
    };
    for (const auto& c : cases) {
        RegexState state;
        state.setPattern(c.pattern);
        state.setMode(c.mode);
        state.setOutput(c.output);
        const StatusLineValues values = statusValues(state);
        EXPECT_EQ(values.ok, c.ok) << c.what;
        EXPECT_EQ(values.errorText, c.error) << c.what;
        // The trailing words depend on the test string, which here is still the short sample.
        EXPECT_FALSE(values.trailing) << c.what;
    }
}

TEST(RegexText, HighlightsBelongToTheirOwnTextAndStopPastTheLimit) {
    RegexOutput output = withMatches(2);
    output.subject = QStringLiteral("aa");
    // No value and an empty list mean different things: no value says that the output belongs to
    // another text, while an empty list tells the editor to remove its painting. Callers must keep
    // the two apart.
    EXPECT_EQ(highlightRanges(output, QStringLiteral("aab")), std::nullopt) << "a result of an older text paints nothing new";
    const auto ranges = highlightRanges(output, QStringLiteral("aa"));
    ASSERT_TRUE(ranges);
    // A highlight holds start and length, not start and end, so the match from 1 to 2 becomes {1,
    // 1}.
    EXPECT_EQ(*ranges, (std::vector<HighlightRange>{{0, 1}, {1, 1}}));

    // Lines of 99 units and a line feed, highlightLimit units in all.
    const QString atLimit = (QString(99, QLatin1Char('a')) + u'\n').repeated(highlightLimit / 100);
    // The division above rounds down, so the text has exactly the limit's length only while the
    // limit is a multiple of 100.
    ASSERT_EQ(atLimit.size(), highlightLimit);
    output.subject = atLimit;
    // The output still holds its two matches at 0 and 1; from here on the text's size and line
    // length alone decide.
    EXPECT_EQ(highlightRanges(output, atLimit)->size(), 2u);
    EXPECT_FALSE(statusTrailingText(atLimit));
    // Past the limit, or with a line longer than a text document lays out
    // in time, however short the text.
    const QString offTexts[] = {atLimit + QLatin1Char('a'), QString(LongLineTextView::longLineLimit + 1, QLatin1Char('a'))};
    for (const QString& off : offTexts) {
        output.subject = off;
        ASSERT_TRUE(highlightRanges(output, off)) << off.size();
        EXPECT_TRUE(highlightRanges(output, off)->empty()) << "the empty list clears the painting";
        EXPECT_EQ(statusTrailingText(off), QStringLiteral("Highlighting off for large text")) << off.size();
    }
    // Both limits are inclusive: a line of exactly longLineLimit units is still painted, and one
    // unit more turns highlighting off.
    const QString longestPainted(LongLineTextView::longLineLimit, QLatin1Char('a'));
    output.subject = longestPainted;
    EXPECT_EQ(highlightRanges(output, longestPainted)->size(), 2u);
}

TEST(RegexText, EmptyStateHints) {
    // The missing pattern is named first, even when the test string is empty too. Match mode has
    // no hint of its own for an empty test string and says "No matches".
    const struct {
        const char* what;
        QString pattern;
        QString subject;
        RegexMode mode;
        std::optional<std::string> text;
        std::size_t matches;
        std::optional<QString> expected;
    } cases[] = {
        {"match, empty pattern", "", "abc", RegexMode::match, std::nullopt, 0, QStringLiteral("Type a pattern")},
        {"match, no match", "z", "abc", RegexMode::match, std::nullopt, 0, QStringLiteral("No matches")},
        {"match, empty test string", "z", "", RegexMode::match, std::nullopt, 0, QStringLiteral("No matches")},
        {"match, matches", "a", "abc", RegexMode::match, std::nullopt, 1, std::nullopt},
        {"replace, empty pattern", "", "", RegexMode::replace, "", 0, QStringLiteral("Type a pattern")},
        {"replace, empty test string", "a", "", RegexMode::replace, "", 0, QStringLiteral("Add a test string")},
        {"list, nothing listed", "z", "abc", RegexMode::list, "", 0, QStringLiteral("No matches")},
        {"list, a failed output", "(", "abc", RegexMode::list, std::nullopt, 0, QStringLiteral("No matches")},
        {"replace, a text", "a", "abc", RegexMode::replace, "xbc", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        RegexState state;
        state.setPattern(c.pattern);
        state.setSubject(c.subject);
        state.setMode(c.mode);
        RegexOutput output = withMatches(c.matches);
        output.text = c.text;
        state.setOutput(output);
        // The match list and the output pane each have their own hint, and the mode decides which
        // of them is on screen.
        const std::optional<Hint> hint = c.mode == RegexMode::match ? matchesHint(state) : outputHint(state);
        // Reduced to its text so that "no hint" and a wrong hint both show up as a plain
        // difference.
        EXPECT_EQ(hint ? std::optional<QString>(hint->text) : std::nullopt, c.expected) << c.what;
    }
}

TEST(RegexText, MatchRowsNameGroupsAndMissingValues) {
    // One group of each kind: without a name, named but not taking part in the match, and named
    // with a value.
    const RegexMatch match = matchAt(0, "ab", 3,
                                     {RegexGroup{1, std::nullopt, "a", RegexTool::RegexRange{3, 4}},
                                      RegexGroup{2, "tail", std::nullopt, std::nullopt},
                                      RegexGroup{3, "end", "b", RegexTool::RegexRange{4, 5}}});
    // The index counts from 0, the number shown from 1.
    EXPECT_EQ(matchNumber(match), QStringLiteral("1"));
    // The end shown is the exclusive one, so two characters at 3 read as 3 to 5.
    EXPECT_EQ(matchRange(match), QString::fromUtf8("3\u20135"));
    EXPECT_EQ(groupLabel(match.groups[0]), QStringLiteral("$1"));
    EXPECT_EQ(groupLabel(match.groups[1]), QStringLiteral("tail"));
    EXPECT_EQ(groupValue(match.groups[1]), QStringLiteral("not matched"));
    EXPECT_EQ(matchAccessibleLabel(match),
              QStringLiteral("Match 1: ab. Group 1: a. Group tail: not matched. Group end: b"));
    // The group "tail" has no value and therefore no entry, while the match itself comes first.
    EXPECT_EQ(copyItems(match), (std::vector<CopyItem>{{QStringLiteral("Copy Match"), QStringLiteral("ab")},
                                                        {QStringLiteral("Copy Group 1"), QStringLiteral("a")},
                                                        {QStringLiteral("Copy Group end"), QStringLiteral("b")}}));

    // An empty match is a real result with a position, so it reads "empty", unlike a group that is
    // "not matched".
    const RegexMatch empty = matchAt(4, "", 7);
    EXPECT_EQ(matchValue(empty), QStringLiteral("empty"));
    EXPECT_EQ(matchRange(empty), QString::fromUtf8("7\u20137"));
    EXPECT_EQ(matchAccessibleLabel(empty), QStringLiteral("Match 5: empty"));
}

TEST(RegexText, FlagsAndModeWords) {
    // The flags are read by position here, so their order is part of what is checked.
    EXPECT_EQ(flags()[0].help(), QStringLiteral("Ignore case (i)"));
    EXPECT_EQ(flags()[3].letter, QStringLiteral("x"));
    EXPECT_EQ(templatePlaceholder(RegexMode::replace), QString::fromUtf8("Replacement \u2014 $1, ${name}, \\n"));
    EXPECT_EQ(templatePlaceholder(RegexMode::list), QString::fromUtf8("Template \u2014 $0, $1, ${name}"));
    EXPECT_FALSE(showsTemplate(RegexMode::match));
    EXPECT_EQ(outputTitle(RegexMode::list), QStringLiteral("List"));
    EXPECT_EQ(outputAccessibleLabel(RegexMode::replace), QStringLiteral("Replaced text"));
}

TEST(RegexText, TheCheatSheetHidesTheTemplateSectionInMatchMode) {
    // The argument says whether the mode shows a template.
    const auto all = visibleSections(true);
    const auto pattern = visibleSections(false);
    EXPECT_EQ(all.size(), RegexCheatSheet::sections().size());
    ASSERT_EQ(pattern.size() + 1, all.size());
    for (const auto* section : pattern) EXPECT_NE(section->title, "Replacement template");
    // Without this check a renamed section would let the loop above pass while proving nothing.
    const bool listsTemplate = std::any_of(all.begin(), all.end(), [](const auto* s) { return s->title == "Replacement template"; });
    EXPECT_TRUE(listsTemplate);
}

TEST(RegexText, PipelineStepsCarryInlineFlagsAndTheTemplateByMode) {
    // The flags travel inside the pattern: ignore case and dot-all turn a+b into (?is)a+b, and
    // with no flag set no group is put in front.
    const struct {
        RegexMode mode;
        bool ignoreCase;
        bool dotAll;
        TransformID transform;
        const char* argument;
        const char* argument2;
    } cases[] = {
        {RegexMode::match, true, true, TransformID::regexExtract, "(?is)a+b", ""},
        {RegexMode::match, false, false, TransformID::regexExtract, "a+b", ""},
        {RegexMode::replace, false, false, TransformID::regexReplace, "a+b", "[$0]"},
        {RegexMode::list, false, true, TransformID::regexList, "(?s)a+b", "[$0]"},
    };
    for (const auto& c : cases) {
        RegexState state;
        state.setPattern(QStringLiteral("a+b"));
        // Set in match mode too, where the step must leave it out and keep argument2 empty.
        state.setTemplateText(QStringLiteral("[$0]"));
        state.setMode(c.mode);
        state.setCaseInsensitive(c.ignoreCase);
        state.setDotAll(c.dotAll);
        // The caller picks the id and the step has to carry it unchanged.
        const UUID id = UUID::random();
        const PipelineStep step = pipelineStep(state, id);
        EXPECT_EQ(step.id, id);
        EXPECT_EQ(step.transform, c.transform) << c.argument;
        EXPECT_EQ(step.argument, c.argument);
        EXPECT_EQ(step.argument2, c.argument2) << c.argument;
    }
}

}  // namespace
}  // namespace tinkerdesk
