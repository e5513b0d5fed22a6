// The words of the palette, placeholder and SVG raster screens, in tables of
// their cases: counts and details, the status lines, saved names, the preset
// and scale labels, and the Base64 estimate of a copied data URI.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Tinkerdesk/ImagePack/ImagePaletteText.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderText.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterText.h"

namespace tinkerdesk {
namespace {

// The share is a fraction of 1, not a percentage: the tests below expect 0.42 to read as 42%.
ImagePaletteColor colour(std::uint8_t r, std::uint8_t g, std::uint8_t b, double share) { return {r, g, b, share}; }

TEST(ImagePaletteTextTests, PercentLabelsRoundAndMarkSlivers) {
    struct Case {
        double share;
        const char* label;
    };
    // The sliver mark is decided before rounding: 0.0099 would round to 1% but lies below 0.01, so
    // it reads <1%, and 0.01 is the first share to show a number. 0.125 is exact in binary, so
    // 12.5% is a true half, and the case fixes that it goes up to 13% rather than to the even 12%.
    const Case cases[] = {{0.42, "42%"}, {1.0, "100%"}, {0.004, "<1%"}, {0.0099, "<1%"}, {0.01, "1%"}, {0.125, "13%"}};
    for (const Case& c : cases) EXPECT_EQ(colour(1, 2, 3, c.share).percentLabel(), c.label) << c.share;
}

TEST(ImagePaletteTextTests, StatusTextPrefersTheCopiedValue) {
    const std::vector<ImagePaletteColor> none;
    const std::vector<ImagePaletteColor> six(6, colour(0x1A, 0x2B, 0x3C, 0.42));
    // The smaller share stands first on purpose. The expected text still names #FF0000 with <1%,
    // so "top" means the first entry of the list, and statusText does not sort by share.
    const std::vector<ImagePaletteColor> sliverFirst = {colour(0xFF, 0, 0, 0.005), colour(0, 0, 0, 0.995)};
    struct Case {
        std::optional<QString> copied;
        // Points to one of the lists above, so rows can share a list without copying it.
        const std::vector<ImagePaletteColor>* colors;
        std::optional<QString> expected;
    };
    // A copied value wins even over an empty list. With nothing copied and no colours the result
    // is nullopt, which is not the same as an empty string.
    const Case cases[] = {
        {std::nullopt, &none, std::nullopt},
        {std::nullopt, &six, QStringLiteral("6 colours · top #1A2B3C 42%")},
        {std::nullopt, &sliverFirst, QStringLiteral("2 colours · top #FF0000 <1%")},
        {QStringLiteral("rgb(26, 43, 60)"), &six, QStringLiteral("Copied rgb(26, 43, 60)")},
        {QStringLiteral("#000000"), &none, QStringLiteral("Copied #000000")},
    };
    for (const Case& c : cases) EXPECT_EQ(ImagePaletteText::statusText(c.copied, *c.colors), c.expected);
}

TEST(ImagePaletteTextTests, PanelAndStatusLineTexts) {
    EXPECT_EQ(ImagePaletteText::countLabel(6), "6 Colours");
    // A count of zero gives no text at all instead of "0 colours"; trailingText below follows the
    // same rule.
    EXPECT_EQ(ImagePaletteText::paneDetail(0), std::nullopt);
    EXPECT_EQ(ImagePaletteText::paneDetail(8), QStringLiteral("8 colours"));
    // The first flag decides before the second: (false, true) still gives the invitation, while
    // the same second flag gives "Extracting…" once the first is set.
    EXPECT_EQ(ImagePaletteText::emptyTitle(false, true), "Colours appear here");
    EXPECT_EQ(ImagePaletteText::emptyTitle(true, true), "Extracting…");
    EXPECT_EQ(ImagePaletteText::emptyTitle(true, false), "No colours");
    EXPECT_EQ(ImagePaletteText::trailingText(0), std::nullopt);
    EXPECT_EQ(ImagePaletteText::trailingText(3), QStringLiteral("click a value to copy it"));
    // 0.003 is 0.3%, so the accessible label carries the sliver mark too and does not claim 0%.
    EXPECT_EQ(ImagePaletteText::rowAccessibleLabel(colour(0x1A, 0x2B, 0x3C, 0.003)), "#1A2B3C, <1%");
    EXPECT_EQ(ImagePaletteText::copyValueHelp("rgb(26, 43, 60)"), "Copy rgb(26, 43, 60)");

    const std::optional<QString> message = QStringLiteral("No images in that selection.");
    // The batch's message shows only while no image is loaded and no run failed.
    EXPECT_EQ(ImagePaletteText::errorText(std::nullopt, false, message), message);
    EXPECT_EQ(ImagePaletteText::errorText(std::nullopt, true, message), std::nullopt);
    // Both texts are present and no image is loaded, so this fixes the priority: the run's own
    // error hides the batch's message.
    EXPECT_EQ(ImagePaletteText::errorText(QStringLiteral("Bad."), false, message), QStringLiteral("Bad."));

    // Collected into one list so that a single comparison covers the four formats and prints both
    // lists when a title differs.
    const QStringList titles = {ImagePaletteText::exportItemTitle(ImagePaletteFormat::css),
                                ImagePaletteText::exportItemTitle(ImagePaletteFormat::scss),
                                ImagePaletteText::exportItemTitle(ImagePaletteFormat::json),
                                ImagePaletteText::exportItemTitle(ImagePaletteFormat::gpl)};
    EXPECT_EQ(titles, QStringList({"CSS Variables…", "SCSS Variables…", "JSON…", "GIMP Palette (.gpl)…"}));
}

TEST(ImagePaletteTextTests, SavedFileNamesComeFromTheImageStem) {
    struct Case {
        std::optional<QString> name;
        ImagePaletteFormat format;
        const char* textName;
        const char* listName;
    };
    // The stem ends at the last dot: "a.b.png" gives "a.b", and "sunset" stays whole. An empty
    // name and an absent one both fall back to "image", so neither gives a bare "-palette.css".
    const Case cases[] = {
        {QStringLiteral("IMG_0042.HEIC"), ImagePaletteFormat::gpl, "IMG_0042-palette.gpl", "IMG_0042.clr"},
        {QStringLiteral("sunset"), ImagePaletteFormat::css, "sunset-palette.css", "sunset.clr"},
        {QStringLiteral(""), ImagePaletteFormat::css, "image-palette.css", "image.clr"},
        {std::nullopt, ImagePaletteFormat::json, "image-palette.json", "image.clr"},
        {QStringLiteral("a.b.png"), ImagePaletteFormat::scss, "a.b-palette.scss", "a.b.clr"},
    };
    for (const Case& c : cases) {
        // One stem feeds both names. The text formats add "-palette" and their own extension, the
        // colour list adds just ".clr".
        const QString base = ImagePaletteText::baseName(c.name);
        EXPECT_EQ(ImagePaletteText::textFileName(base, c.format), c.textName);
        EXPECT_EQ(ImagePaletteText::colorListFileName(base), c.listName);
    }
    // The number is part of the key, so one colour under two numbers gives two different keys.
    EXPECT_EQ(ImagePaletteText::colorListKey(1, colour(0x1A, 0x2B, 0x3C, 1)), "1 #1A2B3C");
}

TEST(ImagePlaceholderTextTests, PresetsFontsAndFields) {
    // ASSERT, not EXPECT: presets[7] is read below, and a shorter list must end the test before
    // that.
    ASSERT_EQ(ImagePlaceholderText::presets.size(), 8u);
    EXPECT_EQ(ImagePlaceholderText::presetTitle(ImagePlaceholderText::presets[0]), "Open Graph — 1200 × 630");
    EXPECT_EQ(ImagePlaceholderText::presetTitle(ImagePlaceholderText::presets[7]), "Leaderboard Ad — 728 × 90");
    // Zero stands for automatic sizing and must not appear as "0 pt".
    EXPECT_EQ(ImagePlaceholderText::fontSizeLabel(0), "Auto");
    EXPECT_EQ(ImagePlaceholderText::fontSizeLabel(128), "128 pt");
    EXPECT_EQ(ImagePlaceholderText::fieldAccessibleLabel("Height"), "Height in pixels");
    EXPECT_EQ(ImagePlaceholderText::labelPrompt(1200, 630), "1200 × 630");
}

TEST(ImagePlaceholderTextTests, StatusLineAndDetail) {
    using F = ImagePlaceholderFormat;
    // The arguments go from strongest to weakest: the error, the notice, then the size and format.
    // With both optionals empty the line falls through to the size and format.
    EXPECT_EQ(ImagePlaceholderText::statusText(std::nullopt, std::nullopt, 1200, 630, F::png),
              QStringLiteral("1200 × 630 PNG"));
    EXPECT_EQ(ImagePlaceholderText::statusText(std::nullopt, QStringLiteral("Copied image."), 1200, 630, F::svg),
              QStringLiteral("Copied image."));
    // While there is an error, the status line shows nothing else.
    EXPECT_EQ(ImagePlaceholderText::statusText(QStringLiteral("Width and height must be between 1 and 8192 px."),
                                               QStringLiteral("Copied image."), 0, 630, F::png),
              std::nullopt);
    // An unknown byte count drops the whole detail, the format included.
    EXPECT_EQ(ImagePlaceholderText::previewDetail(F::jpeg, std::nullopt), std::nullopt);
    // 1536 bytes read as 1.5 KB in units of 1000 (1.536) and of 1024 (1.5) alike, so this case
    // does not tell which unit is in use.
    EXPECT_EQ(ImagePlaceholderText::previewDetail(F::jpeg, 1536), QStringLiteral("JPEG · 1.5 KB"));
}

TEST(ImagePlaceholderTextTests, CopiedDataURIReportsTheBase64Estimate) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    // 3000 bytes report 4000 (4 KB), 3001 report 4001 rounded down.
    const Case cases[] = {{3000, "Copied data URI (4 KB)."}, {3001, "Copied data URI (4 KB)."},
                          {300, "Copied data URI (400 B)."}, {2, "Copied data URI (2 B)."}};
    // The cases fit bytes × 4 / 3 in whole numbers: 300 gives 400, and 2 gives 8 / 3, cut to 2.
    // Real Base64 pads its last group, so 2 bytes would take 4 characters; the text reports an
    // estimate, not the exact length.
    for (const Case& c : cases) EXPECT_EQ(ImagePlaceholderText::copiedDataURI(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(ImagePlaceholderText::saved("placeholder-1200x630.png"), "Saved placeholder-1200x630.png.");
}

TEST(ImageSVGRasterTextTests, ScaleAndBackgroundLabels) {
    QStringList scales;
    // Whole scales lose their fraction and 0.5 keeps it. Comparing the joined list also fixes how
    // many scales there are and their order.
    for (double scale : ImageSVGRasterText::scales) scales << ImageSVGRasterText::scaleLabel(scale);
    EXPECT_EQ(scales, QStringList({"0.5×", "1×", "2×", "3×", "4×", "8×"}));

    using B = ImageSVGBackground;
    struct Case {
        B background;
        bool jpeg;
        const char* label;
    };
    // JPEG has no alpha channel, so with the flag set the transparent choice is labelled by what
    // comes out, white. A background that is white anyway keeps its plain label.
    const Case cases[] = {{B::transparent, false, "Transparent"}, {B::transparent, true, "White (JPEG)"},
                          {B::white, true, "White"}, {B::custom, false, "Custom"}};
    for (const Case& c : cases) EXPECT_EQ(ImageSVGRasterText::backgroundLabel(c.background, c.jpeg), c.label);
    // Raw values match by exact case: "White" is found, "white" gives nullopt.
    EXPECT_EQ(ImageSVGRasterText::backgroundFromRawValue("White"), B::white);
    EXPECT_EQ(ImageSVGRasterText::backgroundFromRawValue("white"), std::nullopt);
    EXPECT_EQ(ImageSVGRasterText::pixelsAccessibleLabel(ImageSVGSizeMode::height), "Height in pixels");
}

TEST(ImageSVGRasterTextTests, StatusTextCountsNotesFromTwoOn) {
    // One info object is changed step by step, so each expectation rests on the edits above it: no
    // warning, one, two, then a fractional width.
    ImageSVGInfo info;
    info.width = 240;
    info.height = 120;
    // statusText prints this size as given and does not derive it from info: it stays 480 × 240
    // when the width below becomes 24.5.
    const ImagePixelSize out{480, 240};
    EXPECT_EQ(ImageSVGRasterText::statusText(std::nullopt, info, out, false),
              QStringLiteral("SVG 240 × 120 → 480 × 240 px"));
    info.warnings = {"Scripts are ignored."};
    // A single warning leaves the status line unchanged, because trailingText shows its words in
    // full. Two are counted instead.
    EXPECT_EQ(ImageSVGRasterText::statusText(std::nullopt, info, out, false),
              QStringLiteral("SVG 240 × 120 → 480 × 240 px"));
    EXPECT_EQ(ImageSVGRasterText::trailingText(info), QStringLiteral("Scripts are ignored."));
    info.warnings.push_back("Animations render their first frame only.");
    EXPECT_EQ(ImageSVGRasterText::statusText(std::nullopt, info, out, false),
              QStringLiteral("SVG 240 × 120 → 480 × 240 px · 2 rendering notes"));
    // A fractional length is written with two decimals, 24.50, while the whole height beside it
    // stays 120.
    info.width = 24.5;
    EXPECT_EQ(ImageSVGRasterText::statusText(std::nullopt, info, out, false),
              QStringLiteral("SVG 24.50 × 120 → 480 × 240 px · 2 rendering notes"));
    EXPECT_EQ(ImageSVGRasterText::statusText(QStringLiteral("Copied image."), info, out, false),
              QStringLiteral("Copied image."));
    // Without an output size and with the flag set there is no line at all, although info still
    // holds a size and two warnings.
    EXPECT_EQ(ImageSVGRasterText::statusText(std::nullopt, info, std::nullopt, true), std::nullopt);
    EXPECT_EQ(ImageSVGRasterText::trailingText(std::nullopt), std::nullopt);
}

TEST(ImageSVGRasterTextTests, DetailAndSaveNames) {
    EXPECT_EQ(ImageSVGRasterText::outputDetail(ImagePixelSize{480, 240}, 1536), QStringLiteral("480 × 240 · 1.5 KB"));
    // A byte count alone is not enough for a detail; the size is required.
    EXPECT_EQ(ImageSVGRasterText::outputDetail(std::nullopt, 1536), std::nullopt);
    // The flag picks the extension, .png or .jpg. File names join the numbers with a plain letter
    // x, not with the × sign of the labels.
    EXPECT_EQ(ImageSVGRasterText::saveName({480, 240}, false), "image-480x240.png");
    EXPECT_EQ(ImageSVGRasterText::saveName({1200, 600}, true), "image-1200x600.jpg");
    // Lengths are rounded, not cut, to two decimals: 24.456 gives 24.46, and a whole 24 shows
    // none.
    EXPECT_EQ(ImageSVGRasterText::formatSVGLength(24), "24");
    EXPECT_EQ(ImageSVGRasterText::formatSVGLength(24.456), "24.46");
}

}  // namespace
}  // namespace tinkerdesk
