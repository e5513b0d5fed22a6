#pragma once
// "5 minutes ago", "yesterday", "in 2 hours": how long ago (or ahead) a date
// is, in the locale's own words, through ICU's relative date formatter with
// named forms ("now", "yesterday", "last week") where the locale has them
// and full unit names otherwise.
//
// The unit is the largest whole one the distance reaches (seconds, minutes,
// hours, days, weeks, then months of 30 days and years of 365), counted
// toward zero, so 1 h 59 min ago reads "1 hour ago". A formatter is not safe
// to share between threads.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace tinkerdesk {

class RelativeDateFormat {
public:
    // named: "yesterday", "now" where the locale has such words; numeric:
    // always a count ("1 day ago", "in 0 seconds").
    enum class Style { named, numeric };

    // locale: an ICU or POSIX locale name ("en_US", "de-DE"); "C", "POSIX"
    // and an empty name are English; an unknown one falls back to ICU's
    // root locale.
    explicit RelativeDateFormat(std::string_view locale, Style style = Style::named);
    ~RelativeDateFormat();
    RelativeDateFormat(RelativeDateFormat&&) noexcept;
    RelativeDateFormat& operator=(RelativeDateFormat&&) noexcept;
    RelativeDateFormat(const RelativeDateFormat&) = delete;
    RelativeDateFormat& operator=(const RelativeDateFormat&) = delete;

    const std::string& locale() const noexcept;
    Style style() const noexcept;

    enum class Unit { second, minute, hour, day, week, month, year };
    struct Distance {
        double count = 0;  // negative: in the past
        Unit unit = Unit::second;
        friend bool operator==(const Distance&, const Distance&) = default;
    };
    // The unit and whole count the text is made of.
    static Distance distance(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now);

    // The text for date seen from now; empty when ICU cannot write it.
    std::string format(std::chrono::system_clock::time_point date, std::chrono::system_clock::time_point now) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tinkerdesk
