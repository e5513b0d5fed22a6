#pragma once
// Input-size bounds shared by the engines, and the one size message every live
// tool shows when its input is over its bound. Sizes are UTF-8 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tinkerdesk::ToolLimits {

inline constexpr std::int64_t liveInputBytes = 2'000'000;
inline constexpr int maxIndentDepth = 64;

// Nothing when the text fits within limit bytes, otherwise
// "Input is 2.5 MB — the limit for live conversion is 2 MB."
std::optional<std::string> tooLargeMessage(std::string_view text, std::int64_t limit);

// Decimal megabytes (1 MB = 1,000,000 bytes): "2 MB", "2.5 MB", "10 MB".
std::string megabytes(std::int64_t bytes);

}  // namespace tinkerdesk::ToolLimits
