/*
 * Supplies the settings, computations and display texts behind three text screens: word counter,
 * word frequency, and find and replace. Saved settings are read into plain structs, a run's key
 * carries them together with the text into compute(), and the figures that come back are turned
 * into titles, cards, cells and status lines. The engine side works on UTF-8 and std::string, so
 * text is converted on the way in and again on the way out. The functions keep no state between
 * calls apart from one constant toggle table, so a result depends on the arguments alone.
 */
#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

#include <algorithm>

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "Tinkerdesk/Chrome/TextPackControls.h"
#include "TinkerdeskKit/Platform/ByteCount.h"
#include "Tinkerdesk/Foundation/CountedText.h"

namespace tinkerdesk {

namespace {

// Spaces are part of the separator. It joins the parts of the status texts and also several rule
// errors into one line.
const QString middleDot = QStringLiteral(" \u00B7 ");

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Starts from the struct's in-class defaults and hands each one on as the last argument of its
// lookup. changedCount() compares against the same defaults, so a new default needs changing in
// the struct alone.
WordCounterSettings WordCounterSettings::read(const vantrell::VantrellDefaults& defaults) {
    WordCounterSettings s;
    s.ignoreStopWords = storedBool(defaults, TextPackKeys::wordCounterIgnoreStopWords, s.ignoreStopWords);
    s.readingWPM = storedInt(defaults, TextPackKeys::wordCounterReadingWPM, s.readingWPM);
    s.speakingWPM = storedInt(defaults, TextPackKeys::wordCounterSpeakingWPM, s.speakingWPM);
    return s;
}

namespace WordCounterScreenText {

// Counts with or without a token: the default null suits a direct call for a short selection,
// while compute() passes its run's token.
WordCounterStats count(const QString& text, const WordCounterSettings& settings, const CancellationToken* token) {
    // The string_view below points into this array, so it has to stay a named local until stats()
    // has returned.
    const QByteArray utf8 = text.toUtf8();
    return WordCounter::stats(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), topKeywords,
                              settings.ignoreStopWords, settings.readingWPM, settings.speakingWPM, token);
}

// Takes both text and options from the key, not from the saved settings, so the figures belong to
// the key even if a setting changes during the run.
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

// Each comparison gives 0 or 1. With stop words counted, a changed reading speed and the default
// speaking speed, the sum is 1 + 1 + 0 = 2.
int changedCount(const WordCounterSettings& settings) {
    const WordCounterSettings fresh;
    return int(settings.ignoreStopWords != fresh.ignoreStopWords) + int(settings.readingWPM != fresh.readingWPM) +
           int(settings.speakingWPM != fresh.speakingWPM);
}

QString speedTitle(int wordsPerMinute) { return QString::number(wordsPerMinute) + QStringLiteral(" Words per Minute"); }

// The same number serves as the shown text and as the value to store, so the two cannot drift
// apart.
std::vector<std::pair<QString, int>> speedChoices(const std::array<int, 4>& speeds) {
    std::vector<std::pair<QString, int>> choices;
    for (int speed : speeds) choices.emplace_back(speedTitle(speed), speed);
    return choices;
}

// The whole text decides whether there is a report, and the selection only decides whose figures
// go in. A selection without words inside a text that has some therefore still gives a report.
QString copyText(const WordCounterStats& whole, const std::optional<WordCounterStats>& selection) {
    if (whole.words < 1) return {};
    return fromStd(WordCounter::report(selection.value_or(whole)));
}

// The durations come from the figures but the speeds in the help come from settings, so pass the
// settings the figures were counted with, or the help names a speed the time was not worked out
// at.
std::vector<StatCard> statCards(const WordCounterStats& f, const WordCounterSettings& settings, const QLocale& locale) {
    // Whole counts are grouped by the locale. The average word length below goes through asprintf,
    // which is not given the locale.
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

// No value means there is nothing to say beside the title, which differs from an empty text.
std::optional<QString> keywordsDetail(const WordCounterSettings& settings) {
    if (settings.ignoreStopWords) return stopWordsSkipped;
    return std::nullopt;
}

// Scales count against top. A count of 3 with a top of 12 in a track of 72 gives 18, and 1 of 100
// gives 0.72, which is raised to 2 so the bar stays visible. Nothing limits the upper end, so
// count must not exceed top if the bar is to stay inside its track.
double barWidth(std::int64_t count, std::int64_t top, double trackWidth) {
    // A top of 0 becomes 1, which keeps the division defined when there are no counts.
    const double scale = static_cast<double>(std::max<std::int64_t>(top, 1));
    return std::max(2.0, trackWidth * static_cast<double>(count) / scale);
}

// Written without grouping, so 1234 stays "1234", unlike the figures on the cards.
QString keywordCount(const WordCounterKeyword& keyword) {
    return QString::asprintf("%lld", static_cast<long long>(keyword.count));
}

// The density is taken as a percentage already, not as a fraction: 12.34 gives "12.3%". The
// doubled percent sign prints one.
QString keywordDensity(const WordCounterKeyword& keyword) { return QString::asprintf("%.1f%%", keyword.density); }

// Spells the row out in words instead of signs: "tea" with count 3 and density 12.34 gives "tea: 3
// times, 12.3 percent".
QString keywordLabel(const WordCounterKeyword& keyword) {
    return fromStd(keyword.word) + QStringLiteral(": ") + keywordCount(keyword) + QStringLiteral(" times, ") +
           QString::asprintf("%.1f", keyword.density) + QStringLiteral(" percent");
}

StatusLineValues statusValues(bool inputEmpty, const WordCounterStats& whole,
                              const std::optional<WordCounterStats>& selection, const QLocale& locale) {
    StatusLineValues values;
    // The hint depends on the figures and the counts depend on the input. It is set before the
    // early return, so it also shows for an empty input whose figures still hold words.
    if (whole.words >= 1) values.trailing = QStringLiteral("Select text to count part of it");
    if (inputEmpty) return values;
    // "words" also for one word, as the word counter's status is written.
    const auto grouped = [&locale](std::int64_t value) { return formatGroupedInteger(value, locale); };
    // With 12 words and 60 characters selected out of 300 words this reads "Selection: 12 words ·
    // 60 characters of 300 words". The size in bytes appears only for the whole text.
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

// ---------------------------------------------------------------------------

WordFrequencySettings WordFrequencySettings::read(const vantrell::VantrellDefaults& defaults) {
    WordFrequencySettings s;
    // The unit is matched through the table's raw texts, "Words" and "Letters", so those texts are
    // part of the saved format and not just labels.
    s.unit = storedRawValue(defaults, TextPackKeys::wordFrequencyUnit, wordFrequencyUnitTable, s.unit);
    s.caseFold = storedBool(defaults, TextPackKeys::wordFrequencyCaseFold, s.caseFold);
    s.ignoreStopWords = storedBool(defaults, TextPackKeys::wordFrequencyIgnoreStopWords, s.ignoreStopWords);
    s.minLength = storedInt(defaults, TextPackKeys::wordFrequencyMinLength, s.minLength);
    s.includeDigits = storedBool(defaults, TextPackKeys::wordFrequencyIncludeDigits, s.includeDigits);
    return s;
}

namespace WordFrequencyScreenText {

namespace {

// <0, 0 or >0 as a comes before, with or after b by the column, ascending.
int compareBy(const FrequencyRow& a, const FrequencyRow& b, FrequencyColumn column) {
    // Uses nothing but <, so one lambda serves the whole numbers and the percentages alike.
    const auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case FrequencyColumn::rank: return order(a.rank, b.rank);
    // compare() may return any negative or positive number, so it is brought to -1, 0 or 1. The
    // order is by bytes and not by locale: "Zoo" comes before "apple".
    case FrequencyColumn::item: return a.item.compare(b.item) < 0 ? -1 : (a.item == b.item ? 0 : 1);
    case FrequencyColumn::count: return order(a.count, b.count);
    case FrequencyColumn::percent: return order(a.percent, b.percent);
    }
    // Reached only by a value outside the enumerators, which then counts as a tie.
    return 0;
}

bool isLetters(WordFrequencyUnit unit) { return unit == WordFrequencyUnit::letters; }

}  // namespace

// The false means descending. With this single key, equal counts stay in the order the rows
// arrived in.
FrequencySortOrder initialSortOrder() { return {FrequencySortKey{FrequencyColumn::count, false}}; }

FrequencyTable compute(const TextPackKey<WordFrequencySettings>& key, const CancellationToken& token) {
    const TextPackInput input = textPackInput(key.text);
    // An oversized text ends here with the empty table. This function passes no message on, unlike
    // the find and replace run, which reports one.
    if (input.tooLarge) return FrequencyTable::empty();
    const WordFrequencySettings& o = key.options;
    // Each unit uses its own part of the settings: letters take the digits option, words take stop
    // words and minimum length, and both take case folding.
    if (isLetters(o.unit)) return WordFrequency::letters(input.view(), o.caseFold, o.includeDigits, &token);
    return WordFrequency::words(input.view(), o.caseFold, o.ignoreStopWords, o.minLength, true, &token);
}

// Sorts a copy and leaves the given rows alone. An empty order returns them as they came.
std::vector<FrequencyRow> sortedRows(const std::vector<FrequencyRow>& rows, const FrequencySortOrder& order) {
    // The sort moves pointers; each row is copied once, into its place.
    std::vector<const FrequencyRow*> placed(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) placed[i] = &rows[i];
    std::stable_sort(placed.begin(), placed.end(), [&order](const FrequencyRow* a, const FrequencyRow* b) {
        // The first key on which two rows differ decides. Sorting b 3, a 3, c 5 by count
        // descending and then item ascending gives c, a, b.
        for (const FrequencySortKey& key : order) {
            const int c = compareBy(*a, *b, key.column);
            if (c != 0) return key.ascending ? c < 0 : c > 0;
        }
        // Rows equal under all keys must compare as false both ways. The sort requires that, and
        // its stability then keeps their incoming order.
        return false;
    });
    std::vector<FrequencyRow> sorted;
    sorted.reserve(rows.size());
    for (const FrequencyRow* row : placed) sorted.push_back(*row);
    return sorted;
}

// Clicking item on {count descending} gives {item ascending, count descending}, and a second click
// turns item to descending. Clicking count after that gives {count descending, item descending}: a
// column already in the order comes to the front with its own direction kept, and the others
// follow as tie-breakers.
FrequencySortOrder clickedColumn(const FrequencySortOrder& order, FrequencyColumn column) {
    if (!order.empty() && order.front().column == column) {
        FrequencySortOrder reversed = order;
        reversed.front().ascending = !reversed.front().ascending;
        return reversed;
    }
    FrequencySortKey first{column, true};
    FrequencySortOrder next;
    for (const FrequencySortKey& key : order) {
        // Each entry for the clicked column is taken out here and put back once in front, so the
        // order does not grow with repeated clicks.
        if (key.column == column) first = key;
        else next.push_back(key);
    }
    next.insert(next.begin(), first);
    return next;
}

// Looks only at the option belonging to the unit, so the result is 0 or 1. Case folding and stop
// words are not counted, and a minimum length of 1 or less counts as unchanged.
int changedCount(const WordFrequencySettings& settings) {
    return isLetters(settings.unit) ? int(settings.includeDigits) : int(settings.minLength > 1);
}

// "Any Length" stands for 1, the default minimum, so choosing it brings changedCount() back to 0
// for words.
std::vector<std::pair<QString, int>> minLengthChoices() {
    std::vector<std::pair<QString, int>> choices{{QStringLiteral("Any Length"), 1}};
    for (int n = 2; n <= 5; ++n) choices.emplace_back(QString::number(n) + QStringLiteral("+ Letters"), n);
    return choices;
}

QString paneTitle(WordFrequencyUnit unit) {
    return isLetters(unit) ? QStringLiteral("Letter Frequency") : QStringLiteral("Word Frequency");
}

std::optional<QString> paneDetail(std::size_t rows, const QLocale& locale) {
    if (rows == 0) return std::nullopt;
    return formatGroupedInteger(static_cast<std::int64_t>(rows), locale) + QStringLiteral(" rows");
}

QString tableLabel(WordFrequencyUnit unit) {
    return isLetters(unit) ? QStringLiteral("Letter frequency table") : QStringLiteral("Word frequency table");
}

QString emptyTitle(bool inputEmpty, WordFrequencyUnit unit) {
    // An empty input is checked first, so the screen does not claim that nothing was found before
    // there is a text.
    if (inputEmpty) return QStringLiteral("Frequencies appear as you type");
    return isLetters(unit) ? QStringLiteral("No letters found") : QStringLiteral("No words found");
}

QString columnTitle(FrequencyColumn column, WordFrequencyUnit unit) {
    switch (column) {
    case FrequencyColumn::rank: return QStringLiteral("#");
    case FrequencyColumn::item: return isLetters(unit) ? QStringLiteral("Letter") : QStringLiteral("Word");
    case FrequencyColumn::count: return QStringLiteral("Count");
    case FrequencyColumn::percent: return QStringLiteral("%");
    }
    return {};
}

QString cellText(const FrequencyRow& row, FrequencyColumn column) {
    switch (column) {
    case FrequencyColumn::rank: return QString::asprintf("%lld", static_cast<long long>(row.rank));
    case FrequencyColumn::item: return fromStd(row.item);
    case FrequencyColumn::count: return QString::asprintf("%lld", static_cast<long long>(row.count));
    case FrequencyColumn::percent: return QString::asprintf("%.2f", row.percent);
    }
    return {};
}

// Writes the rows in the order given, so pass the result of sortedRows() to match the table on
// screen.
QString csv(const std::vector<FrequencyRow>& rows, WordFrequencyUnit unit) {
    return fromStd(WordFrequency::csv(rows, isLetters(unit) ? "letter" : "word"));
}

QString fileName(WordFrequencyUnit unit) {
    return isLetters(unit) ? QStringLiteral("letter-frequency.csv") : QStringLiteral("word-frequency.csv");
}

StatusLineValues statusValues(bool inputEmpty, const FrequencyTable& table, WordFrequencyUnit unit,
                              const QLocale& locale) {
    StatusLineValues values;
    // Set ahead of the check for an empty input, since the hint concerns the rows in the table and
    // not the text.
    if (!table.rows.empty()) values.trailing = sortHint;
    if (inputEmpty) return values;
    values.ok = CountedText::counted(formatGroupedInteger(table.total, locale), table.total,
                                     isLetters(unit) ? u"letter" : u"word") +
                middleDot + formatGroupedInteger(table.distinct(), locale) + QStringLiteral(" distinct");
    return values;
}

}  // namespace WordFrequencyScreenText

// ---------------------------------------------------------------------------

namespace FindReplaceScreenText {

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. Each entry holds a pointer to member, so one loop can read or set a rule's
// flag through rule.*toggle.flag.
const std::vector<FlagToggle>& flagToggles() {
    static const std::vector<FlagToggle> toggles = {
        {QStringLiteral(".*"), QStringLiteral("Regular expression"), &FindReplaceRule::isRegex},
        {QStringLiteral("Aa"), QStringLiteral("Match case"), &FindReplaceRule::caseSensitive},
        {QStringLiteral("ab|"), QStringLiteral("Whole words only"), &FindReplaceRule::wholeWord},
        {QStringLiteral("AB"), QStringLiteral("Preserve case (Colour \u2192 Color, COLOUR \u2192 COLOR)"),
         &FindReplaceRule::preserveCase},
    };
    return toggles;
}

FindReplaceOutcome compute(const TextPackKey<std::vector<FindReplaceRule>>& key, const CancellationToken& token) {
    FindReplaceOutcome outcome;
    const TextPackInput input = textPackInput(key.text);
    // The outcome then holds one error, no counts and a total of 0, which also keeps
    // applyDisabled() true.
    if (input.tooLarge) {
        outcome.errors.push_back(input.tooLarge);
        return outcome;
    }
    const FindReplaceResult result = FindReplace::apply(input.view(), key.options, &token, ruleSeconds);
    outcome.output = textPackQt(result.output);
    outcome.highlights.reserve(result.highlights.size());
    // The engine's ranges become start and length pairs, so a range starting at 4 with length 5 is
    // stored as {4, 5}.
    for (const RegexTool::RegexRange& range : result.highlights)
        outcome.highlights.push_back({static_cast<std::int64_t>(range.start), static_cast<std::int64_t>(range.length())});
    outcome.counts = result.counts;
    // Entries without an error are kept as empty ones. statusValues() takes the rule's number from
    // the position, so dropping them would blame the wrong rule.
    for (const auto& error : result.errors)
        outcome.errors.push_back(error ? std::optional<QString>(fromStd(*error)) : std::nullopt);
    outcome.total = result.total();
    return outcome;
}

QString ruleCountText(std::size_t rules) {
    if (rules == 1) return QStringLiteral("1 rule, top to bottom");
    return QString::number(rules) + QStringLiteral(" rules, top to bottom");
}

// The size is tested first, so front() is not called on an empty list, for which the result is
// false. The one rule's flags and replacement play no part.
bool clearDisabled(const std::vector<FindReplaceRule>& rules) { return rules.size() == 1 && rules.front().find.empty(); }

// A total of 0 covers a run without matches as well as a fresh outcome.
bool applyDisabled(bool working, const FindReplaceOutcome& result) { return working || result.total == 0; }

// Gaps lie only between rows: 1 rule gives 24, and 4 or more give 24 * 4 + 4 * 3 = 108. Without
// rules the height is 0, as the formula would give -4.
int listHeight(std::size_t rules) {
    // The limit is applied before the cast, so a large count cannot overflow int.
    const int m = static_cast<int>(std::min<std::size_t>(rules, visibleRows));
    return m == 0 ? 0 : rowHeight * m + rowSpacing * (m - 1);
}

StatusLineValues statusValues(bool inputEmpty, const std::vector<FindReplaceRule>& rules,
                              const FindReplaceOutcome& result) {
    StatusLineValues values;
    // This local hides the constant of the same name, the dash used by countText(). all_of is true
    // for an empty list, so having no rules shows the hint too.
    const bool noFind =
        std::all_of(rules.begin(), rules.end(), [](const FindReplaceRule& rule) { return rule.find.empty(); });
    if (noFind) values.trailing = findHint;
    if (!inputEmpty && !noFind)
        values.ok = result.total == 0 ? QStringLiteral("No matches") : fromStd(textPackPlural(result.total, "replacement"));
    QStringList errors;
    for (std::size_t i = 0; i < result.errors.size(); ++i) {
        if (!result.errors[i]) continue;
        // With two or more rules an error at index 1 starts with "Rule 2: ", while a single rule
        // needs no number. The message is added after arg(), so a "%1" inside it stays as it is.
        errors << (rules.size() >= 2 ? QStringLiteral("Rule %1: ").arg(i + 1) + *result.errors[i] : *result.errors[i]);
    }
    if (!errors.isEmpty()) values.errorText = errors.join(middleDot);
    return values;
}

QString enabledHelp(int index, bool enabled) {
    return QStringLiteral("Rule %1").arg(index + 1) + (enabled ? QStringLiteral(" is on") : QStringLiteral(" is off"));
}

QString enabledLabel(int index) { return QStringLiteral("Rule %1 enabled").arg(index + 1); }

QString findPlaceholder(bool isRegex) { return isRegex ? QStringLiteral("Regex") : QStringLiteral("Find"); }

QString findLabel(int index) { return QStringLiteral("Rule %1 find").arg(index + 1); }

QString replacePlaceholder(bool isRegex) {
    // The doubled backslash puts the two characters \n on screen, not a line break.
    return isRegex ? QStringLiteral("Replace \u2014 $1, \\n") : QStringLiteral("Replace with");
}

QString replaceLabel(int index) { return QStringLiteral("Rule %1 replacement").arg(index + 1); }

QString actionsLabel(int index) { return QStringLiteral("Rule %1 actions").arg(index + 1); }

// A rule with something to find shows "0" when nothing matched, while the dash means there was
// nothing to look for.
QString countText(bool hasFind, std::int64_t count) { return hasFind ? QString::number(count) : noFind; }

QString countHelp(std::int64_t count) {
    return count == 1 ? QStringLiteral("1 replacement") : QString::number(count) + QStringLiteral(" replacements");
}

}  // namespace FindReplaceScreenText

}  // namespace tinkerdesk
