/*
 * Turns a random source passed in by the caller into dice rolls, coin flips, numbers, list picks
 * and teams, and reports unusable input as an error that carries a finished message. Dice text is
 * normalised first and then read one term at a time; a term's dice are drawn as soon as that term
 * passes its checks, while the bounds and the detail text grow alongside. Unique picks, teams and
 * dense unique integers share one shuffle. Nothing is kept between calls except the state of the
 * random source, so changing the number or order of draws changes what a seeded source produces.
 */
#include "TinkerdeskKit/Misc/RandomPicker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

// Adds up kept rather than rolls, so dice dropped by a keep do not count. Kept dice 3, 5 and 6 in
// a subtracted term give -14.
std::int64_t RandomDiceTerm::subtotal() const noexcept {
    std::int64_t sum = 0;
    for (std::int64_t die : kept) sum += die;
    return sign * sum;
}

namespace {

Unexpected<RandomPickerError> failure(std::string message) { return Unexpected(RandomPickerError{std::move(message)}); }

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

// ASCII digits only: decimal subtracts '0' from each character it is given, so a wider test here
// would break it.
bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Nothing when the digits do not fit a 64-bit integer.
std::optional<std::int64_t> decimal(std::string_view digits) noexcept {
    // Callers pass runs found by digitsAt, so there is no digit check here. An empty run would
    // read as 0, which is why roll handles a missing count itself.
    std::int64_t value = 0;
    for (char c : digits) {
        const int d = c - '0';
        // Tests before multiplying, because signed overflow is undefined. For 9223372036854775807
        // the last step compares 922337203685477580 with (max - 7) / 10, which is equal and
        // passes; a final 8 lowers the limit by one and is refused.
        if (value > (std::numeric_limits<std::int64_t>::max() - d) / 10) return std::nullopt;
        value = value * 10 + d;
    }
    return value;
}

// The search resumes after the inserted text, so a replacement is not scanned again. The searched
// text must not be empty, since an empty match would be found over and over.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Lower-cased, "−" as "-", "d%" as "d100", no blanks around a sign. The
// blanks are dropped in one pass, so a long run of them costs its length.
std::string normalisedDice(std::string_view notation) {
    std::string text = Unicode::lowercased(notation);
    // Both replacements come before the blanks are handled, so a typed minus sign U+2212 is
    // treated as a sign by the loop below.
    replaceAll(text, "\u2212", "-");
    replaceAll(text, "d%", "d100");
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        if (!d.malformed && Unicode::isRegexSpaceScalar(d.scalar)) {
            std::size_t end = i;
            while (end < text.size()) {
                const Unicode::DecodedScalar s = Unicode::decodeScalar(text, end);
                if (s.malformed || !Unicode::isRegexSpaceScalar(s.scalar)) break;
                end += s.length;
            }
            // A run of blanks that ends at a sign is dropped; other runs are copied whole. "2d6 +
            // 3" becomes "2d6+3", while "2d6 3" keeps its blank so that roll can refuse it instead
            // of reading "2d63".
            const bool beforeSign = end < text.size() && (text[end] == '+' || text[end] == '-');
            if (!beforeSign) out.append(text, i, end - i);
            i = end;
            continue;
        }
        out += text.substr(i, d.length);
        i += d.length;
        // Looking at the last byte copied is enough: the trailing bytes of a multi-byte UTF-8
        // scalar are 0x80 or above and cannot equal a sign.
        if (text[i - 1] == '+' || text[i - 1] == '-') {
            while (i < text.size()) {
                const Unicode::DecodedScalar s = Unicode::decodeScalar(text, i);
                if (s.malformed || !Unicode::isRegexSpaceScalar(s.scalar)) break;
                i += s.length;
            }
        }
    }
    return std::string(Unicode::trimmed(out));
}

// One term of the notation: [+-]? then NdM with an optional kh/kl/k keep,
// or a plain number.
struct DiceToken {
    // The text fields are views into the string being parsed, so that string must outlive the
    // token. An empty sign means none was written, which roll accepts for the first term alone.
    std::string_view sign;
    bool isDice = false;
    std::string_view count, sides, keepKind, keepCount;  // dice
    std::string_view number;                             // a plain number
    std::size_t length = 0;
};

// Gives the length of the digit run, and 0 when at is the end of the text, so callers may probe
// one past a letter without a bounds check.
std::size_t digitsAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// Reads one term starting at a byte offset and reports how many bytes it used. At "4d6kh3+2" it
// yields count 4, sides 6, keep kh 3 and length 6, leaving "+2" for the next call. A returned
// token has a length of at least 1, so the loop in roll always advances.
std::optional<DiceToken> diceTokenAt(std::string_view text, std::size_t at) {
    DiceToken token;
    std::size_t i = at;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) token.sign = text.substr(i++, 1);
    const std::size_t lead = digitsAt(text, i);
    // A 'd' counts as dice only with digits after it. "2d" therefore reads as the plain number 2,
    // and the leftover "d" fails on the next call.
    if (i + lead < text.size() && text[i + lead] == 'd' && digitsAt(text, i + lead + 1) > 0) {
        token.isDice = true;
        token.count = text.substr(i, lead);
        i += lead + 1;
        const std::size_t sides = digitsAt(text, i);
        token.sides = text.substr(i, sides);
        i += sides;
        for (std::string_view kind : {"kh", "kl", "k"}) {
            // A keep letter without a number is left unread, so "4d6kh" ends after "4d6" and "kh"
            // becomes the text quoted in the error.
            if (text.substr(i).starts_with(kind) && digitsAt(text, i + kind.size()) > 0) {
                token.keepKind = kind;
                const std::size_t n = digitsAt(text, i + kind.size());
                token.keepCount = text.substr(i + kind.size(), n);
                i += kind.size() + n;
                break;
            }
        }
    } else if (lead > 0) {
        token.number = text.substr(i, lead);
        i += lead;
    } else {
        return std::nullopt;
    }
    token.length = i - at;
    return token;
}

std::string joined(const std::vector<std::int64_t>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out;
}

template <class T>
void shuffle(std::vector<T>& list, RandomNumberGenerator& random) {
    // Fisher-Yates from the back: position i - 1 swaps with a random position at or before it and
    // is then final. Including the position itself is what makes all orders equally likely; lists
    // of 0 or 1 elements draw nothing.
    for (std::size_t i = list.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(RandomPick::index(static_cast<std::int64_t>(i), random));
        std::swap(list[i - 1], list[j]);
    }
}

// Uniform in the closed range min ... max.
double uniformDouble(double min, double max, RandomNumberGenerator& random) {
    // The shift leaves 53 bits, the precision of a double, and dividing by the largest such value
    // lets u reach exactly 1, so max itself can come up.
    const double u = static_cast<double>(random.next() >> 11) / 9007199254740991.0;  // 2^53 - 1
    const double span = max - min;
    // Bounds far apart overflow their difference; weighting each bound stays finite.
    const double value = std::isfinite(span) ? min + span * u : min * (1 - u) + max * u;
    // Rounding in the arithmetic above may step just past a bound.
    return std::clamp(value, min, max);
}

}  // namespace

namespace RandomPicker {

// Checks and rolls term by term, so an error in a later term is returned after earlier terms have
// already drawn from random. No partial roll is returned.
Expected<RandomDiceRoll, RandomPickerError> roll(std::string_view notation, RandomNumberGenerator& random) {
    const std::string text = normalisedDice(notation);
    if (text.empty()) return failure("Enter dice like 2d6+3 or d20");
    // Blanks around signs are gone by now, so a remaining one sits between two terms, as in "2d6
    // d4", or inside one, as in "2 d6".
    for (char32_t c : Unicode::Scalars(text)) {
        if (Unicode::isWhitespace(c)) return failure("Join dice terms with + or \u2212, e.g. 2d6 + 3");
    }

    RandomDiceRoll roll;
    roll.notation = std::string(Unicode::trimmedHorizontal(notation));
    std::vector<std::string> parts;
    const auto prefix = [&](bool negative) -> std::string {
        if (negative) return "\u2212 ";
        return parts.empty() ? "" : "+ ";
    };
    std::int64_t minimum = 0, maximum = 0;
    std::int64_t diceSoFar = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::optional<DiceToken> token = diceTokenAt(text, at);
        if (!token)
            return failure("Couldn\u2019t read " + quoted(std::string_view(text).substr(at)) +
                           " \u2014 use NdM, NdM+K or NdMkhK (e.g. 4d6kh3)");
        // Catches terms that touch without a sign: in "2d6d4" the second token starts at "d4" with
        // an empty sign.
        if (at > 0 && token->sign.empty()) return failure("Join dice terms with + or \u2212");
        const bool negative = token->sign == "-";
        const std::int64_t sign = negative ? -1 : 1;

        if (!token->isDice) {
            const std::optional<std::int64_t> value = decimal(token->number);
            if (!value || *value > 1'000'000) return failure("Modifier too large");
            roll.modifier += sign * *value;
            parts.push_back(prefix(negative) + std::to_string(*value));
            at += token->length;
            continue;
        }

        RandomDiceTerm term;
        term.sign = sign;
        // A count too long to read is refused like any other count out of range.
        const std::optional<std::int64_t> count = token->count.empty() ? std::optional<std::int64_t>(1) : decimal(token->count);
        if (!count || *count < 1 || *count > maxDice) return failure("Roll between 1 and 1000 dice");
        term.count = *count;
        diceSoFar += term.count;
        // Tested before the dice are rolled, so a refused term costs no draws. A hundred terms of
        // 1000 dice reach the cap exactly and pass; one more die fails.
        if (diceSoFar > maxTotalDice) return failure("Roll at most 100000 dice in all");
        const std::optional<std::int64_t> sides = decimal(token->sides);
        if (!sides) return failure("Missing number of sides");
        if (*sides < 2 || *sides > maxSides) return failure("A die needs 2 to 1000000 sides");
        term.sides = *sides;
        if (!token->keepKind.empty()) {
            const std::optional<std::int64_t> n = decimal(token->keepCount);
            // A keep of 0 or of more dice than the term has is refused, so the erase and resize
            // below stay within the list. A number too long to convert is shown as its raw digits.
            if (!n || *n < 1 || *n > term.count)
                return failure("Can\u2019t keep " + (n ? std::to_string(*n) : std::string(token->keepCount)) + " of " +
                               std::to_string(term.count) + " dice");
            term.keep = token->keepKind == "kl" ? -*n : *n;
        }

        term.rolls.reserve(static_cast<std::size_t>(term.count));
        for (std::int64_t i = 0; i < term.count; ++i) term.rolls.push_back(RandomPick::inRange(1, term.sides, random));
        // The copy is sorted instead of rolls, which keeps the rolled order for the detail text.
        term.kept = term.rolls;
        if (term.keep) {
            std::sort(term.kept.begin(), term.kept.end());
            const auto n = static_cast<std::size_t>(std::abs(*term.keep));
            // With 6, 2, 5, 3 sorted to 2, 3, 5, 6, a keep of 3 erases the first value and leaves
            // 3, 5, 6; a keep of -1 cuts the list down to 2.
            if (*term.keep > 0) term.kept.erase(term.kept.begin(), term.kept.end() - static_cast<std::ptrdiff_t>(n));
            else term.kept.resize(n);
        }

        std::string part = prefix(negative);
        // Above 50 dice the detail text gives just the number of dice, while rolls still holds all
        // the values.
        part += term.count <= 50 ? "[" + joined(term.rolls) + "]" : std::to_string(term.count) + " dice";
        if (term.keep) part += " keep " + joined(term.kept);
        parts.push_back(std::move(part));

        const std::int64_t counted = term.keep ? std::abs(*term.keep) : term.count;
        if (negative) {
            // A subtracted term lowers the minimum by its highest result and the maximum by its
            // lowest. "d20 - 1d4" ranges from 1 - 4 = -3 to 20 - 1 = 19.
            minimum -= counted * term.sides;
            maximum -= counted;
        } else {
            minimum += counted;
            maximum += counted * term.sides;
        }
        roll.terms.push_back(std::move(term));
        at += token->length;
    }
    // Plain numbers alone, such as "5+3", parse without error and are refused here.
    if (roll.terms.empty()) return failure("Add at least one die, e.g. 1d20");

    roll.total = roll.modifier;
    for (const RandomDiceTerm& term : roll.terms) roll.total += term.subtotal();
    roll.minimum = roll.modifier + minimum;
    roll.maximum = roll.modifier + maximum;
    for (std::size_t i = 0; i < parts.size(); ++i) roll.detail += (i ? " " : "") + parts[i];
    roll.detail += " = " + std::to_string(roll.total);
    return roll;
}

Expected<std::vector<bool>, RandomPickerError> flip(std::int64_t count, RandomNumberGenerator& random) {
    if (count < 1 || count > maxCount) return failure("Flip between 1 and 10000 coins");
    std::vector<bool> coins;
    coins.reserve(static_cast<std::size_t>(count));
    // One draw per coin, decided by its top bit.
    for (std::int64_t i = 0; i < count; ++i) coins.push_back((random.next() >> 63) != 0);
    return coins;
}

Expected<std::vector<std::int64_t>, RandomPickerError> integers(std::int64_t min, std::int64_t max, std::int64_t count,
                                                                bool unique, RandomNumberGenerator& random) {
    if (max < min) return failure("Minimum is greater than maximum");
    if (count < 1 || count > maxCount) return failure("Pick between 1 and 10000 numbers");
    std::vector<std::int64_t> out;
    out.reserve(static_cast<std::size_t>(count));
    if (!unique) {
        for (std::int64_t i = 0; i < count; ++i) out.push_back(RandomPick::inRange(min, max, random));
        return out;
    }
    // The span in unsigned arithmetic, which cannot overflow for any bounds
    // except the whole 64-bit range (where it wraps to 0).
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1;
    // A span of 0 stands for the full 64-bit range, so it must be singled out before the
    // comparisons below, where it would look like too few numbers.
    const bool huge = span == 0 || span > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (!huge && span < static_cast<std::uint64_t>(count))
        return failure("Only " + std::to_string(span) + " unique numbers exist between " + std::to_string(min) +
                       " and " + std::to_string(max));
    // In a wide range, repeats are thrown away and drawn again. Fewer than a quarter of the values
    // can be taken at any time, so retries stay rare: 6 numbers from 1 to 49 go this way as 49 >
    // 24. For 5 from 1 to 10 the whole range is listed and shuffled instead, a list of at most
    // 40000 entries.
    if (huge || span > 4 * static_cast<std::uint64_t>(count)) {
        std::unordered_set<std::int64_t> seen;
        while (out.size() < static_cast<std::size_t>(count)) {
            const std::int64_t value = RandomPick::inRange(min, max, random);
            if (seen.insert(value).second) out.push_back(value);
        }
        return out;
    }
    std::vector<std::int64_t> all;
    all.reserve(static_cast<std::size_t>(span));
    // The addition is unsigned so that a negative min wraps round and converts back to the right
    // value.
    for (std::uint64_t i = 0; i < span; ++i) all.push_back(static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + i));
    shuffle(all, random);
    all.resize(static_cast<std::size_t>(count));
    return all;
}

Expected<std::vector<std::string>, RandomPickerError> decimals(double min, double max, std::int64_t count, int places,
                                                               RandomNumberGenerator& random) {
    if (!std::isfinite(min) || !std::isfinite(max)) return failure("Enter finite numbers");
    // Unlike integers, equal bounds are refused here.
    if (!(min < max)) return failure("Minimum must be less than maximum");
    if (count < 1 || count > maxCount) return failure("Pick between 1 and 10000 numbers");
    const int digits = std::clamp(places, 0, 10);
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) out.push_back(Numbers::fixed(uniformDouble(min, max, random), digits));
    return out;
}

// Splits at line breaks first, trims the pieces and drops the empty ones. Malformed bytes are
// stepped over and stay part of their item.
std::vector<std::string> items(std::string_view text) {
    std::vector<std::string> lines;
    const auto take = [](std::vector<std::string>& into, std::string_view piece) {
        const std::string_view trimmed = Unicode::trimmedHorizontal(piece);
        if (!trimmed.empty()) into.emplace_back(trimmed);
    };
    std::size_t start = 0, i = 0;
    while (i < text.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(text, i);
        if (!d.malformed && Unicode::isNewline(d.scalar)) {
            take(lines, text.substr(start, i - start));
            i += d.length;
            if (d.scalar == U'\r' && i < text.size() && text[i] == '\n') ++i;
            start = i;
            continue;
        }
        i += d.length;
    }
    take(lines, text.substr(start));
    // Commas split only when a single non-empty line is left. "a, b" gives two items even with
    // blank lines around it, while "Lee, Ann" above "Roy, Bo" stays two items with their commas.
    if (lines.size() != 1 || lines.front().find(',') == std::string::npos) return lines;
    std::vector<std::string> pieces;
    const std::string line = lines.front();
    std::size_t from = 0;
    for (std::size_t comma = line.find(','); comma != std::string::npos; comma = line.find(',', from)) {
        take(pieces, std::string_view(line).substr(from, comma - from));
        from = comma + 1;
    }
    take(pieces, std::string_view(line).substr(from));
    return pieces;
}

Expected<std::vector<std::string>, RandomPickerError> pick(std::int64_t count, const std::vector<std::string>& list,
                                                           bool unique, RandomNumberGenerator& random) {
    if (list.empty()) return failure("Add some items, one per line");
    if (count < 1) return failure("Pick at least one item");
    const auto size = static_cast<std::int64_t>(list.size());
    // Unique means different positions in the list, not different texts: an item entered twice can
    // be picked twice. The limit in this branch is the list size, not maxCount.
    if (unique) {
        if (count > size)
            return failure("Can\u2019t pick " + std::to_string(count) + " different items from " + std::to_string(size));
        std::vector<std::string> shuffled = list;
        shuffle(shuffled, random);
        shuffled.resize(static_cast<std::size_t>(count));
        return shuffled;
    }
    if (count > maxCount) return failure("Pick at most 10000 items");
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) out.push_back(list[static_cast<std::size_t>(RandomPick::index(size, random))]);
    return out;
}

Expected<std::vector<std::vector<std::string>>, RandomPickerError> teams(std::int64_t teamCount,
                                                                         const std::vector<std::string>& names,
                                                                         RandomNumberGenerator& random) {
    if (names.empty()) return failure("Add some names, one per line");
    if (teamCount < 2) return failure("Make at least two teams");
    // With at least as many names as teams no team ends up empty, and the number of vectors
    // created below is bounded by the list.
    if (static_cast<std::int64_t>(names.size()) < teamCount)
        return failure(std::to_string(names.size()) + " names can\u2019t fill " + std::to_string(teamCount) + " teams");
    std::vector<std::string> shuffled = names;
    shuffle(shuffled, random);
    std::vector<std::vector<std::string>> out(static_cast<std::size_t>(teamCount));
    // Dealing in turn keeps team sizes within one of each other: 7 names in 3 teams give 3, 2 and
    // 2.
    for (std::size_t i = 0; i < shuffled.size(); ++i) out[i % out.size()].push_back(std::move(shuffled[i]));
    return out;
}

}  // namespace RandomPicker

}  // namespace tinkerdesk
