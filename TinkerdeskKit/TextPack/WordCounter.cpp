/*
 * Computes the figures for a text in separate passes over the same UTF-8 bytes: characters, then
 * words, then lines, then sentences, and last the keyword ranking. Each word is turned into a
 * counting key and tallied in a hash table, whose entries later give both the number of distinct
 * words and the keyword candidates. A cancellation token is read during the character and word
 * passes; a cancelled run returns the partly filled figures before the later steps begin. The
 * duration and report functions work only on finished figures and never look at the text.
 */
#include "TinkerdeskKit/TextPack/WordCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TinkerdeskKit/Platform/CharacterCount.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

const WordCounterStats& WordCounterStats::empty() {
    static const WordCounterStats value;
    return value;
}

namespace {

constexpr std::size_t pollInterval = 65'536;

// The counting key: lower-cased, with U+2019 read as the ASCII apostrophe.
// Gives the word's length in characters on the way (an ASCII word, which
// never holds CR LF, has one per byte).
std::int64_t keyOf(std::string_view word, std::string& key) {
    // The length is measured on the word as written, not on the key, because lower-casing can
    // change how much text there is. U+2019 takes three bytes in UTF-8, so each replacement
    // shortens the key by two.
    if (!Unicode::isASCII(word)) {
        key = Unicode::lowercased(word);
        std::size_t at = 0;
        while ((at = key.find("\u2019", at)) != std::string::npos) key.replace(at, 3, "'");
        return static_cast<std::int64_t>(Unicode::characterCount(word));
    }
    // The caller's buffer is reused from word to word. Its old content does not matter, since it
    // is resized and every byte is then overwritten.
    key.resize(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        key[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    }
    return static_cast<std::int64_t>(word.size());
}

// A key made only of numbers, full stops and commas ("2024", "3.14") is no keyword.
bool isNumberLike(std::string_view key) {
    // Judges each character by its first scalar and stops at the first that does not fit: "3.14"
    // stays true to the end, "3d" turns false at the "d". An empty key would count as number-like.
    bool numberLike = true;
    Unicode::forEachCharacter(key, [&](std::string_view character, std::size_t) {
        const char32_t first = Unicode::decodeScalar(character, 0).scalar;
        numberLike = first == U'.' || first == U',' || detail::textPackIsNumericScalar(first);
        return numberLike;
    });
    return numberLike;
}

// sentenceCount skips ahead by looking for the first bytes of these scalars, so a terminator added
// here with another lead byte must be added to that skip loop too.
bool isTerminator(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?' || c == 0x2026 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F;
}

bool isCloser(char32_t c) {
    return c == U'"' || c == U'\'' || c == U')' || c == U']' || c == U'}' || c == 0x201D || c == 0x2019 || c == 0xBB;
}

// Counts characters and those that are not white space; false when
// cancelled. The token is read before the 65,536th character and every
// 65,536 characters after, on ASCII and other text alike. Characters of one
// scalar that nothing joins are counted in stretches; each other character
// goes to a grapheme walker started at a boundary and kept while such
// characters follow one another.
bool countCharacters(std::string_view text, const CancellationToken* token, WordCounterStats& stats) {
    const std::size_t n = text.size();
    // Starting one short means that a text of up to 65,535 characters never reads the token in
    // this pass.
    std::size_t untilPoll = pollInterval - 1;  // characters that may be counted before the next poll
    std::int64_t characters = 0, spaces = 0;
    const auto flush = [&] {
        // Both exits run this, so a cancelled pass still leaves the characters counted so far in
        // the figures.
        stats.characters += characters;
        stats.charactersNoSpaces += characters - spaces;
    };
    std::optional<Unicode::Characters> walker;
    std::size_t walkerStart = 0;
    std::size_t i = 0;
    while (i < n) {
        if (untilPoll == 0) {
            if (token && token->isCancelled()) {
                flush();
                return false;
            }
            untilPoll = pollInterval;
        }
        const Unicode::PlainCount plain = Unicode::countPlainCharacters(text, i, untilPoll);
        characters += static_cast<std::int64_t>(plain.characters);
        spaces += static_cast<std::int64_t>(plain.whitespace);
        untilPoll -= plain.characters;
        i = plain.end;
        // With the allowance used up, the loop must go back to the poll first. Counting one more
        // character here would take the unsigned counter below zero and wrap it.
        if (i >= n || untilPoll == 0) continue;
        // The walker's offset is relative to where it was started, so adding walkerStart gives its
        // place in the text. If a plain stretch was counted in between, the walker is behind and a
        // new one starts at i.
        if (!walker || walkerStart + walker->offset() != i) {
            walker.emplace(text.substr(i));
            walkerStart = i;
        }
        const std::optional<std::string_view> c = walker->next();
        if (!c) break;
        ++characters;
        spaces += Unicode::isWhitespace(*c);
        --untilPoll;
        i = walkerStart + walker->offset();
    }
    flush();
    return true;
}

// Counts per key in one flat open-addressed table: a text of tens of
// megabytes has millions of words but usually few distinct ones, so each
// lookup should cost a hash, one probe and one comparison.
class KeyCounts {
public:
    struct Entry {
        std::string key;
        std::int64_t count;
    };

    // The number of slots must stay a power of two, because positions are taken with a mask of
    // size minus one. Doubling keeps that true.
    KeyCounts() : slots_(1024, empty) {}

    // Takes the key's text when it is new (the caller's buffer is then empty).
    void add(std::string& key) {
        const std::uint64_t hash = hashOf(key);
        std::size_t at = static_cast<std::size_t>(hash) & (slots_.size() - 1);
        // Linear probing: a taken slot with another key moves the search one further, wrapping at
        // the end. It stops because growth keeps at least half of the slots free.
        for (;;) {
            const std::uint32_t slot = slots_[at];
            if (slot == empty) break;
            Entry& entry = entries_[slot];
            // The stored hash is compared first, so the strings are compared only when the hashes
            // agree.
            if (hashes_[slot] == hash && entry.key == key) {
                ++entry.count;
                return;
            }
            at = (at + 1) & (slots_.size() - 1);
        }
        // A slot holds the index of its entry, so it has to be set before the entry is appended.
        // The hash goes to the same index in hashes_.
        slots_[at] = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({std::move(key), 1});
        hashes_.push_back(hash);
        // The 513th distinct key in 1,024 slots doubles the table to 2,048.
        if (entries_.size() * 2 > slots_.size()) grow();
    }

    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::uint32_t empty = 0xFFFFFFFFu;

    static std::uint64_t hashOf(std::string_view key) {
        // This is 64-bit FNV-1a. The closing shift folds high bits into the low ones, since the
        // mask looks only at the low bits.
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        return h ^ (h >> 29);
    }

    // Places the entries again from their stored hashes. No keys are compared, since the entries
    // are already distinct, and the entries themselves do not move.
    void grow() {
        slots_.assign(slots_.size() * 2, empty);
        for (std::uint32_t i = 0; i < entries_.size(); ++i) {
            std::size_t at = static_cast<std::size_t>(hashes_[i]) & (slots_.size() - 1);
            while (slots_[at] != empty) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = i;
        }
    }

    std::vector<std::uint32_t> slots_;
    std::vector<Entry> entries_;
    std::vector<std::uint64_t> hashes_;
};

}  // namespace

// The flag content says that a word scalar was seen since the last counted end, so terminators
// with nothing before them count for nothing: "..." gives 0 and "... Hi." gives 1.
std::int64_t WordCounter::sentenceCount(std::string_view text) {
    std::int64_t count = 0;
    bool content = false;
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (content) {
            // Within a sentence only a terminator matters, and every
            // terminator starts with ".", "!", "?" or the lead byte E2, E3 or
            // EF, none of which is ever inside another scalar's bytes.
            const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
            while (offset < text.size()) {
                const unsigned char c = bytes[offset];
                if (c == '.' || c == '!' || c == '?' || c == 0xE2 || c == 0xE3 || c == 0xEF) break;
                ++offset;
            }
            if (offset >= text.size()) break;
        }
        const unsigned char b = static_cast<unsigned char>(text[offset]);
        if (b < 0x80 && b != '.' && b != '!' && b != '?') {
            content = content || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '_';
            ++offset;
            continue;
        }
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        const char32_t c = d.scalar;
        if (!isTerminator(c) || !content) {
            if (!content && detail::textPackIsWordScalar(c)) content = true;
            offset += d.length;
            continue;
        }
        // The first terminator of the run decides the rule below, even when others follow it.
        const char32_t terminator = c;
        offset += d.length;
        Unicode::DecodedScalar next = Unicode::decodeScalar(text, offset);
        while (next.length > 0 && isTerminator(next.scalar)) {
            offset += next.length;
            next = Unicode::decodeScalar(text, offset);
        }
        while (next.length > 0 && isCloser(next.scalar)) {
            offset += next.length;
            next = Unicode::decodeScalar(text, offset);
        }
        if (next.length == 0) return count + 1;
        // Values above 0x2FFF are the ideographic and full-width terminators, which need no space
        // after them. For the rest, a missing space means that the sentence goes on: in "3.14 is
        // pi." the first point is followed by "1", so the total is 1.
        if (terminator > 0x2FFF || Unicode::isWhitespace(next.scalar)) {
            ++count;
            content = false;
        }
    }
    // Text left after the last counted end is a sentence even without a terminator.
    return content ? count + 1 : count;
}

WordCounterStats WordCounter::stats(std::string_view text, std::int64_t topKeywords, bool ignoreStopWords,
                                    std::int64_t readingWPM, std::int64_t speakingWPM, const CancellationToken* token) {
    if (text.empty()) return WordCounterStats::empty();
    WordCounterStats stats;
    stats.bytes = static_cast<std::int64_t>(text.size());
    if (!countCharacters(text, token, stats)) return stats;

    KeyCounts counts;
    std::int64_t totalLength = 0;
    std::int64_t longestLength = 0;
    std::string key;
    textPackForEachWord(text, token, [&](std::string_view word) {
        ++stats.words;
        const std::int64_t length = keyOf(word, key);
        totalLength += length;
        // The strict comparison keeps the first of several equally long words.
        if (length > longestLength) {
            longestLength = length;
            stats.longestWord = std::string(word);
        }
        counts.add(key);
    });
    // The word pass may have stopped early, so its tallies must not go into averages or rankings.
    // From here on the token is not read again.
    if (token && token->isCancelled()) return stats;

    stats.uniqueWords = static_cast<std::int64_t>(counts.entries().size());
    stats.averageWordLength = stats.words > 0 ? static_cast<double>(totalLength) / static_cast<double>(stats.words) : 0;

    const std::vector<std::string_view> lines = textPackLines(text);
    stats.lines = static_cast<std::int64_t>(lines.size());
    // Starting as if a blank line came before lets the first non-blank line open a paragraph: "a",
    // "b", "", "c" gives 2.
    bool previousBlank = true;
    for (const std::string_view line : lines) {
        const bool blank = Unicode::isBlankCharacters(line);
        if (!blank && previousBlank) ++stats.paragraphs;
        previousBlank = blank;
    }
    stats.sentences = sentenceCount(text);

    if (stats.words > 0) {
        const double words = static_cast<double>(stats.words);
        stats.readingSeconds = words / static_cast<double>(std::max<std::int64_t>(readingWPM, 1)) * 60;
        stats.speakingSeconds = words / static_cast<double>(std::max<std::int64_t>(speakingWPM, 1)) * 60;
    }

    if (topKeywords >= 1 && stats.words >= 1) {
        using Entry = std::pair<std::string_view, std::int64_t>;
        std::vector<Entry> candidates;
        candidates.reserve(counts.entries().size());
        // The candidates only view the keys held in counts, which must not change until the
        // keywords are copied out below.
        for (const auto& [word, count] : counts.entries()) {
            if (ignoreStopWords && TextPackStopWords::contains(word)) continue;
            if (isNumberLike(word)) continue;
            candidates.emplace_back(word, count);
        }
        // Ties are broken by the text, so the order of the keywords is fixed although partial_sort
        // is not stable.
        const auto better = [](const Entry& a, const Entry& b) {
            if (a.second != b.second) return a.second > b.second;
            return Unicode::textLess(a.first, b.first);
        };
        const std::size_t keep = static_cast<std::size_t>(
            std::min<std::int64_t>(topKeywords, static_cast<std::int64_t>(candidates.size())));
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep), candidates.end(),
                          better);
        for (std::size_t i = 0; i < keep; ++i) {
            // The share is taken of all words, with stop words and numbers included, so 3 uses in
            // 60 words give 5.
            stats.keywords.push_back({std::string(candidates[i].first), candidates[i].second,
                                      static_cast<double>(candidates[i].second) / static_cast<double>(stats.words) * 100});
        }
    }
    return stats;
}

std::string WordCounter::duration(double seconds) {
    // Written as a negation so that NaN also ends here, along with zero and negative values.
    if (!(seconds > 0)) return "0 s";
    const double rounded = std::round(seconds);
    // Converting a double beyond the 64-bit range is undefined, so huge and infinite values become
    // the largest integer instead.
    const std::int64_t s = rounded >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(rounded);
    if (s == 0) return "< 1 s";
    if (s < 60) return Numbers::integerText(s) + " s";
    if (s < 3600) {
        const std::int64_t m = s / 60, r = s % 60;
        return Numbers::integerText(m) + " min" + (r != 0 ? " " + Numbers::integerText(r) + " s" : "");
    }
    // From one hour up the seconds are dropped, not rounded: 3,659 seconds gives "1 h".
    const std::int64_t h = s / 3600, m = (s % 3600) / 60;
    return Numbers::integerText(h) + " h" + (m != 0 ? " " + Numbers::integerText(m) + " min" : "");
}

std::string WordCounter::report(const WordCounterStats& stats) {
    std::string out;
    // The line break goes before each line except the first, so the report does not end with one.
    const auto line = [&](std::string_view label, const std::string& value) {
        if (!out.empty()) out += '\n';
        out.append(label);
        out += value;
    };
    line("Words: ", Numbers::integerText(stats.words));
    line("Characters: ", Numbers::integerText(stats.characters));
    line("Characters (no spaces): ", Numbers::integerText(stats.charactersNoSpaces));
    line("Sentences: ", Numbers::integerText(stats.sentences));
    line("Paragraphs: ", Numbers::integerText(stats.paragraphs));
    line("Lines: ", Numbers::integerText(stats.lines));
    line("Unique words: ", Numbers::integerText(stats.uniqueWords));
    line("Average word length: ", Numbers::fixed(stats.averageWordLength, 1));
    line("Reading time: ", duration(stats.readingSeconds));
    line("Speaking time: ", duration(stats.speakingSeconds));
    if (!stats.keywords.empty()) {
        out += "\n\nKeyword,Count,Density";
        for (const WordCounterKeyword& keyword : stats.keywords) {
            out += '\n';
            out += keyword.word;
            out += ',';
            out += Numbers::integerText(keyword.count);
            out += ',';
            out += Numbers::fixed(keyword.density, 1);
            out += '%';
        }
    }
    return out;
}

}  // namespace tinkerdesk
