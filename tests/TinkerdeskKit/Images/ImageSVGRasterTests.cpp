/*
 * Checks what is learnt from SVG markup before it is drawn: whether it is acceptable, its natural
 * size, its warnings, and the pixel size to render at. Inspection takes raw text and returns
 * either an info value or one message. The output size step takes such an info value, so its test
 * builds one by hand and doesn't depend on parsing. The last test ties the built-in sample to the
 * tool catalogue.
 */
#include "TinkerdeskKit/Images/ImageSVGRaster.h"

#include <gtest/gtest.h>

#include <limits>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
namespace {

std::string svg(std::string_view attributes, std::string_view body = "") {
    return "<svg " + std::string(attributes) + ">" + std::string(body) + "</svg>";
}

TEST(ImageSVGRaster, Refusals) {
    std::string justRight = svg("width=\"10\" height=\"10\"");
    // Pads valid markup to exactly 20,000,000 bytes, the largest size accepted. The last byte is a
    // dash so that trimming whitespace can't bring the longer variant, one byte more, back under
    // the limit. It also shows that text after the closing tag is tolerated.
    justRight.resize(20'000'000, ' ');
    justRight.back() = '-';
    std::string tooLarge = justRight + "-";
    const std::pair<std::string, std::string_view> cases[] = {
        {" \n\t", "Paste SVG markup or open an .svg file."},
        {tooLarge, "The SVG is larger than 20 MB."},
        {"<html><body><p>hi</p></body></html>", "No <svg> element found: this doesn't look like SVG."},
        {"<svg width=\"10\"", "The <svg> tag is never closed."},
        {"<svg width=\"10\"><rect/>", "Missing </svg>: the markup looks truncated."},
        {svg("width=\"inf\" height=\"4\""), "The SVG's width and height must be positive."},
        {svg("viewBox=\"0 0 1e308 1e308\" height=\"1e308\""), "The SVG's width and height must be positive."},
    };
    for (const auto& [markup, message] : cases) {
        const auto info = ImageSVGRaster::inspect(markup);
        ASSERT_FALSE(info.has_value()) << message;
        EXPECT_EQ(info.error().message, message);
    }
    EXPECT_TRUE(ImageSVGRaster::inspect(justRight).has_value());
}

TEST(ImageSVGRaster, IntrinsicSizes) {
    struct Case {
        std::string markup;
        double width, height;
        bool explicitSize;
        std::optional<ImageRect> viewBox;
    };
    // Lengths convert at 96 px per inch and 16 px per em: 12pt = 16, 1.5rem = 24, 2ex = 16.
    // Percentages, zero and malformed lengths such as 5px5 count as absent. A missing side comes
    // from the viewBox ratio, 200 * 50 / 100 = 100, or else from the default 300x150. A viewBox
    // needs four numbers and a positive size, and stray words in it are skipped. Of two equal
    // attributes the last wins. An unquoted value runs to the next space, so "12px/" includes the
    // slash and is no length.
    const Case cases[] = {
        {std::string(ImageSVGRaster::sample), 240, 120, true, ImageRect{0, 0, 240, 120}},
        {"<SVG WIDTH='64' HEIGHT='32'></SVG>", 64, 32, true, std::nullopt},
        {"<svg width=\"20\" height=\"10\"/>", 20, 10, true, std::nullopt},
        {svg("width=\"100%\" viewBox=\"0 0 50 25\""), 50, 25, false, ImageRect{0, 0, 50, 25}},
        {svg("width=\"2in\""), 192, 150, true, std::nullopt},
        {svg("width=\"12pt\" height=\"1.5rem\""), 16, 24, true, std::nullopt},
        {svg("width=\" 3 EM \" height=\"2ex\""), 48, 16, true, std::nullopt},
        {svg("width=\"1pc\" height=\"2.54cm\""), 16, 96, true, std::nullopt},
        {svg("viewBox=\"0,0,100,50\""), 100, 50, false, ImageRect{0, 0, 100, 50}},
        {svg("viewBox=\"-5\n-5\u2028 10\t20\""), 10, 20, false, ImageRect{-5, -5, 10, 20}},
        {svg("viewBox=\"0 0 100\""), 300, 150, false, std::nullopt},
        {svg("viewBox=\"0 0 0 50\""), 300, 150, false, std::nullopt},
        {svg("viewBox=\"0 x 0 100 50\""), 100, 50, false, ImageRect{0, 0, 100, 50}},
        {svg("width=\"0\""), 300, 150, false, std::nullopt},
        {svg("width=\"0\" height=\"40\""), 300, 40, true, std::nullopt},
        {svg("width=\"200\" viewBox=\"0 0 100 50\""), 200, 100, true, ImageRect{0, 0, 100, 50}},
        {svg("height=\"100\" viewBox=\"0 0 100 50\""), 200, 100, true, ImageRect{0, 0, 100, 50}},
        {svg("width=auto height=12px /"), 300, 12, true, std::nullopt},
        {svg("height=12px/"), 300, 150, false, std::nullopt},
        {svg("width=\"10 px\" height=\"5px5\""), 10, 150, true, std::nullopt},
        {svg("width=\"1\" width=\"7\" height=\"3\""), 7, 3, true, std::nullopt},
        {svg("data-x width = '9' height\n=\n\"4\""), 9, 4, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto info = ImageSVGRaster::inspect(c.markup);
        ASSERT_TRUE(info.has_value()) << c.markup << ": " << info.error();
        EXPECT_DOUBLE_EQ(info->width, c.width) << c.markup;
        EXPECT_DOUBLE_EQ(info->height, c.height) << c.markup;
        EXPECT_EQ(info->hasExplicitSize, c.explicitSize) << c.markup;
        EXPECT_EQ(info->viewBox, c.viewBox) << c.markup;
        EXPECT_TRUE(info->warnings.empty()) << c.markup;
    }
    // 10 mm is 10 / 25.4 * 96 = 37.795 px, which needs a tolerance because the expected value is
    // rounded.
    EXPECT_NEAR(ImageSVGRaster::inspect(svg("width=\"10mm\"")).value().width, 37.795, 1e-3);
}

TEST(ImageSVGRaster, Warnings) {
    // Each warning appears once, in a fixed order and not in the order of the markup: the image
    // comes last in the second row, yet its warning precedes the one for filters. Tag names match
    // whole, so <set> counts as animation and <settings> doesn't. Data URLs and fragments are not
    // external, and the scheme is matched ignoring case.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {svg("onload=\"go()\"", "<script>x()</script>"), {"Scripts are ignored."}},
        {svg("", "<foreignObject/><animate/><style>@import url(x)</style><filter/>"
                 "<g style=\"mix-blend-mode:multiply\"/><image href = 'HTTPS://x/y.png'/>"),
         {"Embedded HTML (<foreignObject>) isn't rendered.", "Animations render their first frame only.",
          "Web fonts aren't loaded: text uses system fonts.", "External images and links aren't fetched (offline).",
          "Some SVG filters may render differently than in a browser.", "CSS blend modes may be ignored."}},
        {svg("", "<set attributeName=\"x\"/><a xlink:href=\"http://x\"/>"),
         {"Animations render their first frame only.", "External images and links aren't fetched (offline)."}},
        {svg("", "<image href=\"data:image/png;base64,AAAA\"/><a href=\"#http:\"/><settings/>"), {}},
    };
    for (const auto& [markup, warnings] : cases)
        EXPECT_EQ(ImageSVGRaster::inspect(markup).value().warnings, warnings) << markup;
}

TEST(ImageSVGRaster, OutputSizes) {
    const ImageSVGInfo info{300, 150, std::nullopt, true, {}};
    using M = ImageSVGSizeMode;
    // The given side fixes the other through the 300:150 ratio, and a result below one pixel is
    // raised to 1x1. In the 32768 row the height is exactly the allowed 16384, so the width alone
    // causes the refusal. A scale of 1e300 is reported with both sides clamped to the 64-bit
    // maximum.
    const std::tuple<M, double, std::int64_t, std::optional<ImagePixelSize>, std::string_view> cases[] = {
        {M::scale, 2, 0, ImagePixelSize{600, 300}, ""},
        {M::width, 0, 1000, ImagePixelSize{1000, 500}, ""},
        {M::height, 0, 75, ImagePixelSize{150, 75}, ""},
        {M::scale, 1e-9, 0, ImagePixelSize{1, 1}, ""},
        {M::scale, 0, 0, std::nullopt, "Enter a scale above 0."},
        {M::scale, std::numeric_limits<double>::infinity(), 0, std::nullopt, "Enter a scale above 0."},
        {M::width, 0, 0, std::nullopt, "Enter a width of at least 1 px."},
        {M::height, 0, -3, std::nullopt, "Enter a height of at least 1 px."},
        {M::scale, 100, 0, std::nullopt, "30000 \u00D7 15000 px is too large: the limit is 16384 px per side."},
        {M::width, 0, 32768, std::nullopt, "32768 \u00D7 16384 px is too large: the limit is 16384 px per side."},
        {M::scale, 1e300, 0, std::nullopt,
         "9223372036854775807 \u00D7 9223372036854775807 px is too large: the limit is 16384 px per side."},
    };
    for (const auto& [mode, scale, pixels, size, message] : cases) {
        const auto result = ImageSVGRaster::outputSize(info, mode, scale, pixels);
        // A row with a size expects success, and a row without one expects its message.
        if (size) {
            ASSERT_TRUE(result.has_value()) << result.error();
            EXPECT_EQ(*result, *size);
        } else {
            ASSERT_FALSE(result.has_value()) << message;
            EXPECT_EQ(result.error().message, message);
        }
    }
    std::string titles;
    for (M mode : ImageSVGSizeModes::allCases)
        titles += std::string(ImageSVGSizeModes::rawValue(mode)) + "=" + std::string(ImageSVGSizeModes::title(mode)) + ";";
    EXPECT_EQ(titles, "scale=Scale;width=Width;height=Height;");
}

TEST(ImageSVGRaster, TheCatalogueOffersTheSameSample) {
    const auto spec = ToolPacks::imageSpec(Tool::svgRaster);
    ASSERT_TRUE(spec.has_value());
    ASSERT_TRUE(spec->sample.has_value());
    // The sample is reachable by two routes, and editing one copy without the other would fail
    // here.
    EXPECT_EQ(spec->sample->input, ImageSVGRaster::sample);
    EXPECT_TRUE(ImageSVGRaster::sample.ends_with("</svg>\n"));
}

}  // namespace
}  // namespace tinkerdesk
