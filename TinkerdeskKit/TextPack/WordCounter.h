#pragma once
// The word counter's figures for one text: characters, words, sentences,
// paragraphs and lines, distinct words, the average and longest word, the
// UTF-8 size, reading and speaking times, and the most frequent words with
// their density; plus a short duration text and a plain-text report.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

struct WordCounterKeyword {
    std::string word;    // lower-cased, with U+2019 read as U+0027
    std::int64_t count = 0;
    double density = 0;  // count ÷ total words × 100

    friend bool operator==(const WordCounterKeyword&, const WordCounterKeyword&) = default;
};

struct WordCounterStats {
    std::int64_t characters = 0;          // extended grapheme clusters
    std::int64_t charactersNoSpaces = 0;  // those that are not white space
    std::int64_t words = 0;
    std::int64_t sentences = 0;
    std::int64_t paragraphs = 0;          // runs of non-blank lines
    std::int64_t lines = 0;
    std::int64_t uniqueWords = 0;         // distinct after lower-casing
    double averageWordLength = 0;         // in characters
    std::string longestWord;              // the first of the longest, as written
    std::int64_t bytes = 0;               // UTF-8 size
    double readingSeconds = 0;
    double speakingSeconds = 0;
    std::vector<WordCounterKeyword> keywords;  // most frequent first

    static const WordCounterStats& empty();

    friend bool operator==(const WordCounterStats&, const WordCounterStats&) = default;
};

namespace WordCounter {

inline constexpr std::int64_t readingWPM = 238;
inline constexpr std::int64_t speakingWPM = 150;

// Every figure in one call. A speed below 1 word per minute counts as 1. A
// cancelled run returns at once with the figures gathered so far (the caller
// drops it); nothing else ends a run early.
WordCounterStats stats(std::string_view text, std::int64_t topKeywords, bool ignoreStopWords,
                       std::int64_t readingWPM, std::int64_t speakingWPM, const CancellationToken* token = nullptr);

// The number of sentences: a run of terminators after some content ends one
// when white space, the end of the text, or (for the ideographic and
// full-width terminators) anything follows it and its closers.
std::int64_t sentenceCount(std::string_view text);

// "0 s", "< 1 s", "45 s", "4 min 12 s", "5 min", "2 h 5 min", "1 h".
std::string duration(double seconds);

// Ten "Label: value" lines, then, when there are keywords, an empty line, the
// header "Keyword,Count,Density" and one "word,count,density%" line each.
std::string report(const WordCounterStats& stats);

}  // namespace WordCounter

}  // namespace tinkerdesk
