#include "TinkerdeskKit/Platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "TinkerdeskKit/Platform/Memory.h"

namespace tinkerdesk::FileAccess {

namespace {

constexpr std::size_t chunkLength = 1 << 20;

FileStatus statusOf(const struct stat& info) {
    FileStatus status;
    status.type = S_ISREG(info.st_mode) ? FileType::regular : S_ISDIR(info.st_mode) ? FileType::directory : FileType::other;
    status.size = static_cast<std::int64_t>(info.st_size);
    return status;
}

}  // namespace

Expected<FileStatus, SystemError> status(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Unexpected(SystemError{errno});
    return statusOf(info);
}

std::string errorText(int code) {
    char buffer[256] = {};
    // The GNU variant may return a static text instead of filling the buffer.
    const char* text = ::strerror_r(code, buffer, sizeof buffer);
    std::string sentence = text && *text ? text : "Unknown error";
    sentence += '.';
    return sentence;
}

Expected<ReadableFile, SystemError> ReadableFile::open(const std::filesystem::path& path) {
    // Non-blocking, so that a named pipe without a writer does not hold the
    // caller; no controlling terminal is acquired from a terminal device.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return Unexpected(SystemError{errno});
    return ReadableFile(descriptor);
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ReadableFile::~ReadableFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

Expected<FileStatus, SystemError> ReadableFile::status() const {
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0) return Unexpected(SystemError{errno});
    return statusOf(info);
}

Expected<Bytes, SystemError> ReadableFile::read(std::uint64_t maximum, std::uint64_t sizeHint) {
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(std::min(sizeHint, maximum)));
    // What is reserved is fresh memory the reads below fill to the end:
    // mapped in with one call, large pages where there are any, it costs
    // less than a fault on each page as the copy reaches it (a 3.3 MB photo
    // read into fresh memory: 3.4 ms, 2.6 ms so).
    Memory::adviseLargePages(bytes.data(), bytes.capacity());
    Memory::prefault(bytes.data(), bytes.capacity());
    // Reads into what was reserved without growing past it, then asks a small
    // buffer whether anything follows: a file as long as the hint is read
    // into exactly its size, not into a vector grown to twice that (with the
    // copy, and the pages touched) by its last piece.
    while (bytes.size() < maximum) {
        const std::size_t room = bytes.capacity() - bytes.size();
        std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(chunkLength, maximum - bytes.size()));
        if (room == 0) {
            Byte probe[4096];
            const ssize_t n = ::read(descriptor_, probe, std::min(want, sizeof probe));
            if (n < 0) {
                if (errno == EINTR) continue;
                return Unexpected(SystemError{errno});
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), probe, probe + n);
            continue;
        }
        want = std::min(want, room);
        const std::size_t start = bytes.size();
        // A few bytes first, so the long reads land on a cache line.
        want = Memory::readLengthToLine(bytes.data() + start, want);
        bytes.resize(start + want);
        const ssize_t n = ::read(descriptor_, bytes.data() + start, want);
        if (n < 0) {
            bytes.resize(start);
            if (errno == EINTR) continue;
            return Unexpected(SystemError{errno});
        }
        bytes.resize(start + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    return bytes;
}

Expected<std::size_t, SystemError> ReadableFile::readSome(Byte* buffer, std::size_t length) {
    for (;;) {
        const ssize_t n = ::read(descriptor_, buffer, length);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return Unexpected(SystemError{errno});
    }
}

void ReadableFile::adviseSequential() const { ::posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL); }

}  // namespace tinkerdesk::FileAccess
