#pragma once
// JavaScriptCore's execution time limit: exported by Debian's library but
// left out of its public headers. These are the prototypes as the library
// defines them; the functions are looked up at run time (dlsym), never linked
// by name, so a library without them still loads.

#include <JavaScriptCore/JavaScript.h>

extern "C" {
typedef bool (*JSShouldTerminateCallback)(JSContextRef ctx, void* context);
void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit, JSShouldTerminateCallback callback,
                                         void* context);
void JSContextGroupClearExecutionTimeLimit(JSContextGroupRef group);
}
