// The layer decodes and encodes JPEG through libjpeg-turbo directly; Qt's
// plugin, which it replaced for speed, is the oracle: the same picture and the
// same file, byte for byte, so nothing a user saw or saved changes.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <csetjmp>
#include <cstring>
#include <cstdio>  // jpeglib.h uses FILE without declaring it
#include <random>

#include <jpeglib.h>

#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerDetail;

// A picture with edges, gradients and noise, so every DCT and upsampling
// difference would show.
QImage busyPicture(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = static_cast<int>(random() % 32);
            line[x] = qRgb((x * 255 / width + noise) & 255, (y * 255 / height) & 255, ((x ^ y) * 3 + noise) & 255);
        }
    }
    QPainter painter(&image);
    painter.fillRect(width / 4, height / 4, width / 3, height / 5, QColor(250, 30, 90));
    painter.end();
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

Bytes qtWritten(const QImage& image, int quality) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return Bytes(out.begin(), out.end());
}

QImage qtRead(const Bytes& bytes, QSize scaled = {}) {
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false);
    if (scaled.isValid()) reader.setScaledSize(scaled);
    return reader.read();
}

// Sampling factors and restart intervals Qt's writer never makes, written
// with libjpeg itself: {luma h, luma v} over chroma 1 × 1, or gray.
struct Layout {
    const char* name;
    int h, v;
    bool gray;
    unsigned restartRows;
};

Bytes libjpegWritten(const QImage& rgb32, const Layout& layout) {
    struct Trap {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    } trap;
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = [](j_common_ptr c) { std::longjmp(reinterpret_cast<Trap*>(c->err)->jump, 1); };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        ADD_FAILURE() << "libjpeg could not write the fixture";
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb32.width());
    info.image_height = static_cast<JDIMENSION>(rgb32.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    if (layout.gray) {
        jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    } else {
        info.comp_info[0].h_samp_factor = layout.h;
        info.comp_info[0].v_samp_factor = layout.v;
    }
    info.restart_in_rows = static_cast<int>(layout.restartRows);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb32.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

struct Picture {
    const char* name;
    QImage image;
};

std::vector<Picture> pictures() {
    std::vector<Picture> out;
    out.push_back({"rgb32", busyPicture(97, 61, QImage::Format_RGB32)});
    out.push_back({"rgb888", busyPicture(64, 48, QImage::Format_RGB888)});
    out.push_back({"gray", busyPicture(33, 17, QImage::Format_Grayscale8)});
    out.push_back({"one pixel", busyPicture(1, 1, QImage::Format_RGB32)});
    QImage profiled = busyPicture(40, 30, QImage::Format_RGB32);
    profiled.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    out.push_back({"with a profile", profiled});
    QImage texts = busyPicture(20, 20, QImage::Format_RGB32);
    texts.setText(QStringLiteral("Title"), QStringLiteral("A test: café"));
    texts.setText(QStringLiteral("Author"), QStringLiteral("me"));
    texts.setDotsPerMeterX(11811);  // 300 dpi
    texts.setDotsPerMeterY(5906);
    out.push_back({"with texts and a resolution", texts});
    return out;
}

TEST(ImageJPEG, WritesTheFileQtsWriterWrites) {
    for (const Picture& picture : pictures())
        for (int quality : {0, 50, 75, 90, 100}) {
            SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(quality));
            const auto ours = jpegEncode(picture.image, quality);
            ASSERT_TRUE(ours);
            EXPECT_TRUE(*ours == qtWritten(picture.image, quality));
        }
}

TEST(ImageJPEG, DecodesThePictureQtsReaderDecodes) {
    std::vector<Picture> cases = pictures();
    // Over 16 MiB of pixels, whose pages a second thread maps in while the
    // rows are decoded.
    cases.push_back({"large", busyPicture(2200, 2000, QImage::Format_RGB32)});
    for (const Picture& picture : cases)
        for (int quality : {40, 95}) {
            SCOPED_TRACE(std::string(picture.name) + " at " + std::to_string(quality));
            const Bytes file = qtWritten(picture.image, quality);
            const auto ours = jpegDecode(file);
            ASSERT_TRUE(ours);
            const QImage theirs = qtRead(file);
            EXPECT_EQ(ours->format(), theirs.format());
            EXPECT_TRUE(*ours == theirs);
            EXPECT_EQ(ours->colorSpace(), theirs.colorSpace());
            EXPECT_EQ(ours->textKeys(), theirs.textKeys());
            for (const QString& key : theirs.textKeys()) EXPECT_EQ(ours->text(key), theirs.text(key));
            EXPECT_EQ(ours->dotsPerMeterX(), theirs.dotsPerMeterX());
            EXPECT_EQ(ours->dotsPerMeterY(), theirs.dotsPerMeterY());
        }
}

// A large picture is decoded by several threads, each skipping to its own
// rows; where they meet, the upsampled chroma and the restart intervals must
// carry on as one decoder would.
TEST(ImageJPEG, SharedDecodingMakesThePictureOneDecoderMakes) {
    // Odd sides, so no share ends on a whole block and the last is partial.
    const QImage picture = busyPicture(1501, 1003, QImage::Format_RGB32);
    const Layout layouts[] = {
        {"4:2:0", 2, 2, false, 0}, {"4:2:2", 2, 1, false, 0}, {"4:4:0", 1, 2, false, 0},
        {"4:4:4", 1, 1, false, 0}, {"gray", 1, 1, true, 0},   {"4:2:0, restart every 3 rows", 2, 2, false, 3},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const Bytes file = libjpegWritten(picture, layout);
        const QImage theirs = qtRead(file);
        ASSERT_FALSE(theirs.isNull());
        for (int parts : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(parts);
            const auto ours = jpegDecode(file, {}, parts);
            ASSERT_TRUE(ours);
            EXPECT_EQ(ours->format(), theirs.format());
            EXPECT_TRUE(*ours == theirs);
        }
    }
}

// A stream with an EXIF block holding only `orientation`, right after SOI.
Bytes withOrientation(const Bytes& file, int orientation) {
    // SOI, then APP1: its length, "Exif", and a TIFF header whose one entry
    // is the orientation (a short).
    const Byte head[] = {0xFF, 0xD8, 0xFF, 0xE1, 0, 2 + 6 + 26, 'E', 'x', 'i', 'f', 0, 0,
                         'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0,
                         static_cast<Byte>(orientation), 0, 0, 0, 0, 0, 0, 0};
    Bytes out(file.size() + sizeof head - 2);
    std::memcpy(out.data(), head, sizeof head);
    std::memcpy(out.data() + sizeof head, file.data() + 2, file.size() - 2);
    return out;
}

// The layer's own round trip (its encoder, then its upright decode by one
// decoder) against the picture the shared decode made of the same file, and
// Qt's reader's, pixel for pixel: grey and each chroma layout, a picture
// with alpha (flattened on white by the encoder), restart intervals, and
// quarter and half turns.
TEST(ImageJPEG, RoundTripsMakeThePictureTheSharedDecodeMade) {
    QImage translucent = busyPicture(173, 91, QImage::Format_ARGB32);
    for (int y = 0; y < translucent.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(translucent.scanLine(y));
        for (int x = 0; x < translucent.width(); ++x) line[x] = (line[x] & 0x00FFFFFF) | (static_cast<QRgb>(x * 255 / 172) << 24);
    }
    const QImage opaque = busyPicture(173, 91, QImage::Format_RGB32);
    const auto layerWritten = [](const QImage& image) {
        auto bytes = ImageCodec::encodeImage(image, ImageFileFormat::jpeg, 0.9, {});
        EXPECT_TRUE(bytes) << bytes.error();
        return bytes ? *bytes : Bytes{};
    };
    struct Case {
        const char* name;
        Bytes file;
        int orientation;
    };
    const Case cases[] = {
        {"RGB, 4:2:0", layerWritten(opaque), 1},
        {"RGB with alpha", layerWritten(translucent), 1},
        {"grey", layerWritten(busyPicture(173, 91, QImage::Format_Grayscale8)), 1},
        {"RGB888", layerWritten(busyPicture(173, 91, QImage::Format_RGB888)), 1},
        {"4:4:4", libjpegWritten(opaque, {"", 1, 1, false, 0}), 1},
        {"4:2:2", libjpegWritten(opaque, {"", 2, 1, false, 0}), 1},
        {"4:4:0", libjpegWritten(opaque, {"", 1, 2, false, 0}), 1},
        {"grey by libjpeg, restart every 2 rows", libjpegWritten(opaque, {"", 1, 1, true, 2}), 1},
        {"4:2:0, a quarter turn", withOrientation(layerWritten(opaque), 6), 6},
        {"grey, a half turn", withOrientation(layerWritten(busyPicture(173, 91, QImage::Format_Grayscale8)), 3), 3},
        {"4:2:2, transposed", withOrientation(libjpegWritten(opaque, {"", 2, 1, false, 0}), 5), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = ImageCodec::openBytes(c.file, "The pasted image");
        ASSERT_TRUE(source) << source.error();
        EXPECT_EQ(source->orientation, c.orientation);
        const auto upright = ImageCodec::decodeOriented(*source);
        ASSERT_TRUE(upright) << upright.error();
        const QImage theirs = qtRead(c.file);
        EXPECT_EQ(upright->size(), c.orientation > 4 ? theirs.size().transposed() : theirs.size());
        EXPECT_TRUE(*upright == applyOrientation(theirs, c.orientation));
        for (int parts : {2, 4}) {
            const auto shared = jpegDecode(c.file, {}, parts);
            ASSERT_TRUE(shared) << parts << " parts";
            EXPECT_TRUE(*upright == applyOrientation(*shared, c.orientation)) << parts << " parts";
        }
    }
}

// Turned upright while its rows are decoded, a picture is the one turning
// the decoded picture afterwards makes, its colour space, texts and
// resolution included: every orientation, RGB and grey (one byte a pixel),
// and sides that are no multiple of a block or of the rows decoded at once.
TEST(ImageJPEG, DecodingUprightMakesThePictureTurningAfterwardsMakes) {
    QImage described = busyPicture(173, 91, QImage::Format_RGB32);
    described.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    described.setText(QStringLiteral("Title"), QStringLiteral("Turned"));
    described.setDotsPerMeterX(11811);
    described.setDotsPerMeterY(5906);
    const struct {
        const char* name;
        Bytes file;
        bool profiled;
    } pictures[] = {
        {"RGB, 4:2:0, described", qtWritten(described, 90), true},
        {"grey", qtWritten(busyPicture(61, 37, QImage::Format_Grayscale8), 90), false},
        {"4:2:2", libjpegWritten(busyPicture(35, 18, QImage::Format_RGB32), {"", 2, 1, false, 0}), false},
    };
    for (const auto& picture : pictures)
        for (int orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE(std::string(picture.name) + ", orientation " + std::to_string(orientation));
            const Bytes file = withOrientation(picture.file, orientation);
            const auto stored = jpegDecode(file);
            ASSERT_TRUE(stored);
            const QImage expected = applyOrientation(*stored, orientation);
            const auto turned = jpegDecode(file, {}, 4, orientation);
            auto source = ImageCodec::openBytes(file, "The pasted image");
            ASSERT_TRUE(source) << source.error();
            const auto upright = ImageCodec::decodeOriented(*source);
            ASSERT_TRUE(turned);
            ASSERT_TRUE(upright) << upright.error();
            for (const QImage* ours : {&*turned, &*upright}) {
                EXPECT_EQ(ours->format(), expected.format());
                EXPECT_EQ(ours->size(), expected.size());
                EXPECT_TRUE(*ours == expected);
                EXPECT_TRUE(*ours == applyOrientation(qtRead(file), orientation));
                // The file's colour space, however the picture was turned.
                EXPECT_EQ(ours->colorSpace(), stored->colorSpace());
                EXPECT_EQ(ours->colorSpace(), expected.colorSpace());
                EXPECT_EQ(ours->textKeys(), expected.textKeys());
                for (const QString& key : expected.textKeys()) EXPECT_EQ(ours->text(key), expected.text(key));
                EXPECT_EQ(ours->dotsPerMeterX(), expected.dotsPerMeterX());
                EXPECT_EQ(ours->dotsPerMeterY(), expected.dotsPerMeterY());
            }
            EXPECT_EQ(stored->colorSpace().isValid(), picture.profiled);
        }
}

// Damage low in the picture is met only by the last decoders; it still
// stops the whole, so Qt's reader decides on the file.
TEST(ImageJPEG, DamageInAnyShareStopsTheSharedDecode) {
    const Bytes file = qtWritten(busyPicture(1501, 1003, QImage::Format_RGB32), 85);
    for (const double kept : {0.99, 0.9, 0.6}) {
        const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(static_cast<double>(file.size()) * kept));
        for (int parts : {1, 2, 4}) EXPECT_FALSE(jpegDecode(cut, {}, parts)) << kept << " kept, " << parts << " parts";
    }
}

TEST(ImageJPEG, ThumbnailsMatchQtsScaledDecode) {
    const QImage picture = busyPicture(400, 300, QImage::Format_RGB32);
    const Bytes file = qtWritten(picture, 90);
    auto source = ImageCodec::openBytes(file, "The pasted image");
    ASSERT_TRUE(source) << source.error();
    for (int side : {399, 200, 150, 99, 50, 37, 7}) {
        SCOPED_TRACE(side);
        const auto ours = ImageCodec::makeThumbnail(*source, side);
        ASSERT_TRUE(ours);
        const QSize target = QSize(400, 300).scaled(side, side, Qt::KeepAspectRatio);
        QImage theirs = qtRead(file, QSize(side, static_cast<int>(std::lround(300.0 * side / 400))));
        if (std::max(theirs.width(), theirs.height()) > side)
            theirs = theirs.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(ours->size(), theirs.size());
        EXPECT_EQ(ours->size().width(), target.width());
        EXPECT_TRUE(*ours == theirs);
    }
}

TEST(ImageJPEG, LeavesWhatItDoesNotCoverToQt) {
    const QImage picture = busyPicture(32, 32, QImage::Format_RGB32);
    Bytes file = qtWritten(picture, 80);
    // Cut in the middle of the scan: a warning, which Qt's reader decides on.
    const Bytes cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
    EXPECT_FALSE(jpegDecode(cut));
    EXPECT_FALSE(jpegDecode(Bytes{0xFF, 0xD8, 0xFF}));
    auto source = ImageCodec::openBytes(cut, "The pasted image");
    if (source) {
        // Whatever the layer makes of it comes from Qt, as it always did.
        auto decoded = ImageCodec::decodeOriented(*source);
        if (decoded) {
            EXPECT_EQ(decoded->size(), QSize(32, 32));
        }
    }
    EXPECT_FALSE(jpegEncode(busyPicture(8, 8, QImage::Format_RGB16), 80));
    EXPECT_FALSE(jpegEncode(QImage(), 80));
    // The layer still encodes such a picture, through Qt.
    auto encoded = ImageCodec::encodeImage(busyPicture(8, 8, QImage::Format_RGB16), ImageFileFormat::jpeg, 0.8, {});
    ASSERT_TRUE(encoded) << encoded.error();
    EXPECT_TRUE(*encoded == qtWritten(busyPicture(8, 8, QImage::Format_RGB16), 80));
}

}  // namespace
}  // namespace tinkerdesk
