/*
 * Checks the statistics that WordCounter derives from a text: characters, lines, paragraphs,
 * sentences, words, keywords and reading times. Most tests go through one helper with default
 * settings and compare single fields of the result. Character counts are also held against a
 * separate walk over the grapheme clusters. Two tests start with a cancelled token and expect
 * partial character counts and no words. The last ones cover the text forms, a duration and a full
 * report.
 */
#include "TinkerdeskKit/TextPack/WordCounter.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/Platform/Unicode.h"

#include <string>
#include <vector>

namespace tinkerdesk {
namespace {

// Uses the default speeds and passes no token; tests that need other speeds or a cancellation call
// stats themselves.
WordCounterStats count(std::string_view text, std::int64_t top = 5, bool ignoreStopWords = false) {
    return WordCounter::stats(text, top, ignoreStopWords, WordCounter::readingWPM, WordCounter::speakingWPM);
}

TEST(WordCounter, EmptyAndBlankTexts) {
    EXPECT_EQ(count(""), WordCounterStats::empty());
    const WordCounterStats blank = count("   ");
    EXPECT_EQ(blank.characters, 3);
    EXPECT_EQ(blank.charactersNoSpaces, 0);
    EXPECT_EQ(blank.words, 0);
    // A text without any line break still is one line, even if it is blank.
    EXPECT_EQ(blank.lines, 1);
    EXPECT_EQ(blank.paragraphs, 0);
    EXPECT_EQ(blank.sentences, 0);
    EXPECT_EQ(blank.readingSeconds, 0);
    EXPECT_TRUE(blank.keywords.empty());
}

TEST(WordCounter, CharactersAreGraphemeClusters) {
    const WordCounterStats stats = count("e\u0301 \r\n\U0001F44D\U0001F3FD");
    EXPECT_EQ(stats.characters, 4);  // é, space, CR LF, thumbs up with its modifier
    // CR LF is one cluster and counts as one space, so 4 - 2 = 2.
    EXPECT_EQ(stats.charactersNoSpaces, 2);
    EXPECT_EQ(stats.bytes, 3 + 1 + 2 + 8);
}

TEST(WordCounter, CharacterCountAgreesWithTheGraphemeWalk) {
    // One character short of the 65,536th, where the token is read, so that the marks and line
    // breaks appended below fall right at that point.
    const std::string longASCII(65'535, 'x');
    const std::vector<std::string> texts = {
        "cafe\u0301 x",
        "a\r\n\u0301b",
        "\r\n\u00E9\r\n",
        "\U0001F468\u200D\U0001F469\u200D\U0001F467 ok \U0001F1EB\U0001F1F7\U0001F1E9",
        "\u0915\u094D\u0937 a\u0308\u0301",
        longASCII + "\r\n\u0301",
        longASCII + "e\u0301" + longASCII + " \u00A0",
        std::string("\xFF\xFE") + "ab\xC3",
    };
    for (const std::string& text : texts) {
        const WordCounterStats stats = count(text, 0);
        EXPECT_EQ(stats.characters, static_cast<std::int64_t>(Unicode::characterCount(text))) << text.size();
        std::int64_t spaces = 0;
        // The bool adds 1 for a whitespace cluster and 0 for another.
        Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t) { spaces += Unicode::isWhitespace(c); });
        EXPECT_EQ(stats.charactersNoSpaces, stats.characters - spaces) << text.size();
    }
}

TEST(WordCounter, LinesAndParagraphs) {
    const WordCounterStats stats = count("a\n\nb\n");
    // The lines are "a", "" and "b"; the final newline does not open a fourth.
    EXPECT_EQ(stats.lines, 3);
    EXPECT_EQ(stats.paragraphs, 2);
}

TEST(WordCounter, KeysFoldCaseAndApostrophes) {
    const std::string text = "Don\u2019t don't DON'T";
    const WordCounterStats stats = count(text);
    EXPECT_EQ(stats.words, 3);
    EXPECT_EQ(stats.uniqueWords, 1);
    ASSERT_EQ(stats.keywords.size(), 1u);
    // The key is lower case with a straight apostrophe, so all three spellings meet in one entry
    // with a density of 3 of 3 words.
    EXPECT_EQ(stats.keywords[0], (WordCounterKeyword{"don't", 3, 100.0}));
    // The folded key is a stop word, so nothing is left.
    EXPECT_TRUE(count(text, 5, true).keywords.empty());
}

TEST(WordCounter, KeywordSelectionAndOrder) {
    const auto words = [](const WordCounterStats& stats) {
        std::vector<std::string> out;
        for (const auto& keyword : stats.keywords) out.push_back(keyword.word);
        return out;
    };
    // Numbers are no keywords, even when they occur more often than the words. This also holds
    // with a decimal point or group commas, as in the next line.
    EXPECT_EQ(words(count("2024 2024 cats")), std::vector<std::string>{"cats"});
    EXPECT_EQ(words(count("3.14 1,000 pie")), std::vector<std::string>{"pie"});
    // Equal counts are ordered alphabetically. The extra parentheses keep the macro from splitting
    // its arguments at the comma inside the braces.
    EXPECT_EQ(words(count("b a")), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(words(count("b a b c c c", 2)), (std::vector<std::string>{"c", "b"}));
    EXPECT_TRUE(count("b a", 0).keywords.empty());
}

TEST(WordCounter, LongestAndAverageWord) {
    const WordCounterStats stats = count("tree house shore");
    // "house" and "shore" both have five letters; the first one wins.
    EXPECT_EQ(stats.longestWord, "house");
    EXPECT_DOUBLE_EQ(stats.averageWordLength, 14.0 / 3);
    EXPECT_EQ(count("caf\u0065\u0301 ab").longestWord, "caf\u0065\u0301");
}

TEST(WordCounter, SpeedsBelowOneCountAsOne) {
    const WordCounterStats stats = WordCounter::stats("one two three", 0, false, 0, -5);
    // A speed of 0 or -5 acts as one word a minute, which avoids a division by zero: 3 words take
    // 3 * 60 = 180 seconds.
    EXPECT_DOUBLE_EQ(stats.readingSeconds, 180);
    EXPECT_DOUBLE_EQ(stats.speakingSeconds, 180);
    EXPECT_DOUBLE_EQ(count("one two").readingSeconds, 2.0 / 238 * 60);
}

TEST(WordCounter, Sentences) {
    // A run of marks such as "..." ends one sentence, and a closing quote may follow the mark. A
    // full stop needs a space or the end of the text after it, so "3.14" does not split, while the
    // ideographic full stop needs none. Marks without words give 0, and words without a final mark
    // still give 1.
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"Hi. Bye.", 2},
        {"Wait... what?", 2},
        {"He said \u201CHi.\u201D Then left.", 2},
        {"Pi is 3.14 today.", 1},
        {"\u6211\u5F88\u597D\u3002\u4F60\u597D\u3002", 2},
        {"...", 0},
        {"e.g. this", 2},
        {"e.g.this", 1},
        {"What?!x", 1},
        {"No terminator", 1},
        {"", 0},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(WordCounter::sentenceCount(text), expected) << text;
}

TEST(WordCounter, CancelledRunStopsEarly) {
    CancellationToken token;
    token.cancel();
    const std::string text(200'000, 'a');
    const WordCounterStats stats = WordCounter::stats(text, 5, false, 238, 150, &token);
    EXPECT_LT(stats.characters, 200'000);
    // Words stay at 0 although characters were counted, so the result of a cancelled run is
    // partial.
    EXPECT_EQ(stats.words, 0);
}

TEST(WordCounter, CancelledRunsStopAtThePollOnEveryKindOfText) {
    // The token is read before the 65,536th character, whatever the text is
    // made of, so a run cancelled beforehand counts 65,535 characters and no
    // words.
    CancellationToken token;
    token.cancel();
    const auto repeated = [](std::string_view piece, std::size_t times) {
        std::string out;
        for (std::size_t i = 0; i < times; ++i) out += piece;
        return out;
    };
    // Each text has at least 70,000 characters, so the poll is reached in all of them; "ab é\r\n"
    // gives five per piece.
    const std::vector<std::string> texts = {
        repeated("a", 100'000),
        repeated("\u00E9", 100'000),
        repeated("e\u0301", 100'000),
        repeated("\u4E2D\u6587 ", 50'000),
        repeated("ab \u00E9\r\n", 30'000),
        repeated("\U0001F44D\U0001F3FD", 70'000),
    };
    for (const std::string& text : texts) {
        const WordCounterStats stats = WordCounter::stats(text, 5, false, 238, 150, &token);
        EXPECT_EQ(stats.characters, 65'535) << text.substr(0, 12);
        EXPECT_EQ(stats.words, 0) << text.substr(0, 12);
    }
}

TEST(WordCounter, Durations) {
    // Seconds are rounded before they are split into units, so 59.5 becomes "1 min" and 3599.6
    // becomes "1 h". Units that are zero are dropped, as in "5 min" for 300. Negative values read
    // like 0.
    const std::vector<std::pair<double, std::string>> cases = {
        {0.4, "< 1 s"}, {0, "0 s"},         {-3, "0 s"},        {45, "45 s"},      {59.5, "1 min"},
        {252, "4 min 12 s"}, {300, "5 min"}, {3599.6, "1 h"}, {7260, "2 h 1 min"}, {7500, "2 h 5 min"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(WordCounter::duration(seconds), expected) << seconds;
}

TEST(WordCounter, Report) {
    const WordCounterStats noKeywords = count("Hello world.", 0);
    const std::string plain = WordCounter::report(noKeywords);
    EXPECT_EQ(plain,
              "Words: 2\nCharacters: 12\nCharacters (no spaces): 11\nSentences: 1\nParagraphs: 1\nLines: 1\n"
              "Unique words: 2\nAverage word length: 5.0\nReading time: 1 s\nSpeaking time: 1 s");
    WordCounterStats withKeywords = noKeywords;
    // The report prints the stored density and does not work it out from the word count: 400 / 56
    // is 7.14, shown as 7.1%, although this text has just 2 words.
    withKeywords.keywords = {{"apple", 4, 100.0 * 4 / 56}};
    EXPECT_EQ(WordCounter::report(withKeywords), plain + "\n\nKeyword,Count,Density\napple,4,7.1%");
}

}  // namespace
}  // namespace tinkerdesk
