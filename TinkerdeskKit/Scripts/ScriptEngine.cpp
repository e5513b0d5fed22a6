#include "TinkerdeskKit/Scripts/ScriptEngine.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <fstream>
#include <mutex>
#include <utility>

#include "TinkerdeskKit/Scripts/ScriptHostProtocol.h"

extern char** environ;

namespace tinkerdesk::ScriptEngine {

namespace {

using Clock = std::chrono::steady_clock;

// The helper watches its own resident size; this side only steps in when the
// helper itself could not (a native call holding its watchdog off), a little
// above the helper's own cap.
constexpr std::size_t backstopBytes = maxMemoryBytes + std::size_t{64} * 1024 * 1024;

// The most a result may take on its way back: the 10 MB text, its
// selections and the infos the script posted.
constexpr std::size_t maxResultBytes = std::size_t{48} * 1024 * 1024;

std::size_t residentBytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::size_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// Kills and reaps the helper when the run ends, however it ends.
class Helper {
public:
    explicit Helper(pid_t pid) : pid_(pid) {}
    ~Helper() { finish(); }
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    pid_t pid() const { return pid_; }
    // The wait status once the helper is gone.
    int finish() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return status_;
    }

private:
    pid_t pid_;
    int status_ = 0;
};

struct Started {
    pid_t pid;
    int socket;  // our end; the helper has the other as its input and output
};

std::optional<Started> startHelper() {
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) return std::nullopt;
    Descriptor theirs(sockets[1]);
    const std::string program = hostProgram().string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, theirs.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, theirs.get(), STDOUT_FILENO);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        close(sockets[0]);
        return std::nullopt;
    }
    return Started{pid, sockets[0]};
}

// One helper kept started, so that a run does not wait for the program to
// load JavaScriptCore. It waits for its request; if this process ends first,
// the helper reads the end of its input and ends too.
std::mutex spareMutex;
std::optional<Started> spare;

std::optional<Started> takeHelper() {
    std::optional<Started> taken;
    {
        std::lock_guard lock(spareMutex);
        taken = std::exchange(spare, std::nullopt);
    }
    if (taken) {
        int status = 0;
        if (waitpid(taken->pid, &status, WNOHANG) != 0) {  // it died while waiting: start another
            close(taken->socket);
            taken.reset();
        }
    }
    if (!taken) taken = startHelper();
    if (std::optional<Started> next = startHelper()) {
        std::lock_guard lock(spareMutex);
        if (!spare) {
            spare = next;
            next.reset();
        }
        if (next) {
            Helper discard(next->pid);
            close(next->socket);
        }
    }
    return taken;
}

}  // namespace

std::string timeoutText(double seconds) {
    return "Timed out after " + std::to_string(std::llround(seconds)) + " s (the script ran too long)";
}

std::filesystem::path hostProgram() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    // The command-line program is installed beside the helper; the
    // application sits in bin/, a sibling of libexec/.
    std::filesystem::path beside = self.parent_path() / "tinkerdesk-script-host";
    if (std::filesystem::is_regular_file(beside, error)) return beside;
    return self.parent_path().parent_path() / "libexec" / "tinkerdesk" / "tinkerdesk-script-host";
}

bool supportsHardTimeout() {
    static const bool supported = [] {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return false;
        Descriptor reading(out[0]), writing(out[1]);
        const std::string program = hostProgram().string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, writing.get(), STDOUT_FILENO);
        char flag[] = "--supports-hard-timeout";
        char* argv[] = {const_cast<char*>(program.c_str()), flag, nullptr};
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) return false;
        Helper helper(pid);
        writing.reset();
        char answer[4] = {};
        std::size_t got = 0;
        while (got < 3) {
            ssize_t n = read(reading.get(), answer + got, 3 - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        return std::string_view(answer, got) == "yes";
    }();
    return supported;
}

Expected<ScriptOutcome, ScriptError> run(const UserScript& script, const ScriptDocument& document,
                                         const std::optional<std::filesystem::path>& scriptsDirectory,
                                         double timeout) {
    return run(script, document, scriptsDirectory, timeout, CancellationToken::never());
}

Expected<ScriptOutcome, ScriptError> run(const UserScript& script, const ScriptDocument& document,
                                         const std::optional<std::filesystem::path>& scriptsDirectory,
                                         double timeout, const CancellationToken& token) {
    const ScriptError cancelled{cancelledText};
    if (token.isCancelled()) return Unexpected(cancelled);
    const Clock::time_point begun = Clock::now();
    const Clock::time_point waitEnd =
        begun + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout + 1.0));
    const ScriptError noContext{noContextText};

    std::optional<Started> started = takeHelper();
    if (!started) return Unexpected(noContext);
    Descriptor ours(started->socket);
    Helper helper(started->pid);
    const pid_t pid = started->pid;
    fcntl(ours.get(), F_SETFL, fcntl(ours.get(), F_GETFL) | O_NONBLOCK);

    ScriptHostProtocol::Request request;
    request.scriptID = script.id;
    request.source = script.source;
    request.document = document;
    if (scriptsDirectory) request.scriptsDirectory = scriptsDirectory->string();
    request.timeout = timeout - std::chrono::duration<double>(Clock::now() - begun).count();
    const std::string outgoing = ScriptHostProtocol::encodeRequest(request);
    std::size_t sent = 0;
    std::string incoming;
    bool ended = false;

    while (!ended) {
        // The helper goes with this frame (Helper's destructor kills and reaps it).
        if (token.isCancelled()) return Unexpected(cancelled);
        const Clock::time_point now = Clock::now();
        if (now >= waitEnd) return Unexpected(ScriptError{timeoutText(timeout)});
        if (residentBytes(pid) > backstopBytes) return Unexpected(ScriptError{memoryText});
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(waitEnd - now).count() + 1;
        pollfd p{ours.get(), static_cast<short>(POLLIN | (sent < outgoing.size() ? POLLOUT : 0)), 0};
        if (poll(&p, 1, static_cast<int>(std::min<long long>(left, 20))) < 0 && errno != EINTR)
            return Unexpected(noContext);
        if (p.revents & POLLOUT) {
            ssize_t n = send(ours.get(), outgoing.data() + sent, outgoing.size() - sent, MSG_NOSIGNAL);
            if (n > 0) sent += static_cast<std::size_t>(n);
            if (sent == outgoing.size()) shutdown(ours.get(), SHUT_WR);
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[65536];
            for (;;) {
                ssize_t n = recv(ours.get(), buffer, sizeof buffer, 0);
                if (n > 0) {
                    incoming.append(buffer, static_cast<std::size_t>(n));
                    // The text is capped in the helper; a run that posts
                    // endless infos must not fill this process instead.
                    if (incoming.size() > maxResultBytes) return Unexpected(ScriptError{"Output is larger than 10 MB"});
                    continue;
                }
                if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) ended = true;
                break;
            }
        }
    }

    const int status = helper.finish();
    if (std::optional<ScriptHostProtocol::Result> result = ScriptHostProtocol::decodeResult(incoming))
        return std::move(*result);
    if (WIFEXITED(status) && WEXITSTATUS(status) == ScriptHostProtocol::memoryExitStatus)
        return Unexpected(ScriptError{memoryText});
    // The helper died without a word: it could not start, or the system ended it.
    return Unexpected(noContext);
}

Expected<std::string, ScriptError> run(const UserScript& script, std::string_view input,
                                       const std::optional<std::filesystem::path>& scriptsDirectory,
                                       double timeout, const CancellationToken& token) {
    Expected<ScriptOutcome, ScriptError> outcome =
        run(script, ScriptDocument{std::string(input), {}}, scriptsDirectory, timeout, token);
    if (!outcome) return Unexpected(std::move(outcome).error());
    return std::move(outcome->text);
}

}  // namespace tinkerdesk::ScriptEngine
