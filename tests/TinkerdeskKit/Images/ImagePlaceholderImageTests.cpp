/*
 * Checks placeholder images as text and numbers, without drawing a pixel: size strings become
 * pixel sizes, and a spec becomes a layout or SVG markup. Layout and SVG must refuse a bad spec
 * with the same message, so one error table runs through both. The tests share a spec builder and
 * no mutable state, so their order is free.
 */
#include "TinkerdeskKit/Images/ImagePlaceholderImage.h"

#include <gtest/gtest.h>

namespace tinkerdesk {
namespace {

// Label and font size come before the colours here, while the braces follow the struct's field
// order. An empty label stands for the dimensions as text, and a font size of 0 for a computed
// one.
ImagePlaceholderSpec spec(std::int64_t w, std::int64_t h, std::string label = "", double fontSize = 0,
                          std::string background = "#CBD5E1", std::string foreground = "#334155") {
    return {w, h, std::move(background), std::move(foreground), std::move(label), fontSize};
}

TEST(ImagePlaceholder, ParseSize) {
    // Parsing checks form and not the 8192 px limit, so 99999x1 passes here. One number, three
    // numbers, a zero side or a number too long for 64 bits gives nullopt.
    const std::pair<std::string_view, std::optional<ImagePixelSize>> cases[] = {
        {"1920x1080", ImagePixelSize{1920, 1080}},   {"1920 X 1080", ImagePixelSize{1920, 1080}},
        {"1920\u00D71080", ImagePixelSize{1920, 1080}}, {"1920*1080", ImagePixelSize{1920, 1080}},
        {"1920, 1080", ImagePixelSize{1920, 1080}},  {"w 800 h 600", ImagePixelSize{800, 600}},
        {"  640 x 480  ", ImagePixelSize{640, 480}}, {"+640x480", ImagePixelSize{640, 480}},
        {"99999x1", ImagePixelSize{99999, 1}},       {"800", std::nullopt},
        {"1x2x3", std::nullopt},                     {"0x5", std::nullopt},
        {"-5x5", std::nullopt},                      {"640x480x2", std::nullopt},
        {"+-5x5", std::nullopt},                     {"99999999999999999999x5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, size] : cases) EXPECT_EQ(ImagePlaceholder::parseSize(text), size) << text;
}

TEST(ImagePlaceholder, Layouts) {
    const auto standard = ImagePlaceholder::layout(spec(1200, 630)).value();
    EXPECT_EQ(standard.lines, std::vector<std::string>{"1200 \u00D7 630"});
    EXPECT_EQ(standard.fontSize, 145);
    // A typed backslash followed by n splits lines just as a real newline does, and trimming the
    // ends keeps the final newline from adding an empty line.
    EXPECT_EQ(ImagePlaceholder::layout(spec(400, 300, " Hello\\nWorld\n")).value().lines,
              (std::vector<std::string>{"Hello", "World"}));
    EXPECT_EQ(ImagePlaceholder::layout(spec(400, 300, "a\n\nb")).value().lines, (std::vector<std::string>{"a", "", "b"}));
    // An explicit 5000 is cut to 2000, while -3 counts as unset and yields 75, a quarter of the
    // height. The computed size is 6 for the 10 px square and 400 for the largest one.
    const std::pair<ImagePlaceholderSpec, double> sizes[] = {
        {spec(400, 300, "x", 5000), 2000}, {spec(400, 300, "x", -3), 75}, {spec(10, 10), 6},
        {spec(8192, 8192, "A"), 400},      {spec(400, 300, "x", 17.5), 17.5},
    };
    for (const auto& [request, fontSize] : sizes) EXPECT_EQ(ImagePlaceholder::layout(request).value().fontSize, fontSize);
    EXPECT_TRUE(ImagePlaceholder::layout(spec(8192, 1)).has_value());

    // When both colours are bad the background is reported, so the text colour message needs a
    // valid background.
    const std::pair<ImagePlaceholderSpec, std::string_view> errors[] = {
        {spec(8193, 10), "Width and height must be between 1 and 8192 px."},
        {spec(0, 10), "Width and height must be between 1 and 8192 px."},
        {spec(10, 10, "", 0, "#zz", "nope"), "Background \u201C#zz\u201D isn't a colour."},
        {spec(10, 10, "", 0, "#fff", "nope"), "Text colour \u201Cnope\u201D isn't a colour."},
    };
    for (const auto& [request, message] : errors) {
        EXPECT_EQ(ImagePlaceholder::layout(request).error().message, message);
        EXPECT_EQ(ImagePlaceholder::svg(request).error().message, message);
    }
}

TEST(ImagePlaceholder, SVG) {
    const std::string head =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"630\" viewBox=\"0 0 1200 630\">"
        "<rect width=\"100%\" height=\"100%\" fill=\"#CBD5E1\"/>"
        "<text fill=\"#334155\" font-family=\"-apple-system, BlinkMacSystemFont, 'Helvetica Neue', Arial, sans-serif\" "
        "font-size=\"145\" font-weight=\"600\" text-anchor=\"middle\" dominant-baseline=\"central\">";
    EXPECT_EQ(ImagePlaceholder::svg(spec(1200, 630)).value(),
              head + "<tspan x=\"600\" y=\"315\">1200 \u00D7 630</tspan></text></svg>");

    const std::string two = ImagePlaceholder::svg(spec(400, 300, "Hello\\nWorld", 20)).value();
    // Lines are 1.2 font sizes apart: 20 gives 24 px, so two lines centred on y = 150 sit at 138
    // and 162.
    EXPECT_NE(two.find("<tspan x=\"200\" y=\"138\">Hello</tspan><tspan x=\"200\" y=\"162\">World</tspan></text></svg>"),
              std::string::npos)
        << two;
    const std::string odd = ImagePlaceholder::svg(spec(101, 301, "<a & \"b\">", 20)).value();
    EXPECT_NE(odd.find("font-size=\"20\""), std::string::npos);
    // Odd dimensions keep their half pixel: 101 / 2 = 50.5 and 301 / 2 = 150.5. The label is
    // escaped because a raw < or & would break the markup.
    EXPECT_NE(odd.find("<tspan x=\"50.5\" y=\"150.5\">&lt;a &amp; &quot;b&quot;&gt;</tspan>"), std::string::npos) << odd;
    const std::string translucent = ImagePlaceholder::svg(spec(10, 10, "", 0, "rgba(255, 0, 0, 0.5)")).value();
    EXPECT_NE(translucent.find("fill=\"rgba(255, 0, 0, 0.5)\"/>"), std::string::npos) << translucent;
    EXPECT_NE(ImagePlaceholder::svg(spec(10, 10, "x", 12.25)).value().find("font-size=\"12.2\""), std::string::npos);
}

TEST(ImagePlaceholder, NamesAndFormats) {
    EXPECT_EQ(ImagePlaceholder::fileName(spec(1200, 630), ImagePlaceholderFormat::png), "placeholder-1200x630.png");
    EXPECT_EQ(ImagePlaceholder::fileName(spec(1200, 630), ImagePlaceholderFormat::jpeg), "placeholder-1200x630.jpg");
    EXPECT_EQ(ImagePlaceholder::fileName(spec(1200, 630), ImagePlaceholderFormat::svg), "placeholder-1200x630.svg");
    EXPECT_EQ(ImagePlaceholderFormats::title(ImagePlaceholderFormat::jpeg), "JPEG");
    EXPECT_EQ(ImagePlaceholderFormats::fromRawValue("svg"), ImagePlaceholderFormat::svg);
    // The extension that fileName writes for JPEG is not accepted as a raw value.
    EXPECT_EQ(ImagePlaceholderFormats::fromRawValue("jpg"), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
