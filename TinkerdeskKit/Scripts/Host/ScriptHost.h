#pragma once
// The inside of the script helper program: one run of a user script in this
// process, on a JavaScript context of its own on an 8 MiB thread, with the
// native bridge, the module loader, the prelude and the edit planner.

#include "TinkerdeskKit/Scripts/ScriptHostProtocol.h"

namespace tinkerdesk::ScriptHost {

// Whether JavaScriptCore's hard execution limit is available in this process.
bool supportsHardTimeout();

// The run itself: waits for the script thread at most the time limit plus one
// second. After a time-out the thread is left running; the process is
// expected to end soon after.
ScriptHostProtocol::Result run(const ScriptHostProtocol::Request& request);

// The helper program's whole life: reads one request from input, watches the
// process's resident size (ending it with memoryExitStatus past the cap),
// runs the request and writes the result to output. Returns the exit status.
int serve(int input, int output);

}  // namespace tinkerdesk::ScriptHost
