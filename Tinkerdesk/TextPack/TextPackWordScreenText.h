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
#include "TinkerdeskKit/TextPack/WordCounter.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

namespace TextPackKeys {
inline const QString wordCounterIgnoreStopWords = QStringLiteral("wordCounter.ignoreStopWords");
inline const QString wordCounterReadingWPM = QStringLiteral("wordCounter.readingWPM");
inline const QString wordCounterSpeakingWPM = QStringLiteral("wordCounter.speakingWPM");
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

}  // namespace tinkerdesk
