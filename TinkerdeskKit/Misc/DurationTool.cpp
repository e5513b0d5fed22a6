/*
 * Converts typed durations to seconds in a double and writes seconds in many notations. parse
 * tries a bare number, then ISO 8601, then a clock, then number-and-unit terms; a failed ISO text
 * ends the search, while a failed clock falls through to the terms. The split outputs round the
 * magnitude once to an integer count of microseconds, milliseconds or 100 ns ticks and divide that
 * count, so carries reach the larger fields, and they add the sign separately. maxSeconds bounds
 * both directions: parsing refuses longer values and rounding clamps them. No call leaves state
 * behind for the next.
 */
#include "TinkerdeskKit/Misc/DurationTool.h"

#include <cmath>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk {

// durationNumberUnit reads these exact spellings back, so the two functions have to change
// together.
std::string_view rawValue(DurationNumberUnit unit) noexcept {
    return unit == DurationNumberUnit::milliseconds ? "Milliseconds" : "Seconds";
}

// The match is case-sensitive, and an unknown text gives nothing instead of a default, leaving the
// choice to the caller.
std::optional<DurationNumberUnit> durationNumberUnit(std::string_view rawValue) noexcept {
    if (rawValue == "Milliseconds") return DurationNumberUnit::milliseconds;
    if (rawValue == "Seconds") return DurationNumberUnit::seconds;
    return std::nullopt;
}

namespace DurationTool {

namespace {

const std::string tooLong = "That\u2019s longer than 10,000 years";
// Used both for blank input and for text that holds only separators or a lone minus.
const std::string enterDuration = "Enter a duration";

Unexpected<DurationParseError> failure(std::string message) { return Unexpected(DurationParseError{std::move(message)}); }

std::string quoted(std::string_view text) { return "\u201C" + MessageQuote::excerpt(text) + "\u201D"; }

bool isASCIIDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The limit itself is allowed, in both directions. The finite test also turns away NaN and totals
// that overflowed.
bool withinLimit(double seconds) noexcept { return std::isfinite(seconds) && std::fabs(seconds) <= maxSeconds; }

// Replaces every occurrence of `from`, left to right without overlaps.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // The searched text must not be empty, or the position would never advance.
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (;;) {
        const std::size_t found = text.find(from, at);
        if (found == std::string_view::npos) break;
        out.append(text.substr(at, found - at));
        out.append(to);
        // Continues behind the match in the source, so inserted text is not searched again.
        at = found + from.size();
    }
    out.append(text.substr(at));
    return out;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += separator;
        out += parts[i];
    }
    return out;
}

std::string integerText(std::int64_t n) { return Numbers::integerText(n); }

// Only exactly 1 is singular, so 0 takes the plural. The unit has to be a word that forms its
// plural with a plain s.
std::string plural(std::int64_t n, std::string_view unit) {
    std::string out = integerText(n) + " " + std::string(unit);
    if (n != 1) out += "s";
    return out;
}

// Drops the sign, which callers take from the original value. NaN becomes 0 and infinity becomes
// maxSeconds, so the conversion to an integer in roundedCount stays defined.
double clampedMagnitude(double seconds) noexcept {
    if (std::isnan(seconds)) return 0;
    return std::fmin(std::fabs(seconds), maxSeconds);
}

// Rounds half away from zero to a whole count of `perSecond` units; the clamp
// keeps the count well inside 64 bits (10,000 years in 100 ns ticks is 3.2e18).
std::int64_t roundedCount(double seconds, double perSecond) noexcept {
    return static_cast<std::int64_t>(std::round(clampedMagnitude(seconds) * perSecond));
}

}  // namespace

// Compares whole words exactly and does not fold case, so parseUnits passes lower-cased text. Here
// "m" is a minute and "mo" a month.
std::optional<DurationUnitValue> unitSeconds(std::string_view unit) {
    struct Row {
        std::initializer_list<std::string_view> words;
        double seconds;
        bool approximate;
    };
    // A month counts as 30 days and a year as 365, and both are flagged approximate so that the
    // result can say so. The microsecond row lists the micro sign and the Greek mu separately
    // because they are different characters that look alike.
    static const Row table[] = {
        {{"ns", "nsec", "nanosecond", "nanoseconds"}, 0.000000001, false},
        {{"us", "\u00B5s", "\u03BCs", "usec", "microsecond", "microseconds"}, 0.000001, false},
        {{"ms", "msec", "msecs", "millis", "millisecond", "milliseconds"}, 0.001, false},
        {{"s", "sec", "secs", "second", "seconds"}, 1, false},
        {{"m", "min", "mins", "minute", "minutes"}, 60, false},
        {{"h", "hr", "hrs", "hour", "hours"}, 3600, false},
        {{"d", "day", "days"}, 86400, false},
        {{"w", "wk", "wks", "week", "weeks"}, 604800, false},
        {{"mo", "mon", "mos", "month", "months"}, 2592000, true},
        {{"y", "yr", "yrs", "year", "years"}, 31536000, true},
    };
    for (const Row& row : table) {
        for (std::string_view word : row.words) {
            if (word == unit) return DurationUnitValue{row.seconds, row.approximate};
        }
    }
    return std::nullopt;
}

Expected<DurationParsed, DurationParseError> parse(std::string_view text, DurationNumberUnit numbersAs) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return failure(enterDuration);

    // A bare number, grouping marks allowed; exponents, "inf" and "nan" are not numbers here.
    std::string bare;
    // The loop works on bytes and stops at the first one that cannot belong to a plain number. The
    // partly filled text is then ignored, so "5 m" goes on to the later forms.
    bool onlyNumberCharacters = true;
    for (char c : trimmed) {
        if (c == ',' || c == '_' || c == ' ') continue;
        if (!isASCIIDigit(c) && c != '.' && c != '-' && c != '+') {
            onlyNumberCharacters = false;
            break;
        }
        bare.push_back(c);
    }
    if (onlyNumberCharacters) {
        // Characters that fit but do not form a number, such as a lone "-", are not an error yet;
        // the later forms get their turn and supply the message.
        if (const std::optional<double> value = Numbers::parseDouble(bare)) {
            const bool millis = numbersAs == DurationNumberUnit::milliseconds;
            // The unit setting applies to bare numbers alone: 1500 is 1.5 seconds when read as
            // milliseconds and 1500 seconds otherwise.
            const double seconds = millis ? *value / 1000 : *value;
            if (!withinLimit(seconds)) return failure(tooLong);
            return DurationParsed{seconds, millis ? "milliseconds" : "seconds", false};
        }
    }

    const char first = trimmed.front();
    const char second = trimmed.size() > 1 ? trimmed[1] : '\0';
    if (first == 'P' || first == 'p' || ((first == '-' || first == '+') && (second == 'P' || second == 'p')))
        return parseISO(trimmed);

    // A colon text that is no valid clock, such as "1:75", falls through, and parseUnits reports
    // that "1" has no unit.
    if (trimmed.find(':') != std::string_view::npos) {
        if (const std::optional<double> seconds = parseClock(trimmed)) {
            if (!withinLimit(*seconds)) return failure(tooLong);
            return DurationParsed{*seconds, "clock", false};
        }
    }

    Expected<DurationParsed, DurationParseError> units = parseUnits(trimmed);
    // parseUnits does not check the length itself, so an infinite total is caught here.
    if (units && !withinLimit(units->seconds)) return failure(tooLong);
    return units;
}

Expected<DurationParsed, DurationParseError> parseISO(std::string_view text) {
    // Upper-casing lets "p1dt2h" through. The view below points into this string, which must
    // therefore outlive the loop.
    const std::string upper = Unicode::uppercased(ASCII::trimmed(text, ASCII::spacesAndTabs));
    std::string_view rest = upper;
    double sign = 1;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        if (rest.front() == '-') sign = -1;
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() != 'P') return failure("An ISO 8601 duration starts with P (e.g. P1DT2H)");
    rest.remove_prefix(1);
    if (rest.empty()) return failure("\u201CP\u201D alone has no components \u2014 try P1D or PT30M");

    // The position of a letter here is its index into the values, its slot in used and its rank in
    // the required order. M stands for months before T and minutes after it, which is why each
    // part has its own table.
    static constexpr std::string_view dateUnits = "YMWD";
    static constexpr std::string_view timeUnits = "HMS";
    static constexpr double dateValues[] = {31536000, 2592000, 604800, 86400};
    static constexpr double timeValues[] = {3600, 60, 1};

    bool inTime = false;
    bool approximate = false;
    bool anyUnit = false;
    bool used[2][4] = {};
    // Starts below every index, so any unit may come first. T resets it because the time part has
    // its own order.
    int lastIndex = -1;  // of the previous unit in the current part
    std::string pending;
    double total = 0;

    std::size_t at = 0;
    while (at < rest.size()) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(rest, at);
        const std::string_view character = rest.substr(at, d.length);
        at += d.length;
        // Digits and points pile up until a unit letter arrives, and only then is the number
        // checked. A comma counts as a decimal point. Any component may have a fraction: "P1.5D"
        // is 129600 seconds.
        if (d.scalar == '.' || d.scalar == ',' || (!d.malformed && Unicode::isNumber(d.scalar))) {
            if (d.scalar == ',') pending.push_back('.');
            else pending.append(character);
            continue;
        }
        if (d.scalar == 'T') {
            if (inTime) return failure("\u201CT\u201D appears twice");
            // "P5T1H" stops here, as the 5 would otherwise run into the hour's number.
            if (!pending.empty()) return failure("Number " + quoted(pending) + " before T has no unit");
            inTime = true;
            lastIndex = -1;
            continue;
        }
        // Malformed bytes are shown as the replacement character, which keeps the error message
        // valid UTF-8.
        const std::string c = d.malformed ? Unicode::encodeUTF8(Unicode::replacementCharacter) : std::string(character);
        const std::string_view units = inTime ? timeUnits : dateUnits;
        // The range test comes before the narrowing cast. Without it U+0248 would shrink to 0x48
        // and pass for H.
        const std::size_t index = d.scalar < 0x80 ? units.find(static_cast<char>(d.scalar)) : std::string_view::npos;
        if (index == std::string_view::npos) {
            return failure(inTime ? quoted(c) + " isn\u2019t a time unit (H, M or S after T)"
                                  : quoted(c) + " isn\u2019t a date unit (Y, M, W or D before T)");
        }
        const std::optional<double> number = pending.empty() ? std::nullopt : Numbers::parseDouble(pending);
        if (!number) return failure(quoted(c) + " needs a number before it");
        // The slots are kept per part, so "P1MT1M" may hold a month and a minute.
        bool& seen = used[inTime ? 1 : 0][index];
        if (seen) return failure(quoted(c) + " appears twice");
        // A repeated unit was reported above, so only a real step backwards gets here, as in
        // "PT5S3M".
        if (static_cast<int>(index) < lastIndex) {
            return failure(inTime ? "Components are out of order (expected H, M, S)"
                                  : "Components are out of order (expected Y, M, W, D)");
        }
        seen = true;
        lastIndex = static_cast<int>(index);
        anyUnit = true;
        // Indexes 0 and 1 are the year and the month, whose lengths are averages at best.
        if (!inTime && index <= 1) approximate = true;
        // "P1DT2H" adds 86400 and 7200 to reach 93600 seconds.
        total += *number * (inTime ? timeValues[index] : dateValues[index]);
        pending.clear();
    }
    if (!pending.empty()) return failure(quoted(pending) + " at the end has no unit");
    // At this point only "PT" can lack a unit, since a bare P and a leftover number were refused
    // earlier.
    if (!anyUnit) return failure("\u201CT\u201D must be followed by hours, minutes or seconds");
    const double seconds = sign * total;
    if (!withinLimit(seconds)) return failure(tooLong);
    return DurationParsed{seconds, "ISO 8601", approximate};
}

// Reads two to four pieces as M:S, H:M:S or D:H:M:S. Nothing is returned for any other shape, so
// the caller can try another form. A leading minus covers the whole value.
std::optional<double> parseClock(std::string_view text) {
    std::string_view rest = ASCII::trimmed(text, ASCII::spacesAndTabs);
    double sign = 1;
    if (!rest.empty() && rest.front() == '-') {
        sign = -1;
        rest.remove_prefix(1);
    }
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = rest.find(':', start);
        pieces.push_back(rest.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        // Checked inside the loop, so a text full of colons stops at the fifth piece.
        if (pieces.size() > 4) return std::nullopt;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (pieces.size() < 2) return std::nullopt;
    std::vector<double> values;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (piece.empty()) return std::nullopt;
        const bool last = i + 1 == pieces.size();
        bool fits = true;
        // The callback cannot leave the function, so it records a misfit in a flag. Only the last
        // piece may hold a decimal point; signs and inner spaces are refused in each piece.
        Unicode::forEachScalar(piece, [&](char32_t c, std::size_t, std::size_t) {
            if (!(Unicode::isNumber(c) || (last && c == '.'))) fits = false;
        });
        if (!fits) return std::nullopt;
        const std::optional<double> value = Numbers::parseDouble(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
    }
    // The first piece is unbounded, so "90:00" is 90 minutes. Hours are held below 24 only when a
    // day piece stands before them.
    if (values.size() == 4 && !(values[1] < 24)) return std::nullopt;
    // With four pieces the hours at index 1 were checked just above, so the 60 limit starts at the
    // minutes.
    for (std::size_t i = values.size() == 4 ? 2 : 1; i < values.size(); ++i) {
        if (!(values[i] < 60)) return std::nullopt;
    }
    static constexpr double weights[] = {1, 60, 3600, 86400};
    double total = 0;
    // Pairs the weights with the pieces from the right, so the last piece is seconds whatever the
    // count. "1:02:03.5" gives 3.5 + 120 + 3600 = 3723.5.
    for (std::size_t i = 0; i < values.size(); ++i) total += values[values.size() - 1 - i] * weights[i];
    return sign * total;
}

Expected<DurationParsed, DurationParseError> parseUnits(std::string_view text) {
    // unitSeconds expects lower case, and rest is a view into this string.
    const std::string lower = Unicode::lowercased(text);
    std::string_view rest = ASCII::trimmed(lower, ASCII::spacesAndTabs);
    double sign = 1;
    if (!rest.empty() && rest.front() == '-') {
        sign = -1;
        rest.remove_prefix(1);
    } else if (rest.starts_with("\u2212")) {
        sign = -1;
        // The Unicode minus sign takes three bytes in UTF-8. Either minus applies to the whole
        // total: "-1h 30m" is -5400 seconds.
        rest.remove_prefix(3);
    }
    // Commas are replaced first, so that the "and" in "1h,and 30m" gains the leading space the
    // next search needs. The spaces around it keep the letters "and" inside a longer word intact.
    const std::string spaced = replaceAll(replaceAll(replaceAll(rest, ",", " "), " and ", " "), "&", " ");
    const std::string_view s = spaced;

    auto scalarAt = [&](std::size_t at) { return Unicode::decodeScalar(s, at); };
    // Malformed bytes count as neither space nor letter, so the main loop reaches them and reports
    // them as unexpected.
    auto isSpace = [](const Unicode::DecodedScalar& d) { return !d.malformed && Unicode::isWhitespace(d.scalar); };
    auto isLetter = [](const Unicode::DecodedScalar& d) { return !d.malformed && Unicode::isLetter(d.scalar); };
    auto skipSpace = [&](std::size_t& at) {
        while (at < s.size()) {
            const Unicode::DecodedScalar d = scalarAt(at);
            if (!isSpace(d)) break;
            at += d.length;
        }
    };
    // Returns the run of letters at the position, perhaps empty, and leaves the position on the
    // first other character. That is how "1h30m" splits without spaces.
    auto readLetters = [&](std::size_t& at) {
        const std::size_t from = at;
        while (at < s.size()) {
            const Unicode::DecodedScalar d = scalarAt(at);
            if (!isLetter(d)) break;
            at += d.length;
        }
        return s.substr(from, at - from);
    };

    double total = 0;
    bool approximate = false;
    bool anyTerm = false;
    std::size_t at = 0;
    // Each pass reads one term, a number and its unit, or returns an error. Units may repeat and
    // come in any order, unlike in parseISO: "30m 1h 5m" is 1800 + 3600 + 300 = 5700 seconds.
    for (;;) {
        skipSpace(at);
        if (at >= s.size()) break;
        const std::size_t numberStart = at;
        while (at < s.size()) {
            const Unicode::DecodedScalar d = scalarAt(at);
            if (!(d.scalar == '.' || (!d.malformed && Unicode::isNumber(d.scalar)))) break;
            at += d.length;
        }
        std::string number(s.substr(numberStart, at - numberStart));
        std::string_view unit;
        if (number.empty()) {
            const std::string_view letters = readLetters(at);
            // The article stands for 1, so "an hour" is 3600 seconds.
            if (letters == "a" || letters == "an") {
                skipSpace(at);
                unit = readLetters(at);
                number = "1";
            } else if (!letters.empty()) {
                return failure(quoted(letters) + " needs a number before it");
            } else {
                // Neither a digit nor a letter was consumed, so the position is still inside the
                // text and one character can be decoded for the message.
                const Unicode::DecodedScalar d = scalarAt(at);
                const std::string c = d.malformed ? Unicode::encodeUTF8(Unicode::replacementCharacter)
                                                  : std::string(s.substr(at, d.length));
                return failure("Unexpected " + quoted(c));
            }
        } else {
            skipSpace(at);
            unit = readLetters(at);
        }
        const std::optional<double> value = Numbers::parseDouble(number);
        if (!value) return failure(quoted(number) + " isn\u2019t a number");
        if (unit.empty()) return failure(quoted(number) + " has no unit \u2014 add ms, s, m, h, d or w");
        const std::optional<DurationUnitValue> perUnit = unitSeconds(unit);
        if (!perUnit) return failure("Unknown unit " + quoted(unit) + " \u2014 use ms, s, m, h, d, w, mo or y");
        // Terms are never negative, so an overflowing total stays infinite and the caller refuses it.
        total += *value * perUnit->seconds;
        approximate = approximate || perUnit->approximate;
        anyTerm = true;
    }
    if (!anyTerm) return failure(enterDuration);
    return DurationParsed{sign * total, "human text", approximate};
}

// Returns the fields of the magnitude; callers write the sign themselves. Rounding comes before
// the division, so 59.9999999 seconds become 60,000,000 microseconds and thus one minute and no
// seconds.
DurationSplit split(double seconds) {
    const std::int64_t micros = roundedCount(seconds, 1e6);
    constexpr std::int64_t perMinute = 60'000'000, perHour = 3'600'000'000, perDay = 86'400'000'000;
    DurationSplit out;
    out.days = micros / perDay;
    out.hours = micros % perDay / perHour;
    out.minutes = micros % perHour / perMinute;
    out.seconds = static_cast<double>(micros % perMinute) / 1e6;
    return out;
}

std::string numberText(double value, int decimals) {
    if (!std::isfinite(value)) return "\u2014";
    // Whole numbers go out without decimals. The bound keeps the conversion to 64 bits in range.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) return integerText(static_cast<std::int64_t>(value));
    std::string out = Numbers::fixed(value, decimals);
    // Zeros are cut only behind a decimal point: "1.500" becomes "1.5", while the zeros of a "100"
    // must stay.
    if (out.find('.') != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == '.') out.pop_back();
    }
    return out;
}

std::string twoDigits(std::int64_t value) { return (value < 10 ? "0" : "") + integerText(value); }

std::string clockSeconds(double seconds) {
    std::string out = Numbers::fixed(seconds, 3);
    // Three decimals and two leading digits make six characters. 5.25 is first "5.250", then
    // "05.250", and ends as "05.25".
    if (out.size() < 6) out.insert(0, 6 - out.size(), '0');
    while (!out.empty() && out.back() == '0') out.pop_back();
    // A fraction that rounds away at three decimals leaves no dangling point.
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

std::string iso(double seconds) {
    const DurationSplit s = split(seconds);
    std::string out = seconds < 0 ? "-P" : "P";
    if (s.days > 0) out += integerText(s.days) + "D";
    if (s.hours > 0 || s.minutes > 0 || s.seconds > 0) {
        out += "T";
        if (s.hours > 0) out += integerText(s.hours) + "H";
        if (s.minutes > 0) out += integerText(s.minutes) + "M";
        if (s.seconds > 0) out += numberText(s.seconds, 6) + "S";
    }
    // No field was written because the value is zero or rounds to zero microseconds. ISO 8601
    // needs at least one component, and the sign is dropped.
    if (out == "P" || out == "-P") return "PT0S";
    return out;
}

namespace {

// Hours, minutes and seconds all come from one rounded count, so a fraction
// that rounds up carries into the minute instead of showing "60" seconds, and
// the hours never lag the minutes.
std::string clockText(double seconds) {
    const std::string sign = seconds < 0 ? "-" : "";
    std::int64_t micros = roundedCount(seconds, 1e6);
    // Whole seconds show no decimals, and hours run on past a day: 90000 seconds are "25:00:00".
    if (micros % 1'000'000 == 0) {
        const std::int64_t whole = micros / 1'000'000;
        return sign + integerText(whole / 3600) + ":" + twoDigits(whole % 3600 / 60) + ":" + twoDigits(whole % 60);
    }
    // 59.9996 seconds become 60,000 milliseconds here and show as "0:01:00".
    const std::int64_t millis = static_cast<std::int64_t>(std::round(static_cast<double>(micros) / 1000));
    const std::int64_t whole = millis / 1000;
    std::string text = sign + integerText(whole / 3600) + ":" + twoDigits(whole % 3600 / 60) + ":";
    text += clockSeconds(static_cast<double>(millis % 60'000) / 1000);
    return text;
}

// The .NET span from one count of 100 ns ticks, for the same reason.
std::string dotNetText(double seconds) {
    constexpr std::int64_t perSecond = 10'000'000;
    const std::int64_t ticks = roundedCount(seconds, 1e7);
    const std::int64_t whole = ticks / perSecond;
    std::string out = seconds < 0 ? "-" : "";
    // The day field appears only from one full day on: 93784 seconds give "1.02:03:04".
    if (whole >= 86400) out += integerText(whole / 86400) + ".";
    out += twoDigits(whole % 86400 / 3600) + ":" + twoDigits(whole % 3600 / 60) + ":" + twoDigits(whole % 60);
    if (const std::int64_t fraction = ticks % perSecond; fraction >= 1) {
        std::string digits = integerText(fraction);
        // The fraction has seven digits, so leading zeros must be restored: 0.001 seconds are
        // 10,000 ticks and give ".0010000".
        out += "." + std::string(7 - digits.size(), '0') + digits;
    }
    return out;
}

// The split with its seconds rounded once to whole milliseconds (half away
// from zero, on the exact microsecond count), carrying into the larger
// fields: the forms that show seconds with three decimals all show the
// clock's figure, never one rounded again from a binary fraction.
DurationSplit splitAtMilliseconds(double seconds) {
    // The count is never negative, so adding half a millisecond before the integer division rounds
    // halves up.
    const std::int64_t millis = (roundedCount(seconds, 1e6) + 500) / 1000;
    constexpr std::int64_t perMinute = 60'000, perHour = 3'600'000, perDay = 86'400'000;
    DurationSplit out;
    out.days = millis / perDay;
    out.hours = millis % perDay / perHour;
    out.minutes = millis % perHour / perMinute;
    out.seconds = static_cast<double>(millis % perMinute) / 1e3;
    return out;
}

std::string shortText(double seconds) {
    // The microsecond split decides whether the value is under a second, since rounding to
    // milliseconds would wipe out the smallest ones. 0.25 seconds give "250ms".
    const DurationSplit fine = split(seconds);
    if (fine.days == 0 && fine.hours == 0 && fine.minutes == 0 && fine.seconds > 0 && fine.seconds < 1)
        return (seconds < 0 ? "-" : "") + numberText(fine.seconds * 1000, 3) + "ms";
    const DurationSplit s = splitAtMilliseconds(seconds);
    std::vector<std::string> parts;
    if (s.days >= 1) parts.push_back(integerText(s.days) + "d");
    if (s.hours >= 1) parts.push_back(integerText(s.hours) + "h");
    if (s.minutes >= 1) parts.push_back(integerText(s.minutes) + "m");
    if (s.seconds > 0) {
        parts.push_back(numberText(s.seconds, 3) + "s");
    } else if (parts.empty()) {
        parts.push_back("0s");
    }
    return (seconds < 0 ? "-" : "") + join(parts, " ");
}

std::string wordsText(double seconds) {
    const DurationSplit s = splitAtMilliseconds(seconds);
    std::vector<std::string> parts;
    // Weeks are taken out of the days, so ten days read "1 week and 3 days".
    if (const std::int64_t weeks = s.days / 7; weeks >= 1) parts.push_back(plural(weeks, "week"));
    if (const std::int64_t days = s.days % 7; days >= 1) parts.push_back(plural(days, "day"));
    if (s.hours >= 1) parts.push_back(plural(s.hours, "hour"));
    if (s.minutes >= 1) parts.push_back(plural(s.minutes, "minute"));
    // The singular needs exactly 1, so 1.5 takes "seconds".
    if (s.seconds > 0) parts.push_back(numberText(s.seconds, 3) + (s.seconds == 1 ? " second" : " seconds"));
    std::string body;
    if (parts.empty()) {
        body = "0 seconds";
    } else if (parts.size() == 1) {
        body = parts.front();
    } else {
        // The last part is copied before it is removed, then joined with "and": 93784 seconds give
        // "1 day, 2 hours, 3 minutes and 4 seconds".
        const std::string last = parts.back();
        parts.pop_back();
        body = join(parts, ", ") + " and " + last;
    }
    return (seconds < 0 ? "minus " : "") + body;
}

}  // namespace

DurationForms forms(double seconds) {
    DurationForms f;
    f.iso8601 = iso(seconds);
    // The plain totals come straight from the signed value, without the clamp or the shared count.
    // 5400 seconds give 90 minutes, 1.5 hours and 0.0625 days.
    f.milliseconds = numberText(seconds * 1000, 3);
    f.seconds = numberText(seconds, 6);
    f.minutes = numberText(seconds / 60, 6);
    f.hours = numberText(seconds / 3600, 6);
    f.days = numberText(seconds / 86400, 6);
    f.clock = clockText(seconds);
    f.shortText = shortText(seconds);
    f.words = wordsText(seconds);
    f.dotNet = dotNetText(seconds);
    return f;
}

std::string human(double seconds) {
    const double magnitude = std::fabs(seconds);
    // The sign travels inside the number here, so -0.25 gives "-250 ms"; the other path puts it in
    // front of the joined parts.
    if (magnitude > 0 && magnitude < 1) return numberText(seconds * 1000, 1) + " ms";
    const DurationSplit s = split(seconds);
    std::vector<std::string> parts;
    // Years are blocks of 365 days, matching unitSeconds: 400 days give "1y 35d".
    if (s.days >= 365) parts.push_back(integerText(s.days / 365) + "y");
    if (s.days % 365 >= 1) parts.push_back(integerText(s.days % 365) + "d");
    if (s.hours > 0) parts.push_back(integerText(s.hours) + "h");
    if (s.minutes > 0) parts.push_back(integerText(s.minutes) + "m");
    if (s.seconds > 0) {
        // Fractions show only when seconds stand alone: 5.25 gives "5.25s", while 65.4 gives "1m
        // 5s".
        const double shown = parts.empty() ? s.seconds : std::round(s.seconds);
        parts.push_back(numberText(shown, 2) + "s");
    } else if (parts.empty()) {
        parts.push_back("0s");
    }
    // Parts were added from largest to smallest, so this drops the finest ones: 93784 seconds give
    // "1d 2h 3m".
    if (parts.size() > 3) parts.resize(3);
    return (seconds < 0 ? "-" : "") + join(parts, " ");
}

}  // namespace DurationTool

}  // namespace tinkerdesk
