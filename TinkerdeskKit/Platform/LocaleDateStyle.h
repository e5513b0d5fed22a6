#pragma once
// A date written in one of the locale's own styles (ICU's medium date with
// its short time, say), through one formatter that is remade only when the
// locale or the zone changes: a formatter is slow to make and the views that
// write dates write several at a time.
//
// Instants come as seconds since 1970 in a double, as token claims carry
// them; those beyond what a clock time point can hold (roughly the years
// 1678 to 2262, or not finite) are never converted and give nothing, so the
// caller can show the number itself. Not safe to share between threads.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/LocaleDateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

class LocaleDateStyle {
public:
    using Length = LocaleDateFormat::Length;

    LocaleDateStyle(Length date, Length time);
    ~LocaleDateStyle();
    LocaleDateStyle(LocaleDateStyle&&) noexcept;
    LocaleDateStyle& operator=(LocaleDateStyle&&) noexcept;

    // Whether the instant fits a system clock time point (and so both this
    // formatter and the relative one).
    static bool inRange(double secondsSince1970) noexcept;
    // The instant as a clock time point; nothing out of range.
    static std::optional<std::chrono::system_clock::time_point> timePoint(double secondsSince1970) noexcept;

    // The instant in the locale's style and the zone's civil time; nothing
    // out of range or when ICU cannot write it.
    std::optional<std::string> format(double secondsSince1970, std::string_view locale, const TimeZone& zone);
    std::optional<std::string> format(std::chrono::sys_seconds instant, std::string_view locale, const TimeZone& zone);

private:
    Length date_;
    Length time_;
    std::unique_ptr<LocaleDateFormat> formatter_;
};

}  // namespace tinkerdesk
