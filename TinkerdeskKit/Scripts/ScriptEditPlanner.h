#pragma once
// Decides how many passes of a script's main run over a document, what each
// pass sees, and how their results merge into one outcome with new
// selections (all in UTF-16 code units).

#include <vector>

#include "TinkerdeskKit/Scripts/ScriptTypes.h"

namespace tinkerdesk::ScriptEditPlanner {

// Sorted by location (stable), clipped to 0...length, empty and overlapping
// ranges dropped (the later of two overlapping ranges goes).
std::vector<ScriptTextRange> normalized(const std::vector<ScriptTextRange>& ranges, std::int64_t length);

Expected<ScriptOutcome, ScriptError> run(const ScriptDocument& document, const ScriptPassFunction& pass);

}  // namespace tinkerdesk::ScriptEditPlanner
