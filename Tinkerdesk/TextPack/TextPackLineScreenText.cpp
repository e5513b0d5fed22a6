/*
 * Computes the results and the wording of five text tools: wrapping, line filtering, line
 * prefixes, splitting and joining, and whitespace clean-up. In each namespace compute() takes a
 * key of text and options and returns an outcome, which statusValues() turns into the status line;
 * small helpers supply titles, choices and counts of changed options. The functions keep no state
 * between calls. Four of the compute functions return an error for input that is too large before
 * doing any work, while the whitespace one takes any size.
 */
#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"

#include <algorithm>
#include <string_view>

#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk {

namespace {

// The characters of the longest piece of the text cut at every LF; a CR
// before the LF belongs to the line ending, not to the line.
std::int64_t longestLine(std::string_view text) {
    // For "ab\r\ncdé" the first line counts 2 without its CR. The second has 4 bytes, more than 2,
    // so it is walked and gives 3, the result.
    std::int64_t longest = 0;
    std::size_t start = 0;
    // The bound includes text.size() so that an empty text and the empty piece after a final LF
    // are handled too. The loop ends through the breaks, once a piece reaches the end of the text.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // The CR goes only when an LF follows it. At the very end of the text it stays and counts
        // as a character.
        if (!line.empty() && line.back() == '\r' && end < text.size()) line.remove_suffix(1);
        // A line has no more characters than bytes: one no longer in bytes
        // than the longest so far cannot beat it, and is not walked.
        if (static_cast<std::int64_t>(line.size()) <= longest) {
            if (end == text.size()) break;
            start = end + 1;
            continue;
        }
        std::int64_t characters = 0;
        // In a line of ASCII bytes alone, with the LF already cut off, each byte is one character,
        // so the byte count is the answer and the slower walk is spared.
        bool ascii = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            characters = static_cast<std::int64_t>(line.size());
        } else {
            Unicode::Characters walk(line);
            while (walk.next()) ++characters;
        }
        longest = std::max(longest, characters);
        if (end == text.size()) break;
        start = end + 1;
    }
    return longest;
}

}  // namespace

namespace TextWrapScreenText {

QString commonWidthTitle(int width) { return QStringLiteral("%1 Columns").arg(width); }

// The number is the count of spaces, and 0 is the value changedCount() treats as unchanged.
std::vector<std::pair<QString, int>> indentChoices() {
    return {{QStringLiteral("No Indent"), 0},
            {QStringLiteral("2 Spaces"), 2},
            {QStringLiteral("4 Spaces"), 4},
            {QStringLiteral("8 Spaces"), 8}};
}

QString prefixPlaceholder(TextWrapMode mode) {
    return mode == TextWrapMode::unwrap ? QStringLiteral("Prefix to strip") : QStringLiteral("Line prefix (> )");
}

QString prefixHelp(TextWrapMode mode) {
    return mode == TextWrapMode::unwrap ? QStringLiteral("Removed from every line first; empty = detect > // #")
                                        : QStringLiteral("Added to every line, e.g. > for quotes or // for comments");
}

// Counts the options that differ from their usual setting, looking only at those that belong to
// the mode. Wrapping with reflow off and an indent of 4 gives 2; in unwrap mode the same options
// give 0 as long as stripPrefix is on. The width is not counted.
int changedCount(const TextWrapOptions& options) {
    if (options.mode == TextWrapMode::unwrap) return int(!options.stripPrefix);
    return int(!options.reflow) + int(options.breakLongWords) + int(options.indent != 0);
}

QString outputTitle(TextWrapMode mode) {
    return mode == TextWrapMode::unwrap ? QStringLiteral("Unwrapped") : QStringLiteral("Wrapped");
}

QString outputLabel(TextWrapMode mode) {
    return mode == TextWrapMode::unwrap ? QStringLiteral("Unwrapped text") : QStringLiteral("Wrapped text");
}

TextWrapMode swappedMode(TextWrapMode mode) {
    return mode == TextWrapMode::wrap ? TextWrapMode::unwrap : TextWrapMode::wrap;
}

TextWrapOutcome compute(const TextPackKey<TextWrapOptions>& key) {
    TextWrapOutcome result;
    const TextPackInput input = textPackInput(key.text);
    // tooLarge carries the message itself, so it serves as both the test and the error. The output
    // and the counts keep their initial values.
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    const std::string output = key.options.mode == TextWrapMode::unwrap ? TextWrap::unwrap(input.view(), key.options)
                                                                        : TextWrap::wrap(input.view(), key.options);
    result.outcome.output = textPackQt(output);
    // Both figures are taken from the UTF-8 output, before any conversion, and describe the result
    // rather than the input.
    result.lines = countLines(output);
    result.longest = longestLine(output);
    return result;
}

// With 12 lines and a width of 80, a longest line of 72 reads "12 lines · longest 72 columns", and
// one of 95 reads "12 lines · longest 95 (a word is wider than 80)".
QString statusText(const TextWrapOptions& options, const TextWrapOutcome& result, const QLocale& locale) {
    // "lines" for every count, one included, as the wrap status is written.
    const QString head = formatGroupedInteger(result.lines, locale) + QStringLiteral(" lines \u00B7 longest ") +
                         QString::number(result.longest);
    // Only wrapping has a width to exceed. In unwrap mode a long line is the expected result and
    // gets the plain ending.
    if (options.mode == TextWrapMode::wrap && result.longest > options.width)
        return head + QStringLiteral(" (a word is wider than ") + QString::number(options.width) + QStringLiteral(")");
    return head + QStringLiteral(" columns");
}

StatusLineValues statusValues(bool inputEmpty, const TextWrapOptions& options, const TextWrapOutcome& result,
                              const QLocale& locale) {
    StatusLineValues values;
    values.errorText = result.outcome.error;
    // With an empty input or an error ok stays unset, so no counts appear for a result that has
    // none.
    if (!inputEmpty && !result.outcome.error) values.ok = statusText(options, result, locale);
    return values;
}

}  // namespace TextWrapScreenText

namespace LineFilterScreenText {

LineFilterKeyOptions keyOptions(const LineFilterSettings& settings) {
    LineFilterKeyOptions o;
    o.mode = settings.mode;
    o.filter = settings.options;
    // Trimming is on whatever the settings say, so settings that differ only in trim produce the
    // same options.
    o.filter.trim = true;
    o.scope = settings.duplicateScope;
    return o;
}

LineFilterOutcome compute(const TextPackKey<LineFilterKeyOptions>& key, const CancellationToken& token) {
    LineFilterOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    // This mode reads just the scope and the case flag, and leaves kept at its initial value,
    // which statusValues() does not use for duplicates.
    if (key.options.mode == LineFilterToolMode::duplicates) {
        const DuplicateWordsResult words =
            LineFilter::removeDuplicateWords(input.view(), key.options.scope, key.options.filter.caseSensitive);
        result.outcome.output = textPackQt(words.output);
        result.removed = words.removed;
        return result;
    }
    const LineFilterResult filtered = LineFilter::apply(input.view(), key.options.filter, &token, regexSeconds);
    result.outcome.output = textPackQt(filtered.output);
    // An error does not clear the output set above: both can be present, and statusValues() then
    // shows the error without counts.
    if (filtered.error) result.outcome.error = textPackQt(*filtered.error);
    result.kept = filtered.kept;
    result.removed = filtered.removed;
    return result;
}

// Matching empty lines needs no text to search for, and removing duplicate words has no query at
// all.
bool showsQuery(const LineFilterSettings& settings) {
    return settings.mode == LineFilterToolMode::filter && settings.options.match != LineFilterMatch::empty;
}

// Splitting a query into several terms applies to plain text only; a regular expression is taken
// as a whole.
bool showsAnyOf(const LineFilterSettings& settings) {
    return showsQuery(settings) && settings.options.match != LineFilterMatch::regex;
}

QString queryPlaceholder(const LineFilterSettings& settings) {
    // Tested before anyOf, which may still be set from a text match although its switch is hidden
    // for a regular expression.
    if (settings.options.match == LineFilterMatch::regex) return QStringLiteral("Regular expression");
    if (settings.options.anyOf) return QStringLiteral("Terms, comma separated");
    return QStringLiteral("Text");
}

QString outputTitle(const LineFilterSettings& settings) {
    if (settings.mode == LineFilterToolMode::duplicates) return QStringLiteral("Output");
    return settings.options.keep ? QStringLiteral("Kept") : QStringLiteral("Remaining");
}

StatusLineValues statusValues(bool inputEmpty, const LineFilterSettings& settings, const LineFilterOutcome& result,
                              const QLocale& locale) {
    StatusLineValues values;
    values.errorText = result.outcome.error;
    const bool filtering = settings.mode == LineFilterToolMode::filter;
    // Set before the early return, so the hint stays beside an error or an empty input for as long
    // as there is a query.
    if (filtering && !settings.options.query.empty()) values.trailing = clearHint;
    if (inputEmpty || result.outcome.error) return values;
    if (!filtering) {
        values.ok = textPackQt(textPackPlural(result.removed, "duplicate word")) + QStringLiteral(" removed");
    } else if (settings.options.match != LineFilterMatch::empty && settings.options.query.empty()) {
        // Without a query the counts would say nothing useful, so the line asks for one. Matching
        // empty lines is excluded above because it works without a query.
        values.ok = QStringLiteral("Type text to filter by");
    } else {
        values.ok = formatGroupedInteger(result.kept, locale) + QStringLiteral(" kept \u00B7 ") +
                    formatGroupedInteger(result.removed, locale) + QStringLiteral(" removed");
    }
    return values;
}

}  // namespace LineFilterScreenText

namespace LinePrefixScreenText {

// Shows the first two numbers as a sample of the series: start 10 and step 5 give "10, 15…".
QString numberingButtonTitle(const LinePrefixOptions& options) {
    std::int64_t second = 0;
    // The sum can overflow only when start and step have the same sign, so the sign of step tells
    // which limit was passed. A start of INT64_MAX with step 1 shows INT64_MAX twice.
    if (__builtin_add_overflow(options.start, options.step, &second))
        second = options.step > 0 ? INT64_MAX : INT64_MIN;
    return QString::number(options.start) + QStringLiteral(", ") + QString::number(second) + QStringLiteral("\u2026");
}

// skipEmpty counts when it is off, the other two when they are on: skipEmpty off with trimLines on
// gives 2.
int changedCount(const LinePrefixOptions& options) {
    return int(!options.skipEmpty) + int(options.trimLines) + int(options.escapeQuotes);
}

LinePrefixOutcome compute(const TextPackKey<LinePrefixOptions>& key) {
    LinePrefixOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    const std::string output = LinePrefix::apply(input.view(), key.options);
    result.outcome.output = textPackQt(output);
    // Counts the lines of the output, which is the number the status line reports.
    result.lines = countLines(output);
    return result;
}

StatusLineValues statusValues(bool inputEmpty, const LinePrefixOutcome& result, const QLocale& locale) {
    StatusLineValues values;
    values.errorText = result.outcome.error;
    // Set without a condition, so the hint is there before anything has been typed.
    values.trailing = tabHint;
    if (!inputEmpty) values.ok = CountedText::counted(formatGroupedInteger(result.lines, locale), result.lines, u"line");
    return values;
}

}  // namespace LinePrefixScreenText

namespace SplitJoinScreenText {

QString delimiterTitle(SplitJoinMode mode) {
    return mode == SplitJoinMode::join ? QStringLiteral("Join With") : QStringLiteral("Split On");
}

std::vector<SplitJoinDelimiter> delimiterChoices(SplitJoinMode mode) {
    std::vector<SplitJoinDelimiter> choices;
    // Keeps the order of the table. Joining leaves out the regular expression, since a pattern can
    // match many texts and names no single one to put between items.
    for (const auto& row : splitJoinDelimiterTable)
        if (mode != SplitJoinMode::join || row.value != SplitJoinDelimiter::regex) choices.push_back(row.value);
    return choices;
}

std::vector<std::pair<QString, QString>> quoteChoices() {
    return {{QStringLiteral("No Quotes"), QString()},
            {QStringLiteral("\"Double\""), QStringLiteral("\"")},
            {QStringLiteral("'Single'"), QStringLiteral("'")},
            {QStringLiteral("`Backtick`"), QStringLiteral("`")}};
}

int changedCount(const SplitJoinOptions& options) {
    // The first two count when switched off, the quote when one is chosen: dropEmpty off with a
    // single quote mark gives 2.
    return int(!options.trimItems) + int(!options.dropEmpty) + int(!options.quote.empty());
}

bool swapDisabled(const SplitJoinOptions& options, const QString& output, bool working) {
    // A split on a regular expression can't be turned round, because delimiterChoices() does not
    // offer that delimiter for joining.
    return output.isEmpty() || working || options.delimiter == SplitJoinDelimiter::regex;
}

SplitJoinMode swappedMode(SplitJoinMode mode) {
    // Every mode other than split goes to split, the two line break modes included, so swapping
    // twice from one of those ends in join.
    return mode == SplitJoinMode::split ? SplitJoinMode::join : SplitJoinMode::split;
}

QString outputTitle(SplitJoinMode mode) {
    return mode == SplitJoinMode::split ? QStringLiteral("Items") : QStringLiteral("Output");
}

QString outputLabel(SplitJoinMode mode) { return textPackQt(rawValue(mode)) + QStringLiteral(" output"); }

SplitJoinOutcome compute(const TextPackKey<SplitJoinOptions>& key, const CancellationToken& token) {
    SplitJoinOutcome result;
    const TextPackInput input = textPackInput(key.text);
    if (input.tooLarge) {
        result.outcome.error = input.tooLarge;
        return result;
    }
    auto output = SplitJoin::apply(input.view(), key.options, &token);
    // A failed run returns its message alone; the line counts below are made only when there is an
    // output.
    if (!output) {
        result.outcome.error = textPackQt(message(output.error()));
        return result;
    }
    result.outcome.output = textPackQt(output.value());
    result.outputLines = countLines(output.value());
    // Both counts are kept because statusValues() picks by mode: joining reports the lines that
    // went in, the other modes those that came out.
    result.inputLines = countLines(input.view());
    return result;
}

StatusLineValues statusValues(bool inputEmpty, SplitJoinMode mode, const SplitJoinOutcome& result,
                              const QLocale& locale) {
    StatusLineValues values;
    // Returns before the error is copied, so an empty input shows a blank status even if the
    // outcome holds an error.
    if (inputEmpty) return values;
    values.errorText = result.outcome.error;
    if (result.outcome.error) return values;
    switch (mode) {
    case SplitJoinMode::split:
        // The items of a split are counted as output lines, so a result of three lines is reported
        // as three items.
        values.ok = CountedText::counted(formatGroupedInteger(result.outputLines, locale), result.outputLines, u"item");
        break;
    case SplitJoinMode::join:
        values.ok = CountedText::counted(formatGroupedInteger(result.inputLines, locale), result.inputLines, u"line") +
                    QStringLiteral(" joined");
        break;
    case SplitJoinMode::removeBreaks:
    case SplitJoinMode::addBreaks:
        values.ok = CountedText::counted(formatGroupedInteger(result.outputLines, locale), result.outputLines, u"line");
        break;
    }
    return values;
}

}  // namespace SplitJoinScreenText

namespace WhitespaceScreenText {

WhitespaceKeyOptions keyOptions(const WhitespaceSettings& settings) { return {settings.fixes(), settings.tabWidth}; }

WhitespaceOutcome compute(const TextPackKey<WhitespaceKeyOptions>& key, const CancellationToken& token) {
    // No size limit: the cleaner is one linear pass.
    const QByteArray utf8 = key.text.toUtf8();
    WhitespaceResult cleaned = WhitespaceCleaner::clean(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), key.options.fixes,
        key.options.tabWidth, &token);
    WhitespaceOutcome result;
    result.output = textPackQt(cleaned.output);
    // Read before the next line moves the changes out of cleaned, after which a total drawn from
    // them could no longer be relied on.
    result.totalChanges = cleaned.totalChanges();
    result.changes = std::move(cleaned.changes);
    return result;
}

QString selectionText(std::size_t ticked) {
    // The total is taken from allCases, so it follows when a clean-up is added or removed.
    return QString::number(ticked) + QStringLiteral(" of ") + QString::number(WhitespaceFixes::allCases.size()) +
           QStringLiteral(" clean-ups on");
}

QString tabWidthChoiceTitle(int width) { return QString::number(width) + QStringLiteral(" Spaces"); }

// The width matters only when converting between tabs and spaces, in either direction.
bool showsTabWidth(const WhitespaceFixSet& fixes) {
    return fixes.count(WhitespaceFix::tabsToSpaces) > 0 || fixes.count(WhitespaceFix::spacesToTabs) > 0;
}

// Names the clean-up that makes the given one redundant. It works one way only: trimLines covers
// trailing, but trailing does not cover trimLines.
std::optional<WhitespaceFix> coveredBy(WhitespaceFix fix) {
    switch (fix) {
    case WhitespaceFix::spacesToTabs: return WhitespaceFix::tabsToSpaces;
    case WhitespaceFix::trailing: return WhitespaceFix::trimLines;
    case WhitespaceFix::collapseBlankLines: return WhitespaceFix::removeEmptyLines;
    default: return std::nullopt;
    }
}

bool isCovered(WhitespaceFix fix, const WhitespaceFixSet& fixes) {
    const std::optional<WhitespaceFix> cover = coveredBy(fix);
    // Looks only at whether the covering clean-up is in the set, not whether fix itself is, so an
    // unticked row can be covered too.
    return cover && fixes.count(*cover) > 0;
}

QString rowHelp(WhitespaceFix fix, bool covered) {
    // The qualifier is required: the new variable help is already in scope in its own initialiser
    // and hides the function of that name.
    const QString help = textPackQt(tinkerdesk::help(fix));
    return covered ? help + QStringLiteral(" (covered by another clean-up)") : help;
}

namespace {
std::int64_t changesOf(WhitespaceFix fix, const WhitespaceOutcome& result) {
    // A clean-up without an entry made no changes and counts as 0. Using find() leaves the const
    // map as it is.
    const auto found = result.changes.find(fix);
    return found == result.changes.end() ? 0 : found->second;
}
}  // namespace

std::optional<QString> rowCount(bool ticked, bool inputEmpty, WhitespaceFix fix, const WhitespaceOutcome& result) {
    // No value means the row shows no count at all, unlike a ticked clean-up that found nothing,
    // which shows nothingChanged.
    if (!ticked || inputEmpty) return std::nullopt;
    const std::int64_t count = changesOf(fix, result);
    return count >= 1 ? QString::number(count) : nothingChanged;
}

QString rowCountLabel(WhitespaceFix fix, const WhitespaceOutcome& result) {
    return textPackQt(describe(fix, changesOf(fix, result)));
}

std::optional<QString> sectionDetail(bool inputEmpty, const WhitespaceOutcome& result, const QLocale& locale) {
    // Only an empty input hides the detail; a text that needed no clean-up still reads "0
    // changes".
    if (inputEmpty) return std::nullopt;
    return formatGroupedInteger(result.totalChanges, locale) + QStringLiteral(" changes");
}

bool applyDisabled(bool working, const WhitespaceOutcome& result) { return working || result.totalChanges == 0; }

StatusLineValues statusValues(bool inputEmpty, const WhitespaceOutcome& result) {
    StatusLineValues values;
    if (inputEmpty) return values;
    values.trailing = rerunHint;
    if (result.totalChanges == 0) {
        values.ok = QStringLiteral("Already clean");
        return values;
    }
    QStringList pieces;
    // Walks allCases rather than the map, so the pieces follow the order of the clean-ups. Those
    // with no changes are left out, and the rest read like "name: 3 · name: 1".
    for (WhitespaceFix fix : WhitespaceFixes::allCases) {
        const std::int64_t count = changesOf(fix, result);
        if (count >= 1) pieces << textPackQt(rawValue(fix)).toLower() + QStringLiteral(": ") + QString::number(count);
    }
    values.ok = pieces.join(QStringLiteral(" \u00B7 "));
    return values;
}

}  // namespace WhitespaceScreenText

}  // namespace tinkerdesk
