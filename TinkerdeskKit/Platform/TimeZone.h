#pragma once
// Time zones from the system's tz database (the TZif files of Debian's
// tzdata), read by our own reader so that offsets and transitions are as
// current as the installed data. A zone is an immutable value, cheap to copy
// and safe to share between threads. ICU's own zone data (years old in the
// ICU the distribution ships) is never used: ICU calendars get these zones
// through the bridge in ICUTimeZone.h.
//
// Instants are whole seconds since 1970 in UTC (std::chrono::sys_seconds);
// local civil times are std::chrono::local_seconds. Leap seconds are not
// counted, as everywhere else in the system.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

// The instants that show one local civil time. A time normally has one; a
// time inside the gap of a forward shift (spring) has none; a time inside the
// hour a backward shift (autumn) repeats has two, earlier before later.
struct LocalTimeInstants {
    int count = 0;
    std::chrono::sys_seconds earlier{};
    std::chrono::sys_seconds later{};
    friend bool operator==(const LocalTimeInstants&, const LocalTimeInstants&) = default;
};

class TimeZone {
public:
    // The zone the database names identifier ("Europe/Paris", "UTC"). Nothing
    // when the database's index of zones and links (its tzdata.zi, or failing
    // that a listing of its folder, read once) does not hold the identifier
    // exactly, or when the zone's file is not a well-formed TZif file. Only
    // names from the index are ever made into file paths. The database folder
    // is $TZDIR when that is an absolute path, else the system's standard one.
    static std::optional<TimeZone> named(std::string_view identifier);

    // Whether the database's index holds identifier (a zone or a link).
    static bool isIndexed(std::string_view identifier);

    // The identifiers people know: the zones of the database's zone tables
    // (zone1970.tab and zone.tab, so "Asia/Kolkata", "Europe/Kyiv", one or
    // more per country) and "UTC" and "GMT", sorted ascending. Read once.
    static const std::vector<std::string>& knownIdentifiers();
    // Every zone of the database (the Zone lines of its tzdata.zi, without
    // the links), sorted ascending: what a zone picker offers.
    static const std::vector<std::string>& zoneIdentifiers();

    // A zone of a fixed offset from UTC, without daylight saving or an
    // abbreviation; its identifier is "GMT", or "GMT" and the signed offset
    // as hours and minutes ("GMT+0530", "GMT-0300"). Offsets are kept within
    // ±24 hours.
    static TimeZone fixed(std::chrono::seconds offset);

    // A zone from the bytes of a TZif file, given the identifier to report.
    static std::optional<TimeZone> fromTZif(std::string_view identifier, std::string_view bytes);

    // A zone from a POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3", "JST-9"),
    // whose text is its identifier; nothing when the rule does not parse. A
    // daylight-saving name without dates keeps it from the second Sunday of
    // March to the first Sunday of November at 02:00, as the C library does.
    static std::optional<TimeZone> fromPOSIXRule(std::string_view rule);

    // Offset zero, identifier "UTC". Needs no database.
    static TimeZone utc();

    // The zone of this computer: $TZ when it is set (empty means UTC; a zone
    // name, with or without a leading ":", or a POSIX rule), else the system's
    // localtime file, else UTC.
    static TimeZone current();

    const std::string& identifier() const noexcept;

    // The zone's offset from UTC at the instant (positive east of Greenwich).
    std::chrono::seconds offset(std::chrono::sys_seconds instant) const noexcept;
    bool isDaylightSaving(std::chrono::sys_seconds instant) const noexcept;
    // The abbreviation in use at the instant ("CET", "EDT", "+0530"); may be empty.
    std::string abbreviation(std::chrono::sys_seconds instant) const;
    // The abbreviation when it is a name ("IST", "CET", "PDT"); empty when
    // the database only writes the offset ("+04", "-0330") or has none.
    std::string namedAbbreviation(std::chrono::sys_seconds instant) const;

    // The first instant after `after` at which the offset or the
    // daylight-saving state changes; nothing when the zone never changes
    // again (within the calendar's reach).
    std::optional<std::chrono::sys_seconds> nextTransition(std::chrono::sys_seconds after) const noexcept;
    // The last such instant at or before `atOrBefore`.
    std::optional<std::chrono::sys_seconds> previousTransition(std::chrono::sys_seconds atOrBefore) const noexcept;

    // Zones are equal when they have the same identifier and the same
    // offsets at every instant (the same data).
    friend bool operator==(const TimeZone& a, const TimeZone& b) noexcept;

    // The local civil time that the instant shows in the zone.
    std::chrono::local_seconds localTime(std::chrono::sys_seconds instant) const noexcept;

    // Every instant whose local time is exactly `local`.
    LocalTimeInstants instants(std::chrono::local_seconds local) const noexcept;

    // The earlier instant of `local`; nothing when `local` falls in a gap.
    std::optional<std::chrono::sys_seconds> earliestInstant(std::chrono::local_seconds local) const noexcept;

    struct Data;

private:
    explicit TimeZone(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

}  // namespace tinkerdesk
