/*
 * Checks texts against the JSON Schema string formats, guesses the format of a sample, and writes
 * instants as UTC date-time text. Checking goes through a shared table of compiled patterns,
 * except for ipv6, which is parsed by counting hex groups. Guessing looks at length and a few
 * telling bytes first, then confirms one candidate with the same checks. The pattern table is
 * filled on first use and is the only state that checking and guessing share; writing an instant
 * is pure integer arithmetic.
 */
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"

#include <cstdio>

#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

const std::array<EnumRow<JSONPackFormat>, 9>& jsonPackFormatTable() noexcept {
    static constexpr std::array<EnumRow<JSONPackFormat>, 9> table = {{
        {JSONPackFormat::dateTime, "date-time"},
        {JSONPackFormat::date, "date"},
        {JSONPackFormat::time, "time"},
        {JSONPackFormat::email, "email"},
        {JSONPackFormat::uri, "uri"},
        {JSONPackFormat::uuid, "uuid"},
        {JSONPackFormat::ipv4, "ipv4"},
        {JSONPackFormat::ipv6, "ipv6"},
        {JSONPackFormat::hostname, "hostname"},
    }};
    return table;
}

namespace JSONPackFormats {

namespace {

std::string_view patternText(JSONPackFormat format) noexcept {
    switch (format) {
    case JSONPackFormat::dateTime:
        // Second 60 is allowed for leap seconds, and the colon in the offset is optional, so
        // "+02:00" and "+0200" both pass.
        return R"(^\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])[Tt ]([01]\d|2[0-3]):[0-5]\d:([0-5]\d|60)(\.\d+)?([Zz]|[+-]([01]\d|2[0-3]):?[0-5]\d)$)";
    case JSONPackFormat::date: return R"(^\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])$)";
    case JSONPackFormat::time:
        // Unlike date-time, the offset may be left out: "12:30:00" matches.
        return R"(^([01]\d|2[0-3]):[0-5]\d:([0-5]\d|60)(\.\d+)?([Zz]|[+-]([01]\d|2[0-3]):?[0-5]\d)?$)";
    case JSONPackFormat::email:
        return R"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)+$)";
    case JSONPackFormat::uri: return R"(^[A-Za-z][A-Za-z0-9+.-]*:[^\s]+$)";
    case JSONPackFormat::uuid:
        return R"(^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$)";
    case JSONPackFormat::ipv4: return R"(^((25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)\.){3}(25[0-5]|2[0-4]\d|1\d\d|[1-9]?\d)$)";
    case JSONPackFormat::hostname:
        // The lookahead caps the whole name at 253 characters, while each label holds at most 1 +
        // 61 + 1 = 63 and neither starts nor ends with a hyphen.
        return R"(^(?=.{1,253}$)[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$)";
    case JSONPackFormat::ipv6: break;
    }
    return {};
}

// Compiled once per process, read-only afterwards. A pattern that failed to
// compile stays empty, and its format then accepts every text.
const std::array<std::optional<Regex>, 9>& patterns() {
    static const std::array<std::optional<Regex>, 9> table = [] {
        std::array<std::optional<Regex>, 9> built;
        // Slot i belongs to allJSONPackFormats[i], but matches() indexes by enumerator value, so
        // that list must stay in enumerator order.
        for (std::size_t i = 0; i < allJSONPackFormats.size(); ++i) {
            const std::string_view text = patternText(allJSONPackFormats[i]);
            // Leaves the ipv6 slot empty, which is why matches() must branch to isIPv6 before it
            // looks here.
            if (text.empty()) continue;
            if (auto compiled = Regex::compile(text)) built[i] = std::move(*compiled);
        }
        return built;
    }();
    return table;
}

// Fullwidth digits and letters count as hex too; they take three bytes each in UTF-8, which the
// byte limit in isIPv6 relies on.
bool isHexScalar(char32_t c) noexcept {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F') ||
           (c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF26') ||
           (c >= U'\uFF41' && c <= U'\uFF46');
}

// The number of ":"-separated groups of 1 to 4 hex digits in part; nothing
// when a group is empty, too long or holds anything else. An empty part is
// no groups at all.
std::optional<int> groupCount(std::string_view part) {
    if (part.empty()) return 0;
    int groups = 1;
    int digits = 0;
    for (std::size_t i = 0; i < part.size();) {
        const Unicode::DecodedScalar d = Unicode::decodeScalar(part, i);
        i += d.length;
        if (d.scalar == U':') {
            // A colon with no digits before it means a leading or doubled colon.
            if (digits == 0) return std::nullopt;
            ++groups;
            digits = 0;
        } else if (!d.malformed && isHexScalar(d.scalar)) {
            if (++digits > 4) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Catches a trailing colon: "1:" has opened a second group that never got a digit.
    if (digits == 0) return std::nullopt;
    return groups;
}

// Eight groups, or fewer around one "::" (which stands for at least one group
// of zeros). No dotted IPv4 tail, no zone suffix.
bool isIPv6(std::string_view text) {
    if (text.find(':') == std::string_view::npos) return false;
    // Every acceptable character takes at most three bytes (the fullwidth
    // digits), so a longer text has more than 45 characters or a character
    // that fails below anyway; this keeps huge inputs from being counted.
    if (text.size() > 45 * 3) return false;
    // A text never has more characters than bytes, so counting is needed only above 45 bytes.
    if (text.size() > 45 && Unicode::characterCount(text) > 45) return false;
    const std::size_t gap = text.find("::");
    if (gap == std::string_view::npos) {
        const auto groups = groupCount(text);
        return groups && *groups == 8;
    }
    const std::string_view head = text.substr(0, gap);
    const std::string_view tail = text.substr(gap + 2);
    // A second "::" would leave the number of zero groups on each side undecided, as in "1::2::3".
    if (tail.find("::") != std::string_view::npos) return false;
    const auto headGroups = groupCount(head);
    const auto tailGroups = groupCount(tail);
    // At most seven written groups leave room for the one "::" stands for: "::1" gives 0 + 1 and
    // passes, while eight groups around a gap fail.
    return headGroups && tailGroups && *headGroups + *tailGroups < 8;
}

bool isDigit(unsigned char c) noexcept { return c >= '0' && c <= '9'; }

std::optional<JSONPackFormat> ifMatches(JSONPackFormat format, std::string_view text) {
    if (matches(format, text)) return format;
    return std::nullopt;
}

}  // namespace

bool matches(JSONPackFormat format, std::string_view text) {
    if (format == JSONPackFormat::ipv6) return isIPv6(text);
    const auto& pattern = patterns()[static_cast<std::size_t>(format)];
    if (!pattern) return true;
    // A search is enough for a whole-text check because every pattern is anchored at both ends.
    return pattern->firstMatch(text).match.has_value();
}

std::optional<JSONPackFormat> detect(std::string_view text) {
    const std::size_t n = text.size();
    if (n < 3 || n > 512) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };

    // Runs before the space test below, since a date-time may have a space in place of the "T".
    // Ten bytes is the length of "2024-05-01"; any other length can only be a date-time.
    if (n >= 5 && isDigit(byte(0)) && isDigit(byte(3)) && byte(4) == '-')
        return ifMatches(n == 10 ? JSONPackFormat::date : JSONPackFormat::dateTime, text);
    if (n == 36 && byte(8) == '-' && byte(13) == '-') return ifMatches(JSONPackFormat::uuid, text);

    // One pass gathers the facts that pick a single candidate, so at most one pattern runs per
    // sample.
    bool space = false, at = false, colon = false, digitsAndDots = true;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = byte(i);
        space = space || c == ' ';
        at = at || c == '@';
        colon = colon || c == ':';
        digitsAndDots = digitsAndDots && (isDigit(c) || c == '.');
    }
    if (space) return std::nullopt;
    if (at) return ifMatches(JSONPackFormat::email, text);
    if (digitsAndDots) return ifMatches(JSONPackFormat::ipv4, text);
    if (colon) {
        // Without "://" a colon points to ipv6 or a time instead, so "mailto:x" is not reported as
        // a uri.
        if (text.find("://") != std::string_view::npos) return ifMatches(JSONPackFormat::uri, text);
        if (isIPv6(text)) return JSONPackFormat::ipv6;
        // Eight bytes is the shortest time, "12:30:00".
        if (n >= 8 && isDigit(byte(0))) return ifMatches(JSONPackFormat::time, text);
    }
    return std::nullopt;
}

std::string dateTimeText(std::int64_t seconds) {
    std::int64_t days = seconds / 86'400;
    std::int64_t secondOfDay = seconds % 86'400;
    // Division truncates toward zero, so instants before 1970 are moved to the previous day: -1
    // gives day 0 and second -1, which become day -1 and second 86,399.
    if (secondOfDay < 0) {
        secondOfDay += 86'400;
        --days;
    }
    // Days since 1970-01-01 to a proleptic Gregorian date, counted in eras of
    // 146,097 days that start on 0000-03-01.
    const std::int64_t z = days + 719'468;
    // The shift by 146,096 makes the division round down for negative z: -1 falls in era -1, not
    // era 0.
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t dayOfEra = z - era * 146'097;
    // Takes the leap days out before dividing by 365. The last term keeps the final day of an era,
    // 146,096, in year 399 rather than 400.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Starting the year in March puts the leap day last, so month lengths follow one formula. For
    // 1970-01-01, dayOfYear is 306, monthIndex 10 and day 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;  // 0 is March
    const std::int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const std::int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    // January and February close a year that began the previous March, so they belong to the next
    // calendar year: 369 + 4 * 400 + 1 = 1970.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    // Even the largest 64-bit input gives a 12-digit year, so the text fits.
    char buffer[64];
    // Integer conversions do not depend on the C locale.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day),
                  static_cast<long long>(secondOfDay / 3'600), static_cast<long long>(secondOfDay % 3'600 / 60),
                  static_cast<long long>(secondOfDay % 60));
    return buffer;
}

}  // namespace JSONPackFormats

}  // namespace tinkerdesk
