#pragma once
// The restrictions the preview builder runs under once it knows its file, so
// that a parser taken over by a crafted file can reach nothing but its
// answer pipe:
// - no new privileges;
// - an empty root: a user and mount namespace of its own whose root is an
//   empty read-only file system, so that no path, absolute or relative,
//   names anything (the calls that look paths up cannot be filtered by
//   their path, which a seccomp filter cannot read);
// - a Landlock ruleset under which only that one file can be read, and,
//   where the kernel has them, no TCP port bound or connected, no abstract
//   Unix socket outside the sandbox connected and no process outside it
//   signalled;
// - a seccomp allow-list of the system calls the builder makes; every other
//   call fails with EPERM (io_uring, every socket call, exec, tracing,
//   signals to other processes, executable mappings among them), every
//   look-up of a path's status, link or file system, and every open with
//   O_PATH (which Landlock does not check). The status of an open
//   descriptor stays allowed, as glibc's fstat asks it: newfstatat with
//   AT_EMPTY_PATH on a descriptor; with the root empty, a path given
//   beside that flag finds nothing.
// Landlock and seccomp refuse independently: either one alone keeps the
// builder off the network. A kernel without user namespaces, Landlock or
// seccomp gets the builder without that restriction, and the outcome says
// so. Everything the builder needs to know about its file is learned, and
// the file opened, before it enters.

#include <string>
#include <vector>

namespace tinkerdesk::PreviewSandbox {

struct Outcome {
    bool noNewPrivileges = false;
    // No path names anything.
    bool emptyRoot = false;
    // The file rights.
    bool landlock = false;
    // TCP bind and connect (Landlock ABI 4 on).
    bool landlockNetwork = false;
    // Abstract Unix sockets and signals (Landlock ABI 6 on).
    bool landlockScopes = false;
    bool seccomp = false;
    // One sentence for each restriction that could not be entered.
    std::vector<std::string> notes;
};

// The builder enters all; a test enters one alone to see that it refuses
// by itself.
enum class Layers : unsigned { landlock = 1, seccomp = 2, both = 3, emptyRoot = 4, all = 7 };

// The highest Landlock ABI the kernel offers; 0 without Landlock.
int landlockABI() noexcept;
// Whether the kernel filters system calls with seccomp.
bool hasSeccomp() noexcept;

// Enters the restrictions the kernel offers, for the rest of the process,
// which must have one thread (a user namespace is entered by the process
// whole). fileDescriptor is the file to be read, open with O_PATH (links
// followed) or for reading; with the empty root it can no longer be opened
// by its path, so the builder holds it open for reading beforehand.
// answerPipe is the one descriptor besides standard error that may be
// written (-1 for none).
Outcome enter(int fileDescriptor, int answerPipe, Layers layers = Layers::all);

}  // namespace tinkerdesk::PreviewSandbox
