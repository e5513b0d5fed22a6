#pragma once
// The restrictions the preview builder runs under once it knows its file:
// no new privileges, a Landlock ruleset under which only that one file can be
// read, and a seccomp filter under which no socket can be made or connected,
// no program started and no process traced. A kernel without Landlock or
// seccomp gets the builder without that restriction, and the outcome says so.

#include <string>
#include <vector>

namespace tinkerdesk::PreviewSandbox {

struct Outcome {
    bool noNewPrivileges = false;
    bool landlock = false;
    bool seccomp = false;
    // One sentence for each restriction that could not be entered.
    std::vector<std::string> notes;
};

// The highest Landlock ABI the kernel offers; 0 without Landlock.
int landlockABI() noexcept;
// Whether the kernel filters system calls with seccomp.
bool hasSeccomp() noexcept;

// Enters every restriction the kernel offers, for the rest of the process.
// fileDescriptor is the file to be read, open with O_PATH (links followed).
Outcome enter(int fileDescriptor);

}  // namespace tinkerdesk::PreviewSandbox
