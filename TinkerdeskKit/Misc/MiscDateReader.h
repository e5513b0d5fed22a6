#pragma once
// The free-text date and time reader shared by the date tools: calendar dates
// in several written orders, 12- and 24-hour times, relative words ("today",
// "next friday"), zone names through a caller's lookup, and whole timestamps,
// ISO date-times and timestamp expressions handed to the timestamp engine.
//
// Pure: "now" and the zone of reading are arguments; failures are a
// MiscDateReaderError whose message goes to the user unchanged.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

struct MiscDateReaderResult {
    TimestampInstant date{};
    bool hasDate = false;
    bool hasTime = false;
    std::optional<TimeZone> zone;        // the zone the text named
    std::optional<std::string> zoneLabel;  // the lookup's label for it
    friend bool operator==(const MiscDateReaderResult&, const MiscDateReaderResult&) = default;
};

struct MiscDateReaderError {
    std::string message;
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const MiscDateReaderError&, const MiscDateReaderError&) = default;
};

struct MiscZoneMatch {
    TimeZone zone;
    std::string label;
};

// Given a lower-case phrase of one to three words joined by single spaces,
// the zone it names with a display label, or nothing.
using MiscZoneLookup = std::function<std::optional<MiscZoneMatch>(std::string_view phrase)>;

namespace MiscDateReader {

// An empty zoneLookup means none: a word that is no date or time fails.
Expected<MiscDateReaderResult, MiscDateReaderError> parse(std::string_view text, TimestampInstant now,
                                                      const TimeZone& timeZone, bool timeDefaultsToNow,
                                                      const MiscZoneLookup& zoneLookup = {});

// The first case-insensitive match of pattern in text: the whole match, then
// every group ("" for one that took no part). Nothing when the pattern does
// not compile or nothing matches. The pattern is compiled on every call.
std::optional<std::vector<std::string>> firstMatchGroups(std::string_view text, std::string_view pattern);

}  // namespace MiscDateReader

}  // namespace tinkerdesk
