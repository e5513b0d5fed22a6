/*
 * Converts between certificate time text and seconds since 1970. decodeTime brings both time forms
 * to 14 digits by widening a short year, taking off the zone, dropping the fraction and adding
 * missing seconds, in that order; it then checks the fields and gets the day count from
 * daysFromCivil. internetDateTime goes the other way with the same calendar arithmetic. Characters
 * supplies the counting and slicing, by grapheme where bytes would not do.
 */
#include "TinkerdeskKit/Certificates/CertificateTime.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"

namespace tinkerdesk::CertificateTool {

namespace {

// Counting and slicing by characters. Time texts are ASCII digits in every
// real certificate, where a byte is a character; anything else (including
// CR LF, one character of two bytes) takes the grapheme walk.
class Characters {
public:
    explicit Characters(std::string_view text) : text_(text) {
        simple_ = std::all_of(text.begin(), text.end(),
                              [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '\r'; });
        if (!simple_) boundaries_ = Unicode::characterBoundaries(text);
    }
    // The boundary list includes the end of the text, so it has one entry more than there are
    // characters.
    std::size_t count() const { return simple_ ? text_.size() : boundaries_.size() - 1; }
    // Characters [from, from + length).
    std::string_view slice(std::size_t from, std::size_t length) const {
        if (simple_) return text_.substr(from, length);
        // Neither index is checked; the caller must keep from + length within count().
        const std::size_t a = boundaries_[from], b = boundaries_[from + length];
        return text_.substr(a, b - a);
    }
    std::string_view at(std::size_t index) const { return slice(index, 1); }

private:
    // Borrowed, so an object must not be used once its string has been edited. decodeTime
    // therefore makes a new one after changing the text.
    std::string_view text_;
    bool simple_ = true;
    std::vector<std::size_t> boundaries_;
};

// An integer as a decimal number reads: an optional sign, then ASCII digits.
std::optional<std::int64_t> integerValue(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    // A lone sign is refused. Eighteen digits stay below 10^18, which fits in 64 bits, so the loop
    // cannot overflow.
    if (i == text.size() || text.size() - i > 18) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

Unexpected<CertificateError> failure(std::string message) { return Unexpected(CertificateError{std::move(message)}); }

bool isLeapYear(std::int64_t year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned daysInMonth(std::int64_t year, unsigned month) noexcept {
    static constexpr unsigned lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, as it indexes the table directly.
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// A fixed zone accepts offsets up to 18 hours either way; a larger one reads
// the time in UTC.
constexpr std::int64_t maxZoneOffset = 18 * 3600;

}  // namespace

std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) noexcept {
    // Counted in 400-year eras starting on 1 March, so the leap day ends a year.
    const std::int64_t y = month <= 2 ? year - 1 : year;
    // Subtracting 399 makes the division round down for negative years: -1 falls in era -1 as its
    // year 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months count from March as 0, and 153 is the length of the five months March to July. April
    // gives (153 + 2) / 5 = 31 days before it, May 308 / 5 = 61.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era has 146097 days, and 719468 moves day 0 to 1970-01-01. That date has era 4 and
    // dayOfEra 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + dayOfEra - 719468;
}

std::string internetDateTime(CertificateInfo::Date date) {
    const std::int64_t seconds = date.time_since_epoch().count();
    std::int64_t days = seconds / 86400, rest = seconds % 86400;
    // Division truncates toward zero, so times before 1970 need a borrow: -1 second becomes day -1
    // with 86399 seconds left, 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The inverse of daysFromCivil.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365. The era's last day, 146096,
    // becomes 145999 and gives year 399; uncorrected it would give 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

Expected<CertificateInfo::Date, CertificateError> decodeTime(std::uint8_t tag, std::int64_t start, std::int64_t end,
                                                             ByteView bytes) {
    const ByteView content = bytes.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    std::string text = Unicode::validUTF8(textOf(content));

    if (tag == DERTag::utcTime) {
        const Characters characters(text);
        const auto year = characters.count() > 10 ? integerValue(characters.slice(0, 2)) : std::nullopt;
        if (!year) return failure("Bad UTCTime");
        // With the century in front, both forms share the parsing below: "250630235959Z" becomes
        // "20250630235959Z".
        text.insert(0, *year < 50 ? "20" : "19");
    }

    std::int64_t offset = 0;
    if (!text.empty() && text.back() == 'Z') {
        text.pop_back();
    } else if (const std::size_t sign = text.find_last_of("+-"); sign != std::string::npos) {
        const Characters characters(text);
        // Signs are single bytes, so the sign's character index is its byte
        // index minus the extra bytes of the characters before it.
        const Characters before(std::string_view(text).substr(0, sign));
        // Exactly five characters from the sign on: the sign and HHMM. Any other length leaves the
        // text and the zero offset as they are.
        if (characters.count() - before.count() == 5) {
            const std::int64_t hours = integerValue(characters.slice(before.count() + 1, 2)).value_or(0);
            const std::int64_t minutes = integerValue(characters.slice(before.count() + 3, 2)).value_or(0);
            const std::int64_t magnitude = hours * 3600 + minutes * 60;
            if (magnitude <= maxZoneOffset && magnitude >= -maxZoneOffset) offset = text[sign] == '-' ? -magnitude : magnitude;
            text.erase(sign);
        }
    }
    // Must follow the zone step, because a zone stands after the fraction and would be cut off
    // with it.
    if (const std::size_t dot = text.find('.'); dot != std::string::npos) text.erase(dot);

    const Characters characters(text);
    std::size_t count = characters.count();
    if (count == 12) {
        text += "00";
        count = 14;
    }
    const Characters normalised(text);
    bool numeric = count == 14;
    for (std::size_t i = 0; numeric && i < count; ++i) {
        const std::string_view c = normalised.at(i);
        numeric = (c.size() == 1 && c[0] >= '0' && c[0] <= '9') || Unicode::isNumber(c);
    }
    if (!numeric) return failure("Bad certificate time \u201C" + MessageQuote::excerpt(text) + "\u201D");

    const auto part = [&](std::size_t from, std::size_t length) {
        const std::string_view digits = normalised.slice(from, length);
        const bool ascii = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        // A number character outside ASCII passes the check above but makes its field 0, which the
        // range test below refuses for a month or day.
        return ascii ? integerValue(digits).value_or(0) : 0;
    };
    const std::int64_t year = part(0, 4), month = part(4, 2), day = part(6, 2);
    const std::int64_t hour = part(8, 2), minute = part(10, 2), second = part(12, 2);
    // The month is tested first so that daysInMonth is never called with one outside its table.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, static_cast<unsigned>(month)) || hour > 23 ||
        minute > 59 || second > 59)
        return failure("Bad certificate time");
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // A zone ahead of UTC has a positive offset, so it is subtracted: 12:00 with +0200 is 10:00
    // UTC.
    return CertificateInfo::Date{std::chrono::seconds{days * 86400 + hour * 3600 + minute * 60 + second - offset}};
}

}  // namespace tinkerdesk::CertificateTool
