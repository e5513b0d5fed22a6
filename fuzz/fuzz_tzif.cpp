// The time-zone readers over arbitrary bytes: TZif data (input that starts
// with "TZif") or a POSIX TZ rule (any other input) never crashes or reads
// out of bounds, and a zone that is accepted has offsets within a day of UTC
// and finds every instant again among the instants of its own local time.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "TinkerdeskKit/Platform/TimeZone.h"

using namespace tinkerdesk;
using namespace std::chrono;

namespace {

constexpr std::size_t maxInput = 8192;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<TimeZone> zone =
        bytes.starts_with("TZif") ? TimeZone::fromTZif("fuzz", bytes) : TimeZone::fromPOSIXRule(bytes);
    if (!zone) return 0;

    // From 1900 to 2100 in uneven steps, and a few far instants.
    for (std::int64_t s = -2'208'988'800; s < 4'102'444'800; s += 86'400 * 37 + 3'607) {
        const sys_seconds instant{seconds{s}};
        const seconds offset = zone->offset(instant);
        check(offset > -hours{26} && offset < hours{26});
        (void)zone->abbreviation(instant);
        const LocalTimeInstants found = zone->instants(zone->localTime(instant));
        check(found.count >= 1 && found.count <= 2 && found.earlier <= found.later);
        check(found.earlier == instant || found.later == instant);
    }
    for (const std::int64_t far : {INT64_MIN / 2, std::int64_t{-1} << 40, std::int64_t{1} << 40, INT64_MAX / 2}) {
        (void)zone->offset(sys_seconds{seconds{far}});
        (void)zone->instants(local_seconds{seconds{far}});
    }
    return 0;
}
