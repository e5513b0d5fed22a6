#pragma once
// The image tools' codec: thin functions over the image layer that open
// pictures from files and bytes, decode them upright, make thumbnails and
// canvases, encode by format, carry metadata into outputs, expand chosen
// folders into image files and rasterise SVG text and placeholder layouts.
// Stateless apart from what the layer samples once per process, so every
// function may run on any thread; every failure is an ImagePackError whose
// message the screens show unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QImage>
#include <QList>
#include <QUrl>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// One decoded picture, handed between background work and the views; views
// hold it as an optional, nothing meaning no picture yet.
struct ImagePackCGImage {
    QImage image;
};

// One encoded output file.
struct ImagePackEncoded {
    std::string fileName;  // extension included
    Bytes data;
    ImagePixelSize size;
    ImageFileFormat format = ImageFileFormat::png;

    friend bool operator==(const ImagePackEncoded&, const ImagePackEncoded&) = default;
};

namespace ImagePackCodec {

// The output formats the image tools offer: those of PNG, JPEG, HEIC, TIFF
// and WebP that this computer writes, in that order, sampled once.
const std::vector<ImageFileFormat>& writableFormats();
// Samples the formats this computer writes, which loads every image plugin
// (milliseconds of work), so that the first image screen a switch builds
// finds them ready; meant for a worker thread once the window has drawn.
void prewarm();
bool isPrewarmed();

// A local file, read without blocking (only regular files are read).
Expected<ImageSource, ImagePackError> openImageSource(const QUrl& url);
Expected<ImageSource, ImagePackError> openImageSource(const std::filesystem::path& path);
// `name` is used unchanged in the message: "“a.png”", "The pasted image".
Expected<ImageSource, ImagePackError> openImageSource(ByteView data, std::string_view name);

std::optional<ImagePixelSize> orientedPixelSize(const ImageSource& source);
Expected<QImage, ImagePackError> decodeOrientedImage(const ImageSource& source);
std::optional<QImage> makeThumbnail(const ImageSource& source, int maxPixelSize);
// For "first of N frames"; nothing when the file's reader can't tell.
std::optional<int> frameCount(const ImageSource& source);

// A transparent canvas, its size checked before it is allocated.
Expected<QImage, ImagePackError> makeBitmapContext(std::int64_t width, std::int64_t height);
// Area-averaged scaling to exactly width × height.
QImage scaledHighQuality(const QImage& image, int width, int height);

// Formats without alpha get the picture over the background, opaque white
// when none is given; quality applies to the lossy formats only.
Expected<Bytes, ImagePackError> encodeImage(const QImage& image, ImageFileFormat format, std::optional<double> quality,
                                            const ImageCarriedMetadata& properties,
                                            std::optional<QColor> background = std::nullopt);
// The metadata an upright copy carries (orientation 1); empty when not kept.
ImageCarriedMetadata imageCarryProperties(const ImageSource& source, bool keepMetadata);

// Chosen or dropped URLs as image files, in the given order: a folder adds
// its visible image files one level deep, in file-browser order (IMG_2
// before IMG_10); non-file URLs and non-images are dropped.
QList<QUrl> expandImageURLs(const QList<QUrl>& urls);
// The image test of that expansion: the content type when it can be read
// (image/*), else the extension. Never blocks: only regular files are read.
bool isImageFile(const std::filesystem::path& path);

QImage cropToCenteredSquare(const QImage& image);
Expected<Bytes, ImagePackError> rgbaPixels(const QImage& image, int width, int height, bool unpremultiply);
Expected<QImage, ImagePackError> renderSVG(std::string_view svg, int width, int height,
                                           std::optional<QColor> background = std::nullopt);
// In the desktop's general font, semibold.
Expected<QImage, ImagePackError> renderPlaceholder(const ImagePlaceholderLayout& layout);
bool isBlankImage(const QImage& image);

}  // namespace ImagePackCodec

}  // namespace tinkerdesk
