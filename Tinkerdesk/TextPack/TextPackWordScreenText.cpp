#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

#include <algorithm>

#include "Tinkerdesk/StoredValues.h"
#include "Tinkerdesk/TextPack/TextPackControls.h"
#include "TinkerdeskKit/Platform/ByteCount.h"

namespace tinkerdesk {

namespace {

const QString middleDot = QStringLiteral(" \u00B7 ");

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

WordCounterSettings WordCounterSettings::read(const vantrell::VantrellDefaults& defaults) {
    WordCounterSettings s;
    s.ignoreStopWords = storedBool(defaults, TextPackKeys::wordCounterIgnoreStopWords, s.ignoreStopWords);
    s.readingWPM = storedInt(defaults, TextPackKeys::wordCounterReadingWPM, s.readingWPM);
    s.speakingWPM = storedInt(defaults, TextPackKeys::wordCounterSpeakingWPM, s.speakingWPM);
    return s;
}

namespace WordCounterScreenText {

WordCounterStats count(const QString& text, const WordCounterSettings& settings, const CancellationToken* token) {
    const QByteArray utf8 = text.toUtf8();
    return WordCounter::stats(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), topKeywords,
                              settings.ignoreStopWords, settings.readingWPM, settings.speakingWPM, token);
}

WordCounterStats compute(const TextPackKey<WordCounterSettings>& key, const CancellationToken& token) {
    return count(key.text, key.options, &token);
}

QString modeTitle(bool selectionMode) {
    return selectionMode ? QStringLiteral("Selection") : QStringLiteral("Whole Text");
}

QString modeLabel(bool selectionMode) {
    return selectionMode ? QStringLiteral("Counting the selection") : QStringLiteral("Counting the whole text");
}

QString resultTitle(bool selectionMode) {
    return selectionMode ? QStringLiteral("Selection") : QStringLiteral("Statistics");
}

int changedCount(const WordCounterSettings& settings) {
    const WordCounterSettings fresh;
    return int(settings.ignoreStopWords != fresh.ignoreStopWords) + int(settings.readingWPM != fresh.readingWPM) +
           int(settings.speakingWPM != fresh.speakingWPM);
}

QString speedTitle(int wordsPerMinute) { return QString::number(wordsPerMinute) + QStringLiteral(" Words per Minute"); }

std::vector<std::pair<QString, int>> speedChoices(const std::array<int, 4>& speeds) {
    std::vector<std::pair<QString, int>> choices;
    for (int speed : speeds) choices.emplace_back(speedTitle(speed), speed);
    return choices;
}

QString copyText(const WordCounterStats& whole, const std::optional<WordCounterStats>& selection) {
    if (whole.words < 1) return {};
    return fromStd(WordCounter::report(selection.value_or(whole)));
}

std::vector<StatCard> statCards(const WordCounterStats& f, const WordCounterSettings& settings, const QLocale& locale) {
    const auto grouped = [&locale](std::int64_t value) { return formatGroupedInteger(value, locale); };
    const auto speedHelp = [](std::int64_t wpm) {
        return QStringLiteral("At ") + QString::number(wpm) + QStringLiteral(" words per minute");
    };
    return {
        {QStringLiteral("Words"), grouped(f.words), std::nullopt},
        {QStringLiteral("Characters"), grouped(f.characters),
         QStringLiteral("Characters as people count them (an emoji is one)")},
        {QStringLiteral("Without Spaces"), grouped(f.charactersNoSpaces), std::nullopt},
        {QStringLiteral("Sentences"), grouped(f.sentences), std::nullopt},
        {QStringLiteral("Paragraphs"), grouped(f.paragraphs), std::nullopt},
        {QStringLiteral("Lines"), grouped(f.lines), std::nullopt},
        {QStringLiteral("Unique Words"), grouped(f.uniqueWords), std::nullopt},
        {QStringLiteral("Avg Word Length"), QString::asprintf("%.1f", f.averageWordLength),
         QStringLiteral("Letters per word")},
        {QStringLiteral("Reading Time"), fromStd(WordCounter::duration(f.readingSeconds)), speedHelp(settings.readingWPM)},
        {QStringLiteral("Speaking Time"), fromStd(WordCounter::duration(f.speakingSeconds)),
         speedHelp(settings.speakingWPM)},
    };
}

std::optional<QString> keywordsDetail(const WordCounterSettings& settings) {
    if (settings.ignoreStopWords) return stopWordsSkipped;
    return std::nullopt;
}

double barWidth(std::int64_t count, std::int64_t top, double trackWidth) {
    const double scale = static_cast<double>(std::max<std::int64_t>(top, 1));
    return std::max(2.0, trackWidth * static_cast<double>(count) / scale);
}

QString keywordCount(const WordCounterKeyword& keyword) {
    return QString::asprintf("%lld", static_cast<long long>(keyword.count));
}

QString keywordDensity(const WordCounterKeyword& keyword) { return QString::asprintf("%.1f%%", keyword.density); }

QString keywordLabel(const WordCounterKeyword& keyword) {
    return fromStd(keyword.word) + QStringLiteral(": ") + keywordCount(keyword) + QStringLiteral(" times, ") +
           QString::asprintf("%.1f", keyword.density) + QStringLiteral(" percent");
}

StatusLineValues statusValues(bool inputEmpty, const WordCounterStats& whole,
                              const std::optional<WordCounterStats>& selection, const QLocale& locale) {
    StatusLineValues values;
    if (whole.words >= 1) values.trailing = QStringLiteral("Select text to count part of it");
    if (inputEmpty) return values;
    const auto grouped = [&locale](std::int64_t value) { return formatGroupedInteger(value, locale); };
    if (selection) {
        values.ok = QStringLiteral("Selection: ") + grouped(selection->words) + QStringLiteral(" words") + middleDot +
                    grouped(selection->characters) + QStringLiteral(" characters of ") + grouped(whole.words) +
                    QStringLiteral(" words");
    } else {
        values.ok = grouped(whole.words) + QStringLiteral(" words") + middleDot + grouped(whole.characters) +
                    QStringLiteral(" characters") + middleDot + fromStd(ByteCount::format(whole.bytes));
    }
    return values;
}

}  // namespace WordCounterScreenText

}  // namespace tinkerdesk
