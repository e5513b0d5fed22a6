/*
 * Turns a typed number into English words, an ordinal, a currency phrase, a cheque line, a grouped
 * figure and a power-of-ten scale. The public functions at the end each parse the text once with
 * readNumber, then pass the resulting Number to the private helpers, which rely on its being
 * normalized. Digits stay in strings throughout, so long amounts lose no precision. The currency
 * and cheque forms round first and can therefore still fail on size after parsing has succeeded.
 * Nothing is kept between calls; the tables are compile-time constants.
 */
#include "TinkerdeskKit/Misc/NumberWords.h"

#include <algorithm>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

namespace {

// An empty minorOne is what the helpers test to recognise a currency without minor units;
// minorMany is not tested for this.
struct CurrencyRow {
    NumberWordsCurrency currency;
    std::string_view code;
    std::string_view title;
    std::string_view one, many;
    std::string_view minorOne, minorMany;  // empty: whole units only
};

// Rows must stand in the order of the enum's values, because rowOf indexes the table by the enum's
// number instead of searching for it.
constexpr std::array<CurrencyRow, 8> currencyTable{{
    {NumberWordsCurrency::usd, "USD", "US Dollar", "dollar", "dollars", "cent", "cents"},
    {NumberWordsCurrency::eur, "EUR", "Euro", "euro", "euros", "cent", "cents"},
    {NumberWordsCurrency::gbp, "GBP", "Pound Sterling", "pound", "pounds", "penny", "pence"},
    {NumberWordsCurrency::inr, "INR", "Indian Rupee", "rupee", "rupees", "paisa", "paise"},
    {NumberWordsCurrency::aud, "AUD", "Australian Dollar", "Australian dollar", "Australian dollars", "cent", "cents"},
    {NumberWordsCurrency::cad, "CAD", "Canadian Dollar", "Canadian dollar", "Canadian dollars", "cent", "cents"},
    {NumberWordsCurrency::jpy, "JPY", "Japanese Yen", "yen", "yen", "", ""},
    {NumberWordsCurrency::chf, "CHF", "Swiss Franc", "franc", "francs", "centime", "centimes"},
}};

const CurrencyRow& rowOf(NumberWordsCurrency currency) noexcept {
    return currencyTable[static_cast<std::size_t>(currency)];
}

constexpr std::array<std::string_view, 20> smallWords = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two entries stay empty because values below 20 take their
// word from smallWords.
constexpr std::array<std::string_view, 10> tensWords = {"",      "",      "twenty",  "thirty", "forty",
                                                        "fifty", "sixty", "seventy", "eighty", "ninety"};
// Indexed by a group's distance from the units group. Twelve names of three digits each cover 36
// digits, so raising the digit limit needs more names here.
constexpr std::array<std::string_view, 12> scaleNames = {
    "",           "thousand",    "million",    "billion",   "trillion",  "quadrillion",
    "quintillion", "sextillion", "septillion", "octillion", "nonillion", "decillion"};

constexpr std::string_view tooLarge = "Too large: the biggest supported scale is decillions (up to 36 digits)";

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

// Returns the bare Unexpected so that functions with different Expected value types can all return
// it directly.
Unexpected<NumberWordsError> failure(std::string message) { return Unexpected(NumberWordsError{std::move(message)}); }

// The helpers below count on what readNumber guarantees: both strings hold only ASCII digits,
// integer is not empty, and zero has no minus sign.
struct Number {
    bool negative = false;
    std::string integer;   // no leading zeros; "0" for zero
    std::string fraction;  // as typed, trailing zeros kept
};

// An empty fraction counts as zero too, so "5" and "5.00" are both whole.
bool fractionIsZero(const Number& n) {
    return std::all_of(n.fraction.begin(), n.fraction.end(), [](char c) { return c == '0'; });
}

// The search resumes after the inserted text, so a replacement is not scanned again. The searched
// text must not be empty, or the loop would not end.
void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

Expected<Number, NumberWordsError> readNumber(std::string_view input) {
    const std::string_view trimmed = Unicode::trimmed(input);
    if (trimmed.empty()) return failure("Enter a number");
    std::string text(trimmed);

    // Markers go before the check for "e", or the E in "5 EUR" would be taken for an exponent.
    // Each is tried once in this order against what the earlier ones left, so "$5 USD" loses "$"
    // first and then "USD".
    for (std::string_view marker : {"$", "\u20AC", "\u00A3", "\u20B9", "\u00A5", "USD", "EUR", "GBP"}) {
        if (text.starts_with(marker) || text.ends_with(marker)) {
            replaceAll(text, marker, "");
            text = std::string(Unicode::trimmedHorizontal(text));
        }
    }

    Number number;
    if (text.starts_with("-") || text.starts_with("\u2212")) {
        number.negative = true;
        // U+2212 takes three bytes in UTF-8, the ASCII hyphen one.
        text.erase(0, text.starts_with("-") ? 1 : 3);
    } else if (text.starts_with("+")) {
        text.erase(0, 1);
    }

    // Separators are dropped wherever they stand, without checking group sizes, so "1,23,456"
    // reads as 123456.
    for (std::string_view separator : {",", "_", " ", "'", "\u00A0"}) replaceAll(text, separator, "");
    if (text.find_first_of("eE") != std::string::npos)
        return failure("Scientific notation isn\u2019t supported \u2014 type the digits out");

    const std::size_t point = text.find('.');
    if (point != std::string::npos && text.find('.', point + 1) != std::string::npos)
        return failure("More than one decimal point");
    // Without a point, point is npos and substr takes the whole text. ".5" leaves integer empty,
    // which becomes "0" below; "5." leaves the fraction empty.
    std::string integer = text.substr(0, point);
    number.fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (integer.empty() && number.fraction.empty()) return failure(quoted(input) + " isn\u2019t a number");

    std::optional<std::string> bad;
    // Walks whole characters instead of bytes, so that the message can quote a multi-byte
    // character intact. Past this check, subtracting '0' and calling stoi on the digits cannot go
    // wrong.
    Unicode::forEachCharacter(integer + number.fraction, [&](std::string_view c, std::size_t) {
        if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') return true;
        bad = std::string(c);
        return false;
    });
    if (bad) return failure(quoted(*bad) + " isn\u2019t a digit \u2014 enter a plain number like 1234.56");

    // Leading zeros go before the length is checked, so they don't count towards the limit: "0007"
    // becomes "7".
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    number.integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    if (number.integer.size() > NumberWords::maxIntegerDigits) return failure(std::string(tooLarge));
    // "-0.00" becomes plain zero, while "-0.5" keeps its sign.
    if (number.integer == "0" && fractionIsZero(number)) number.negative = false;
    return number;
}

// 1 to 999.
std::string groupWords(int value, bool british) {
    // Zero yields an empty string, so callers skip it. With british set, 342 gives "three hundred
    // and forty-two" and 300 just "three hundred".
    std::vector<std::string> items;
    const int hundreds = value / 100, rest = value % 100;
    if (hundreds > 0) {
        items.push_back(std::string(smallWords[static_cast<std::size_t>(hundreds)]) + " hundred");
        if (british && rest != 0) items.emplace_back("and");
    }
    if (rest > 0) {
        if (rest < 20) {
            items.emplace_back(smallWords[static_cast<std::size_t>(rest)]);
        } else {
            std::string word(tensWords[static_cast<std::size_t>(rest / 10)]);
            if (rest % 10) word += "-" + std::string(smallWords[static_cast<std::size_t>(rest % 10)]);
            items.push_back(std::move(word));
        }
    }
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : " ") + item;
    return out;
}

// Groups of three digits, most significant first.
std::vector<int> groupsOf(const std::string& digits) {
    std::vector<int> groups;
    // The first group takes the one to three digits left over, so that the rest split evenly:
    // "1234567" gives 1, 234, 567.
    const std::size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t at = 0; at < digits.size(); at += at == 0 ? head : 3) {
        const std::size_t length = at == 0 ? head : 3;
        groups.push_back(std::stoi(digits.substr(at, length)));
    }
    return groups;
}

std::string integerWords(const std::string& digits, bool british) {
    // Zero needs its own answer, since the loop skips zero groups and would return nothing.
    if (digits == "0") return "zero";
    const std::vector<int> groups = groupsOf(digits);
    std::string out;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int value = groups[i];
        if (value == 0) continue;
        const std::size_t position = groups.size() - 1 - i;
        std::string text;
        // A last group below 100 has no "hundred" to carry the "and", so it is added here: 1000005
        // becomes "one million and five". A last group of 105 gets its "and" from groupWords.
        if (position == 0 && value < 100 && british && groups.size() > 1) text = "and ";
        text += groupWords(value, british);
        if (!scaleNames[position].empty()) text += " " + std::string(scaleNames[position]);
        out += (out.empty() ? "" : " ") + text;
    }
    return out;
}

std::string cardinalOf(const Number& n, bool british) {
    std::string out = integerWords(n.integer, british);
    if (!n.fraction.empty()) {
        out += " point";
        // The fraction is read digit by digit, trailing zeros included: 12.50 is "twelve point
        // five zero".
        for (char digit : n.fraction) out += " " + std::string(smallWords[static_cast<std::size_t>(digit - '0')]);
    }
    return n.negative ? "minus " + out : out;
}

// Only the last word changes, or only its part after a hyphen: "twenty-one" becomes
// "twenty-first". In "twenty-one thousand" the hyphen lies before the last word, so the result is
// "twenty-one thousandth".
std::string ordinalOfWords(const std::string& words) {
    const std::size_t lastSpace = words.rfind(' ');
    const std::size_t wordStart = lastSpace == std::string::npos ? 0 : lastSpace + 1;
    const std::size_t hyphen = words.rfind('-');
    const std::size_t tailStart = hyphen != std::string::npos && hyphen >= wordStart ? hyphen + 1 : wordStart;
    const std::string tail = words.substr(tailStart);
    static constexpr std::pair<std::string_view, std::string_view> irregular[] = {
        {"one", "first"}, {"two", "second"}, {"three", "third"},  {"five", "fifth"},
        {"eight", "eighth"}, {"nine", "ninth"}, {"twelve", "twelfth"}};
    std::string changed;
    for (const auto& [word, ordinal] : irregular) {
        if (tail == word) changed = ordinal;
    }
    // Regular endings: "twenty" becomes "twentieth", "four" becomes "fourth".
    if (changed.empty()) changed = tail.ends_with('y') ? tail.substr(0, tail.size() - 1) + "ieth" : tail + "th";
    return words.substr(0, tailStart) + changed;
}

// Ignores the fraction, so callers check fractionIsZero first.
std::string ordinalOf(const Number& n, bool british) {
    const std::string words = ordinalOfWords(integerWords(n.integer, british));
    return n.negative ? "minus " + words : words;
}

// Adds one to a digit string, carrying through nines.
std::string incremented(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    // Reached only when every digit was nine, so the result is one digit longer: "999" gives
    // "1000".
    return "1" + digits;
}

// An unsigned amount with minor from 0 to 99; the sign stays in the Number it came from.
struct Money {
    std::string integer;
    int minor = 0;
};

// Half up to two places (to whole units for the yen); nothing when the
// rounded amount passes the longest integer the words can name.
std::optional<Money> rounded(const Number& n, const CurrencyRow& row) {
    Money money{n.integer, 0};
    // The padding makes the three digits read below exist even for an empty fraction.
    const std::string padded = n.fraction + "000";
    bool up = false;
    if (row.minorOne.empty()) {
        up = padded[0] >= '5';
    } else {
        money.minor = (padded[0] - '0') * 10 + (padded[1] - '0');
        if (padded[2] >= '5') {
            // 99 minor units carry into the integer: 1.995 becomes 2 and 0, while 1.994 stays 1
            // and 99.
            if (money.minor == 99) {
                money.minor = 0;
                up = true;
            } else {
                ++money.minor;
            }
        }
    }
    if (up) money.integer = incremented(money.integer);
    // Checked after the carry, because rounding up a number made of nines at the full length adds
    // a digit.
    if (money.integer.size() > NumberWords::maxIntegerDigits) return std::nullopt;
    return money;
}

std::optional<std::string> currencyOf(const Number& n, const CurrencyRow& row, bool british) {
    const std::optional<Money> money = rounded(n, row);
    if (!money) return std::nullopt;
    std::string out = integerWords(money->integer, british) + " " +
                      std::string(money->integer == "1" ? row.one : row.many);
    // Zero minor units are left out: 5.00 gives "five dollars", 0.50 "zero dollars and fifty
    // cents".
    if (!row.minorOne.empty() && money->minor >= 1)
        out += " and " + groupWords(money->minor, british) + " " +
               std::string(money->minor == 1 ? row.minorOne : row.minorMany);
    return n.negative ? "minus " + out : out;
}

std::string titleCased(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        if (!word.empty()) {
            std::string titled;
            std::size_t pieceStart = 0;
            while (true) {
                std::size_t pieceEnd = word.find('-', pieceStart);
                const bool last = pieceEnd == std::string_view::npos;
                if (last) pieceEnd = word.size();
                const std::string_view piece = word.substr(pieceStart, pieceEnd - pieceStart);
                // "and" stays in lower case, and hyphenated parts are capitalised separately:
                // "twenty-one" becomes "Twenty-One".
                if (piece == "and" || piece.empty()) {
                    titled += piece;
                } else {
                    const std::string_view first = Unicode::firstCharacter(piece);
                    titled += Unicode::uppercased(first) + std::string(piece.substr(first.size()));
                }
                if (last) break;
                titled += '-';
                pieceStart = pieceEnd + 1;
            }
            out += (out.empty() ? "" : " ") + titled;
        }
        start = end + 1;
    }
    return out;
}

Expected<std::string, NumberWordsError> chequeOf(const Number& n, const CurrencyRow& row) {
    if (n.negative) return failure("A cheque can\u2019t be written for a negative amount");
    const std::optional<Money> money = rounded(n, row);
    if (!money) return failure(std::string(tooLarge));
    // Cheques use the form without "and" inside the integer, leaving the word to introduce the
    // hundredths: 1234.5 in US dollars gives "One Thousand Two Hundred Thirty-Four and 50/100
    // Dollars Only".
    std::string out = titleCased(integerWords(money->integer, false));
    if (!row.minorOne.empty()) {
        out += " and ";
        // Written digit by digit to keep the leading zero, as in "05/100".
        out += static_cast<char>('0' + money->minor / 10);
        out += static_cast<char>('0' + money->minor % 10);
        out += "/100";
    }
    return out + " " + titleCased(row.many) + " Only";
}

std::string groupedOf(const Number& n) {
    std::string out = n.negative ? "\u2212" : "";
    const std::size_t head = n.integer.size() % 3 == 0 ? 3 : n.integer.size() % 3;
    for (std::size_t i = 0; i < n.integer.size(); ++i) {
        // A comma goes before each full group after the head: 1234567.50 has a head of 1 and gives
        // "1,234,567.50". The fraction is not grouped.
        if (i >= head && (i - head) % 3 == 0) out += ',';
        out += n.integer[i];
    }
    if (!n.fraction.empty()) out += "." + n.fraction;
    return out;
}

std::optional<std::string> scaleOf(const Number& n) {
    const std::size_t digits = n.integer.size();
    if (digits < 4) return std::nullopt;
    // Seven digits give index 2, so 1234567 yields "10^6 · million". The digit limit in readNumber
    // keeps the index inside scaleNames.
    const std::size_t index = (digits - 1) / 3;
    return "10^" + std::to_string(index * 3) + " \u00B7 " + std::string(scaleNames[index]);
}

}  // namespace

std::string_view rawValue(NumberWordsCurrency currency) noexcept { return rowOf(currency).code; }
std::string_view title(NumberWordsCurrency currency) noexcept { return rowOf(currency).title; }

// The match is exact and case-sensitive: "USD" is found, "usd" is not.
std::optional<NumberWordsCurrency> numberWordsCurrency(std::string_view raw) noexcept {
    for (const CurrencyRow& row : currencyTable) {
        if (row.code == raw) return row.currency;
    }
    return std::nullopt;
}

namespace NumberWords {

Expected<std::string, NumberWordsError> cardinal(std::string_view text, bool britishAnd) {
    Expected<Number, NumberWordsError> n = readNumber(text);
    if (!n) return Unexpected(std::move(n).error());
    return cardinalOf(*n, britishAnd);
}

Expected<std::string, NumberWordsError> ordinal(std::string_view text, bool britishAnd) {
    Expected<Number, NumberWordsError> n = readNumber(text);
    if (!n) return Unexpected(std::move(n).error());
    // Tests the value, not the spelling, so "5.00" is accepted and "5.5" refused.
    if (!fractionIsZero(*n)) return failure("Ordinals need a whole number");
    return ordinalOf(*n, britishAnd);
}

Expected<std::string, NumberWordsError> currency(std::string_view text, NumberWordsCurrency currency, bool britishAnd) {
    Expected<Number, NumberWordsError> n = readNumber(text);
    if (!n) return Unexpected(std::move(n).error());
    std::optional<std::string> words = currencyOf(*n, rowOf(currency), britishAnd);
    if (!words) return failure(std::string(tooLarge));
    return std::move(*words);
}

Expected<std::string, NumberWordsError> cheque(std::string_view text, NumberWordsCurrency currency) {
    Expected<Number, NumberWordsError> n = readNumber(text);
    if (!n) return Unexpected(std::move(n).error());
    return chequeOf(*n, rowOf(currency));
}

// Only unreadable input fails the whole call. A fraction leaves ordinal unset, and a currency or
// cheque form that can't be made becomes an em dash, so a negative number still gets its other
// forms.
Expected<NumberWordsResult, NumberWordsError> all(std::string_view text, NumberWordsCurrency currency, bool britishAnd) {
    Expected<Number, NumberWordsError> n = readNumber(text);
    if (!n) return Unexpected(std::move(n).error());
    const CurrencyRow& row = rowOf(currency);
    NumberWordsResult result;
    result.cardinal = cardinalOf(*n, britishAnd);
    if (fractionIsZero(*n)) result.ordinal = ordinalOf(*n, britishAnd);
    result.currency = currencyOf(*n, row, britishAnd).value_or("\u2014");
    Expected<std::string, NumberWordsError> line = chequeOf(*n, row);
    result.cheque = line ? std::move(*line) : "\u2014";
    result.grouped = groupedOf(*n);
    result.scale = scaleOf(*n);
    return result;
}

}  // namespace NumberWords

}  // namespace tinkerdesk
