/*
 * Classifies, reads, orders and formats the text of cells, and compares names under canonical
 * equivalence. typeOf() and number() both trim first but follow different grammars: "007" is text
 * to typeOf() and 7 to number(). compare() builds on number() and falls back to case-folded text
 * with natural digit order. The CSVPackText functions share one shortcut: ASCII text is already in
 * composed form, so it skips the Unicode calls. Nothing is kept between calls except constant
 * tables and one locale.
 */
#include "TinkerdeskKit/CSVPack/CSVPackValue.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <locale.h>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"

namespace tinkerdesk {

const std::array<EnumRow<CSVPackColumnType>, 7>& csvPackColumnTypeTable() noexcept {
    static constexpr std::array<EnumRow<CSVPackColumnType>, 7> table{{
        {CSVPackColumnType::empty, "Empty"},
        {CSVPackColumnType::integer, "Integer"},
        {CSVPackColumnType::decimal, "Decimal"},
        {CSVPackColumnType::boolean, "Boolean"},
        {CSVPackColumnType::date, "Date"},
        {CSVPackColumnType::dateTime, "Date & Time"},
        {CSVPackColumnType::text, "Text"},
    }};
    return table;
}

namespace {

constexpr bool isSpaceByte(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

bool isASCII(std::string_view text) noexcept {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The locale in which strtod reads a point as the decimal point whatever the
// process locale says.
locale_t cLocale() noexcept {
    // Created on the first call and kept for the life of the process; initialization of a local
    // static is thread-safe.
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Optional sign, digits with at most one point among them and at least one
// digit, then an optional exponent with at least one digit.
bool hasNumberSyntax(std::string_view s) noexcept {
    // Looser than isDecimalText(): "5." and "007" pass here and fail there. It also keeps out
    // forms that strtod would take, such as "inf", "nan" and "0x1F".
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(s[i])) ++digits;
        else if (s[i] == '.' && !point) point = true;
        else break;
    }
    if (digits == 0) return false;
    if (i == n) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < n && isDigit(s[i])) ++i;
    return i > start && i == n;
}

// The value of a short decimal without exponent (the common cell), worked
// out exactly: at most 15 digits make an integer that a double holds
// exactly, and dividing it by an exact power of ten rounds once, correctly,
// so the result is the one strtod gives. Nothing for any other text, which
// strtod reads instead.
std::optional<double> exactShortDecimal(std::string_view s) noexcept {
    // 1e22 is the largest power of ten that a double holds exactly, so the table stops there.
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    // Reading s[0] relies on number() having turned away empty text.
    const bool negative = s[0] == '-';
    if (s[0] == '+' || s[0] == '-') ++i;
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        // A second point is not looked for, since hasNumberSyntax() has already ruled it out.
        if (c == '.') {
            point = true;
            continue;
        }
        if (!isDigit(c)) return std::nullopt;  // an exponent
        // Leading zeros do not use up the 15 digits: "0.00012" counts two digits, with mantissa 12
        // and fraction 5, giving 12 / 1e5.
        if (mantissa != 0 || c != '0') ++digits;
        if (digits > 15) return std::nullopt;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        if (point) ++fraction;
    }
    // Zeros after the point raise fraction without raising digits, so this bound is what keeps the
    // index inside powers.
    if (fraction > 22) return std::nullopt;
    const double value = static_cast<double>(mantissa) / powers[fraction];
    return negative ? -value : value;
}

bool isIntegerText(std::string_view s) noexcept {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t digits = s.size() - i;
    // Any 18 digits fit a signed 64-bit integer. A longer run without a leading zero is left to
    // isDecimalText(), which has no such limit.
    if (digits == 0 || digits > 18) return false;
    for (std::size_t k = i; k < s.size(); ++k)
        if (!isDigit(s[k])) return false;
    // "0" is an integer but "007" is not, so codes with leading zeros keep their text type.
    return digits == 1 || s[i] != '0';
}

bool isDecimalText(std::string_view s) noexcept {
    std::size_t i = 0;
    const std::size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t intStart = i;
    while (i < n && isDigit(s[i])) ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits > 1 && s[intStart] == '0') return false;
    std::size_t fractionDigits = 0;
    if (i < n && s[i] == '.') {
        ++i;
        const std::size_t start = i;
        while (i < n && isDigit(s[i])) ++i;
        fractionDigits = i - start;
        // A point needs digits after it: ".5" passes, "5." does not.
        if (fractionDigits == 0) return false;
    }
    // Stops a lone sign, or an exponent with nothing before it, such as "e5".
    if (intDigits + fractionDigits == 0) return false;
    if (i == n) return true;
    if (s[i] != 'e' && s[i] != 'E') return false;
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < n && isDigit(s[i])) ++i;
    return i > start && i == n;
}

bool isBooleanText(std::string_view s) noexcept {
    // Only these six spellings count; "tRUE" is text here, though boolValue() reads it as true.
    return s == "true" || s == "false" || s == "TRUE" || s == "FALSE" || s == "True" || s == "False";
}

// Two digits at position at, as a number; -1 when either is not a digit.
int twoDigits(std::string_view s, std::size_t at) noexcept {
    // The bounds check lets temporalType() ask for positions past the end of a short text.
    if (at + 1 >= s.size() || !isDigit(s[at]) || !isDigit(s[at + 1])) return -1;
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// Date and date-time by byte positions; nothing when the text is neither.
std::optional<CSVPackColumnType> temporalType(std::string_view s) noexcept {
    const std::size_t n = s.size();
    if (n < 10) return std::nullopt;
    for (std::size_t k = 0; k < 4; ++k)
        if (!isDigit(s[k])) return std::nullopt;
    // Both separators must be the same, so "2024-01/05" is refused.
    if ((s[4] != '-' && s[4] != '/') || s[7] != s[4]) return std::nullopt;
    const int month = twoDigits(s, 5);
    const int day = twoDigits(s, 8);
    // A -1 from twoDigits() fails the lower bounds as well. The day is tested against 31 whatever
    // the month.
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    if (n == 10) return CSVPackColumnType::date;
    if (s[10] != 'T' && s[10] != ' ') return std::nullopt;
    const int hour = twoDigits(s, 11);
    // The length is tested before s[13] is read, and 16 characters are the shortest date-time.
    if (hour < 0 || hour >= 24 || n < 16 || s[13] != ':') return std::nullopt;
    const int minute = twoDigits(s, 14);
    if (minute < 0 || minute >= 60) return std::nullopt;
    if (n == 16) return CSVPackColumnType::dateTime;
    std::size_t at = 16;
    if (s[16] == ':') {
        const int second = twoDigits(s, 17);
        // Second 60 is let through, as in the leap second 23:59:60.
        if (second < 0 || second > 60) return std::nullopt;
        if (n == 19) return CSVPackColumnType::dateTime;
        at = 19;
        // s[19] exists here: twoDigits() at 17 needs at least 19 characters, and exactly 19 has
        // just returned.
        if (s[19] == '.') {
            std::size_t k = 20;
            while (k < n && isDigit(s[k])) ++k;
            if (k == 20) return std::nullopt;
            if (k == n) return CSVPackColumnType::dateTime;
            at = k;
        }
    }
    // Every path here leaves at below n. "Z", "+02:00" and "+0200" are accepted; "+02" is not, as
    // the minutes are required.
    if (s[at] == 'Z') {
        ++at;
    } else if (s[at] == '+' || s[at] == '-') {
        ++at;
        if (twoDigits(s, at) < 0) return std::nullopt;
        at += 2;
        if (at < n && s[at] == ':') ++at;
        if (twoDigits(s, at) < 0) return std::nullopt;
        at += 2;
    }
    if (at == n) return CSVPackColumnType::dateTime;
    return std::nullopt;
}

// Compares two texts already mapped to one case, with runs of ASCII digits
// compared by their value. Works on scalars, so byte order equals scalar order.
std::weak_ordering compareFolded(std::string_view a, std::string_view b) noexcept {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t ie = i;
            while (ie < a.size() && isDigit(a[ie])) ++ie;
            std::size_t je = j;
            while (je < b.size() && isDigit(b[je])) ++je;
            // Skips leading zeros but keeps the last digit, so "000" still compares as "0".
            std::size_t is = i;
            while (is + 1 < ie && a[is] == '0') ++is;
            std::size_t js = j;
            while (js + 1 < je && b[js] == '0') ++js;
            const std::size_t al = ie - is;
            const std::size_t bl = je - js;
            // Without leading zeros the longer run is the larger number, so "item2" sorts before
            // "item10" and no run is too long to compare.
            if (al != bl) return al < bl ? std::weak_ordering::less : std::weak_ordering::greater;
            const int c = a.substr(is, al).compare(b.substr(js, bl));
            if (c != 0) return c < 0 ? std::weak_ordering::less : std::weak_ordering::greater;
            // Runs of equal value are passed over whole, which makes "a01" and "a1" equivalent.
            i = ie;
            j = je;
            continue;
        }
        // UTF-8 byte order is scalar order, so bytes may be compared as they are.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[j]);
        if (x != y) return x < y ? std::weak_ordering::less : std::weak_ordering::greater;
        ++i;
        ++j;
    }
    // When one text is a prefix of the other, the shorter sorts first.
    if (i < a.size()) return std::weak_ordering::greater;
    if (j < b.size()) return std::weak_ordering::less;
    return std::weak_ordering::equivalent;
}

// Case folded and composed, for the case-insensitive comparison.
std::string comparisonForm(std::string_view text) {
    if (isASCII(text)) return ASCII::lowercased(text);
    // Composing comes last, so both sides are compared in composed form whatever folding produced.
    return Unicode::nfc(Unicode::caseFolded(text));
}

// Infinities count as whole too, so format() deals with them before asking.
bool isWhole(double value) noexcept { return std::trunc(value) == value; }

std::string wholeText(double value) {
    if (value == 0) return "0";
    // Callers keep the magnitude below 1e15, so the cast cannot overflow.
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

namespace CSVPackValue {

std::string_view trimmed(std::string_view text) noexcept {
    if (text.empty()) return text;
    // front() and back() need the empty check above; text with none of the four space bytes at
    // either end skips the Unicode call.
    if (!isSpaceByte(text.front()) && !isSpaceByte(text.back())) return text;
    return Unicode::trimmed(text);
}

bool isBlank(std::string_view text) noexcept {
    for (const char c : text)
        if (!isSpaceByte(c)) return trimmed(text).empty();
    return true;
}

std::optional<double> number(std::string_view text) {
    const std::string_view s = trimmed(text);
    // The limit of 40 leaves room in the 48-byte buffer for the terminator, which strtod_l needs
    // and a view does not have.
    if (s.empty() || s.size() > 40 || !hasNumberSyntax(s)) return std::nullopt;
    if (const std::optional<double> exact = exactShortDecimal(s)) return exact;
    char buffer[48];
    s.copy(buffer, s.size());
    buffer[s.size()] = '\0';
    char* end = nullptr;
    // A value too large for a double comes back as infinity, so "1e999" is still a number.
    const double value = strtod_l(buffer, &end, cLocale());
    if (end != buffer + s.size()) return std::nullopt;
    return value;
}

std::optional<bool> boolValue(std::string_view text) {
    const std::string_view s = trimmed(text);
    if (s.size() > 64) return std::nullopt;  // no case mapping turns a longer text into five letters
    std::string lower = Unicode::lowercased(s);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

CSVPackColumnType typeOf(std::string_view text) noexcept {
    const std::string_view s = trimmed(text);
    if (s.empty()) return CSVPackColumnType::empty;
    // Integer is asked before decimal because "5" satisfies both.
    if (isIntegerText(s)) return CSVPackColumnType::integer;
    if (isDecimalText(s)) return CSVPackColumnType::decimal;
    if (isBooleanText(s)) return CSVPackColumnType::boolean;
    if (const auto temporal = temporalType(s)) return *temporal;
    return CSVPackColumnType::text;
}

std::weak_ordering compare(std::string_view a, std::string_view b) {
    const std::optional<double> x = number(a);
    if (x) {
        // Values decide only when both texts are numbers, so "1e3" and "1000" are equivalent.
        // Neither can be NaN, as the syntax check refuses it.
        if (const std::optional<double> y = number(b)) {
            if (*x < *y) return std::weak_ordering::less;
            if (*y < *x) return std::weak_ordering::greater;
            return std::weak_ordering::equivalent;
        }
    }
    return compareFolded(comparisonForm(a), comparisonForm(b));
}

std::string format(double value) {
    if (std::isnan(value)) return std::string();
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The bound keeps the value exact and within wholeText()'s range; larger values go on to
    // scientific form.
    if (isWhole(value) && std::fabs(value) < 1e15) return wholeText(value);
    double rounded = value;
    // Rounding to six decimals drops binary noise: 0.1 + 0.2 is written as 0.3.
    const double scaled = value * 1'000'000.0;
    // A value this large has no digits after the sixth decimal to round off.
    if (std::isfinite(scaled)) rounded = std::round(scaled) / 1'000'000.0;
    // Rounding can make a value whole: 2.9999999 becomes "3", and 0.0000001 becomes "0".
    if (isWhole(rounded) && std::fabs(rounded) < 1e15) return wholeText(rounded);
    const double magnitude = std::fabs(rounded);
    // 0.00005 is written as 5e-05, while 0.0005 stays in fixed form.
    const std::chars_format style =
        magnitude >= 1e15 || magnitude < 1e-4 ? std::chars_format::scientific : std::chars_format::fixed;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, style);
    // to_chars writes no terminator, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

}  // namespace CSVPackValue

namespace CSVPackText {

bool equal(std::string_view a, std::string_view b) {
    if (a == b) return true;
    // Both must be ASCII to settle it on bytes: the kelvin sign U+212A is canonically equal to a
    // plain K.
    if (isASCII(a) && isASCII(b)) return false;
    return Unicode::textEquals(a, b);
}

std::string canonical(std::string_view text) {
    if (isASCII(text)) return std::string(text);
    return Unicode::nfc(text);
}

// The view points into text or into storage, so both must outlive it and storage must stay
// unchanged.
std::string_view canonical(std::string_view text, std::string& storage) {
    if (isASCII(text)) return text;
    storage = Unicode::nfc(text);
    return storage;
}

std::size_t hash(std::string_view text) {
    if (isASCII(text)) return std::hash<std::string_view>{}(text);
    // Hashing the composed form gives texts that equal() matches the same hash, as the unordered
    // containers require. The standard makes string and string_view hashes of the same characters
    // agree, so both branches fit together.
    return std::hash<std::string>{}(Unicode::nfc(text));
}

// Trimming the start is enough, since a name of only spaces and tabs vanishes entirely.
bool isBlankName(std::string_view name) noexcept { return Unicode::trimmedHorizontalStart(name).empty(); }

}  // namespace CSVPackText

}  // namespace tinkerdesk
