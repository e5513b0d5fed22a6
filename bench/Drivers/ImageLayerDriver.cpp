// The whole-process driver imagelayer_compare.sh times against djpeg and
// cjpeg: "decode FILE" opens and decodes a picture upright; "encode PPM
// QUALITY" encodes a PPM as JPEG at QUALITY (0–100, as cjpeg takes it) to
// standard output; "photo OUT.ppm" writes the benchmarks' 12-megapixel picture.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <QImage>

#include "ImageLayerSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Platform/Memory.h"

using namespace tinkerdesk;

namespace {

// A binary PPM ("P6", maxval 255) read straight into RGB rows, as cjpeg reads
// its input, so the comparison times the encoders and not two PPM readers.
QImage readPPM(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB888);
    // cjpeg streams its rows through a small buffer; large pages keep the
    // harness's one big read from being timed as the encoder's.
    Memory::adviseLargePages(image.bits(), static_cast<std::size_t>(image.sizeInBytes()));
    for (int y = 0; y < height && in; ++y) in.read(reinterpret_cast<char*>(image.scanLine(y)), std::streamsize(width) * 3);
    return in ? image : QImage();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ImageLayerDriver decode FILE | encode PPM QUALITY | photo OUT.ppm\n");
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
        const QImage image = readPPM(argv[2]);
        if (image.isNull()) return 2;
        auto bytes = ImageCodec::encodeImage(image, ImageFileFormat::jpeg, std::atof(argv[3]) / 100.0, {});
        if (!bytes) return 2;
        std::fwrite(bytes->data(), 1, bytes->size(), stdout);
        return 0;
    }
    return 64;
}
