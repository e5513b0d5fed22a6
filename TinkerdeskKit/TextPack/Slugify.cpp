#include "TinkerdeskKit/TextPack/Slugify.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Transliterator.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/HashCombine.h"
#include "TinkerdeskKit/TextPack/TextPackCoding.h"
#include "TinkerdeskKit/TextPack/TextPackShared.h"

namespace tinkerdesk {

JSONValue SlugOptions::toJSON() const {
    JSONValue::Members members;
    members.push_back({"style", JSONValue::string(rawValue(style))});
    members.push_back({"separator", JSONValue::string(separator)});
    members.push_back({"lowercase", JSONValue::boolean(lowercase)});
    members.push_back({"transliterate", JSONValue::boolean(transliterate)});
    members.push_back({"maxLength", JSONValue::number(maxLength)});
    members.push_back({"removeStopWords", JSONValue::boolean(removeStopWords)});
    members.push_back({"spellSymbols", JSONValue::boolean(spellSymbols)});
    return JSONValue::object(std::move(members));
}

std::optional<SlugOptions> SlugOptions::fromJSON(const JSONValue& value) {
    using namespace TextPackCoding;
    if (!value.isObject()) return std::nullopt;
    const auto styleText = stringOf(value.find("style"));
    const auto style = styleText ? slugStyleFromRawValue(*styleText) : std::nullopt;
    const auto separator = stringOf(value.find("separator"));
    const auto lowercase = boolOf(value.find("lowercase"));
    const auto transliterate = boolOf(value.find("transliterate"));
    const auto maxLength = integerOf<std::int64_t>(value.find("maxLength"));
    const auto removeStopWords = boolOf(value.find("removeStopWords"));
    const auto spellSymbols = boolOf(value.find("spellSymbols"));
    if (!style || !separator || !lowercase || !transliterate || !maxLength || !removeStopWords || !spellSymbols)
        return std::nullopt;
    return SlugOptions{*style, std::string(*separator), *lowercase, *transliterate, *maxLength, *removeStopWords,
                       *spellSymbols};
}

namespace {

using Table = std::unordered_map<std::string_view, std::string_view>;

// Lets maps keyed by std::string be searched with a std::string_view.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

const Table& transliterationTable() {
    static const Table table = {
        {"\u00DF", "ss"}, {"\u1E9E", "SS"}, {"\u00E6", "ae"}, {"\u00C6", "AE"}, {"\u0153", "oe"}, {"\u0152", "OE"},
        {"\u00F8", "o"},  {"\u00D8", "O"},  {"\u0111", "d"},  {"\u0110", "D"},  {"\u0142", "l"},  {"\u0141", "L"},
        {"\u00FE", "th"}, {"\u00DE", "Th"}, {"\u00F0", "d"},  {"\u00D0", "D"},  {"\u0131", "i"},  {"\u0127", "h"},
        {"\u0126", "H"},  {"\u014B", "ng"}, {"\u2013", "-"},  {"\u2014", "-"},  {"\u2018", "'"},  {"\u2019", "'"},
        {"\u201C", "\""}, {"\u201D", "\""},
    };
    return table;
}

const Table& symbolWords() {
    static const Table table = {{"&", "and"}, {"@", "at"}, {"%", "percent"}, {"+", "plus"}, {"=", "equals"}};
    return table;
}

bool isSingleASCII(std::string_view character) {
    return character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80;
}

bool isWordScalar(char32_t c, bool asciiOnly) {
    if (asciiOnly) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    return c != U'_' && detail::textPackIsWordScalar(c);
}

bool isWordCluster(std::string_view cluster, bool asciiOnly) {
    bool all = true;
    Unicode::forEachScalar(cluster, [&](char32_t c, std::size_t, std::size_t) { all = all && isWordScalar(c, asciiOnly); });
    return all && !cluster.empty();
}

std::string prepared(std::string_view text, const SlugOptions& options) {
    std::string out = options.transliterate ? Slugify::transliterate(text) : std::string(text);
    if (options.lowercase) out = Unicode::lowercased(out);
    return out;
}

// The words of a slug one after the other in one buffer, so that a long
// text does not cost an allocation per word.
struct SlugWords {
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> spans;

    std::size_t size() const noexcept { return spans.size(); }
    std::string_view operator[](std::size_t i) const noexcept {
        return std::string_view(text).substr(spans[i].first, spans[i].second - spans[i].first);
    }
};

std::string joined(const SlugWords& words, std::size_t count, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) out.append(separator);
        out.append(words[i]);
    }
    return out;
}

// What a character does to a slug: dropped (apostrophes), a word of its own
// (a spelled symbol), part of a word, or a break between words.
enum class SlugRole : std::uint8_t { skipped, symbol, word, breaking };

SlugRole slugRole(std::string_view c, bool spellSymbols, bool asciiOnly) {
    if (c == "'" || c == "\u2019") return SlugRole::skipped;
    if (spellSymbols && symbolWords().contains(c)) return SlugRole::symbol;
    return isWordCluster(c, asciiOnly) ? SlugRole::word : SlugRole::breaking;
}

// The roles of the 128 one-byte characters, worked out once by the general
// rule above for each of the four option pairs that change them.
const std::array<std::array<SlugRole, 128>, 4>& asciiSlugRoles() {
    static const std::array<std::array<SlugRole, 128>, 4> roles = [] {
        std::array<std::array<SlugRole, 128>, 4> r{};
        for (int options = 0; options < 4; ++options)
            for (int b = 0; b < 128; ++b) {
                const char c = static_cast<char>(b);
                r[options][b] = slugRole(std::string_view(&c, 1), options & 1, options & 2);
            }
        return r;
    }();
    return roles;
}

// A character holding one of the nine, even with a combining mark on it
// (":" + U+05AE is one character), would put the forbidden byte in the name.
bool isFileNameForbidden(std::string_view cluster) {
    return cluster.find_first_of("/\\:*?\"<>|") != std::string_view::npos;
}

bool isBreaking(std::string_view cluster) {
    if (isFileNameForbidden(cluster) || Unicode::isWhitespace(cluster)) return true;
    bool controlOrFormat = false;
    Unicode::forEachScalar(cluster, [&](char32_t c, std::size_t, std::size_t) {
        controlOrFormat = controlOrFormat || Unicode::isControl(c) || Unicode::isFormat(c);
    });
    return controlOrFormat;
}

// isBreaking for the 128 one-byte characters, worked out once.
const std::array<bool, 128>& asciiBreaking() {
    static const std::array<bool, 128> breaking = [] {
        std::array<bool, 128> r{};
        for (int b = 0; b < 128; ++b) {
            const char c = static_cast<char>(b);
            r[b] = isBreaking(std::string_view(&c, 1));
        }
        return r;
    }();
    return breaking;
}

// Trims clusters that are ".", " " or a character of the separator from both ends.
std::string_view trimName(std::string_view name, std::string_view separator) {
    const std::vector<std::string_view> separatorCharacters = Unicode::characters(separator);
    std::string trimmableBytes = ". ";
    bool oneByteSeparator = true;
    for (std::string_view s : separatorCharacters) {
        if (s.size() == 1) trimmableBytes.push_back(s[0]);
        else oneByteSeparator = false;
    }
    if (Unicode::isASCII(name) && name.find('\r') == std::string_view::npos) {
        // Without CR (of CR LF, the one two-byte ASCII character) every byte
        // is a character, and only a one-byte character of the separator can
        // equal one.
        const std::size_t first = name.find_first_not_of(trimmableBytes);
        if (first == std::string_view::npos) return {};
        return name.substr(first, name.find_last_not_of(trimmableBytes) + 1 - first);
    }
    // When every trimmable character is one byte, a name whose first and last
    // bytes are none of them has nothing to trim.
    if (oneByteSeparator && !name.empty() && trimmableBytes.find(name.front()) == std::string::npos &&
        trimmableBytes.find(name.back()) == std::string::npos)
        return name;
    const auto trimmable = [&](std::string_view c) {
        if (c == "." || c == " ") return true;
        for (std::string_view s : separatorCharacters)
            if (s == c) return true;
        return false;
    };
    const std::vector<std::string_view> characters = Unicode::characters(name);
    std::size_t first = 0;
    std::size_t last = characters.size();
    while (first < last && trimmable(characters[first])) ++first;
    while (last > first && trimmable(characters[last - 1])) --last;
    if (first == last) return {};
    const std::size_t from = static_cast<std::size_t>(characters[first].data() - name.data());
    const std::size_t to = static_cast<std::size_t>(characters[last - 1].data() + characters[last - 1].size() - name.data());
    return name.substr(from, to - from);
}

bool isReservedDeviceName(std::string_view name) {
    const std::size_t dot = name.find('.');
    std::string_view first = dot == std::string_view::npos ? name : name.substr(0, dot);
    if (first.empty()) {
        // Empty pieces are skipped: the first piece is the one after the dots.
        const std::size_t start = name.find_first_not_of('.');
        if (start == std::string_view::npos) return false;
        const std::size_t end = name.find('.', start);
        first = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }
    const std::string upper = Unicode::uppercased(first);
    static constexpr std::string_view reserved[] = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view r : reserved)
        if (upper == r) return true;
    if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '1' && upper[3] <= '9')
        return true;
    return false;
}

// The longest run of whole characters from the front within the limit, in
// bytes and in characters.
std::string_view cutWithin(std::string_view text, std::size_t limit) {
    std::size_t count = 0;
    std::size_t end = 0;
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t offset) {
        if (count + 1 > limit || offset + c.size() > limit) return false;
        ++count;
        end = offset + c.size();
        return true;
    });
    return text.substr(0, end);
}

std::string shortenedFileName(std::string_view name, std::string_view separator, std::size_t limit) {
    // A name within the limit in bytes is within it in characters too.
    if (name.size() <= limit) return std::string(name);
    const std::vector<std::string_view> characters = Unicode::characters(name);
    std::string_view extension;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        const std::size_t length = Unicode::characterCount(name.substr(dot));
        if (length >= 2 && length <= 10) extension = name.substr(dot);
    }
    const std::size_t extensionCharacters = Unicode::characterCount(extension);
    if (extension.size() > limit || extensionCharacters > limit) {
        // The extension alone passes the limit, so no stem can make the name
        // fit: the whole name is cut at a character boundary instead. A first
        // character longer than the limit is kept whole rather than cut into
        // invalid UTF-8 or dropped to an empty name.
        std::string_view cut = cutWithin(name, limit);
        if (cut.empty()) return std::string(characters.front());
        const std::string_view trimmed = trimName(cut, separator);
        return std::string(trimmed.empty() ? cut : trimmed);
    }
    const std::size_t budget = limit - extension.size();
    std::size_t stemCharacters = characters.size() - extensionCharacters;
    const auto stemBytes = [&](std::size_t count) {
        return count == characters.size() ? name.size() : static_cast<std::size_t>(characters[count].data() - name.data());
    };
    while (stemCharacters > 0 && (stemBytes(stemCharacters) > budget || stemCharacters + extensionCharacters > limit))
        --stemCharacters;
    const std::string_view stem = name.substr(0, stemBytes(stemCharacters));
    std::string shortened = std::string(trimName(stem, separator)) + std::string(extension);
    // A first character longer than the limit leaves nothing; it is kept
    // whole, so that the name is never empty.
    if (shortened.empty()) return std::string(characters.front());
    return shortened;
}

}  // namespace

std::optional<std::string_view> Slugify::transliterationRow(std::string_view character) {
    const Table& table = transliterationTable();
    const auto found = table.find(character);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

std::string Slugify::transliterate(std::string_view text) {
    if (Unicode::isASCII(text)) return std::string(text);
    std::string latin = Unicode::toLatin(text).value_or(std::string(text));
    if (latin.empty() && !text.empty()) latin = std::string(text);
    if (Unicode::isASCII(latin)) return latin;
    std::string out;
    out.reserve(latin.size());
    // Text repeats its characters, and folding one is a trip through ICU;
    // the slugs of a text's lines share what earlier lines folded. Kept per
    // thread and bounded, as texts of many scripts could grow it without end.
    thread_local std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> foldedCharacters;
    if (foldedCharacters.size() > 8192) foldedCharacters.clear();
    const auto fold = [&](std::string_view c) {
        if (c == "\r\n" || isSingleASCII(c)) {
            out.append(c);
            return;
        }
        if (const auto known = foldedCharacters.find(c); known != foldedCharacters.end()) {
            out.append(known->second);
            return;
        }
        std::string ascii;
        if (const auto row = transliterationRow(c)) {
            ascii = std::string(*row);
        } else {
            for (char b : Unicode::foldingDiacriticsAndWidth(c))
                if (static_cast<unsigned char>(b) < 0x80) ascii.push_back(b);
            if (ascii.empty()) ascii = std::string(c);
        }
        out.append(ascii);
        foldedCharacters.emplace(std::string(c), std::move(ascii));
    };
    const std::string_view all = latin;
    const auto isASCIIByte = [&](std::size_t i) { return static_cast<unsigned char>(all[i]) < 0x80; };
    for (std::size_t i = 0; i < all.size();) {
        // An ASCII run is copied whole but for its last character, which marks
        // after it may join (CR LF stays together).
        std::size_t stretch = i;
        while (stretch < all.size() && isASCIIByte(stretch)) ++stretch;
        if (stretch == all.size()) {
            out.append(all.substr(i));
            break;
        }
        std::size_t from = stretch > i ? stretch - 1 : i;
        if (from > i && all[from] == '\n' && all[from - 1] == '\r') --from;
        out.append(all.substr(i, from - i));
        // No character joins across an ASCII one, so the walk may start at
        // one and stops where the next ASCII run starts.
        Unicode::Characters characters(all.substr(from));
        for (;;) {
            const std::size_t at = from + characters.offset();
            if (at > from && at < all.size() && isASCIIByte(at)) {
                i = at;
                break;
            }
            const std::optional<std::string_view> c = characters.next();
            if (!c) {
                i = all.size();
                break;
            }
            fold(*c);
        }
    }
    return out;
}

std::string Slugify::slug(std::string_view text, const SlugOptions& options) {
    const std::string prepared_ = prepared(text, options);
    SlugWords words;
    words.text.reserve(prepared_.size());
    std::size_t wordStart = 0;
    const auto push = [&] {
        if (words.text.size() > wordStart) words.spans.emplace_back(wordStart, words.text.size());
        wordStart = words.text.size();
    };
    const Table& symbols = symbolWords();
    const std::array<SlugRole, 128>& asciiRoles =
        asciiSlugRoles()[(options.spellSymbols ? 1 : 0) | (options.transliterate ? 2 : 0)];
    const auto step = [&](std::string_view c) {
        const SlugRole role = c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80
                                  ? asciiRoles[static_cast<unsigned char>(c[0])]
                                  : slugRole(c, options.spellSymbols, options.transliterate);
        switch (role) {
            case SlugRole::skipped: return;
            case SlugRole::symbol:
                push();
                words.text.append(symbols.at(c));
                push();
                return;
            case SlugRole::word: words.text.append(c); return;
            case SlugRole::breaking: push(); return;
        }
    };
    if (Unicode::isASCII(prepared_)) {
        // Every byte is a character of its own; CR LF, the one pair that is a
        // single character, breaks a word either way. Runs of word bytes are
        // appended whole.
        const std::string_view all = prepared_;
        const auto isWord = [&](std::size_t i) {
            return asciiRoles[static_cast<unsigned char>(all[i])] == SlugRole::word;
        };
        for (std::size_t i = 0; i < all.size();) {
            if (!isWord(i)) {
                step(all.substr(i, 1));
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < all.size() && isWord(end)) ++end;
            words.text.append(all.substr(i, end - i));
            i = end;
        }
    } else {
        Unicode::forEachCharacter(prepared_, [&](std::string_view c, std::size_t) { step(c); });
    }
    push();
    if (options.removeStopWords) {
        SlugWords kept;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (TextPackStopWords::contains(word)) continue;
            const std::size_t start = kept.text.size();
            kept.text.append(word);
            kept.spans.emplace_back(start, kept.text.size());
        }
        if (kept.size() > 0) words = std::move(kept);
    }
    std::string slug = joined(words, words.size(), options.separator);
    if (options.maxLength >= 1 && Unicode::characterCount(slug) > static_cast<std::size_t>(options.maxLength)) {
        const auto limit = static_cast<std::size_t>(options.maxLength);
        std::size_t count = 0;
        while (count < words.size() && Unicode::characterCount(joined(words, count + 1, options.separator)) <= limit)
            ++count;
        if (count == 0) return std::string(Unicode::prefixCharacters(slug, limit));
        return joined(words, count, options.separator);
    }
    return slug;
}

std::string Slugify::fileName(std::string_view text, const SlugOptions& options) {
    const std::string prepared_ = prepared(text, options);
    const std::string separator = options.separator.empty() ? std::string("_") : options.separator;
    std::string name;
    name.reserve(prepared_.size());
    bool inBreak = false;
    const std::array<bool, 128>& asciiBreaks = asciiBreaking();
    const auto step = [&](std::string_view c) {
        const bool breaking = c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x80
                                  ? asciiBreaks[static_cast<unsigned char>(c[0])]
                                  : isBreaking(c);
        if (breaking) {
            inBreak = true;
            return;
        }
        if (inBreak && !name.empty()) name.append(separator);
        inBreak = false;
        name.append(c);
    };
    if (Unicode::isASCII(prepared_)) {
        // Every byte is a character of its own; CR LF, the one pair that is a
        // single character, is a break either way. Runs without a break are
        // copied whole.
        const std::string_view all = prepared_;
        const auto breaks = [&](std::size_t i) { return asciiBreaks[static_cast<unsigned char>(all[i])]; };
        for (std::size_t i = 0; i < all.size();) {
            if (breaks(i)) {
                inBreak = true;
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < all.size() && !breaks(end)) ++end;
            if (inBreak && !name.empty()) name.append(separator);
            inBreak = false;
            name.append(all.substr(i, end - i));
            i = end;
        }
    } else {
        Unicode::forEachCharacter(prepared_, [&](std::string_view c, std::size_t) { step(c); });
    }
    if (inBreak && !name.empty()) name.append(separator);
    std::string trimmed(trimName(name, separator));
    if (trimmed.empty()) return "untitled";
    if (isReservedDeviceName(trimmed)) trimmed.insert(0, "_");
    const std::size_t limit = options.maxLength >= 1 && options.maxLength <= maxFileNameLength
                                  ? static_cast<std::size_t>(options.maxLength)
                                  : static_cast<std::size_t>(maxFileNameLength);
    return shortenedFileName(trimmed, separator, limit);
}

std::string Slugify::apply(std::string_view text, const SlugOptions& options) {
    std::string out;
    bool first = true;
    for (std::string_view line : textPackLines(text)) {
        const std::string_view trimmed = Unicode::trimmedHorizontal(line);
        if (trimmed.empty()) continue;
        if (!first) out.push_back('\n');
        first = false;
        out.append(options.style == SlugStyle::url ? slug(trimmed, options) : fileName(trimmed, options));
    }
    return out;
}

}  // namespace tinkerdesk

std::size_t std::hash<tinkerdesk::SlugOptions>::operator()(const tinkerdesk::SlugOptions& o) const noexcept {
    std::size_t seed = 0;
    tinkerdesk::hashCombine(seed, std::hash<std::string_view>{}(tinkerdesk::rawValue(o.style)));
    tinkerdesk::hashCombine(seed, o.separator);
    tinkerdesk::hashCombine(seed, o.lowercase);
    tinkerdesk::hashCombine(seed, o.transliterate);
    tinkerdesk::hashCombine(seed, o.maxLength);
    tinkerdesk::hashCombine(seed, o.removeStopWords);
    tinkerdesk::hashCombine(seed, o.spellSymbols);
    return seed;
}
