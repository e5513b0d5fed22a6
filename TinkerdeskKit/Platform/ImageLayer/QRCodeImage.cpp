#include "TinkerdeskKit/Platform/ImageLayer/QRCodeImage.h"

#include <qrencode.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include <QBuffer>
#include <QImageWriter>

#include "TinkerdeskKit/Support/OnDemandLibrary.h"

namespace tinkerdesk::QRCodeImage {

namespace {

QRecLevel encoderLevel(QRCorrectionLevel level) {
    switch (level) {
        case QRCorrectionLevel::low: return QR_ECLEVEL_L;
        case QRCorrectionLevel::medium: return QR_ECLEVEL_M;
        case QRCorrectionLevel::quartile: return QR_ECLEVEL_Q;
        case QRCorrectionLevel::high: return QR_ECLEVEL_H;
    }
    return QR_ECLEVEL_M;
}

// libqrencode, opened the first time a code is made. Without it nothing is encoded.
#define TINKERDESK_QRENCODE_FUNCTIONS(X) X(QRcode_encodeData) X(QRcode_free)

TINKERDESK_ON_DEMAND_LIBRARY(QREncodeLibrary, libqrencode, TINKERDESK_QRENCODE_FUNCTIONS, TINKERDESK_QRENCODE_SONAME)

struct CodeDeleter {
    void operator()(QRcode* code) const { libqrencode().QRcode_free(code); }
};

}  // namespace

std::optional<QRModules> encode(ByteView message, QRCorrectionLevel level) {
    if (message.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !libqrencode().loaded)
        return std::nullopt;
    // Version 0 lets the encoder pick the smallest version the bytes fit;
    // QRcode_encodeData keeps the whole message in 8-bit mode, never
    // switching to the numeric or alphanumeric modes on its own.
    const std::unique_ptr<QRcode, CodeDeleter> code(
        libqrencode().QRcode_encodeData(static_cast<int>(message.size()),
                                        reinterpret_cast<const unsigned char*>(message.data()), 0, encoderLevel(level)));
    if (!code || code->width <= 0) return std::nullopt;
    const int width = code->width;
    QRModules modules;
    modules.side = width + 2 * quietZoneModules;
    const auto side = static_cast<std::size_t>(modules.side);
    modules.dark.assign(side * side, false);
    for (int y = 0; y < width; ++y) {
        const unsigned char* row = code->data + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t base = static_cast<std::size_t>(y + quietZoneModules) * side + quietZoneModules;
        // Bit 0 of each byte is the module's colour; the others say what
        // part of the symbol it belongs to.
        for (int x = 0; x < width; ++x) modules.dark[base + static_cast<std::size_t>(x)] = (row[x] & 1) != 0;
    }
    return modules;
}

QImage paint(const QRModules& modules, int targetPixels, const QColor& foreground, const QColor& background) {
    if (modules.side <= 0) return {};
    const auto factor = static_cast<int>(QRCodeTool::scale(modules.side, targetPixels));
    const int pixels = modules.side * factor;
    // One bit a pixel, index 0 light and 1 dark: the two colours live in the
    // colour table, so a 2,048-pixel export is half a megabyte to fill and
    // to compress instead of sixteen, and the PNG is written as a two-entry
    // palette with the alpha of each colour.
    QImage image(pixels, pixels, QImage::Format_Mono);
    if (image.isNull()) return {};
    image.setColorTable({background.rgba(), foreground.rgba()});
    const auto rowBytes = static_cast<std::size_t>(image.bytesPerLine());
    std::vector<uchar> line(rowBytes);
    for (int my = 0; my < modules.side; ++my) {
        std::fill(line.begin(), line.end(), uchar{0});
        for (int mx = 0; mx < modules.side; ++mx) {
            if (!modules.isDark(mx, my)) continue;
            // Format_Mono keeps the leftmost pixel in the byte's top bit.
            for (int px = mx * factor, end = px + factor; px < end; ++px)
                line[static_cast<std::size_t>(px >> 3)] |= static_cast<uchar>(0x80u >> (px & 7));
        }
        for (int py = my * factor, end = py + factor; py < end; ++py) std::memcpy(image.scanLine(py), line.data(), rowBytes);
    }
    return image;
}

QImage render(ByteView message, QRCorrectionLevel level, int targetPixels, const QColor& foreground,
              const QColor& background) {
    const std::optional<QRModules> modules = encode(message, level);
    if (!modules) return {};
    return paint(*modules, targetPixels, foreground, background);
}

std::optional<QByteArray> pngData(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly)) return std::nullopt;
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || data.isEmpty()) return std::nullopt;
    return data;
}

}  // namespace tinkerdesk::QRCodeImage
