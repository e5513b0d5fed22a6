// The whole-process driver imagelayer_compare.sh and jpeg_compare.sh time
// against djpeg and cjpeg, through the image layer and its QImages:
// "decode FILE" opens and decodes a picture upright; "encode PPM QUALITY"
// encodes a PPM as JPEG at QUALITY (0–100, as cjpeg takes it) to standard
// output; "photo OUT.ppm" writes the benchmarks' 12-megapixel picture;
// "start" does nothing, so its time is what the process's start and exit
// cost, the same for every command (it loads Qt Gui and what Qt Gui loads).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QImage>

#include "Drivers/MappedFile.h"
#include "ImageLayerSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

using namespace tinkerdesk;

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
        if (ppm.rows() == nullptr) return 2;
        const QImage image(ppm.rows(), ppm.width(), ppm.height(), static_cast<qsizetype>(ppm.bytesPerLine()), QImage::Format_RGB888);
        auto bytes = ImageCodec::encodeImage(image, ImageFileFormat::jpeg, std::atof(argv[3]) / 100.0, {});
        if (!bytes) return 2;
        std::fwrite(bytes->data(), 1, bytes->size(), stdout);
        return 0;
    }
    return 64;
}
