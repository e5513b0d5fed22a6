/*
 * Checks the arithmetic that turns a source size and resize options into output sizes and draw
 * rectangles, and the naming of the files that result. The resizer returns a list because a scale
 * set yields several targets, while the other modes tested here yield one. Naming goes from a
 * source name to a stem, through a pattern to a clean file name, and finally past a step that
 * makes a batch of names distinct. Everything works on values, so no image is decoded and no file
 * is touched.
 */
#include "TinkerdeskKit/Images/ImageResize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tinkerdesk {
namespace {

using M = ImageResizeMode;

// Unused dimensions are passed as 0 for the modes that ignore them. The scale is that of the
// source image and matters to scaleSet.
ImageResizeOptions options(M mode, std::int64_t w, std::int64_t h, double percent = 100, bool up = false,
                           std::int64_t scale = 2) {
    return {mode, w, h, percent, up, scale};
}

// Builds a target whose image fills the whole canvas, as in each mode but fill. Scale 0 marks a
// target that belongs to no scale set.
ImageResizeTarget target(std::int64_t w, std::int64_t h, std::int64_t scale = 0) {
    return {{w, h}, {0, 0, double(w), double(h)}, scale};
}

TEST(ImageResizeMode, RawValuesAndTitles) {
    std::string joined;
    for (M mode : ImageResizeModes::allCases) {
        joined += std::string(ImageResizeModes::rawValue(mode)) + "=" + std::string(ImageResizeModes::title(mode)) + ";";
        EXPECT_EQ(ImageResizeModes::fromRawValue(ImageResizeModes::rawValue(mode)), mode);
    }
    EXPECT_EQ(joined, "width=Width;height=Height;percent=Percent;fit=Fit;fill=Fill;scaleSet=@1x @2x @3x;");
    EXPECT_EQ(ImageResizeModes::fromRawValue("Width"), std::nullopt);
}

TEST(ImageResizer, PlainTargets) {
    // The other side follows the aspect ratio, rounded and at least 1: 4000 / 3 = 1333.3 gives
    // 1333, and 10000x1 at width 10 would give 0.001 but gives 1. Halves round up, so 50% of
    // 101x51 is 51x26. Width and fit stay at the source size unless enlarging is allowed, whereas
    // a percentage above 100 enlarges regardless.
    const std::tuple<ImagePixelSize, ImageResizeOptions, ImageResizeTarget> cases[] = {
        {{4000, 3000}, options(M::width, 800, 0), target(800, 600)},
        {{4000, 3000}, options(M::width, 8000, 0), target(4000, 3000)},
        {{4000, 3000}, options(M::width, 8000, 0, 100, true), target(8000, 6000)},
        {{4000, 3}, options(M::height, 0, 1), target(1333, 1)},
        {{10000, 1}, options(M::width, 10, 0), target(10, 1)},
        {{101, 51}, options(M::percent, 0, 0, 50), target(51, 26)},
        {{101, 51}, options(M::percent, 0, 0, 200), target(202, 102)},
        {{4000, 3000}, options(M::fit, 1000, 1000), target(1000, 750)},
        {{400, 300}, options(M::fit, 1000, 1000), target(400, 300)},
        {{400, 300}, options(M::fit, 1000, 1000, 100, true), target(1000, 750)},
        {{16384, 100}, options(M::percent, 0, 0, 100), target(16384, 100)},
    };
    for (const auto& [source, opts, expected] : cases) {
        const auto result = ImageResizer::targets(source, opts);
        ASSERT_TRUE(result.has_value()) << source.description() << ": " << result.error();
        EXPECT_EQ(*result, std::vector{expected}) << source.description() << " " << ImageResizeModes::rawValue(opts.mode);
    }
}

TEST(ImageResizer, FillCropsTheOverflowEqually) {
    // Fill uses the larger of the two ratios, here 1000 / 3000. The image becomes 1333.33 wide,
    // and the extra 333.33 is split evenly, which puts x at -166.67.
    const auto wide = ImageResizer::targets({4000, 3000}, options(M::fill, 1000, 1000)).value();
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].size, (ImagePixelSize{1000, 1000}));
    EXPECT_NEAR(wide[0].drawRect.x, -166.6667, 1e-3);
    EXPECT_EQ(wide[0].drawRect.y, 0);
    EXPECT_NEAR(wide[0].drawRect.width, 1333.3333, 1e-3);
    EXPECT_DOUBLE_EQ(wide[0].drawRect.height, 1000);

    // Without enlarging, the box shrinks instead of the image growing: the largest square inside
    // 500x400 is 400x400, with 50 px cut on each side. With enlarging, the factor is 1000 / 400 =
    // 2.5, so the image is 1250 wide and loses 125 on each side.
    EXPECT_EQ(ImageResizer::targets({500, 400}, options(M::fill, 1000, 1000)).value(),
              (std::vector<ImageResizeTarget>{{{400, 400}, {-50, 0, 500, 400}, 0}}));
    EXPECT_EQ(ImageResizer::targets({500, 400}, options(M::fill, 1000, 1000, 100, true)).value(),
              (std::vector<ImageResizeTarget>{{{1000, 1000}, {-125, 0, 1250, 1000}, 0}}));
}

TEST(ImageResizer, ScaleSets) {
    const auto set = ImageResizer::targets({300, 300}, options(M::scaleSet, 0, 0, 100, false, 3)).value();
    EXPECT_EQ(set, (std::vector{target(100, 100, 1), target(200, 200, 2), target(300, 300, 3)}));
    std::string suffixes;
    for (const auto& member : set) suffixes += "[" + member.scaleSuffix() + "]";
    EXPECT_EQ(suffixes, "[][@2x][@3x]");
    // Smaller members are derived from the source size and rounded, 301 / 2 = 150.5 to 151, while
    // the largest member keeps the source size exactly.
    EXPECT_EQ(ImageResizer::targets({301, 101}, options(M::scaleSet, 0, 0, 100, false, 2)).value(),
              (std::vector{target(151, 51, 1), target(301, 101, 2)}));
}

TEST(ImageResizer, Refusals) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // The source is checked before the options, as the first row has both wrong. The limit of
    // 16384 is inclusive, and one side over it is enough. Huge results must be clamped to the
    // 64-bit maximum before conversion, since converting an out-of-range double to an integer is
    // undefined behaviour in C++.
    const std::tuple<ImagePixelSize, ImageResizeOptions, std::string_view> cases[] = {
        {{0, 10}, options(M::width, -1, 0), "The image has no pixels."},
        {{10, 10}, options(M::width, 0, 0), "Enter a width of at least 1 px."},
        {{10, 10}, options(M::height, 10, 0), "Enter a height of at least 1 px."},
        {{10, 10}, options(M::percent, 0, 0, 0), "Enter a percentage above 0."},
        {{10, 10}, options(M::percent, 0, 0, -5), "Enter a percentage above 0."},
        {{10, 10}, options(M::percent, 0, 0, inf), "Enter a percentage above 0."},
        {{10, 10}, options(M::percent, 0, 0, std::nan("")), "Enter a percentage above 0."},
        {{10, 10}, options(M::fit, 10, 0), "Enter a box of at least 1 \u00D7 1 px."},
        {{10, 10}, options(M::fill, 0, 10), "Enter a box of at least 1 \u00D7 1 px."},
        {{10, 10}, options(M::scaleSet, 0, 0, 100, false, 1), "The source must be @2x or @3x."},
        {{4000, 4000}, options(M::percent, 0, 0, 500), "20000 \u00D7 20000 is too large: the limit is 16384 px per side."},
        {{16385, 1}, options(M::percent, 0, 0, 100), "16385 \u00D7 1 is too large: the limit is 16384 px per side."},
        {{10, 10}, options(M::percent, 0, 0, 1e300),
         "9223372036854775807 \u00D7 9223372036854775807 is too large: the limit is 16384 px per side."},
        {{10, 10}, options(M::fill, INT64_MAX, 5, 100, true),
         "9223372036854775807 \u00D7 5 is too large: the limit is 16384 px per side."},
    };
    for (const auto& [source, opts, message] : cases) {
        const auto result = ImageResizer::targets(source, opts);
        ASSERT_FALSE(result.has_value()) << message;
        EXPECT_EQ(result.error().message, message);
    }
}

TEST(ImageNaming, StemAndSanitize) {
    // Only the last path component counts, and only its last extension is dropped. A leading dot
    // doesn't start an extension, a trailing dot is kept, and a name with nothing left becomes
    // "image".
    const std::pair<std::string_view, std::string_view> stems[] = {
        {"holiday.jpeg", "holiday"}, {"archive.tar.gz", "archive.tar"}, {"/photos/2024/cat.png", "cat"},
        {"", "image"},               {".hidden", ".hidden"},           {"noext", "noext"},
        {"dir/", "dir"},             {"/", "image"},                   {"trailing.", "trailing."},
    };
    for (const auto& [name, stem] : stems) EXPECT_EQ(ImageNaming::stem(name), stem) << name;
    // Separators and NUL become dashes. Leading dots and outer whitespace go, including a space
    // uncovered by a removed dot, while inner dots stay. The explicit length 3 keeps the NUL from
    // ending the literal.
    const std::pair<std::string_view, std::string_view> cleaned[] = {
        {"a/b:c\\d", "a-b-c-d"}, {"...hidden", "hidden"}, {" \tname\u00A0", "name"},
        {std::string_view("a\0b", 3), "a-b"}, {". x", "x"}, {"a..b", "a..b"},
    };
    for (const auto& [text, clean] : cleaned) EXPECT_EQ(ImageNaming::sanitize(text), clean) << text;
    EXPECT_EQ(ImageNaming::tokens.size(), 6u);
}

TEST(ImageNaming, FileNames) {
    using F = ImageFileFormat;
    // A scale suffix lands where {scale} stands, or at the end of the stem if the pattern lacks
    // it. A blank pattern falls back to the source name. Tokens inside an inserted name are
    // replaced too, so a source called {w}.png gives 5.png. Cleaning comes after replacement,
    // which turns the slash in the pattern into a dash.
    const std::tuple<std::string_view, std::string_view, ImagePixelSize, std::int64_t, std::string_view, F, std::string_view>
        cases[] = {
            {"{name}-{w}x{h}", "holiday.jpeg", {1280, 960}, 1, "", F::png, "holiday-1280x960.png"},
            {"{name}-{w}x{h}", "holiday.jpeg", {1280, 960}, 1, "@2x", F::png, "holiday-1280x960@2x.png"},
            {"{name}{scale}-{n}", "icon.png", {64, 64}, 7, "@3x", F::jpeg, "icon@3x-7.jpg"},
            {"", "/Users/me/shots/cat.heic", {1, 1}, 1, "", F::webp, "cat.webp"},
            {"  \t", "cat.heic", {1, 1}, 1, "@2x", F::webp, "cat@2x.webp"},
            {"...", "cat.heic", {1, 1}, 1, "", F::tiff, "image.tiff"},
            {"{format}-{name}", "a.png", {1, 1}, 1, "", F::jpeg, "jpg-a.jpg"},
            {"{name}", "{w}.png", {5, 6}, 1, "", F::png, "5.png"},
            {"{w}/{h}", "x", {5, 6}, 1, "", F::png, "5-6.png"},
        };
    for (const auto& [pattern, source, size, index, suffix, format, expected] : cases)
        EXPECT_EQ(ImageNaming::fileName(pattern, source, size, index, suffix, format), expected) << pattern;
}

TEST(ImageNaming, Uniqued) {
    EXPECT_EQ(ImageNaming::uniqued({"photo.png", "photo.png"}, {"PHOTO.png"}),
              (std::vector<std::string>{"photo 2.png", "photo 3.png"}));
    // Comparison ignores case but the output keeps each name's own spelling. Generated names count
    // as taken as well: A.PNG becomes "A 2.PNG", so the later "a 2.png" has to become "a 2 2.png".
    EXPECT_EQ(ImageNaming::uniqued({"a.png", "A.PNG", "b.png", "a 2.png", "README"}, {"readme"}),
              (std::vector<std::string>{"a.png", "A 2.PNG", "b.png", "a 2 2.png", "README 2"}));
    EXPECT_TRUE(ImageNaming::uniqued({}, {"x"}).empty());
}

}  // namespace
}  // namespace tinkerdesk
