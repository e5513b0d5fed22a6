/*
 * Sniffs the bytes, then draws SVG at a size worked out here and sends other recognised formats
 * through open and thumbnail. Both paths end in the same pixel format conversion, and a failure at
 * any step becomes nothing, its error text dropped.
 */
#include "TinkerdeskKit/Platform/ImageLayer/ImagePreview.h"

#include <algorithm>
#include <cmath>

#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk::ImagePreview {

namespace {

std::optional<QImage> premultiplied(QImage image) {
    if (image.isNull()) return std::nullopt;
    // An opaque picture already in the painter's own format stays as it is.
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The conversion gives a null image when memory runs out.
    if (image.isNull()) return std::nullopt;
    return image;
}

std::optional<QImage> vector(ByteView bytes, int maxSide) {
    const ImageInfo info = Base64ImageTool::info(bytes);
    double width = info.width.value_or(0);
    double height = info.height.value_or(0);
    // One missing side replaces both, so the shape becomes 2:1.
    if (width <= 0 || height <= 0) {
        width = defaultVectorWidth;
        height = defaultVectorHeight;
    }
    const double longer = std::max(width, height);
    // The inner min keeps the lower bound from passing the upper, which std::clamp requires. With
    // maxSide 4096, 300x150 scales to 1024x512.
    const double target = std::clamp(longer, static_cast<double>(std::min(minimumVectorSide, maxSide)),
                                     static_cast<double>(maxSide));
    const double scale = target / longer;
    // A very thin drawing can round to 0, which renderSVG refuses: 10000x1 at 4096 gives 4096x1.
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    auto image = ImageCodec::renderSVG(textOf(bytes), w, h);
    if (!image) return std::nullopt;
    return premultiplied(std::move(*image));
}

}  // namespace

std::optional<QImage> decode(ByteView bytes, int maxSide) {
    if (maxSide < 1 || bytes.empty()) return std::nullopt;
    const auto format = ImageFileFormats::sniff(bytes);
    if (!format) return std::nullopt;
    if (*format == ImageFileFormat::svg) return vector(bytes, maxSide);
    auto source = ImageCodec::openBytes(bytes, "The image");
    if (!source) return std::nullopt;
    auto image = ImageCodec::makeThumbnail(*source, maxSide);
    if (!image) return std::nullopt;
    return premultiplied(std::move(*image));
}

}  // namespace tinkerdesk::ImagePreview
