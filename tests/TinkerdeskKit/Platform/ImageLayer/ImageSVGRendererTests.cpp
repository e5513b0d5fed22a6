/*
 * Renders small SVG documents through ImageCodec::renderSVG and checks single pixels of the
 * result, or the exact error message when there is none. The documents are strings built in place,
 * with embedded pictures written as data URIs. Helpers further down assemble a PNG byte by byte,
 * encode it for a URI and wrap it in an SVG, and the embedded-image test nests their results.
 * Positive cases stand beside the refusals, so a renderer that refused everything would fail too.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include <QByteArray>

#include "ImageLayerTestSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;

// No text anywhere: fonts differ between machines, shapes do not.
constexpr const char* svgHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";

// The view box is split into a red left half, a blue top right quarter and an undrawn bottom right
// quarter. Samples are taken at quarter points, away from the edges between them. At 33 pixels the
// red edge falls at 16.5, inside a pixel that may be blended, while the samples sit at columns 8
// and 24.
TEST(ImageSVGRender, DrawsShapesScaledToTheRequestedSize) {
    const std::string svg = std::string(svgHead) +
                            "viewBox=\"0 0 10 10\"><rect width=\"5\" height=\"10\" fill=\"#ff0000\"/>"
                            "<style>.b{fill:#0000ff}</style><rect class=\"b\" x=\"5\" width=\"5\" height=\"5\"/></svg>";
    struct Case { int width, height; };
    for (const Case c : {Case{10, 10}, Case{100, 100}, Case{33, 33}}) {
        auto image = ImageCodec::renderSVG(svg, c.width, c.height);
        ASSERT_TRUE(image) << image.error();
        EXPECT_EQ(image->size(), QSize(c.width, c.height));
        EXPECT_EQ(image->pixelColor(c.width / 4, c.height / 2), QColor(255, 0, 0));
        EXPECT_EQ(image->pixelColor(3 * c.width / 4, c.height / 4), QColor(0, 0, 255));  // a CSS class
        EXPECT_EQ(image->pixelColor(3 * c.width / 4, 3 * c.height / 4).alpha(), 0);
    }
    // The background shows where the document draws nothing: pixel (15, 15) of 20 lies at (7.5,
    // 7.5) in the view box, in the empty quarter.
    auto filled = ImageCodec::renderSVG(svg, 20, 20, QColor(0, 255, 0));
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->pixelColor(15, 15), QColor(0, 255, 0));
}

// Four pictures share one document, one per quarter, so a reference that is not followed must
// leave its own quarter transparent without failing the whole render.
TEST(ImageSVGRender, FileAndNetworkReferencesDrawAsAbsentAndDataURIsDraw) {
    TempDir dir;
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    const Bytes png = encoded(green, ImageFileFormat::png);
    const fs::path file = dir.path() / "green.png";
    // The file really exists and holds the same bytes as the inline picture. A transparent quarter
    // then means that the reference was not followed, not that the file was missing.
    writeFile(file, png);
    const std::string base64 = QByteArray(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size())).toBase64().toStdString();
    const std::string fileURL = "file://" + file.string();
    // Top left: absolute file URL; top right: a path beside the file; bottom left:
    // the network; bottom right: the same picture inline.
    const std::string svg = std::string(svgHead) + "width=\"20\" height=\"20\">" +
                            "<image x=\"0\" y=\"0\" width=\"10\" height=\"10\" xlink:href=\"" + fileURL + "\"/>" +
                            "<image x=\"10\" y=\"0\" width=\"10\" height=\"10\" href=\"" + file.string() + "\"/>" +
                            "<image x=\"0\" y=\"10\" width=\"10\" height=\"10\" href=\"http://127.0.0.1:9/green.png\"/>" +
                            "<image x=\"10\" y=\"10\" width=\"10\" height=\"10\" href=\"data:image/png;base64," + base64 + "\"/>" +
                            "<use href=\"" + fileURL + "#shape\"/></svg>";
    auto image = ImageCodec::renderSVG(svg, 20, 20);
    ASSERT_TRUE(image) << image.error();
    // The samples are the centres of the four 10 × 10 quarters, in the order top left, top right,
    // bottom left, bottom right.
    EXPECT_EQ(image->pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(image->pixelColor(15, 5).alpha(), 0);
    EXPECT_EQ(image->pixelColor(5, 15).alpha(), 0);
    // The 8 × 8 picture is enlarged to 10 × 10 here, so the colour is compared with near instead
    // of exactly.
    EXPECT_TRUE(near(image->pixelColor(15, 15), QColor(0, 200, 0), 2));

    // Only external content: nothing drawn at all.
    const std::string onlyExternal = std::string(svgHead) + "width=\"20\" height=\"20\"><image width=\"20\" height=\"20\" href=\"" +
                                     fileURL + "\"/></svg>";
    // With no inline picture left, the result is wholly transparent, and that is reported as an
    // error instead of being returned as a blank image.
    auto blank = ImageCodec::renderSVG(onlyExternal, 20, 20);
    ASSERT_FALSE(blank);
    EXPECT_EQ(blank.error().message,
              "The SVG rendered as an empty image: the SVG renderer skipped its content (often CSS classes, <use> of external "
              "files or unsupported filters).");
}

// Shared by two tests: malformed or sizeless documents give this message, and so do embedded
// images that cannot be measured.
constexpr const char* unreadableMessage =
    "This computer couldn't read this SVG. It may use features the SVG renderer doesn't support (CSS stylesheets, "
    "embedded HTML, external files) \u2014 try simplifying or exporting it as plain SVG 1.1.";

TEST(ImageSVGRender, RefusesWhatItCannotDraw) {
    const std::string unreadable = unreadableMessage;
    // The last two are well-formed XML but have no area to draw: one has a width of zero, the
    // other an empty view box.
    const std::string cases[] = {"", "not an svg", "<svg", std::string(svgHead) + "width=\"0\" height=\"10\"/>",
                                 std::string(svgHead) + "viewBox=\"0 0 0 0\"/>"};
    for (const std::string& svg : cases) {
        auto image = ImageCodec::renderSVG(svg, 10, 10);
        ASSERT_FALSE(image) << svg;
        EXPECT_EQ(image.error().message, unreadable) << svg;
    }
    // This document is valid and has a size but no content. Without a background it fails as
    // empty; with one, the background alone makes a picture.
    const std::string empty = std::string(svgHead) + "width=\"10\" height=\"10\"/>";
    EXPECT_FALSE(ImageCodec::renderSVG(empty, 10, 10));
    auto withBackground = ImageCodec::renderSVG(empty, 10, 10, QColor(0, 0, 255));
    ASSERT_TRUE(withBackground);
    EXPECT_EQ(withBackground->pixelColor(5, 5), QColor(0, 0, 255));
    // Zero and negative sides give the same message as a size too big to hold: 100,000 × 100,000
    // pixels at four bytes each would take 40 GB. The message repeats the requested size, not the
    // document's own 10 × 10.
    for (auto [w, h] : {std::pair{0, 10}, {10, -2}, {100000, 100000}}) {
        auto refused = ImageCodec::renderSVG(empty, w, h);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "Not enough memory for a " + (ImagePixelSize{w, h}).description() + " image.");
    }
}

// PNG stores its integers with the high byte first. 20000 is 0x4E20 and is appended as 00 00 4E
// 20. The shift must be signed, as the loop ends when it drops from 0 to -8.
void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<Byte>(value >> shift));
}

// The CRC-32 that PNG requires, worked out bit by bit without a table. It starts from all ones and
// is inverted at the end.
std::uint32_t crc32(const Byte* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction turns the low bit into a mask, all ones for 1 and zero for 0, so the
        // polynomial is applied only when a set bit is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes length, type, data and checksum in the order PNG prescribes. The type must be four
// characters. Empty data is allowed and gives a 12-byte chunk, as for IEND.
void appendChunk(Bytes& png, std::string_view type, const Bytes& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and data but not the
    // length. It is an offset, not a pointer, since the inserts below may move the buffer.
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    appendBigEndian(png, crc32(png.data() + start, png.size() - start));
}

// A PNG of nothing but its header (8-bit RGBA at the given size) and its end:
// a few dozen bytes that claim any number of pixels.
Bytes pngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // Bit depth 8 and colour type 6 (RGBA), followed by the compression, filter and interlace
    // methods. The whole file comes to 8 + 25 + 12 = 45 bytes.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IEND", {});
    return png;
}

std::string base64Of(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

// Everything but letters, digits and a few marks such as the hyphen is escaped, so the result can
// stand inside a quoted attribute.
std::string percentEncoded(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toPercentEncoding().toStdString();
}

// The attribute's name is a parameter because SVG knows both href and the older xlink:href. The
// URI is inserted as it stands and must not contain a double quote, an ampersand or a less-than
// sign.
std::string svgWithImage(std::string_view hrefAttribute, std::string_view uri) {
    return std::string(svgHead) + "width=\"20\" height=\"20\"><image width=\"20\" height=\"20\" " +
           std::string(hrefAttribute) + "=\"" + std::string(uri) + "\"/></svg>";
}

// librsvg would decode an embedded image at the size its header claims,
// however small it is drawn; the document is refused as the picture itself
// would be, before anything is drawn.
TEST(ImageSVGRender, EmbeddedImagesPastThePixelLimitRefuseTheDocument) {
    // The header claims 400 million pixels, about 1.6 GB at four bytes each, in a file of 45
    // bytes.
    const Bytes huge = pngHeaderClaiming(20000, 20000);
    const std::string hugeBase64 = "data:image/png;base64," + base64Of(huge);
    // The small outer picture hides the large one a level down, so the check has to look inside
    // embedded SVGs as well.
    const std::string nestedSVG = svgWithImage("href", hugeBase64);
    const std::string nested = "data:image/svg+xml;base64," + base64Of(Bytes(nestedSVG.begin(), nestedSVG.end()));
    // Headers of kinds only Qt's readers measure here, which librsvg's decoder
    // would allocate in full before finding the pixels missing.
    const std::string pnm = "P6\n20000 20000\n255\n" + std::string(64, '\0');
    const std::string xpm = "/* XPM */\nstatic char *x[] = {\n\"20000 20000 1 1\",\n\"a c #000000\",\n";
    // An embedded SVG is drawn at its own size before it is placed: its width
    // and height, or its view box's when they are relative.
    const auto svgOfSize = [](std::string_view size) {
        const std::string svg = std::string(svgHead) + std::string(size) + "><rect width=\"1\" height=\"1\"/></svg>";
        return "data:image/svg+xml;base64," + base64Of(Bytes(svg.begin(), svg.end()));
    };
    struct Case {
        const char* name;
        std::string svg;
    };
    // Every case claims 20000 × 20000 by another route, so one message fits all. The spellings
    // matter: a scheme in capitals, a leading space or a missing type must not let a picture slip
    // past the check. In the case with both a size and a 1 × 1 view box, the width and height have
    // to win.
    const Case cases[] = {
        {"xlink:href, base64", svgWithImage("xlink:href", hugeBase64)},
        {"href, base64", svgWithImage("href", hugeBase64)},
        {"percent-encoded", svgWithImage("href", "data:image/png," + percentEncoded(huge))},
        {"upper-case scheme, leading space", svgWithImage("href", " DATA:image/png;BASE64," + base64Of(huge))},
        {"inside an embedded SVG", svgWithImage("href", nested)},
        {"portable pixmap", svgWithImage("href", "data:image/x-portable-pixmap;base64," + base64Of(Bytes(pnm.begin(), pnm.end())))},
        {"portable pixmap, no type", svgWithImage("href", "data:;base64," + base64Of(Bytes(pnm.begin(), pnm.end())))},
        {"X pixmap", svgWithImage("href", "data:image/x-xpixmap;base64," + base64Of(Bytes(xpm.begin(), xpm.end())))},
        {"SVG by its width and height", svgWithImage("href", svgOfSize("width=\"20000\" height=\"20000\" viewBox=\"0 0 1 1\""))},
        {"SVG by its view box", svgWithImage("href", svgOfSize("width=\"100%\" viewBox=\"0 0 20000 20000\""))},
        {"in a filter's image", std::string(svgHead) +
                                    "width=\"20\" height=\"20\"><filter id=\"f\"><feImage href=\"" + hugeBase64 +
                                    "\"/></filter><rect width=\"20\" height=\"20\" filter=\"url(#f)\"/></svg>"},
    };
    for (const Case& c : cases) {
        auto image = ImageCodec::renderSVG(c.svg, 20, 20);
        ASSERT_FALSE(image) << c.name;
        EXPECT_EQ(image.error().message, "An image embedded in this SVG is too large to open (20000 \u00D7 20000 pixels).")
            << c.name;
    }

    // SVGs nested deeper than are followed, and images of kinds whose size no
    // reader here tells, are refused as unreadable.
    std::string deep = hugeBase64;
    // Each turn wraps the previous URI in another SVG, with the oversized PNG at the core. The
    // expected message is the unreadable one and not the one naming 20000 pixels, so the refusal
    // comes from the depth and not from reaching the PNG.
    for (int level = 0; level < 10; ++level) {
        const std::string svg = svgWithImage("href", deep);
        deep = "data:image/svg+xml;base64," + base64Of(Bytes(svg.begin(), svg.end()));
    }
    // The length of 16 is given because the literal contains zero bytes, at the first of which the
    // string would otherwise end.
    const std::string ani = std::string("RIFF\x40\0\0\0ACONanih", 16) + std::string(48, '\0');
    for (const std::string& svg : {svgWithImage("href", deep),
                                   svgWithImage("href", "data:application/x-navi-animation;base64," +
                                                            base64Of(Bytes(ani.begin(), ani.end())))}) {
        auto image = ImageCodec::renderSVG(svg, 20, 20);
        ASSERT_FALSE(image);
        EXPECT_EQ(image.error().message, unreadableMessage);
    }

    // A small embedded image still draws.
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    // Guards against a check that simply refuses embedded images altogether.
    auto drawn = ImageCodec::renderSVG(svgWithImage("href", "data:image/png;base64," + base64Of(encoded(green, ImageFileFormat::png))), 20, 20);
    ASSERT_TRUE(drawn) << drawn.error();
    EXPECT_TRUE(near(drawn->pixelColor(10, 10), QColor(0, 200, 0), 2));
}

}  // namespace
}  // namespace tinkerdesk
