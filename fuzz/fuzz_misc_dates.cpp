// The Misc pack's date and time engines over arbitrary text; nothing crashes.
// Durations: a reading is finite and within ten thousand years, a refusal
// carries a message, an ISO reading renders to an ISO form that reads back to
// the same microsecond, and every rendering of any double (read from
// the input's bytes) is non-empty. Free-text dates (with and without the
// time-zone engine's lookup), date arithmetic and zone names: a reading is a
// finite instant and a refusal carries a message; a zone found has a label.
//
// Input: a leading byte picks the engine; the rest is the text.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "TinkerdeskKit/Misc/DurationTool.h"
#include "TinkerdeskKit/Misc/MiscDateCalc.h"
#include "TinkerdeskKit/Misc/MiscDateReader.h"
#include "TinkerdeskKit/Misc/MiscTimeZone.h"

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

// Friday 20 November 2026, 14:30:15 UTC, read in New York: a fixed now and zone.
const TimestampInstant kNow = timestampInstant(1'795'185'015.0);

const TimeZone& readingZone() {
    static const TimeZone zone = TimeZone::named("America/New_York").value_or(TimeZone::utc());
    return zone;
}

void checkDateText(std::string_view text, bool withLookup) {
    const auto r = withLookup ? TimeZoneTool::parseMoment(text, kNow, readingZone())
                              : MiscDateReader::parse(text, kNow, readingZone(), false);
    if (!r) {
        check(!r.error().message.empty());
        return;
    }
    check(std::isfinite(secondsSince1970(r->date)));
    check(r->zone.has_value() == r->zoneLabel.has_value());
}

void checkAdd(std::string_view text, bool subtract) {
    const auto r = DateCalc::add(text, kNow, subtract, readingZone());
    if (!r) {
        check(!r.error().message.empty());
        return;
    }
    check(std::isfinite(secondsSince1970(*r)));
    const DateCalcInfo info = DateCalc::info(*r, kNow, readingZone());
    check(info.isoWeekday >= 1 && info.isoWeekday <= 7);
}

void checkZone(std::string_view text) {
    const std::optional<MiscZoneMatch> found = TimeZoneTool::zone(text);
    if (!found) return;
    check(!found->label.empty());
    const auto rows = TimeZoneTool::rows({found->zone.identifier()}, kNow, readingZone());
    check(rows.size() <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 9) {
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
        case 4: checkBits(text); break;
        case 5: checkDateText(text, false); break;
        case 6: checkDateText(text, true); break;
        case 7: checkAdd(text, (data[0] & 0x80) != 0); break;
        default: checkZone(text); break;
    }
    return 0;
}
