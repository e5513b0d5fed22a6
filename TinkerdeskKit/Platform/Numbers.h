#pragma once
// Locale-independent number reading and writing. The process's C locale is not
// ours (Qt sets it from the environment), so nothing here uses it.

#include <optional>
#include <string_view>

namespace tinkerdesk::Numbers {

// strtod rules in the "C" locale: the whole text must be consumed and must not
// begin with white space; out-of-range magnitudes give infinity or zero
// (1E400 is infinity), as strtod does. Nothing for any other text.
std::optional<double> parseDouble(std::string_view text);

}  // namespace tinkerdesk::Numbers
