#pragma once
// Durations: readers for four notations (a bare number, ISO 8601, a clock
// time, numbers with unit words) into signed seconds, and the ten fixed
// renderings of a number of seconds plus a compact human text. Months count
// as 30 days and years as 365, which makes a reading approximate.
//
// Everything is pure and total: readers report failure as a DurationParseError
// whose message goes to the user unchanged, renderings never fail.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// The unit assumed for a bare number; the raw value is the stored setting.
enum class DurationNumberUnit : std::uint8_t { milliseconds, seconds };

inline constexpr std::array<DurationNumberUnit, 2> allDurationNumberUnits = {DurationNumberUnit::milliseconds,
                                                                             DurationNumberUnit::seconds};

std::string_view rawValue(DurationNumberUnit unit) noexcept;  // "Milliseconds", "Seconds"
// Exactly the raw values; nothing for any other text.
std::optional<DurationNumberUnit> durationNumberUnit(std::string_view rawValue) noexcept;

struct DurationParsed {
    double seconds = 0;
    // "milliseconds" or "seconds" (a bare number), "ISO 8601", "clock" or "human text"
    std::string format;
    bool approximate = false;  // months or years contributed
    friend bool operator==(const DurationParsed&, const DurationParsed&) = default;
};

struct DurationForms {
    std::string iso8601;
    std::string milliseconds;
    std::string seconds;
    std::string minutes;
    std::string hours;
    std::string days;
    std::string clock;
    std::string shortText;  // "1d 1h 1m 1.5s"
    std::string words;
    std::string dotNet;
    friend bool operator==(const DurationForms&, const DurationForms&) = default;
};

struct DurationParseError {
    std::string message;  // shown to the user unchanged
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const DurationParseError&, const DurationParseError&) = default;
};

// Whole days, hours, minutes and the seconds with their microseconds.
struct DurationSplit {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    double seconds = 0;
    friend bool operator==(const DurationSplit&, const DurationSplit&) = default;
};

namespace DurationTool {

// 10,000 years of 365 days: the largest magnitude read or rendered.
inline constexpr double maxSeconds = 315'360'000'000.0;

Expected<DurationParsed, DurationParseError> parse(std::string_view text, DurationNumberUnit numbersAs);
Expected<DurationParsed, DurationParseError> parseISO(std::string_view text);

DurationForms forms(double seconds);
std::string iso(double seconds);
std::string human(double seconds);

// The pieces the readers and renderings are made of.
DurationSplit split(double seconds);  // of the clamped magnitude, rounded to microseconds
std::string numberText(double value, int decimals);
std::string twoDigits(std::int64_t value);
std::string clockSeconds(double seconds);
// Nothing when the text is not a clock time (no error: reading goes on).
std::optional<double> parseClock(std::string_view text);
Expected<DurationParsed, DurationParseError> parseUnits(std::string_view text);
// Seconds in one unit word and whether it is approximate; nothing for an unknown word.
struct DurationUnitValue {
    double seconds = 0;
    bool approximate = false;
};
std::optional<DurationUnitValue> unitSeconds(std::string_view lowercasedUnit);

}  // namespace DurationTool

}  // namespace tinkerdesk
