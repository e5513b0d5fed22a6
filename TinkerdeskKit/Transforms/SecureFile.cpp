#include "TinkerdeskKit/Transforms/SecureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "TinkerdeskKit/Support/UUID.h"

namespace tinkerdesk::SecureFile {

namespace {

namespace fs = std::filesystem;

constexpr mode_t privateFolderMode = 0700;
constexpr mode_t privateFileMode = 0600;

// A descriptor closed on every path out of the function that opened it.
class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    // Closing reports the last write error some file systems only give here.
    bool close() noexcept {
        if (fd_ < 0) return true;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

private:
    int fd_;
};

std::string quoted(const fs::path& path) { return "“" + path.filename().string() + "”"; }

FileWriteError writeFailed(const fs::path& target, int code) {
    return {FileWriteError::Kind::writeFailed, "The file " + quoted(target) + " couldn’t be saved.", code};
}

// Makes folder and its missing parents, each new one owner-only. The mode is
// set after mkdir so that the process's umask cannot change it.
Expected<void, FileWriteError> makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
        struct stat info {};
        if (::lstat(p.c_str(), &info) == 0) break;
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), privateFolderMode) != 0) {
            // Made meanwhile by someone else: theirs, so its mode is left alone.
            if (errno == EEXIST) continue;
            const int code = errno;
            return Unexpected(FileWriteError{FileWriteError::Kind::folderNotCreated,
                                             "The folder " + quoted(*it) + " couldn’t be created (" +
                                                 std::strerror(code) + ").",
                                             code});
        }
        ::chmod(it->c_str(), privateFolderMode);
    }
    return {};
}

bool writeAll(int fd, ByteView bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

Expected<void, FileWriteError> write(ByteView bytes, const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    {
        struct stat info {};
        if (::lstat(folder.c_str(), &info) != 0) {
            if (auto made = makeFolders(folder); !made) return made;
        }
    }

    const fs::path temporary =
        folder / ("." + target.filename().string() + "." + UUID::random().uuidString() + ".tmp");

    {
        // O_EXCL: the name is new, so nothing else's file is ever written through.
        Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, privateFileMode));
        if (!file.valid()) return Unexpected(writeFailed(target, errno));
        // The content must be on disk before the rename makes it the file:
        // otherwise a crash could leave an empty target in place of the old
        // one. The mode is set through the descriptor (the umask may have
        // narrowed it), so the file is private from the moment it appears
        // under the target's name, and no name is looked up again after the
        // rename, where a name swapped for a link could lend the mode to
        // another file.
        bool stored = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 &&
                      ::fchmod(file.get(), privateFileMode) == 0;
        int code = stored ? 0 : errno;
        if (!file.close() && stored) {
            stored = false;
            code = errno;
        }
        if (!stored) {
            ::unlink(temporary.c_str());
            return Unexpected(writeFailed(target, code));
        }
    }

    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Unexpected(writeFailed(target, code));
    }

    // Makes the rename itself durable; a folder that cannot be synced still
    // holds the new file, so this is not worth a failure.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

std::optional<std::string> read(const fs::path& location) {
    // Non-blocking, so a named pipe or a device at the location is refused
    // at once instead of waiting for a writer; regular files read as usual.
    Descriptor file(::open(location.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) return std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string content;
    if (info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace tinkerdesk::SecureFile
