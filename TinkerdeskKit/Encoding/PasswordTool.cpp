/*
 * Generates passwords, passphrases, tokens and PINs, rates their strength, and converts the
 * options to and from JSON. generate builds the character pools once, then asks for one string at
 * a time until it has enough distinct ones or its attempts run out. All strings of a call share
 * one index source, which cuts the generator's 64-bit values into 16-bit pieces. The entropy
 * estimate repeats the generator's length limits and alphabet rules, so the two have to change
 * together. Stored options are read strictly by type, but their ranges are applied later, at
 * generation.
 */
#include "TinkerdeskKit/Encoding/PasswordTool.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

constexpr std::string_view upperLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view lowerLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view decimalDigits = "0123456789";
constexpr std::string_view hexDigits = "0123456789abcdef";
// Its 64 characters give 6 bits each, the figure entropyBits uses for this mode.
constexpr std::string_view base64URLAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr double log2Of10 = 3.321928094887362;
// Bounds the work when the options allow fewer distinct strings than were asked for.
constexpr std::int64_t attemptsPerString = 20;

// Kept as one text so the list costs one allocation until first use.
constexpr std::string_view wordText =
    "able about acid actor adapt adopt after aged agree alarm alert alive alone also amber angle ankle "
    "apply area arena armor army aside audio awake aware away baby back baker ball band bank base basin "
    "bath bear beard beat been beer begin bell belt berry best bike bill bird black blame blast bless "
    "bloom blow blue boast boat body bone book boost boot born boss both bowl brain brave brick brief "
    "broad brown build bulk burn bush busy buyer cable cafe cage cake call calm came camp canal canoe "
    "card care cart case cash cast catch cedar cell chair charm chase chat cheek chef chess chief chill "
    "chin chip city civic clay clean clerk cliff clock cloth club coal coast coat code coin cold come "
    "cook cool cope copy coral cord core corn cost count cover crash creek crew crop cross crown cube "
    "cure curve cute dairy dance dark data date dawn deal dear deck deep deer delta desk dial diary dice "
    "diet dirt dish dive dock doll door dose down draft draw dress drew drive drop drum duck dull dust "
    "duty each early earn ease east easy edge eight elder else enter equal essay even ever exact exit "
    "face fact fair faith fall fame fancy farm fast fate feed feel feet fell felt fence fever fifty file "
    "fill film find fine fire firm fish five flag flash flat flew flip flock floor flow fluid focus folk "
    "food foot form fort forum four free fresh frog from frost fudge fuel full fund gain game garden "
    "gate gauge gave gear gift girl give given glad globe glow glue goal goat gold golf gone good gown "
    "grab grace grain grant gray great greet grew grid grin group grow guard guide gulf hair half hall "
    "hand hang happy hard have haven head heal heap hear heat heavy held hello help herb here hero hide "
    "high hike hill hint hire hold hole holy home hood hook hope horn horse host hour house huge humor "
    "hung hunt idea image inch inner into iron item jazz jelly join joint joke juice jump jury just keen "
    "keep kept kick kind king kiss kite knee knew knife knot know labor lace lack lady laid lake lamp "
    "land lane last late later lawn layer lead leaf lean left lemon lend lens less life lift light like "
    "lime line link lion list live liver load loaf loan lock logic logo long look loop lord loud love "
    "luck lucky lunch lung made mail main major make mall many mark mask mass match mate math meal mean "
    "meat medal meet melt menu mercy metal mild mile milk mill mind mine minor mint miss mist mode month "
    "mood moon more most motor mouse move movie much must nail name navy near neat neck need nerve nest "
    "news next nice nine node noise none noon norm nose note novel ocean often opera order other oven "
    "over owner pace pack page paid pain pair palm panel park part pass past pasta path peace peak pear "
    "pearl peel penny photo pick pier pile pilot pine pink pipe pizza plain plan plant play plaza plot "
    "plug plus poem poet pole poll pond pool porch port pose post pour power pray price prime proof pull "
    "pump pupil pure push quiet quit quote race rack radio rail rain range rank rare rate raven read "
    "ready real rear relax rely rent rest rice rich ride ridge ring rise risk river road robin rock "
    "rocky role roll roof room root rope rose round royal rule rush safe said sail salad salt same sand "
    "save scale scene seal seat seed seek seem seen self sell send sense sent seven share sharp sheet "
    "shell ship shirt shoe shop short shot show shut side sight sign silk silver sing sink site size "
    "skin skirt sky slice slip slow smart smoke snake snap snow soap sock soft soil sold sole solid some "
    "song soon sort soul sound soup sour spare speak spell spice spin spoon spot squad staff stair stand "
    "star stay steel step still stir stool stop storm stove study such sugar suit sun super sure sweet "
    "swim table tail take tale talk tall tank tape task taxi team tear tell tend tent term test thank "
    "thick think thumb toast torch touch track trail trend tribe truck truth uncle until urban valid "
    "valve video vocal wagon watch whale wheel window woman worth wrist young ";

using Characters = std::vector<std::string>;

// Uniform indexes drawn 16 random bits at a time, four from each of the
// generator's 64-bit values, by multiplying into the bound and discarding
// the few products that would favour an index (Lemire's method: exact, and
// the division that finds them runs only when a product may be one). A list
// of 1000 strings of 256 characters needs a quarter of a million indexes;
// a whole 64-bit value for each was most of the cost of a keystroke.
class IndexDraws {
public:
    // Keeps a reference, so the generator must outlive this object.
    explicit IndexDraws(RandomNumberGenerator& generator) : generator_(generator) {}

    // Returns a value below bound. Bounds 0 and 1 both give 0 and draw nothing, so a caller with
    // an empty list has to turn back before using the result as an index.
    std::size_t index(std::size_t bound) {
        if (bound <= 1) return 0;
        // One 16-bit piece can tell apart at most 65536 indexes; larger bounds go to the general
        // routine. A bound of exactly 65536 still works here, with a threshold of 0.
        if (bound > chunkRange)
            return static_cast<std::size_t>(RandomPick::index(static_cast<std::int64_t>(bound), generator_));
        const auto n = static_cast<std::uint32_t>(bound);
        // The high half of the product is the index. With n = 10, a piece of 40000 gives 400000,
        // whose high half is 6. The product fits 32 bits because the piece is below 2^16 and n is
        // at most 2^16.
        std::uint32_t product = take() * n;
        // The threshold is below n, so a low half of n or more can be accepted without computing
        // it.
        if ((product & chunkMask) < n) {
            // Equals 65536 mod n. For n = 10 it is 6: six of the 65536 pieces are redrawn and the
            // remaining 65530 give each index 6553 times.
            const std::uint32_t threshold = (chunkRange - n) % n;
            while ((product & chunkMask) < threshold) product = take() * n;
        }
        return product >> chunkBits;
    }

private:
    static constexpr unsigned chunkBits = 16;
    static constexpr std::uint32_t chunkRange = std::uint32_t{1} << chunkBits;
    static constexpr std::uint32_t chunkMask = chunkRange - 1;

    std::uint32_t take() {
        if (available_ == 0) {
            // Pieces are handed out from the low end, and those left over serve the next call,
            // even for another string.
            buffer_ = generator_.next();
            available_ = 64 / chunkBits;
        }
        const auto value = static_cast<std::uint32_t>(buffer_ & chunkMask);
        buffer_ >>= chunkBits;
        --available_;
        return value;
    }

    RandomNumberGenerator& generator_;
    std::uint64_t buffer_ = 0;
    unsigned available_ = 0;
};

// Characters that are easily mistaken for one another in print.
const std::unordered_set<std::string>& lookAlikes() {
    static const std::unordered_set<std::string> set{"0", "O", "o", "1", "l", "I", "|", "`", "'", "\""};
    return set;
}

bool isLookAlike(const std::string& character) { return lookAlikes().count(character) != 0; }

// The same character whether composed or decomposed.
std::string characterKey(std::string_view character) {
    // ASCII is already in normal form, so the conversion is skipped. An accented letter typed as
    // one scalar or as a letter plus combining mark gets the same key.
    return Unicode::isASCII(character) ? std::string(character) : Unicode::nfc(character);
}

// Splits by byte, so the text must be ASCII. The callers pass the constant letter and digit lists.
Characters asciiCharacters(std::string_view text, bool excludeLookAlikes) {
    Characters out;
    for (char c : text) {
        std::string character(1, c);
        if (excludeLookAlikes && isLookAlike(character)) continue;
        out.push_back(std::move(character));
    }
    return out;
}

// The list must not be empty. The reference points into the list, and passwordString keeps the
// address until its string is built.
const std::string& pick(const Characters& characters, IndexDraws& draws) {
    return characters[draws.index(characters.size())];
}

char pickASCII(std::string_view alphabet, IndexDraws& draws) {
    return alphabet[draws.index(alphabet.size())];
}

std::int64_t clamped(std::int64_t value, std::int64_t low, std::int64_t high) { return std::clamp(value, low, high); }

std::string randomASCII(std::string_view alphabet, std::int64_t length, IndexDraws& draws) {
    std::string out;
    // The length arrives clamped by oneString; a negative one would become a huge reservation
    // here.
    out.reserve(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) out += pickASCII(alphabet, draws);
    return out;
}

// What one call draws from, built once per call rather than per string.
struct Pools {
    Characters pool;                  // password mode
    std::vector<Characters> classes;  // password mode, non-empty ones only
    Characters custom;                // custom mode
};

// The modes with fixed alphabets, and the passphrase, draw nothing from here and get empty pools.
Pools poolsFor(const PasswordOptions& options) {
    Pools p;
    if (options.mode == PasswordMode::custom) {
        p.custom = PasswordTool::customAlphabet(options);
        return p;
    }
    if (options.mode != PasswordMode::password) return p;
    p.pool = PasswordTool::alphabet(options);
    if (options.uppercase) p.classes.push_back(asciiCharacters(upperLetters, options.excludeAmbiguous));
    if (options.lowercase) p.classes.push_back(asciiCharacters(lowerLetters, options.excludeAmbiguous));
    if (options.digits) p.classes.push_back(asciiCharacters(decimalDigits, options.excludeAmbiguous));
    if (options.symbols) {
        Characters symbols;
        // Picks symbols from the finished pool rather than from the raw option, so duplicates,
        // whitespace and excluded look-alikes are gone already. What is neither letter nor number
        // in the pool can have come from the symbols alone.
        for (const std::string& c : p.pool)
            if (!Unicode::isLetter(c) && !Unicode::isNumber(c)) symbols.push_back(c);
        p.classes.push_back(std::move(symbols));
    }
    // The symbol class ends up empty when customSymbols holds nothing usable, for example just "|"
    // with look-alikes excluded. Picking from an empty class would read past its end.
    std::erase_if(p.classes, [](const Characters& c) { return c.empty(); });
    return p;
}

// Draws most characters from the whole pool and reserves one for each enabled class. With length
// 16 and four classes, 12 come from the pool and 4 are inserted. The pointers avoid copying
// strings and are valid because the pools stay unchanged during the call.
std::string passwordString(const PasswordOptions& options, const Pools& pools, IndexDraws& draws) {
    const Characters& pool = pools.pool;
    if (pool.empty()) return {};
    const auto length = static_cast<std::size_t>(clamped(options.length, 4, 1024));
    // The subtraction below is unsigned, so guarantees must not exceed length.
    const std::size_t guarantees = std::min(pools.classes.size(), length);
    std::vector<const std::string*> chosen;
    chosen.reserve(length);
    while (chosen.size() < length - guarantees) chosen.push_back(&pick(pool, draws));
    // One character of each class goes in at a uniformly random place: the
    // pool's characters are independent draws, so this spreads the
    // guarantees exactly as shuffling the whole string would, with one draw
    // per guarantee instead of one per character.
    for (std::size_t i = 0; i < guarantees; ++i) {
        // The extra position is the one after the last character; without it a guaranteed
        // character could not be inserted at the end.
        const std::size_t at = draws.index(chosen.size() + 1);
        chosen.insert(chosen.begin() + static_cast<std::ptrdiff_t>(at), &pick(pools.classes[i], draws));
    }
    std::string out;
    out.reserve(length);
    for (const std::string* c : chosen) out += *c;
    return out;
}

// Words are drawn independently and may repeat within a phrase, which is what entropyBits assumes
// when it multiplies by the word count.
std::string passphraseString(const PasswordOptions& options, IndexDraws& draws) {
    const std::vector<std::string>& list = PasswordTool::wordList();
    const auto n = static_cast<std::size_t>(clamped(options.words, 2, 20));
    std::vector<std::string> words;
    words.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, since capitals and the digit are added to it and the shared list must stay as it
        // is.
        std::string word =
            list[draws.index(list.size())];
        if (options.capitalizeWords && !word.empty() && word[0] >= 'a' && word[0] <= 'z')
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        words.push_back(std::move(word));
    }
    // In this mode the digits option means one digit, appended to one randomly chosen word.
    if (options.digits) {
        const auto which = draws.index(n);
        words[which] += pickASCII(decimalDigits, draws);
    }
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += options.separator;
        out += words[i];
    }
    return out;
}

std::string customString(const PasswordOptions& options, const Pools& pools, IndexDraws& draws) {
    const Characters& alphabet = pools.custom;
    // A single character could give just one string per length, so fewer than two count as no
    // alphabet. The empty result makes generate stop.
    if (alphabet.size() < 2) return {};
    const std::int64_t length = clamped(options.length, 1, 1024);
    const std::int64_t group = options.groupSize;
    std::string out;
    // Length 10 in groups of 4 has (10 - 1) / 4 = 2 separators. Length 8 has 1, as none follows
    // the last group.
    const std::int64_t separators = group > 0 && group < length ? (length - 1) / group : 0;
    out.reserve(options.prefix.size() + static_cast<std::size_t>(length) +
                static_cast<std::size_t>(separators) * options.groupSeparator.size());
    out += options.prefix;
    for (std::int64_t i = 0; i < length; ++i) {
        // Positions are counted from the first random character, so the prefix does not shift the
        // groups. A group size of zero or less, or one not below the length, leaves the string
        // whole.
        if (group > 0 && group < length && i > 0 && i % group == 0) out += options.groupSeparator;
        out += pick(alphabet, draws);
    }
    return out;
}

// Each mode clamps the length to its own range, whatever the options hold. entropyBits has to use
// the same bounds.
std::string oneString(const PasswordOptions& options, const Pools& pools, IndexDraws& draws) {
    switch (options.mode) {
    case PasswordMode::password: return passwordString(options, pools, draws);
    case PasswordMode::passphrase: return passphraseString(options, draws);
    case PasswordMode::hex: return randomASCII(hexDigits, clamped(options.length, 4, 1024), draws);
    case PasswordMode::base64url: return randomASCII(base64URLAlphabet, clamped(options.length, 4, 1024), draws);
    case PasswordMode::pin: return randomASCII(decimalDigits, clamped(options.length, 4, 64), draws);
    case PasswordMode::custom: return customString(options, pools, draws);
    }
    return {};
}

// ---------------------------------------------------------------------------
// Stored form

enum class Field { absent, ok, wrongType };

// out is written just on ok, so a missing or null member leaves the caller's default in place. The
// other readers below follow the same contract.
Field readBool(const JSONValue& object, std::string_view key, bool& out) {
    const JSONValue* v = object.find(key);
    if (!v || v->isNull()) return Field::absent;
    if (!v->isBool()) return Field::wrongType;
    out = *v->boolValue();
    return Field::ok;
}

Field readString(const JSONValue& object, std::string_view key, std::string& out) {
    const JSONValue* v = object.find(key);
    if (!v || v->isNull()) return Field::absent;
    if (!v->isString()) return Field::wrongType;
    out = std::string(*v->stringValue());
    return Field::ok;
}

// A JSON number that is a whole value within 64 bits ("20", "2e1", "20.0").
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    // Integers are tried first because a double cannot hold all of them: 9007199254740993 would
    // come back as 9007199254740992.
    if (const std::optional<std::int64_t> plain = Numbers::parseInteger(text)) return plain;
    const std::optional<double> value = Numbers::parseDouble(text);
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value) return std::nullopt;
    // The bounds are -2^63, which fits, and 2^63, which is one too many. Converting a double
    // outside them to a 64-bit integer is undefined behaviour.
    if (*value < -9223372036854775808.0 || *value >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

Field readInteger(const JSONValue& object, std::string_view key, std::int64_t& out) {
    const JSONValue* v = object.find(key);
    if (!v || v->isNull()) return Field::absent;
    if (!v->isNumber()) return Field::wrongType;
    const std::optional<std::int64_t> n = wholeNumber(*v->numberText());
    // A fraction such as 1.5, or a value beyond 64 bits, counts as the wrong type and so rejects
    // the whole set of options.
    if (!n) return Field::wrongType;
    out = *n;
    return Field::ok;
}

}  // namespace

// Works on its own copy of the options and replaces the fields that shape a custom string. Others,
// such as count, pass through unchanged.
PasswordOptions applied(RandomStringPreset preset, PasswordOptions options) {
    const RandomStringPresetRow& row = enumEntry(randomStringPresetTable, preset);
    options.mode = PasswordMode::custom;
    options.groupSeparator = "-";
    options.length = row.length;
    options.customAlphabet = std::string(row.customAlphabet);
    options.prefix = std::string(row.prefix);
    options.groupSize = row.groupSize;
    return options;
}

// The keys must match those passwordOptions looks up: a key renamed on one side alone would read
// as absent there and silently fall back to its default.
JSONValue toJSON(const PasswordOptions& o) {
    JSONValue::Members members;
    members.reserve(16);
    const auto add = [&](std::string_view key, JSONValue value) { members.push_back({JSONText(key), std::move(value)}); };
    add("mode", JSONValue::string(rawValue(o.mode)));
    add("length", JSONValue::number(o.length));
    add("uppercase", JSONValue::boolean(o.uppercase));
    add("lowercase", JSONValue::boolean(o.lowercase));
    add("digits", JSONValue::boolean(o.digits));
    add("symbols", JSONValue::boolean(o.symbols));
    add("excludeAmbiguous", JSONValue::boolean(o.excludeAmbiguous));
    add("customSymbols", JSONValue::string(o.customSymbols));
    add("words", JSONValue::number(o.words));
    add("separator", JSONValue::string(o.separator));
    add("capitalizeWords", JSONValue::boolean(o.capitalizeWords));
    add("count", JSONValue::number(o.count));
    add("customAlphabet", JSONValue::string(o.customAlphabet));
    add("prefix", JSONValue::string(o.prefix));
    add("groupSize", JSONValue::number(o.groupSize));
    add("groupSeparator", JSONValue::string(o.groupSeparator));
    return JSONValue::object(std::move(members));
}

std::string encodeJSON(const PasswordOptions& options) { return JSONTool::serialize(toJSON(options), false); }

// Starts from the defaults and overwrites what the object holds, so options stored without some
// key still load. A member of the wrong type or an unknown mode name rejects everything. Numbers
// are not range-checked here; a length of 5000 loads as it is and is clamped when used.
std::optional<PasswordOptions> passwordOptions(const JSONValue& json) {
    if (!json.isObject()) return std::nullopt;
    PasswordOptions o;
    bool failed = false;
    // Remembers a failure and lets the reading go on. The partly filled options are dropped at the
    // end.
    const auto check = [&](Field f) { failed = failed || f == Field::wrongType; };

    std::string mode;
    const Field modeField = readString(json, "mode", mode);
    check(modeField);
    // An absent mode keeps the default, whereas a present but unknown name is an error.
    if (modeField == Field::ok) {
        const std::optional<PasswordMode> m = passwordMode(mode);
        if (!m) return std::nullopt;
        o.mode = *m;
    }
    check(readInteger(json, "length", o.length));
    check(readBool(json, "uppercase", o.uppercase));
    check(readBool(json, "lowercase", o.lowercase));
    check(readBool(json, "digits", o.digits));
    check(readBool(json, "symbols", o.symbols));
    check(readBool(json, "excludeAmbiguous", o.excludeAmbiguous));
    check(readString(json, "customSymbols", o.customSymbols));
    check(readInteger(json, "words", o.words));
    check(readString(json, "separator", o.separator));
    check(readBool(json, "capitalizeWords", o.capitalizeWords));
    check(readInteger(json, "count", o.count));
    check(readString(json, "customAlphabet", o.customAlphabet));
    check(readString(json, "prefix", o.prefix));
    check(readInteger(json, "groupSize", o.groupSize));
    check(readString(json, "groupSeparator", o.groupSeparator));
    if (failed) return std::nullopt;
    return o;
}

// Text that does not parse and JSON with unusable contents give the same empty result, so a caller
// cannot tell them apart.
std::optional<PasswordOptions> decodePasswordOptions(std::string_view jsonText) {
    const Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(jsonText);
    if (!parsed) return std::nullopt;
    return passwordOptions(*parsed);
}

namespace PasswordTool {

// Built once on first use; the reference stays valid for the rest of the program.
const std::vector<std::string>& wordList() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        std::size_t i = 0;
        while (i < wordText.size()) {
            while (i < wordText.size() && wordText[i] == ' ') ++i;
            std::size_t j = i;
            while (j < wordText.size() && wordText[j] != ' ') ++j;
            // The text ends in a space, so the last round finds no word and must not add an empty
            // one.
            if (j > i) out.emplace_back(wordText.substr(i, j - i));
            i = j;
        }
        return out;
    }();
    return words;
}

// Collects the password pool in a fixed order: capitals, small letters, digits, then symbols. Each
// character enters once, since a repeated one would be drawn more often and would inflate the size
// entropyBits takes.
std::vector<std::string> alphabet(const PasswordOptions& options) {
    Characters pool;
    std::unordered_set<std::string> seen;
    const auto take = [&](std::string_view character) {
        std::string key = characterKey(character);
        if (options.excludeAmbiguous && isLookAlike(key)) return;
        // The key serves for comparison alone; the pool keeps the spelling that was typed first.
        if (seen.insert(std::move(key)).second) pool.emplace_back(character);
    };
    const auto takeAll = [&](std::string_view letters) {
        for (char c : letters) take(std::string_view(&c, 1));
    };
    if (options.uppercase) takeAll(upperLetters);
    if (options.lowercase) takeAll(lowerLetters);
    if (options.digits) takeAll(decimalDigits);
    if (options.symbols) {
        Unicode::forEachCharacter(options.customSymbols, [&](std::string_view c, std::size_t) {
            // Letters and numbers are refused here so that they cannot slip in through the
            // symbols, and so that poolsFor can recognise symbols by the same test.
            if (Unicode::isWhitespace(c) || Unicode::isLetter(c) || Unicode::isNumber(c)) return;
            take(c);
        });
    }
    return pool;
}

// Unlike alphabet(), this keeps letters and digits and ignores excludeAmbiguous: the characters
// given are used as they are, less whitespace and repeats. "aab" yields two characters, equally
// likely.
std::vector<std::string> customAlphabet(const PasswordOptions& options) {
    Characters out;
    std::unordered_set<std::string> seen;
    Unicode::forEachCharacter(options.customAlphabet, [&](std::string_view c, std::size_t) {
        if (Unicode::isWhitespace(c)) return;
        if (seen.insert(characterKey(c)).second) out.emplace_back(c);
    });
    return out;
}

// Multiplies the bits of one draw by the number of draws, using clamped values. The prefix and
// separators add nothing, as they are not random.
double entropyBits(const PasswordOptions& options) {
    const auto log2Size = [](std::size_t n) { return std::log2(static_cast<double>(n)); };
    switch (options.mode) {
    case PasswordMode::password: {
        const std::size_t n = alphabet(options).size();
        // An empty pool would give a logarithm of minus infinity, and a single character offers no
        // choice. The formula takes each position as a free draw from the pool; the class
        // guarantees do not enter it. A pool of 62 at length 16 gives about 95 bits.
        return n < 2 ? 0.0 : log2Size(n) * static_cast<double>(clamped(options.length, 4, 1024));
    }
    case PasswordMode::passphrase: {
        const auto w = static_cast<double>(clamped(options.words, 2, 20));
        double bits = log2Size(wordList().size()) * w;
        // The digit adds the choice of its word and of its value: with 4 words, 2 + 3.32 bits.
        if (options.digits) bits += std::log2(w) + log2Of10;
        return bits;
    }
    case PasswordMode::hex: return 4.0 * static_cast<double>(clamped(options.length, 4, 1024));
    case PasswordMode::base64url: return 6.0 * static_cast<double>(clamped(options.length, 4, 1024));
    case PasswordMode::pin: return log2Of10 * static_cast<double>(clamped(options.length, 4, 64));
    case PasswordMode::custom: {
        const std::size_t n = customAlphabet(options).size();
        return n < 2 ? 0.0 : log2Size(n) * static_cast<double>(clamped(options.length, 1, 1024));
    }
    }
    return 0.0;
}

// Each limit belongs to the higher grade: 16 hexadecimal digits make 64 bits and are strong, 25
// make 100 and are excellent. A PIN of 12 digits has just under 40 bits and stays weak.
PasswordStrength strength(double bits) {
    if (bits >= 100) return PasswordStrength::excellent;
    if (bits >= 64) return PasswordStrength::strong;
    if (bits >= 40) return PasswordStrength::fair;
    return PasswordStrength::weak;
}

// Returns distinct strings in the order they were drawn, possibly fewer than asked for. The pools
// are built before the loop because they depend on the options alone.
std::vector<std::string> generate(const PasswordOptions& options, RandomNumberGenerator& generator) {
    IndexDraws draws(generator);
    const std::int64_t target = clamped(options.count, 1, PasswordOptions::maxCount);
    std::vector<std::string> list;
    list.reserve(static_cast<std::size_t>(target));
    std::unordered_set<std::string> produced;
    produced.reserve(static_cast<std::size_t>(target));
    const Pools pools = poolsFor(options);
    // Duplicates use up attempts too. Two custom characters at length 1 allow two strings, so a
    // request for 10 ends after 200 attempts with at most two in the list.
    for (std::int64_t attempts = 0;
         static_cast<std::int64_t>(list.size()) < target && attempts < attemptsPerString * target; ++attempts) {
        std::string s = oneString(options, pools, draws);
        // An empty string means there is no usable alphabet, which another attempt would not
        // change.
        if (s.empty()) break;
        // The set keeps its own copy, so the string can still be moved into the list afterwards.
        if (!produced.insert(s).second) continue;
        list.push_back(std::move(s));
    }
    return list;
}

std::vector<std::string> generate(const PasswordOptions& options) {
    SystemRandomGenerator generator;
    return generate(options, generator);
}

}  // namespace PasswordTool

}  // namespace tinkerdesk
