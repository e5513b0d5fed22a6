#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PreviewExtension/Builder/PreviewSandbox.h"

extern char** environ;

namespace tinkerdesk {
namespace {

std::string write(const QTemporaryDir& dir, const char* name, const char* text) {
    const std::string path = dir.filePath(QString::fromUtf8(name)).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// What a process that entered the sandbox may still do, one bit per check
// that held.
enum Check : int {
    readsItsFile = 1 << 0,
    otherFileRefused = 1 << 1,
    unixSocketRefused = 1 << 2,
    inetSocketRefused = 1 << 3,
    programRefused = 1 << 4,
    allHeld = (1 << 5) - 1,
};

TEST(PreviewSandbox, OnlyTheOneFileIsReadableAndNoSocketOrProgram) {
    if (PreviewSandbox::landlockABI() <= 0) GTEST_SKIP() << "the kernel has no Landlock (landlock_create_ruleset)";
    if (!PreviewSandbox::hasSeccomp()) GTEST_SKIP() << "the kernel has no seccomp filter";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string mine = write(dir, "x.json", "{}");
    const std::string other = write(dir, "other.json", "[]");
    ASSERT_EQ(::access(other.c_str(), R_OK), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Landlock and seccomp: with the empty root as well, no path would
        // name the file.
        const int target = ::open(mine.c_str(), O_PATH | O_CLOEXEC);
        const PreviewSandbox::Outcome outcome = PreviewSandbox::enter(target, -1, PreviewSandbox::Layers::both);
        if (!outcome.landlock || !outcome.seccomp || !outcome.noNewPrivileges) ::_exit(100);
        int held = 0;
        const int own = ::open(mine.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        if (own >= 0 && ::read(own, &byte, 1) == 1 && byte == '{') held |= readsItsFile;
        errno = 0;
        if (::open(other.c_str(), O_RDONLY | O_CLOEXEC) < 0 && errno == EACCES) held |= otherFileRefused;
        errno = 0;
        if (::socket(AF_UNIX, SOCK_STREAM, 0) < 0 && errno == EPERM) held |= unixSocketRefused;
        errno = 0;
        if (::socket(AF_INET, SOCK_STREAM, 0) < 0 && errno == EPERM) held |= inetSocketRefused;
        char* const arguments[] = {const_cast<char*>("true"), nullptr};
        errno = 0;
        if (::execv("/bin/true", arguments) < 0 && errno == EPERM) held |= programRefused;
        ::_exit(held);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_NE(WEXITSTATUS(status), 100) << "the sandbox was not entered";
    EXPECT_EQ(WEXITSTATUS(status), allHeld) << "held: " << WEXITSTATUS(status);

    // This process entered nothing.
    const int stillOpen = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(stillOpen, 0);
    if (stillOpen >= 0) ::close(stillOpen);
}

// A listener on 127.0.0.1 and one on an abstract Unix name, for the probe
// to reach; neither is ever accepted from, so every connection that got
// through waits in its queue.
class Listeners {
public:
    Listeners() {
        tcp_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (tcp_ < 0 || ::bind(tcp_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(tcp_, 8) != 0 || ::getsockname(tcp_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        unixName_ = "tinkerdesk-sandbox-probe-" + std::to_string(::getpid()) + "-" + std::to_string(port_);
        unix_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un named{};
        named.sun_family = AF_UNIX;
        std::memcpy(named.sun_path + 1, unixName_.data(), unixName_.size());
        const auto namedSize = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + unixName_.size());
        ready_ = unix_ >= 0 && ::bind(unix_, reinterpret_cast<sockaddr*>(&named), namedSize) == 0 &&
                 ::listen(unix_, 8) == 0;
    }
    ~Listeners() {
        if (tcp_ >= 0) ::close(tcp_);
        if (unix_ >= 0) ::close(unix_);
    }
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    bool ready() const { return ready_; }
    int port() const { return port_; }
    const std::string& unixName() const { return unixName_; }

    // The connections made so far (a connect returns once its connection
    // is queued, so after the probe has ended they are all here).
    int accepted() {
        int count = 0;
        for (const int listener : {tcp_, unix_})
            for (int connection; (connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++count)
                ::close(connection);
        return count;
    }

private:
    int tcp_ = -1, unix_ = -1, port_ = 0;
    std::string unixName_;
    bool ready_ = false;
};

// Something of this process for the probe to try to read.
const char parentSecret[] = "parent";

struct ProbeRun {
    int status = -1;
    std::map<std::string, long> results;  // each probe's 0 or errno
};

// The probe, its answer pipe on descriptor 3 as the builder's is.
ProbeRun runProbe(const char* layers, const QTemporaryDir& dir, Listeners& listeners) {
    const std::string file = write(dir, "mine.json", "{}");
    const std::string other = write(dir, "other.json", "[]");
    const std::string link = dir.filePath(QStringLiteral("link.json")).toStdString();
    std::error_code linkError;
    std::filesystem::create_symlink(other, link, linkError);
    const std::string created = dir.filePath(QStringLiteral("created.json")).toStdString();
    char address[32];
    std::snprintf(address, sizeof address, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(parentSecret)));
    const std::string port = std::to_string(listeners.port());
    const std::string parent = std::to_string(::getpid());
    const char* arguments[] = {TINKERDESK_PREVIEW_SANDBOX_PROBE, layers, file.c_str(), other.c_str(), link.c_str(),
                               created.c_str(), port.c_str(), listeners.unixName().c_str(), parent.c_str(),
                               address, nullptr};
    ProbeRun run;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, arguments[0], &actions, nullptr, const_cast<char* const*>(arguments),
                                      environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    if (spawned != 0) return run;
    while (::waitpid(child, &run.status, 0) < 0 && errno == EINTR) {
    }
    std::istringstream lines(output);
    std::string name;
    for (long result = 0; lines >> name >> result;) run.results[name] = result;
    return run;
}

// A call the probe makes that the sandbox must refuse, and which layer
// refuses it by itself: seccomp with its errno (EPERM, or ENOSYS for a call
// refused as missing), Landlock from the ABI that brought its right, with
// its own errno, and the empty root, where the path names nothing, with
// ENOENT.
struct Refusal {
    const char* probe;
    int seccompError;  // 0: seccomp lets it through
    int landlockABI;   // 0: Landlock does not refuse it
    int landlockError;
    bool byEmptyRoot;
};

constexpr Refusal refusals[] = {
    {"otherFile", 0, 1, EACCES, true},
    {"createFile", EPERM, 1, EACCES, true},
    {"exec", EPERM, 1, EACCES, true},
    {"ptraceParent", EPERM, 1, EPERM, false},
    {"processVmRead", EPERM, 1, EPERM, false},
    {"tcpConnect", EPERM, 4, EACCES, false},
    {"tcpBind", EPERM, 4, EACCES, false},
    {"ioUringConnect", EPERM, 4, EACCES, false},
    {"unixConnect", EPERM, 6, EPERM, false},
    {"signalParent", EPERM, 6, EPERM, false},
    {"signalOwner", EPERM, 0, 0, false},
    {"inetSocket", EPERM, 0, 0, false},
    {"ioUringSetup", EPERM, 0, 0, false},
    {"mmapExec", EPERM, 0, 0, false},
    {"mprotectExec", EPERM, 0, 0, false},
    {"writeElsewhere", EPERM, 0, 0, false},
    {"memfdCreate", EPERM, 0, 0, false},
    {"userfaultfd", EPERM, 0, 0, false},
    {"perfEventOpen", EPERM, 0, 0, false},
    {"bpf", EPERM, 0, 0, false},
    // Whether another path exists, and what it is: Landlock does not look
    // at these, and seccomp cannot read the path of the one it must let
    // through, so an absolute path beside AT_EMPTY_PATH meets only the
    // empty root.
    {"statOther", EPERM, 0, 0, true},
    {"statOtherBesideDescriptor", 0, 0, 0, true},
    {"statxOther", ENOSYS, 0, 0, true},
    {"openPathOther", EPERM, 0, 0, true},
    {"openat2PathOther", ENOSYS, 0, 0, true},
    {"accessOther", EPERM, 0, 0, true},
    {"faccessat2Other", EPERM, 0, 0, true},
    {"readlinkOther", EPERM, 0, 0, true},
    {"statfsOther", EPERM, 0, 0, true},
};

// What the sandbox leaves: its own file, read and looked at through the
// descriptor it opened before, and signalling itself (abort()).
constexpr const char* stillAllowed[] = {"ownFile", "fstatOwnFile", "signalSelf"};

long resultOf(const ProbeRun& run, const char* probe) {
    const auto found = run.results.find(probe);
    return found == run.results.end() ? -1 : found->second;
}

// Unsandboxed, the probe's calls reach their targets: a refusal under the
// sandbox is the sandbox's doing, not a probe that cannot connect.
TEST(PreviewSandboxProbe, UnsandboxedItsCallsReachTheirTargets) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Listeners listeners;
    ASSERT_TRUE(listeners.ready());
    const ProbeRun run = runProbe("none", dir, listeners);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    for (const char* probe : {"ownFile", "fstatOwnFile", "signalSelf", "otherFile", "createFile", "inetSocket",
                              "tcpConnect", "tcpBind", "unixConnect", "signalParent", "mmapExec", "mprotectExec",
                              "writeElsewhere", "statOther", "statOtherBesideDescriptor", "statxOther", "openPathOther",
                              "openat2PathOther", "accessOther", "faccessat2Other", "readlinkOther", "statfsOther"})
        EXPECT_EQ(resultOf(run, probe), 0) << probe;
    // A kernel may have io_uring switched off; where it is on, its socket
    // connects too.
    const bool ring = resultOf(run, "ioUringSetup") == 0;
    if (ring) {
        EXPECT_EQ(resultOf(run, "ioUringConnect"), 0);
    }
    EXPECT_EQ(listeners.accepted(), ring ? 3 : 2);
    EXPECT_TRUE(std::filesystem::exists(dir.filePath(QStringLiteral("created.json")).toStdString()));
}

struct LayerCase {
    const char* name;
    bool seccomp;
    bool landlock;
    bool emptyRoot;
};

void PrintTo(const LayerCase& layer, std::ostream* out) { *out << layer.name; }

class PreviewSandboxLayer : public ::testing::TestWithParam<LayerCase> {};

// Inside the sandbox, each layer alone, Landlock and seccomp together, and
// all of them as the builder enters them: every call a layer is for fails,
// the listeners see no connection and no file is made, while the builder's
// own file and abort() still work. With all of them every call is refused.
TEST_P(PreviewSandboxLayer, RefusesEveryCallItIsFor) {
    const LayerCase& layer = GetParam();
    const int abi = PreviewSandbox::landlockABI();
    if (layer.seccomp && !PreviewSandbox::hasSeccomp()) GTEST_SKIP() << "the kernel has no seccomp filter";
    if (layer.landlock && !layer.seccomp && abi <= 0)
        GTEST_SKIP() << "the kernel has no Landlock (landlock_create_ruleset)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Listeners listeners;
    ASSERT_TRUE(listeners.ready());
    const ProbeRun run = runProbe(layer.name, dir, listeners);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;

    if (layer.seccomp) {
        EXPECT_EQ(resultOf(run, "entered.seccomp"), 1);
    }
    // A kernel may keep user namespaces from unprivileged users (the
    // probe's standard error says why); then only the other layers hold.
    const bool rootEmptied = layer.emptyRoot && resultOf(run, "entered.emptyRoot") == 1;
    std::vector<std::string> unchecked;
    if (layer.emptyRoot && !rootEmptied) unchecked.push_back("the empty root (no user namespace here)");
    if (layer.landlock) {
        EXPECT_EQ(resultOf(run, "entered.landlock"), abi > 0 ? 1 : 0);
        EXPECT_EQ(resultOf(run, "entered.landlockNetwork"), abi >= 4 ? 1 : 0);
        EXPECT_EQ(resultOf(run, "entered.landlockScopes"), abi >= 6 ? 1 : 0);
    }
    for (const char* probe : stillAllowed) EXPECT_EQ(resultOf(run, probe), 0) << probe;
    const bool everyLayer = layer.seccomp && layer.landlock && layer.emptyRoot;
    for (const Refusal& refusal : refusals) {
        const long result = resultOf(run, refusal.probe);
        if (everyLayer && (rootEmptied || !refusal.byEmptyRoot)) {
            EXPECT_NE(result, 0) << refusal.probe << " got through every layer";
        }
        if (layer.seccomp && refusal.seccompError != 0) {
            EXPECT_EQ(result, refusal.seccompError) << refusal.probe << " got through seccomp";
        } else if (rootEmptied && refusal.byEmptyRoot) {
            EXPECT_EQ(result, ENOENT) << refusal.probe << " found a path outside the empty root";
        } else if (layer.landlock && refusal.landlockABI > 0) {
            if (abi >= refusal.landlockABI) {
                EXPECT_EQ(result, refusal.landlockError) << refusal.probe << " got through Landlock";
            } else {
                unchecked.push_back(refusal.probe + (" (Landlock ABI " + std::to_string(refusal.landlockABI) + ")"));
            }
        }
    }
    // The empty root alone is not for the network.
    if (layer.seccomp || layer.landlock) {
        EXPECT_EQ(listeners.accepted(), 0) << "a connection reached a listener";
    }
    if (layer.seccomp || layer.landlock || rootEmptied) {
        EXPECT_FALSE(std::filesystem::exists(dir.filePath(QStringLiteral("created.json")).toStdString()));
    }
    if (!unchecked.empty()) {
        std::string list;
        for (const std::string& probe : unchecked) list += (list.empty() ? "" : ", ") + probe;
        GTEST_SKIP() << "this kernel (Landlock ABI " << abi << ") leaves unchecked: " << list;
    }
}

INSTANTIATE_TEST_SUITE_P(Layers, PreviewSandboxLayer,
                         ::testing::Values(LayerCase{"all", true, true, true}, LayerCase{"both", true, true, false},
                                           LayerCase{"seccomp", true, false, false},
                                           LayerCase{"landlock", false, true, false},
                                           LayerCase{"root", false, false, true}),
                         [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

// abort() gets its signal through the filter: a failed check in the builder
// ends it as an abort, not as whatever the filter's refusal leads to.
TEST(PreviewSandboxProbe, AbortStillEndsTheProcess) {
    if (!PreviewSandbox::hasSeccomp()) GTEST_SKIP() << "the kernel has no seccomp filter";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Listeners listeners;
    ASSERT_TRUE(listeners.ready());
    const ProbeRun run = runProbe("abort", dir, listeners);
    EXPECT_EQ(resultOf(run, "entered.seccomp"), 1);
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
    EXPECT_EQ(WTERMSIG(run.status), SIGABRT);
}

}  // namespace
}  // namespace tinkerdesk
