// The QR image decoder over arbitrary bytes; the first byte picks the entry
// point: the bytes as an encoded image, or as a raw grey bitmap whose width
// the second byte gives, straight to the barcode detector. Nothing crashes,
// hangs or lets an exception out; ids run from 0 without gaps, every payload
// is non-empty and appears once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "TinkerdeskKit/QR/QRDecoder.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkCodes(const QRDecoder::Codes& codes) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        check(codes[i].id == static_cast<int>(i));
        check(!codes[i].payload.empty());
        check(!codes[i].symbology.empty());
        check(seen.insert(codes[i].payload).second);
    }
}

// Small images only, so that each input runs in milliseconds.
constexpr std::int64_t fuzzPixelLimit = 1'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    if (data[0] % 2 == 0) {
        const ByteView bytes(data + 1, size - 1);
        const auto source = ImageCodec::openBytes(bytes, "x");
        if (source && source->storedSize.pixelCount() > fuzzPixelLimit) return 0;
        const auto codes = QRDecoder::decodeData(bytes);
        if (codes) checkCodes(*codes);
        else check(!codes.error().localizedDescription().empty());
        return 0;
    }
    const int width = std::max(1, static_cast<int>(data[1]));
    const std::size_t pixels = size - 2;
    const int height = static_cast<int>(pixels / static_cast<std::size_t>(width));
    if (height == 0) return 0;
    const BarcodeReader::GreyBitmap bitmap{data + 2, width, height, width};
    const auto codes = QRDecoder::decodeBitmap(bitmap);
    if (codes) checkCodes(*codes);
    return 0;
}
