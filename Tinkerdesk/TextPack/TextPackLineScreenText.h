#pragma once
// What the text pack's word and line screens compute and say: the outcomes
// their runs deliver (with the counts over a whole output made in the run),
// the work steps, and their titles, badges and status texts as pure
// functions, so the words are tested without widgets.

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/TextPack/TextPackCompute.h"
#include "Tinkerdesk/TextPack/TextPackLineSettings.h"

namespace tinkerdesk {

// ---------------------------------------------------------------------------
// Text wrap

struct TextWrapOutcome {
    TextPackOutcome outcome;
    std::int64_t lines = 0;    // as countLines counts them
    std::int64_t longest = 0;  // characters in the longest line

    friend bool operator==(const TextWrapOutcome&, const TextWrapOutcome&) = default;
};

namespace TextWrapScreenText {
inline const QString modeLabel = QStringLiteral("Mode");
inline const QString columnTitle = QStringLiteral("Column");
inline constexpr int columnMinimum = 8;
inline constexpr int columnMaximum = 1000;
inline const QString commonWidthsLabel = QStringLiteral("Common widths");
inline constexpr std::array<int, 5> commonWidths = {40, 72, 80, 100, 120};
inline const QString reflowTitle = QStringLiteral("Join Lines Before Wrapping");
inline const QString breakLongWordsTitle = QStringLiteral("Break Words Longer Than the Column");
inline const QString indentTitle = QStringLiteral("Indent");
inline const QString stripPrefixTitle = QStringLiteral("Strip Quote / Comment Prefix");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to wrap");

// "72 Columns".
QString commonWidthTitle(int width);
// "No Indent", then "2 Spaces", "4 Spaces", "8 Spaces".
std::vector<std::pair<QString, int>> indentChoices();
QString prefixPlaceholder(TextWrapMode mode);
QString prefixHelp(TextWrapMode mode);
// The options that differ from a fresh screen's, counting only the mode's
// own: joining off, breaking words and an indent (wrap); not stripping the
// prefix (unwrap).
int changedCount(const TextWrapOptions& options);
QString outputTitle(TextWrapMode mode);
QString outputLabel(TextWrapMode mode);
TextWrapMode swappedMode(TextWrapMode mode);
// The output's lines and its longest line in characters (cut at every LF).
TextWrapOutcome compute(const TextPackKey<TextWrapOptions>& key);
// "12 lines · longest 71 columns", or in wrap mode past the column
// "12 lines · longest 85 (a word is wider than 72)".
QString statusText(const TextWrapOptions& options, const TextWrapOutcome& result, const QLocale& locale);
StatusLineValues statusValues(bool inputEmpty, const TextWrapOptions& options, const TextWrapOutcome& result,
                              const QLocale& locale);
}  // namespace TextWrapScreenText

// ---------------------------------------------------------------------------
// Line filter

// What the line filter computation is keyed on: the mode, the filter rule
// (outer spaces always trimmed) and the duplicate-word scope.
struct LineFilterKeyOptions {
    LineFilterToolMode mode = LineFilterToolMode::filter;
    LineFilterOptions filter;
    DuplicateWordScope scope = DuplicateWordScope::consecutive;

    friend bool operator==(const LineFilterKeyOptions&, const LineFilterKeyOptions&) = default;
};

struct LineFilterOutcome {
    TextPackOutcome outcome;
    std::int64_t kept = 0;
    std::int64_t removed = 0;
    // Made by the screen's run, beside the engine's outcome.
    TextPackInputComparison compared;

    friend bool operator==(const LineFilterOutcome&, const LineFilterOutcome&) = default;
};

namespace LineFilterScreenText {
inline const QString modeLabel = QStringLiteral("Mode");
inline const QString keepLabel = QStringLiteral("Keep or remove matching lines");
inline const QString keepTitle = QStringLiteral("Keep");
inline const QString removeTitle = QStringLiteral("Remove");
inline const QString scopeTitle = QStringLiteral("Remove");
inline const QString matchTitle = QStringLiteral("Lines");
inline const QString matchLabel = QStringLiteral("Match lines");
inline const QString queryHelp = QStringLiteral("Esc clears");
inline const QString caseGlyph = QStringLiteral("Aa");
inline const QString caseHelp = QStringLiteral("Match case");
inline const QString anyOfGlyph = QStringLiteral("a,b");
inline const QString anyOfHelp = QStringLiteral("Any of several comma-separated terms");
inline const QString inputTitle = QStringLiteral("Lines");
inline const QString inputLabel = QStringLiteral("Lines to filter");
inline const QString outputLabel = QStringLiteral("Filtered lines");
inline const QString clearHint = QStringLiteral("Esc in the field clears the filter");
// The regex time budget of one whole run.
inline constexpr double regexSeconds = 3.0;

LineFilterKeyOptions keyOptions(const LineFilterSettings& settings);
LineFilterOutcome compute(const TextPackKey<LineFilterKeyOptions>& key, const CancellationToken& token);
// Whether the query field and the "a,b" toggle show for the rule.
bool showsQuery(const LineFilterSettings& settings);
bool showsAnyOf(const LineFilterSettings& settings);
QString queryPlaceholder(const LineFilterSettings& settings);
// "Kept", "Remaining" or "Output".
QString outputTitle(const LineFilterSettings& settings);
StatusLineValues statusValues(bool inputEmpty, const LineFilterSettings& settings, const LineFilterOutcome& result,
                              const QLocale& locale);
}  // namespace LineFilterScreenText

// ---------------------------------------------------------------------------
// Line prefix

struct LinePrefixOutcome {
    TextPackOutcome outcome;
    std::int64_t lines = 0;  // of the output, as countLines counts them

    friend bool operator==(const LinePrefixOutcome&, const LinePrefixOutcome&) = default;
};

namespace LinePrefixScreenText {
inline const QString prefixPlaceholder = QStringLiteral("Prefix");
inline const QString prefixHelp = QStringLiteral("Added before every line (\\t for a tab)");
inline const QString wrapTitle = QStringLiteral("Wrap");
inline const QString wrapHelp = QStringLiteral("Wrap each line in quotes or brackets");
inline const QString suffixPlaceholder = QStringLiteral("Suffix");
inline const QString suffixHelp = QStringLiteral("Added after every line (\\t for a tab)");
inline const QString numberTitle = QStringLiteral("Number Lines");
inline const QString numberingSymbol = QStringLiteral("number");
inline const QString numberingHelp = QStringLiteral("Start, step, padding and separator");
inline const QString skipEmptyTitle = QStringLiteral("Skip Empty Lines");
inline const QString trimLinesTitle = QStringLiteral("Trim Lines First");
inline const QString skipLastSuffixTitle = QStringLiteral("No Suffix on Last Line");
inline const QString escapeQuotesTitle = QStringLiteral("Escape Quotes Inside Lines");
inline const QString resetTitle = QStringLiteral("Reset Options");
inline const QString popoverTitle = QStringLiteral("Numbering");
inline const QString startTitle = QStringLiteral("Start");
inline const QString stepTitle = QStringLiteral("Step");
inline const QString paddingTitle = QStringLiteral("Padding");
inline const QString separatorTitle = QStringLiteral("Separator");
inline const QString separatorHelp = QStringLiteral("Between the number and the line");
inline const QString inputTitle = QStringLiteral("Lines");
inline const QString inputLabel = QStringLiteral("Lines input");
inline const QString outputTitle = QStringLiteral("Output");
inline const QString outputLabel = QStringLiteral("Lines with prefix and suffix");
inline const QString tabHint = QStringLiteral("\\t inserts a tab");
inline constexpr int startLimit = 1'000'000;
inline constexpr int stepLimit = 1'000;

// "1, 2…": the first two numbers in plain digits (the second saturating at
// the 64-bit bounds).
QString numberingButtonTitle(const LinePrefixOptions& options);
// Skipping empty lines off, trimming on, escaping on (at most 3).
int changedCount(const LinePrefixOptions& options);
LinePrefixOutcome compute(const TextPackKey<LinePrefixOptions>& key);
StatusLineValues statusValues(bool inputEmpty, const LinePrefixOutcome& result, const QLocale& locale);
}  // namespace LinePrefixScreenText

// ---------------------------------------------------------------------------
// Split and join

struct SplitJoinOutcome {
    TextPackOutcome outcome;
    std::int64_t outputLines = 0;
    std::int64_t inputLines = 0;

    friend bool operator==(const SplitJoinOutcome&, const SplitJoinOutcome&) = default;
};

namespace SplitJoinScreenText {
inline const QString modeLabel = QStringLiteral("Mode");
inline const QString customPlaceholder = QStringLiteral("Delimiter");
inline const QString customHelp = QStringLiteral("Any text; \\t and \\n allowed");
inline const QString regexPlaceholder = QStringLiteral("Regex");
inline const QString regexHelp = QStringLiteral("Split wherever this regular expression matches");
inline const QString keepParagraphsTitle = QStringLiteral("Keep Paragraphs");
inline const QString keepParagraphsHelp = QStringLiteral("Blank lines stay paragraph breaks");
inline const QString breakTitle = QStringLiteral("Break");
inline const QString wordsTitle = QStringLiteral("Words");
inline constexpr int wordsMinimum = 1;
inline constexpr int wordsMaximum = 10'000;
inline const QString afterPlaceholder = QStringLiteral("After");
inline const QString afterHelp = QStringLiteral("Break after every occurrence of this text");
inline const QString trimTitle = QStringLiteral("Trim Items");
inline const QString dropEmptyTitle = QStringLiteral("Drop Empty Items");
inline const QString quoteTitle = QStringLiteral("Quote Items");
inline const QString inputTitle = QStringLiteral("Input");
inline const QString inputLabel = QStringLiteral("Text to split or join");

// "Split On" or "Join With".
QString delimiterTitle(SplitJoinMode mode);
// The delimiters the mode's picker lists: every one, less "Regex" in join
// mode.
std::vector<SplitJoinDelimiter> delimiterChoices(SplitJoinMode mode);
// "No Quotes" and the three quote marks, with the text each stores.
std::vector<std::pair<QString, QString>> quoteChoices();
// Trim off, drop-empty off and a quote, in either mode.
int changedCount(const SplitJoinOptions& options);
bool swapDisabled(const SplitJoinOptions& options, const QString& output, bool working);
SplitJoinMode swappedMode(SplitJoinMode mode);
QString outputTitle(SplitJoinMode mode);
QString outputLabel(SplitJoinMode mode);
SplitJoinOutcome compute(const TextPackKey<SplitJoinOptions>& key, const CancellationToken& token);
StatusLineValues statusValues(bool inputEmpty, SplitJoinMode mode, const SplitJoinOutcome& result,
                              const QLocale& locale);
}  // namespace SplitJoinScreenText

// ---------------------------------------------------------------------------
// Whitespace

struct WhitespaceKeyOptions {
    WhitespaceFixSet fixes;
    std::int64_t tabWidth = 4;

    friend bool operator==(const WhitespaceKeyOptions&, const WhitespaceKeyOptions&) = default;
};

struct WhitespaceOutcome {
    QString output;
    std::map<WhitespaceFix, std::int64_t> changes;
    std::int64_t totalChanges = 0;

    friend bool operator==(const WhitespaceOutcome&, const WhitespaceOutcome&) = default;
};

namespace WhitespaceScreenText {
inline const QString tabWidthTitle = QStringLiteral("Tab Width");
inline constexpr std::array<int, 3> tabWidths = {2, 4, 8};
inline const QString presetsTitle = QStringLiteral("Presets");
inline const QString presetsSymbol = QStringLiteral("checklist");
inline const QString defaultsPreset = QStringLiteral("Defaults");
inline const QString everythingPreset = QStringLiteral("Everything");
inline const QString nonePreset = QStringLiteral("None");
inline const QString sectionTitle = QStringLiteral("Clean-ups");
inline const QString nothingChanged = QStringLiteral("\u2014");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to clean");
inline const QString outputTitle = QStringLiteral("Cleaned");
inline const QString outputLabel = QStringLiteral("Cleaned text");
inline const QString rerunHint = QStringLiteral("Apply to Input to run again");

WhitespaceKeyOptions keyOptions(const WhitespaceSettings& settings);
WhitespaceOutcome compute(const TextPackKey<WhitespaceKeyOptions>& key, const CancellationToken& token);
// "6 of 12 clean-ups on".
QString selectionText(std::size_t ticked);
QString tabWidthChoiceTitle(int width);
// Whether the tab width matters: a tab conversion is ticked.
bool showsTabWidth(const WhitespaceFixSet& fixes);
// The clean-up that covers this one, if any.
std::optional<WhitespaceFix> coveredBy(WhitespaceFix fix);
bool isCovered(WhitespaceFix fix, const WhitespaceFixSet& fixes);
QString rowHelp(WhitespaceFix fix, bool covered);
// The count beside a ticked clean-up, or nothing (unticked, empty input).
std::optional<QString> rowCount(bool ticked, bool inputEmpty, WhitespaceFix fix, const WhitespaceOutcome& result);
QString rowCountLabel(WhitespaceFix fix, const WhitespaceOutcome& result);
// "12 changes", nothing for an empty input.
std::optional<QString> sectionDetail(bool inputEmpty, const WhitespaceOutcome& result, const QLocale& locale);
bool applyDisabled(bool working, const WhitespaceOutcome& result);
StatusLineValues statusValues(bool inputEmpty, const WhitespaceOutcome& result);
}  // namespace WhitespaceScreenText

}  // namespace tinkerdesk
