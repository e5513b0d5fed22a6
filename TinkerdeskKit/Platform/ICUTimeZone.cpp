// The bridge from our TimeZone to ICU's zone interface.

#include "TinkerdeskKit/Platform/ICUTimeZone.h"

#include <unicode/gregocal.h>
#include <unicode/simpletz.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace tinkerdesk {

namespace {

using std::chrono::local_seconds;
using std::chrono::seconds;
using std::chrono::sys_seconds;

constexpr double kMillisPerSecond = 1000.0;
// Beyond this many seconds from 1970 the zone's answers are its last known
// ones; ICU calendars reach about ±5.8 million years.
constexpr double kReach = 9.0e15;

// Rounds down, not towards zero, so -500 ms belongs to second -1 and not to second 0. NaN and
// infinities become 0, and the clamp comes before the cast because converting a double outside the
// integer's range is undefined.
std::int64_t wholeSeconds(UDate millis) {
    if (!std::isfinite(millis)) return 0;
    const double s = std::floor(millis / kMillisPerSecond);
    return static_cast<std::int64_t>(std::clamp(s, -kReach, kReach));
}

// ICU splits an offset into a raw (standard) part and a daylight part; only
// their sum matters to calendars. Daylight time is taken as one hour ahead
// of standard, which holds for all but a handful of historical zones.
void split(const TimeZone& zone, sys_seconds at, int32_t& raw, int32_t& dst) {
    // For an offset of 7200 s in daylight time, total is 7,200,000 ms, dst 3,600,000 and raw the
    // remaining 3,600,000.
    const auto total = static_cast<int32_t>(zone.offset(at).count() * 1000);
    dst = zone.isDaylightSaving(at) ? 3'600'000 : 0;
    raw = total - dst;
}

icu::UnicodeString unicodeText(const std::string& text) { return icu::UnicodeString::fromUTF8(text); }

// Inside ICU's zone classes "TimeZone" names ICU's own.
using DatabaseZone = tinkerdesk::TimeZone;

// An ICU zone that owns a TimeZone and asks it for each answer. Instants go straight to split();
// wall times pass through getOffsetFromLocal(), which first picks an instant and then splits the
// offset there.
class DatabaseTimeZone final : public icu::BasicTimeZone {
public:
    // The base class is initialised before zone_, so the identifier is read before the parameter
    // is moved from. The body must use zone_, as the parameter has been emptied by then.
    explicit DatabaseTimeZone(DatabaseZone zone)
        : icu::BasicTimeZone(unicodeText(zone.identifier())), zone_(std::move(zone)) {
        int32_t raw = 0, dst = 0;
        split(zone_, sys_seconds{}, raw, dst);
        initial_ = std::make_unique<icu::InitialTimeZoneRule>(unicodeText(zone_.identifier()), raw, dst);
    }
    // The unique_ptr member rules out the default copy. A clone gets a rule of its own, so it does
    // not depend on the zone it came from.
    DatabaseTimeZone(const DatabaseTimeZone& other)
        : icu::BasicTimeZone(other), zone_(other.zone_),
          initial_(std::make_unique<icu::InitialTimeZoneRule>(*other.initial_)) {}

    DatabaseTimeZone* clone() const override { return new DatabaseTimeZone(*this); }

    bool operator==(const icu::TimeZone& that) const override {
        const auto* other = dynamic_cast<const DatabaseTimeZone*>(&that);
        return other && other->zone_ == zone_;
    }

    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t, int32_t millis,
                      UErrorCode& status) const override {
        if (U_FAILURE(status)) return 0;
        if (month < UCAL_JANUARY || month > UCAL_DECEMBER) {
            status = U_ILLEGAL_ARGUMENT_ERROR;
            return 0;
        }
        // A standard-time date: the offset at that wall time read as local.
        const int32_t y = era == icu::GregorianCalendar::BC ? 1 - year : year;
        // ICU counts months from 0, chrono from 1. The year above is already astronomical: 1 BC
        // has become 0 and 2 BC has become -1.
        const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(month + 1)},
                                               std::chrono::day{static_cast<unsigned>(day)}};
        // The day count is widened before the multiplication, since 25 days in milliseconds
        // already overflow 32 bits. 2 January 1970 at 01:00 gives 86,400,000 + 3,600,000 =
        // 90,000,000.
        const double local = static_cast<double>(std::chrono::sys_days{date}.time_since_epoch().count()) * 86'400'000.0 + millis;
        int32_t raw = 0, dst = 0;
        getOffset(local, true, raw, dst, status);
        return raw + dst;
    }

    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
                      int32_t, UErrorCode& status) const override {
        return getOffset(era, year, month, day, dayOfWeek, millis, status);
    }

    // With local set, date is a wall time written as if it were UTC, and repeated or skipped times
    // take the former side. Otherwise it is a true instant.
    void getOffset(UDate date, UBool local, int32_t& rawOffset, int32_t& dstOffset,
                   UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        if (!local) {
            split(zone_, sys_seconds{seconds{wholeSeconds(date)}}, rawOffset, dstOffset);
            return;
        }
        resolveLocal(date, rawOffset, dstOffset);
    }

    void getOffsetFromLocal(UDate date, UTimeZoneLocalOption nonExistingTimeOpt,
                            UTimeZoneLocalOption duplicatedTimeOpt, int32_t& rawOffset, int32_t& dstOffset,
                            UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        const std::int64_t wall = wholeSeconds(date);
        const LocalTimeInstants found = zone_.instants(local_seconds{seconds{wall}});
        // Comparing just the masked bits makes the options that combine "former" with a standard
        // or daylight preference count as former too. Other options take the later side.
        const auto former = [](UTimeZoneLocalOption option) {
            return (option & 0x0c) == UCAL_TZ_LOCAL_FORMER;
        };
        // A repeated time. If clocks go back from 03:00 at +2 to 02:00 at +1, 02:30 happens twice:
        // the former choice yields +2, the other +1.
        if (found.count == 2) {
            const sys_seconds at = former(duplicatedTimeOpt) ? found.earlier : found.later;
            split(zone_, at, rawOffset, dstOffset);
            return;
        }
        if (found.count == 1) {
            split(zone_, found.earlier, rawOffset, dstOffset);
            return;
        }
        // In a gap: the offset before it ("former") or after it.
        const sys_seconds before{seconds{wall - 86'400}};
        // The wall time is treated as UTC and the search starts a day earlier, ahead of the change
        // whatever the zone's offset. For 02:30 skipped by a change at 01:00 UTC from +1 to +2, it
        // finds 01:00 UTC; one second before gives +1, the change itself +2.
        const std::optional<sys_seconds> change = zone_.nextTransition(before);
        const sys_seconds at = change ? *change : sys_seconds{seconds{wall}};
        split(zone_, former(nonExistingTimeOpt) ? at - seconds{1} : at, rawOffset, dstOffset);
    }

    void setRawOffset(int32_t) override {}
    int32_t getRawOffset() const override {
        int32_t raw = 0, dst = 0;
        split(zone_, now(), raw, dst);
        return raw;
    }
    // Looks from the present onwards: daylight time now, or a transition still to come. A zone
    // whose last change lies in the past and left it on standard time answers false.
    UBool useDaylightTime() const override {
        const sys_seconds at = now();
        if (zone_.isDaylightSaving(at)) return true;
        const std::optional<sys_seconds> next = zone_.nextTransition(at);
        return next.has_value();
    }
    UBool inDaylightTime(UDate date, UErrorCode& status) const override {
        if (U_FAILURE(status)) return false;
        return zone_.isDaylightSaving(sys_seconds{seconds{wholeSeconds(date)}});
    }
    UBool hasSameRules(const icu::TimeZone& other) const override {
        const auto* that = dynamic_cast<const DatabaseTimeZone*>(&other);
        return that && that->zone_ == zone_;
    }

    UBool getNextTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override {
        std::int64_t from = wholeSeconds(base);
        // Starting one second earlier lets the search meet a transition at base itself: for base
        // 100,000 ms it runs from second 99 and can find 100.
        if (inclusive) from -= 1;
        const std::optional<sys_seconds> at = zone_.nextTransition(sys_seconds{seconds{from}});
        if (!at) return false;
        fill(*at, result);
        return true;
    }
    UBool getPreviousTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override {
        std::int64_t until = wholeSeconds(base);
        // Steps back only when base is a whole second. From 100,500 ms the floor is 100, and a
        // transition there is already earlier than base; from 100,000 ms the search must start at
        // 99 to leave it out.
        if (!inclusive && static_cast<double>(until) * kMillisPerSecond == base) until -= 1;
        const std::optional<sys_seconds> at = zone_.previousTransition(sys_seconds{seconds{until}});
        if (!at) return false;
        fill(*at, result);
        return true;
    }

    // ICU's rule objects are only read by its zone formats and VTIMEZONE
    // writer, which we do not use; the zone answers every offset itself.
    int32_t countTransitionRules(UErrorCode&) const override { return 0; }
    void getTimeZoneRules(const icu::InitialTimeZoneRule*& initial, const icu::TimeZoneRule* trsrules[],
                          int32_t& trscount, UErrorCode& status) const override {
        if (U_FAILURE(status)) return;
        (void)trsrules;
        // The rule stays the property of this zone, so the pointer is good only as long as the
        // zone lives. The count of 0 agrees with countTransitionRules().
        initial = initial_.get();
        trscount = 0;
    }

    UClassID getDynamicClassID() const override { return getStaticClassID(); }
    // The address of the static is the identifier; its value plays no part.
    static UClassID getStaticClassID() {
        static char classID = 0;
        return &classID;
    }

private:
    static sys_seconds now() {
        return std::chrono::floor<seconds>(std::chrono::system_clock::now());
    }

    void resolveLocal(UDate date, int32_t& rawOffset, int32_t& dstOffset) const {
        UErrorCode status = U_ZERO_ERROR;
        getOffsetFromLocal(date, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_FORMER, rawOffset, dstOffset, status);
    }

    // Describes a change by the offsets one second before it and at it. The result adopts both new
    // rules and deletes them, so they must not be freed or shared here.
    void fill(sys_seconds at, icu::TimeZoneTransition& result) const {
        int32_t rawBefore = 0, dstBefore = 0, rawAfter = 0, dstAfter = 0;
        split(zone_, at - seconds{1}, rawBefore, dstBefore);
        split(zone_, at, rawAfter, dstAfter);
        const icu::UnicodeString name = unicodeText(zone_.identifier());
        result.setTime(static_cast<UDate>(at.time_since_epoch().count()) * kMillisPerSecond);
        result.adoptFrom(new icu::InitialTimeZoneRule(name, rawBefore, dstBefore));
        result.adoptTo(new icu::InitialTimeZoneRule(name, rawAfter, dstAfter));
    }

    DatabaseZone zone_;
    std::unique_ptr<icu::InitialTimeZoneRule> initial_;
};

}  // namespace

std::unique_ptr<icu::TimeZone> makeICUTimeZone(const TimeZone& zone) {
    const sys_seconds epoch{};
    // Searches from 2^40 seconds before 1970, nearly 35,000 years. If no transition follows, one
    // offset serves for good and the one at the epoch can stand for it.
    const bool neverChanges = !zone.nextTransition(sys_seconds{seconds{-(std::int64_t{1} << 40)}}).has_value();
    if (neverChanges) {
        const auto offset = static_cast<int32_t>(zone.offset(epoch).count() * 1000);
        return std::make_unique<icu::SimpleTimeZone>(offset, unicodeText(zone.identifier()));
    }
    return std::make_unique<DatabaseTimeZone>(zone);
}

}  // namespace tinkerdesk
