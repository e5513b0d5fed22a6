#pragma once
// The two-dimensional barcode detector behind the QR reader: ZXing-cpp over an
// 8-bit grey bitmap, looking for QR, Aztec, PDF417 and Data Matrix symbols in
// one pass. Each symbol found comes with its text (UTF-8; none when it holds
// no text), ZXing's name of its symbology and its box in coordinates
// normalised to 0…1 of the bitmap with the origin at the lower left, so a
// larger y is higher in the picture. Safe on any thread; keeps nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tinkerdesk::BarcodeReader {

// The most symbols reported for one bitmap.
inline constexpr int maxSymbols = 255;

// Borrowed pixels, one byte a pixel, rows top to bottom.
struct GreyBitmap {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int rowStride = 0;
};

struct NormalizedBox {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    double midY() const noexcept { return (minY + maxY) / 2; }
    friend bool operator==(const NormalizedBox&, const NormalizedBox&) = default;
};

struct Symbol {
    std::optional<std::string> payload;
    std::string symbology;  // "QRCode", "Aztec", "PDF417", "DataMatrix", …
    NormalizedBox box;
};

// The box of a quadrilateral given in pixels (top-left origin) of a bitmap
// of width × height.
NormalizedBox normalizedBox(const std::vector<std::pair<double, double>>& corners, int width, int height);

// An empty or malformed bitmap finds nothing. Throws std::runtime_error when
// the detector itself fails.
std::vector<Symbol> read(const GreyBitmap& bitmap);

}  // namespace tinkerdesk::BarcodeReader
