#pragma once
// JPEG through libjpeg-turbo's libjpeg interface, straight into and out of
// pixel rows the caller holds, with no picture type of its own: the image
// layer wraps it in QImages, and a program that only decodes or encodes
// needs nothing of Qt to use it. libjpeg is opened the first time a JPEG is
// decoded or encoded; without it every call answers nothing.

#include <cstddef>
#include <optional>
#include <vector>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::JPEGCoder {

// The rows the coder writes and reads: 8-bit gray; 32-bit 0xffRRGGBB words
// in the machine's byte order (Qt's RGB32, whose top byte is ignored when
// read); or red, green and blue bytes.
enum class Pixels { gray8, xrgb32, rgb24 };

// What a decoder needs to know of a stream before its pixels, read from its
// header. Only streams this coder decodes have one: gray, YCbCr or RGB
// (not CMYK), a size above zero, a header libjpeg reads without a warning.
struct Header {
    int width = 0;
    int height = 0;
    bool gray = false;
    bool oneScan = false;  // baseline or sequential, not progressive
    int rowGroup = 8;      // rows decoded together at full size: 8 × the tallest sampling factor
};
std::optional<Header> readHeader(ByteView bytes);

// The size of a side decoded at 1/denominator (1, 2, 4 or 8).
constexpr int scaledSide(int side, int denominator) { return (side + denominator - 1) / denominator; }

// Decodes the stream into `pixels`, gray8 for a gray header and xrgb32
// otherwise, at 1/denominator and turned upright by the EXIF orientation
// (1 to 8; from 5 on the picture is scaledSide(height) wide). `pixels` holds
// every row, `bytesPerLine` apart. A full-size, upright picture of one scan
// is decoded as `parts` shares at once when asked (0 or 1: one decoder).
// False for a fault or a warning anywhere in the stream.
bool decode(ByteView bytes, const Header& header, int denominator, int orientation, int parts, unsigned char* pixels,
            std::size_t bytesPerLine);

// A segment written right after the JFIF header: its marker code (a comment
// is 0xFE, an APPn 0xE0 + n) and its payload, at most 65,533 bytes.
struct Marker {
    int code = 0;
    Bytes payload;
};

struct Rows {
    const unsigned char* pixels = nullptr;
    std::size_t bytesPerLine = 0;
    int width = 0;
    int height = 0;
    Pixels layout = Pixels::xrgb32;
};

// The baseline file libjpeg's defaults make at `quality` (0–100): 4:2:0, the
// accurate integer DCT, the standard Huffman tables, a JFIF header with the
// resolution in dots per inch. Nothing for a fault.
std::optional<Bytes> encode(const Rows& rows, int quality, int dotsPerInchX, int dotsPerInchY,
                            const std::vector<Marker>& markers);

// The segments of a JPEG stream before its first scan, each as the marker
// byte and its payload. Stops at SOS, at EOI and at anything malformed.
template <typename Visit>
void forEachHeaderSegment(ByteView bytes, Visit&& visit) {
    std::size_t at = 2;
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return;
        const Byte marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return;
        const std::size_t length = (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        if (length < 2 || at + 2 + length > bytes.size()) return;
        visit(marker, bytes.subspan(at + 4, length - 2));
        at += 2 + length;
    }
}

}  // namespace tinkerdesk::JPEGCoder
