// ICU's SimpleDateFormat over fixed-offset zones. The offset of every instant
// comes from our TimeZone (the system's tz database); ICU's zone data, which
// ages with the library, only ever sees a SimpleTimeZone of that offset.

#include "TinkerdeskKit/Platform/DateFormat.h"

#include <unicode/fpositer.h>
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
constexpr std::size_t kCachedOffsets = 8;

struct PatternFields {
    bool zoneName = false;  // "z" to "zzzz"
    bool anyZone = false;   // any field that reads or writes a zone
};

PatternFields scanPattern(const icu::UnicodeString& pattern) {
    PatternFields fields;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;  // "''" toggles twice, which is the literal quote
            continue;
        }
        if (quoted) continue;
        if (c == u'z') fields.zoneName = true;
        if (c == u'z' || c == u'Z' || c == u'O' || c == u'v' || c == u'V' || c == u'X' || c == u'x') fields.anyZone = true;
    }
    return fields;
}

// A tz abbreviation made of letters names the zone; one that is only an
// offset ("-03", "+0530") does not, and the localized GMT form is better.
bool namesZone(const std::string& abbreviation) {
    if (abbreviation.empty()) return false;
    const char c = abbreviation.front();
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

icu::TimeZone* fixedZone(std::int32_t offsetSeconds) {
    // The identifier is deliberately unknown to ICU, so that it never looks a
    // name up in its own data for this zone.
    return new icu::SimpleTimeZone(offsetSeconds * 1000, icu::UnicodeString(u"Tinkerdesk/Fixed"));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace

struct DateFormat::Impl {
    TimeZone zone;
    PatternFields fields;
    std::unique_ptr<icu::SimpleDateFormat> prototype;  // null when ICU refused the pattern
    struct Entry {
        std::int32_t offset = 0;
        std::unique_ptr<icu::SimpleDateFormat> formatter;
    };
    std::vector<Entry> byOffset;
    std::unique_ptr<icu::SimpleDateFormat> parser;

    Impl(std::string_view pattern, TimeZone z) : zone(std::move(z)) {
        const icu::UnicodeString icuPattern = icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
        fields = scanPattern(icuPattern);
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale posix("en_US_POSIX");
        auto format = std::make_unique<icu::SimpleDateFormat>(icuPattern, posix, status);
        if (U_FAILURE(status)) return;
        auto* calendar = new icu::GregorianCalendar(fixedZone(0), posix, status);
        if (U_FAILURE(status)) {
            delete calendar;
            return;
        }
        calendar->setGregorianChange(kProlepticChange, status);
        format->adoptCalendar(calendar);
        format->setLenient(false);
        prototype = std::move(format);
    }

    icu::SimpleDateFormat* formatterFor(std::int32_t offset) {
        for (Entry& entry : byOffset)
            if (entry.offset == offset) return entry.formatter.get();
        if (byOffset.size() >= kCachedOffsets) byOffset.erase(byOffset.begin());
        std::unique_ptr<icu::SimpleDateFormat> f(prototype->clone());
        f->adoptTimeZone(fixedZone(offset));
        byOffset.push_back({offset, std::move(f)});
        return byOffset.back().formatter.get();
    }
};

DateFormat::DateFormat(std::string_view pattern, TimeZone zone) : impl_(std::make_unique<Impl>(pattern, std::move(zone))) {}
DateFormat::~DateFormat() = default;
DateFormat::DateFormat(DateFormat&&) noexcept = default;
DateFormat& DateFormat::operator=(DateFormat&&) noexcept = default;

const TimeZone& DateFormat::timeZone() const noexcept { return impl_->zone; }

std::string DateFormat::format(double secondsSince1970) const {
    Impl& impl = *impl_;
    if (!impl.prototype || !std::isfinite(secondsSince1970) || std::fabs(secondsSince1970) >= kLargestSeconds) return {};
    const double whole = std::floor(secondsSince1970);
    const std::chrono::sys_seconds instant{std::chrono::seconds(static_cast<std::int64_t>(whole))};
    const auto offset = static_cast<std::int32_t>(impl.zone.offset(instant).count());
    icu::SimpleDateFormat* f = impl.formatterFor(offset);
    const UDate millis = std::floor(secondsSince1970 * 1000.0);

    icu::UnicodeString out;
    if (!impl.fields.zoneName) {
        f->format(millis, out);
        return toUTF8(out);
    }
    const std::string abbreviation = impl.zone.abbreviation(instant);
    if (!namesZone(abbreviation)) {
        f->format(millis, out);
        return toUTF8(out);
    }
    // Write the pattern, then put our abbreviation where ICU wrote its name.
    UErrorCode status = U_ZERO_ERROR;
    icu::FieldPositionIterator positions;
    f->format(millis, out, &positions, status);
    if (U_FAILURE(status)) return {};
    struct Span {
        int32_t begin, end;
    };
    std::vector<Span> spans;
    icu::FieldPosition position;
    while (positions.next(position))
        if (position.getField() == UDAT_TIMEZONE_FIELD) spans.push_back({position.getBeginIndex(), position.getEndIndex()});
    const icu::UnicodeString name = icu::UnicodeString::fromUTF8(abbreviation);
    for (auto it = spans.rbegin(); it != spans.rend(); ++it) out.replace(it->begin, it->end - it->begin, name);
    return toUTF8(out);
}

std::optional<double> DateFormat::parse(std::string_view text) const {
    Impl& impl = *impl_;
    if (!impl.prototype) return std::nullopt;
    if (!impl.parser) impl.parser.reset(impl.prototype->clone());
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::ParsePosition position(0);
    const UDate millis = impl.parser->parse(input, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length() || input.isEmpty()) return std::nullopt;
    if (!std::isfinite(millis)) return std::nullopt;
    if (impl.fields.anyZone) return millis / 1000.0;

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
