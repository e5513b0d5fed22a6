// tinkerdesk-script-host: runs one user script for the script engine, which
// starts it with the run on standard input and reads the result from
// standard output. The only program that links JavaScriptCore.

#include <unistd.h>

#include "TinkerdeskKit/Scripts/Host/ScriptHost.h"

int main() {
    const int status = tinkerdesk::ScriptHost::serve(STDIN_FILENO, STDOUT_FILENO);
    // Straight out: a script thread may still be running after a time-out,
    // and nothing of the run needs tearing down.
    _exit(status);
}
