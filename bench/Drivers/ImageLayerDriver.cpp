// The whole-process driver imagelayer_compare.sh and jpeg_compare.sh time
// against djpeg and cjpeg: "decode FILE" opens and decodes a picture
// upright; "encode PPM QUALITY" encodes a PPM as JPEG at QUALITY (0–100, as
// cjpeg takes it) to standard output; "photo OUT.ppm" writes the benchmarks'
// 12-megapixel picture; "start" does nothing, so its time is what the
// process's start and exit cost, the same for every command (it loads Qt
// Gui and what Qt Gui loads).

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QImage>

#include "ImageLayerSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

using namespace tinkerdesk;

namespace {

// A binary PPM ("P6", maxval 255) mapped and its rows taken in place as an
// RGB picture, as an editor's picture already sits in memory, so the
// comparison times the encoders and not a PPM reader: cjpeg streams its rows
// through a small buffer, while reading the 36 MB into fresh memory here
// would spend most of the encode's time on the system's first touch of it.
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
        image_ = QImage(mapped_ + at, width, height, width * 3, QImage::Format_RGB888);
    }
    ~MappedPPM() {
        image_ = QImage();
        if (mapped_ != nullptr) ::munmap(const_cast<unsigned char*>(mapped_), size_);
    }
    MappedPPM(const MappedPPM&) = delete;
    MappedPPM& operator=(const MappedPPM&) = delete;

    const QImage& image() const { return image_; }

private:
    const unsigned char* mapped_ = nullptr;
    std::size_t size_ = 0;
    QImage image_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "start") == 0) return 0;
    if (argc < 3) {
        std::fprintf(stderr, "usage: ImageLayerDriver decode FILE | encode PPM QUALITY | photo OUT.ppm | start\n");
        return 64;
    }
    const std::string command = argv[1];
    if (command == "photo") return ImageLayerBench::photo(4000, 3000).save(argv[2], "PPM") ? 0 : 2;
    if (command == "decode") {
        auto source = ImageCodec::openFile(argv[2]);
        if (!source) return 2;
        auto image = ImageCodec::decodeOriented(*source);
        return image && !image->isNull() ? 0 : 2;
    }
    if (command == "encode" && argc >= 4) {
        const MappedPPM ppm(argv[2]);
        const QImage& image = ppm.image();
        if (image.isNull()) return 2;
        auto bytes = ImageCodec::encodeImage(image, ImageFileFormat::jpeg, std::atof(argv[3]) / 100.0, {});
        if (!bytes) return 2;
        std::fwrite(bytes->data(), 1, bytes->size(), stdout);
        return 0;
    }
    return 64;
}
