#pragma once
// A binary PPM ("P6", maxval 255) mapped and its rows taken in place as an
// RGB picture, as an editor's picture already sits in memory, so the
// drivers' encodes time the encoders and not a PPM reader: cjpeg streams its
// rows through a small buffer, while reading the 36 MB into fresh memory
// would spend most of the encode's time on the system's first touch of it.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

class MappedPPM {
public:
    explicit MappedPPM(const char* path) {
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && status.st_size > 0) {
            size_ = static_cast<std::size_t>(status.st_size);
            void* address = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, descriptor, 0);
            if (address != MAP_FAILED) mapped_ = static_cast<const unsigned char*>(address);
        }
        ::close(descriptor);
        if (mapped_ == nullptr) return;
        // "P6", white space, width, height and maxval, one white-space byte.
        std::size_t at = 2;
        int fields[3] = {};
        if (size_ < 2 || std::memcmp(mapped_, "P6", 2) != 0) return;
        for (int& field : fields) {
            while (at < size_ && std::isspace(mapped_[at])) ++at;
            while (at < size_ && std::isdigit(mapped_[at]) && field < 1'000'000) field = field * 10 + (mapped_[at++] - '0');
        }
        ++at;
        const auto [width, height, maxval] = fields;
        if (maxval != 255 || width <= 0 || height <= 0 || size_ - std::min(at, size_) < std::size_t(width) * height * 3) return;
        rows_ = mapped_ + at;
        width_ = width;
        height_ = height;
    }
    ~MappedPPM() {
        if (mapped_ != nullptr) ::munmap(const_cast<unsigned char*>(mapped_), size_);
    }
    MappedPPM(const MappedPPM&) = delete;
    MappedPPM& operator=(const MappedPPM&) = delete;

    // The first row's first byte; null when the file is no such PPM.
    const unsigned char* rows() const { return rows_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytesPerLine() const { return static_cast<std::size_t>(width_) * 3; }

private:
    const unsigned char* mapped_ = nullptr;
    std::size_t size_ = 0;
    const unsigned char* rows_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
