/*
 * Checks how a palette is drawn from raw RGBA bytes and how it is written out. Small pictures are
 * built from runs of flat colour, passed to ImagePalette::extract and reduced to a line of hex
 * codes and shares for comparison. Pictures with few colours have exact expected shares, while a
 * noisy one is checked for order, total and repeatability. The remaining tests cover the texts of
 * a single colour and the export formats.
 */
#include "TinkerdeskKit/Images/ImagePalette.h"

#include <gtest/gtest.h>

#include "TinkerdeskKit/JSONPack/JSONPackRandom.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk {
namespace {

struct Run {
    // Red, green, blue, alpha, in the order the bytes are laid out in the picture.
    std::array<Byte, 4> rgba;
    int pixels;
};

// A one-row picture made of runs of flat colour.
Bytes picture(std::initializer_list<Run> runs) {
    Bytes out;
    for (const Run& run : runs)
        for (int i = 0; i < run.pixels; ++i) out.insert(out.end(), run.rgba.begin(), run.rgba.end());
    return out;
}

// Four decimals hide floating-point noise in the shares but still show a single pixel out of
// 10,000.
std::string describe(const std::vector<ImagePaletteColor>& palette) {
    std::string out;
    for (const auto& c : palette) out += c.hex() + " " + Numbers::fixed(c.proportion, 4) + ";";
    return out;
}

TEST(ImagePalette, Refusals) {
    // 100 opaque white pixels at four bytes each, which makes 399 bytes exactly one short for 10 ×
    // 10.
    const Bytes hundred(400, 255);
    const Bytes clear = picture({{{10, 20, 30, 127}, 100}});
    // The views borrow hundred and clear, so both must outlive the table. The two huge sizes guard
    // the length check against overflow: 2305843009213693952 is 2^61, and four bytes per pixel
    // make 2^63, one more than a signed 64-bit integer holds. Without that guard, a wrapped
    // product could pass as a small size.
    const std::tuple<ByteView, std::int64_t, std::int64_t, int, std::string_view> cases[] = {
        {hundred, 10, 10, 2, "Choose between 3 and 16 colours."},
        {hundred, 10, 10, 17, "Choose between 3 and 16 colours."},
        {hundred, 0, 10, 5, "The image has no pixels."},
        {ByteView(hundred).first(399), 10, 10, 5, "The pixel buffer is shorter than 10 \u00D7 10."},
        {hundred, 4'000'000'000'000LL, 4'000'000'000'000LL, 5,
         "The pixel buffer is shorter than 4000000000000 \u00D7 4000000000000."},
        {hundred, INT64_MAX / 4 + 1, 1, 5, "The pixel buffer is shorter than 2305843009213693952 \u00D7 1."},
        {clear, 100, 1, 5, "The image is fully transparent: no colours to extract."},
    };
    for (const auto& [bytes, w, h, count, message] : cases) {
        const auto result = ImagePalette::extract(bytes, w, h, count, false, 24, nullptr);
        ASSERT_FALSE(result.has_value()) << message;
        EXPECT_EQ(result.error().message, message);
    }
}

TEST(ImagePalette, FewColoursAreCountedExactly) {
    // Alpha 128 is opaque; 127 is skipped. Equal shares order by colour value.
    const Bytes bytes = picture({{{0, 0, 255, 255}, 30}, {{255, 0, 0, 128}, 30}, {{0, 255, 0, 255}, 40},
                                 {{9, 9, 9, 127}, 50}});
    const auto palette = ImagePalette::extract(bytes, 150, 1, 5, false, 24, nullptr).value();
    // Shares are taken over the 100 opaque pixels, not all 150, so green is 40 / 100. Three
    // colours come back although five were allowed.
    EXPECT_EQ(describe(palette), "#00FF00 0.4000;#0000FF 0.3000;#FF0000 0.3000;");
}

TEST(ImagePalette, PremultipliedAndSampling) {
    // r 64 at alpha 128 un-premultiplies to 128; alpha 255 is left alone.
    const Bytes premultiplied = picture({{{64, 0, 0, 128}, 3}, {{64, 0, 0, 255}, 1}});
    // 64 × 255 / 128 = 127.5, which rounds to 128, or 80 in hex. Without the premultiplied flag,
    // alpha is ignored once a pixel counts as opaque, so all four pixels become one colour below.
    EXPECT_EQ(describe(ImagePalette::extract(premultiplied, 4, 1, 3, true, 24, nullptr).value()),
              "#800000 0.7500;#400000 0.2500;");
    EXPECT_EQ(describe(ImagePalette::extract(premultiplied, 4, 1, 3, false, 24, nullptr).value()), "#400000 1.0000;");

    // 200 × 200 is sampled with stride 2: pixels alternate, so only even ones count.
    Bytes alternating;
    // The width is even, so the parity of i is also the parity of the column: even columns are
    // white and odd ones black. A stride of 2 therefore never meets black.
    for (int i = 0; i < 40'000; ++i) {
        const Byte v = i % 2 == 0 ? 255 : 0;
        alternating.insert(alternating.end(), {v, v, v, 255});
    }
    EXPECT_EQ(describe(ImagePalette::extract(alternating, 200, 200, 3, false, 24, nullptr).value()), "#FFFFFF 1.0000;");
    // 100 × 100 (10,000 pixels) takes every pixel.
    alternating.resize(40'000);
    EXPECT_EQ(describe(ImagePalette::extract(alternating, 100, 100, 3, false, 24, nullptr).value()),
              "#000000 0.5000;#FFFFFF 0.5000;");
}

TEST(ImagePalette, ClustersAreSeededAndStable) {
    // Pins the first draw for one fixed seed, so a change in the generator shows up here as well
    // as in the palettes.
    EXPECT_EQ(JSONPackRandom(0x9E3779B97F4A7C15ull).next(), 0x6E789E6AA1B965F4ull);
    const Bytes bytes = picture({{{255, 0, 0, 255}, 40}, {{250, 0, 0, 255}, 10}, {{0, 0, 255, 255}, 30},
                                 {{0, 255, 0, 255}, 20}});
    // Four colours must fit into three, so the two reds merge. Their weighted mean is (255 × 40 +
    // 250 × 10) / 50 = 254, or FE, with 50 of the 100 pixels.
    const auto palette = ImagePalette::extract(bytes, 100, 1, 3, false, 24, nullptr).value();
    EXPECT_EQ(describe(palette), "#FE0000 0.5000;#0000FF 0.3000;#00FF00 0.2000;");
    EXPECT_EQ(ImagePalette::extract(bytes, 100, 1, 3, false, 24, nullptr).value(), palette);

    // A noisy gradient: the same arguments give the same palette every time.
    Bytes noisy;
    JSONPackRandom random(42);
    for (int i = 0; i < 64 * 64; ++i) {
        const auto draw = random.next();
        // The casts keep the low eight bits of the draw for red and the next eight for green. Blue
        // rises slowly with i and ends at 4095 / 16 = 255, so it never wraps.
        noisy.insert(noisy.end(), {Byte(draw), Byte(draw >> 8), Byte(i / 16), 255});
    }
    const auto first = ImagePalette::extract(noisy, 64, 64, 8, false, 24, nullptr).value();
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(ImagePalette::extract(noisy, 64, 64, 8, false, 24, nullptr).value(), first);
    double total = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        total += first[i].proportion;
        if (i > 0) {
            EXPECT_GE(first[i - 1].proportion, first[i].proportion);
        }
    }
    // The shares are separate divisions, so their sum may miss 1 by a rounding error.
    EXPECT_NEAR(total, 1.0, 1e-9);

    CancellationToken token;
    // Cancelled before the calls begin, so the outcome does not depend on timing.
    token.cancel();
    const auto cancelled = [](const auto& result) {
        return !result && result.error().message == ImagePalette::cancelledMessage;
    };
    EXPECT_TRUE(cancelled(ImagePalette::extract(noisy, 64, 64, 8, false, 24, &token)));
    // Even flat artwork checks the token once sampling is done.
    EXPECT_TRUE(cancelled(ImagePalette::extract(bytes, 100, 1, 5, false, 24, &token)));
}

TEST(ImagePaletteColor, Texts) {
    const ImagePaletteColor dodger{30, 144, 255, 0.42};
    EXPECT_EQ(dodger.hex(), "#1E90FF");
    EXPECT_EQ(dodger.rgb(), "rgb(30, 144, 255)");
    EXPECT_EQ(dodger.hsl(), "hsl(210, 100%, 56%)");
    EXPECT_EQ(dodger.percentLabel(), "42%");
    // Anything above zero but below one percent must not read as 0%, and 0.005 is not rounded up
    // to 1%. From there on normal rounding applies: 1.5 becomes 2, 99.5 becomes 100.
    const std::pair<double, std::string_view> labels[] = {{0.004, "<1%"}, {0.005, "<1%"}, {0.01, "1%"}, {0.015, "2%"}, {0.995, "100%"}, {1, "100%"}, {0, "0%"}};
    for (const auto& [proportion, label] : labels)
        EXPECT_EQ((ImagePaletteColor{0, 0, 0, proportion}).percentLabel(), label) << proportion;
    EXPECT_TRUE((ImagePaletteColor{255, 255, 255, 1}).prefersDarkText());
    EXPECT_FALSE((ImagePaletteColor{0, 0, 0, 1}).prefersDarkText());
    EXPECT_FALSE((ImagePaletteColor{0, 0, 255, 1}).prefersDarkText());
    std::string titles;
    // Fixes the order of the formats along with their raw values and titles.
    for (auto f : ImagePaletteFormats::allCases)
        titles += std::string(ImagePaletteFormats::rawValue(f)) + ":" + std::string(ImagePaletteFormats::title(f)) + ";";
    EXPECT_EQ(titles, "css:CSS Variables;scss:SCSS Variables;json:JSON;gpl:GIMP Palette (.gpl);");
}

TEST(ImagePalette, Exports) {
    const std::vector<ImagePaletteColor> palette = {{30, 144, 255, 0.42}, {255, 255, 255, 0.578}, {0, 0, 0, 0.002}};
    using F = ImagePaletteFormat;
    // CSS and SCSS use lower-case hex, JSON and GIMP upper-case. The line break in the GIMP name
    // becomes a space, since the header is read line by line, and channels are padded to three
    // characters. An empty palette still gives a complete CSS block.
    const std::tuple<std::vector<ImagePaletteColor>, F, std::string_view, std::string_view> cases[] = {
        {palette, F::css, "",
         ":root {\n  --color-1: #1e90ff; /* 42% */\n  --color-2: #ffffff; /* 58% */\n  --color-3: #000000; /* <1% */\n}\n"},
        {{}, F::css, "", ":root {\n\n}\n"},
        {palette, F::scss, "", "$color-1: #1e90ff; // 42%\n$color-2: #ffffff; // 58%\n$color-3: #000000; // <1%\n"},
        {{}, F::scss, "", "\n"},
        {palette, F::json, "",
         "[\n"
         "  { \"hex\": \"#1E90FF\", \"rgb\": [30, 144, 255], \"hsl\": \"hsl(210, 100%, 56%)\", \"proportion\": 0.4200 },\n"
         "  { \"hex\": \"#FFFFFF\", \"rgb\": [255, 255, 255], \"hsl\": \"hsl(0, 0%, 100%)\", \"proportion\": 0.5780 },\n"
         "  { \"hex\": \"#000000\", \"rgb\": [0, 0, 0], \"hsl\": \"hsl(0, 0%, 0%)\", \"proportion\": 0.0020 }\n"
         "]\n"},
        {palette, F::gpl, "Sunset\nat sea",
         "GIMP Palette\nName: Sunset at sea\nColumns: 3\n#\n 30 144 255\t#1E90FF\n255 255 255\t#FFFFFF\n  0   0   0\t#000000\n"},
        {std::vector<ImagePaletteColor>(12, ImagePaletteColor{1, 2, 3, 0.1}), F::gpl, "x", ""},
    };
    for (const auto& [colours, format, name, expected] : cases) {
        const std::string text = ImagePalette::exportPalette(colours, format, name);
        // The twelve-colour case is recognised by its size and checked by its beginning alone,
        // hence the empty expected text. It shows that the column count stops at 8, where three
        // colours gave 3. Another case with twelve colours would land in this branch too.
        if (colours.size() == 12) {
            EXPECT_TRUE(text.starts_with("GIMP Palette\nName: x\nColumns: 8\n#\n  1   2   3\t#010203\n")) << text;
            continue;
        }
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
}  // namespace tinkerdesk
