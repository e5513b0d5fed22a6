// ICU's SimpleDateFormat over fixed-offset zones. The offset of every instant
// comes from our TimeZone (the system's tz database); ICU's zone data, which
// ages with the library, only ever sees a SimpleTimeZone of that offset.

#include "TinkerdeskKit/Platform/DateFormat.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/udat.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace tinkerdesk {

namespace {

// ICU's earliest date: the calendar is Gregorian from here on, so dates
// before October 1582 are not Julian.
constexpr UDate kProlepticChange = -184303902528000000.0;
// ICU's calendar covers about ±5.8 million years; stay well inside it.
constexpr double kLargestSeconds = 1.8e14;

bool isZoneField(char16_t c) {
    return c == u'z' || c == u'Z' || c == u'O' || c == u'v' || c == u'V' || c == u'X' || c == u'x';
}

icu::TimeZone* fixedZone(std::int32_t offsetSeconds) {
    // The identifier is deliberately unknown to ICU, so that it never looks a
    // name up in its own data for this zone.
    return new icu::SimpleTimeZone(offsetSeconds * 1000, icu::UnicodeString(u"Tinkerdesk/Fixed"));
}

// Making a formatter loads the locale's symbols, number formats and calendar
// (tens of microseconds); copying a ready one and giving it a pattern is far
// cheaper. Built once, only ever cloned.
const icu::SimpleDateFormat* basePrototype() {
    static const icu::SimpleDateFormat* const base = [] () -> icu::SimpleDateFormat* {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale posix("en_US_POSIX");
        auto format = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"yyyy"), posix, status);
        if (U_FAILURE(status)) return nullptr;
        auto calendar = std::make_unique<icu::GregorianCalendar>(fixedZone(0), posix, status);
        if (U_FAILURE(status)) return nullptr;
        calendar->setGregorianChange(kProlepticChange, status);
        format->adoptCalendar(calendar.release());
        format->setLenient(false);
        return format.release();
    }();
    return base;
}

std::unique_ptr<icu::SimpleDateFormat> formatterWithPattern(const icu::UnicodeString& pattern) {
    const icu::SimpleDateFormat* base = basePrototype();
    if (!base) return nullptr;
    std::unique_ptr<icu::SimpleDateFormat> f(base->clone());
    if (!f) return nullptr;
    f->applyPattern(pattern);
    return f;
}

// A tz abbreviation made of letters names the zone; one that is only an
// offset ("-03", "+0530") does not, and the localized GMT form is better.
bool namesZone(const std::string& abbreviation) {
    if (abbreviation.empty()) return false;
    const char c = abbreviation.front();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The last piece of a zone identifier, in words: "America/New_York" is New
// York.
std::string exemplarCity(const std::string& identifier) {
    std::string city = identifier.substr(identifier.rfind('/') == std::string::npos ? 0 : identifier.rfind('/') + 1);
    for (char& c : city)
        if (c == '_') c = ' ';
    return city;
}

std::string padded(int value) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 1, '0');
    return text;
}

// The locale's localized GMT form: "GMT" for zero, else "GMT-3", "GMT+5:45"
// in the short form and "GMT-03:00", "GMT+05:45" in the long one; seconds
// only when the offset has them.
std::string localizedGMT(std::int32_t offset, bool longForm) {
    if (offset == 0) return "GMT";
    std::string out = offset < 0 ? "GMT-" : "GMT+";
    const std::int32_t a = offset < 0 ? -offset : offset;
    const int hours = a / 3600, minutes = (a % 3600) / 60, seconds = a % 60;
    if (longForm) {
        out += padded(hours) + ":" + padded(minutes);
    } else {
        out += std::to_string(hours);
        if (minutes != 0 || seconds != 0) out += ":" + padded(minutes);
    }
    if (seconds != 0) out += ":" + padded(seconds);
    return out;
}


// The numeric fields, English names and offsets of the common patterns are
// written here without ICU: its general formatter costs microseconds per
// field, and a batch writes four dates per line. The rules are ICU's for the
// "en_US_POSIX" locale in the proleptic Gregorian calendar; any other field
// leaves its piece to ICU.
struct Token {
    char16_t letter = 0;  // 0: literal text
    int count = 0;
    std::string literal;
};

bool fastField(char16_t letter, int count) {
    switch (letter) {
        case u'y': return count != 2;
        case u'u': return true;
        case u'M': return count <= 3;
        case u'd': case u'H': case u'm': case u's': return count <= 2;
        case u'S': return count == 3;
        case u'E': return count <= 3;
        case u'X': return count == 5;
        case u'Z': return count <= 3;
        default: return false;
    }
}

std::optional<std::vector<Token>> fastTokens(const icu::UnicodeString& pattern) {
    std::vector<Token> tokens;
    auto literal = [&](char16_t c) {
        if (tokens.empty() || tokens.back().letter != 0) tokens.emplace_back();
        icu::UnicodeString(c).toUTF8String(tokens.back().literal);
    };
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            if (i + 1 < pattern.length() && pattern.charAt(i + 1) == u'\'') {
                literal(u'\'');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (quoted || !letter) {
            if (U16_IS_SURROGATE(c)) return std::nullopt;
            literal(c);
            ++i;
            continue;
        }
        int32_t end = i;
        while (end < pattern.length() && pattern.charAt(end) == c) ++end;
        const int count = end - i;
        if (!fastField(c, count)) return std::nullopt;
        Token token;
        token.letter = c;
        token.count = count;
        tokens.push_back(std::move(token));
        i = end;
    }
    if (quoted) return std::nullopt;
    return tokens;
}

void appendPadded(std::string& out, std::int64_t value, int width) {
    char digits[24];
    int n = 0;
    std::uint64_t v = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0) out += '-';
    for (int k = n; k < width; ++k) out += '0';
    while (n > 0) out += digits[--n];
}

struct Civil {
    std::int64_t year;
    int month, day, hour, minute, second, millisecond, weekday;  // weekday 0 = Sunday
};

// Days since 1970 to a proleptic Gregorian date (H. Hinnant's algorithm,
// 64-bit so that the engine's ±316,000 years fit).
Civil civilOf(double localMillis) {
    const auto ms = static_cast<std::int64_t>(localMillis);
    std::int64_t days = ms / 86400000;
    std::int64_t rest = ms % 86400000;
    if (rest < 0) {
        rest += 86400000;
        --days;
    }
    Civil c{};
    c.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
    c.hour = static_cast<int>(rest / 3600000);
    c.minute = static_cast<int>(rest / 60000 % 60);
    c.second = static_cast<int>(rest / 1000 % 60);
    c.millisecond = static_cast<int>(rest % 1000);
    return c;
}

void appendOffset(std::string& out, std::int32_t offset, bool extended) {
    out += offset < 0 ? '-' : '+';
    const std::int32_t a = offset < 0 ? -offset : offset;
    appendPadded(out, a / 3600, 2);
    if (extended) out += ':';
    appendPadded(out, a % 3600 / 60, 2);
    if (a % 60 != 0) {
        if (extended) out += ':';
        appendPadded(out, a % 60, 2);
    }
}

void formatFast(std::string& out, const std::vector<Token>& tokens, double millis, std::int32_t offset) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const Civil c = civilOf(millis + offset * 1000.0);
    for (const Token& t : tokens) {
        switch (t.letter) {
            case 0: out += t.literal; break;
            case u'y': appendPadded(out, c.year > 0 ? c.year : 1 - c.year, t.count); break;
            case u'u': appendPadded(out, c.year, t.count); break;
            case u'M':
                if (t.count == 3)
                    out += kMonths[c.month - 1];
                else
                    appendPadded(out, c.month, t.count);
                break;
            case u'd': appendPadded(out, c.day, t.count); break;
            case u'H': appendPadded(out, c.hour, t.count); break;
            case u'm': appendPadded(out, c.minute, t.count); break;
            case u's': appendPadded(out, c.second, t.count); break;
            case u'S': appendPadded(out, c.millisecond, 3); break;
            case u'E': out += kDays[c.weekday]; break;
            case u'X':
                if (offset == 0)
                    out += 'Z';
                else
                    appendOffset(out, offset, true);
                break;
            case u'Z': appendOffset(out, offset, false); break;
            default: break;
        }
    }
}

}  // namespace

// A pattern is cut at its zone-name fields ("z" runs outside quotes), which
// are written from our abbreviation; ICU formats the pieces between them.
struct DateFormat::Impl {
    TimeZone zone;
    icu::UnicodeString pattern;
    bool anyZoneField = false;
    bool valid = true;
    struct Piece {
        int zoneNameLength = 0;  // > 0: a zone-name field of that many letters
        bool zoneIdentifierField = false;  // "VV" or "VVV" rather than "z"
        std::optional<std::vector<Token>> fast;
        std::unique_ptr<icu::SimpleDateFormat> formatter;
        std::int32_t offset = 0;  // of the fixed zone the formatter holds
    };
    std::vector<Piece> pieces;
    std::unique_ptr<icu::SimpleDateFormat> parser;

    Impl(std::string_view text, TimeZone z) : zone(std::move(z)) {
        pattern = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
        bool quoted = false;
        int32_t pieceStart = 0;
        auto addPattern = [&](int32_t end) {
            if (end <= pieceStart) return;
            Piece piece;
            const icu::UnicodeString part(pattern, pieceStart, end - pieceStart);
            piece.fast = fastTokens(part);
            if (!piece.fast) {
                piece.formatter = formatterWithPattern(part);
                if (!piece.formatter) valid = false;
            }
            pieces.push_back(std::move(piece));
        };
        for (int32_t i = 0; i < pattern.length();) {
            const char16_t c = pattern.charAt(i);
            if (c == u'\'') {
                quoted = !quoted;  // "''" toggles twice: the literal quote
                ++i;
                continue;
            }
            if (!quoted && isZoneField(c)) anyZoneField = true;
            if (quoted || (c != u'z' && c != u'V')) {
                ++i;
                continue;
            }
            int32_t end = i;
            while (end < pattern.length() && pattern.charAt(end) == c) ++end;
            // "VV" (the identifier) and "VVV" (the city) are ours too; the
            // other "V" forms stay with ICU.
            if (c == u'V' && end - i != 2 && end - i != 3) {
                i = end;
                continue;
            }
            addPattern(i);
            Piece name;
            name.zoneNameLength = end - i;
            name.zoneIdentifierField = c == u'V';
            pieces.push_back(std::move(name));
            pieceStart = end;
            i = end;
        }
        addPattern(pattern.length());
    }
};

DateFormat::DateFormat(std::string_view pattern, TimeZone zone) : impl_(std::make_unique<Impl>(pattern, std::move(zone))) {}
DateFormat::~DateFormat() = default;
DateFormat::DateFormat(DateFormat&&) noexcept = default;
DateFormat& DateFormat::operator=(DateFormat&&) noexcept = default;

const TimeZone& DateFormat::timeZone() const noexcept { return impl_->zone; }

std::string DateFormat::format(double secondsSince1970) const {
    Impl& impl = *impl_;
    if (!impl.valid || !std::isfinite(secondsSince1970) || std::fabs(secondsSince1970) >= kLargestSeconds) return {};
    const double whole = std::floor(secondsSince1970);
    const std::chrono::sys_seconds instant{std::chrono::seconds(static_cast<std::int64_t>(whole))};
    const auto offset = static_cast<std::int32_t>(impl.zone.offset(instant).count());
    const UDate millis = std::floor(secondsSince1970 * 1000.0);

    std::string out;
    std::optional<std::string> abbreviation;
    for (Impl::Piece& piece : impl.pieces) {
        if (piece.zoneIdentifierField) {
            out += piece.zoneNameLength == 2 ? impl.zone.identifier() : exemplarCity(impl.zone.identifier());
            continue;
        }
        if (piece.zoneNameLength > 0) {
            if (!abbreviation) abbreviation = impl.zone.abbreviation(instant);
            out += namesZone(*abbreviation) ? *abbreviation : localizedGMT(offset, piece.zoneNameLength >= 4);
            continue;
        }
        if (piece.fast) {
            formatFast(out, *piece.fast, millis, offset);
            continue;
        }
        if (piece.offset != offset) {
            piece.formatter->adoptTimeZone(fixedZone(offset));
            piece.offset = offset;
        }
        icu::UnicodeString text;
        piece.formatter->format(millis, text);
        text.toUTF8String(out);
    }
    return out;
}

std::optional<double> DateFormat::parse(std::string_view text) const {
    Impl& impl = *impl_;
    if (!impl.valid) return std::nullopt;
    if (!impl.parser) {
        impl.parser = formatterWithPattern(impl.pattern);
        if (!impl.parser) return std::nullopt;
    }
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate millis = impl.parser->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty()) return std::nullopt;
    if (!std::isfinite(millis)) return std::nullopt;
    if (impl.anyZoneField) return millis / 1000.0;

    // The fields were read as a civil time in a zero-offset zone: resolve that
    // civil time in our zone.
    const double civil = std::floor(millis / 1000.0);
    const double fraction = millis / 1000.0 - civil;
    if (std::fabs(civil) >= kLargestSeconds) return std::nullopt;
    const std::chrono::local_seconds local{std::chrono::seconds(static_cast<std::int64_t>(civil))};
    const LocalTimeInstants found = impl.zone.instants(local);
    if (found.count > 0) return static_cast<double>(found.earlier.time_since_epoch().count()) + fraction;
    // In a forward gap: the offset in force before it. A day before the civil
    // time read as UTC is before the transition (no offset exceeds 14 hours).
    const std::chrono::sys_seconds dayBefore{local.time_since_epoch() - std::chrono::seconds(86400)};
    const auto before = impl.zone.offset(dayBefore);
    return static_cast<double>((local.time_since_epoch() - before).count()) + fraction;
}

}  // namespace tinkerdesk
