#pragma once
// The JavaScript every script context evaluates first (console, the native
// bridge, require and the pass function __tdRun) and the reader of the pass
// record __tdRun returns as JSON text.

#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptTypes.h"

namespace tinkerdesk::ScriptRuntime {

std::string_view prelude();

// Fails with "The script produced a result that couldn't be read" when the
// text is not a JSON object of the pass record's form.
Expected<ScriptPass, ScriptError> decodePass(std::string_view json);

}  // namespace tinkerdesk::ScriptRuntime
