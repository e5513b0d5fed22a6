#pragma once
// A picture of image bytes for showing on screen, made off the GUI thread:
// raster formats through the layer's own opening (the header's size is
// checked before any pixel is decoded) and thumbnail, SVG drawn by the
// layer's renderer. The longer side never exceeds the limit, so a huge
// image never becomes a huge picture, and the picture comes premultiplied
// (an opaque one as RGB32), the formats the screen paints fastest. Other
// formats (PDF) give none.

#include <optional>

#include <QImage>

#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk::ImagePreview {

inline constexpr int maxPixelSize = 4096;
// An SVG is drawn at its own size, but at least this large on its longer
// side, so that enlarging it on screen does not show its pixels.
inline constexpr int minimumVectorSide = 1024;
// The size the browsers give an SVG that names none.
inline constexpr int defaultVectorWidth = 300;
inline constexpr int defaultVectorHeight = 150;

// Nothing when the bytes are no picture this computer can read.
std::optional<QImage> decode(ByteView bytes, int maxSide = maxPixelSize);

}  // namespace tinkerdesk::ImagePreview
