// HEIC turns by its own rotation and mirror boxes, which libheif applies while
// decoding; an EXIF orientation inside the file must not turn it a second time.
// Thumbnails come from the file's stored thumbnail when it is large enough.

#include <gtest/gtest.h>

#include <cstring>

#include <libheif/heif.h>

#include "ImageLayerTestSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;

// An EXIF block holding only an orientation.
Bytes exifOrientation(int orientation) {
    // A little-endian TIFF header whose directory starts at byte 8 and has one entry: tag 0x0112,
    // type 3 (a short), count 1, then the value padded to four bytes, and a zero for "no next
    // directory". There is no "Exif" prefix, because libheif takes the bare TIFF data and adds its
    // own offset header.
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, static_cast<Byte>(orientation), 0, 0, 0, 0, 0, 0, 0};
}

// Called back by heif_context_write, whose last argument arrives here as `out`. It appends rather
// than assigns, so the file stays whole even if it is handed over in pieces.
heif_error appendBytes(heif_context*, const void* data, size_t size, void* out) {
    auto* bytes = static_cast<Bytes*>(out);
    bytes->insert(bytes->end(), static_cast<const Byte*>(data), static_cast<const Byte*>(data) + size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Stored pixels with libheif's rotation and mirror boxes for `orientation`,
// and an EXIF block that claims the same orientation.
Bytes heicWithBoxes(const QImage& stored, int orientation, const QImage* thumbnail = nullptr, int thumbnailSide = 0) {
    // Needs an HEVC encoder in libheif, so both tests check for one and skip before they call
    // this.
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    heif_encoder_set_lossy_quality(encoder, 90);
    const QImage rgb = stored.convertToFormat(QImage::Format_RGB888);
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Copied row by row because QImage and libheif pad their rows independently: a 64 pixel row is
    // 192 bytes of colour, whatever either stride is.
    for (int y = 0; y < rgb.height(); ++y) std::memcpy(plane + y * stride, rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 3);
    heif_encoding_options* options = heif_encoding_options_alloc();
    // libheif numbers its orientations 1 to 8 as EXIF does, so the cast is enough. This only
    // writes the boxes; the encoded pixels stay as stored.
    options->image_orientation = static_cast<heif_orientation>(orientation);
    heif_image_handle* handle = nullptr;
    heif_context_encode_image(context, image, encoder, options, &handle);
    if (thumbnail != nullptr) {
        const QImage small = thumbnail->convertToFormat(QImage::Format_RGB888);
        heif_image* thumbImage = nullptr;
        heif_image_create(small.width(), small.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &thumbImage);
        heif_image_add_plane(thumbImage, heif_channel_interleaved, small.width(), small.height(), 8);
        // Reuses `stride`, which from here on describes the thumbnail's plane; the main picture's
        // rows are already copied.
        std::uint8_t* thumbPlane = heif_image_get_plane(thumbImage, heif_channel_interleaved, &stride);
        for (int y = 0; y < small.height(); ++y)
            std::memcpy(thumbPlane + y * stride, small.constScanLine(y), static_cast<std::size_t>(small.width()) * 3);
        heif_image_handle* thumbHandle = nullptr;
        // libheif scales the picture to fit a square of `thumbnailSide`: 64 × 32 with a side of 32
        // is stored as 32 × 16.
        heif_context_encode_thumbnail(context, thumbImage, handle, encoder, nullptr, thumbnailSide, &thumbHandle);
        // No handle comes back when libheif made no thumbnail, as when the picture already fits
        // the square.
        if (thumbHandle != nullptr) heif_image_handle_release(thumbHandle);
        heif_image_release(thumbImage);
    }
    const Bytes exif = exifOrientation(orientation);
    // Has to precede the write, which serialises whatever the context holds by then.
    heif_context_add_exif_metadata(context, handle, exif.data(), static_cast<int>(exif.size()));
    Bytes out;
    heif_writer writer{1, appendBytes};
    heif_context_write(context, &writer, &out);
    heif_image_handle_release(handle);
    heif_encoding_options_free(options);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return out;
}

TEST(ImageHEIFOrientation, TheFilesBoxesTurnItOnceAndItsEXIFOrientationIsIgnored) {
    if (!heif_have_encoder_for_format(heif_compression_HEVC)) GTEST_SKIP() << "no HEVC encoder on this machine";
    const QImage upright = quadrants(64, 32);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        SCOPED_TRACE(orientation);
        const Bytes heic = heicWithBoxes(storedFor(upright, orientation), orientation);
        ASSERT_FALSE(heic.empty());
        auto source = ImageCodec::openBytes(heic, "x");
        ASSERT_TRUE(source) << source.error();
        // 1 means nothing is left to turn: the boxes have done it, whatever the EXIF block claims.
        EXPECT_EQ(source->orientation, 1);
        // Orientations 5 to 8 swap the sides, so a size taken before the boxes would show here as
        // 32 × 64.
        EXPECT_EQ(ImageCodec::orientedPixelSize(*source), (ImagePixelSize{64, 32}));
        auto image = ImageCodec::decodeOriented(*source);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(64, 32));
        // Mirrors and half turns keep the size, so only the order of the quadrants reveals a
        // second turn.
        EXPECT_EQ(quadrantOrder(*image), (std::vector<int>{0, 1, 2, 3}));
        // No thumbnail is stored in this file, so this one has to be made from the photo and still
        // come out upright.
        auto thumbnail = ImageCodec::makeThumbnail(*source, 16);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(quadrantOrder(*thumbnail), (std::vector<int>{0, 1, 2, 3}));
        // The tree still shows the EXIF tag as the file holds it.
        const ImageMetaMap tree = ImageCodec::readProperties(*source);
        const auto tiff = tree.find("{TIFF}");
        ASSERT_NE(tiff, tree.end());
        EXPECT_EQ(tiff->second.entries.at("Orientation"), ImageMetaValue::fromNumber(orientation));
        // The tag belongs under {TIFF} only; a top-level entry would suggest a turn still to be
        // made.
        EXPECT_FALSE(tree.contains("Orientation"));
    }
}

TEST(ImageHEIFOrientation, ThumbnailsUseTheStoredThumbnailWhenItIsLargeEnough) {
    if (!heif_have_encoder_for_format(heif_compression_HEVC)) GTEST_SKIP() << "no HEVC encoder on this machine";
    // The stored thumbnail is drawn differently from the photo, so the test
    // can tell which one a thumbnail came from.
    QImage marker(64, 32, QImage::Format_RGB32);
    marker.fill(QColor(200, 0, 200));
    const Bytes heic = heicWithBoxes(quadrants(64, 32), 1, &marker, 32);
    auto source = ImageCodec::openBytes(heic, "x");
    ASSERT_TRUE(source) << source.error();
    struct Case { int maxPixelSize; bool fromStoredThumbnail; QSize size; };
    // The stored thumbnail is 32 × 16. A side of 16 scales it down, 32 is the largest it can
    // serve, and 48 would need enlarging, so that one comes from the 64 × 32 photo as 48 × 24.
    for (const Case c : {Case{16, true, QSize(16, 8)}, Case{32, true, QSize(32, 16)}, Case{48, false, QSize(48, 24)}}) {
        SCOPED_TRACE(c.maxPixelSize);
        auto thumbnail = ImageCodec::makeThumbnail(*source, c.maxPixelSize);
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail->size(), c.size);
        // Samples the middle of the top left quadrant, (4, 2) in a 16 × 8 thumbnail, away from
        // edges where scaling blends colours. The tolerance of 40 allows for lossy coding, and
        // comparing with the flag also fails if the marker shows up at 48.
        EXPECT_EQ(near(thumbnail->pixelColor(c.size.width() / 4, c.size.height() / 4), QColor(200, 0, 200), 40), c.fromStoredThumbnail);
    }
    // A full decode must show the photo, never the stored thumbnail.
    auto full = ImageCodec::decodeOriented(*source);
    ASSERT_TRUE(full);
    EXPECT_EQ(quadrantOrder(*full), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace tinkerdesk
