#include "TinkerdeskKit/TextPack/Morse.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/Platform/Transliterator.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

const MorseResult& MorseResult::empty() {
    static const MorseResult result;
    return result;
}

namespace {

using Table = std::unordered_map<std::string_view, std::string_view>;

const Table& morseTable() {
    static const Table table = {
        {"A", ".-"},     {"B", "-..."},   {"C", "-.-."},   {"D", "-.."},     {"E", "."},      {"F", "..-."},
        {"G", "--."},    {"H", "...."},   {"I", ".."},     {"J", ".---"},    {"K", "-.-"},    {"L", ".-.."},
        {"M", "--"},     {"N", "-."},     {"O", "---"},    {"P", ".--."},    {"Q", "--.-"},   {"R", ".-."},
        {"S", "..."},    {"T", "-"},      {"U", "..-"},    {"V", "...-"},    {"W", ".--"},    {"X", "-..-"},
        {"Y", "-.--"},   {"Z", "--.."},   {"0", "-----"},  {"1", ".----"},   {"2", "..---"},  {"3", "...--"},
        {"4", "....-"},  {"5", "....."},  {"6", "-...."},  {"7", "--..."},   {"8", "---.."},  {"9", "----."},
        {".", ".-.-.-"}, {",", "--..--"}, {"?", "..--.."}, {"'", ".----."},  {"!", "-.-.--"}, {"/", "-..-."},
        {"(", "-.--."},  {")", "-.--.-"}, {"&", ".-..."},  {":", "---..."},  {";", "-.-.-."}, {"=", "-...-"},
        {"+", ".-.-."},  {"-", "-....-"}, {"_", "..--.-"}, {"\"", ".-..-."}, {"$", "...-..-"}, {"@", ".--.-."},
        {"\u00C0", ".--.-"}, {"\u00C4", ".-.-"}, {"\u00C9", "..-.."}, {"\u00D1", "--.--"}, {"\u00D6", "---."},
        {"\u00DC", "..--"},
    };
    return table;
}

const Table& morseReverse() {
    static const Table reverse = [] {
        Table r;
        for (const auto& [character, code] : morseTable()) r.emplace(code, character);
        return r;
    }();
    return reverse;
}

const Table& natoTable() {
    static const Table table = {
        {"A", "Alfa"},    {"B", "Bravo"},   {"C", "Charlie"}, {"D", "Delta"},    {"E", "Echo"},    {"F", "Foxtrot"},
        {"G", "Golf"},    {"H", "Hotel"},   {"I", "India"},   {"J", "Juliett"},  {"K", "Kilo"},    {"L", "Lima"},
        {"M", "Mike"},    {"N", "November"}, {"O", "Oscar"},  {"P", "Papa"},     {"Q", "Quebec"},  {"R", "Romeo"},
        {"S", "Sierra"},  {"T", "Tango"},   {"U", "Uniform"}, {"V", "Victor"},   {"W", "Whiskey"}, {"X", "X-ray"},
        {"Y", "Yankee"},  {"Z", "Zulu"},    {"0", "Zero"},    {"1", "One"},      {"2", "Two"},     {"3", "Three"},
        {"4", "Four"},    {"5", "Five"},    {"6", "Six"},     {"7", "Seven"},    {"8", "Eight"},   {"9", "Niner"},
    };
    return table;
}

using ReverseMap = std::unordered_map<std::string, std::string_view>;

const ReverseMap& natoReverse() {
    static const ReverseMap reverse = [] {
        ReverseMap r;
        for (const auto& [character, word] : natoTable()) r.emplace(Unicode::lowercased(word), character);
        r.emplace("alpha", "A");
        r.emplace("juliet", "J");
        r.emplace("xray", "X");
        r.emplace("nine", "9");
        r.emplace("whisky", "W");
        return r;
    }();
    return reverse;
}

// Collects unknown pieces once each, in order of first appearance.
class UnknownList {
public:
    void add(std::string_view piece) {
        if (seen_.emplace(piece).second) list_.emplace_back(piece);
    }
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> list_;
};

// The words of a line, split at spaces and tabs, without empty words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ' || line[i] == '\t') {
            if (i > start) words.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// Splits at every one of the given ASCII separators, without empty pieces.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            if (i > start) pieces.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::vector<std::string_view> splitGroups(std::string_view line) {
    std::vector<std::string_view> groups;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == '/') {
            groups.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return groups;
}

bool isSingleCharacter(std::string_view text) {
    return !text.empty() && Unicode::firstCharacter(text).size() == text.size();
}

void joinInto(std::string& out, const std::vector<std::string>& pieces, std::string_view separator) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out.append(separator);
        out.append(pieces[i]);
    }
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

const char* const replacementCharacter = "\uFFFD";

}  // namespace

MorseResult Morse::encode(std::string_view text, std::string_view dot, std::string_view dash) {
    const Table& table = morseTable();
    UnknownList unknown;
    std::vector<std::string> lines;
    for (std::string_view line : textPackLines(text)) {
        std::vector<std::string> words;
        for (std::string_view word : wordsOf(line)) {
            std::vector<std::string> codes;
            Unicode::forEachCharacter(word, [&](std::string_view character, std::size_t) {
                const std::string upper = Unicode::nfc(Unicode::uppercased(character));
                auto found = isSingleCharacter(upper) ? table.find(upper) : table.end();
                if (found == table.end()) {
                    const std::string bare = Unicode::strippingDiacritics(upper);
                    if (isSingleCharacter(bare)) found = table.find(bare);
                }
                if (found == table.end()) {
                    unknown.add(character);
                    return;
                }
                std::string code;
                for (char symbol : found->second) code.append(symbol == '.' ? dot : dash);
                codes.push_back(std::move(code));
            });
            std::string joined;
            joinInto(joined, codes, " ");
            if (!joined.empty()) words.push_back(std::move(joined));
        }
        std::string out;
        joinInto(out, words, " / ");
        lines.push_back(std::move(out));
    }
    MorseResult result;
    joinInto(result.output, lines, "\n");
    result.unknown = unknown.take();
    return result;
}

MorseResult Morse::decode(std::string_view text) {
    const Table& reverse = morseReverse();
    UnknownList unknown;
    std::vector<std::string> lines;
    for (std::string_view original : textPackLines(text)) {
        std::string line(original);
        for (std::string_view dotLike : {"\u00B7", "\u2022", "\u2219", "*"}) replaceAll(line, dotLike, ".");
        for (std::string_view dashLike : {"\u2212", "\u2013", "\u2014", "_"}) replaceAll(line, dashLike, "-");
        replaceAll(line, "|", "/");
        replaceAll(line, "\t", " / ");
        replaceAll(line, "   ", " / ");
        std::vector<std::string> groups;
        for (std::string_view group : splitGroups(line)) {
            std::string characters;
            for (std::string_view code : splitAt(group, " ")) {
                const auto found = reverse.find(code);
                if (found != reverse.end()) {
                    characters.append(found->second);
                } else {
                    characters.append(replacementCharacter);
                    unknown.add(code);
                }
            }
            if (!characters.empty()) groups.push_back(std::move(characters));
        }
        std::string out;
        joinInto(out, groups, " ");
        lines.push_back(std::move(out));
    }
    MorseResult result;
    joinInto(result.output, lines, "\n");
    result.unknown = unknown.take();
    return result;
}

bool Morse::looksLikeMorse(std::string_view text) {
    bool symbol = false;
    bool onlyMorse = true;
    Unicode::forEachScalar(text, [&](char32_t c, std::size_t, std::size_t) {
        switch (c) {
            case U'.': case U'-': case U'\u00B7': case U'\u2022': case U'\u2212': case U'\u2013': case U'\u2014':
            case U'_':
                symbol = true;
                break;
            case U'/': case U'|': case U' ': case U'\t': case U'\r': case U'\n':
                break;
            default:
                onlyMorse = false;
        }
    });
    return symbol && onlyMorse;
}

MorseResult NATOAlphabet::encode(std::string_view text) {
    const Table& table = natoTable();
    UnknownList unknown;
    std::vector<std::string> lines;
    for (std::string_view line : textPackLines(text)) {
        std::vector<std::string> words;
        for (std::string_view word : wordsOf(line)) {
            std::vector<std::string> pieces;
            Unicode::forEachCharacter(word, [&](std::string_view character, std::size_t) {
                const std::string folded = Unicode::uppercased(Unicode::strippingDiacritics(character));
                const auto found = isSingleCharacter(folded) ? table.find(folded) : table.end();
                if (found != table.end()) {
                    pieces.emplace_back(found->second);
                    return;
                }
                pieces.emplace_back(character);
                if (!Unicode::isPunctuation(character)) unknown.add(character);
            });
            std::string joined;
            joinInto(joined, pieces, " ");
            words.push_back(std::move(joined));
        }
        std::string out;
        joinInto(out, words, " / ");
        lines.push_back(std::move(out));
    }
    MorseResult result;
    joinInto(result.output, lines, "\n");
    result.unknown = unknown.take();
    return result;
}

MorseResult NATOAlphabet::decode(std::string_view text) {
    const ReverseMap& reverse = natoReverse();
    UnknownList unknown;
    std::vector<std::string> lines;
    for (std::string_view line : textPackLines(text)) {
        std::vector<std::string> groups;
        for (std::string_view group : splitGroups(line)) {
            std::string characters;
            for (std::string_view token : splitAt(group, " ,\t")) {
                const auto found = reverse.find(Unicode::lowercased(token));
                if (found != reverse.end()) {
                    characters.append(found->second);
                } else if (isSingleCharacter(token) && !Unicode::isLetter(token)) {
                    characters.append(token);
                } else {
                    characters.append(replacementCharacter);
                    unknown.add(token);
                }
            }
            if (!characters.empty()) groups.push_back(std::move(characters));
        }
        std::string out;
        joinInto(out, groups, " ");
        lines.push_back(std::move(out));
    }
    MorseResult result;
    joinInto(result.output, lines, "\n");
    result.unknown = unknown.take();
    return result;
}

bool NATOAlphabet::looksLikeNATO(std::string_view text) {
    const ReverseMap& reverse = natoReverse();
    std::size_t tokens = 0;
    std::size_t known = 0;
    std::size_t start = 0;
    std::size_t offset = 0;
    const auto close = [&](std::size_t end) {
        if (end > start) {
            ++tokens;
            if (reverse.count(Unicode::lowercased(text.substr(start, end - start)))) ++known;
        }
    };
    while (offset < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, offset);
        if (d.scalar == U'/' || d.scalar == U',' || Unicode::isWhitespace(d.scalar)) {
            close(offset);
            start = offset + d.length;
        }
        offset += d.length;
    }
    close(offset);
    if (tokens < 2) return false;
    return static_cast<double>(known) / static_cast<double>(tokens) >= 0.8;
}

}  // namespace tinkerdesk
