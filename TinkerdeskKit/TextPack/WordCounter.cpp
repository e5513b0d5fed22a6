#include "TinkerdeskKit/TextPack/WordCounter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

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

bool isASCIIWhitespace(unsigned char b) { return b == ' ' || (b >= '\t' && b <= '\r'); }

bool isASCII(std::string_view text) { return Unicode::isASCII(text); }

// Length in characters; ASCII words (which never hold CR LF) count bytes.
std::int64_t characterLength(std::string_view word) {
    if (isASCII(word)) return static_cast<std::int64_t>(word.size());
    return static_cast<std::int64_t>(Unicode::characterCount(word));
}

// The counting key: lower-cased, with U+2019 read as the ASCII apostrophe.
void keyOf(std::string_view word, std::string& key) {
    key.clear();
    if (isASCII(word)) {
        key.resize(word.size());
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            key[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        }
        return;
    }
    key = Unicode::lowercased(word);
    std::size_t at = 0;
    while ((at = key.find("\u2019", at)) != std::string::npos) key.replace(at, 3, "'");
}

bool isBlankLine(std::string_view line) {
    if (isASCII(line)) {
        return std::all_of(line.begin(), line.end(), [](char c) { return isASCIIWhitespace(static_cast<unsigned char>(c)); });
    }
    bool blank = true;
    Unicode::forEachCharacter(line, [&](std::string_view character, std::size_t) {
        blank = Unicode::isWhitespace(character);
        return blank;
    });
    return blank;
}

// A key made only of numbers, full stops and commas ("2024", "3.14") is no keyword.
bool isNumberLike(std::string_view key) {
    bool numberLike = true;
    Unicode::forEachCharacter(key, [&](std::string_view character, std::size_t) {
        const char32_t first = Unicode::decodeScalar(character, 0).scalar;
        numberLike = first == U'.' || first == U',' || detail::textPackIsNumericScalar(first);
        return numberLike;
    });
    return numberLike;
}

bool isTerminator(char32_t c) {
    return c == U'.' || c == U'!' || c == U'?' || c == 0x2026 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F;
}

bool isCloser(char32_t c) {
    return c == U'"' || c == U'\'' || c == U')' || c == U']' || c == U'}' || c == 0x201D || c == 0x2019 || c == 0xBB;
}

// Counts characters and those that are not white space; false when cancelled.
bool countCharacters(std::string_view text, const CancellationToken* token, WordCounterStats& stats) {
    if (isASCII(text)) {
        // Every byte is a character but the LF of CR LF.
        for (std::size_t chunk = 0; chunk < text.size(); chunk += pollInterval) {
            if (chunk > 0 && token && token->isCancelled()) return false;
            const std::size_t end = std::min(text.size(), chunk + pollInterval);
            std::int64_t characters = 0, spaces = 0;
            for (std::size_t i = chunk; i < end; ++i) {
                const unsigned char b = static_cast<unsigned char>(text[i]);
                const bool joined = b == '\n' && i > 0 && text[i - 1] == '\r';
                characters += !joined;
                spaces += !joined && isASCIIWhitespace(b);
            }
            stats.characters += characters;
            stats.charactersNoSpaces += characters - spaces;
        }
        return true;
    }
    Unicode::Characters characters(text);
    std::size_t count = 0;
    while (true) {
        if (++count % pollInterval == 0 && token && token->isCancelled()) return false;
        const std::optional<std::string_view> c = characters.next();
        if (!c) break;
        ++stats.characters;
        if (!Unicode::isWhitespace(*c)) ++stats.charactersNoSpaces;
    }
    return true;
}

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

}  // namespace

std::int64_t WordCounter::sentenceCount(std::string_view text) {
    std::int64_t count = 0;
    bool content = false;
    std::size_t offset = 0;
    while (offset < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        const char32_t c = d.scalar;
        if (!isTerminator(c) || !content) {
            if (detail::textPackIsWordScalar(c)) content = true;
            offset += d.length;
            continue;
        }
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
        if (terminator > 0x2FFF || Unicode::isWhitespace(next.scalar)) {
            ++count;
            content = false;
        }
    }
    return content ? count + 1 : count;
}

WordCounterStats WordCounter::stats(std::string_view text, std::int64_t topKeywords, bool ignoreStopWords,
                                    std::int64_t readingWPM, std::int64_t speakingWPM, const CancellationToken* token) {
    if (text.empty()) return WordCounterStats::empty();
    WordCounterStats stats;
    stats.bytes = static_cast<std::int64_t>(text.size());
    if (!countCharacters(text, token, stats)) return stats;

    std::unordered_map<std::string, std::int64_t, KeyHash, std::equal_to<>> counts;
    std::int64_t totalLength = 0;
    std::int64_t longestLength = 0;
    std::string key;
    textPackForEachWord(text, token, [&](std::string_view word) {
        ++stats.words;
        const std::int64_t length = characterLength(word);
        totalLength += length;
        if (length > longestLength) {
            longestLength = length;
            stats.longestWord = std::string(word);
        }
        keyOf(word, key);
        const auto found = counts.find(std::string_view(key));
        if (found != counts.end()) {
            ++found->second;
        } else {
            counts.emplace(key, 1);
        }
    });
    if (token && token->isCancelled()) return stats;

    stats.uniqueWords = static_cast<std::int64_t>(counts.size());
    stats.averageWordLength = stats.words > 0 ? static_cast<double>(totalLength) / static_cast<double>(stats.words) : 0;

    const std::vector<std::string_view> lines = textPackLines(text);
    stats.lines = static_cast<std::int64_t>(lines.size());
    bool previousBlank = true;
    for (const std::string_view line : lines) {
        const bool blank = isBlankLine(line);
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
        candidates.reserve(counts.size());
        for (const auto& [word, count] : counts) {
            if (ignoreStopWords && TextPackStopWords::contains(word)) continue;
            if (isNumberLike(word)) continue;
            candidates.emplace_back(word, count);
        }
        const auto better = [](const Entry& a, const Entry& b) {
            if (a.second != b.second) return a.second > b.second;
            return Unicode::textLess(a.first, b.first);
        };
        const std::size_t keep = static_cast<std::size_t>(
            std::min<std::int64_t>(topKeywords, static_cast<std::int64_t>(candidates.size())));
        std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep), candidates.end(),
                          better);
        for (std::size_t i = 0; i < keep; ++i) {
            stats.keywords.push_back({std::string(candidates[i].first), candidates[i].second,
                                      static_cast<double>(candidates[i].second) / static_cast<double>(stats.words) * 100});
        }
    }
    return stats;
}

std::string WordCounter::duration(double seconds) {
    if (!(seconds > 0)) return "0 s";
    const double rounded = std::round(seconds);
    const std::int64_t s = rounded >= 9.2e18 ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(rounded);
    if (s == 0) return "< 1 s";
    if (s < 60) return Numbers::integerText(s) + " s";
    if (s < 3600) {
        const std::int64_t m = s / 60, r = s % 60;
        return Numbers::integerText(m) + " min" + (r != 0 ? " " + Numbers::integerText(r) + " s" : "");
    }
    const std::int64_t h = s / 3600, m = (s % 3600) / 60;
    return Numbers::integerText(h) + " h" + (m != 0 ? " " + Numbers::integerText(m) + " min" : "");
}

std::string WordCounter::report(const WordCounterStats& stats) {
    std::string out;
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
