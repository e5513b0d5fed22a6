#pragma once
// A value pasted into the search field instead of a tool's name: a token, a
// timestamp, a certificate, a colour. The content detector names the one
// tool that handles it, with a title of an action verb, the start of the
// value and the tool. Words beside the value can vouch for a weaker
// detection when they lead the tool search to the same tool.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Detection/Detection.h"

namespace tinkerdesk {

struct DataQueryMatch {
    Detection detection;
    std::string title;  // "Decode eyJhbGciOiJIUzI1NiIsInR5c… with JWT Decoder"

    Tool tool() const noexcept { return detection.tool; }
    friend bool operator==(const DataQueryMatch&, const DataQueryMatch&) = default;
};

namespace ToolSearch {

// Queries of more UTF-8 bytes than this are not examined.
inline constexpr std::size_t dataQueryLimit = 32'000;

std::optional<DataQueryMatch> dataMatch(std::string_view query, std::chrono::system_clock::time_point now);

// The title's verb for a detection kind ("Decode", "Format", …).
std::string_view dataMatchVerb(DetectionKind kind) noexcept;

}  // namespace ToolSearch

}  // namespace tinkerdesk
