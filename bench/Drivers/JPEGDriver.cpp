// The JPEG coder alone as a whole process, which jpeg_compare.sh times
// against djpeg and cjpeg: "decode FILE" decodes a JPEG, mapped, into
// 32-bit rows as the image layer's pictures hold them; "encode PPM QUALITY"
// encodes a PPM as JPEG at QUALITY (0–100, as cjpeg takes it) to standard
// output; "start" does nothing, so its time is what the process's start and
// exit cost. It links no Qt: what it times is the coder and the libraries
// it opens.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Drivers/MappedFile.h"
#include "TinkerdeskKit/Platform/JPEGCoder.h"

using namespace tinkerdesk;

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "start") == 0) return 0;
    if (argc < 3) {
        std::fprintf(stderr, "usage: JPEGDriver decode FILE | encode PPM QUALITY | start\n");
        return 64;
    }
    const std::string command = argv[1];
    if (command == "decode") {
        const MappedFile file(argv[2]);
        const ByteView bytes(file.data(), file.size());
        const auto header = JPEGCoder::readHeader(bytes);
        if (!header) return 2;
        const std::size_t bytesPerLine = static_cast<std::size_t>(header->width) * (header->gray ? 1 : 4);
        // Not cleared, as a picture's fresh buffer is not: the decoder writes every byte.
        const std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[bytesPerLine * header->height]);
        if (!pixels) return 2;
        return JPEGCoder::decode(bytes, *header, 1, 1, 0, pixels.get(), bytesPerLine) ? 0 : 2;
    }
    if (command == "encode" && argc >= 4) {
        const MappedPPM ppm(argv[2]);
        if (ppm.rows() == nullptr) return 2;
        const JPEGCoder::Rows rows{ppm.rows(), ppm.bytesPerLine(), ppm.width(), ppm.height(), JPEGCoder::Pixels::rgb24};
        const auto bytes = JPEGCoder::encode(rows, static_cast<int>(std::lround(std::atof(argv[3]))), 72, 72, {});
        if (!bytes) return 2;
        std::fwrite(bytes->data(), 1, bytes->size(), stdout);
        return 0;
    }
    return 64;
}
