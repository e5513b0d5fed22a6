#pragma once
// Files the drivers read mapped in place rather than copied into fresh
// memory, so what they time is the coder and not a reader: a JPEG to decode,
// and a binary PPM ("P6", maxval 255) whose rows are taken in place as an
// RGB picture, as an editor's picture already sits in memory (cjpeg streams
// its rows through a small buffer, while reading the 36 MB into fresh memory
// would spend most of the encode's time on the system's first touch of it).

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

class MappedFile {
public:
    explicit MappedFile(const char* path) {
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
            void* address = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                                   descriptor, 0);
            if (address != MAP_FAILED) {
                data_ = static_cast<const unsigned char*>(address);
                size_ = static_cast<std::size_t>(status.st_size);
            }
        }
        ::close(descriptor);
    }
    ~MappedFile() {
        if (data_ != nullptr) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Null (and a size of 0) when the file could not be mapped or is empty.
    const unsigned char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
};

class MappedPPM {
public:
    explicit MappedPPM(const char* path) : file_(path) {
        const unsigned char* const mapped = file_.data();
        const std::size_t size = file_.size();
        // "P6", white space, width, height and maxval, one white-space byte.
        std::size_t at = 2;
        int fields[3] = {};
        if (size < 2 || std::memcmp(mapped, "P6", 2) != 0) return;
        for (int& field : fields) {
            while (at < size && std::isspace(mapped[at])) ++at;
            while (at < size && std::isdigit(mapped[at]) && field < 1'000'000) field = field * 10 + (mapped[at++] - '0');
        }
        ++at;
        const auto [width, height, maxval] = fields;
        if (maxval != 255 || width <= 0 || height <= 0 || size - std::min(at, size) < std::size_t(width) * height * 3) return;
        rows_ = mapped + at;
        width_ = width;
        height_ = height;
    }

    // The first row's first byte; null when the file is no such PPM.
    const unsigned char* rows() const { return rows_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytesPerLine() const { return static_cast<std::size_t>(width_) * 3; }

private:
    MappedFile file_;
    const unsigned char* rows_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
