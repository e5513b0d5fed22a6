/*
 * Checks the texts, settings and calculations behind the word counter, word frequency and find and
 * replace screens, mostly without building a widget. Settings and rule lists run over a temporary
 * settings file, where missing or damaged values must fall back to defaults. The selection counter
 * runs on a real thread pool, so its tests first let the pool finish and then deliver the posted
 * results before they look at the figures. The text functions are mostly pure and are compared
 * with exact strings, with the locale passed in where numbers are grouped. The last tests check
 * symbol names and send odd texts through all three calculations.
 */
#include "Tinkerdesk/TextPack/TextPackWordScreenText.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/TextPack/FindReplaceRulesState.h"
#include "Tinkerdesk/TextPack/WordCounterSelection.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "Tinkerdesk/TextPack/TextPackLineScreenText.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellSymbols.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// Passed to the functions that group digits, so "1,234" does not depend on the locale of the
// machine that runs the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The folder is declared before the settings because their file path comes from it, and because it
// must outlive them: members are destroyed from last to first.
struct Store {
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

// A value that cannot be read falls back alone, without touching the others. The text "110" is
// accepted as a number, while "fast" and 1.5 are not and leave the default speeds.
TEST(WordCounterScreenText, SettingsReadTheirDefaultsForMissingAndDamagedValues) {
    const struct {
        const char* what;
        // An invalid QVariant means that the key is not written at all, which is how a missing
        // value differs from a damaged one in this table.
        QVariant stopWords, reading, speaking;
        // Empty braces stand for the defaults, which the other rows show to be stop words ignored,
        // 238 words per minute for reading and 150 for speaking.
        WordCounterSettings expected;
    } cases[] = {
        {"nothing stored", {}, {}, {}, {}},
        {"stored values", false, 300, QStringLiteral("110"), {false, 300, 110}},
        {"values of other types", QStringLiteral("maybe"), QStringLiteral("fast"), 1.5, {}},
        // A speed outside the menu's choices is used as stored.
        {"a speed no choice names", {}, 90, {}, {true, 90, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        if (c.stopWords.isValid()) store.defaults.setValue(TextPackKeys::wordCounterIgnoreStopWords, c.stopWords);
        if (c.reading.isValid()) store.defaults.setValue(TextPackKeys::wordCounterReadingWPM, c.reading);
        if (c.speaking.isValid()) store.defaults.setValue(TextPackKeys::wordCounterSpeakingWPM, c.speaking);
        EXPECT_EQ(WordCounterSettings::read(store.defaults), c.expected);
    }
}

TEST(WordCounterScreenText, ModeHeaderAndBadgeTexts) {
    EXPECT_EQ(WordCounterScreenText::modeTitle(false), QStringLiteral("Whole Text"));
    EXPECT_EQ(WordCounterScreenText::modeTitle(true), QStringLiteral("Selection"));
    EXPECT_EQ(WordCounterScreenText::modeLabel(false), QStringLiteral("Counting the whole text"));
    EXPECT_EQ(WordCounterScreenText::modeLabel(true), QStringLiteral("Counting the selection"));
    EXPECT_EQ(WordCounterScreenText::resultTitle(false), QStringLiteral("Statistics"));
    EXPECT_EQ(WordCounterScreenText::resultTitle(true), QStringLiteral("Selection"));
    // The badge counts how many of the three settings differ from true, 238 and 150. {false, 300,
    // 150} differs in two, {false, 400, 180} in three.
    const struct {
        WordCounterSettings settings;
        int changed;
    } badges[] = {
        {{}, 0}, {{false, 238, 150}, 1}, {{false, 300, 150}, 2}, {{true, 238, 110}, 1}, {{false, 400, 180}, 3},
    };
    for (const auto& b : badges) EXPECT_EQ(WordCounterScreenText::changedCount(b.settings), b.changed);
    const auto reading = WordCounterScreenText::speedChoices(WordCounterScreenText::readingSpeeds);
    ASSERT_EQ(reading.size(), 4u);
    // The second choice is the default speed, so a fresh setting has an entry in the menu.
    EXPECT_EQ(reading[1], std::make_pair(QStringLiteral("238 Words per Minute"), 238));
    // The figure is written without grouping: 1000, not 1,000.
    EXPECT_EQ(WordCounterScreenText::speedTitle(1000), QStringLiteral("1000 Words per Minute"));
}

TEST(WordCounterScreenText, CardsShowTheFiguresAndTheCurrentSpeeds) {
    // Only four figures are set; the others keep their initial values, and the checks below read
    // values only from cards whose figure was set.
    WordCounterStats figures;
    figures.words = 1234;
    figures.characters = 5678;
    figures.averageWordLength = 4.26;
    figures.readingSeconds = 45;
    const std::vector<WordCounterScreenText::StatCard> cards =
        WordCounterScreenText::statCards(figures, {true, 400, 110}, english);
    ASSERT_EQ(cards.size(), 10u);
    const QStringList labels = {"Words", "Characters", "Without Spaces", "Sentences", "Paragraphs",
                                "Lines", "Unique Words", "Avg Word Length", "Reading Time", "Speaking Time"};
    // The order of the cards is fixed, and the checks by index below rely on it.
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i].label, labels[static_cast<qsizetype>(i)]);
    EXPECT_EQ(cards[0].value, QStringLiteral("1,234"));
    EXPECT_EQ(cards[1].help, QStringLiteral("Characters as people count them (an emoji is one)"));
    // A card without an explanation has no help value, as opposed to an empty string.
    EXPECT_EQ(cards[2].help, std::nullopt);
    // Rounded to one decimal place: 4.26 becomes 4.3.
    EXPECT_EQ(cards[7].value, QStringLiteral("4.3"));
    EXPECT_EQ(cards[7].help, QStringLiteral("Letters per word"));
    EXPECT_EQ(cards[8].value, QStringLiteral("45 s"));
    EXPECT_EQ(cards[8].help, QStringLiteral("At 400 words per minute"));
    EXPECT_EQ(cards[9].help, QStringLiteral("At 110 words per minute"));
    // The grouping is the locale's.
    EXPECT_EQ(WordCounterScreenText::statCards(figures, {}, QLocale(QLocale::German, QLocale::Germany))[0].value,
              QStringLiteral("1.234"));
}

// The density keeps one decimal place, so 12.345 shows as 12.3, both in the row and in the spoken
// label, where the percent sign is written out as a word.
TEST(WordCounterScreenText, KeywordRowsAndTheirBars) {
    const WordCounterKeyword keyword{"it\u2019s", 3, 12.345};
    EXPECT_EQ(WordCounterScreenText::keywordCount(keyword), QStringLiteral("3"));
    EXPECT_EQ(WordCounterScreenText::keywordDensity(keyword), QStringLiteral("12.3%"));
    EXPECT_EQ(WordCounterScreenText::keywordLabel(keyword), QStringLiteral("it\u2019s: 3 times, 12.3 percent"));
    // The width is 72 * count / top, never below 2, with a top of 0 treated as 1. So 3 of 6 gives
    // 36, 1 of 1000 would be 0.072 and is raised to 2, and 5 over a top of 0 gives 360. No upper
    // limit applies, so callers pass the largest count as the top.
    const struct {
        std::int64_t count, top;
        double width;
    } bars[] = {{6, 6, 72}, {3, 6, 36}, {1, 1000, 2}, {0, 0, 2}, {5, 0, 360}};
    for (const auto& b : bars) EXPECT_DOUBLE_EQ(WordCounterScreenText::barWidth(b.count, b.top, 72), b.width);
    EXPECT_EQ(WordCounterScreenText::keywordsDetail({true, 238, 150}), QStringLiteral("stop words skipped"));
    // With stop words counted there is nothing to mention, so the detail is absent and not an
    // empty text.
    EXPECT_EQ(WordCounterScreenText::keywordsDetail({false, 238, 150}), std::nullopt);
}

TEST(WordCounterScreenText, StatusInBothModesAndTheCopiedReport) {
    WordCounterStats one;
    one.words = 1;
    one.characters = 5;
    one.bytes = 5;
    WordCounterStats big;
    big.words = 12'345;
    big.characters = 67'890;
    // Shows as 1.5 MB, so the size is in decimal units: a megabyte is a million bytes here.
    big.bytes = 1'500'000;
    WordCounterStats part;
    part.words = 2;
    part.characters = 9;
    const QString dot = QStringLiteral(" \u00B7 ");
    const QString hint = QStringLiteral("Select text to count part of it");
    // Four rules show in this table. An empty input gives an empty status line. A text with no
    // words counted yet shows zeros and no hint. The noun stays plural even for one word. With a
    // selection the line gives the part's words and characters followed by the words of the whole
    // text, and leaves the byte size out.
    const struct {
        const char* what;
        bool inputEmpty;
        WordCounterStats whole;
        // No value means that the whole text is being counted; a value switches the line to
        // selection mode.
        std::optional<WordCounterStats> selection;
        StatusLineValues expected;
    } cases[] = {
        {"empty input", true, WordCounterStats::empty(), std::nullopt, {}},
        // The first count of a large paste has not landed yet.
        {"before the first count", false, WordCounterStats::empty(), std::nullopt,
         {QStringLiteral("0 words") + dot + QStringLiteral("0 characters") + dot + QStringLiteral("0 bytes"), {}, {}, {}}},
        {"one word", false, one, std::nullopt,
         {QStringLiteral("1 words") + dot + QStringLiteral("5 characters") + dot + QStringLiteral("5 bytes"), {}, {}, hint}},
        {"grouped figures and a file-style size", false, big, std::nullopt,
         {QStringLiteral("12,345 words") + dot + QStringLiteral("67,890 characters") + dot + QStringLiteral("1.5 MB"), {},
          {}, hint}},
        {"a selection", false, big, part,
         {QStringLiteral("Selection: 2 words") + dot + QStringLiteral("9 characters of 12,345 words"), {}, {}, hint}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WordCounterScreenText::statusValues(c.inputEmpty, c.whole, c.selection, english), c.expected);
    }
    // The report is the selection's in selection mode, and nothing while the
    // whole text has no word.
    EXPECT_EQ(WordCounterScreenText::copyText(WordCounterStats::empty(), std::nullopt), QString());
    // The whole text decides first: while it has no words even a selection with 2 words copies
    // nothing.
    EXPECT_EQ(WordCounterScreenText::copyText(WordCounterStats::empty(), part), QString());
    EXPECT_EQ(WordCounterScreenText::copyText(big, std::nullopt), QString::fromStdString(WordCounter::report(big)));
    EXPECT_EQ(WordCounterScreenText::copyText(big, part), QString::fromStdString(WordCounter::report(part)));
}

// ---------------------------------------------------------------------------

// A selection helper on a pool of its own, with a short quiet period.
struct Selection {
    // Declared before the helper that is given a reference to it, so it is built first and
    // destroyed last.
    LiveComputePool pool;
    WordCounterSelection selection{pool, 1ms};
    int changes = 0;

    Selection() {
        // Counts the signals, so a test can tell a result that was published once from one that
        // was published twice or not at all.
        QObject::connect(&selection, &WordCounterSelection::changed, [this] { ++changes; });
    }
    // Runs before the members are destroyed, so no count is still running when the helper goes
    // away.
    ~Selection() { pool.waitForDone(); }
    void select(const QString& text, qsizetype location, qsizetype length) {
        // The text is passed as a function and not as a string, so it is cut out only if the
        // helper asks for it. The total length goes along so that the range can be judged without
        // it.
        selection.select(location, length, text.size(), [&] { return text.mid(location, length); }, {});
    }
    // The steps depend on their order: the pool ends its jobs, then the results they posted are
    // delivered, then the event loop runs until nothing is pending. The last wait also covers a
    // count whose quiet period had not ended when the pool was found idle.
    void settle() {
        pool.waitForDone();
        deliverPostedEvents();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !selection.isPending(); }, 3000));
    }
    // Minus one stands for no figures, so that a selection with zero words can be told from a
    // cleared one.
    std::int64_t words() const { return selection.stats() ? selection.stats()->words : -1; }
};

// A text past the synchronous limit: `words` words of 9 bytes each.
QString largeText(int words) { return QStringLiteral("abcdefgh ").repeated(words); }

TEST(WordCounterSelection, CountsASmallSelectionAtOnceAndClearsOnAnEmptyOrStrayRange) {
    Selection s;
    const QString text = QStringLiteral("one two three four");
    // Nine units from place 4 are "two three", two words.
    s.select(text, 4, 9);
    EXPECT_EQ(s.words(), 2);
    // A small selection is counted within the call itself; nothing was handed to the pool, and no
    // waiting is needed before reading it.
    EXPECT_EQ(s.selection.backgroundRuns(), 0u);
    // Each range is invalid or empty for a text of 18 units; 10 + 20 reaches 30, well past the
    // end.
    const struct {
        const char* what;
        qsizetype location, length;
    } clearing[] = {{"a caret", 3, 0}, {"a negative length", 3, -1}, {"past the end", 10, 20}, {"no location", -1, 4}};
    for (const auto& c : clearing) {
        SCOPED_TRACE(c.what);
        // Puts figures back before each case, since otherwise only the first one would have
        // something to clear.
        s.select(text, 4, 9);
        ASSERT_TRUE(s.selection.stats());
        bool asked = false;
        // The function notes whether it was called: a range that fails the check must be dropped
        // before any text is copied.
        s.selection.select(c.location, c.length, text.size(), [&] { asked = true; return QString(); }, {});
        EXPECT_FALSE(s.selection.stats());
        EXPECT_FALSE(asked);
    }
}

TEST(WordCounterSelection, ALargeSelectionShowsWhenItsCountEndsAndKeepsThePreviousFiguresMeanwhile) {
    Selection s;
    const QString text = QStringLiteral("one two ") + largeText(30'000);
    // Counts "one two" at once, which gives the old figures that must stay visible during the long
    // count.
    s.select(text, 0, 7);
    ASSERT_EQ(s.words(), 2);
    s.select(text, 0, text.size());
    EXPECT_TRUE(s.selection.isPending());
    // Still the count of the earlier selection. Clearing it at the start would make the figures
    // flicker while a long selection is counted.
    EXPECT_EQ(s.words(), 2);
    s.settle();
    // The two leading words plus 30,000 repeated ones.
    EXPECT_EQ(s.words(), 30'002);
    // Exactly the limit in bytes still counts at once.
    const QString limit(static_cast<qsizetype>(WordCounterScreenText::synchronousSelectionBytes), QLatin1Char('a'));
    // The letter a is one byte in UTF-8, so the number of units equals the number of bytes and the
    // text sits exactly on the limit. Without a blank it is one word.
    s.select(limit, 0, limit.size());
    EXPECT_FALSE(s.selection.isPending());
    EXPECT_EQ(s.words(), 1);
}

TEST(WordCounterSelection, ANewerSelectionOrAnEditCancelsThePendingCount) {
    const QString text = largeText(40'000);
    {
        SCOPED_TRACE("two large selections: only the newest publishes");
        Selection s;
        s.select(text, 0, text.size());
        // Thirty thousand words of 9 units each, out of 40,000, so the final figure tells which of
        // the two selections was published.
        s.select(text, 0, 9 * 30'000);
        s.settle();
        EXPECT_EQ(s.words(), 30'000);
        // One signal for two requests: the first count must be dropped silently and not shown for
        // a moment before the second.
        EXPECT_EQ(s.changes, 1);
    }
    {
        SCOPED_TRACE("a small selection after a large one");
        Selection s;
        s.select(text, 0, text.size());
        // 8 + 1 + 8 units, two words with the blank between them. This one is counted at once,
        // although a long count is still waiting.
        s.select(text, 0, 17);
        EXPECT_FALSE(s.selection.isPending());
        // Gives the cancelled count the time to arrive, so that the check after it would see it
        // overwrite the small selection's figures.
        s.settle();
        EXPECT_EQ(s.words(), 2);
    }
    {
        SCOPED_TRACE("an edit");
        Selection s;
        s.select(text, 0, text.size());
        s.selection.clear();
        EXPECT_FALSE(s.selection.isPending());
        s.settle();
        EXPECT_FALSE(s.selection.stats());
        // No figures were shown before the clear, so neither the clear nor the cancelled count has
        // anything to announce.
        EXPECT_EQ(s.changes, 0);
    }
}

// ---------------------------------------------------------------------------

TEST(WordFrequencyScreenText, SettingsReadTheirDefaultsForMissingAndDamagedValues) {
    // Each row writes at most one key. The expected settings list unit, case folding, stop words
    // ignored, shortest length and digits included, with the defaults words, true, false, 1 and
    // false. The unit is matched exactly, so "Letters" is accepted and "letters" is not, while
    // "YES" does read as true and a length of 9 is kept though no menu choice offers it.
    const struct {
        const char* what;
        // A pointer, so that a null can stand for a store where nothing was written.
        const QString* key;
        QVariant value;
        WordFrequencySettings expected;
    } cases[] = {
        {"nothing stored", nullptr, {}, {}},
        {"letters", &TextPackKeys::wordFrequencyUnit, QStringLiteral("Letters"), {WordFrequencyUnit::letters}},
        {"a raw value in another case", &TextPackKeys::wordFrequencyUnit, QStringLiteral("letters"), {}},
        {"a number for the unit", &TextPackKeys::wordFrequencyUnit, 1, {}},
        {"case folding off", &TextPackKeys::wordFrequencyCaseFold, false, {WordFrequencyUnit::words, false}},
        {"a length as text", &TextPackKeys::wordFrequencyMinLength, QStringLiteral("4"),
         {WordFrequencyUnit::words, true, false, 4}},
        {"a length no choice names", &TextPackKeys::wordFrequencyMinLength, 9, {WordFrequencyUnit::words, true, false, 9}},
        {"a length that is no number", &TextPackKeys::wordFrequencyMinLength, QStringLiteral("long"), {}},
        {"digits", &TextPackKeys::wordFrequencyIncludeDigits, QStringLiteral("YES"),
         {WordFrequencyUnit::words, true, false, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        if (c.key) store.defaults.setValue(*c.key, c.value);
        EXPECT_EQ(WordFrequencySettings::read(store.defaults), c.expected);
    }
}

// Reduces the rows to their items, so that a comparison shows content and order without counts and
// ranks.
std::vector<std::string> items(const std::vector<FrequencyRow>& rows) {
    std::vector<std::string> out;
    for (const FrequencyRow& row : rows) out.push_back(row.item);
    return out;
}

TEST(WordFrequencyScreenText, CountsWordsOrLettersAsTheSettingsSay) {
    // Calls the same function that computes the table, directly and with a new token that nobody
    // cancels, so the result is there when the call returns.
    const auto run = [](const QString& text, const WordFrequencySettings& settings) {
        return WordFrequencyScreenText::compute(TextPackKey<WordFrequencySettings>{0, text, settings}, CancellationToken());
    };
    const FrequencyTable five = run(QStringLiteral("The cat and the dog"), {});
    // "the" comes first with 2, both spellings folded together. The other three have 1 each and
    // follow in alphabetical order.
    EXPECT_EQ(items(five.rows), (std::vector<std::string>{"the", "and", "cat", "dog"}));
    EXPECT_EQ(five.total, 5);
    WordFrequencySettings stopWords;
    stopWords.ignoreStopWords = true;
    const FrequencyTable two = run(QStringLiteral("The cat and the dog"), stopWords);
    EXPECT_EQ(items(two.rows), (std::vector<std::string>{"cat", "dog"}));
    // The share is taken of the words that are left after the stop words: 1 of 2 is 50.00, not 1
    // of 5.
    EXPECT_EQ(WordFrequencyScreenText::cellText(two.rows[0], FrequencyColumn::percent), QStringLiteral("50.00"));
    // Numbers are never words; they are letters only with digits included.
    EXPECT_TRUE(run(QStringLiteral("12 3.5 1,000"), {}).rows.empty());
    WordFrequencySettings letters{WordFrequencyUnit::letters};
    EXPECT_TRUE(run(QStringLiteral("12 345"), letters).rows.empty());
    letters.includeDigits = true;
    // Each digit is an item of its own and the blank is not counted, so "12 345" has a total of 5.
    EXPECT_EQ(run(QStringLiteral("12 345"), letters).total, 5);
    letters.caseFold = false;
    letters.includeDigits = false;
    // Without case folding the two forms are separate rows with equal counts, and the capital
    // letter sorts first.
    EXPECT_EQ(items(run(QStringLiteral("aA"), letters).rows), (std::vector<std::string>{"A", "a"}));
    WordFrequencySettings four;
    four.minLength = 4;
    const FrequencyTable longer = run(QStringLiteral("a bird and a horse"), four);
    EXPECT_EQ(items(longer.rows), (std::vector<std::string>{"bird", "horse"}));
    // Words that are too short are left out of the total as well as out of the rows.
    EXPECT_EQ(longer.total, 2);
}

TEST(WordFrequencyScreenText, HeaderClicksRewriteTheOrderAndSortingIsStable) {
    // The fields are item, count, percent and rank. Three rows tie on count and percent, so the
    // order of ties is visible in each step.
    const std::vector<FrequencyRow> engine = {
        {"the", 2, 40, 1}, {"and", 1, 20, 2}, {"cat", 1, 20, 3}, {"dog", 1, 20, 4}};
    using C = FrequencyColumn;
    // The flag is true for ascending. Clicking the first column flips it. Clicking another column
    // moves it to the front with the direction it had, or ascending if it is new, and the rest
    // keep their order behind it. So rank, which was clicked twice, stays descending when item is
    // put before it.
    const struct {
        C clicked;
        FrequencySortOrder order;
        std::vector<std::string> shown;
    } steps[] = {
        // The first column clicked again reverses; ties keep the engine's order.
        {C::count, {{C::count, true}}, {"and", "cat", "dog", "the"}},
        {C::rank, {{C::rank, true}, {C::count, true}}, {"the", "and", "cat", "dog"}},
        {C::rank, {{C::rank, false}, {C::count, true}}, {"dog", "cat", "and", "the"}},
        {C::item, {{C::item, true}, {C::rank, false}, {C::count, true}}, {"and", "cat", "dog", "the"}},
        // A column already sorted by comes first with its direction.
        {C::count, {{C::count, true}, {C::item, true}, {C::rank, false}}, {"and", "cat", "dog", "the"}},
        {C::count, {{C::count, false}, {C::item, true}, {C::rank, false}}, {"the", "and", "cat", "dog"}},
        {C::percent, {{C::percent, true}, {C::count, false}, {C::item, true}, {C::rank, false}},
         {"and", "cat", "dog", "the"}},
    };
    FrequencySortOrder order = WordFrequencyScreenText::initialSortOrder();
    // The table opens with the largest counts first.
    ASSERT_EQ(order, (FrequencySortOrder{{C::count, false}}));
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        // Each step starts from the order that the previous one left, so the rows of the table
        // cannot be moved or removed on their own.
        order = WordFrequencyScreenText::clickedColumn(order, s.clicked);
        EXPECT_EQ(order, s.order);
        EXPECT_EQ(items(WordFrequencyScreenText::sortedRows(engine, order)), s.shown);
    }
}

TEST(WordFrequencyScreenText, TitlesBadgesEmptyStatesCSVAndStatus) {
    using namespace WordFrequencyScreenText;
    const WordFrequencyUnit words = WordFrequencyUnit::words;
    const WordFrequencyUnit letters = WordFrequencyUnit::letters;
    // A setting counts only for the unit it applies to: the shortest length for words, the digits
    // for letters. The same value 4 therefore gives 1 for words and 0 for letters.
    const struct {
        WordFrequencySettings settings;
        int changed;
    } badges[] = {
        {{}, 0},
        {{words, true, false, 4}, 1},
        {{words, true, false, 1, true}, 0},  // digits do not count for words
        {{letters, true, false, 4}, 0},
        {{letters, true, false, 1, true}, 1},
    };
    for (const auto& b : badges) EXPECT_EQ(changedCount(b.settings), b.changed);
    const auto lengths = minLengthChoices();
    ASSERT_EQ(lengths.size(), 5u);
    EXPECT_EQ(lengths[0], std::make_pair(QStringLiteral("Any Length"), 1));
    EXPECT_EQ(lengths[2], std::make_pair(QStringLiteral("3+ Letters"), 3));

    EXPECT_EQ(paneTitle(words), QStringLiteral("Word Frequency"));
    EXPECT_EQ(paneTitle(letters), QStringLiteral("Letter Frequency"));
    // An empty table has no row count in its header, whereas one row does, with the plural noun
    // kept.
    EXPECT_EQ(paneDetail(0, english), std::nullopt);
    EXPECT_EQ(paneDetail(1, english), QStringLiteral("1 rows"));
    EXPECT_EQ(paneDetail(12'345, english), QStringLiteral("12,345 rows"));
    EXPECT_EQ(tableLabel(letters), QStringLiteral("Letter frequency table"));
    EXPECT_EQ(emptyTitle(true, letters), QStringLiteral("Frequencies appear as you type"));
    EXPECT_EQ(emptyTitle(false, words), QStringLiteral("No words found"));
    EXPECT_EQ(emptyTitle(false, letters), QStringLiteral("No letters found"));
    EXPECT_EQ(columnTitle(FrequencyColumn::item, words), QStringLiteral("Word"));
    EXPECT_EQ(columnTitle(FrequencyColumn::item, letters), QStringLiteral("Letter"));
    EXPECT_EQ(fileName(words), QStringLiteral("word-frequency.csv"));
    EXPECT_EQ(fileName(letters), QStringLiteral("letter-frequency.csv"));

    // Two counts of 2 and 1 with shares of two thirds and one third, given unrounded so that the
    // export has to round them.
    const std::vector<FrequencyRow> rows = {{"a,b", 2, 200.0 / 3, 1}, {"say \"hi\"", 1, 100.0 / 3, 2}};
    // Fields with a comma or a quote are enclosed in quotes, and inner quotes are doubled.
    // Percentages have two decimal places, and no line break follows the last row.
    EXPECT_EQ(csv(rows, words), QStringLiteral("word,count,percent\n\"a,b\",2,66.67\n\"say \"\"hi\"\"\",1,33.33"));
    EXPECT_TRUE(csv({}, letters).startsWith(QStringLiteral("letter,count,percent")));
    EXPECT_EQ(cellText(rows[0], FrequencyColumn::rank), QStringLiteral("1"));
    EXPECT_EQ(cellText(rows[0], FrequencyColumn::count), QStringLiteral("2"));

    FrequencyTable table;
    table.rows = rows;
    table.total = 3;
    const StatusLineValues counted = statusValues(false, table, words, english);
    // The first number is the total of the counts, 2 + 1, and the second is the number of rows.
    EXPECT_EQ(counted.ok, QStringLiteral("3 words \u00B7 2 distinct"));
    EXPECT_EQ(counted.trailing, QStringLiteral("click a column to sort"));
    EXPECT_EQ(statusValues(false, table, letters, english).ok, QStringLiteral("3 letters \u00B7 2 distinct"));
    // Text without any word still gets a line with zeros, but no hint about sorting because there
    // is no row to sort. An empty input, checked next, shows nothing.
    EXPECT_EQ(statusValues(false, FrequencyTable::empty(), words, english),
              (StatusLineValues{QStringLiteral("0 words \u00B7 0 distinct"), {}, {}, {}}));
    EXPECT_EQ(statusValues(true, FrequencyTable::empty(), words, english), StatusLineValues{});
}

// ---------------------------------------------------------------------------

FindReplaceRule literal(const std::string& find, const std::string& replace) {
    // Starting from a blank rule gives the new one an id of its own, enabled and with its options
    // off; tests then change only what they need.
    FindReplaceRule rule = FindReplaceRulesState::blankRule();
    rule.find = find;
    rule.replace = replace;
    return rule;
}

std::vector<std::string> finds(const std::vector<FindReplaceRule>& rules) {
    std::vector<std::string> out;
    for (const FindReplaceRule& rule : rules) out.push_back(rule.find);
    return out;
}

TEST(FindReplaceRulesState, UnreadableStoredRulesGiveOneBlankRule) {
    // The whole list is given up if any part of it cannot be read: [{"find":1}] does not become a
    // rule with an empty find by conversion, it yields the one blank rule like the other rows. An
    // empty array does too, so the screen has at least one row to type in.
    const struct {
        const char* what;
        QVariant stored;
    } cases[] = {
        {"nothing stored", {}},
        {"not JSON", QByteArray("not json")},
        {"an object", QByteArray("{\"find\":\"a\"}")},
        {"an empty array", QByteArray("[]")},
        {"a rule of the wrong type", QByteArray("[{\"find\":1}]")},
        {"a number", 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        if (c.stored.isValid()) store.defaults.setValue(FindReplaceRulesState::defaultsKey, c.stored);
        FindReplaceRulesState state(store.defaults);
        ASSERT_EQ(state.rules().size(), 1u);
        const FindReplaceRule& blank = state.rules().front();
        EXPECT_TRUE(blank.find.empty() && blank.replace.empty());
        EXPECT_TRUE(blank.enabled);
        EXPECT_FALSE(blank.isRegex || blank.caseSensitive || blank.wholeWord || blank.preserveCase);
        // The bad value stays until a change writes the list.
        EXPECT_EQ(store.defaults.value(FindReplaceRulesState::defaultsKey), c.stored);
    }
}

TEST(FindReplaceRulesState, EveryChangeStoresTheListAndASecondStateReadsItBack) {
    Store store;
    FindReplaceRulesState state(store.defaults);
    int changes = 0;
    QObject::connect(&state, &FindReplaceRulesState::changed, [&] { ++changes; });
    FindReplaceRule first = literal("colour", "color");
    first.preserveCase = true;
    FindReplaceRule second = literal("/(\\w+)@/", "$1");
    second.isRegex = true;
    second.enabled = false;
    state.setRules({first, second});
    // Adds a blank rule at the end, and it is stored like the others.
    state.addRule();
    EXPECT_EQ(finds(state.rules()), (std::vector<std::string>{"colour", "/(\\w+)@/", ""}));
    // A second state over the same settings sees the list at once, so each change is written when
    // it is made and not when the state is destroyed. The comparison includes the ids.
    EXPECT_EQ(FindReplaceRulesState(store.defaults).rules(), state.rules());
    // The stored value is data, as written.
    EXPECT_EQ(store.defaults.value(FindReplaceRulesState::defaultsKey).typeId(), QMetaType::QByteArray);

    // Moving past either end changes nothing; moves and deletes go by id.
    const int before = changes;
    state.move(first.id, -1);
    state.move(state.rules().back().id, +1);
    state.move(UUID::random(), 1);
    state.remove(UUID::random());
    EXPECT_EQ(changes, before);
    // The rule trades places with its neighbour. Its id stays the same, so it can be addressed
    // after the move without knowing its row.
    state.move(first.id, +1);
    EXPECT_EQ(finds(state.rules()), (std::vector<std::string>{"/(\\w+)@/", "colour", ""}));
    state.remove(second.id);
    EXPECT_EQ(finds(state.rules()), (std::vector<std::string>{"colour", ""}));
    FindReplaceRule edited = state.rules().front();
    edited.replace = "COLOR";
    // Finds the row by the id carried in the edited copy, so the copy must keep the id of the rule
    // it came from.
    state.setRule(edited);
    EXPECT_EQ(FindReplaceRulesState(store.defaults).rules(), state.rules());
    state.clearRules();
    // Clearing leaves one blank rule and not an empty list. Its id is new, so nothing that still
    // holds the old id can reach it.
    ASSERT_EQ(state.rules().size(), 1u);
    EXPECT_TRUE(state.rules().front().find.empty());
    EXPECT_NE(state.rules().front().id, first.id);
}

TEST(FindReplaceRulesState, StoredRulesSharingAnIdEachGetTheirOwn) {
    Store store;
    // Only the id and the find are given, which is enough for a rule to be read.
    const QByteArray rule = "{\"id\":\"0F0E0D0C-0B0A-4908-8706-050403020100\",\"find\":\"a\"}";
    store.defaults.setValue(FindReplaceRulesState::defaultsKey, QByteArray("[") + rule + "," + rule + "]");
    const std::vector<FindReplaceRule> rules = FindReplaceRulesState(store.defaults).rules();
    ASSERT_EQ(rules.size(), 2u);
    // The first rule keeps the stored id and the later duplicate gets a new one. Since moves,
    // edits and deletes go by id, a shared one would make two rows answer to the same call.
    EXPECT_EQ(rules[0].id.uuidString(), "0F0E0D0C-0B0A-4908-8706-050403020100");
    EXPECT_NE(rules[1].id, rules[0].id);
    EXPECT_EQ(finds(rules), (std::vector<std::string>{"a", "a"}));
}

TEST(FindReplaceRulesState, TheSampleLoadsItsRulesOnlyOverRulesWithoutAFind) {
    const std::optional<ToolSample> sampled = sample(Tool::findReplace);
    ASSERT_TRUE(sampled && sampled->secondary);
    const QString input = QString::fromStdString(sampled->input);
    Store store;
    FindReplaceRulesState state(store.defaults);
    // The rules are loaded only if the input is the sample's own text, even while the list is
    // still blank.
    EXPECT_FALSE(state.loadSampleRules(QStringLiteral("some other text")));
    ASSERT_TRUE(state.loadSampleRules(input));
    const std::vector<FindReplaceRule> loaded = state.rules();
    // The second part of the sample is the source of the rules, so the expected number comes from
    // parsing it and not from a fixed figure.
    EXPECT_EQ(loaded.size(), FindReplace::parseRules(*sampled->secondary).size());
    EXPECT_GE(loaded.size(), 2u);
    // Typed rules are never overwritten.
    state.setRules({literal("mine", "yours")});
    EXPECT_FALSE(state.loadSampleRules(input));
    EXPECT_EQ(finds(state.rules()), std::vector<std::string>{"mine"});
}

TEST(FindReplaceScreenText, RunsTheRulesAndCarriesCountsErrorsAndHighlights) {
    FindReplaceRule bad = literal("(", "");
    bad.isRegex = true;
    FindReplaceRule exact = literal("colour", "color");
    exact.caseSensitive = true;
    // The good rule stands before the broken one. Counts and errors have one entry per rule in the
    // same order, and the broken rule adds a 0 and a message without stopping the other.
    const FindReplaceOutcome outcome = FindReplaceScreenText::compute(
        TextPackKey<std::vector<FindReplaceRule>>{0, QStringLiteral("\U0001F600 colour, Colour"), {exact, bad}},
        CancellationToken());
    // The rule is case sensitive, so "Colour" is left alone.
    EXPECT_EQ(outcome.output, QStringLiteral("\U0001F600 color, Colour"));
    EXPECT_EQ(outcome.counts, (std::vector<std::int64_t>{1, 0}));
    ASSERT_EQ(outcome.errors.size(), 2u);
    EXPECT_FALSE(outcome.errors[0]);
    EXPECT_EQ(outcome.errors[1], QStringLiteral("Invalid regular expression"));
    // The highlight is in UTF-16 units: the emoji takes two.
    EXPECT_EQ(outcome.highlights, (std::vector<RegexCheatSheet::TextRange>{{3, 5}}));
    // The highlight covers the replacement in the output: the emoji fills units 0 and 1, the blank
    // unit 2, and "color" begins at 3 with a length of 5.
    EXPECT_EQ(outcome.total, 1);
}

TEST(FindReplaceScreenText, ToolbarListAndStatusTexts) {
    using namespace FindReplaceScreenText;
    EXPECT_EQ(ruleCountText(0), QStringLiteral("0 rules, top to bottom"));
    EXPECT_EQ(ruleCountText(1), QStringLiteral("1 rule, top to bottom"));
    EXPECT_EQ(ruleCountText(5), QStringLiteral("5 rules, top to bottom"));
    // Each row is 24 high with a gap of 4 between rows, so n rows take 28 * n - 4: two give 52 and
    // four give 108. A fifth row adds nothing, because the list stops growing at four.
    const struct {
        std::size_t rules;
        int height;
    } heights[] = {{0, 0}, {1, 24}, {2, 52}, {4, 108}, {5, 108}};
    for (const auto& h : heights) EXPECT_EQ(listHeight(h.rules), h.height) << h.rules;
    // Clearing is pointless only for a single blank rule, the state that clearing itself leaves.
    // Two blank rules can still be cleared down to one.
    EXPECT_TRUE(clearDisabled({FindReplaceRulesState::blankRule()}));
    EXPECT_FALSE(clearDisabled({literal("a", "b")}));
    EXPECT_FALSE(clearDisabled({FindReplaceRulesState::blankRule(), FindReplaceRulesState::blankRule()}));

    FindReplaceOutcome none;
    FindReplaceOutcome three;
    three.total = 3;
    FindReplaceOutcome one;
    one.total = 1;
    FindReplaceOutcome failing;
    // The position in this list is the rule's position, so the empty first entry is what makes the
    // messages say rule 2 and rule 3.
    failing.errors = {std::nullopt, QStringLiteral("Invalid regular expression"),
                      QStringLiteral("Pattern timed out (catastrophic backtracking?)")};
    // Without replacements the button is off, and the flag turns it off even when there are some.
    EXPECT_TRUE(applyDisabled(false, none));
    EXPECT_TRUE(applyDisabled(true, three));
    EXPECT_FALSE(applyDisabled(false, three));
    const std::vector<FindReplaceRule> blank = {FindReplaceRulesState::blankRule()};
    const std::vector<FindReplaceRule> single = {literal("a", "b")};
    const std::vector<FindReplaceRule> several = {literal("a", "b"), literal("(", ""), literal("c", "d")};
    const QString hint = QStringLiteral("type what to find; regex rules use $1 and \\n");
    // The rules are looked at before the input: as long as none has a find, the hint shows even
    // over an empty input. With a find, an empty input gives an empty line, even if an older
    // result with 3 replacements is passed along. Errors stand beside the count and do not replace
    // it.
    const struct {
        const char* what;
        bool inputEmpty;
        std::vector<FindReplaceRule> rules;
        FindReplaceOutcome result;
        StatusLineValues expected;
    } cases[] = {
        {"first start", true, blank, none, {{}, {}, {}, hint}},
        {"no find yet", false, blank, none, {{}, {}, {}, hint}},
        {"an empty list", false, {}, none, {{}, {}, {}, hint}},
        {"no match", false, single, none, {QStringLiteral("No matches"), {}, {}, {}}},
        {"one", false, single, one, {QStringLiteral("1 replacement"), {}, {}, {}}},
        {"three", false, single, three, {QStringLiteral("3 replacements"), {}, {}, {}}},
        {"an empty input", true, single, three, {}},
        {"errors of several rules", false, several, failing,
         {QStringLiteral("No matches"), {},
          QStringLiteral("Rule 2: Invalid regular expression \u00B7 Rule 3: Pattern timed out (catastrophic backtracking?)"),
          {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statusValues(c.inputEmpty, c.rules, c.result), c.expected);
    }
    FindReplaceOutcome alone;
    alone.errors = {QStringLiteral("Invalid regular expression")};
    // With a single rule the message has no "Rule 1" in front, since there is nothing to tell
    // apart.
    EXPECT_EQ(statusValues(false, single, alone).errorText, QStringLiteral("Invalid regular expression"));
}

// The functions take the row's index from zero and write it from one, so index 2 reads as rule 3.
TEST(FindReplaceScreenText, RowTexts) {
    using namespace FindReplaceScreenText;
    EXPECT_EQ(enabledHelp(0, true), QStringLiteral("Rule 1 is on"));
    EXPECT_EQ(enabledHelp(2, false), QStringLiteral("Rule 3 is off"));
    EXPECT_EQ(enabledLabel(1), QStringLiteral("Rule 2 enabled"));
    EXPECT_EQ(findPlaceholder(false), QStringLiteral("Find"));
    EXPECT_EQ(findPlaceholder(true), QStringLiteral("Regex"));
    EXPECT_EQ(findLabel(0), QStringLiteral("Rule 1 find"));
    EXPECT_EQ(replacePlaceholder(false), QStringLiteral("Replace with"));
    EXPECT_EQ(replacePlaceholder(true), QStringLiteral("Replace \u2014 $1, \\n"));
    EXPECT_EQ(replaceLabel(3), QStringLiteral("Rule 4 replacement"));
    EXPECT_EQ(actionsLabel(0), QStringLiteral("Rule 1 actions"));
    // The dash and the zero differ on purpose: the flag tells whether there is a count to show,
    // and a real count of none is written as 0.
    EXPECT_EQ(countText(false, 0), QStringLiteral("\u2014"));
    EXPECT_EQ(countText(true, 0), QStringLiteral("0"));
    EXPECT_EQ(countHelp(1), QStringLiteral("1 replacement"));
    EXPECT_EQ(countHelp(0), QStringLiteral("0 replacements"));
    const auto& flags = flagToggles();
    ASSERT_EQ(flags.size(), 4u);
    EXPECT_EQ(flags[2].glyph, QStringLiteral("ab|"));
    EXPECT_EQ(flags[3].help, QStringLiteral("Preserve case (Colour \u2192 Color, COLOUR \u2192 COLOR)"));
}

// ---------------------------------------------------------------------------

TEST(TextPackWordAndLineScreens, EverySymbolIsInTheKitsTable) {
    // A name that is missing from the table is printed with the failure, so the loop needs no
    // trace of its own.
    for (const QString& symbol :
         {WordCounterScreenText::emptySymbol, WordFrequencyScreenText::emptySymbol, WordFrequencyScreenText::saveSymbol,
          FindReplaceScreenText::addSymbol, FindReplaceScreenText::clearSymbol, FindReplaceScreenText::arrowSymbol,
          FindReplaceScreenText::errorSymbol, FindReplaceScreenText::actionsSymbol, WhitespaceScreenText::presetsSymbol,
          LinePrefixScreenText::numberingSymbol})
        EXPECT_TRUE(vantrell::VantrellSymbols::has(symbol)) << symbol.toStdString();
}

TEST(TextPackWordScreenText, OddTextsPassEveryWordScreensWorkWithoutLoss) {
    const QChar nul(u'\0');
    // Each text has the word "cat" twice, separated or followed by something that a conversion
    // could drop, merge or take for part of a word.
    const struct {
        const char* what;
        QString text;
        std::int64_t words;
        // Left empty for the lone surrogate, which selects the looser comparison at the end of the
        // loop.
        QString replaced;  // "cat" → "dog"; a lone surrogate stays one character
    } cases[] = {
        {"a lone surrogate", QStringLiteral("cat ") + QChar(0xD800) + QStringLiteral(" cat"), 2, {}},
        {"a NUL", QStringLiteral("cat") + nul + QStringLiteral(" cat"), 2, QStringLiteral("dog") + nul + QStringLiteral(" dog")},
        {"CR-only lines", QStringLiteral("cat\rcat\r"), 2, QStringLiteral("dog\rdog\r")},
        {"CRLF lines", QStringLiteral("cat\r\ncat\r\n"), 2, QStringLiteral("dog\r\ndog\r\n")},
    };
    FindReplaceRule rule = FindReplaceRulesState::blankRule();
    rule.find = "cat";
    rule.replace = "dog";
    const CancellationToken token;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WordCounterScreenText::count(c.text, {}).words, c.words);
        const FrequencyTable table =
            WordFrequencyScreenText::compute(TextPackKey<WordFrequencySettings>{0, c.text, {}}, token);
        // A single row shows that the odd character neither became an item of its own nor stuck to
        // one of the words.
        ASSERT_EQ(table.rows.size(), 1u);
        EXPECT_EQ(table.rows[0].item, "cat");
        EXPECT_EQ(table.rows[0].count, 2);
        const FindReplaceOutcome outcome =
            FindReplaceScreenText::compute(TextPackKey<std::vector<FindReplaceRule>>{0, c.text, {rule}}, token);
        // A surrogate without its partner has no valid form in UTF-8, so the exact character that
        // comes back is not fixed here. "cat" and "dog" are equally long, so an unchanged size
        // together with both ends shows that one unit still stands between the words.
        if (c.replaced.isEmpty()) {
            EXPECT_EQ(outcome.output.size(), c.text.size());
            EXPECT_TRUE(outcome.output.startsWith(QStringLiteral("dog ")) && outcome.output.endsWith(QStringLiteral(" dog")));
        } else {
            EXPECT_EQ(outcome.output, c.replaced);
        }
        EXPECT_EQ(outcome.total, 2);
    }
}

}  // namespace
}  // namespace tinkerdesk
