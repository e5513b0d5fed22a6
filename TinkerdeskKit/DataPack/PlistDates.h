#pragma once
// The one date form of property lists converted to and from JSON: the
// internet date-time to the second, written in GMT with "Z"
// ("2024-01-15T10:30:00Z"), read with "Z" or a "±hh:mm" offset and without
// fractions. Binary property lists count seconds from 2001-01-01 00:00:00 UTC.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::PlistJSONConverter {

// 2001-01-01T00:00:00Z as seconds since 1970.
inline constexpr std::int64_t referenceDateUnixSeconds = 978'307'200;

// The date a JSON string names when it is one: 20 to 30 characters, an
// upper-case "T", and the strict date form. Nothing otherwise.
std::optional<std::chrono::sys_seconds> detectDate(std::string_view text);

// The text of a binary date (seconds since 2001, the fraction dropped);
// nothing when the value is not finite or lies outside the years 0000 to
// 9999, which the text form cannot hold.
std::optional<std::string> dateText(double secondsSince2001);

}  // namespace tinkerdesk::PlistJSONConverter
