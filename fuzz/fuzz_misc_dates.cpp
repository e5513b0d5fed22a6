// The Misc pack's date and time engines over arbitrary text; nothing crashes.
// Durations: a reading is finite and within ten thousand years, a refusal
// carries a message, an ISO reading renders to an ISO form that reads back to
// the same microsecond, and every rendering of any double (read from
// the input's bytes) is non-empty.
//
// Input: a leading byte picks the engine; the rest is the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "TinkerdeskKit/Misc/DurationTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkReading(const Expected<DurationParsed, DurationParseError>& r) {
    if (!r) {
        check(!r.error().message.empty());
        return;
    }
    check(std::isfinite(r->seconds) && std::fabs(r->seconds) <= DurationTool::maxSeconds);
    check(!r->format.empty());
}

void checkForms(double seconds) {
    const DurationForms f = DurationTool::forms(seconds);
    for (const std::string* text : {&f.iso8601, &f.milliseconds, &f.seconds, &f.minutes, &f.hours, &f.days, &f.clock,
                                    &f.shortText, &f.words, &f.dotNet})
        check(!text->empty());
    check(!DurationTool::human(seconds).empty());
}

void checkISO(std::string_view text) {
    const auto r = DurationTool::parseISO(text);
    checkReading(r);
    if (!r) return;
    checkForms(r->seconds);
    const auto back = DurationTool::parseISO(DurationTool::iso(r->seconds));
    check(back.has_value());
    // Below a billion seconds a double still resolves microseconds.
    if (std::fabs(r->seconds) < 1e9) check(std::llabs(std::llround(back->seconds * 1e6) - std::llround(r->seconds * 1e6)) <= 1);
}

void checkClock(std::string_view text) {
    if (const std::optional<double> seconds = DurationTool::parseClock(text)) checkForms(*seconds);
}

void checkBits(std::string_view text) {
    double value = 0;
    if (text.size() >= sizeof value) std::memcpy(&value, text.data(), sizeof value);
    checkForms(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
        case 0: {
            const auto unit = (data[0] & 0x80) != 0 ? DurationNumberUnit::milliseconds : DurationNumberUnit::seconds;
            const auto r = DurationTool::parse(text, unit);
            checkReading(r);
            if (r) checkForms(r->seconds);
            break;
        }
        case 1: checkISO(text); break;
        case 2: checkClock(text); break;
        case 3: {
            // The limit is the caller's to apply; the bare reader only never gives NaN.
            const auto r = DurationTool::parseUnits(text);
            check(r ? !std::isnan(r->seconds) : !r.error().message.empty());
            break;
        }
        default: checkBits(text); break;
    }
    return 0;
}
