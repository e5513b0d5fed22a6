#pragma once
// QR codes as pictures, over libqrencode: the payload bytes encoded in byte
// mode at one of the four correction levels, a quiet zone of four modules
// added around the symbol, each module one square of the scale factor's
// side in one of two RGBA colours. Every call is a pure function of its
// arguments and may run on any thread at once (the generator's preview runs
// on the computation pool while an export renders on the GUI thread).

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QImage>

#include "TinkerdeskKit/QR/QRCodeTool.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::QRCodeImage {

// Modules of margin on every side, as the symbol's reading rules ask.
inline constexpr int quietZoneModules = 4;

// The symbol with its quiet zone: side × side modules, row by row from the
// top, true for a dark module.
struct QRModules {
    int side = 0;
    std::vector<bool> dark;

    bool isDark(int x, int y) const { return dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                                                  static_cast<std::size_t>(x)]; }
};

// Nothing when the bytes do not fit a version-40 symbol at the level, or
// when the encoder fails otherwise (no memory). An empty message encodes too.
std::optional<QRModules> encode(ByteView message, QRCorrectionLevel level);

// The modules at the whole scale factor QRCodeTool::scale gives for the
// target, dark ones in foreground and light ones (the quiet zone with them)
// in background, both taken as they are, alpha included (not premultiplied).
QImage paint(const QRModules& modules, int targetPixels, const QColor& foreground, const QColor& background);

// encode() then paint(); a null image when encode() gives nothing.
QImage render(ByteView message, QRCorrectionLevel level, int targetPixels, const QColor& foreground,
              const QColor& background);

// The picture as a PNG file's bytes; nothing when the writer fails.
std::optional<QByteArray> pngData(const QImage& image);

}  // namespace tinkerdesk::QRCodeImage
