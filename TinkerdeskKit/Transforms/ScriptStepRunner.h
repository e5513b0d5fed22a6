#pragma once
// How a pipeline reaches user scripts without linking a JavaScript engine:
// the caller hands the transform runner a function that runs the script of
// a given name over a text. Where user scripts are not available there is no
// function at all, and script steps fail with a message of their own.

#include <functional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// Runs the user script named `scriptName` over `input`. The error is the
// text a user is shown (a script's own exception, a time-out, a missing
// script). May be called from any thread.
using ScriptStepRunner =
    std::function<Expected<std::string, std::string>(std::string_view scriptName, std::string_view input)>;

}  // namespace tinkerdesk
