#include "PreviewExtension/Request/PreviewBuildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "TinkerdeskKit/Platform/FileAccess.h"

extern char** environ;

namespace tinkerdesk {

namespace {

// The descriptor the builder finds its pipe on.
constexpr int builderPipe = 3;

}  // namespace

std::filesystem::path PreviewBuildProcess::builderProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path().parent_path() / "libexec" / "tinkerdesk" / "tinkerdesk-preview-build";
}

PreviewBuildProcess PreviewBuildProcess::start(const std::filesystem::path& program, const std::filesystem::path& file,
                                               QuickLookFileKind kind) {
    PreviewBuildProcess process;
    process.file_ = file;
    process.kind_ = kind;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        process.startFailure_ = FileAccess::errorText(errno);
        return process;
    }
    // dup2 onto itself would leave close-on-exec set, so the writing end is
    // moved off the builder's descriptor first.
    if (ends[1] == builderPipe) {
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, builderPipe + 1);
        ::close(ends[1]);
        ends[1] = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], builderPipe);
    // The builder reads nothing from its input and writes nothing to its
    // output; neither may be a folder of the viewer's, from which a path
    // could be looked up around the builder's empty root.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Nothing else the viewer holds reaches the builder.
    posix_spawn_file_actions_addclosefrom_np(&actions, builderPipe + 1);
    const std::string path = file.string();
    const std::string kindName(rawValue(kind));
    const std::string programPath = program.string();
    const std::string pipeNumber = std::to_string(builderPipe);
    char* const arguments[] = {const_cast<char*>(programPath.c_str()), const_cast<char*>(path.c_str()),
                               const_cast<char*>(kindName.c_str()), const_cast<char*>(pipeNumber.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, programPath.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (spawned != 0) {
        ::close(ends[0]);
        process.startFailure_ = FileAccess::errorText(spawned);
        return process;
    }
    process.pid_ = pid;
    process.readEnd_ = ends[0];
    return process;
}

PreviewBuildProcess::PreviewBuildProcess(PreviewBuildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      readEnd_(std::exchange(other.readEnd_, -1)),
      file_(std::move(other.file_)),
      kind_(other.kind_),
      startFailure_(std::move(other.startFailure_)) {}

PreviewBuildProcess& PreviewBuildProcess::operator=(PreviewBuildProcess&& other) noexcept {
    if (this != &other) {
        killAndReap();
        pid_ = std::exchange(other.pid_, -1);
        readEnd_ = std::exchange(other.readEnd_, -1);
        file_ = std::move(other.file_);
        kind_ = other.kind_;
        startFailure_ = std::move(other.startFailure_);
    }
    return *this;
}

PreviewBuildProcess::~PreviewBuildProcess() { killAndReap(); }

void PreviewBuildProcess::killAndReap() noexcept {
    if (readEnd_ >= 0) ::close(std::exchange(readEnd_, -1));
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
}

Expected<QuickLookPreviewResult, std::string> PreviewBuildProcess::await(std::chrono::milliseconds timeLimit) {
    if (!started()) {
        std::string failure = startFailure_.empty() ? std::string(PreviewBuildText::builderFailed) : startFailure_;
        return Unexpected(std::move(failure));
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeLimit;
    std::string received;
    std::optional<std::uint64_t> bodyLength;
    bool timedOut = false, broken = false;
    char buffer[1 << 16];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd poller{readEnd_, POLLIN, 0};
        const int ready = ::poll(&poller, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            broken = true;
            break;
        }
        if (ready == 0) continue;  // the deadline is checked at the top
        const ssize_t n = ::read(readEnd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the end: the helper is done or gone
        received.append(buffer, static_cast<std::size_t>(n));
        if (!bodyLength && received.size() >= QuickLookRecord::prefixBytes) {
            bodyLength = QuickLookRecord::bodyLength(received);
            if (!bodyLength) {
                broken = true;  // a length no record has
                break;
            }
            // The whole record in one block: growing by doubling would hold
            // up to twice it, and the old block with the new one at each step.
            received.reserve(QuickLookRecord::prefixBytes + *bodyLength);
        }
        if (bodyLength && received.size() > QuickLookRecord::prefixBytes + *bodyLength) {
            broken = true;  // more than one record
            break;
        }
    }
    if (timedOut || broken) {
        killAndReap();
        return Unexpected(std::string(timedOut ? PreviewBuildText::timedOut : PreviewBuildText::builderFailed));
    }
    ::close(std::exchange(readEnd_, -1));
    // A helper that closed its pipe but lingers is still held to the limit.
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) break;
        if ((done < 0 && errno != EINTR) || Clock::now() >= deadline) {
            killAndReap();
            return Unexpected(std::string(done < 0 ? PreviewBuildText::builderFailed : PreviewBuildText::timedOut));
        }
        ::usleep(500);
    }
    pid_ = -1;
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!exitedWell || !bodyLength || received.size() != QuickLookRecord::prefixBytes + *bodyLength)
        return Unexpected(std::string(PreviewBuildText::builderFailed));
    std::optional<QuickLookRecord::Reply> reply =
        QuickLookRecord::decodeReplyBody(std::string_view(received).substr(QuickLookRecord::prefixBytes));
    if (!reply) return Unexpected(std::string(PreviewBuildText::builderFailed));
    return std::move(*reply);
}

}  // namespace tinkerdesk
