/*
 * Converts between whole numbers and Roman numerals, including overlined letters that count a
 * thousandfold. Reading splits the text into an overlined and a plain group, values each with the
 * subtractive rule, then writes the value back in standard form and demands a match, so the
 * writing side defines what reading accepts. convert chooses the direction from the first
 * character and adds the parts for the breakdown. Errors carry a message and, where they can be
 * worked out, a position counted from 1 and a suggested numeral.
 */
#include "TinkerdeskKit/Misc/RomanNumerals.h"

#include <array>
#include <utility>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

struct GreedyRow {
    std::string_view symbol;
    std::int64_t value;
};

// The order must stay descending, with the subtractive pairs in their places, because greedyParts
// takes the first row that fits. 1994 becomes M, CM, XC, IV; without the IV row, 4 would come out
// as IIII.
constexpr std::array<GreedyRow, 13> greedyTable{{
    {"M", 1000}, {"CM", 900}, {"D", 500}, {"CD", 400}, {"C", 100}, {"XC", 90}, {"L", 50},
    {"XL", 40},  {"X", 10},   {"IX", 9},  {"V", 5},    {"IV", 4},  {"I", 1},
}};

// A combining mark, so it goes after the letter it covers.
constexpr std::string_view overline = "\u0305";

// Knows upper-case letters only. The 0 for anything else is how fromRoman recognises a character
// that is not a numeral letter.
std::int64_t letterValue(char letter) noexcept {
    switch (letter) {
        case 'I': return 1;
        case 'V': return 5;
        case 'X': return 10;
        case 'L': return 50;
        case 'C': return 100;
        case 'D': return 500;
        case 'M': return 1000;
        default: return 0;
    }
}

bool subtracts(char first, char second) noexcept {
    static constexpr std::string_view pairs[] = {"IV", "IX", "XL", "XC", "CD", "CM"};
    for (std::string_view pair : pairs) {
        if (pair[0] == first && pair[1] == second) return true;
    }
    return false;
}

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

Unexpected<RomanNumeralError> failure(std::string message, std::optional<std::int64_t> position = std::nullopt,
                                      std::optional<std::string> suggestion = std::nullopt) {
    return Unexpected(RomanNumeralError{std::move(message), position, std::move(suggestion)});
}

// Greedy parts of 1...3999; each repetition is its own part.
std::vector<RomanNumeralPart> greedyParts(std::int64_t n) {
    std::vector<RomanNumeralPart> parts;
    for (const GreedyRow& row : greedyTable) {
        while (n >= row.value) {
            parts.push_back({std::string(row.symbol), row.value});
            n -= row.value;
        }
    }
    return parts;
}

std::string joinedSymbols(std::int64_t n) {
    std::string out;
    for (const RomanNumeralPart& part : greedyParts(n)) out += part.symbol;
    return out;
}

// Works byte by byte, which fits because the symbols are ASCII. Each letter gets its own mark, so
// "IV" receives two.
std::string overlined(std::string_view letters) {
    std::string out;
    for (char c : letters) {
        out += c;
        out += overline;
    }
    return out;
}

// Splits at the same point as toRoman, so the parts spell the same numeral. 4009 gives an
// overlined IV worth 4000, then IX worth 9; a remainder of 0 adds no parts.
std::vector<RomanNumeralPart> partsOf(std::int64_t value) {
    if (value < 4000) return greedyParts(value);
    std::vector<RomanNumeralPart> parts = greedyParts(value / 1000);
    for (RomanNumeralPart& part : parts) {
        part.symbol = overlined(part.symbol);
        part.value *= 1000;
    }
    for (RomanNumeralPart& part : greedyParts(value % 1000)) parts.push_back(std::move(part));
    return parts;
}

// Supplies suggestions for error messages: a value that toRoman refuses becomes no suggestion
// instead of a second error.
std::optional<std::string> numeralOrNothing(std::int64_t value) {
    Expected<std::string, RomanNumeralError> numeral = RomanNumerals::toRoman(value);
    if (!numeral) return std::nullopt;
    return std::move(*numeral);
}

// One group of upper-case letters, overlined or plain; positions start after `offset`.
Expected<std::int64_t, RomanNumeralError> groupValue(const std::string& letters, std::int64_t offset) {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const std::int64_t v = letterValue(letters[i]);
        // A letter smaller than its right neighbour is subtracted: XIV is 10 - 1 + 5 = 14. The sum
        // is taken before any check because the errors below use it for their suggestion, so IIII,
        // with sum 4, suggests IV.
        sum += i + 1 < letters.size() && v < letterValue(letters[i + 1]) ? -v : v;
    }
    const auto position = [&](std::size_t index) { return offset + static_cast<std::int64_t>(index) + 1; };

    std::size_t run = 1;
    for (std::size_t i = 1; i < letters.size(); ++i) {
        run = letters[i] == letters[i - 1] ? run + 1 : 1;
        const std::string letter(1, letters[i]);
        // V, L and D fail at their second copy in a row, the other letters at the fourth. The
        // reported position is that of the surplus letter.
        if (run == 2 && (letters[i] == 'V' || letters[i] == 'L' || letters[i] == 'D'))
            return failure(quoted(letter) + " never repeats (position " + std::to_string(position(i)) + ")",
                           position(i), numeralOrNothing(sum));
        if (run == 4)
            return failure(quoted(letter) + " repeats more than three times (position " +
                               std::to_string(position(i)) + ")",
                           position(i), numeralOrNothing(sum));
    }
    for (std::size_t i = 0; i + 1 < letters.size(); ++i) {
        const char first = letters[i], second = letters[i + 1];
        if (letterValue(first) < letterValue(second) && !subtracts(first, second))
            return failure(quoted(std::string(1, first)) + " can\u2019t come before " + quoted(std::string(1, second)) +
                               " (position " + std::to_string(position(i)) +
                               "); only IV, IX, XL, XC, CD and CM subtract",
                           position(i), numeralOrNothing(sum));
    }
    // Some sequences pass both loops and still sum too high: CM written five times is 4500. The
    // standard form below can be built only for values in range.
    if (sum < 1 || sum > RomanNumerals::standardMax) return failure("Out of range for standard numerals (1\u20133999)");
    const std::string standard = joinedSymbols(sum);
    // Catches what the specific checks let through. IIV sums to 1 - 1 + 5 = 5, whose standard form
    // is V, so it is refused with V as the suggestion.
    if (standard != letters)
        return failure("Letters are out of order \u2014 the standard form of " + std::to_string(sum) + " is " + standard,
                       std::nullopt, standard);
    return sum;
}

constexpr std::string_view blankInput = "Enter a Roman numeral or a number";

}  // namespace

std::string RomanNumeralResult::breakdown() const {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += " + ";
        out += parts[i].symbol + " (" + std::to_string(parts[i].value) + ")";
    }
    return out;
}

namespace RomanNumerals {

Expected<std::string, RomanNumeralError> toRoman(std::int64_t value) {
    if (value == 0) return failure("Roman numerals have no zero (the Romans wrote \u201Cnulla\u201D)");
    if (value < 0) return failure("Roman numerals have no negative numbers");
    if (value > vinculumMax) return failure("Too large: the vinculum (overline) notation goes up to 3,999,999");
    if (value <= standardMax) return joinedSymbols(value);
    // The thousands are written as a numeral of their own and then overlined; the vinculumMax
    // check above keeps them small enough for that.
    std::string out = overlined(joinedSymbols(value / 1000));
    if (value % 1000) out += joinedSymbols(value % 1000);
    return out;
}

// Takes either letter case and returns the value only for a numeral in standard form. Errors found
// inside the callback leave through error, since the callback itself returns just a bool.
Expected<std::int64_t, RomanNumeralError> fromRoman(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return failure(std::string(blankInput));

    std::string over, plain;
    std::optional<RomanNumeralError> error;
    std::int64_t position = 0;
    // Positions count whole characters, so a letter and its overline are one position.
    Unicode::forEachCharacter(trimmed, [&](std::string_view character, std::size_t) {
        ++position;
        const Unicode::DecodedScalar first = Unicode::decodeScalar(character, 0);
        std::string firstText;
        Unicode::appendUTF8(firstText, first.malformed ? Unicode::replacementCharacter : first.scalar);
        const std::string upper = Unicode::uppercased(firstText);
        const char letter = upper.empty() ? '\0' : upper.front();
        if (letterValue(letter) == 0) {
            error = RomanNumeralError{quoted(character) + " at position " + std::to_string(position) +
                                          " isn\u2019t a Roman numeral letter (I V X L C D M)",
                                      position, std::nullopt};
            return false;
        }
        bool isOverlined = false;
        for (std::size_t offset = first.length; offset < character.size();) {
            const Unicode::DecodedScalar mark = Unicode::decodeScalar(character, offset);
            // The combining macron U+0304 is accepted as an overline too; other marks on the
            // letter are ignored.
            if (mark.scalar == U'\u0305' || mark.scalar == U'\u0304') isOverlined = true;
            offset += mark.length;
        }
        // The groups are valued separately and added, which works only if the thousands come
        // first.
        if (isOverlined && !plain.empty()) {
            error = RomanNumeralError{
                "Overlined (\u00D7 1000) letters must come first (position " + std::to_string(position) + ")",
                position, std::nullopt};
            return false;
        }
        (isOverlined ? over : plain) += letter;
        return true;
    });
    if (error) return Unexpected(std::move(*error));

    std::int64_t value = 0;
    if (!over.empty()) {
        Expected<std::int64_t, RomanNumeralError> v = groupValue(over, 0);
        if (!v) return Unexpected(std::move(v).error());
        value = *v * 1000;
    }
    if (!plain.empty()) {
        // The offset skips the overlined letters, so positions in the plain group still refer to
        // the whole input.
        Expected<std::int64_t, RomanNumeralError> v = groupValue(plain, static_cast<std::int64_t>(over.size()));
        if (!v) return Unexpected(std::move(v).error());
        value += *v;
    }
    if (over.empty()) return value;
    const std::optional<std::string> canonical = numeralOrNothing(value);
    if (!canonical || *canonical != overlined(over) + plain)
        return failure("Non-standard vinculum numeral", std::nullopt, canonical);
    return value;
}

Expected<RomanNumeralResult, RomanNumeralError> convert(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return failure(std::string(blankInput));

    std::string bare;
    for (char c : trimmed) {
        // Separators are removed for the number reading alone. A numeral goes to fromRoman as
        // typed, so "X V" fails at the space in position 2.
        if (c != ',' && c != '_' && c != ' ' && c != '\'') bare += c;
    }
    RomanNumeralResult result;
    const Unicode::DecodedScalar first = Unicode::decodeScalar(bare, 0);
    // Numeric characters other than 0 to 9 also take this branch, where the digit loop turns them
    // down as not a whole number.
    const bool isNumber = !bare.empty() && (bare.front() == '-' || (!first.malformed && Unicode::isNumber(first.scalar)));
    if (isNumber) {
        const std::string_view digits = std::string_view(bare).substr(bare.front() == '-' ? 1 : 0);
        const bool negative = bare.front() == '-';
        // Accumulated negatively so that the most negative 64-bit number reads too.
        std::int64_t value = 0;
        bool ok = !digits.empty();
        for (char c : digits) {
            const int digit = c - '0';
            // Checked before the step so the multiplication cannot overflow; division rounds
            // toward zero, which makes the limit exact for negative values.
            if (c < '0' || c > '9' || value < (INT64_MIN + digit) / 10) {
                ok = false;
                break;
            }
            value = value * 10 - digit;
        }
        // 9223372036854775808 without a minus sign reaches INT64_MIN here, and its positive
        // counterpart does not fit 64 bits.
        if (ok && !negative && value == INT64_MIN) ok = false;
        if (!ok) return failure(quoted(trimmed) + " isn\u2019t a whole number");
        if (!negative) value = -value;
        Expected<std::string, RomanNumeralError> roman = toRoman(value);
        if (!roman) return Unexpected(std::move(roman).error());
        result.value = value;
        result.roman = std::move(*roman);
        result.fromNumber = true;
        if (value >= 4000) result.note = "Above 3999 a bar over a letter (vinculum) multiplies it by 1,000";
    } else {
        Expected<std::int64_t, RomanNumeralError> value = fromRoman(trimmed);
        if (!value) return Unexpected(std::move(value).error());
        result.value = *value;
        // Dereferenced without a check because fromRoman returns only values that toRoman can
        // write.
        result.roman = *toRoman(*value);
        result.fromNumber = false;
        if (*value >= 4000) result.note = "Overlined letters are \u00D7 1,000";
    }
    result.parts = partsOf(result.value);
    return result;
}

}  // namespace RomanNumerals

}  // namespace tinkerdesk
