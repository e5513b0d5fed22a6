#pragma once
// Date formatting and reading with a fixed pattern in the "en_US_POSIX"
// locale and the proleptic Gregorian calendar, backed by ICU. ICU's own zone
// data is never asked for an offset: every instant is formatted in a fixed
// zone of the offset our TimeZone gives for it, and zone-name fields ("z" to
// "zzzz") are written from our abbreviation. An abbreviation that is only an
// offset ("-03", "+0530"), or none, leaves those fields to the localized GMT
// form ("GMT-3", "GMT+5:30", "GMT-03:00" for "zzzz"), which is how the locale
// names a zone without an abbreviation. "VV" writes our zone's identifier
// and "VVV" its city.
//
// A formatter is not safe to share between threads (it caches one ICU
// formatter per offset it has met).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

class DateFormat {
public:
    // Patterns use the Unicode date-field symbols and are not validated: what
    // ICU makes of an odd pattern is what format() writes.
    DateFormat(std::string_view pattern, TimeZone zone);
    ~DateFormat();
    DateFormat(DateFormat&&) noexcept;
    DateFormat& operator=(DateFormat&&) noexcept;
    DateFormat(const DateFormat&) = delete;
    DateFormat& operator=(const DateFormat&) = delete;

    const TimeZone& timeZone() const noexcept;

    // The instant (seconds since 1970, fractions to the millisecond, rounded
    // down) in the pattern. Non-finite instants give an empty text.
    std::string format(double secondsSince1970) const;

    // The instant the whole text names, read strictly (no lenient fields, no
    // extra white space, nothing left over). A pattern with a zone field takes
    // the zone from the text; otherwise the fields are a local civil time of
    // our zone: a time the zone repeats is its earlier instant, and a time in
    // a forward gap is read with the offset before the gap (02:30 in a spring
    // gap of one hour is 03:30 after it).
    std::optional<double> parse(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tinkerdesk
