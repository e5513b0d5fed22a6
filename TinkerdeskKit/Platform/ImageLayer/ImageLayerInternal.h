#pragma once
// What the image layer's sources share among themselves; not for callers.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QImage>

#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk::ImageLayerDetail {

// Qt's plugin name for a format it reads, empty for the others.
const char* qtFormatName(ImageFileFormat format) noexcept;

// The EXIF orientation (1 to 8) of JPEG, PNG, TIFF and WebP bytes; 1 when
// there is none or it is out of range.
int exifOrientation(ByteView bytes);

// The pixel size the bytes of a raster format declare, read before any
// decoding: the header's when it gives one, else the reader's (HEIC's from
// libheif); nothing when neither tells one.
std::optional<ImagePixelSize> storedPixelSize(const Bytes& bytes, ImageFileFormat format);

// "<name> is too large to open (<width> × <height> pixels)."
std::string tooLargeMessage(std::string_view name, const ImagePixelSize& size);

// QImage in a format that holds what was decoded, with the EXIF orientation applied.
QImage applyOrientation(const QImage& image, int orientation);

// Makes exiv2 safe to use from any thread: XMP toolkit initialised once under
// a lock, log muted. Every entry into exiv2 calls it first.
void prepareExiv2();

// The top of a property tree: pixel and file size, depth, colour model,
// alpha, resolution (the EXIF pair first), orientation, profile name and the
// format's header dictionary. `exifNumber` gives the first number of an EXIF
// tag ("Exif.Image.XResolution"), nothing when the file has none.
using ExifNumber = std::function<std::optional<double>(const char* key)>;
void addTopLevel(ImageMetaMap& tree, const ImageSource& source, const ExifNumber& exifNumber, const Bytes& icc);

// HEIC through libheif. Sizes are those after the file's rotation and mirror
// boxes, which the decoder applies.
struct HEIFInfo {
    ImagePixelSize size;
    bool hasAlpha = false;
    int depth = 8;
    Bytes icc;
    Bytes exif;  // TIFF structure, the block's offset prefix removed
    std::string xmp;
};
std::optional<HEIFInfo> heifInfo(ByteView bytes);
Expected<QImage, ImagePackError> heifDecode(ByteView bytes, int maxSide);
bool heifCanEncode();
// The number of top-level images (a burst or a pair of views); nothing when the bytes don't open.
std::optional<int> heifTopLevelImageCount(ByteView bytes);
Expected<Bytes, ImagePackError> heifEncode(const QImage& image, double quality, const ImageCarriedMetadata& metadata);

// JPEG through libjpeg-turbo, the picture and the file Qt's plugin would
// make. Decoding scales by 1/2, 1/4 or 1/8 when a smaller size is asked for
// (the result covers it); nothing for CMYK, a damaged stream or a format the
// path does not take, where the caller uses Qt. A full-size picture of one
// scan is decoded as `parts` shares at once when asked (0 or 1: one decoder).
// Given an EXIF orientation other than 1, one decoder makes the picture
// upright as it goes: the picture applyOrientation would make of the stored one.
std::optional<QImage> jpegDecode(ByteView bytes, QSize atLeast = {}, int parts = 0, int orientation = 1);
// RGB32, ARGB32 (its alpha ignored), RGB888 and Grayscale8 at 0–100; nothing otherwise.
std::optional<Bytes> jpegEncode(const QImage& image, int quality);

// WebP through libwebp and its muxer (lossy at every quality), which the
// layer opens on first use; false when they are not there.
bool webpCanEncode();
// WebP through libwebp and its muxer (lossy at every quality).
Expected<Bytes, ImagePackError> webpEncode(const QImage& image, double quality, const ImageCarriedMetadata& metadata);

// The ICC profile of WebP bytes (Qt's WebP reader leaves it out), empty when none.
Bytes webpICC(ByteView bytes);
// Replaces the EXIF and XMP chunks of WebP bytes through the muxer, which keeps
// the image and ICC chunks as they are; empty blocks are removed.
Expected<Bytes, ImagePackError> webpReplaceMetadata(ByteView bytes, const ImageCarriedMetadata& metadata);

// Replaces the EXIF, IPTC and XMP of JPEG, PNG, TIFF or WebP bytes with the
// given blocks (empty ones removed) without touching the pixels or the ICC profile.
Expected<Bytes, ImagePackError> rewriteMetadata(ByteView bytes, const ImageCarriedMetadata& metadata);

// The canvas maker with its allocation handed in, so that a failing
// allocation can be shown without exhausting memory.
using CanvasAllocator = QImage (*)(int width, int height, QImage::Format format);
Expected<QImage, ImagePackError> makeCanvasWith(std::int64_t width, std::int64_t height, QImage::Format format,
                                               CanvasAllocator allocate);

}  // namespace tinkerdesk::ImageLayerDetail
