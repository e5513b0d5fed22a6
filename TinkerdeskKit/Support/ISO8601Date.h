#pragma once
// The date form of the library's own JSON files (recipes, settings archives,
// history): an ISO 8601 internet date-time to the second, "2026-01-01T00:00:00Z".
// Dates are written in UTC with the letter Z and without fractions; reading
// takes the same form with "Z" or a numeric offset ("+02:00") and refuses
// fractional seconds, so a date read back always holds whole seconds.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::ISO8601Date {

// The date in UTC, its fraction of a second dropped (rounded down, so an
// instant before 1970 does not move forward).
std::string format(std::chrono::system_clock::time_point date);
// The same text for whole seconds, over the years 0000 to 9999 (wider than
// the clock's own range); the caller keeps the date within those years.
std::string format(std::chrono::sys_seconds date);

// "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "±HH:MM", with a real calendar day
// (2026-02-29 is refused) and times 00:00:00 to 23:59:59; the instant it
// names, in whole seconds since 1970. Nothing for any other text: no
// surrounding white space, no lower-case "t" or "z", no fractions.
std::optional<std::chrono::sys_seconds> parse(std::string_view text);

}  // namespace tinkerdesk::ISO8601Date
