// ICU's GregorianCalendar over our zones.

#include "TinkerdeskKit/Platform/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>

#include <cmath>
#include <limits>

#include "TinkerdeskKit/Platform/ICUTimeZone.h"

namespace tinkerdesk {

namespace {

// ICU's earliest date: from here on the calendar is Gregorian throughout.
constexpr UDate kProlepticChange = -184303902528000000.0;
constexpr double kLargestMillis = Calendar::largestSeconds * 1000.0;

// The finiteness test turns away NaN and infinities before they reach ICU.
bool inRange(double millis) { return std::isfinite(millis) && std::fabs(millis) <= kLargestMillis; }

// Each prototype is built once, on the first call, and kept for the life of the program. It is
// shared and must stay unchanged, so the constructor clones it. A failed build leaves null, which
// the constructor passes on as a calendar that answers nothing.
const icu::GregorianCalendar* prototype(Calendar::Weeks weeks) {
    static const auto make = [](Calendar::Weeks w) -> const icu::GregorianCalendar* {
        UErrorCode status = U_ZERO_ERROR;
        auto calendar = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(),
                                                                 icu::Locale("en_US_POSIX"), status);
        if (U_FAILURE(status)) return nullptr;
        // Without this ICU would switch to the Julian calendar for dates before October 1582.
        calendar->setGregorianChange(kProlepticChange, status);
        if (w == Calendar::Weeks::iso8601) {
            calendar->setFirstDayOfWeek(UCAL_MONDAY);
            calendar->setMinimalDaysInFirstWeek(4);
        }
        return U_FAILURE(status) ? nullptr : calendar.release();
    };
    static const icu::GregorianCalendar* const gregorian = make(Calendar::Weeks::gregorian);
    static const icu::GregorianCalendar* const iso = make(Calendar::Weeks::iso8601);
    return weeks == Calendar::Weeks::iso8601 ? iso : gregorian;
}

// Hours map to the 24-hour field, since UCAL_HOUR counts only to twelve.
UCalendarDateFields icuField(CalendarUnit unit) {
    switch (unit) {
        case CalendarUnit::year: return UCAL_YEAR;
        case CalendarUnit::month: return UCAL_MONTH;
        case CalendarUnit::weekOfYear: return UCAL_WEEK_OF_YEAR;
        case CalendarUnit::day: return UCAL_DATE;
        case CalendarUnit::hour: return UCAL_HOUR_OF_DAY;
        case CalendarUnit::minute: return UCAL_MINUTE;
        case CalendarUnit::second: return UCAL_SECOND;
    }
    return UCAL_DATE;
}

// The length of a unit, years and months at their Gregorian averages.
double roughSeconds(CalendarUnit unit) {
    switch (unit) {
        // 365.2425 days of 86,400 seconds; the month below is a twelfth of it. These averages
        // serve only the range estimate in adding, never a result.
        case CalendarUnit::year: return 31'556'952;
        case CalendarUnit::month: return 2'629'746;
        case CalendarUnit::weekOfYear: return 604'800;
        case CalendarUnit::day: return 86'400;
        case CalendarUnit::hour: return 3'600;
        case CalendarUnit::minute: return 60;
        case CalendarUnit::second: return 1;
    }
    return 1;
}

// A year in ICU's extended-year numbering (1 BC is 0) from its era and year.
std::int64_t extendedYear(const icu::Calendar& c, UErrorCode& status) {
    return c.get(UCAL_EXTENDED_YEAR, status);
}

}  // namespace

// The pointer stays null when no prototype or clone could be made, and each operation tests it
// before use. The operations are const yet set the time of this one ICU object, which is why two
// threads must not share a calendar.
struct Calendar::Impl {
    std::unique_ptr<icu::Calendar> calendar;
};

Calendar::Calendar(const TimeZone& zone, Weeks weeks) : impl_(std::make_unique<Impl>()) {
    if (const icu::GregorianCalendar* base = prototype(weeks)) {
        impl_->calendar.reset(base->clone());
        // The ICU calendar takes ownership of the zone, hence the release.
        if (impl_->calendar) impl_->calendar->adoptTimeZone(makeICUTimeZone(zone).release());
    }
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it. A
// moved-from calendar has no Impl and may only be destroyed or assigned to.
Calendar::~Calendar() = default;
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;

std::optional<CalendarFields> Calendar::fields(double secondsSince1970) const {
    icu::Calendar* c = impl_->calendar.get();
    // Rounds towards the past, before 1970 too: -0.0005 seconds becomes -1 millisecond and so
    // belongs to 23:59:59 of the day before in GMT.
    const double millis = std::floor(secondsSince1970 * 1000.0);
    if (!c || !inRange(millis)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(millis, status);
    CalendarFields f;
    f.year = extendedYear(*c, status);
    // ICU counts months from 0.
    f.month = c->get(UCAL_MONTH, status) + 1;
    f.day = c->get(UCAL_DATE, status);
    f.hour = c->get(UCAL_HOUR_OF_DAY, status);
    f.minute = c->get(UCAL_MINUTE, status);
    f.second = c->get(UCAL_SECOND, status);
    f.weekday = c->get(UCAL_DAY_OF_WEEK, status);
    f.dayOfYear = c->get(UCAL_DAY_OF_YEAR, status);
    f.weekOfYear = c->get(UCAL_WEEK_OF_YEAR, status);
    // Differs from year around New Year: under the ISO rules 1 January 2021 lies in week 53 of
    // 2020.
    f.yearForWeekOfYear = c->get(UCAL_YEAR_WOY, status);
    f.daysInMonth = c->getActualMaximum(UCAL_DATE, status);
    // One test is enough, as ICU calls do nothing once the status holds a failure.
    if (U_FAILURE(status)) return std::nullopt;
    return f;
}

std::optional<double> Calendar::date(std::int64_t year, int month, int day, int hour, int minute, int second) const {
    icu::Calendar* c = impl_->calendar.get();
    // Slightly wider than the permitted range of instants, so inRange decides at the edges; the
    // limit here keeps the cast to 32 bits from overflowing.
    constexpr std::int64_t yearReach = 6'000'000;
    if (!c || year < -yearReach || year > yearReach) return std::nullopt;
    // Drops what an earlier operation left behind, such as its milliseconds, which are not set
    // below.
    c->clear();
    c->set(UCAL_EXTENDED_YEAR, static_cast<int32_t>(year));
    c->set(UCAL_MONTH, month - 1);
    c->set(UCAL_DATE, day);
    c->set(UCAL_HOUR_OF_DAY, hour);
    c->set(UCAL_MINUTE, minute);
    c->set(UCAL_SECOND, second);
    UErrorCode status = U_ZERO_ERROR;
    const UDate millis = c->getTime(status);
    if (U_FAILURE(status) || !inRange(millis)) return std::nullopt;
    return millis / 1000.0;
}

std::optional<double> Calendar::adding(CalendarUnit unit, std::int64_t amount, double secondsSince1970) const {
    icu::Calendar* c = impl_->calendar.get();
    const double millis = secondsSince1970 * 1000.0;
    if (!c || !inRange(millis)) return std::nullopt;
    // ICU takes the amount as 32 bits, and a plain cast would quietly change a larger one.
    if (amount < std::numeric_limits<int32_t>::min() || amount > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    // ICU's own field arithmetic wraps for amounts that carry the date far
    // past its range (a billion years lands in year 468,236), so a step whose
    // rough result already lies beyond the range is refused here.
    if (std::fabs(secondsSince1970 + static_cast<double>(amount) * roughSeconds(unit)) > largestSeconds + 3.2e7)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(millis, status);
    c->add(icuField(unit), static_cast<int32_t>(amount), status);
    const UDate result = c->getTime(status);
    if (U_FAILURE(status) || !inRange(result)) return std::nullopt;
    return result / 1000.0;
}

// Goes through the local date and back rather than subtracting the time of day, which would miss
// midnight on a day when the clocks change.
std::optional<double> Calendar::startOfDay(double secondsSince1970) const {
    const std::optional<CalendarFields> f = fields(secondsSince1970);
    if (!f) return std::nullopt;
    // Where a forward shift skips midnight, 00:00 read with the offset before
    // the gap is the gap's end: the first instant of the day.
    return date(f->year, f->month, f->day);
}

bool Calendar::differenceInto(const CalendarUnit* units, std::size_t count, double from, double to,
                              std::int64_t* out) const {
    icu::Calendar* c = impl_->calendar.get();
    const double fromMillis = from * 1000.0;
    const double toMillis = to * 1000.0;
    if (!c || !inRange(fromMillis) || !inRange(toMillis)) return false;
    UErrorCode status = U_ZERO_ERROR;
    c->setTime(fromMillis, status);
    // fieldDifference also moves the calendar forward by the units it counted, so each unit
    // measures only what the earlier ones left. From 15 January 2020 to 20 March 2021, year, month
    // and day give 1, 2 and 5, while day first would give 430 and leave no months. On failure out
    // may be partly filled and must be discarded, as difference does.
    for (std::size_t k = 0; k < count; ++k) out[k] = c->fieldDifference(toMillis, icuField(units[k]), status);
    return U_SUCCESS(status);
}

}  // namespace tinkerdesk
