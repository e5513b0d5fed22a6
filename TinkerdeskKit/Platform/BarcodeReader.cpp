/*
 * Checks a bitmap, hands it to the detector module and turns the pixel corners that come back into
 * normalised boxes. The module is reached through one table pointer shared by all calls. A module
 * that does not load and a detector that fails both end as a std::runtime_error from read.
 */
#include "TinkerdeskKit/Platform/BarcodeReader.h"

#include <algorithm>
#include <stdexcept>

#include "TinkerdeskKit/Platform/BarcodeModule/BarcodeDetector.h"
#include "TinkerdeskKit/Support/ModulePlaces.h"
#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk::BarcodeReader {

namespace {

// The detector's module, opened on the first read.
const BarcodeDetector::Table* detector() {
    // A function-local static is initialised once even when threads race for it. A null result is
    // kept as well, so later reads fail without another attempt.
    static const BarcodeDetector::Table* const table = OnDemandLibrary::openModule<BarcodeDetector::Table>(
        modulePlaces(TINKERDESK_BARCODE_MODULE_NAME, TINKERDESK_BARCODE_MODULE_INSTALLED,
                     TINKERDESK_BARCODE_MODULE_BUILT),
        BarcodeDetector::entryName, BarcodeDetector::version);
    return table;
}

}  // namespace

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
    // Tested before detector() is called, so a malformed bitmap never causes the module to be
    // opened.
    if (!bitmap.pixels || bitmap.width <= 0 || bitmap.height <= 0 || bitmap.rowStride < bitmap.width) return {};
    const BarcodeDetector::Table* table = detector();
    if (table == nullptr) throw std::runtime_error("The barcode detector could not be loaded.");
    std::vector<BarcodeDetector::Found> found;
    std::string failure;
    if (!table->detect(bitmap, maxSymbols, found, failure)) throw std::runtime_error(failure);
    std::vector<Symbol> symbols;
    symbols.reserve(found.size());
    for (BarcodeDetector::Found& one : found)
        symbols.push_back({std::move(one.payload), std::move(one.symbology),
                           normalizedBox(one.corners, bitmap.width, bitmap.height)});
    return symbols;
}

}  // namespace tinkerdesk::BarcodeReader
