#pragma once
// The time-zone converter's engine: what a user types as a zone (identifier,
// city, country, abbreviation, UTC offset) resolved to a zone, zone search, a
// free-text moment read against a reference zone, one row per zone for an
// instant, a 24-slot meeting planner with the hours that suit every zone,
// the default zone list and a plain-text summary. Zones come from the
// system's tz database (Platform/TimeZone).
//
// Everything is a function of its arguments except the lookup tables (built
// once, then read-only) and the formatter cache below.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Misc/MiscDateReader.h"
#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

enum class TimeZoneDayPhase { night, morning, work, evening };

std::string_view rawValue(TimeZoneDayPhase phase) noexcept;  // "night", "morning", "work", "evening"
std::optional<TimeZoneDayPhase> timeZoneDayPhase(std::string_view rawValue) noexcept;
std::string_view symbol(TimeZoneDayPhase phase) noexcept;  // "moon.stars", "sunrise", "sun.max", "sunset"
std::string_view label(TimeZoneDayPhase phase) noexcept;   // "Night", "Morning", "Working hours", "Evening"
// 9–17 work, 6–8 morning, 18–21 evening, any other value night.
TimeZoneDayPhase dayPhaseOf(int hour) noexcept;

struct TimeZoneRow {
    std::string identifier;
    std::string city;
    std::string time;    // "HH:mm"
    std::string time12;  // "h:mm a"
    std::string date;    // "EEE d MMM"
    int dayDelta = 0;
    std::string offset;
    std::string abbreviation;
    bool isDaylightSaving = false;
    std::optional<std::string> dstNote;
    TimeZoneDayPhase phase = TimeZoneDayPhase::night;
    std::string difference;
    const std::string& id() const noexcept { return identifier; }
    friend bool operator==(const TimeZoneRow&, const TimeZoneRow&) = default;
};

struct TimeZonePlannerRow {
    std::string identifier;
    std::vector<int> hours;  // the local hour at each of the 24 slots
    int minute = 0;          // the local minute at the slots
    std::vector<int> dayStarts;
    const std::string& id() const noexcept { return identifier; }
    friend bool operator==(const TimeZonePlannerRow&, const TimeZonePlannerRow&) = default;
};

struct TimeZonePlanner {
    std::vector<TimestampInstant> slots;
    std::vector<TimeZonePlannerRow> rows;
    std::vector<int> overlap;
    friend bool operator==(const TimeZonePlanner&, const TimeZonePlanner&) = default;
};

namespace TimeZoneTool {

// The lookup tables, keys lower case.
const std::vector<std::pair<std::string, std::string>>& regionCodes();   // "pt" → "America/Los_Angeles"
const std::vector<std::pair<std::string, int>>& abbreviations();         // "ist" → 19800
const std::vector<std::pair<std::string, std::string>>& aliases();       // sorted by key
// Last identifier component, "_" as spaces, lower-cased → identifier; the
// first of the known identifiers wins a shared key.
const std::vector<std::pair<std::string, std::string>>& cityIndex();     // sorted by key

std::optional<MiscZoneMatch> zone(std::string_view name);
std::vector<std::string> search(std::string_view query);
Expected<MiscDateReaderResult, MiscDateReaderError> parseMoment(std::string_view text, TimestampInstant now,
                                                            const TimeZone& reference);
std::vector<TimeZoneRow> rows(const std::vector<std::string>& identifiers, TimestampInstant at,
                              const TimeZone& reference);
TimeZonePlanner planner(const std::vector<std::string>& identifiers, TimestampInstant day, const TimeZone& reference,
                        int workStart, int workEnd);
std::vector<std::string> defaultZones(const TimeZone& local);
std::string summary(const std::vector<TimeZoneRow>& rows);
// "same", "+5h30m", "−8h" (U+2212) for a difference of offsets in seconds.
std::string differenceText(std::int64_t seconds);

}  // namespace TimeZoneTool

// A formatter for the pattern in the zone (locale "en_US_POSIX").
std::shared_ptr<DateFormat> makeDateFormatter(std::string_view format, const TimeZone& zone);
// The same, shared through a cache keyed "{format}|{zone identifier}". ICU
// formatters must not be shared between threads, so each thread has its own
// cache; a thread's cache is emptied whole when a miss finds it holding 256.
// The pointer stays valid after the cache lets go of it.
std::shared_ptr<DateFormat> cachedDateFormatter(std::string_view format, const TimeZone& zone);
// How many formatters this thread's cache holds.
std::size_t cachedDateFormatterCount() noexcept;

}  // namespace tinkerdesk
