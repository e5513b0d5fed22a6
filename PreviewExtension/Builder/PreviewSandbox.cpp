#include "PreviewExtension/Builder/PreviewSandbox.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/landlock.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

// Older kernel headers (Debian 12's are 6.1) know only the file rights; the
// values are the kernel's and never change.
#ifndef LANDLOCK_ACCESS_NET_BIND_TCP
#define LANDLOCK_ACCESS_NET_BIND_TCP (1ull << 0)
#endif
#ifndef LANDLOCK_ACCESS_NET_CONNECT_TCP
#define LANDLOCK_ACCESS_NET_CONNECT_TCP (1ull << 1)
#endif
#ifndef LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET
#define LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET (1ull << 0)
#endif
#ifndef LANDLOCK_SCOPE_SIGNAL
#define LANDLOCK_SCOPE_SIGNAL (1ull << 1)
#endif

// GCC says so with a macro, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define TINKERDESK_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TINKERDESK_SANITIZED_BUILD 1
#endif
#endif
#ifndef TINKERDESK_SANITIZED_BUILD
#define TINKERDESK_SANITIZED_BUILD 0
#endif

namespace tinkerdesk::PreviewSandbox {

namespace {

// The ruleset's attributes as ABI 6 has them; the header's struct may stop
// after the file rights. The kernel is given only as much of it as its ABI
// reads.
struct RulesetAttributes {
    std::uint64_t handledAccessFs = 0;
    std::uint64_t handledAccessNet = 0;
    std::uint64_t scoped = 0;
};

constexpr int networkABI = 4;
constexpr int scopesABI = 6;

// The filesystem rights are contiguous bits from bit 0: thirteen in ABI 1,
// "refer" in 2, "truncate" in 3, "ioctl_dev" in 5. A later ABI may add more
// rights of each kind, which the kernel accepts and older ones refuse, so
// each set is widened while the kernel takes it: a handled right that no
// rule grants is refused.
constexpr std::uint64_t readFileRight = 1ull << 2;  // LANDLOCK_ACCESS_FS_READ_FILE

RulesetAttributes rightsForABI(int abi) {
    const int fileBits = abi >= 5 ? 16 : abi >= 3 ? 15 : abi == 2 ? 14 : 13;
    RulesetAttributes attributes;
    attributes.handledAccessFs = (1ull << fileBits) - 1;
    if (abi >= networkABI) attributes.handledAccessNet = LANDLOCK_ACCESS_NET_BIND_TCP | LANDLOCK_ACCESS_NET_CONNECT_TCP;
    if (abi >= scopesABI) attributes.scoped = LANDLOCK_SCOPE_ABSTRACT_UNIX_SOCKET | LANDLOCK_SCOPE_SIGNAL;
    return attributes;
}

std::size_t attributesSize(int abi) {
    if (abi >= scopesABI) return sizeof(RulesetAttributes);
    if (abi >= networkABI) return offsetof(RulesetAttributes, scoped);
    return offsetof(RulesetAttributes, handledAccessNet);
}

int createRuleset(const RulesetAttributes& attributes, std::size_t size) {
    return static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, size, 0));
}

// Every right of the running kernel: the ABI's, and any newer bits it takes.
int rulesetOfEveryRight(int abi) {
    RulesetAttributes handled = rightsForABI(abi);
    const std::size_t size = attributesSize(abi);
    int ruleset = createRuleset(handled, size);
    for (std::uint64_t RulesetAttributes::*field :
         {&RulesetAttributes::handledAccessFs, &RulesetAttributes::handledAccessNet, &RulesetAttributes::scoped}) {
        // A kind of right this ABI does not know stays empty.
        while (ruleset >= 0 && handled.*field != 0 && handled.*field != ~0ull) {
            RulesetAttributes wider = handled;
            wider.*field = (handled.*field << 1) | 1;
            const int next = createRuleset(wider, size);
            if (next < 0) break;
            ::close(ruleset);
            ruleset = next;
            handled = wider;
        }
    }
    return ruleset;
}

bool enterLandlock(int fileDescriptor, Outcome& outcome, std::string& note) {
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
    const bool entered = ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0 &&
                         ::syscall(SYS_landlock_restrict_self, ruleset, 0) == 0;
    if (!entered)
        note = std::string("Landlock could not be entered (") + std::strerror(errno) +
               "): the preview builder can read other files.";
    ::close(ruleset);
    outcome.landlockNetwork = entered && abi >= networkABI;
    outcome.landlockScopes = entered && abi >= scopesABI;
    return entered;
}

bool writeWhole(const char* path, std::string_view text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int error = errno;
    ::close(fd);
    errno = error;
    return written;
}

// Whether the directory holds nothing but "." and "..".
bool isEmptyDirectory(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    alignas(dirent64) char buffer[1024];
    bool empty = true;
    for (long n; empty && (n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0;)
        for (long offset = 0; offset < n;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") empty = false;
            offset += entry->d_reclen;
        }
    ::close(fd);
    return empty;
}

// A user namespace of the builder's own, holding a mount namespace whose
// root is a fresh read-only tmpfs: the directories of the system, the
// user's home and /proc are gone from every path. The new file system is
// mounted over a directory every system has, then made the root, and the
// old root detached beneath it. The builder keeps its own user and group
// ids inside, so the file it holds open stays its own.
bool enterEmptyRoot(std::string& note) {
    auto refuse = [&note](const char* step) {
        note = std::string("The preview builder's root could not be emptied (") + step + ": " + std::strerror(errno) +
               "): it can learn whether other paths exist.";
        return false;
    };
    const std::string user = std::to_string(::geteuid());
    const std::string group = std::to_string(::getegid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return refuse("unshare");
    if (!writeWhole("/proc/self/setgroups", "deny") || !writeWhole("/proc/self/uid_map", user + " " + user + " 1\n") ||
        !writeWhole("/proc/self/gid_map", group + " " + group + " 1\n"))
        return refuse("the namespace's ids");
    // Nothing mounted here reaches the namespace the builder came from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return refuse("mount");
    const char* place = nullptr;
    for (const char* candidate : {"/tmp", "/mnt", "/dev"})
        if (::mount("tinkerdesk-preview", candidate, "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC,
                    "size=4k,mode=0555") == 0) {
            place = candidate;
            break;
        }
    if (!place) return refuse("mount");
    // pivot_root with both places the same directory stacks the old root on
    // the new one, where a lazy unmount takes it away (pivot_root(2)).
    if (::chdir(place) != 0) return refuse("chdir");
    if (::syscall(SYS_pivot_root, ".", ".") != 0) return refuse("pivot_root");
    if (::umount2(".", MNT_DETACH) != 0) return refuse("umount2");
    if (::chdir("/") != 0) return refuse("chdir");
    if (!isEmptyDirectory("/")) {
        errno = ENOTEMPTY;
        return refuse("the new root");
    }
    // The capabilities the new namespace gave go again: nothing after this
    // needs them.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capset, &header, none) != 0) return refuse("capset");
    return true;
}

// The calls the builder makes once sandboxed, as strace shows them over
// every kind of file (whole, and by its head past 5 MB): reading its file,
// glibc's malloc, one write of its record, the end. Beside them the calls
// the same libraries make on paths the fixtures do not take (realloc of a
// mapped block, the C library's locks and clocks, abort), and their names
// on other architectures; a name the architecture lacks is left out. Not
// here, and so refused: every socket call, io_uring, clone and fork, exec,
// ptrace and process_vm_*, memfd_create, userfaultfd, perf_event_open,
// bpf, ioctl, kill to anyone, and fcntl's owner and lease commands.
constexpr const char* plainCalls[] = {
    // The file, by its descriptor; which file can be opened is Landlock's.
    "read", "pread64", "readv", "lseek", "_llseek", "close", "fstat", "fstat64",
    // Memory: brk and anonymous mappings, returned and advised.
    "brk", "munmap", "mremap", "madvise",
    // The C library's locks, clocks and randomness.
    "futex", "futex_time64", "sched_yield", "clock_gettime", "clock_gettime64", "gettimeofday", "getrandom",
    "nanosleep", "clock_nanosleep", "clock_nanosleep_time64",
    // Signals: the handlers' return, and what abort() does before its tgkill.
    "rt_sigreturn", "sigreturn", "rt_sigprocmask", "rt_sigaction", "restart_syscall", "getpid", "gettid",
    // The sanitizers' runtime looks at its signal stack on every throw.
    "sigaltstack",
    // The end.
    "exit", "exit_group",
};

// Allows the call (none when the architecture lacks it) under conditions
// that must all hold. A rule libseccomp does not take leaves its call
// refused, which fails closed.
void allow(scmp_filter_ctx filter, const char* name, std::initializer_list<scmp_arg_cmp> conditions = {}) {
    const int call = seccomp_syscall_resolve_name(name);
    if (call < 0) return;
    seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, call, static_cast<unsigned>(conditions.size()),
                           conditions.size() ? conditions.begin() : nullptr);
}

// An int argument compared whole, whatever the upper half of its register.
scmp_arg_cmp intArgument(unsigned argument, std::uint32_t value) {
    return scmp_arg_cmp{argument, SCMP_CMP_MASKED_EQ, 0xffffffffu, value};
}
// Every bit of mask clear in the argument.
scmp_arg_cmp bitsClear(unsigned argument, std::uint64_t mask) {
    return scmp_arg_cmp{argument, SCMP_CMP_MASKED_EQ, mask, 0};
}
// Every bit of mask set in the argument.
scmp_arg_cmp bitsSet(unsigned argument, std::uint64_t mask) {
    return scmp_arg_cmp{argument, SCMP_CMP_MASKED_EQ, mask, mask};
}
// A descriptor, not AT_FDCWD or any other negative int, whatever the
// upper half of its register (the kernel reads the lower half).
scmp_arg_cmp descriptorArgument(unsigned argument) { return bitsClear(argument, 0x80000000u); }

// Refuses the call as a kernel without it would, so that a library falls
// back to the calls allowed here.
void refuseAsMissing(scmp_filter_ctx filter, const char* name) {
    const int call = seccomp_syscall_resolve_name(name);
    if (call >= 0) seccomp_rule_add_array(filter, SCMP_ACT_ERRNO(ENOSYS), call, 0, nullptr);
}

void addRules(scmp_filter_ctx filter, int answerPipe) {
    for (const char* name : plainCalls) allow(filter, name);
    // An open descriptor's status, the way glibc's fstat asks for it
    // (newfstatat(fd, "", AT_EMPTY_PATH)). The path cannot be checked, so
    // one beside the flag is looked up, in the empty root; from AT_FDCWD
    // it could be a relative one, and is refused. Every other status and
    // path look-up (stat, lstat, access, readlink, statfs) is refused;
    // statx as missing, so the C library falls back to this one.
    for (const char* name : {"newfstatat", "fstatat64"})
        allow(filter, name, {descriptorArgument(0), bitsSet(3, AT_EMPTY_PATH)});
    refuseAsMissing(filter, "statx");
    // Opening for reading only: making, truncating or writing a file is
    // refused here as well as by Landlock. O_PATH is refused too: Landlock
    // does not check it, and it would tell what a path names. openat2
    // keeps its flags where a filter cannot read them, and is missing.
    // (The sanitizers' runtime opens with open where the architecture has it.)
    constexpr std::uint64_t refusedFlags = O_ACCMODE | O_CREAT | O_TRUNC | O_PATH;
    allow(filter, "openat", {bitsClear(2, refusedFlags)});
    allow(filter, "open", {bitsClear(1, refusedFlags)});
    refuseAsMissing(filter, "openat2");
    // A descriptor's own flags, but no owner: F_SETOWN would have the
    // kernel signal another process when the descriptor is ready.
    for (const char* name : {"fcntl", "fcntl64"})
        for (const std::uint32_t command : {F_GETFD, F_SETFD, F_GETFL, F_SETFL})
            allow(filter, name, {intArgument(1, command)});
    // No new code: a mapping is never made or turned executable.
    for (const char* name : {"mmap", "mmap2", "mprotect"}) allow(filter, name, {bitsClear(2, PROT_EXEC)});
    // Writes go down the answer pipe and to standard error, nowhere else.
    for (const char* name : {"write", "writev"}) {
        allow(filter, name, {intArgument(0, STDERR_FILENO)});
        if (answerPipe >= 0 && answerPipe != STDERR_FILENO)
            allow(filter, name, {intArgument(0, static_cast<std::uint32_t>(answerPipe))});
    }
#if TINKERDESK_SANITIZED_BUILD
    // The sanitizers' runtime checks whether memory is readable by writing it
    // into a pipe of its own (UBSan's type check does so on virtual calls);
    // refused, each such call would be reported as a fault. A pipe reaches
    // nothing outside the process, and standard input and output stay shut.
    for (const char* name : {"pipe", "pipe2"}) allow(filter, name);
    for (const char* name : {"write", "writev"})
        allow(filter, name, {scmp_arg_cmp{0, SCMP_CMP_GT, STDERR_FILENO, 0}});
#endif
    // abort() signals its own thread. tgkill's first argument is the thread
    // group, so only the builder's own threads can be reached.
    allow(filter, "tgkill", {intArgument(0, static_cast<std::uint32_t>(::getpid()))});
}

bool enterSeccomp(int answerPipe, std::string& note) {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ERRNO(EPERM));
    int failure = ENOMEM;
    if (filter) {
        addRules(filter, answerPipe);
        // Loaded after no-new-privileges, so no capability is needed.
        failure = -seccomp_load(filter);
        seccomp_release(filter);
    }
    if (failure != 0)
        note = std::string("seccomp is not available (") + std::strerror(failure) +
               "): the preview builder can open sockets and start programs.";
    return failure == 0;
}

bool has(Layers layers, Layers layer) {
    return (static_cast<unsigned>(layers) & static_cast<unsigned>(layer)) != 0;
}

}  // namespace

int landlockABI() noexcept {
    const long abi = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return abi > 0 ? static_cast<int>(abi) : 0;
}

bool hasSeccomp() noexcept { return ::prctl(PR_GET_SECCOMP, 0, 0, 0, 0) >= 0 || errno != EINVAL; }

Outcome enter(int fileDescriptor, int answerPipe, Layers layers) {
    Outcome outcome;
    outcome.noNewPrivileges = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0;
    if (!outcome.noNewPrivileges)
        outcome.notes.push_back(std::string("No-new-privileges could not be set (") + std::strerror(errno) + ").");
    std::string note;
    // First: Landlock forbids changing the mounts, and the filter the calls.
    if (has(layers, Layers::emptyRoot)) {
        outcome.emptyRoot = enterEmptyRoot(note);
        if (!outcome.emptyRoot) outcome.notes.push_back(note);
        note.clear();
    }
    if (has(layers, Layers::landlock)) {
        outcome.landlock = outcome.noNewPrivileges && enterLandlock(fileDescriptor, outcome, note);
        if (!outcome.landlock) outcome.notes.push_back(note.empty() ? "Landlock needs no-new-privileges." : note);
        note.clear();
    }
    if (has(layers, Layers::seccomp)) {
        outcome.seccomp = outcome.noNewPrivileges && enterSeccomp(answerPipe, note);
        if (!outcome.seccomp) outcome.notes.push_back(note.empty() ? "seccomp needs no-new-privileges." : note);
    }
    return outcome;
}

}  // namespace tinkerdesk::PreviewSandbox
