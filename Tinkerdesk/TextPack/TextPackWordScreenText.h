#pragma once
// What the text pack's word screens (word counter, word frequency, find and
// replace) keep, compute and say: their saved settings, the options their
// runs are keyed on, and their titles, badges, cards and status texts as
// pure functions, so the words are tested without widgets.

#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/TextPack/TextPackCompute.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Text/RegexCheatSheet.h"
#include "TinkerdeskKit/Text/WordFrequency.h"
#include "TinkerdeskKit/TextPack/FindReplace.h"
#include "TinkerdeskKit/TextPack/WordCounter.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

namespace TextPackKeys {
inline const QString wordCounterIgnoreStopWords = QStringLiteral("wordCounter.ignoreStopWords");
inline const QString wordCounterReadingWPM = QStringLiteral("wordCounter.readingWPM");
inline const QString wordCounterSpeakingWPM = QStringLiteral("wordCounter.speakingWPM");
inline const QString wordFrequencyUnit = QStringLiteral("wordFrequency.unit");
inline const QString wordFrequencyCaseFold = QStringLiteral("wordFrequency.caseFold");
inline const QString wordFrequencyIgnoreStopWords = QStringLiteral("wordFrequency.ignoreStopWords");
inline const QString wordFrequencyMinLength = QStringLiteral("wordFrequency.minLength");
inline const QString wordFrequencyIncludeDigits = QStringLiteral("wordFrequency.includeDigits");
}  // namespace TextPackKeys

// ---------------------------------------------------------------------------
// Word counter

// The word counter's saved settings; they are also what its runs are keyed
// on.
struct WordCounterSettings {
    bool ignoreStopWords = true;
    std::int64_t readingWPM = WordCounter::readingWPM;
    std::int64_t speakingWPM = WordCounter::speakingWPM;

    static WordCounterSettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const WordCounterSettings&, const WordCounterSettings&) = default;
};

namespace WordCounterScreenText {
// Selections of at most this many UTF-8 bytes are counted at once on the
// GUI thread; larger ones in the background.
inline constexpr std::int64_t synchronousSelectionBytes = 200'000;
inline constexpr int topKeywords = 10;
inline constexpr std::array<int, 4> readingSpeeds = {180, 238, 300, 400};
inline constexpr std::array<int, 4> speakingSpeeds = {110, 130, 150, 180};
inline const QString optionsHelp = QStringLiteral("Keyword and reading-time options");
inline const QString ignoreStopWordsTitle = QStringLiteral("Ignore Stop Words in Keywords");
inline const QString readingSpeedTitle = QStringLiteral("Reading Speed");
inline const QString speakingSpeedTitle = QStringLiteral("Speaking Speed");
inline const QString copyName = QStringLiteral("statistics");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to count");
inline const QString emptySymbol = QStringLiteral("textformat.123");
inline const QString emptyTitle = QStringLiteral("Counts appear as you type");
inline const QString keywordsTitle = QStringLiteral("Top Keywords");
inline const QString stopWordsSkipped = QStringLiteral("stop words skipped");
inline constexpr int sideBySideWidth = 560;
inline constexpr int paneMinimumWidth = 260;
inline constexpr int cardMinimumWidth = 116;
inline constexpr int barTrackWidth = 72;

// The figures of the whole text, or of the selection.
WordCounterStats count(const QString& text, const WordCounterSettings& settings,
                       const CancellationToken* token = nullptr);
WordCounterStats compute(const TextPackKey<WordCounterSettings>& key, const CancellationToken& token);

// "Selection" or "Whole Text", and what it speaks.
QString modeTitle(bool selectionMode);
QString modeLabel(bool selectionMode);
// "Selection" or "Statistics".
QString resultTitle(bool selectionMode);
// The options away from their defaults (at most 3).
int changedCount(const WordCounterSettings& settings);
// "238 Words per Minute".
QString speedTitle(int wordsPerMinute);
std::vector<std::pair<QString, int>> speedChoices(const std::array<int, 4>& speeds);
// The report of the figures shown, or nothing while the whole text has no
// word (which leaves the copy button off).
QString copyText(const WordCounterStats& whole, const std::optional<WordCounterStats>& selection);

struct StatCard {
    QString label;
    QString value;
    std::optional<QString> help;

    friend bool operator==(const StatCard&, const StatCard&) = default;
};
// The ten cards in order; the time cards' help gives the current speeds.
std::vector<StatCard> statCards(const WordCounterStats& figures, const WordCounterSettings& settings,
                                const QLocale& locale);
std::optional<QString> keywordsDetail(const WordCounterSettings& settings);
// The bar's width in a track of trackWidth for a count against the first
// keyword's: never below 2.
double barWidth(std::int64_t count, std::int64_t top, double trackWidth);
QString keywordCount(const WordCounterKeyword& keyword);
QString keywordDensity(const WordCounterKeyword& keyword);
QString keywordLabel(const WordCounterKeyword& keyword);
StatusLineValues statusValues(bool inputEmpty, const WordCounterStats& whole,
                              const std::optional<WordCounterStats>& selection, const QLocale& locale);
}  // namespace WordCounterScreenText

// ---------------------------------------------------------------------------
// Word frequency

// What the word frequency screen counts.
enum class WordFrequencyUnit : std::uint8_t { words, letters };
inline constexpr std::array<EnumRow<WordFrequencyUnit>, 2> wordFrequencyUnitTable{{
    {WordFrequencyUnit::words, "Words"},
    {WordFrequencyUnit::letters, "Letters"},
}};
inline constexpr std::string_view rawValue(WordFrequencyUnit v) noexcept { return enumRawValue(wordFrequencyUnitTable, v); }

// The saved settings; all five are in the run's key whatever the unit, so
// changing one the unit does not use still counts again.
struct WordFrequencySettings {
    WordFrequencyUnit unit = WordFrequencyUnit::words;
    bool caseFold = true;
    bool ignoreStopWords = false;
    std::int64_t minLength = 1;
    bool includeDigits = false;

    static WordFrequencySettings read(const vantrell::VantrellDefaults& defaults);
    friend bool operator==(const WordFrequencySettings&, const WordFrequencySettings&) = default;
};

// A column of the frequency table, which is also what it sorts by.
enum class FrequencyColumn : std::uint8_t { rank, item, count, percent };
inline constexpr int frequencyColumnCount = 4;

struct FrequencySortKey {
    FrequencyColumn column = FrequencyColumn::count;
    bool ascending = false;

    friend bool operator==(const FrequencySortKey&, const FrequencySortKey&) = default;
};
using FrequencySortOrder = std::vector<FrequencySortKey>;

namespace WordFrequencyScreenText {
inline const QString unitLabel = QStringLiteral("Count");
inline const QString caseFoldTitle = QStringLiteral("Ignore Case");
inline const QString stopWordsTitle = QStringLiteral("Skip Stop Words");
inline const QString stopWordsHelp = QStringLiteral("Leave out the, and, of, to\u2026 (English)");
inline const QString minLengthTitle = QStringLiteral("Minimum Length");
inline const QString includeDigitsTitle = QStringLiteral("Include Digits");
inline const QString copyName = QStringLiteral("frequency table as CSV");
inline const QString copyHelp = QStringLiteral("Copy as CSV (Ctrl+Shift+C)");
inline const QString saveSymbol = QStringLiteral("square.and.arrow.down");
inline const QString saveHelp = QStringLiteral("Save as CSV\u2026");
inline const QString saveLabel = QStringLiteral("Save frequency table as CSV");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to analyse");
inline const QString emptySymbol = QStringLiteral("chart.bar");
inline const QString sortHint = QStringLiteral("click a column to sort");
inline constexpr int sideBySideWidth = 560;
inline constexpr int inputMinimumWidth = 240;
inline constexpr int resultMinimumWidth = 280;

// A fresh screen's order: the count, highest first.
FrequencySortOrder initialSortOrder();
FrequencyTable compute(const TextPackKey<WordFrequencySettings>& key, const CancellationToken& token);
// The rows ordered by the keys in turn; rows equal under all of them keep
// their order (the engine's rank order).
std::vector<FrequencyRow> sortedRows(const std::vector<FrequencyRow>& rows, const FrequencySortOrder& order);
// The order after a click on a column's header: that column first (a
// column not sorted by yet starts ascending), the first one clicked again
// reversed.
FrequencySortOrder clickedColumn(const FrequencySortOrder& order, FrequencyColumn column);

// The menu's one option away from its default (the unit's own) counts 1.
int changedCount(const WordFrequencySettings& settings);
// "Any Length", then "2+ Letters" to "5+ Letters".
std::vector<std::pair<QString, int>> minLengthChoices();
QString paneTitle(WordFrequencyUnit unit);
// "12 rows", nothing without rows.
std::optional<QString> paneDetail(std::size_t rows, const QLocale& locale);
QString tableLabel(WordFrequencyUnit unit);
QString emptyTitle(bool inputEmpty, WordFrequencyUnit unit);
QString columnTitle(FrequencyColumn column, WordFrequencyUnit unit);
// The texts of a row's cells.
QString cellText(const FrequencyRow& row, FrequencyColumn column);
// The CSV of the rows in the order shown, and the name it is saved under.
QString csv(const std::vector<FrequencyRow>& rows, WordFrequencyUnit unit);
QString fileName(WordFrequencyUnit unit);
StatusLineValues statusValues(bool inputEmpty, const FrequencyTable& table, WordFrequencyUnit unit,
                              const QLocale& locale);
}  // namespace WordFrequencyScreenText

// ---------------------------------------------------------------------------
// Find and replace

// One run's result as the screen shows it: the output, the highlighted
// ranges (UTF-16 units of the output), and each rule's count and error.
struct FindReplaceOutcome {
    QString output;
    std::vector<RegexCheatSheet::TextRange> highlights;
    std::vector<std::int64_t> counts;
    std::vector<std::optional<QString>> errors;
    std::int64_t total = 0;

    friend bool operator==(const FindReplaceOutcome&, const FindReplaceOutcome&) = default;
};

namespace FindReplaceScreenText {
inline const QString addTitle = QStringLiteral("Add Rule");
inline const QString addSymbol = QStringLiteral("plus");
inline const QString addHelp = QStringLiteral("Add a rule; rules run top to bottom");
inline const QString clearTitle = QStringLiteral("Clear Rules");
inline const QString clearSymbol = QStringLiteral("xmark.circle");
inline const QString inputTitle = QStringLiteral("Text");
inline const QString inputLabel = QStringLiteral("Text to search");
inline const QString outputTitle = QStringLiteral("Result");
inline const QString outputLabel = QStringLiteral("Replaced text");
inline const QString enabledTitle = QStringLiteral("Enabled");
inline const QString arrowSymbol = QStringLiteral("arrow.right");
inline const QString errorSymbol = QStringLiteral("exclamationmark.triangle.fill");
inline const QString actionsSymbol = QStringLiteral("ellipsis");
inline const QString moveUpTitle = QStringLiteral("Move Up");
inline const QString moveDownTitle = QStringLiteral("Move Down");
inline const QString deleteTitle = QStringLiteral("Delete Rule");
inline const QString noFind = QStringLiteral("\u2014");
inline const QString findHint = QStringLiteral("type what to find; regex rules use $1 and \\n");
// Every rule's time budget, in seconds.
inline constexpr double ruleSeconds = 5.0;
inline constexpr int rowHeight = 24;
inline constexpr int rowSpacing = 4;
inline constexpr int visibleRows = 4;

// The four flag toggles of a row, in order.
struct FlagToggle {
    QString glyph;
    QString help;
    bool FindReplaceRule::*flag;
};
const std::vector<FlagToggle>& flagToggles();

FindReplaceOutcome compute(const TextPackKey<std::vector<FindReplaceRule>>& key, const CancellationToken& token);
// "1 rule, top to bottom", "3 rules, top to bottom".
QString ruleCountText(std::size_t rules);
// Off when the list is one rule without a find.
bool clearDisabled(const std::vector<FindReplaceRule>& rules);
bool applyDisabled(bool working, const FindReplaceOutcome& result);
// The list's height: four rows show without scrolling.
int listHeight(std::size_t rules);
StatusLineValues statusValues(bool inputEmpty, const std::vector<FindReplaceRule>& rules,
                              const FindReplaceOutcome& result);

// A row's texts; index counts from 0, the texts from 1.
QString enabledHelp(int index, bool enabled);
QString enabledLabel(int index);
QString findPlaceholder(bool isRegex);
QString findLabel(int index);
QString replacePlaceholder(bool isRegex);
QString replaceLabel(int index);
QString actionsLabel(int index);
// The count, or a dash without a find; and what it speaks.
QString countText(bool hasFind, std::int64_t count);
QString countHelp(std::int64_t count);
}  // namespace FindReplaceScreenText

}  // namespace tinkerdesk
