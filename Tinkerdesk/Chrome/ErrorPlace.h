#pragma once
// Whether an engine's error points at a place in its input. The engines'
// error record always carries a line and a column, and the size refusal
// ("Input is 66 MB — the limit for live conversion is 64 MB.") fills in
// line 1, column 1 because it must; it is about the input as a whole, so
// the screens show it with no place: no "Ln" chip, no mark on line 1, no
// location in the status line.

#include <string_view>

#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

// The size refusal's message, with or without advice after it.
bool isSizeRefusal(std::string_view message);

bool pointsAtPlace(const SourceError& error);

}  // namespace tinkerdesk
