#pragma once
// What the JSON-LD and meta-tag engines take from the CSS design generators:
// the one error type of the web tools, number text at a fixed number of
// places and the CSS colour test.

#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/CSS/WebCSS.h"

namespace tinkerdesk {

namespace WebDocsSupport {

// At most `places` decimals, halves away from zero, no trailing zeros,
// never "-0"; non-finite values give "0".
std::string fmt(double value, int places);

// Whether the text is "transparent" or a colour the colour reader takes.
bool isCSSColor(std::string_view text);

}  // namespace WebDocsSupport

}  // namespace tinkerdesk
