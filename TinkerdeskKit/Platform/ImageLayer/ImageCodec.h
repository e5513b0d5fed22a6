#pragma once
// The image layer: every pixel and metadata operation of the image tools.
// Opens pictures (first image only, nothing decoded is cached), decodes them
// upright, makes thumbnails and raw sRGB pixels, encodes by format with a 0–1
// quality and carried metadata, reads the property tree and XMP tags the
// metadata engines key on, writes metadata-stripped copies and rasterises SVG.
// Qt Gui reads PNG, JPEG, GIF, BMP, ICO, TIFF, ICNS and WebP and writes PNG,
// JPEG, TIFF, BMP, ICO and ICNS; libwebp writes WebP; libheif reads and writes HEIC;
// exiv2, in a module opened on first use, reads and rewrites EXIF, IPTC and
// XMP; librsvg draws SVG. Every
// failure is an ImagePackError whose message the screens show unchanged.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>

#include "TinkerdeskKit/Images/ImageFormat.h"
#include "TinkerdeskKit/Images/ImageMetadata.h"
#include "TinkerdeskKit/Images/ImageMetadataStrip.h"
#include "TinkerdeskKit/Images/ImagePackError.h"
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/Bytes.h"

namespace tinkerdesk {

// One opened picture: its bytes, its sniffed format, its size as stored and
// the EXIF orientation that decoding applies (HEIC is turned by its own
// rotation and mirror boxes inside the decoder, so it reports 1 here).
struct ImageSource {
    std::shared_ptr<const Bytes> bytes;
    ImageFileFormat format = ImageFileFormat::png;
    ImagePixelSize storedSize;
    int orientation = 1;
};

// Metadata to write into an encoded file: an EXIF block (TIFF structure, no
// "Exif" prefix), IPTC records and an XMP packet, each possibly empty. The
// colour profile is not here: it travels with the image's colour space.
struct ImageCarriedMetadata {
    Bytes exif;
    Bytes iptc;
    std::string xmp;

    bool isEmpty() const noexcept { return exif.empty() && iptc.empty() && xmp.empty(); }
};

namespace ImageCodec {

// The most pixels a picture may have to be decoded: checked against the
// header's (or decoder's) size before any pixel buffer is allocated.
inline constexpr std::int64_t maxPixelCount = 200'000'000;
// Files above this are refused before they are read.
inline constexpr std::int64_t maxFileBytes = std::int64_t{1} << 30;

Expected<ImageSource, ImagePackError> openFile(const std::filesystem::path& path);
// `name` is used as given in the message ("The pasted image", "“a.png”").
Expected<ImageSource, ImagePackError> openBytes(ByteView bytes, std::string_view name);

// The size with a quarter-turn orientation (5 to 8) applied.
std::optional<ImagePixelSize> orientedPixelSize(const ImageSource& source);
// Full size, upright, in the file's own colour space.
Expected<QImage, ImagePackError> decodeOriented(const ImageSource& source);
// Full size as stored: the first image, no orientation applied.
Expected<QImage, ImagePackError> decodeStored(const ImageSource& source);
// How many frames (or top-level images) the file holds, for "first of N
// frames": GIF, WebP, TIFF, ICO and ICNS through their readers, HEIC through
// libheif. Nothing when the reader can't tell; 1 for single-image formats.
std::optional<int> frameCount(const ImageSource& source);
// Upright, the longer side at most maxPixelSize (never enlarged); nothing on failure.
std::optional<QImage> makeThumbnail(const ImageSource& source, int maxPixelSize);

// The largest side of a canvas the tools make (icons, placeholders, SVG
// rasters, resized copies); files are limited by maxPixelCount instead.
inline constexpr std::int64_t maxCanvasSide = 16'384;
// A blank (fully transparent) canvas. The size is checked before anything is
// allocated: a side below 1 or above maxCanvasSide, like an allocation that
// fails, gives "Not enough memory for a <width> × <height> image.".
Expected<QImage, ImagePackError> makeCanvas(std::int64_t width, std::int64_t height,
                                           QImage::Format format = QImage::Format_ARGB32_Premultiplied);
// Area-averaging scale to exactly width × height; QPainter's bilinear
// drawing aliases below half size. Null when the canvas can't be made.
QImage scaledHighQuality(const QImage& image, int width, int height);

// The layout's background with its lines centred, in the given font (the
// caller passes the desktop's general font); the layout's fontSize is the
// pixel size of each line.
Expected<QImage, ImagePackError> renderPlaceholder(const ImagePlaceholderLayout& layout, const QFont& font);

// width × height × 4 bytes, RGBA, sRGB, rows top to bottom, the image drawn
// to fill; premultiplied unless unpremultiply is set.
Expected<Bytes, ImagePackError> rgbaPixels(const QImage& image, int width, int height, bool unpremultiply);
// The centred square whose side is the shorter side.
QImage cropToCenteredSquare(const QImage& image);
// True when every pixel of a small rendition is fully transparent.
bool isBlankImage(const QImage& image);

// The type identifiers (in the format vocabulary) this computer writes, and
// the preferred output formats among them; both sampled once per process.
const std::vector<std::string>& writableTypeIdentifiers();
const std::vector<ImageFileFormat>& writableFormats();

// Encodes in memory. Quality (clamped to 0–1, not-a-number counting as 0)
// applies to JPEG, WebP and HEIC; 1.0 is the best lossy setting, never a
// switch to lossless. Formats without alpha get the picture over the
// background (opaque white when none is given).
Expected<Bytes, ImagePackError> encodeImage(const QImage& image, ImageFileFormat format, std::optional<double> quality,
                                            const ImageCarriedMetadata& metadata,
                                            std::optional<QColor> background = std::nullopt);
// The source's metadata for an upright copy: orientation written as 1, the
// tags that describe the old pixels (sizes, strips, thumbnail) left out.
// Empty when keepMetadata is false.
ImageCarriedMetadata carryMetadata(const ImageSource& source, bool keepMetadata);

// The property tree in the metadata engines' names ("PixelWidth", "{Exif}",
// "{GPS}" with decimal "Latitude", "{IPTC}", "{Maker…}"...).
ImageMetaMap readProperties(const ImageSource& source);
// Top-level XMP tags keyed "prefix:name".
ImageMetaMap readXMPTags(const ImageSource& source);

// Whether a stripped copy holds nothing it should have lost: it opens, has no
// location, and for `all` no maker dictionary, no XMP tag and nothing left in
// any dictionary the plan removes (but, in "{TIFF}", the kept orientation
// and the resolution).
bool strippedCopyIsClean(ByteView copy, ImageMetadataStripMode mode, const ImageMetadataStripPlan& plan);

// A copy of the source's own format without what the plan removes; the ICC
// profile stays. JPEG, PNG, TIFF and WebP keep their pixels untouched; HEIC is
// re-encoded at quality 1.0. The copy is read back (strippedCopyIsClean) and
// refused when it still holds what it should have lost.
Expected<Bytes, ImagePackError> writeStrippedCopy(const ImageSource& source, const ImageMetadataStripPlan& plan,
                                                  ImageMetadataStripMode mode);

// Draws SVG text at width × height. Nothing outside the text is ever loaded:
// file and network references draw as absent; data: URIs are drawn.
Expected<QImage, ImagePackError> renderSVG(std::string_view svg, int width, int height,
                                           std::optional<QColor> background = std::nullopt);

}  // namespace ImageCodec

}  // namespace tinkerdesk
