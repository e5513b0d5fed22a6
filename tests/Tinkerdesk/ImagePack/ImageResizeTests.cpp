// The image resizer: its words, the pattern that follows the mode, the
// sizes, names and notes of every mode (fill's centred crop, fit's box, the
// @1x @2x @3x set), orientation 6 coming out upright with its metadata,
// formats without alpha, bad options and cancellation.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ImagePackTestSupport.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImageResizeState.h"
#include "Tinkerdesk/ImagePack/ImageResizeText.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;
using F = ImageFileFormat;
using M = ImageResizeMode;

// Opens the output again from its bytes, so that checks see what was really encoded and not what
// the resizer reports about it. A failure is recorded without ending the test, and the caller then
// goes on with an empty source.
ImageSource opened(const ImagePackEncoded& output) {
    auto source = ImagePackCodec::openImageSource(output.data, "The output");
    EXPECT_TRUE(source.has_value());
    return source ? *source : ImageSource{};
}

// Decodes with the orientation applied, so sizes and pixel positions are those of the upright
// picture. A failed decode gives a null image of size 0 × 0, which the callers' size checks catch.
QImage decodedOutput(const ImagePackEncoded& output) {
    auto image = ImagePackCodec::decodeOrientedImage(opened(output));
    return image ? *image : QImage{};
}

// Starts from the tool's initial options, so the fields without a parameter, percent and
// sourceScale, keep their initial values until a test sets them on the result.
ImageResizeOptions optionsWith(M mode, std::int64_t width = 1280, std::int64_t height = 720, bool upscale = false) {
    ImageResizeOptions options = ImageResizeState::initialOptions();
    options.mode = mode;
    options.width = width;
    options.height = height;
    options.allowUpscale = upscale;
    return options;
}

// Adds the initial quality and the default pattern of the options' own mode, so the expected file
// names below follow from the mode. An empty format leaves the choice to the source: a JPEG stays
// JPEG, while a GIF comes out as PNG.
ImageResizeState::RunSettings settingsWith(const ImageResizeOptions& options, std::optional<F> format = std::nullopt) {
    return {options, format, ImageResizeState::initialQuality, ImageResizeText::defaultPattern(options.mode)};
}

// ---- Words

TEST(ImageResizeText, ModeTabsInCaseOrder) {
    QStringList titles;
    for (const auto& [mode, title] : ImageResizeText::modeTabs()) titles << title;
    // Comparing whole lists makes a reordered or added mode fail here just as a renamed one does.
    EXPECT_EQ(titles, (QStringList{"Width", "Height", "Percent", "Fit", "Fill", "@1x @2x @3x"}));
    const auto scales = ImageResizeText::sourceScales();
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_EQ(scales[0], (std::pair<std::int64_t, QString>{3, "@3x"}));
    EXPECT_EQ(scales[1], (std::pair<std::int64_t, QString>{2, "@2x"}));
    EXPECT_EQ(ImageResizeText::pixelFieldAccessibleName(ImageResizeText::widthLabel), QStringLiteral("Width in pixels"));
}

TEST(ImageResizeText, ModeNoteByMode) {
    struct Case {
        M mode;
        bool upscale;
        std::int64_t scale;
        std::optional<QString> note;
    };
    // The notes for width and percent vanish once upscaling is allowed. Fit and fill describe
    // their box instead, and the last two rows differ in the source scale alone, which shows that
    // the text takes it from the options.
    const std::vector<Case> cases = {
        {M::width, false, 3, QStringLiteral("never upscales")},
        {M::width, true, 3, std::nullopt},
        {M::height, false, 3, QStringLiteral("never upscales")},
        {M::percent, false, 3, QStringLiteral("never upscales")},
        {M::percent, true, 3, std::nullopt},
        {M::fit, false, 3, QStringLiteral("keeps aspect ratio inside the box")},
        {M::fill, true, 3, QStringLiteral("covers the box, centre-cropped")},
        {M::scaleSet, false, 3, QStringLiteral("originals treated as @3x")},
        {M::scaleSet, false, 2, QStringLiteral("originals treated as @2x")},
    };
    for (const Case& c : cases) {
        ImageResizeOptions options = optionsWith(c.mode, 10, 10, c.upscale);
        options.sourceScale = c.scale;
        EXPECT_EQ(ImageResizeText::modeNote(options), c.note) << ImageResizeModes::rawValue(c.mode);
    }
}

TEST(ImageResizeText, TheOptionsTitleCountsUpscalingAndAChosenFormatButNotTheQuality) {
    struct Case {
        bool upscale;
        std::optional<F> format;
        QString title;
    };
    // Each of the two choices adds one, and a count of zero drops the brackets. The quality isn't
    // passed to optionsTitle at all, so it has no way into the count.
    const std::vector<Case> cases = {
        {false, std::nullopt, QStringLiteral("Options")},
        {true, std::nullopt, QStringLiteral("Options (1)")},
        {false, F::jpeg, QStringLiteral("Options (1)")},
        {true, F::png, QStringLiteral("Options (2)")},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageResizeText::optionsTitle(optionsWith(M::width, 1, 1, c.upscale), c.format), c.title);
}

TEST(ImageResizeText, QualityChoicesAreTitledByTheirTruncatedPercent) {
    QStringList titles;
    for (double quality : ImageResizeText::qualities) titles << ImageResizeText::qualityChoiceTitle(quality);
    EXPECT_EQ(titles, (QStringList{"100%", "95%", "90%", "80%", "70%", "60%"}));
    // 0.859 is 85.9 %, which rounding would turn into 86%. This is where the choices differ from
    // qualityLabel, which rounds.
    EXPECT_EQ(ImageResizeText::qualityChoiceTitle(0.859), QStringLiteral("85%"));
}

TEST(ImageResizeText, TheNoteGivesOneSizeOrTheWidthsOfASet) {
    // The note is built from sizes, so these outputs carry no data and share one name.
    const auto output = [](std::int64_t w, std::int64_t h) { return ImagePackEncoded{"x.png", {}, {w, h}, F::png}; };
    EXPECT_EQ(ImageResizeText::outputsNote({}), std::nullopt);
    EXPECT_EQ(ImageResizeText::outputsNote({output(1280, 960)}), QStringLiteral("→ 1280 × 960"));
    EXPECT_EQ(ImageResizeText::outputsNote({output(100, 100), output(200, 200), output(300, 300)}),
              QStringLiteral("100 / 200 / 300 px"));
}

// ---- The pattern follows the mode until it is edited

TEST(ImageResizeState, StartsAtWidth1280NeverUpscalingInTheOriginalFormat) {
    ImageResizeState state;
    const ImageResizeOptions& o = state.options();
    EXPECT_EQ(o.mode, M::width);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.percent, 50.0);
    EXPECT_FALSE(o.allowUpscale);
    EXPECT_EQ(o.sourceScale, 3);
    EXPECT_EQ(state.format(), std::nullopt);
    EXPECT_EQ(state.quality(), 0.9);
    // This is also what width mode has as its default, so the pattern counts as unedited and a
    // later switch of mode may replace it.
    EXPECT_EQ(state.pattern(), QStringLiteral("{name}-{w}x{h}"));
    EXPECT_TRUE(state.batch().allowsMultiple());
}

TEST(ImageResizeState, SetModeMovesTheDefaultPatternAndLeavesAnEditedOne) {
    struct Step {
        std::optional<QString> edit;  // typed before the switch
        M mode;
        QString pattern;
    };
    // The steps share one state, so their order matters: each begins with the pattern the one
    // before left. A switch replaces the pattern when it equals the default of the mode being
    // left. "{name}-small" is no mode's default and outlives two switches. "{name}{scale}", typed
    // in percent mode, is kept on the way into the scale set, but there it is the default, so the
    // switch to height replaces it.
    const std::vector<Step> steps = {
        {std::nullopt, M::scaleSet, QStringLiteral("{name}{scale}")},
        {std::nullopt, M::width, QStringLiteral("{name}-{w}x{h}")},
        {std::nullopt, M::fill, QStringLiteral("{name}-{w}x{h}")},
        {QStringLiteral("{name}-small"), M::scaleSet, QStringLiteral("{name}-small")},
        {std::nullopt, M::percent, QStringLiteral("{name}-small")},
        // The scale set's default typed by hand in another mode is still not that mode's default.
        {QStringLiteral("{name}{scale}"), M::scaleSet, QStringLiteral("{name}{scale}")},
        {std::nullopt, M::height, QStringLiteral("{name}-{w}x{h}")},
    };
    ImageResizeState state;
    for (const Step& s : steps) {
        if (s.edit) state.setPattern(*s.edit);
        state.setMode(s.mode);
        EXPECT_EQ(state.options().mode, s.mode);
        EXPECT_EQ(state.pattern(), s.pattern) << ImageResizeModes::rawValue(s.mode);
    }
}

TEST(ImageResizeState, EveryOptionAndTheBatchRevisionChangeTheKey) {
    ImageResizeState state;
    // Changes a copy of the current options and hands the whole set back, so the edits made before
    // it stay in place.
    const auto withOption = [&](auto change) {
        ImageResizeOptions options = state.options();
        change(options);
        state.setOptions(options);
    };
    // All edits run in turn on one state, so each has to set a value other than the current one;
    // otherwise the key would rightly stay equal. The batch is already empty when it is cleared,
    // so the last edit shows that the key follows the batch's revision and not its contents.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"mode", [&] { state.setMode(M::fit); }},
        {"width", [&] { withOption([](ImageResizeOptions& o) { o.width = 640; }); }},
        {"height", [&] { withOption([](ImageResizeOptions& o) { o.height = 480; }); }},
        {"percent", [&] { withOption([](ImageResizeOptions& o) { o.percent = 25; }); }},
        {"upscale", [&] { withOption([](ImageResizeOptions& o) { o.allowUpscale = true; }); }},
        {"scale", [&] { withOption([](ImageResizeOptions& o) { o.sourceScale = 2; }); }},
        {"format", [&] { state.setFormat(F::webp); }},
        {"quality", [&] { state.setQuality(0.7); }},
        {"pattern", [&] { state.setPattern(QStringLiteral("{name}")); }},
        {"images", [&] { state.batch().clear(); }},
    };
    for (const auto& [what, edit] : edits) {
        const ImageResizeState::Key before = state.key();
        edit();
        EXPECT_NE(state.key(), before) << what;
    }
    // setOptions leaves the mode to setMode.
    withOption([](ImageResizeOptions& o) { o.mode = M::percent; });
    // The first edit above left the state in fit, so still finding fit here means that the percent
    // in the passed options was ignored.
    EXPECT_EQ(state.options().mode, M::fit);
    // NaN is unequal even to itself, so a key that held one could differ from its own copy at
    // every comparison. The key staying equal shows that the value was not taken up.
    const ImageResizeState::Key before = state.key();
    state.setQuality(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(state.key(), before);
}

// ---- Sizes, names and notes

TEST(ImageResizeItem, SizesNamesAndNotesOfEveryMode) {
    struct Case {
        const char* what;
        int width, height;
        QString name;
        ImageResizeOptions options;
        std::vector<std::string> names;
        std::vector<ImagePixelSize> sizes;
        QString note;
    };
    // allowUpscale stays false here, so 40 × 20 growing to 60 × 30 comes from the percentage
    // alone.
    ImageResizeOptions percent = optionsWith(M::percent);
    percent.percent = 150;
    // The set ends at the source's own scale. From @2x a 30 px icon gives 15 and 30 with no @3x;
    // from @3x it gives 10, 20 and 30.
    ImageResizeOptions twoSet = optionsWith(M::scaleSet);
    twoSet.sourceScale = 2;
    // 400 × 300 at width 128 is 300 × 128 / 400 = 96 high. For 100 × 50 and a box of 50 × 50 the
    // two scales are 0.5 and 1: fit takes the smaller and gives 50 × 25, fill takes the larger and
    // crops to 50 × 50. {w} and {h} are the size reached, not the one asked for, hence
    // small-80x60. {scale} is empty at @1x, and a .jpeg source is written as .jpg.
    const std::vector<Case> cases = {
        {"width", 400, 300, "beach.jpeg", optionsWith(M::width, 128), {"beach-128x96.jpg"}, {{128, 96}}, "→ 128 × 96"},
        {"width, never upscaling", 80, 60, "small.png", optionsWith(M::width, 128), {"small-80x60.png"}, {{80, 60}},
         "→ 80 × 60"},
        {"width, upscaling allowed", 80, 60, "small.png", optionsWith(M::width, 128, 720, true), {"small-128x96.png"},
         {{128, 96}}, "→ 128 × 96"},
        {"height", 400, 300, "a.png", optionsWith(M::height, 1280, 30), {"a-40x30.png"}, {{40, 30}}, "→ 40 × 30"},
        {"percent scales up whatever the switch says", 40, 20, "a.png", percent, {"a-60x30.png"}, {{60, 30}},
         "→ 60 × 30"},
        {"fit", 100, 50, "wide.png", optionsWith(M::fit, 50, 50), {"wide-50x25.png"}, {{50, 25}}, "→ 50 × 25"},
        {"fill", 100, 50, "wide.png", optionsWith(M::fill, 50, 50), {"wide-50x50.png"}, {{50, 50}}, "→ 50 × 50"},
        {"@1x @2x @3x from @3x", 30, 30, "icon.png", optionsWith(M::scaleSet), {"icon.png", "icon@2x.png", "icon@3x.png"},
         {{10, 10}, {20, 20}, {30, 30}}, "10 / 20 / 30 px"},
        {"@1x @2x from @2x", 30, 30, "icon.png", twoSet, {"icon.png", "icon@2x.png"}, {{15, 15}, {30, 30}}, "15 / 30 px"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // inputOf sniffs the format from the bytes and not from the name, so the picture is
        // encoded in the format its name suggests to keep the two in agreement.
        const ImageBatchInput input = inputOf(encoded(filled(c.width, c.height, Qt::darkCyan, QImage::Format_RGB32),
                                                      c.name.endsWith(".png") ? F::png : F::jpeg),
                                              c.name);
        auto result = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settingsWith(c.options));
        ASSERT_TRUE(result.has_value()) << result.error().message;
        std::vector<std::string> names;
        std::vector<ImagePixelSize> sizes;
        for (const ImagePackEncoded& output : result->outputs) {
            names.push_back(output.fileName);
            sizes.push_back(output.size);
            // Checks the reported size against the decoded pixels, since the file name and the
            // note could agree with each other and still both be wrong.
            EXPECT_EQ(decodedOutput(output).size(), QSize(int(output.size.width), int(output.size.height)));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(result->note, c.note);
    }
}

TEST(ImageResizeItem, FillShowsTheCentreAndFitTheWhole) {
    // 200 × 100: red left quarter, blue middle half, green right quarter.
    QImage picture = filled(200, 100, Qt::blue, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) {
            // x covers columns 0 to 49 and 199 - x mirrors them to 199 down to 150, so one loop
            // paints both outer quarters.
            picture.setPixelColor(x, y, Qt::red);
            picture.setPixelColor(199 - x, y, Qt::green);
        }
    const ImageBatchInput input = inputOf(encoded(picture, F::png), QStringLiteral("strip.png"));
    // The height needs scale 1 and the width only 0.5; fill takes 1 and cuts 50 columns from each
    // side, exactly the red and the green. A crop one column off centre would bring one of them
    // into the corners sampled below.
    auto fill = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settingsWith(optionsWith(M::fill, 100, 100)));
    ASSERT_TRUE(fill.has_value()) << fill.error().message;
    const QImage filledOut = decodedOutput(fill->outputs.front());
    ASSERT_EQ(filledOut.size(), QSize(100, 100));
    for (const QPoint at : {QPoint(0, 0), QPoint(99, 0), QPoint(50, 50), QPoint(0, 99), QPoint(99, 99)})
        EXPECT_EQ(filledOut.pixelColor(at), QColor(Qt::blue)) << at.x() << "," << at.y();

    auto fit = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settingsWith(optionsWith(M::fit, 100, 100)));
    ASSERT_TRUE(fit.has_value());
    const QImage fitted = decodedOutput(fit->outputs.front());
    ASSERT_EQ(fitted.size(), QSize(100, 50));
    // At scale 0.5 the colours meet at x = 25 and x = 75. The samples at 5, 50 and 95 keep well
    // away from there, as smoothing may mix the colours at the edges.
    EXPECT_EQ(fitted.pixelColor(5, 25), QColor(Qt::red));
    EXPECT_EQ(fitted.pixelColor(50, 25), QColor(Qt::blue));
    EXPECT_EQ(fitted.pixelColor(95, 25), QColor(Qt::green));
}

TEST(ImageResizeItem, AShrinkAveragesEveryPixelInsteadOfSkippingRows) {
    // Alternating black and white columns: an area average gives grey, a
    // sampling draw would give black or white.
    QImage stripes(64, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
    const ImageBatchInput input = inputOf(encoded(stripes, F::png), QStringLiteral("stripes.png"));
    // Going from 64 columns to 8 puts four black and four white columns into each output pixel, a
    // mean of 127.5. The same factor takes the 8 rows down to 1.
    auto result = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settingsWith(optionsWith(M::width, 8)));
    ASSERT_TRUE(result.has_value());
    const QImage out = decodedOutput(result->outputs.front());
    ASSERT_EQ(out.size(), QSize(8, 1));
    // The margin of 12 allows for filter weights and rounding, while a sampled black or white
    // pixel would miss by over 100.
    for (int x = 0; x < 8; ++x) EXPECT_NEAR(out.pixelColor(x, 0).red(), 128, 12) << x;
}

TEST(ImageResizeItem, OrientationSixComesOutUprightWithItsMetadataAtOrientationOne) {
    // Stored 60 wide and 40 high with its left half red; orientation 6 turns
    // it a quarter clockwise, so upright it is 40 × 60 with red on top.
    QImage stored = filled(60, 40, Qt::blue, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 30; ++x) stored.setPixelColor(x, y, Qt::red);
    // The pixels are encoded as stored and the turn is given by the EXIF block alone, so it shows
    // in the output only if the resizer reads the orientation.
    const ImageBatchInput input =
        inputOf(encoded(stored, F::png, ImageCarriedMetadata{exifOrientation(6), {}, {}}), QStringLiteral("turned.png"));
    auto result = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settingsWith(optionsWith(M::width, 20)));
    ASSERT_TRUE(result.has_value()) << result.error().message;
    const ImagePackEncoded& output = result->outputs.front();
    // The width of 20 applies to the upright 40 × 60 and gives a height of 30. Applied to the
    // stored 60 × 40 it would give about 13.
    EXPECT_EQ(output.size, (ImagePixelSize{20, 30}));
    EXPECT_EQ(output.fileName, "turned-20x30.png");
    const ImageSource written = opened(output);
    // The written pixels are already turned. A 6 left in the metadata would make a reader that
    // honours it turn them a second time.
    EXPECT_EQ(written.orientation, 1);
    const QImage upright = decodedOutput(output);
    ASSERT_EQ(upright.size(), QSize(20, 30));
    // Red and blue meet at row 15 of 30, so rows 5 and 25 lie clear of the blended edge.
    EXPECT_EQ(upright.pixelColor(10, 5), QColor(Qt::red));
    EXPECT_EQ(upright.pixelColor(10, 25), QColor(Qt::blue));
}

TEST(ImageResizeItem, OutputFormatsAndFlatteningOntoWhite) {
    // One opaque pixel in a clear picture: the far corner sampled below has no colour of its own
    // and shows what the flattening put behind it.
    QImage badge = filled(10, 10, Qt::transparent);
    badge.setPixelColor(0, 0, Qt::red);
    struct Case {
        const char* what;
        Bytes bytes;
        QString name;
        std::optional<F> chosen;
        F format;
        std::string fileName;
        bool opaqueWhiteCorner;
    };
    // The width of 100 is more than any of these pictures has and upscaling is off, so they keep 1
    // × 1 and 10 × 10 and the format is what changes.
    const std::vector<Case> cases = {
        {"a GIF stays its own as PNG", animatedGIF(1), "dot.gif", std::nullopt, F::png, "dot-1x1.png", false},
        {"a PNG with transparency as JPEG", encoded(badge, F::png), "badge.png", F::jpeg, F::jpeg, "badge-10x10.jpg", true},
        {"a PNG with transparency as itself", encoded(badge, F::png), "badge.png", std::nullopt, F::png,
         "badge-10x10.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = ImageResizeState::resizeItem(inputOf(c.bytes, c.name), 1, CancellationToken::never(),
                                                   settingsWith(optionsWith(M::width, 100), c.chosen));
        ASSERT_TRUE(result.has_value()) << result.error().message;
        const ImagePackEncoded& output = result->outputs.front();
        EXPECT_EQ(output.format, c.format);
        EXPECT_EQ(output.fileName, c.fileName);
        if (c.opaqueWhiteCorner) {
            const QColor corner = decodedOutput(output).pixelColor(9, 9);
            EXPECT_EQ(corner.alpha(), 255);
            // JPEG is lossy, so white is checked with a margin. Qt::transparent is black with zero
            // alpha, so merely dropping the alpha would give a lightness near 0.
            EXPECT_GE(corner.lightness(), 245);
        }
    }
}

TEST(ImageResizeItem, BadOptionsFailEveryImageWithTheEnginesMessage) {
    ImageResizeOptions percent = optionsWith(M::percent);
    percent.percent = 0;
    // Ordered comparisons with NaN are false, so a test for percent <= 0 alone would let it
    // through; it has to end in the same message as 0.
    ImageResizeOptions nan = optionsWith(M::percent);
    nan.percent = std::numeric_limits<double>::quiet_NaN();
    ImageResizeOptions scale = optionsWith(M::scaleSet);
    scale.sourceScale = 4;
    struct Case {
        ImageResizeOptions options;
        std::string message;
    };
    // The last row needs upscaling allowed: otherwise the 4 × 2 source would keep its width and
    // never reach the limit. With it, 20000 wide means 10000 high, and the message names the
    // computed size, not just the width entered.
    const std::vector<Case> cases = {
        {percent, "Enter a percentage above 0."},
        {nan, "Enter a percentage above 0."},
        {optionsWith(M::width, 0), "Enter a width of at least 1 px."},
        {optionsWith(M::fill, 0, 5), "Enter a box of at least 1 × 1 px."},
        {scale, "The source must be @2x or @3x."},
        {optionsWith(M::width, 20000, 720, true), "20000 × 10000 is too large: the limit is 16384 px per side."},
    };
    const ImageBatchInput input = inputOf(encoded(filled(4, 2, Qt::red), F::png), QStringLiteral("a.png"));
    for (const Case& c : cases) {
        auto result = ImageResizeState::resizeItem(input, 1, CancellationToken::never(), settingsWith(c.options));
        ASSERT_FALSE(result.has_value()) << c.message;
        EXPECT_EQ(result.error().message, c.message);
    }
}

TEST(ImageResizeItem, ACancelledTokenStopsBeforeTheNextTarget) {
    // Cancelled before the call, so not even the first of the three sizes may come out. The whole
    // item has to end as an error, not as a success with an empty or partial list of outputs.
    CancellationToken token;
    token.cancel();
    const ImageBatchInput input = inputOf(encoded(filled(30, 30, Qt::red), F::png), QStringLiteral("icon.png"));
    auto result = ImageResizeState::resizeItem(input, 1, token, settingsWith(optionsWith(M::scaleSet)));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().message, "Cancelled.");
}

}  // namespace
}  // namespace tinkerdesk
