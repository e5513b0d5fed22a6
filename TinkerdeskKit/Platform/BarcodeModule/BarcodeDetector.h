#pragma once
// The barcode module: ZXing-cpp's detector in a shared library of its own,
// which the reader opens the first time a picture is read, so a program
// that never reads a code never loads ZXing. It links no library of ours and
// throws nothing across: a detector failure comes back as its message.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/BarcodeReader.h"

namespace tinkerdesk::BarcodeDetector {

struct Found {
    std::optional<std::string> payload;
    std::string symbology;
    // The symbol's corners in pixels of the bitmap, top-left origin.
    std::vector<std::pair<double, double>> corners;
};

inline constexpr int version = 1;

struct Table {
    int version;
    std::size_t size;
    // Up to maxSymbols symbols of the bitmap into found; false, with the
    // detector's message in failure, when the detector fails.
    bool (*detect)(const BarcodeReader::GreyBitmap& bitmap, int maxSymbols, std::vector<Found>& found,
                   std::string& failure);
};

inline constexpr char entryName[] = "tinkerdesk_barcode_module";

}  // namespace tinkerdesk::BarcodeDetector
