/*
 * Translates text to and from Morse code and NATO code words, and guesses whether a text is
 * already in one of these forms. The reverse maps and the per-byte arrays are derived from the two
 * forward tables on first use and then kept, so a change to a table reaches both directions. The
 * encoders and decoders go line by line, split a line into words or groups, append to the output
 * and gather what they can't read in an UnknownList, which is moved into the result at the end.
 * Output lines are joined with "\n", whatever breaks the text had.
 */
#include "TinkerdeskKit/TextPack/Morse.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/Platform/Transliterator.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

// One shared instance, built on the first call; the reference stays valid until the program's
// statics are destroyed.
const MorseResult& MorseResult::empty() {
    static const MorseResult result;
    return result;
}

namespace {

using Table = std::unordered_map<std::string_view, std::string_view>;

// Keys are upper-case and composed, which is why morseCodeOf brings a character into that form
// before the lookup. Keys and codes are views of string literals, so they stay valid for the whole
// run. A code has to be unique and one to seven symbols long for the decoder to find it.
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
        // emplace keeps the first entry for a code. If two characters shared one, the unspecified
        // order of the unordered map would decide which of them is decoded.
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

// Lets maps keyed by std::string be searched with a std::string_view.
struct StringHash {
    using is_transparent = void;
    // A view and a string of the same characters get the same hash, which lookup by view relies
    // on. It also needs the std::equal_to<> given to the maps.
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

using ReverseMap = std::unordered_map<std::string, std::string_view, StringHash, std::equal_to<>>;

// The keys are owned strings because lower-casing makes new text, while the values still view the
// literals of natoTable.
const ReverseMap& natoReverse() {
    static const ReverseMap reverse = [] {
        ReverseMap r;
        for (const auto& [character, word] : natoTable()) r.emplace(Unicode::lowercased(word), character);
        // Further spellings, accepted when decoding and never produced by the encoder. "nine" is
        // needed because the table spells the digit "Niner", and "xray" because its word has a
        // hyphen.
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
        // The second member of emplace's result is false for a piece already seen, so repeats are
        // not listed again. Both containers store copies, so the piece may view a buffer that is
        // reused later.
        if (seen_.emplace(piece).second) list_.emplace_back(piece);
    }
    // Moves the list out, so it belongs after the last add. seen_ is kept, and a piece reported
    // earlier would not be listed again.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::unordered_set<std::string> seen_;
    std::vector<std::string> list_;
};

// The words of a line, split at spaces and tabs, without empty words.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    // Runs one step past the last character so that the same branch closes the final word. The end
    // test has to come first, or line[i] would read beyond the view.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ' || line[i] == '\t') {
            if (i > start) words.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// False for empty text and for more than one character. The callers need this since changing case
// can lengthen a character, as when ß becomes SS.
bool isSingleCharacter(std::string_view text) {
    return !text.empty() && Unicode::firstCharacter(text).size() == text.size();
}

// The code of one character as the encoder reads it: upper-cased and
// composed, or failing that without its accents; nothing when it has none.
std::optional<std::string_view> morseCodeOf(std::string_view character) {
    const Table& table = morseTable();
    // Composing lets an E followed by a combining acute accent match the table's single U+00C9.
    const std::string upper = Unicode::nfc(Unicode::uppercased(character));
    auto found = isSingleCharacter(upper) ? table.find(upper) : table.end();
    // The accented form is tried first: É has its own code "..-..", whereas È is not in the table
    // and falls back to E, ".".
    if (found == table.end()) {
        const std::string bare = Unicode::strippingDiacritics(upper);
        if (isSingleCharacter(bare)) found = table.find(bare);
    }
    if (found == table.end()) return std::nullopt;
    return found->second;
}

// morseCodeOf for the 128 one-byte characters, worked out once.
const std::array<std::optional<std::string_view>, 128>& asciiMorseCodes() {
    static const std::array<std::optional<std::string_view>, 128> codes = [] {
        std::array<std::optional<std::string_view>, 128> r{};
        for (int b = 0; b < 128; ++b) {
            const char c = static_cast<char>(b);
            // The result views the table's literals, not c, so it may be kept after c is gone.
            r[b] = morseCodeOf(std::string_view(&c, 1));
        }
        return r;
    }();
    return codes;
}

// Joins the symbols without a gap, and dot and dash may be of any length. Whatever is not '.'
// becomes a dash, which fits the table codes as they hold nothing else.
std::string spelled(std::string_view code, std::string_view dot, std::string_view dash) {
    std::string out;
    for (char symbol : code) out.append(symbol == '.' ? dot : dash);
    return out;
}

// How the NATO encoder reads one character: its code word (looked up
// upper-cased and without accents), and whether it is punctuation, which is
// copied without being reported.
struct NATOReading {
    std::optional<std::string_view> codeWord;
    bool punctuation = false;
};

NATOReading natoReadingOf(std::string_view character) {
    const Table& table = natoTable();
    // Accents are dropped at once, so É reads as "Echo"; this table has no accented entries to try
    // first, unlike the Morse one.
    const std::string folded = Unicode::uppercased(Unicode::strippingDiacritics(character));
    const auto found = isSingleCharacter(folded) ? table.find(folded) : table.end();
    if (found != table.end()) return {found->second, false};
    // Punctuation is judged on the character as given, not on its folded form.
    return {std::nullopt, Unicode::isPunctuation(character)};
}

// natoReadingOf for the 128 one-byte characters, worked out once.
const std::array<NATOReading, 128>& asciiNATOReadings() {
    static const std::array<NATOReading, 128> readings = [] {
        std::array<NATOReading, 128> r{};
        for (int b = 0; b < 128; ++b) {
            const char c = static_cast<char>(b);
            r[b] = natoReadingOf(std::string_view(&c, 1));
        }
        return r;
    }();
    return readings;
}

// Unicode::lowercased into a buffer kept across calls: ASCII, the usual
// case, without the allocation.
void lowercasedInto(std::string& out, std::string_view text) {
    if (!Unicode::isASCII(text)) {
        out = Unicode::lowercased(text);
        return;
    }
    out.assign(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

const char* const replacementCharacter = "\uFFFD";

// A code of one to seven dots and dashes as a number below 256 (a leading 1
// then a bit per symbol, dash 1); 0 for anything else.
std::size_t codeIndex(std::string_view code) noexcept {
    if (code.empty() || code.size() > 7) return 0;
    std::size_t index = 1;
    for (char symbol : code) {
        if (symbol != '.' && symbol != '-') return 0;
        index = index << 1 | (symbol == '-' ? 1 : 0);
    }
    return index;
}

// The reverse table by codeIndex, so that decoding looks a code up without
// hashing it; an empty view where a code means nothing.
const std::array<std::string_view, 256>& characterOfCode() {
    static const std::array<std::string_view, 256> characters = [] {
        std::array<std::string_view, 256> r{};
        // Slot 0 has to stay empty because codeIndex returns 0 for unreadable codes. A table code
        // of more than seven symbols would land there, and unreadable input would then decode to
        // its character.
        for (const auto& [code, character] : morseReverse()) r[codeIndex(code)] = character;
        return r;
    }();
    return characters;
}

// The line with the other dot and dash signs read as "." and "-", "|" as
// "/", and a tab, then any three spaces in a row (left to right, each run
// once), as " / ". The signs never overlap in their bytes, so one pass reads
// them all.
void normalizeMorseLine(std::string_view line, std::string& out) {
    // out is emptied before line is read, so line must not be a view of it. The extra bytes leave
    // room for tabs, which grow from one byte to three.
    out.clear();
    out.reserve(line.size() + 8);
    // substr shortens its count at the end of the line, so a sign cut off there compares unequal
    // and nothing beyond the view is read.
    const auto at = [&](std::size_t i, std::string_view sign) { return line.substr(i, sign.size()) == sign; };
    for (std::size_t i = 0; i < line.size();) {
        const char c = line[i];
        // continue moves on to the next turn of the for loop, after the branch has advanced i
        // itself. break only leaves the switch, and the byte is then copied unchanged below.
        switch (c) {
            case '*': out.push_back('.'); ++i; continue;
            case '_': out.push_back('-'); ++i; continue;
            case '|': out.push_back('/'); ++i; continue;
            case '\t': out.append(" / "); ++i; continue;
            // First byte of U+00B7 in UTF-8, which takes two bytes; the signs under E2 take three.
            // Other characters with these first bytes are copied byte by byte.
            case '\xC2':
                if (at(i, "\u00B7")) {
                    out.push_back('.');
                    i += 2;
                    continue;
                }
                break;
            case '\xE2':
                if (at(i, "\u2022") || at(i, "\u2219")) {
                    out.push_back('.');
                    i += 3;
                    continue;
                }
                if (at(i, "\u2212") || at(i, "\u2013") || at(i, "\u2014")) {
                    out.push_back('-');
                    i += 3;
                    continue;
                }
                break;
            default: break;
        }
        out.push_back(c);
        ++i;
    }
    // Only the middle space changes, so the length stays the same. Six spaces become two slashes
    // with spaces around them, and the blank group between those is ignored by the decoder.
    // Writing i + 3 on the left avoids an unsigned subtraction that would wrap on short lines.
    for (std::size_t i = 0; i + 3 <= out.size();) {
        if (out[i] == ' ' && out[i + 1] == ' ' && out[i + 2] == ' ') {
            out[i + 1] = '/';
            i += 3;
        } else {
            ++i;
        }
    }
}


}  // namespace

// Codes within a word are separated by a space and words by " / ": "SOS me" gives "... --- ... /
// -- .". A character without a code leaves no trace in the output and goes to unknown.
MorseResult Morse::encode(std::string_view text, std::string_view dot, std::string_view dash) {
    // The codes of one-byte characters, spelled with this call's symbols.
    const std::array<std::optional<std::string_view>, 128>& asciiCodes = asciiMorseCodes();
    std::array<std::optional<std::string>, 128> asciiSpelled;
    for (std::size_t b = 0; b < asciiCodes.size(); ++b)
        if (asciiCodes[b]) asciiSpelled[b] = spelled(*asciiCodes[b], dot, dash);
    // Characters without a code are remembered too, as nullopt, so they are not worked out again
    // when they recur. The map lives for one call because its codes are spelled with this call's
    // dot and dash.
    std::unordered_map<std::string, std::optional<std::string>, StringHash, std::equal_to<>> otherCodes;
    UnknownList unknown;
    MorseResult result;
    std::string& out = result.output;
    out.reserve(text.size() * 4);
    std::string word;
    bool firstLine = true;
    for (std::string_view line : textPackLines(text)) {
        if (!firstLine) out.push_back('\n');
        firstLine = false;
        bool lineHasWord = false;
        for (std::string_view piece : wordsOf(line)) {
            word.clear();
            bool hasCode = false;
            const auto add = [&](std::string_view code) {
                if (hasCode) word.push_back(' ');
                hasCode = true;
                word.append(code);
            };
            const auto step = [&](std::string_view character) {
                if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
                    if (const auto& code = asciiSpelled[static_cast<unsigned char>(character[0])]) add(*code);
                    else unknown.add(character);
                    return;
                }
                // Text repeats its letters, and each costs several ICU calls.
                auto known = otherCodes.find(character);
                if (known == otherCodes.end()) {
                    const auto code = morseCodeOf(character);
                    known = otherCodes.emplace(std::string(character),
                                               code ? std::optional<std::string>(spelled(*code, dot, dash)) : std::nullopt)
                                .first;
                }
                if (known->second) add(*known->second);
                else unknown.add(character);
            };
            if (Unicode::isASCII(piece) && piece.find('\r') == std::string_view::npos) {
                // Without CR (of CR LF) every byte of ASCII is a character.
                for (std::size_t i = 0; i < piece.size(); ++i) step(piece.substr(i, 1));
            } else {
                Unicode::forEachCharacter(piece, [&](std::string_view character, std::size_t) { step(character); });
            }
            // A word that yielded nothing must not leave a separator behind: "a # b" gives ".- /
            // -...", with one slash.
            if (word.empty()) continue;
            if (lineHasWord) out.append(" / ");
            lineHasWord = true;
            out.append(word);
        }
    }
    result.unknown = unknown.take();
    return result;
}

// A line is split at slashes into groups and a group at spaces into codes. Characters of a group
// are joined directly and groups by one space, so "... --- ... / -- ." gives "SOS ME", in the
// upper case of the table.
MorseResult Morse::decode(std::string_view text) {
    const std::array<std::string_view, 256>& characters = characterOfCode();
    UnknownList unknown;
    MorseResult result;
    std::string& out = result.output;
    out.reserve(text.size() / 2);
    std::string line;
    bool firstLine = true;
    for (std::string_view original : textPackLines(text)) {
        if (!firstLine) out.push_back('\n');
        firstLine = false;
        normalizeMorseLine(original, line);
        bool lineHasGroup = false;
        const std::string_view normalized = line;
        std::size_t groupStart = 0;
        for (;;) {
            const std::size_t slash = normalized.find('/', groupStart);
            const std::string_view group = normalized.substr(
                groupStart, slash == std::string_view::npos ? std::string_view::npos : slash - groupStart);
            // Blank groups, as from a leading or doubled slash, add neither text nor a space.
            if (group.find_first_not_of(' ') != std::string_view::npos) {
                if (lineHasGroup) out.push_back(' ');
                lineHasGroup = true;
                std::size_t at = 0;
                while ((at = group.find_first_not_of(' ', at)) != std::string_view::npos) {
                    // For the last code of a group find returns npos, which min turns into the
                    // group's end.
                    const std::size_t end = std::min(group.find(' ', at), group.size());
                    const std::string_view code = group.substr(at, end - at);
                    // A malformed code gets index 0 and a well-formed one without a meaning gets
                    // an unused slot. Both give an empty view and are handled alike below.
                    const std::string_view character = characters[codeIndex(code)];
                    if (!character.empty()) {
                        out.append(character);
                    } else {
                        out.append(replacementCharacter);
                        // The code is reported in its normalized form, so a piece typed with "*"
                        // or "_" is listed with "." or "-". It views line, which the next turn
                        // overwrites, so it has to be copied here.
                        unknown.add(code);
                    }
                    at = end;
                }
            }
            // Tested after the group is handled, so that the text behind the last slash, or a line
            // without one, is still decoded.
            if (slash == std::string_view::npos) break;
            groupStart = slash + 1;
        }
    }
    result.unknown = unknown.take();
    return result;
}

// Needs at least one dot or dash sign and nothing besides such signs, slashes, bars and blanks.
// Empty or blank text is therefore refused, one letter or digit is enough to refuse a text, and a
// bare "..." passes.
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

// Unlike the Morse encoder, this one writes something for each character, its code word or the
// character itself: "A-1 b" gives "Alfa - One / Bravo". So a word is never empty, and the " / "
// can be written before it is read.
MorseResult NATOAlphabet::encode(std::string_view text) {
    const std::array<NATOReading, 128>& asciiReadings = asciiNATOReadings();
    std::unordered_map<std::string, NATOReading, StringHash, std::equal_to<>> otherReadings;
    UnknownList unknown;
    MorseResult result;
    std::string& out = result.output;
    out.reserve(text.size() * 6);
    bool firstLine = true;
    for (std::string_view line : textPackLines(text)) {
        if (!firstLine) out.push_back('\n');
        firstLine = false;
        bool firstWord = true;
        for (std::string_view word : wordsOf(line)) {
            if (!firstWord) out.append(" / ");
            firstWord = false;
            bool firstPiece = true;
            const auto step = [&](std::string_view character) {
                const NATOReading* reading = nullptr;
                if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
                    reading = &asciiReadings[static_cast<unsigned char>(character[0])];
                } else {
                    // Text repeats its letters, and each costs several ICU calls.
                    auto known = otherReadings.find(character);
                    if (known == otherReadings.end())
                        known = otherReadings.emplace(std::string(character), natoReadingOf(character)).first;
                    // Elements of an unordered_map stay in place when it grows, so the pointer
                    // holds for the rest of this step.
                    reading = &known->second;
                }
                if (!firstPiece) out.push_back(' ');
                firstPiece = false;
                if (reading->codeWord) {
                    out.append(*reading->codeWord);
                    return;
                }
                // The character is copied in any case, and reported unless it is punctuation: a
                // letter of another script appears both in the output and in unknown.
                out.append(character);
                if (!reading->punctuation) unknown.add(character);
            };
            if (Unicode::isASCII(word) && word.find('\r') == std::string_view::npos) {
                // Without CR (of CR LF) every byte of ASCII is a character.
                for (std::size_t i = 0; i < word.size(); ++i) step(word.substr(i, 1));
            } else {
                Unicode::forEachCharacter(word, [&](std::string_view character, std::size_t) { step(character); });
            }
        }
    }
    result.unknown = unknown.take();
    return result;
}

// The letters of a group are joined directly and the groups by one space: "Alfa Bravo / Charlie"
// gives "AB C". Commas and tabs separate words just as spaces do.
MorseResult NATOAlphabet::decode(std::string_view text) {
    const ReverseMap& reverse = natoReverse();
    UnknownList unknown;
    MorseResult result;
    std::string& out = result.output;
    out.reserve(text.size() / 4);
    std::string lower;
    const auto isSeparator = [](char c) { return c == ' ' || c == ',' || c == '\t'; };
    bool firstLine = true;
    for (std::string_view line : textPackLines(text)) {
        if (!firstLine) out.push_back('\n');
        firstLine = false;
        bool lineHasGroup = false;
        std::size_t groupStart = 0;
        for (;;) {
            const std::size_t slash = line.find('/', groupStart);
            const std::string_view group =
                line.substr(groupStart, slash == std::string_view::npos ? std::string_view::npos : slash - groupStart);
            // A group with no token adds nothing, not even the space before it.
            const std::size_t mark = out.size();
            if (lineHasGroup) out.push_back(' ');
            bool anyToken = false;
            for (std::size_t at = 0; at < group.size();) {
                if (isSeparator(group[at])) {
                    ++at;
                    continue;
                }
                std::size_t end = at + 1;
                while (end < group.size() && !isSeparator(group[end])) ++end;
                const std::string_view token = group.substr(at, end - at);
                at = end;
                anyToken = true;
                lowercasedInto(lower, token);
                // Code words come first. A single character that is not a letter, such as a digit
                // or the "-" that encode passes through, is then copied. Everything else, a lone
                // letter included, becomes the replacement character.
                const auto found = reverse.find(lower);
                if (found != reverse.end()) {
                    out.append(found->second);
                } else if (isSingleCharacter(token) && !Unicode::isLetter(token)) {
                    out.append(token);
                } else {
                    out.append(replacementCharacter);
                    // Reports the token as it was written, not the lower-cased copy used for the
                    // lookup.
                    unknown.add(token);
                }
            }
            if (anyToken) lineHasGroup = true;
            else out.resize(mark);
            if (slash == std::string_view::npos) break;
            groupStart = slash + 1;
        }
    }
    result.unknown = unknown.take();
    return result;
}

// Counts the tokens between slashes, commas and whitespace, and how many of them are code words in
// any case. At least two tokens are needed, and 80 percent of them known: four of five pass, three
// of four do not.
bool NATOAlphabet::looksLikeNATO(std::string_view text) {
    const ReverseMap& reverse = natoReverse();
    std::size_t tokens = 0;
    std::size_t known = 0;
    std::size_t start = 0;
    std::size_t offset = 0;
    const auto close = [&](std::size_t end) {
        // Separators in a row, as in ", ", leave start equal to end, and such empty pieces must
        // not count as tokens.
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
    // The last token has no separator behind it, so it is closed here.
    close(offset);
    // One code word may well be an ordinary word, such as "golf", so it is not enough. Returning
    // here also keeps the division below from having zero tokens.
    if (tokens < 2) return false;
    return static_cast<double>(known) / static_cast<double>(tokens) >= 0.8;
}

}  // namespace tinkerdesk
