#pragma once
// Image bytes the image tests make for themselves: a picture encoded as PNG
// by Qt, and a hand-made PNG that is only a header claiming any size (its
// chunks are well formed, with their checksums, but it holds no pixels).

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdint>

#include "TinkerdeskKit/Encoding/Checksum.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::PNGFixtures {

inline Bytes png(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Bytes(data.begin(), data.end());
}

// A picture with a different colour in every pixel of a small grid, so a
// scaled or misplaced preview shows.
inline QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 255) / std::max(1, width - 1), (y * 255) / std::max(1, height - 1), 160, 255));
    return image;
}

inline void appendBE32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
}

inline void appendChunk(Bytes& out, const char type[4], const Bytes& body) {
    appendBE32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    appendBE32(out, Checksum::crc32(typed));
}

// Signature, IHDR (8-bit RGBA) and IEND: a header and nothing to decode.
inline Bytes headerClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    appendBE32(header, width);
    appendBE32(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IEND", {});
    return out;
}

}  // namespace tinkerdesk::PNGFixtures
