#pragma once
// The order a file browser shows names in: ICU's root collation with digits
// compared by numeric value and letter case ignored (secondary strength:
// accents still count). Never depends on the user's locale.

#include <string_view>

namespace tinkerdesk::Collation {

// Negative, zero or positive like strcmp: "file2" before "File10".
int standardCompare(std::string_view a, std::string_view b);
inline bool standardLess(std::string_view a, std::string_view b) { return standardCompare(a, b) < 0; }

}  // namespace tinkerdesk::Collation
