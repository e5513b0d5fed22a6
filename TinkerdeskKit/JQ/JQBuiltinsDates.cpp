// The date builtins: seconds since 1970-01-01T00:00:00Z to the ISO 8601
// internet date-time in UTC (todate, todateiso8601) and back (fromdate,
// fromdateiso8601), always to the whole second.
//
// The range of formattable instants, below 1e13 seconds either side of the
// epoch, spans about 317,000 years each way: beyond the years std::chrono
// can name. Dates are therefore counted here in days on the proleptic
// Gregorian calendar, with 64-bit integers. Years before 1 are written with
// astronomical numbering (0 is 1 BC, -1 is 2 BC) and a leading minus sign,
// years past 9999 with as many digits as they need, so that every text
// todate writes reads back.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"

namespace tinkerdesk {

namespace {

constexpr double formattableSeconds = 1e13;
constexpr std::int64_t secondsPerDay = 86'400;
// Years of up to this many digits are read; that keeps the seconds of any
// date read far inside 64 bits.
constexpr std::size_t maxYearDigits = 9;

struct CivilDate {
    std::int64_t year;
    unsigned month;  // 1-12
    unsigned day;    // 1-31
};

// Days from 1970-01-01. Counted in 400-year eras of 146,097 days, with each
// year starting in March so that the leap day comes last.
std::int64_t daysFromCivil(const CivilDate& date) {
    const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
    const unsigned dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + static_cast<std::int64_t>(dayOfEra) - 719'468;
}

CivilDate civilFromDays(std::int64_t days) {
    days += 719'468;
    const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146'097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthFromMarch = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const unsigned month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

bool isLeapYear(std::int64_t year) noexcept { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

unsigned daysInMonth(std::int64_t year, unsigned month) noexcept {
    static constexpr unsigned lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

void appendDigits(std::string& out, std::uint64_t value, int width) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    while (count > 0) out.push_back(digits[--count]);
}

// 2015-03-05T23:51:47Z for the instant that many whole seconds after the epoch.
std::string internetDateTime(std::int64_t seconds) {
    std::int64_t days = seconds / secondsPerDay;
    std::int64_t time = seconds % secondsPerDay;
    if (time < 0) {
        time += secondsPerDay;
        days -= 1;
    }
    const CivilDate date = civilFromDays(days);
    std::string out;
    out.reserve(24);
    if (date.year < 0) out.push_back('-');
    appendDigits(out, static_cast<std::uint64_t>(date.year < 0 ? -date.year : date.year), 4);
    out.push_back('-');
    appendDigits(out, date.month, 2);
    out.push_back('-');
    appendDigits(out, date.day, 2);
    out.push_back('T');
    appendDigits(out, static_cast<std::uint64_t>(time / 3600), 2);
    out.push_back(':');
    appendDigits(out, static_cast<std::uint64_t>(time / 60 % 60), 2);
    out.push_back(':');
    appendDigits(out, static_cast<std::uint64_t>(time % 60), 2);
    out.push_back('Z');
    return out;
}

// Reads the text at the front of a date being parsed.
class DateReader {
public:
    explicit DateReader(std::string_view text) : text_(text) {}

    bool atEnd() const noexcept { return at_ == text_.size(); }

    bool skip(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    // Exactly width digits, or from minWidth to maxWidth of them.
    std::optional<std::int64_t> digits(std::size_t minWidth, std::size_t maxWidth) {
        std::size_t count = 0;
        std::int64_t value = 0;
        while (at_ < text_.size() && count < maxWidth && text_[at_] >= '0' && text_[at_] <= '9') {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++count;
        }
        if (count < minWidth) return std::nullopt;
        return value;
    }
    std::optional<std::int64_t> digits(std::size_t width) { return digits(width, width); }

    std::optional<char> next() {
        if (at_ >= text_.size()) return std::nullopt;
        return text_[at_++];
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// YYYY-MM-DDTHH:MM:SS followed by Z or an offset ±HH:MM, as written by
// internetDateTime (so also longer and negative years); a real calendar
// day and a time from 00:00:00 to 23:59:59. The seconds since the epoch of
// the instant named, or nothing.
std::optional<std::int64_t> parseInternetDateTime(std::string_view text) {
    DateReader reader(text);
    const bool negativeYear = reader.skip('-');
    const auto year = reader.digits(4, maxYearDigits);
    if (!year || !reader.skip('-')) return std::nullopt;
    const auto month = reader.digits(2);
    if (!month || !reader.skip('-')) return std::nullopt;
    const auto day = reader.digits(2);
    if (!day || !reader.skip('T')) return std::nullopt;
    const auto hour = reader.digits(2);
    if (!hour || !reader.skip(':')) return std::nullopt;
    const auto minute = reader.digits(2);
    if (!minute || !reader.skip(':')) return std::nullopt;
    const auto second = reader.digits(2);
    if (!second) return std::nullopt;

    std::int64_t offset = 0;
    const std::optional<char> zone = reader.next();
    if (zone == '+' || zone == '-') {
        const auto offsetHours = reader.digits(2);
        if (!offsetHours || !reader.skip(':')) return std::nullopt;
        const auto offsetMinutes = reader.digits(2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59) return std::nullopt;
        offset = (*offsetHours * 3600 + *offsetMinutes * 60) * (zone == '+' ? 1 : -1);
    } else if (zone != 'Z') {
        return std::nullopt;
    }
    if (!reader.atEnd()) return std::nullopt;

    const std::int64_t fullYear = negativeYear ? -*year : *year;
    if (*month < 1 || *month > 12) return std::nullopt;
    if (*day < 1 || *day > daysInMonth(fullYear, static_cast<unsigned>(*month))) return std::nullopt;
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

    const std::int64_t days =
        daysFromCivil({fullYear, static_cast<unsigned>(*month), static_cast<unsigned>(*day)});
    // A local time ahead of UTC names an earlier instant.
    return days * secondsPerDay + *hour * 3600 + *minute * 60 + *second - offset;
}

JQStatus builtinToDate(const JQCall& call, JQEmit emit) {
    double seconds;
    JQ_TRY(JQ::expectNumber(call.input, "strftime/1 requires parsed datetime inputs", call.context, seconds));
    if (!std::isfinite(seconds) || std::fabs(seconds) >= formattableSeconds)
        return call.context.raise(valueDescription(call.input) + " is out of range for a date");
    // Fractions are dropped toward the past: -0.5 is the last second of 1969.
    return emit(JSONValue::string(internetDateTime(static_cast<std::int64_t>(std::floor(seconds)))));
}

JQStatus builtinFromDate(const JQCall& call, JQEmit emit) {
    std::string_view text;
    JQ_TRY(JQ::expectString(call.input, "cannot be parsed as a date", call.context, text));
    const std::optional<std::int64_t> seconds = parseInternetDateTime(text);
    if (!seconds)
        return call.context.raise("date \"" + std::string(text) + "\" does not match format \"%Y-%m-%dT%H:%M:%SZ\"");
    return emit(JSONValue::number(*seconds));
}

}  // namespace

void registerDateBuiltins(JQBuiltinRegistry& registry) {
    registry.add("todate", 0, builtinToDate);
    registry.add("todateiso8601", 0, builtinToDate);
    registry.add("fromdate", 0, builtinFromDate);
    registry.add("fromdateiso8601", 0, builtinFromDate);
}

}  // namespace tinkerdesk
