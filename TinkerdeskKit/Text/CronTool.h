#pragma once
// Five-field cron expressions (minute hour day-of-month month day-of-week)
// and the @-macros: reading, one-sentence English descriptions, the next run
// times in a time zone, and the recognition test of the detectors.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

struct CronField {
    // Declared in this order, which is not the order of the fields in an expression.
    enum class Kind : std::uint8_t { minute, hour, dayOfMonth, dayOfWeek, month };

    Kind kind = Kind::minute;
    std::string source;   // the field's text as typed
    std::set<int> values; // day-of-week holds 0–6 (7 is stored as 0); empty only for day-of-week parts like "7/2"
    bool isWildcard = false;            // a lone "*" or "?" without a step, or with step 1
    std::optional<std::int64_t> step;   // set only for a lone "*" or "?" with a step of 2 or more

    std::vector<int> sorted() const { return std::vector<int>(values.begin(), values.end()); }
    // The source begins with "*" or "?".
    bool isStarred() const noexcept { return !source.empty() && (source.front() == '*' || source.front() == '?'); }

    friend bool operator==(const CronField&, const CronField&) = default;
};

struct CronFieldKindRow {
    CronField::Kind value;
    std::string_view rawValue;
    std::string_view name;  // the word of messages and descriptions
    int lower;              // the accepted values
    int upper;
};

inline constexpr std::array<CronFieldKindRow, 5> cronFieldKindTable{{
    {CronField::Kind::minute, "minute", "minute", 0, 59},
    {CronField::Kind::hour, "hour", "hour", 0, 23},
    {CronField::Kind::dayOfMonth, "dayOfMonth", "day-of-month", 1, 31},
    {CronField::Kind::dayOfWeek, "dayOfWeek", "day-of-week", 0, 7},
    {CronField::Kind::month, "month", "month", 1, 12},
}};

inline constexpr std::array<CronField::Kind, 5> allCronFieldKinds = {
    CronField::Kind::minute, CronField::Kind::hour, CronField::Kind::dayOfMonth, CronField::Kind::dayOfWeek,
    CronField::Kind::month};

std::string_view rawValue(CronField::Kind kind) noexcept;
// The kind whose raw value is exactly text.
std::optional<CronField::Kind> cronFieldKind(std::string_view rawValue) noexcept;
std::string_view name(CronField::Kind kind) noexcept;

struct CronExpression {
    CronField minute;
    CronField hour;
    CronField dayOfMonth;
    CronField month;
    CronField dayOfWeek;
    // The five field texts joined by single spaces, after macro expansion.
    std::string normalized;
    friend bool operator==(const CronExpression&, const CronExpression&) = default;
};

struct CronError {
    struct WrongFieldCount {
        std::int64_t count = 0;
        friend bool operator==(const WrongFieldCount&, const WrongFieldCount&) = default;
    };
    struct InvalidField {
        std::string name;   // the kind's name
        std::string value;  // the whole field text
        friend bool operator==(const InvalidField&, const InvalidField&) = default;
    };
    struct OutOfRange {
        std::string name;
        std::int64_t value = 0;
        int lower = 0;
        int upper = 0;
        friend bool operator==(const OutOfRange&, const OutOfRange&) = default;
    };

    std::variant<WrongFieldCount, InvalidField, OutOfRange> reason;

    // The user-facing sentence, e.g. "Invalid minute field: '5,,6'."
    std::string description() const;

    friend bool operator==(const CronError&, const CronError&) = default;
};

namespace CronTool {

// The expression the text spells, or the first error met.
Expected<CronExpression, CronError> parse(std::string_view text);

// One English sentence ending with ".", e.g. "Every 15 minutes from 09:00
// through 17:59 on Monday through Friday."
std::string describe(const CronExpression& expression);
Expected<std::string, CronError> describe(std::string_view text);

// The longest stretch of days the next-run search looks at (about thirty years).
inline constexpr int searchDays = 10'980;

// At most `count` run times strictly after `after`, ascending, in the zone's
// civil time. A local time that a daylight-saving change skips has no run; one
// that a change repeats runs once, at its earlier instant.
std::vector<std::chrono::sys_seconds> nextRuns(const CronExpression& expression,
                                               std::chrono::system_clock::time_point after, int count,
                                               const TimeZone& timeZone);
Expected<std::vector<std::chrono::sys_seconds>, CronError> nextRuns(std::string_view text,
                                                                    std::chrono::system_clock::time_point after,
                                                                    int count, const TimeZone& timeZone);

// Whether a text (clipboard text, a selection) looks like a cron expression.
bool looksLikeCron(std::string_view text);

}  // namespace CronTool

}  // namespace tinkerdesk
