// tinkerdesk-script-host: runs one user script for the script engine, which
// starts it with the run on standard input and reads the result from
// standard output. The only program that links JavaScriptCore.

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "TinkerdeskKit/Scripts/Host/ScriptHost.h"

int main(int argc, char** argv) {
    // The engine asks once whether runs can be stopped by the hard limit.
    if (argc == 2 && std::string_view(argv[1]) == "--supports-hard-timeout") {
        std::fputs(tinkerdesk::ScriptHost::supportsHardTimeout() ? "yes\n" : "no\n", stdout);
        std::fflush(stdout);
        _exit(0);
    }
    const int status = tinkerdesk::ScriptHost::serve(STDIN_FILENO, STDOUT_FILENO);
    // Straight out: a script thread may still be running after a time-out,
    // and nothing of the run needs tearing down.
    _exit(status);
}
