/*
 * Turns the gap between two instants into localized wording such as "3 days ago" through ICU. The
 * constructor settles the locale and builds the ICU formatter once; each format call then has
 * distance choose a signed count and unit, maps that unit to ICU's, and converts the resulting
 * UTF-16 text to UTF-8. Failures surface as an empty string, whether they arise in construction or
 * in formatting.
 */
#include "TinkerdeskKit/Platform/RelativeDateFormat.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include <cmath>
#include <cstdint>

namespace tinkerdesk {

struct RelativeDateFormat::Impl {
    std::string locale;
    Style style = Style::named;
    std::unique_ptr<icu::RelativeDateTimeFormatter> formatter;
};

RelativeDateFormat::RelativeDateFormat(std::string_view locale, Style style) : impl_(std::make_unique<Impl>()) {
    // Owning the text also gives the c_str() call below a terminated string, which a string_view
    // does not promise.
    impl_->locale = std::string(locale);
    impl_->style = style;
    UErrorCode status = U_ZERO_ERROR;
    // The C locale (Qt names it "C") means plain English, not ICU's root
    // locale, whose plural rules would say "1 seconds ago".
    const bool posix = impl_->locale.empty() || impl_->locale == "C" || impl_->locale == "POSIX" ||
                       impl_->locale.starts_with("C.") || impl_->locale.starts_with("POSIX.");
    const icu::Locale icuLocale(posix ? "en_US_POSIX" : impl_->locale.c_str());
    auto formatter = std::make_unique<icu::RelativeDateTimeFormatter>(icuLocale, nullptr, UDAT_STYLE_LONG,
                                                                      UDISPCTX_CAPITALIZATION_NONE, status);
    // On failure the formatter stays null and format returns "", while locale() and style() still
    // answer.
    if (U_SUCCESS(status)) impl_->formatter = std::move(formatter);
}

// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it. A
// moved-from object holds no Impl, so assign to it before calling its accessors or format again.
RelativeDateFormat::~RelativeDateFormat() = default;
RelativeDateFormat::RelativeDateFormat(RelativeDateFormat&&) noexcept = default;
RelativeDateFormat& RelativeDateFormat::operator=(RelativeDateFormat&&) noexcept = default;

const std::string& RelativeDateFormat::locale() const noexcept { return impl_->locale; }
RelativeDateFormat::Style RelativeDateFormat::style() const noexcept { return impl_->style; }

RelativeDateFormat::Distance RelativeDateFormat::distance(std::chrono::system_clock::time_point date,
                                                          std::chrono::system_clock::time_point now) {
    // The cast truncates toward zero, so a gap under one second counts as 0 in either direction.
    const std::int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(date - now).count();
    const std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    const double sign = seconds < 0 ? -1 : 1;
    struct Step {
        std::int64_t length;
        Unit unit;
    };
    // Largest first; a distance reaches a unit once it is one whole unit long.
    static constexpr Step steps[] = {
        {365 * 86'400, Unit::year}, {30 * 86'400, Unit::month}, {7 * 86'400, Unit::week},
        {86'400, Unit::day},        {3'600, Unit::hour},        {60, Unit::minute},
    };
    // The order matters, since the first step that fits wins. Division drops the remainder: 90
    // seconds ago gives -1 minute, and 364 days ahead gives 12 months, one day short of a year.
    for (const Step& step : steps)
        if (magnitude >= step.length) return {sign * static_cast<double>(magnitude / step.length), step.unit};
    return {magnitude == 0 ? 0.0 : sign * static_cast<double>(magnitude), Unit::second};
}

std::string RelativeDateFormat::format(std::chrono::system_clock::time_point date,
                                       std::chrono::system_clock::time_point now) const {
    if (!impl_->formatter) return {};
    const Distance gap = distance(date, now);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    switch (gap.unit) {
        case Unit::second: unit = UDAT_REL_UNIT_SECOND; break;
        case Unit::minute: unit = UDAT_REL_UNIT_MINUTE; break;
        case Unit::hour: unit = UDAT_REL_UNIT_HOUR; break;
        case Unit::day: unit = UDAT_REL_UNIT_DAY; break;
        case Unit::week: unit = UDAT_REL_UNIT_WEEK; break;
        case Unit::month: unit = UDAT_REL_UNIT_MONTH; break;
        case Unit::year: unit = UDAT_REL_UNIT_YEAR; break;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text;
    // Numeric style keeps the number ("1 day ago"); the other lets ICU use a word where the locale
    // has one ("yesterday").
    if (impl_->style == Style::numeric)
        impl_->formatter->formatNumeric(gap.count, unit, text, status);
    else
        impl_->formatter->format(gap.count, unit, text, status);
    if (U_FAILURE(status)) return {};
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace tinkerdesk
