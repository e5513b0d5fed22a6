#pragma once
// Reading files through their descriptors, so that what was checked about a
// file (its type, its size) and what is read from it concern the same file.
// Failures carry the system's error number.

#include <cstdint>
#include <filesystem>
#include <string>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::FileAccess {

enum class FileType : std::uint8_t { regular, directory, other };

struct FileStatus {
    FileType type = FileType::other;
    std::int64_t size = 0;  // bytes; meaningful for regular files
    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

struct SystemError {
    int code = 0;  // errno
    friend bool operator==(const SystemError&, const SystemError&) = default;
};

// The status of what the path names, symbolic links followed.
Expected<FileStatus, SystemError> status(const std::filesystem::path& path);

// The system's sentence for an error number ("Permission denied.").
std::string errorText(int code);

// A file open for reading. Opening never waits: a named pipe without a writer
// or a device opens at once (and is then recognised by its status).
class ReadableFile {
public:
    static Expected<ReadableFile, SystemError> open(const std::filesystem::path& path);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    // The status of the open file itself.
    Expected<FileStatus, SystemError> status() const;

    // Reads from the current position to the end, but never more than
    // maximum bytes; sizeHint only reserves memory.
    Expected<Bytes, SystemError> read(std::uint64_t maximum, std::uint64_t sizeHint = 0);

    // One read of at most length bytes into buffer, retried when a signal
    // interrupts it: the count read, 0 at the end of the file.
    Expected<std::size_t, SystemError> readSome(Byte* buffer, std::size_t length);

    // Advice that the file will be read once from start to end.
    void adviseSequential() const;

private:
    explicit ReadableFile(int descriptor) noexcept : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace tinkerdesk::FileAccess
