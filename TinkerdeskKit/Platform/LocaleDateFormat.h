#pragma once
// Dates written for people in their own locale: ICU's formatter with a fixed
// pattern, the locale's names and calendar, and one of our tz-database zones
// (through the bridge in ICUTimeZone.h, so ICU's aged zone data is never
// asked). Unlike DateFormat, whose texts are machine-stable in
// "en_US_POSIX", these follow the locale ("Mon" in English, "Mo." in German).
//
// A formatter is not safe to share between threads.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

class LocaleDateFormat {
public:
    // locale: an ICU or POSIX locale name ("en_US", "de-DE"); an unknown
    // one falls back to ICU's root locale.
    LocaleDateFormat(std::string_view pattern, std::string_view locale, TimeZone zone);
    ~LocaleDateFormat();
    LocaleDateFormat(LocaleDateFormat&&) noexcept;
    LocaleDateFormat& operator=(LocaleDateFormat&&) noexcept;
    LocaleDateFormat(const LocaleDateFormat&) = delete;
    LocaleDateFormat& operator=(const LocaleDateFormat&) = delete;

    // The locale's own pattern for a date and a time at these lengths
    // (ICU's short, medium, long and full styles; none leaves that half
    // out; both none is empty); empty when ICU has none.
    enum class Length { none, shortened, abbreviated, long_, full };
    static std::string stylePattern(Length date, Length time, std::string_view locale);

    const std::string& pattern() const noexcept;
    const std::string& locale() const noexcept;
    const TimeZone& timeZone() const noexcept;

    // The instant in the zone's civil time; empty when ICU cannot write it.
    std::string format(std::chrono::sys_seconds instant) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tinkerdesk
