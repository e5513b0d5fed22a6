/*
 * Runs ZXing over a grey bitmap and copies what it finds into plain Found values, so that no ZXing
 * type reaches the caller. The reader gets at detect only through the table that the exported
 * function returns.
 */
#include "TinkerdeskKit/Platform/BarcodeModule/BarcodeDetector.h"

#include <cstdint>
#include <exception>

// Has to stand before the ZXing headers, where it makes Result::text() return a UTF-8 std::string.
#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

namespace tinkerdesk::BarcodeDetector {

namespace {

bool detect(const BarcodeReader::GreyBitmap& bitmap, int maxSymbols, std::vector<Found>& found, std::string& failure) {
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Aztec | ZXing::BarcodeFormat::PDF417 |
                     ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    // The hint is one byte wide, so maxSymbols must not exceed 255: 256 would wrap to 0.
    hints.setMaxNumberOfSymbols(static_cast<std::uint8_t>(maxSymbols));
    try {
        const ZXing::ImageView view(bitmap.pixels, bitmap.width, bitmap.height, ZXing::ImageFormat::Lum,
                                    bitmap.rowStride);
        const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        found.reserve(results.size());
        for (const ZXing::Result& result : results) {
            if (!result.isValid()) continue;
            Found symbol;
            std::string text = result.text();
            if (!text.empty()) symbol.payload = std::move(text);
            symbol.symbology = ZXing::ToString(result.format());
            for (const auto& point : result.position()) symbol.corners.emplace_back(point.x, point.y);
            found.push_back(std::move(symbol));
        }
    } catch (const std::exception& error) {
        // Symbols copied before the exception stay in found, so a caller must go by the return
        // value.
        failure = error.what();
        return false;
    }
    return true;
}

const Table table{version, sizeof(Table), &detect};

}  // namespace

}  // namespace tinkerdesk::BarcodeDetector

// C linkage keeps the name unmangled, to match entryName.
extern "C" __attribute__((visibility("default")))
const tinkerdesk::BarcodeDetector::Table* tinkerdesk_barcode_module() {
    return &tinkerdesk::BarcodeDetector::table;
}
