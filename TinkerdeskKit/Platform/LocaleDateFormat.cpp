/*
 * Writes instants as text through one ICU formatter that the constructor builds from a pattern, a
 * locale name and a zone. A pattern ICU refuses leaves the formatter null, and format then answers
 * with empty text instead of throwing. The static stylePattern uses none of that state: it asks
 * ICU for a locale's own pattern, which can then be given to the constructor.
 */
#include "TinkerdeskKit/Platform/LocaleDateFormat.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include "TinkerdeskKit/Platform/ICUTimeZone.h"

namespace tinkerdesk {

struct LocaleDateFormat::Impl {
    std::string pattern;
    std::string locale;
    TimeZone zone;
    std::unique_ptr<icu::SimpleDateFormat> formatter;
};

LocaleDateFormat::LocaleDateFormat(std::string_view pattern, std::string_view locale, TimeZone zone)
    : impl_(std::make_unique<Impl>(Impl{std::string(pattern), std::string(locale), std::move(zone), nullptr})) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icuLocale(impl_->locale.c_str());
    auto formatter = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), icuLocale,
        status);
    // After a failure the object can still be used: pattern, locale and timeZone answer as given,
    // and only format comes back empty.
    if (U_FAILURE(status)) return;
    // ICU takes ownership of the zone here, hence the release. Without this call the formatter
    // would write in ICU's default zone.
    formatter->adoptTimeZone(makeICUTimeZone(impl_->zone).release());
    impl_->formatter = std::move(formatter);
}

LocaleDateFormat::~LocaleDateFormat() = default;
LocaleDateFormat::LocaleDateFormat(LocaleDateFormat&&) noexcept = default;
LocaleDateFormat& LocaleDateFormat::operator=(LocaleDateFormat&&) noexcept = default;

namespace {

icu::DateFormat::EStyle icuStyle(LocaleDateFormat::Length length) {
    switch (length) {
        case LocaleDateFormat::Length::none: return icu::DateFormat::kNone;
        case LocaleDateFormat::Length::shortened: return icu::DateFormat::kShort;
        case LocaleDateFormat::Length::abbreviated: return icu::DateFormat::kMedium;
        case LocaleDateFormat::Length::long_: return icu::DateFormat::kLong;
        case LocaleDateFormat::Length::full: return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

}  // namespace

std::string LocaleDateFormat::stylePattern(Length date, Length time, std::string_view locale) {
    // ICU answers a request for neither half with a fixed pattern of its own.
    if (date == Length::none && time == Length::none) return {};
    const icu::Locale icuLocale(std::string(locale).c_str());
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(icuStyle(date), icuStyle(time), icuLocale));
    // Only SimpleDateFormat can give its pattern back. The cast also turns a null result into
    // null, so both cases end in the empty answer.
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (!simple) return {};
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string out;
    pattern.toUTF8String(out);
    return out;
}

const std::string& LocaleDateFormat::pattern() const noexcept { return impl_->pattern; }
const std::string& LocaleDateFormat::locale() const noexcept { return impl_->locale; }
const TimeZone& LocaleDateFormat::timeZone() const noexcept { return impl_->zone; }

std::string LocaleDateFormat::format(std::chrono::sys_seconds instant) const {
    if (!impl_->formatter) return {};
    icu::UnicodeString text;
    // UDate counts milliseconds since 1970 in a double, so 90 seconds become 90000.0.
    impl_->formatter->format(static_cast<UDate>(instant.time_since_epoch().count()) * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace tinkerdesk
