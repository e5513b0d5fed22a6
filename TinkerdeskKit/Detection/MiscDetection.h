#pragma once
// One-line reasons the tool detector shows when a text looks like an ISO 8601
// duration, one or more semantic versions, a Roman numeral or a data size.
// Each check trims, bounds the length and tests the shape cheaply before it
// runs the tool's own reader, so prose is turned away fast and a reason is
// only given for input the tool accepts. Pure; never fails.

#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::MiscDetection {

std::optional<std::string> isoDurationReason(std::string_view text);
std::optional<std::string> semverReason(std::string_view text);
std::optional<std::string> romanReason(std::string_view text);
std::optional<std::string> dataSizeReason(std::string_view text);

}  // namespace tinkerdesk::MiscDetection
