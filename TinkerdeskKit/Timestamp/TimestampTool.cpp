// Epoch numbers: units, the nine interpretations with their constants, the
// magnitude rule and the other readings offered for a number read by size.

#include "TinkerdeskKit/Timestamp/TimestampTool.h"

#include <cmath>
#include <cstdint>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

// Pairs a unit with its text and its size. timestampUnit matches text against rawValue, so
// changing a name here changes which texts are recognised.
struct UnitRow {
    TimestampUnit value;
    std::string_view rawValue;
    double perSecond;
};

constexpr std::array<UnitRow, 4> kUnits{{
    {TimestampUnit::seconds, "seconds", 1},
    {TimestampUnit::milliseconds, "milliseconds", 1e3},
    {TimestampUnit::microseconds, "microseconds", 1e6},
    {TimestampUnit::nanoseconds, "nanoseconds", 1e9},
}};

// rawValue is the short name that epochInterpretation matches text against, while explanation is
// only handed out for display and can be reworded without affecting that lookup.
struct InterpretationRow {
    EpochInterpretation value;
    std::string_view rawValue;
    std::string_view explanation;
};

// autoUnix has a row so that its name and explanation can be looked up, although value and seconds
// give nothing for it.
constexpr std::array<InterpretationRow, 9> kInterpretations{{
    {EpochInterpretation::autoUnix, "Auto (Unix)", "Unix time (unit from magnitude)"},
    {EpochInterpretation::unixSeconds, "Unix seconds", "Unix seconds"},
    {EpochInterpretation::unixMilliseconds, "Unix milliseconds", "Unix milliseconds"},
    {EpochInterpretation::unixMicroseconds, "Unix microseconds", "Unix microseconds"},
    {EpochInterpretation::unixNanoseconds, "Unix nanoseconds", "Unix nanoseconds"},
    {EpochInterpretation::appleReference, "Apple reference", "Apple reference seconds (Core Data / NSDate, since 2001-01-01 UTC)"},
    {EpochInterpretation::windowsFileTime, "Windows FILETIME", "Windows FILETIME (100 ns intervals since 1601-01-01 UTC)"},
    {EpochInterpretation::dotNetTicks, ".NET ticks", ".NET ticks (100 ns intervals since 0001-01-01 UTC)"},
    {EpochInterpretation::excelSerial, "Excel serial date", "Excel serial date (days since 1899-12-30, 1900 date system, UTC)"},
}};

// Seconds between the epochs: 2001-01-01, 1601-01-01, 0001-01-01 and the
// Excel day count of 1970-01-01.
constexpr double kAppleReferenceOffset = 978307200;
// This offset and the next are positive because their epochs lie before 1970: they are added to
// Unix seconds. The Apple epoch lies after 1970, so its offset is subtracted instead.
constexpr double kFileTimeOffset = 11644473600;
constexpr double kTicksOffset = 62135596800;
constexpr double kTicksPerSecond = 10000000;
// A day count, unlike the offsets above, so it applies only after seconds have been divided by
// kSecondsPerDay. Serial 25569 is therefore second 0.
constexpr double kExcelDayOf1970 = 25569;
constexpr double kSecondsPerDay = 86400;

// Alternatives are offered only when they land in 1990 to 2099.
constexpr double kAlternativesFrom = 631152000;
// Exclusive bound: this is the first second of 2100.
constexpr double kAlternativesUntil = 4102444800;

// "%.Nf" without the trailing zeros of its fraction, nor a point left bare.
std::string fixedTrimmed(double value, int digits) {
    std::string text = Numbers::fixed(value, digits);
    // Without a point the trailing zeros belong to the number itself, and stripping them would
    // turn "100" into "1".
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string_view rawValue(TimestampUnit unit) noexcept { return enumRawValue(kUnits, unit); }
std::optional<TimestampUnit> timestampUnit(std::string_view text) noexcept { return enumFromRawValue(kUnits, text); }
double unitsPerSecond(TimestampUnit unit) noexcept { return enumEntry(kUnits, unit).perSecond; }

const std::array<EpochInterpretation, 9>& allEpochInterpretations() noexcept {
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<EpochInterpretation, 9> all{
        EpochInterpretation::autoUnix,       EpochInterpretation::unixSeconds,     EpochInterpretation::unixMilliseconds,
        EpochInterpretation::unixMicroseconds, EpochInterpretation::unixNanoseconds, EpochInterpretation::appleReference,
        EpochInterpretation::windowsFileTime, EpochInterpretation::dotNetTicks,     EpochInterpretation::excelSerial,
    };
    return all;
}

std::string_view rawValue(EpochInterpretation interpretation) noexcept { return enumRawValue(kInterpretations, interpretation); }
std::optional<EpochInterpretation> epochInterpretation(std::string_view text) noexcept {
    return enumFromRawValue(kInterpretations, text);
}
std::string_view explanation(EpochInterpretation interpretation) noexcept {
    return enumEntry(kInterpretations, interpretation).explanation;
}

// The operations run in the order written (divide, then subtract; add, then
// multiply), so the results match other tools bit for bit.
std::optional<double> value(EpochInterpretation interpretation, TimestampInstant instant) noexcept {
    const double s = secondsSince1970(instant);
    switch (interpretation) {
        case EpochInterpretation::autoUnix: return std::nullopt;
        case EpochInterpretation::unixSeconds: return s;
        case EpochInterpretation::unixMilliseconds: return s * 1e3;
        case EpochInterpretation::unixMicroseconds: return s * 1e6;
        case EpochInterpretation::unixNanoseconds: return s * 1e9;
        case EpochInterpretation::appleReference: return s - kAppleReferenceOffset;
        case EpochInterpretation::windowsFileTime: return (s + kFileTimeOffset) * kTicksPerSecond;
        case EpochInterpretation::dotNetTicks: return (s + kTicksOffset) * kTicksPerSecond;
        case EpochInterpretation::excelSerial: return s / kSecondsPerDay + kExcelDayOf1970;
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new interpretation is not handled.
    return std::nullopt;
}

// Reads a number back to Unix seconds by undoing each step of value in reverse order. Excel 45292
// gives (45292 - 25569) * 86400 = 1704067200, and FILETIME 116444736000000000 gives 0.
std::optional<double> seconds(EpochInterpretation interpretation, double v) noexcept {
    switch (interpretation) {
        case EpochInterpretation::autoUnix: return std::nullopt;
        case EpochInterpretation::unixSeconds: return v;
        case EpochInterpretation::unixMilliseconds: return v / 1e3;
        case EpochInterpretation::unixMicroseconds: return v / 1e6;
        case EpochInterpretation::unixNanoseconds: return v / 1e9;
        case EpochInterpretation::appleReference: return v + kAppleReferenceOffset;
        case EpochInterpretation::windowsFileTime: return v / kTicksPerSecond - kFileTimeOffset;
        case EpochInterpretation::dotNetTicks: return v / kTicksPerSecond - kTicksOffset;
        case EpochInterpretation::excelSerial: return (v - kExcelDayOf1970) * kSecondsPerDay;
    }
    return std::nullopt;
}

namespace TimestampTool {

// Present-day times fall well inside each band: 1700000000 reads as seconds, 1700000000000 as
// milliseconds, and three or six more zeros as microseconds or nanoseconds. The tests must run
// from the largest bound down, since a nanosecond count passes all of them. The sign is ignored,
// so times before 1970 follow the same bands.
TimestampUnit detectUnit(double value) noexcept {
    const double a = std::fabs(value);  // NaN fails every test below
    if (a >= 1e17) return TimestampUnit::nanoseconds;
    if (a >= 1e14) return TimestampUnit::microseconds;
    if (a >= 1e11) return TimestampUnit::milliseconds;
    return TimestampUnit::seconds;
}

TimestampInstant date(double fromEpoch, TimestampUnit unit) noexcept {
    return timestampInstant(unit == TimestampUnit::seconds ? fromEpoch : fromEpoch / unitsPerSecond(unit));
}

std::string wholeNumberText(double value) {
    // The bound stays below 2^63, about 9.22e18, because casting a double outside the 64-bit range
    // is undefined. NaN fails the comparison and so never reaches the cast. The cast drops any
    // fraction toward zero, which is why epochValue passes values that are already whole.
    if (std::fabs(value) < 9e18) return Numbers::integerText(static_cast<std::int64_t>(value));
    return Numbers::fixed(value, 0);
}

std::optional<std::string> epochValue(TimestampInstant instant, EpochInterpretation as) {
    const std::optional<double> v = value(as, instant);
    // Scaling a very distant instant can overflow to infinity, which has no digits to show.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    switch (as) {
        case EpochInterpretation::unixMicroseconds:
        case EpochInterpretation::unixNanoseconds:
        case EpochInterpretation::windowsFileTime:
        // Floor rather than the cast's truncation, so that part units before the epoch also round
        // to the earlier unit: -1.5 becomes -2, not -1.
        case EpochInterpretation::dotNetTicks: return wholeNumberText(std::floor(*v));
        // Ten decimals of a day resolve about 8.6 microseconds, so the time of day survives in the
        // fraction.
        case EpochInterpretation::excelSerial: return fixedTrimmed(*v, 10);
        case EpochInterpretation::unixSeconds:
        case EpochInterpretation::unixMilliseconds:
        case EpochInterpretation::appleReference:
            // Whole values take the integer path. Others keep at most three decimals, so
            // 1700000000.25 stays as it is, while 0.9996 rounds to "1.000" and is trimmed to "1".
            if (*v == std::trunc(*v)) return wholeNumberText(*v);
            return fixedTrimmed(*v, 3);
        // Already returned above, since value gives nothing for autoUnix; listed so that the
        // switch names every enumerator.
        case EpochInterpretation::autoUnix: break;
    }
    return std::nullopt;
}

// Tries the four readings that are not Unix time, and several can fit at once. For 45292, Apple
// gives 978352492 (in 2001) and Excel 1704067200 (in 2024), so both are returned in the loop's
// order. The two tick readings land centuries too early and are left out.
std::vector<TimestampAlternative> alternatives(double v) {
    std::vector<TimestampAlternative> out;
    for (EpochInterpretation interpretation : {EpochInterpretation::appleReference, EpochInterpretation::windowsFileTime,
                                               EpochInterpretation::dotNetTicks, EpochInterpretation::excelSerial}) {
        const std::optional<double> s = seconds(interpretation, v);
        // The range test also drops NaN, which fails both comparisons.
        if (s && *s >= kAlternativesFrom && *s < kAlternativesUntil) out.push_back({interpretation, timestampInstant(*s)});
    }
    return out;
}

}  // namespace TimestampTool

}  // namespace tinkerdesk
