#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cerrno>
#include <fstream>
#include <string>

#include "PreviewExtension/Builder/PreviewSandbox.h"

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
        const int target = ::open(mine.c_str(), O_PATH | O_CLOEXEC);
        const PreviewSandbox::Outcome outcome = PreviewSandbox::enter(target);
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

}  // namespace
}  // namespace tinkerdesk
