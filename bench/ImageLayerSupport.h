/*
 * Builds the benchmark inputs from code alone, with no files to load. The picture is computed
 * pixel by pixel from position and a seeded number sequence. The EXIF block is assembled in one
 * growing buffer: three directories are appended in turn, then the first is patched with the
 * offsets of the other two. The XMP packet is constant text. The functions share no state and can
 * be called in any order.
 */
#pragma once
// The pictures the image layer's benchmarks and their driver work on: a
// photo-like 12-megapixel picture (smooth gradients with fine noise, so the
// JPEG coder has real detail to keep) and a camera-like EXIF block and XMP
// packet to read back. The same bytes on every machine and run.

#include <cmath>
#include <cstdint>
#include <string>

#include <QImage>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::ImageLayerBench {

inline QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t seed = 7;
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores one 32-bit QRgb per pixel, so the row can be indexed by x; asking
        // for each row by number leaves any row padding to QImage.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps modulo 2^32 by definition. The seed advances once per
            // pixel, row by row, so another width gives another noise layout.
            seed = seed * 1664525u + 1013904223u;
            // The top four bits, 0 to 15.
            const int noise = static_cast<int>(seed >> 28);
            // The mask wraps instead of clamping: at x = 3999 of 4000 the gradient is 254, and
            // noise 15 gives 269, stored as 13.
            const int r = (x * 255 / width + noise) & 255;
            const int g = (y * 255 / height + noise) & 255;
            // Stays within 28 to 228, so the mask never alters it; blue carries no noise.
            const int b = static_cast<int>(128 + 100 * std::sin((x + y) / 97.0)) & 255;
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// A little-endian TIFF structure: IFD0 (make, model, orientation, pointers),
// the EXIF directory (exposure, aperture, ISO, date) and a GPS directory.
inline Bytes cameraEXIF() {
    Bytes out = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto u16 = [&](std::uint32_t v) { out.push_back(Byte(v)); out.push_back(Byte(v >> 8)); };
    const auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(Byte(v >> (8 * i))); };
    // count is the number of values, not bytes: three rationals have count 3 but 24 bytes of data.
    struct Entry { std::uint16_t tag, type; std::uint32_t count; Bytes data; };
    const auto ascii = [](const char* text) { std::string s(text); return Bytes(s.begin(), s.end() + 1); };
    const auto rationals = [](std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> values) {
        Bytes b;
        for (auto [n, d] : values)
            for (std::uint32_t v : {n, d})
                for (int i = 0; i < 4; ++i) b.push_back(Byte(v >> (8 * i)));
        return b;
    };
    const auto shortValue = [](std::uint16_t v) { return Bytes{Byte(v), Byte(v >> 8), 0, 0}; };
    const auto longValue = [](std::uint32_t v) { return Bytes{Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)}; };
    // Each directory is written with its values after it; pointers are patched in.
    const auto directory = [&](std::vector<Entry> entries) {
        const std::uint32_t start = static_cast<std::uint32_t>(out.size());
        // Values start after the entry count, the 12-byte entries and the next-directory offset.
        // For the first directory that is 8 + 2 + 60 + 4 = 74.
        std::uint32_t data = start + 2 + 12 * static_cast<std::uint32_t>(entries.size()) + 4;
        u16(static_cast<std::uint32_t>(entries.size()));
        Bytes values;
        for (const Entry& e : entries) {
            u16(e.tag); u16(e.type); u32(e.count);
            // Data of up to four bytes sits in the entry itself, zero-padded; longer data goes
            // after the directory and the entry holds its offset from the start of the buffer.
            if (e.data.size() <= 4) {
                Bytes inline4 = e.data;
                inline4.resize(4, 0);
                out.insert(out.end(), inline4.begin(), inline4.end());
            } else {
                u32(data + static_cast<std::uint32_t>(values.size()));
                values.insert(values.end(), e.data.begin(), e.data.end());
                // Keeps the next value, and the directory that follows, at an even offset.
                if (values.size() % 2) values.push_back(0);
            }
        }
        // Zero means no further directory in this chain; the other two are reached through pointer
        // entries.
        u32(0);
        out.insert(out.end(), values.begin(), values.end());
        return start;
    };
    // 54, the value field of the fourth entry; the fifth follows 12 bytes later at 66. Adding or
    // moving an entry ahead of them breaks this sum.
    const std::size_t pointers = 8 + 2 + 12 * 3 + 8;  // value fields of the two pointer entries
    // Tags ascend, as TIFF requires, and text counts include the closing zero: 11 letters give 12.
    // The two zero longs reserve space for the pointers.
    directory({{0x010F, 2, 12, ascii("Tinkerworks")}, {0x0110, 2, 8, ascii("Bench 1")}, {0x0112, 3, 1, shortValue(1)},
               {0x8769, 4, 1, longValue(0)}, {0x8825, 4, 1, longValue(0)}});
    const std::uint32_t exif = directory({{0x829A, 5, 1, rationals({{1, 250}})}, {0x829D, 5, 1, rationals({{28, 10}})},
                                          {0x8827, 3, 1, shortValue(200)}, {0x9003, 2, 20, ascii("2024:05:06 07:08:09")}});
    // Degrees, minutes and seconds as fractions: 48, 51 and 3024/100 = 30.24 make 48.8584 degrees.
    const std::uint32_t gps = directory({{0x0001, 2, 2, ascii("N")}, {0x0002, 5, 3, rationals({{48, 1}, {51, 1}, {3024, 100}})},
                                         {0x0003, 2, 2, ascii("E")}, {0x0004, 5, 3, rationals({{2, 1}, {17, 1}, {4020, 100}})}});
    // Overwrites the reserved bytes in place, so no offset moves: the EXIF directory starts at 94
    // and the GPS one at 184.
    for (int i = 0; i < 4; ++i) out[pointers + i] = Byte(exif >> (8 * i));
    for (int i = 0; i < 4; ++i) out[pointers + 12 + i] = Byte(gps >> (8 * i));
    return out;
}

// Mixes the shapes a reader must handle: plain attributes, a language alternative, a three-item
// bag and a nested resource. City occurs under two namespaces, so the prefix matters.
inline std::string cameraXMP() {
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
           "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\" "
           "xmlns:Iptc4xmpExt=\"http://iptc.org/std/Iptc4xmpExt/2008-02-29/\" xmp:CreatorTool=\"Bench\" "
           "xmp:Rating=\"4\" photoshop:City=\"Paris\" photoshop:Country=\"France\">"
           "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">Bridge at dawn</rdf:li></rdf:Alt></dc:title>"
           "<dc:subject><rdf:Bag><rdf:li>bridge</rdf:li><rdf:li>river</rdf:li><rdf:li>dawn</rdf:li></rdf:Bag></dc:subject>"
           "<Iptc4xmpExt:LocationShown><rdf:Bag><rdf:li rdf:parseType=\"Resource\"><Iptc4xmpExt:City>Paris</Iptc4xmpExt:City>"
           "</rdf:li></rdf:Bag></Iptc4xmpExt:LocationShown>"
           "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

}  // namespace tinkerdesk::ImageLayerBench
