#pragma once
// The JSON Schema string formats the JSON pack understands: their names,
// whether a text has a format, which format a sample text most likely has,
// and how an instant is written as a "date-time" text.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

// Raw values are the JSON Schema format names.
enum class JSONPackFormat : std::uint8_t { dateTime, date, time, email, uri, uuid, ipv4, ipv6, hostname };

inline constexpr std::array<JSONPackFormat, 9> allJSONPackFormats = {
    JSONPackFormat::dateTime, JSONPackFormat::date, JSONPackFormat::time,
    JSONPackFormat::email,    JSONPackFormat::uri,  JSONPackFormat::uuid,
    JSONPackFormat::ipv4,     JSONPackFormat::ipv6, JSONPackFormat::hostname};

const std::array<EnumRow<JSONPackFormat>, 9>& jsonPackFormatTable() noexcept;
// "date-time", "date", "time", "email", "uri", "uuid", "ipv4", "ipv6", "hostname".
inline std::string_view rawValue(JSONPackFormat format) noexcept {
    return enumRawValue(jsonPackFormatTable(), format);
}
// The format named exactly rawValue (case-sensitive); nothing for any other text.
inline std::optional<JSONPackFormat> jsonPackFormat(std::string_view rawValue) noexcept {
    return enumFromRawValue(jsonPackFormatTable(), rawValue);
}

namespace JSONPackFormats {

// Whether the whole text has the format. Patterns follow the regex engine's
// conventions: "$" also matches before one final line break and "\d" is any
// Unicode decimal digit. ipv6 is checked by hand (groups and one "::"; no
// dotted IPv4 tail, no zone).
bool matches(JSONPackFormat format, std::string_view text);

// The format a sample string most likely has, decided from its shape and at
// most one pattern: nothing outside 3 to 512 UTF-8 bytes, never hostname, and
// uri only with "://". Cheap enough to run on every sample of a document.
std::optional<JSONPackFormat> detect(std::string_view text);

// Seconds since 1970-01-01T00:00:00Z as a UTC date-time, proleptic
// Gregorian: 0 gives "1970-01-01T00:00:00Z", -1 "1969-12-31T23:59:59Z".
std::string dateTimeText(std::int64_t seconds);

}  // namespace JSONPackFormats

}  // namespace tinkerdesk
