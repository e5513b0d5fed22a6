#include "TinkerdeskKit/Platform/BarcodeReader.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/ReadBarcode.h>

namespace tinkerdesk::BarcodeReader {

NormalizedBox normalizedBox(const std::vector<std::pair<double, double>>& corners, int width, int height) {
    if (corners.empty() || width <= 0 || height <= 0) return {};
    double left = corners.front().first, right = left, top = corners.front().second, bottom = top;
    for (const auto& [x, y] : corners) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const auto clamp = [](double v) { return std::clamp(v, 0.0, 1.0); };
    const double w = width, h = height;
    // Pixel rows grow downwards; the box's y grows upwards.
    return {clamp(left / w), clamp(1 - bottom / h), clamp(right / w), clamp(1 - top / h)};
}

std::vector<Symbol> read(const GreyBitmap& bitmap) {
    if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.rowStride < bitmap.width) return {};
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode | ZXing::BarcodeFormat::Aztec | ZXing::BarcodeFormat::PDF417 |
                     ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    hints.setMaxNumberOfSymbols(maxSymbols);
    ZXing::Results results;
    try {
        const ZXing::ImageView view(bitmap.pixels, bitmap.width, bitmap.height, ZXing::ImageFormat::Lum,
                                    bitmap.rowStride);
        results = ZXing::ReadBarcodes(view, hints);
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what());
    }
    std::vector<Symbol> symbols;
    symbols.reserve(results.size());
    for (const ZXing::Result& result : results) {
        if (!result.isValid()) continue;
        Symbol symbol;
        std::string text = result.text();
        if (!text.empty()) symbol.payload = std::move(text);
        symbol.symbology = ZXing::ToString(result.format());
        std::vector<std::pair<double, double>> corners;
        for (const auto& point : result.position()) corners.emplace_back(point.x, point.y);
        symbol.box = normalizedBox(corners, bitmap.width, bitmap.height);
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}

}  // namespace tinkerdesk::BarcodeReader
