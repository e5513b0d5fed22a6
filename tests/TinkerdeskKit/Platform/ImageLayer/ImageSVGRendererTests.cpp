#include <gtest/gtest.h>

#include <QByteArray>

#include "ImageLayerTestSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;

// No text anywhere: fonts differ between machines, shapes do not.
constexpr const char* svgHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" ";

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
    auto filled = ImageCodec::renderSVG(svg, 20, 20, QColor(0, 255, 0));
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->pixelColor(15, 15), QColor(0, 255, 0));
}

TEST(ImageSVGRender, FileAndNetworkReferencesDrawAsAbsentAndDataURIsDraw) {
    TempDir dir;
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    const Bytes png = encoded(green, ImageFileFormat::png);
    const fs::path file = dir.path() / "green.png";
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
    EXPECT_EQ(image->pixelColor(5, 5).alpha(), 0);
    EXPECT_EQ(image->pixelColor(15, 5).alpha(), 0);
    EXPECT_EQ(image->pixelColor(5, 15).alpha(), 0);
    EXPECT_TRUE(near(image->pixelColor(15, 15), QColor(0, 200, 0), 2));

    // Only external content: nothing drawn at all.
    const std::string onlyExternal = std::string(svgHead) + "width=\"20\" height=\"20\"><image width=\"20\" height=\"20\" href=\"" +
                                     fileURL + "\"/></svg>";
    auto blank = ImageCodec::renderSVG(onlyExternal, 20, 20);
    ASSERT_FALSE(blank);
    EXPECT_EQ(blank.error().message,
              "The SVG rendered as an empty image: the SVG renderer skipped its content (often CSS classes, <use> of external "
              "files or unsupported filters).");
}

TEST(ImageSVGRender, RefusesWhatItCannotDraw) {
    const std::string unreadable =
        "This computer couldn't read this SVG. It may use features the SVG renderer doesn't support (CSS stylesheets, "
        "embedded HTML, external files) \u2014 try simplifying or exporting it as plain SVG 1.1.";
    const std::string cases[] = {"", "not an svg", "<svg", std::string(svgHead) + "width=\"0\" height=\"10\"/>",
                                 std::string(svgHead) + "viewBox=\"0 0 0 0\"/>"};
    for (const std::string& svg : cases) {
        auto image = ImageCodec::renderSVG(svg, 10, 10);
        ASSERT_FALSE(image) << svg;
        EXPECT_EQ(image.error().message, unreadable) << svg;
    }
    const std::string empty = std::string(svgHead) + "width=\"10\" height=\"10\"/>";
    EXPECT_FALSE(ImageCodec::renderSVG(empty, 10, 10));
    auto withBackground = ImageCodec::renderSVG(empty, 10, 10, QColor(0, 0, 255));
    ASSERT_TRUE(withBackground);
    EXPECT_EQ(withBackground->pixelColor(5, 5), QColor(0, 0, 255));
    for (auto [w, h] : {std::pair{0, 10}, {10, -2}, {100000, 100000}}) {
        auto refused = ImageCodec::renderSVG(empty, w, h);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "Not enough memory for a " + (ImagePixelSize{w, h}).description() + " image.");
    }
}

}  // namespace
}  // namespace tinkerdesk
