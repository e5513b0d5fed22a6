// The preview builder: `tinkerdesk-preview-build PATH KIND FD` reads one file
// under the sandbox, builds its preview and writes it to descriptor FD as one
// record, then exits. The viewer starts it and reads nothing itself, so the
// parsers never run with the user's access to everything else.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "PreviewExtension/Builder/PreviewSandbox.h"
#include "TinkerdeskKit/Platform/FileAccess.h"
#include "TinkerdeskKit/Preview/QuickLookFileRead.h"
#include "TinkerdeskKit/Preview/QuickLookPreview.h"
#include "TinkerdeskKit/Preview/QuickLookRecord.h"

namespace {

using namespace tinkerdesk;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The record for the file, or the failure's sentence; answerPipe is where
// it will be written, the one descriptor the sandbox leaves writable.
std::string reply(const char* path, QuickLookFileKind kind, int answerPipe) {
    // What the path names is looked at, and the file opened and measured,
    // before the sandbox is entered: inside, the root is empty, so no path
    // names anything, and no call that looks a path up is allowed. A folder
    // or a pipe is refused with its own sentence, and a device is never
    // opened for reading.
    const int target = ::open(path, O_PATH | O_CLOEXEC);
    if (target < 0) return QuickLookRecord::encodeFailure(FileAccess::errorText(errno));
    struct stat info {};
    if (::fstat(target, &info) != 0) return QuickLookRecord::encodeFailure(FileAccess::errorText(errno));
    if (!S_ISREG(info.st_mode)) return QuickLookRecord::encodeFailure(QuickLookFileRead::notRegularFileText);
    auto file = QuickLookFileRead::open(path);
    if (!file) return QuickLookRecord::encodeFailure(file.error());
    const auto status = file->status();
    if (!status) return QuickLookRecord::encodeFailure(FileAccess::errorText(status.error().code));

#if defined(__SANITIZE_ADDRESS__)
    // The leak checker reads /proc when the program ends, which the sandbox
    // forbids: in a sanitizer build it checks here instead, and not again.
    __lsan_do_leak_check();
#endif
    const PreviewSandbox::Outcome sandbox = PreviewSandbox::enter(target, answerPipe);
    for (const std::string& note : sandbox.notes) std::fprintf(stderr, "tinkerdesk-preview-build: %s\n", note.c_str());
    ::close(target);

    auto bytes = QuickLookFileRead::read(*file, status->size);
    if (!bytes) return QuickLookRecord::encodeFailure(bytes.error());
    const auto result = QuickLookPreview::build(bytes->data, bytes->fileSize, kind, std::chrono::system_clock::now());
    return QuickLookRecord::encode(result);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: tinkerdesk-preview-build PATH KIND FD\n", stderr);
        return 2;
    }
    const std::optional<QuickLookFileKind> kind = quickLookFileKindFromRawValue(argv[2]);
    int fd = -1;
    const std::string_view fdText = argv[3];
    const auto parsed = std::from_chars(fdText.data(), fdText.data() + fdText.size(), fd);
    if (!kind || parsed.ec != std::errc() || parsed.ptr != fdText.data() + fdText.size() || fd < 0 ||
        ::fcntl(fd, F_GETFD) < 0) {
        std::fputs("tinkerdesk-preview-build: bad kind or descriptor\n", stderr);
        return 2;
    }
    // A viewer that went away makes the write fail instead of ending us unseen.
    ::signal(SIGPIPE, SIG_IGN);
    const std::string record = reply(argv[1], *kind, fd);
    if (!writeAll(fd, record)) return 1;
    ::close(fd);
    return 0;
}
