// The texts of an instant (ISO 8601, the human forms, the relative phrase),
// duration texts, custom patterns and their presets, date text read back into
// an instant, and the zone offset, city and search helpers.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Support/ISO8601Date.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

namespace {

// "uuuu" is the proleptic year with a sign (year 0 is 1 BC), as ISO 8601
// counts it; "yyyy" would write 1 BC as 0001 with no era.
constexpr std::string_view kISOPattern = "uuuu-MM-dd'T'HH:mm:ssXXXXX";
// Used when an instant has a fraction of a second; three S letters keep it to the millisecond,
// which is also as fine as parseInternetDateTime reads.
constexpr std::string_view kISOFracPattern = "uuuu-MM-dd'T'HH:mm:ss.SSSXXXXX";
constexpr std::string_view kHumanPattern = "EEE, d MMM yyyy HH:mm:ss zzz";

// parseDateString tries these in order and the first that parses wins. The patterns that open with
// a number have to stay ahead of those that open with a day name, because kNumericDateTextPatterns
// splits the list by index and must change along with it.
constexpr std::array<std::string_view, 8> kDateTextPatterns{
    "yyyy-MM-dd HH:mm:ss",
    "yyyy-MM-dd'T'HH:mm:ss",
    "yyyy-MM-dd HH:mm:ss.SSS",
    "yyyy-MM-dd HH:mm",
    "yyyy-MM-dd",
    "EEE, dd MMM yyyy HH:mm:ss zzz",
    "EEE, dd MMM yyyy HH:mm:ss Z",
    "EEE MMM d HH:mm:ss zzz yyyy",
};
constexpr std::size_t kNumericDateTextPatterns = 5;

struct PresetRow {
    TimestampFormatPreset value;
    std::string_view rawValue;
    std::string_view pattern;
    // For the two Go presets this is Go's reference layout, while the other four show the same
    // sample instant, 2023-11-14 22:13:20 UTC.
    std::string_view example;
};

// In the HTTP pattern the quoted 'GMT' is literal text that is written whatever the zone, so the
// output is true only when formatted in UTC.
constexpr std::array<PresetRow, 6> kPresets{{
    {TimestampFormatPreset::rfc2822, "RFC 2822", "EEE, dd MMM yyyy HH:mm:ss Z", "Tue, 14 Nov 2023 22:13:20 +0000"},
    {TimestampFormatPreset::rfc3339, "RFC 3339", "yyyy-MM-dd'T'HH:mm:ssXXXXX", "2023-11-14T22:13:20Z"},
    {TimestampFormatPreset::httpDate, "HTTP date", "EEE, dd MMM yyyy HH:mm:ss 'GMT'", "Tue, 14 Nov 2023 22:13:20 GMT"},
    {TimestampFormatPreset::sql, "SQL datetime", "yyyy-MM-dd HH:mm:ss", "2023-11-14 22:13:20"},
    {TimestampFormatPreset::goUnixDate, "Go reference (UnixDate)", "EEE MMM d HH:mm:ss zzz yyyy", "Mon Jan _2 15:04:05 MST 2006"},
    {TimestampFormatPreset::goRFC1123, "Go RFC1123Z", "EEE, dd MMM yyyy HH:mm:ss Z", "Mon, 02 Jan 2006 15:04:05 -0700"},
}};

struct RelativeUnit {
    // Singular form; relative() adds the "s".
    std::string_view word;
    double seconds;
};

// A year of 365.2425 days and a month of a twelfth of it.
constexpr std::array<RelativeUnit, 7> kRelativeUnits{{
    {"year", 31556952},
    {"month", 2629746},
    {"week", 604800},
    {"day", 86400},
    {"hour", 3600},
    {"minute", 60},
    {"second", 1},
}};

constexpr std::string_view kMinusSign = "\u2212";

// Whole seconds of an instant for a zone lookup, kept where the zone reader's
// arithmetic cannot overflow.
std::chrono::sys_seconds wholeSeconds(double s) {
    // std::clamp hands a NaN back unchanged, and casting NaN to an integer is undefined, so
    // non-finite input becomes the epoch first.
    if (!std::isfinite(s)) s = 0;
    // Floor, not truncation, keeps instants before 1970 in their own second: -0.5 gives -1.
    s = std::clamp(std::floor(s), -1e15, 1e15);
    return std::chrono::sys_seconds{std::chrono::seconds(static_cast<std::int64_t>(s))};
}

std::string twoDigits(std::int64_t value) {
    std::string text = Numbers::integerText(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return text;
}

bool isASCIIDigit(char c) { return c >= '0' && c <= '9'; }

// ISO 8601 internet date-time with or without a fraction of a second, the
// zone required ("Z" or ±hh:mm). The fraction counts to the millisecond.
std::optional<double> parseInternetDateTime(std::string_view text) {
    // "2023-11-14T22:13:20" is 19 characters long, so a fraction's dot can only sit at index 19.
    // Text without one there goes whole to ISO8601Date::parse below.
    if (text.size() > 20 && text[19] == '.') {
        std::size_t end = 20;
        while (end < text.size() && isASCIIDigit(text[end])) ++end;
        // A dot with no digit after it is refused.
        if (end == 20) return std::nullopt;
        std::string whole(text.substr(0, 19));
        // The fraction is cut out so that the parser sees whole seconds only:
        // "2023-11-14T22:13:20.5Z" becomes "2023-11-14T22:13:20Z".
        whole += text.substr(end);
        const auto instant = ISO8601Date::parse(whole);
        if (!instant) return std::nullopt;
        int millis = 0;
        // Missing digits count as zero and those past the third are dropped: ".5" gives 500 and
        // ".1239" gives 123.
        for (std::size_t i = 20; i < 23; ++i) millis = millis * 10 + (i < end ? text[i] - '0' : 0);
        return static_cast<double>(instant->time_since_epoch().count()) + millis / 1000.0;
    }
    const auto instant = ISO8601Date::parse(text);
    if (!instant) return std::nullopt;
    return static_cast<double>(instant->time_since_epoch().count());
}

}  // namespace

const std::array<TimestampFormatPreset, 6>& allTimestampFormatPresets() noexcept {
    // Listed separately from kPresets, so a new preset has to be added to both.
    static constexpr std::array<TimestampFormatPreset, 6> all{TimestampFormatPreset::rfc2822, TimestampFormatPreset::rfc3339,
                                                              TimestampFormatPreset::httpDate, TimestampFormatPreset::sql,
                                                              TimestampFormatPreset::goUnixDate, TimestampFormatPreset::goRFC1123};
    return all;
}
std::string_view rawValue(TimestampFormatPreset preset) noexcept { return enumRawValue(kPresets, preset); }
std::optional<TimestampFormatPreset> timestampFormatPreset(std::string_view text) noexcept {
    return enumFromRawValue(kPresets, text);
}
std::string_view pattern(TimestampFormatPreset preset) noexcept { return enumEntry(kPresets, preset).pattern; }
std::string_view example(TimestampFormatPreset preset) noexcept { return enumEntry(kPresets, preset).example; }

namespace TimestampTool {

struct Formatters::DateTextPatterns {
    std::vector<DateFormat> formats;
    explicit DateTextPatterns(const TimeZone& zone) {
        formats.reserve(kDateTextPatterns.size());
        // Keeps the order of kDateTextPatterns, since parseDateString tells the two groups apart
        // by index.
        for (std::string_view p : kDateTextPatterns) formats.emplace_back(p, zone);
    }
};

// The local formats are built from the member timeZone, not from the parameter, which has been
// moved from by then. This relies on timeZone being declared ahead of them in the class.
Formatters::Formatters(TimeZone zone)
    : timeZone(std::move(zone)),
      isoUTC(kISOPattern, TimeZone::utc()),
      isoUTCFrac(kISOFracPattern, TimeZone::utc()),
      isoLocal(kISOPattern, timeZone),
      isoLocalFrac(kISOFracPattern, timeZone),
      humanUTC(kHumanPattern, TimeZone::utc()),
      humanLocal(kHumanPattern, timeZone) {}

// Defined here because DateTextPatterns is a complete type only in this file, and destroying the
// object it holds needs that.
Formatters::~Formatters() = default;

std::optional<TimestampInstant> Formatters::parseDateString(std::string_view text) const {
    // ISO text goes first because it names its own zone; the patterns below fall back on this
    // object's zone when the text gives none.
    if (const auto iso = parseInternetDateTime(text)) return timestampInstant(*iso);
    // Every pattern needs digits; plain ASCII without one is refused before
    // ICU sees it (words reach this point on every failed term).
    if (Unicode::isASCII(text) && std::none_of(text.begin(), text.end(), isASCIIDigit)) return std::nullopt;
    // Built on the first text that gets this far and reused afterwards. This writes a member from
    // a const method without a lock, so calls on one Formatters must not overlap across threads.
    if (!dateTextPatterns_) dateTextPatterns_ = std::make_unique<DateTextPatterns>(timeZone);
    // The first five patterns open with a number, the last three with a day
    // name: a text that opens with an ASCII letter or digit can only match
    // one group, and the other is not tried.
    const char first = text.empty() ? '\0' : text.front();
    const bool opensWithLetter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    const bool opensWithDigit = isASCIIDigit(first);
    for (std::size_t i = 0; i < dateTextPatterns_->formats.size(); ++i) {
        const bool numeric = i < kNumericDateTextPatterns;
        // Text that opens with anything else, such as a space or a non-ASCII letter, is tried
        // against both groups.
        if ((numeric && opensWithLetter) || (!numeric && opensWithDigit)) continue;
        if (const auto s = dateTextPatterns_->formats[i].parse(text)) return timestampInstant(*s);
    }
    return std::nullopt;
}

TimestampResult result(TimestampInstant instant, std::optional<TimestampUnit> unit, TimestampInstant now, const Formatters& formatters) {
    const double t = secondsSince1970(instant);
    TimestampResult r;
    r.date = instant;
    r.detectedUnit = unit;
    // Floor rounds towards the past on both sides of 1970: -0.5 gives -1 second and -500
    // milliseconds.
    r.unixSeconds = wholeNumberText(std::floor(t));
    r.unixMilliseconds = wholeNumberText(std::floor(t * 1000));
    // The UTC and local ISO texts switch form together: whole seconds carry no fraction, while
    // 1700000000.5 is written with ".500".
    if (t == std::trunc(t)) {
        r.iso8601UTC = formatters.isoUTC.format(t);
        r.iso8601Local = formatters.isoLocal.format(t);
    } else {
        r.iso8601UTC = formatters.isoUTCFrac.format(t);
        r.iso8601Local = formatters.isoLocalFrac.format(t);
    }
    r.utc = formatters.humanUTC.format(t);
    r.local = formatters.humanLocal.format(t);
    r.relative = relative(instant, now);
    return r;
}

// Builds a full set of formats for a single result; callers with many instants in one zone do
// better to keep a Formatters and use the overload above.
TimestampResult result(TimestampInstant instant, std::optional<TimestampUnit> unit, TimestampInstant now, const TimeZone& timeZone) {
    const Formatters formatters(timeZone);
    return result(instant, unit, now, formatters);
}

std::string relative(TimestampInstant instant, TimestampInstant now) {
    const double d = secondsSince1970(instant) - secondsSince1970(now);
    const double a = std::fabs(d);
    // Written as a negation so that a NaN difference also ends here, as every comparison with NaN
    // is false.
    if (!(a >= 1)) return "just now";
    const RelativeUnit* unit = nullptr;
    // The table runs from largest to smallest, so the first unit that fits is the largest one.
    for (const RelativeUnit& u : kRelativeUnits)
        if (u.seconds <= a) {
            unit = &u;
            break;
        }
    // Not reached while the table ends in a one-second unit, because the gap is at least 1 by now.
    if (!unit) return "just now";
    // Counts complete units only: a gap of -5400 seconds picks "hour", 1.5 floors to 1, and the
    // phrase is "1 hour ago".
    const double n = std::floor(a / unit->seconds);
    std::string number;
    // Larger counts, infinity included, might not fit the integer cast, so they are written as a
    // floating-point number with three significant digits.
    if (n < 1e15) {
        number = Numbers::integerText(static_cast<std::int64_t>(n));
    } else {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, n, std::chars_format::general, 3);
        number.assign(buffer, written.ptr);
    }
    std::string phrase = number + " " + std::string(unit->word);
    if (n != 1) phrase += "s";
    return d < 0 ? phrase + " ago" : "in " + phrase;
}

std::string durationString(double x) {
    if (std::isnan(x)) return "\u2014";
    const std::string sign = x < 0 ? std::string(kMinusSign) : std::string();
    const double magnitude = std::fabs(x);
    // Below 9e15 a double still holds every whole number exactly and the cast to int64 fits;
    // anything larger is shown as infinity with its sign.
    if (std::isinf(magnitude) || magnitude >= 9e15) return sign + "\u221E";
    // Rounding comes before the split so that a carry reaches the larger units: 59.6 becomes 60
    // and prints "1m", not "60s".
    const auto total = static_cast<std::int64_t>(std::round(magnitude));
    const std::int64_t days = total / 86400;
    const std::int64_t afterDays = total % 86400;
    const std::int64_t hours = afterDays / 3600;
    const std::int64_t afterHours = afterDays % 3600;
    const std::int64_t minutes = afterHours / 60;
    const std::int64_t secs = afterHours % 60;
    std::string out = sign;
    bool any = false;
    auto part = [&](std::int64_t n, char letter) {
        if (any) out += ' ';
        out += Numbers::integerText(n);
        out += letter;
        any = true;
    };
    // Parts that are zero are left out: 90061 gives "1d 1h 1m 1s" and 86405 gives "1d 5s".
    if (total >= 86400) part(days, 'd');
    if (afterDays >= 3600) part(hours, 'h');
    if (afterHours >= 60) part(minutes, 'm');
    // Seconds are written even at zero when nothing else was, so a zero duration reads "0s" and
    // not an empty text.
    if (secs > 0 || !any) part(secs, 's');
    return out;
}

std::string format(TimestampInstant instant, std::string_view pattern, const TimeZone& timeZone) {
    if (pattern.empty()) return {};
    return DateFormat(pattern, timeZone).format(secondsSince1970(instant));
}

std::optional<TimestampInstant> parseDateString(std::string_view text, const TimeZone& timeZone) {
    const Formatters formatters(timeZone);
    return formatters.parseDateString(text);
}

std::string offsetString(const TimeZone& timeZone, TimestampInstant at) {
    // The offset is looked up for this instant, as daylight saving time can give one zone
    // different offsets over the year.
    const std::int64_t s = timeZone.offset(wholeSeconds(secondsSince1970(at))).count();
    // The sign is taken off before dividing so that hours and minutes both come out positive:
    // -12600 gives 3 and 30, written with U+2212 as "−03:30". Seconds beyond the whole minute are
    // dropped.
    const std::int64_t a = s < 0 ? -s : s;
    std::string out = s >= 0 ? std::string("+") : std::string(kMinusSign);
    out += twoDigits(a / 3600);
    out += ':';
    out += twoDigits((a % 3600) / 60);
    return out;
}

// Takes the last non-empty part between slashes: "America/Argentina/Buenos_Aires" gives "Buenos
// Aires", and "Europe/" gives "Europe".
std::string cityName(std::string_view identifier) {
    std::string_view last = identifier;
    std::size_t start = 0;
    bool found = false;
    // Ends because start moves past the slash each time; after the last part it is size + 1.
    while (start <= identifier.size()) {
        std::size_t slash = identifier.find('/', start);
        if (slash == std::string_view::npos) slash = identifier.size();
        if (slash > start) {
            last = identifier.substr(start, slash - start);
            found = true;
        }
        start = slash + 1;
    }
    // An identifier that is empty or all slashes is returned as it stands.
    if (!found) last = identifier;
    std::string city(last);
    std::replace(city.begin(), city.end(), '_', ' ');
    return city;
}

std::vector<std::string> searchZones(std::string_view query, const std::vector<std::string>& identifiers) {
    const std::string q = Unicode::lowercased(Unicode::trimmedHorizontal(query));
    std::vector<std::string> kept;
    if (q.empty()) {
        kept = identifiers;
        std::sort(kept.begin(), kept.end());
        return kept;
    }
    // Identifiers hold underscores where people type spaces, so "new york" is also looked up as
    // "new_york".
    std::string underscored = q;
    std::replace(underscored.begin(), underscored.end(), ' ', '_');
    // Abbreviations are short and hold no slash or space; only such a query
    // is worth reading the zone files for.
    const bool mayBeAbbreviation = q.size() <= 8 && q.find_first_of("/ _") == std::string::npos;
    // Read once so that all zones are compared at the same moment. Abbreviations follow the
    // season: a summer-time one matches only while it is in force.
    const auto present = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    for (const std::string& identifier : identifiers) {
        const std::string lower = Unicode::lowercased(identifier);
        bool keep = lower.find(q) != std::string::npos || lower.find(underscored) != std::string::npos;
        if (!keep && mayBeAbbreviation) {
            // The abbreviation has to equal the whole query, unlike the substring match above; an
            // identifier that yields no zone stays out.
            if (const auto zone = TimeZone::named(identifier)) keep = Unicode::lowercased(zone->namedAbbreviation(present)) == q;
        }
        if (keep) kept.push_back(identifier);
    }
    std::vector<std::pair<bool, std::string>> keyed;
    keyed.reserve(kept.size());
    for (std::string& identifier : kept) {
        // Worked out before the identifier is moved from on the next line.
        const bool cityFirst = Unicode::lowercased(cityName(identifier)).starts_with(q);
        keyed.emplace_back(cityFirst, std::move(identifier));
    }
    // City matches come first, then byte order within each group: "is" lists "Europe/Istanbul"
    // ahead of "Africa/Tunis". The default order of pairs would put false, the other matches,
    // first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        return a.second < b.second;
    });
    std::vector<std::string> out;
    out.reserve(keyed.size());
    for (auto& entry : keyed) out.push_back(std::move(entry.second));
    return out;
}

}  // namespace TimestampTool

}  // namespace tinkerdesk
