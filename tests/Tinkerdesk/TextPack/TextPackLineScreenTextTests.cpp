/*
 * Checks the functions behind the screens for wrapping, filtering, prefixing, splitting and
 * joining lines and for cleaning up whitespace. For each tool a compute function turns a key of
 * text and options into a result with its output and counts, and further functions turn results
 * and options into status lines, titles, badges and menu choices. The tests call them directly,
 * without widgets or an event loop. Status functions are also given results built by hand, which
 * allows large counts without large texts.
 */
#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tinkerdesk {
namespace {

// A fixed locale keeps grouped numbers such as "12,345" the same on every machine; the system's
// own might use another separator.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// Revision 0 will do for each key, because these tests compute once per key and never compare two
// of them.
TextPackKey<TextWrapOptions> keyFor(const QString& text, const TextWrapOptions& options) {
    return TextPackKey<TextWrapOptions>{0, text, options};
}

TEST(TextWrapScreenText, CountsTheOutputsLinesAndItsLongestLineInCharacters) {
    TextWrapOptions wrap;
    wrap.width = 10;
    TextWrapOptions unwrap;
    unwrap.mode = TextWrapMode::unwrap;
    const struct {
        QString input;
        TextWrapOptions options;
        QString output;
        std::int64_t lines;
        std::int64_t longest;
    } cases[] = {
        {QStringLiteral("one two three four"), wrap, QStringLiteral("one two\nthree four"), 2, 10},
        // Accented letters, emoji and flags count as one character each.
        {QStringLiteral("\u00E9t\u00E9 caf\u00E9"), wrap, QStringLiteral("\u00E9t\u00E9 caf\u00E9"), 1, 8},
        {QStringLiteral("\U0001F1EB\U0001F1F7 e\u0301"), wrap, QStringLiteral("\U0001F1EB\U0001F1F7 e\u0301"), 1, 3},
        // A word wider than the column overflows it.
        {QStringLiteral("a supercalifragilistic b"), wrap, QStringLiteral("a\nsupercalifragilistic\nb"), 3, 20},
        {QStringLiteral("one\ntwo\n\nthree"), unwrap, QStringLiteral("one two\n\nthree"), 3, 7},
        {QString(), wrap, QString(), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // For "one two three four" at width 10, "one two" takes 7 columns and adding " three"
        // would make 13, so the line breaks there. "three four" is exactly 10 and stays whole,
        // which gives 2 lines with a longest of 10.
        const TextWrapOutcome result = TextWrapScreenText::compute(keyFor(c.input, c.options));
        EXPECT_EQ(result.outcome.output, c.output);
        EXPECT_FALSE(result.outcome.error);
        // Blank lines count, so "one two\n\nthree" has 3 lines, but an empty output has 0 and not
        // 1.
        EXPECT_EQ(result.lines, c.lines);
        // The length is in visible characters. The flag is two code points and the last e carries
        // a separate accent, yet flag, space and letter make 3.
        EXPECT_EQ(result.longest, c.longest);
    }
}

TEST(TextWrapScreenText, ALineEndingsCarriageReturnIsNoColumn) {
    TextWrapOptions wrap;
    wrap.width = 10;
    // With reflow off the input's own line breaks are kept, and the carriage return along with
    // them.
    wrap.reflow = false;
    const TextWrapOutcome result = TextWrapScreenText::compute(keyFor(QStringLiteral("abcdefghij\r\nabc"), wrap));
    // Secures the test's own premise: the length of 10 proves something only if the carriage
    // return is still in the output.
    ASSERT_TRUE(result.outcome.output.contains(QLatin1Char('\r')));
    EXPECT_EQ(result.longest, 10);
    EXPECT_EQ(result.lines, 2);
}

TEST(TextWrapScreenText, StatusTexts) {
    TextWrapOptions wrap;
    wrap.width = 72;
    TextWrapOptions unwrap = wrap;
    unwrap.mode = TextWrapMode::unwrap;
    // The output is a filler that does not fit the counts, so the expected texts can come only
    // from the two numbers.
    auto outcome = [](std::int64_t lines, std::int64_t longest) {
        TextWrapOutcome r;
        r.outcome.output = QStringLiteral("x");
        r.lines = lines;
        r.longest = longest;
        return r;
    };
    const struct {
        TextWrapOptions options;
        TextWrapOutcome result;
        QString text;
    } cases[] = {
        {wrap, outcome(12, 71), QStringLiteral("12 lines \u00B7 longest 71 columns")},
        {wrap, outcome(12, 72), QStringLiteral("12 lines \u00B7 longest 72 columns")},
        {wrap, outcome(12, 85), QStringLiteral("12 lines \u00B7 longest 85 (a word is wider than 72)")},
        {wrap, outcome(1, 3), QStringLiteral("1 lines \u00B7 longest 3 columns")},
        {wrap, outcome(12345, 1500), QStringLiteral("12,345 lines \u00B7 longest 1500 (a word is wider than 72)")},
        {unwrap, outcome(2, 400), QStringLiteral("2 lines \u00B7 longest 400 columns")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The note on a wide word appears above the width, not at it: 72 of 72 has none, 85 does.
        // In unwrap mode the width does not matter, so 400 passes without a note. The number of
        // lines is grouped but the length is not, as in "12,345" beside "1500".
        EXPECT_EQ(TextWrapScreenText::statusValues(false, c.options, c.result, english).ok, c.text);
    }
    // Nothing for an empty input or beside an error.
    EXPECT_FALSE(TextWrapScreenText::statusValues(true, wrap, outcome(0, 0), english).ok);
    TextWrapOutcome failed;
    failed.outcome.error = QStringLiteral("too large");
    // An error takes the place of the counts: ok is unset and the message moves to errorText.
    const StatusLineValues values = TextWrapScreenText::statusValues(false, wrap, failed, english);
    EXPECT_FALSE(values.ok);
    EXPECT_EQ(values.errorText, QStringLiteral("too large"));
}

TEST(TextWrapScreenText, BadgeCountsOnlyTheModesOwnOptions) {
    const struct {
        TextWrapMode mode;
        bool reflow;
        bool breakLongWords;
        std::int64_t indent;
        bool stripPrefix;
        int changed;
    } cases[] = {
        {TextWrapMode::wrap, true, false, 0, true, 0},
        {TextWrapMode::wrap, false, false, 4, true, 2},
        {TextWrapMode::wrap, false, true, 8, false, 3},
        {TextWrapMode::unwrap, false, true, 4, true, 0},
        {TextWrapMode::unwrap, true, false, 0, false, 1},
    };
    for (const auto& c : cases) {
        TextWrapOptions o;
        o.mode = c.mode;
        o.reflow = c.reflow;
        o.breakLongWords = c.breakLongWords;
        o.indent = c.indent;
        o.stripPrefix = c.stripPrefix;
        // The badge counts options that differ from their defaults and matter in the mode. Row two
        // changes reflow and indent, hence 2. Row three changes four options but gives 3, since
        // wrapping does not count stripPrefix. For unwrapping that is the one that counts, so row
        // four gives 0 in spite of its three changes.
        EXPECT_EQ(TextWrapScreenText::changedCount(o), c.changed) << rawValue(c.mode) << " " << c.changed;
    }
}

TEST(TextWrapScreenText, TitlesFollowTheMode) {
    using namespace TextWrapScreenText;
    EXPECT_EQ(outputTitle(TextWrapMode::wrap), QStringLiteral("Wrapped"));
    EXPECT_EQ(outputTitle(TextWrapMode::unwrap), QStringLiteral("Unwrapped"));
    EXPECT_EQ(outputLabel(TextWrapMode::unwrap), QStringLiteral("Unwrapped text"));
    EXPECT_EQ(prefixPlaceholder(TextWrapMode::wrap), QStringLiteral("Line prefix (> )"));
    EXPECT_EQ(prefixPlaceholder(TextWrapMode::unwrap), QStringLiteral("Prefix to strip"));
    EXPECT_EQ(commonWidthTitle(72), QStringLiteral("72 Columns"));
    const auto indents = indentChoices();
    // Fatal, because the lines below index into the list and reading past its end would be
    // undefined.
    ASSERT_EQ(indents.size(), 4u);
    EXPECT_EQ(indents[0], std::make_pair(QStringLiteral("No Indent"), 0));
    EXPECT_EQ(indents[2], std::make_pair(QStringLiteral("4 Spaces"), 4));
    // Checked from both sides, so that swapping twice leads back to the mode it started from.
    EXPECT_EQ(swappedMode(TextWrapMode::wrap), TextWrapMode::unwrap);
    EXPECT_EQ(swappedMode(TextWrapMode::unwrap), TextWrapMode::wrap);
}

// Unless told otherwise, matching lines are kept and the query is one single term. The tool's mode
// is not touched and stays at its default, which filters lines.
LineFilterSettings filterSettings(LineFilterMatch match, std::string query, bool keep = true, bool anyOf = false) {
    LineFilterSettings s;
    s.options.match = match;
    s.options.query = std::move(query);
    s.options.keep = keep;
    s.options.anyOf = anyOf;
    return s;
}

TEST(LineFilterScreenText, ComputesFiltersAndDuplicateWords) {
    // With keep off, the rule picks the lines to drop. A line of blanks counts as empty too:
    // "a\n\n \nb" loses its two middle lines, which gives 2 kept and 2 removed.
    LineFilterSettings removeBlank = filterSettings(LineFilterMatch::empty, "", false);
    // In this mode removed counts words, not lines. "the the cat sat sat" loses one "the" and one
    // "sat", so it is 2, while kept stays 0.
    LineFilterSettings duplicates;
    duplicates.mode = LineFilterToolMode::duplicates;
    const struct {
        QString input;
        LineFilterSettings settings;
        QString output;
        std::int64_t kept;
        std::int64_t removed;
        std::optional<QString> error;
    } cases[] = {
        {QStringLiteral("apple\nBanana\ncherry"), filterSettings(LineFilterMatch::contains, "an"),
         QStringLiteral("Banana"), 1, 2, std::nullopt},
        // The engine's outer-space trimming is always on for equality.
        {QStringLiteral("  a \nb"), filterSettings(LineFilterMatch::equals, "a"), QStringLiteral("  a "), 1, 1,
         std::nullopt},
        {QStringLiteral("a\n\n \nb"), removeBlank, QStringLiteral("a\nb"), 2, 2, std::nullopt},
        {QStringLiteral("a\nb"), filterSettings(LineFilterMatch::regex, "("), QString(), 0, 0,
         QStringLiteral("Invalid regular expression")},
        {QStringLiteral("the the cat sat sat"), duplicates, QStringLiteral("the cat sat"), 0, 2, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // The key takes what keyOptions derives from the settings, not the settings themselves.
        // Nothing cancels the token, so each computation runs to its end.
        const LineFilterOutcome result = LineFilterScreenText::compute(
            TextPackKey<LineFilterKeyOptions>{0, c.input, LineFilterScreenText::keyOptions(c.settings)},
            CancellationToken());
        EXPECT_EQ(result.outcome.output, c.output);
        EXPECT_EQ(result.kept, c.kept);
        EXPECT_EQ(result.removed, c.removed);
        // For the expression "(" the error comes with an empty output and both counts at 0, so no
        // partial result stands beside the message.
        EXPECT_EQ(result.outcome.error, c.error);
    }
}

TEST(LineFilterScreenText, StatusTitlesAndPlaceholders) {
    LineFilterSettings duplicates;
    duplicates.mode = LineFilterToolMode::duplicates;
    // A query left over from filtering. It must not bring up the Esc hint in this mode, so the
    // rows with these settings expect no trailing text.
    duplicates.options.query = "saved";
    auto outcome = [](std::int64_t kept, std::int64_t removed) {
        LineFilterOutcome r;
        r.kept = kept;
        r.removed = removed;
        return r;
    };
    const QString hint = QStringLiteral("Esc in the field clears the filter");
    const struct {
        LineFilterSettings settings;
        LineFilterOutcome result;
        std::optional<QString> ok;
        std::optional<QString> trailing;
        QString title;
    } cases[] = {
        {filterSettings(LineFilterMatch::contains, ""), outcome(3, 0), QStringLiteral("Type text to filter by"),
         std::nullopt, QStringLiteral("Kept")},
        {filterSettings(LineFilterMatch::contains, "", false), outcome(3, 0),
         QStringLiteral("Type text to filter by"), std::nullopt, QStringLiteral("Remaining")},
        {filterSettings(LineFilterMatch::contains, "x"), outcome(1204, 17),
         QStringLiteral("1,204 kept \u00B7 17 removed"), hint, QStringLiteral("Kept")},
        // The rule needs no query; a saved one still shows the hint.
        {filterSettings(LineFilterMatch::empty, "x", false), outcome(5, 2), QStringLiteral("5 kept \u00B7 2 removed"),
         hint, QStringLiteral("Remaining")},
        {filterSettings(LineFilterMatch::empty, ""), outcome(5, 2), QStringLiteral("5 kept \u00B7 2 removed"),
         std::nullopt, QStringLiteral("Kept")},
        {duplicates, outcome(0, 1), QStringLiteral("1 duplicate word removed"), std::nullopt, QStringLiteral("Output")},
        {duplicates, outcome(0, 0), QStringLiteral("0 duplicate words removed"), std::nullopt, QStringLiteral("Output")},
        {duplicates, outcome(0, 4), QStringLiteral("4 duplicate words removed"), std::nullopt, QStringLiteral("Output")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ok.value_or(QString()).toStdString());
        // A text rule with an empty query has nothing to look for, so the status asks for a text
        // instead of giving counts. The rule for empty lines shows its counts at once. The
        // duplicates status uses the singular for exactly 1 and the plural for 0 and 4.
        const StatusLineValues values = LineFilterScreenText::statusValues(false, c.settings, c.result, english);
        EXPECT_EQ(values.ok, c.ok);
        EXPECT_EQ(values.trailing, c.trailing);
        // The title follows keep: matches that stay are "Kept", and what is left after dropping
        // matches is "Remaining". Duplicates mode has neither and says "Output".
        EXPECT_EQ(LineFilterScreenText::outputTitle(c.settings), c.title);
    }
    LineFilterOutcome failed;
    failed.outcome.error = QStringLiteral("Invalid regular expression");
    const StatusLineValues values = LineFilterScreenText::statusValues(
        false, filterSettings(LineFilterMatch::regex, "("), failed, english);
    EXPECT_FALSE(values.ok);
    EXPECT_EQ(values.errorText, QStringLiteral("Invalid regular expression"));
    // The first argument marks an empty input and outranks the settings: there are no counts even
    // though a query is set.
    EXPECT_FALSE(LineFilterScreenText::statusValues(true, filterSettings(LineFilterMatch::contains, "x"), outcome(0, 0),
                                                    english)
                     .ok);

    using LineFilterScreenText::queryPlaceholder;
    using LineFilterScreenText::showsAnyOf;
    using LineFilterScreenText::showsQuery;
    EXPECT_EQ(queryPlaceholder(filterSettings(LineFilterMatch::contains, "")), QStringLiteral("Text"));
    EXPECT_EQ(queryPlaceholder(filterSettings(LineFilterMatch::contains, "", true, true)),
              QStringLiteral("Terms, comma separated"));
    // A regex rule hides "a,b" even when it is saved on.
    const LineFilterSettings regex = filterSettings(LineFilterMatch::regex, "", true, true);
    // The match rule outranks anyOf here: with both set, the field asks for an expression and not
    // for comma separated terms.
    EXPECT_EQ(queryPlaceholder(regex), QStringLiteral("Regular expression"));
    EXPECT_TRUE(showsQuery(regex));
    EXPECT_FALSE(showsAnyOf(regex));
    EXPECT_FALSE(showsQuery(filterSettings(LineFilterMatch::empty, "")));
    EXPECT_FALSE(showsAnyOf(filterSettings(LineFilterMatch::empty, "")));
    EXPECT_FALSE(showsQuery(duplicates));
}

TEST(LinePrefixScreenText, NumberingTitleBadgeAndStatus) {
    using namespace LinePrefixScreenText;
    const struct {
        std::int64_t start;
        std::int64_t step;
        QString title;
    } numberings[] = {
        {1, 1, QStringLiteral("1, 2\u2026")},
        {10, -5, QStringLiteral("10, 5\u2026")},
        {-1, -1000, QStringLiteral("-1, -1001\u2026")},
        {1000000, 1000, QStringLiteral("1000000, 1001000\u2026")},  // no grouping
        {INT64_MAX, 1, QStringLiteral("9223372036854775807, 9223372036854775807\u2026")},
        {INT64_MIN, -1, QStringLiteral("-9223372036854775808, -9223372036854775808\u2026")},
    };
    for (const auto& c : numberings) {
        LinePrefixOptions o;
        o.start = c.start;
        o.step = c.step;
        // The title shows start and start + step, so 10 with step -5 reads "10, 5…". At the ends
        // of the 64-bit range the sum stays at the limit, and the same number appears twice. A
        // plain addition would overflow there, which is undefined for signed integers.
        EXPECT_EQ(numberingButtonTitle(o), c.title);
    }

    // One object is changed step by step, so each count includes the earlier changes: skipEmpty
    // and trimLines make 2, and escapeQuotes then makes 3.
    LinePrefixOptions o;
    EXPECT_EQ(changedCount(o), 0);
    o.skipLastSuffix = false;  // not counted
    EXPECT_EQ(changedCount(o), 0);
    o.skipEmpty = false;
    o.trimLines = true;
    EXPECT_EQ(changedCount(o), 2);
    o.escapeQuotes = true;
    EXPECT_EQ(changedCount(o), 3);

    // By default each line is quoted and followed by a comma, except that the last one gets no
    // comma. This is why "c" ends the output bare, and it is what skipLastSuffix switches.
    const LinePrefixOutcome three =
        compute(TextPackKey<LinePrefixOptions>{0, QStringLiteral("a\nb\nc"), LinePrefixOptions{}});
    EXPECT_EQ(three.outcome.output, QStringLiteral("\"a\",\n\"b\",\n\"c\""));
    EXPECT_EQ(three.lines, 3);
    const StatusLineValues counted = statusValues(false, three, english);
    EXPECT_EQ(counted.ok, QStringLiteral("3 lines"));
    EXPECT_EQ(counted.trailing, QStringLiteral("\\t inserts a tab"));
    // Setting the count alone is enough to check the grouping, with no need for a text of that
    // many lines.
    LinePrefixOutcome many;
    many.lines = 1204;
    EXPECT_EQ(statusValues(false, many, english).ok, QStringLiteral("1,204 lines"));
    // The count disappears with the input, but the tab hint does not depend on it and stays.
    const StatusLineValues empty = statusValues(true, LinePrefixOutcome{}, english);
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.trailing, QStringLiteral("\\t inserts a tab"));
}

TEST(SplitJoinScreenText, ComputesEachModeAndSaysWhatItDid) {
    // Options not named here keep their defaults, which trim items and drop empty ones. "a, b,,c"
    // therefore splits into a, b and c, 3 items and not 4, and b has lost its blank.
    auto with = [](SplitJoinMode mode, SplitJoinDelimiter delimiter = SplitJoinDelimiter::comma, std::string custom = {}) {
        SplitJoinOptions o;
        o.mode = mode;
        o.delimiter = delimiter;
        o.custom = std::move(custom);
        return o;
    };
    const struct {
        QString input;
        SplitJoinOptions options;
        QString output;
        std::optional<QString> ok;
        std::optional<QString> error;
    } cases[] = {
        {QStringLiteral("a, b,,c"), with(SplitJoinMode::split), QStringLiteral("a\nb\nc"), QStringLiteral("3 items"),
         std::nullopt},
        {QStringLiteral("a\nb\nc"), with(SplitJoinMode::join), QStringLiteral("a,b,c"), QStringLiteral("3 lines joined"),
         std::nullopt},
        {QStringLiteral("one\ntwo\n\nthree"), with(SplitJoinMode::removeBreaks), QStringLiteral("one two\n\nthree"),
         QStringLiteral("3 lines"), std::nullopt},
        {QStringLiteral("a"), with(SplitJoinMode::split, SplitJoinDelimiter::custom), QString(), std::nullopt,
         QStringLiteral("Type a delimiter to split on")},
        {QStringLiteral("a"), with(SplitJoinMode::split, SplitJoinDelimiter::regex, "("), QString(), std::nullopt,
         QStringLiteral("Invalid regular expression")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // The custom text serves two delimiters: as the literal text for custom and as the
        // expression for regex. Left empty for custom it gives the request to type one, and "("
        // for regex gives the error about the expression.
        const SplitJoinOutcome result = SplitJoinScreenText::compute(
            TextPackKey<SplitJoinOptions>{0, c.input, c.options}, CancellationToken());
        EXPECT_EQ(result.outcome.output, c.output);
        // What is counted depends on the mode. A split counts the items it wrote and a join the
        // lines it read, since its own output is a single line. Removing breaks counts the lines
        // of the output with the blank one, so four input lines become "3 lines".
        const StatusLineValues values = SplitJoinScreenText::statusValues(false, c.options.mode, result, english);
        EXPECT_EQ(values.ok, c.ok);
        EXPECT_EQ(values.errorText, c.error);
        // An empty input shows neither.
        EXPECT_EQ(SplitJoinScreenText::statusValues(true, c.options.mode, result, english), StatusLineValues{});
    }
    // A split's status needs no more than outputLines, so the other members can keep their
    // defaults.
    SplitJoinOutcome many;
    many.outputLines = 1204;
    EXPECT_EQ(SplitJoinScreenText::statusValues(false, SplitJoinMode::split, many, english).ok,
              QStringLiteral("1,204 items"));
}

TEST(SplitJoinScreenText, PickerBadgeSwapAndTitles) {
    using namespace SplitJoinScreenText;
    const auto splitChoices = delimiterChoices(SplitJoinMode::split);
    const auto joinChoices = delimiterChoices(SplitJoinMode::join);
    EXPECT_EQ(splitChoices.size(), splitJoinDelimiterTable.size());
    // Joining offers one delimiter fewer: an expression can match many texts, so it does not say
    // which one to put between the lines. The count below makes sure that it is this entry that is
    // left out.
    EXPECT_EQ(joinChoices.size(), splitJoinDelimiterTable.size() - 1);
    EXPECT_EQ(std::count(joinChoices.begin(), joinChoices.end(), SplitJoinDelimiter::regex), 0);
    EXPECT_EQ(delimiterTitle(SplitJoinMode::split), QStringLiteral("Split On"));
    EXPECT_EQ(delimiterTitle(SplitJoinMode::join), QStringLiteral("Join With"));

    SplitJoinOptions o;
    EXPECT_EQ(changedCount(o), 0);
    o.quote = "\"";  // counted in split mode too
    EXPECT_EQ(changedCount(o), 1);
    o.trimItems = false;
    o.dropEmpty = false;
    // Trimming and dropping empty items are on by default, so switching both off adds 2 to the 1
    // for the quote.
    EXPECT_EQ(changedCount(o), 3);
    const auto quotes = quoteChoices();
    // Each choice pairs a menu title with the quote it sets. The size is checked first because the
    // lines below index into the list.
    ASSERT_EQ(quotes.size(), 4u);
    EXPECT_EQ(quotes[0], std::make_pair(QStringLiteral("No Quotes"), QString()));
    EXPECT_EQ(quotes[1], std::make_pair(QStringLiteral("\"Double\""), QStringLiteral("\"")));
    EXPECT_EQ(quotes[3], std::make_pair(QStringLiteral("`Backtick`"), QStringLiteral("`")));

    SplitJoinOptions regex;
    regex.delimiter = SplitJoinDelimiter::regex;
    // Each of the first three calls has one cause that blocks the swap: the regex delimiter, which
    // joining does not offer, an empty text, or the last flag. The fourth has none of them, so the
    // swap is open.
    EXPECT_TRUE(swapDisabled(regex, QStringLiteral("x"), false));
    EXPECT_TRUE(swapDisabled(SplitJoinOptions{}, QString(), false));
    EXPECT_TRUE(swapDisabled(SplitJoinOptions{}, QStringLiteral("x"), true));
    EXPECT_FALSE(swapDisabled(SplitJoinOptions{}, QStringLiteral("x"), false));
    EXPECT_EQ(swappedMode(SplitJoinMode::split), SplitJoinMode::join);
    EXPECT_EQ(swappedMode(SplitJoinMode::join), SplitJoinMode::split);
    EXPECT_EQ(outputTitle(SplitJoinMode::split), QStringLiteral("Items"));
    EXPECT_EQ(outputTitle(SplitJoinMode::addBreaks), QStringLiteral("Output"));
    EXPECT_EQ(outputLabel(SplitJoinMode::removeBreaks), QStringLiteral("Remove Breaks output"));
}

TEST(WhitespaceScreenText, CountsChecklistRowsAndStatus) {
    using namespace WhitespaceScreenText;
    // trailing and trimLines are chosen together on purpose: the second does the work of the
    // first, which gives a row that is on but has nothing to count.
    const WhitespaceFixSet fixes = {WhitespaceFix::lineEndings, WhitespaceFix::trailing, WhitespaceFix::trimLines};
    const WhitespaceOutcome result = compute(
        TextPackKey<WhitespaceKeyOptions>{0, QStringLiteral("a  \r\nb\r\n"), WhitespaceKeyOptions{fixes, 4}},
        CancellationToken());
    // Both CR LF endings become plain line feeds, which counts 2. The blanks after a go with
    // trimming, which counts 1 because b has none. These two numbers return in the row counts and
    // in the status line below.
    EXPECT_EQ(result.output, QStringLiteral("a\nb\n"));
    EXPECT_GT(result.totalChanges, 0);
    // Trailing spaces are covered by trimming: its row is dimmed and counts 0.
    EXPECT_TRUE(isCovered(WhitespaceFix::trailing, fixes));
    EXPECT_FALSE(isCovered(WhitespaceFix::trimLines, fixes));
    // The covered clean-up shows a dash where the one that changed something shows its number.
    EXPECT_EQ(rowCount(true, false, WhitespaceFix::trailing, result), QStringLiteral("\u2014"));
    EXPECT_EQ(rowCount(true, false, WhitespaceFix::lineEndings, result), QStringLiteral("2"));
    EXPECT_EQ(rowCountLabel(WhitespaceFix::lineEndings, result), QStringLiteral("2 line endings"));
    // A count appears only with the first flag set and the second clear. Here and in the next line
    // one flag at a time is wrong, and either is enough to leave the row without a count.
    EXPECT_FALSE(rowCount(false, false, WhitespaceFix::lineEndings, result));
    EXPECT_FALSE(rowCount(true, true, WhitespaceFix::lineEndings, result));
    // The remark is added at the end of the usual help text, so only the ending is compared.
    EXPECT_TRUE(rowHelp(WhitespaceFix::trailing, true).endsWith(QStringLiteral(" (covered by another clean-up)")));

    // The line names just the clean-ups that changed something. Trailing spaces were chosen too,
    // but they count 0 and are left out.
    const StatusLineValues values = statusValues(false, result);
    EXPECT_EQ(values.ok, QStringLiteral("normalize line endings: 2 \u00B7 trim lines: 1"));
    EXPECT_EQ(values.trailing, QStringLiteral("Apply to Input to run again"));
    EXPECT_FALSE(values.errorText);
    // An empty input has no status at all, whereas a text in which nothing had to change gets the
    // words "Already clean".
    EXPECT_EQ(statusValues(true, result), StatusLineValues{});
    EXPECT_EQ(statusValues(false, WhitespaceOutcome{}).ok, QStringLiteral("Already clean"));

    WhitespaceOutcome one;
    one.totalChanges = 1;
    EXPECT_EQ(sectionDetail(false, one, english), QStringLiteral("1 changes"));
    EXPECT_FALSE(sectionDetail(true, one, english));
    // Nothing to change disables the button, and so does the first flag on its own, even with a
    // change waiting.
    EXPECT_TRUE(applyDisabled(false, WhitespaceOutcome{}));
    EXPECT_TRUE(applyDisabled(true, one));
    EXPECT_FALSE(applyDisabled(false, one));

    EXPECT_EQ(selectionText(6), QStringLiteral("6 of 12 clean-ups on"));
    EXPECT_EQ(tabWidthChoiceTitle(4), QStringLiteral("4 Spaces"));
    // The width is offered when a chosen clean-up makes use of it, as turning spaces into tabs
    // does. Nothing in the default set calls for it.
    EXPECT_FALSE(showsTabWidth(WhitespaceFixes::defaults()));
    EXPECT_TRUE(showsTabWidth({WhitespaceFix::spacesToTabs}));
    const struct {
        WhitespaceFix fix;
        std::optional<WhitespaceFix> cover;
    } covers[] = {
        {WhitespaceFix::spacesToTabs, WhitespaceFix::tabsToSpaces},
        {WhitespaceFix::trailing, WhitespaceFix::trimLines},
        {WhitespaceFix::collapseBlankLines, WhitespaceFix::removeEmptyLines},
        {WhitespaceFix::tabsToSpaces, std::nullopt},
        {WhitespaceFix::lineEndings, std::nullopt},
    };
    // Cover goes one way: tabsToSpaces covers spacesToTabs but has no cover itself. If each
    // covered the other, choosing both would leave neither of them in effect.
    for (const auto& c : covers) EXPECT_EQ(coveredBy(c.fix), c.cover) << rawValue(c.fix);
}

TEST(TextPackLineScreenText, OddTextsPassEveryScreensWorkWithoutLoss) {
    // The texts hold what text code tends to trip over: surrogates without their partner, which
    // have no UTF-8 form, a NUL, which ends a C string, carriage returns on their own, and CR LF
    // pairs with a blank line between them.
    const QString texts[] = {
        QString(QChar(0xD800)) + QStringLiteral(" lone, high\n") + QChar(0xDC00) + QStringLiteral(" low"),
        QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("inside, a\nsecond line"),
        QStringLiteral("one\rtwo\rthree, four"),
        QStringLiteral("one\r\ntwo\r\n\r\nthree, four\r\n"),
    };
    LineFilterSettings filter;
    // Each of the texts has this letter somewhere, so the filter has something to find in all
    // four.
    filter.options.query = "o";
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const CancellationToken token;
        const TextWrapOutcome wrapped = TextWrapScreenText::compute(TextPackKey<TextWrapOptions>{0, text, {}});
        // The tools treat these texts differently, so the loop does not compare exact outputs. It
        // asks that something comes out, that no error is set and that the counts are plausible.
        EXPECT_FALSE(wrapped.outcome.output.isEmpty());
        EXPECT_FALSE(wrapped.outcome.error);
        const LineFilterOutcome filtered = LineFilterScreenText::compute(
            TextPackKey<LineFilterKeyOptions>{0, text, LineFilterScreenText::keyOptions(filter)}, token);
        EXPECT_FALSE(filtered.outcome.error);
        // The sum is used because a line ends up in one count or the other. It shows that lines
        // were looked at, whichever of them matched.
        EXPECT_GT(filtered.kept + filtered.removed, 0);
        const LinePrefixOutcome prefixed = LinePrefixScreenText::compute(TextPackKey<LinePrefixOptions>{0, text, {}});
        EXPECT_GT(prefixed.outcome.output.size(), 0);
        const SplitJoinOutcome split =
            SplitJoinScreenText::compute(TextPackKey<SplitJoinOptions>{0, text, SplitJoinOptions{}}, token);
        EXPECT_FALSE(split.outcome.error);
        // Each text has a comma with more text after it, so splitting at commas gives at least two
        // items.
        EXPECT_GE(split.outputLines, 2);
        const WhitespaceOutcome cleaned = WhitespaceScreenText::compute(
            TextPackKey<WhitespaceKeyOptions>{0, text, {WhitespaceFixes::defaults(), 4}}, token);
        EXPECT_FALSE(cleaned.output.isEmpty());
    }
}

}  // namespace
}  // namespace tinkerdesk
