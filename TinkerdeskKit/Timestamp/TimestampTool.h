#pragma once
// The timestamp engine: epoch numbers in nine interpretations, the texts of an
// instant, date text, the words "now", "today", "tomorrow" and "yesterday",
// small expressions over dates, numbers and durations, and batches of lines.
// Pure functions of their arguments (the current instant is always passed in,
// except for the zone search's abbreviations); nothing here throws, and an
// input that cannot be read gives no value: each caller words that itself.

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/DateFormat.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

// An instant: seconds since 1970-01-01T00:00:00Z as a double, so that
// fractions of a second and dates far from today both fit.
using TimestampInstant = std::chrono::time_point<std::chrono::system_clock, std::chrono::duration<double>>;

inline TimestampInstant timestampInstant(double secondsSince1970) {
    return TimestampInstant(std::chrono::duration<double>(secondsSince1970));
}
inline double secondsSince1970(TimestampInstant instant) { return instant.time_since_epoch().count(); }

// ---------------------------------------------------------------------------
// Units and interpretations

enum class TimestampUnit { seconds, milliseconds, microseconds, nanoseconds };

std::string_view rawValue(TimestampUnit unit) noexcept;
std::optional<TimestampUnit> timestampUnit(std::string_view rawValue) noexcept;
// 1, 1,000, 1,000,000 or 1,000,000,000: the number of units in a second.
double unitsPerSecond(TimestampUnit unit) noexcept;

enum class EpochInterpretation {
    autoUnix,  // "Auto (Unix)"; `auto` is a keyword here
    unixSeconds,
    unixMilliseconds,
    unixMicroseconds,
    unixNanoseconds,
    appleReference,
    windowsFileTime,
    dotNetTicks,
    excelSerial,
};

// In picker order.
const std::array<EpochInterpretation, 9>& allEpochInterpretations() noexcept;
std::string_view rawValue(EpochInterpretation interpretation) noexcept;
inline std::string_view id(EpochInterpretation interpretation) noexcept { return rawValue(interpretation); }
std::optional<EpochInterpretation> epochInterpretation(std::string_view rawValue) noexcept;
std::string_view explanation(EpochInterpretation interpretation) noexcept;

// The epoch number of an instant; nothing for autoUnix.
std::optional<double> value(EpochInterpretation interpretation, TimestampInstant instant) noexcept;
// Seconds since 1970 of an epoch number; nothing for autoUnix.
std::optional<double> seconds(EpochInterpretation interpretation, double fromValue) noexcept;

// ---------------------------------------------------------------------------
// Records

struct TimestampAlternative {
    EpochInterpretation interpretation = EpochInterpretation::appleReference;
    TimestampInstant date{};
    std::string_view id() const noexcept { return rawValue(interpretation); }
    friend bool operator==(const TimestampAlternative&, const TimestampAlternative&) = default;
};

struct TimestampResult {
    TimestampInstant date{};
    std::optional<TimestampUnit> detectedUnit;
    std::string unixSeconds;
    std::string unixMilliseconds;
    std::string iso8601UTC;
    std::string iso8601Local;
    std::string utc;
    std::string local;
    std::string relative;
    friend bool operator==(const TimestampResult&, const TimestampResult&) = default;
};

struct TimestampEvaluation {
    TimestampResult result;
    std::optional<std::string> note;
    bool isExpression = false;
    bool dependsOnNow = false;
    std::vector<TimestampAlternative> alternatives;
    friend bool operator==(const TimestampEvaluation&, const TimestampEvaluation&) = default;
};

struct TimestampBatchRow {
    int id = 0;
    std::string input;
    std::optional<TimestampEvaluation> evaluation;
    friend bool operator==(const TimestampBatchRow&, const TimestampBatchRow&) = default;
};

// A batch's rows, at most TimestampTool::maxBatchRows, and how many lines of
// the input held text: more lines than rows means the batch was cut.
struct TimestampBatch {
    std::vector<TimestampBatchRow> rows;
    std::size_t linesWithText = 0;
    bool wasCut() const noexcept { return linesWithText > rows.size(); }
    friend bool operator==(const TimestampBatch&, const TimestampBatch&) = default;
};

// ---------------------------------------------------------------------------
// Presets of the custom-format field

enum class TimestampFormatPreset { rfc2822, rfc3339, httpDate, sql, goUnixDate, goRFC1123 };

const std::array<TimestampFormatPreset, 6>& allTimestampFormatPresets() noexcept;
std::string_view rawValue(TimestampFormatPreset preset) noexcept;
inline std::string_view id(TimestampFormatPreset preset) noexcept { return rawValue(preset); }
std::optional<TimestampFormatPreset> timestampFormatPreset(std::string_view rawValue) noexcept;
std::string_view pattern(TimestampFormatPreset preset) noexcept;
std::string_view example(TimestampFormatPreset preset) noexcept;

// ---------------------------------------------------------------------------

namespace TimestampTool {

inline constexpr int maxBatchRows = 5000;

// The formatters of one conversion call, made once and shared by all the
// instants of that call (a batch uses one set for all its lines). Not safe to
// share between threads.
class Formatters {
public:
    explicit Formatters(TimeZone timeZone);
    ~Formatters();
    Formatters(const Formatters&) = delete;
    Formatters& operator=(const Formatters&) = delete;

    TimeZone timeZone;
    DateFormat isoUTC;
    DateFormat isoUTCFrac;
    DateFormat isoLocal;
    DateFormat isoLocalFrac;
    DateFormat humanUTC;
    DateFormat humanLocal;

    // The instant of a date text in this set's zone (see parseDateString);
    // its patterns are made the first time a text reaches them.
    std::optional<TimestampInstant> parseDateString(std::string_view text) const;

private:
    struct DateTextPatterns;
    mutable std::unique_ptr<DateTextPatterns> dateTextPatterns_;
};

// Epoch numbers
TimestampUnit detectUnit(double value) noexcept;
TimestampInstant date(double fromEpoch, TimestampUnit unit) noexcept;
std::optional<std::string> epochValue(TimestampInstant instant, EpochInterpretation as);
std::string wholeNumberText(double value);
std::vector<TimestampAlternative> alternatives(double value);

// Renderings
TimestampResult result(TimestampInstant instant, std::optional<TimestampUnit> unit, TimestampInstant now, const TimeZone& timeZone);
TimestampResult result(TimestampInstant instant, std::optional<TimestampUnit> unit, TimestampInstant now, const Formatters& formatters);
std::string relative(TimestampInstant instant, TimestampInstant now);
std::string durationString(double seconds);
std::string format(TimestampInstant instant, std::string_view pattern, const TimeZone& timeZone);

// Date text and zones
std::optional<TimestampInstant> parseDateString(std::string_view text, const TimeZone& timeZone);
std::string offsetString(const TimeZone& timeZone, TimestampInstant at);
std::string cityName(std::string_view identifier);
std::vector<std::string> searchZones(std::string_view query, const std::vector<std::string>& identifiers);

// Evaluation
struct TimeValue {
    enum class Kind { number, duration, date };
    Kind kind = Kind::number;
    double payload = 0;  // the number, the seconds of the duration, or the date's seconds since 1970

    static TimeValue number(double v) { return {Kind::number, v}; }
    static TimeValue duration(double seconds) { return {Kind::duration, seconds}; }
    static TimeValue date(TimestampInstant instant) { return {Kind::date, secondsSince1970(instant)}; }
    friend bool operator==(const TimeValue&, const TimeValue&) = default;
};

enum class Op : char { plus = '+', minus = '-', times = '*', divide = '/' };
std::optional<Op> op(char32_t rawValue) noexcept;

std::optional<TimestampEvaluation> evaluate(std::string_view text, EpochInterpretation interpretation, TimestampInstant now, const TimeZone& timeZone);
std::optional<TimestampResult> convert(std::string_view text, TimestampInstant now, const TimeZone& timeZone);
std::optional<TimestampEvaluation> interpretValue(std::string_view text, EpochInterpretation as, TimestampInstant now, const Formatters& formatters);
std::optional<TimeValue> parseTerm(std::string_view text, TimestampInstant now, const TimeZone& timeZone);
std::optional<TimeValue> parseExpression(std::string_view text, TimestampInstant now, const TimeZone& timeZone);
std::optional<TimeValue> apply(const TimeValue& left, Op op, const TimeValue& right) noexcept;
std::optional<double> parseNumber(std::string_view text);
std::optional<double> parseDuration(std::string_view text);

// Batches
bool isBatch(std::string_view text);
TimestampBatch batch(std::string_view text, EpochInterpretation interpretation, TimestampInstant now, const TimeZone& timeZone);

}  // namespace TimestampTool

}  // namespace tinkerdesk
