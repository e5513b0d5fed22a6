#include "PreviewExtension/Builder/PreviewSandbox.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/landlock.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace tinkerdesk::PreviewSandbox {

namespace {

// The filesystem rights are contiguous bits from bit 0: thirteen in ABI 1,
// "refer" in 2, "truncate" in 3, "ioctl_dev" in 5. A later ABI may add more,
// which the kernel accepts and older ones refuse, so the set is widened
// while the kernel takes it.
constexpr std::uint64_t readFileRight = 1ull << 2;  // LANDLOCK_ACCESS_FS_READ_FILE

std::uint64_t rightsForABI(int abi) {
    const int bits = abi >= 5 ? 16 : abi >= 3 ? 15 : abi == 2 ? 14 : 13;
    return (1ull << bits) - 1;
}

int createRuleset(std::uint64_t handled) {
    landlock_ruleset_attr attr{};
    attr.handled_access_fs = handled;
    return static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
}

// Every right of the running kernel: the ABI's, and any newer bits it takes.
int rulesetOfEveryRight(int abi) {
    std::uint64_t handled = rightsForABI(abi);
    int ruleset = createRuleset(handled);
    while (ruleset >= 0 && handled != ~0ull) {
        const std::uint64_t wider = (handled << 1) | 1;
        const int next = createRuleset(wider);
        if (next < 0) break;
        ::close(ruleset);
        ruleset = next;
        handled = wider;
    }
    return ruleset;
}

bool enterLandlock(int fileDescriptor, std::string& note) {
    const int abi = landlockABI();
    if (abi <= 0) {
        note = "Landlock is not available: the preview builder can read other files.";
        return false;
    }
    const int ruleset = rulesetOfEveryRight(abi);
    if (ruleset < 0) {
        note = std::string("Landlock refused the ruleset (") + std::strerror(errno) +
               "): the preview builder can read other files.";
        return false;
    }
    landlock_path_beneath_attr rule{};
    rule.allowed_access = readFileRight;
    rule.parent_fd = fileDescriptor;
    bool entered = ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0 &&
                   ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    if (!entered)
        note = std::string("Landlock could not be entered (") + std::strerror(errno) +
               "): the preview builder can read other files.";
    ::close(ruleset);
    return entered;
}

bool enterSeccomp(std::string& note) {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    bool entered = filter != nullptr;
    for (const int call : {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(execve),
                           SCMP_SYS(execveat), SCMP_SYS(ptrace)})
        entered = entered && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
    // The filter is loaded after no-new-privileges, so no capability is needed.
    const int loaded = entered ? seccomp_load(filter) : -1;
    entered = entered && loaded == 0;
    if (!entered)
        note = std::string("seccomp is not available (") + std::strerror(loaded < 0 ? -loaded : ENOSYS) +
               "): the preview builder can open sockets and start programs.";
    if (filter) seccomp_release(filter);
    return entered;
}

}  // namespace

int landlockABI() noexcept {
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi > 0 ? static_cast<int>(abi) : 0;
}

bool hasSeccomp() noexcept { return ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0 || errno != EINVAL; }

Outcome enter(int fileDescriptor) {
    Outcome outcome;
    outcome.noNewPrivileges = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    if (!outcome.noNewPrivileges)
        outcome.notes.push_back(std::string("No-new-privileges could not be set (") + std::strerror(errno) + ").");
    std::string note;
    outcome.landlock = outcome.noNewPrivileges && enterLandlock(fileDescriptor, note);
    if (!outcome.landlock) outcome.notes.push_back(note.empty() ? "Landlock needs no-new-privileges." : note);
    note.clear();
    outcome.seccomp = outcome.noNewPrivileges && enterSeccomp(note);
    if (!outcome.seccomp) outcome.notes.push_back(note.empty() ? "seccomp needs no-new-privileges." : note);
    return outcome;
}

}  // namespace tinkerdesk::PreviewSandbox
