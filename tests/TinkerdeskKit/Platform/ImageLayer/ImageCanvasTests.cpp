// The layer's canvases, area-averaged scaling, frame counts, placeholder
// drawing and the read-back that judges a stripped copy.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QFontDatabase>
#include <QGuiApplication>

#include <libheif/heif.h>

#include "TinkerdeskKit/Platform/ImageLayer/ImageLayerInternal.h"
#include "ImageLayerTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;

// ---- Canvases ----

TEST(ImageCanvas, SizesOutsideOneTo16384PerSideAreRefusedBeforeAnyAllocation) {
    // Sides are 64-bit so that 2^40 reaches the check intact; cut to 32 bits it would become 0 and
    // the message would name the wrong size.
    struct Case {
        std::int64_t width, height;
        std::string message;  // empty: made
    };
    const std::vector<Case> cases = {
        {1, 1, ""},
        {16384, 1, ""},
        {1, 16384, ""},
        {16385, 10, "Not enough memory for a 16385 \u00D7 10 image."},
        {10, 16385, "Not enough memory for a 10 \u00D7 16385 image."},
        {0, 10, "Not enough memory for a 0 \u00D7 10 image."},
        {-5, 10, "Not enough memory for a -5 \u00D7 10 image."},
        {std::int64_t{1} << 40, std::int64_t{1} << 40,
         "Not enough memory for a 1099511627776 \u00D7 1099511627776 image."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A static can be used in the lambda without a capture. It outlives the loop pass, hence
        // the reset on the next line.
        static int allocations = 0;
        allocations = 0;
        auto canvas = ImageLayerDetail::makeCanvasWith(c.width, c.height, QImage::Format_ARGB32_Premultiplied,
                                                       [](int, int, QImage::Format) {
                                                           ++allocations;
                                                           return QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
                                                       });
        if (c.message.empty()) {
            EXPECT_TRUE(canvas.has_value());
            EXPECT_EQ(allocations, 1);
        } else {
            ASSERT_FALSE(canvas.has_value());
            EXPECT_EQ(canvas.error().message, c.message);
            // A refusal must come before the allocator is called at all, so the count stays at
            // zero.
            EXPECT_EQ(allocations, 0);
        }
    }
}

TEST(ImageCanvas, AnAllocationThatFailsNamesTheRealSize) {
    // Both sides are at the limit and pass the size check, so the error can come only from the
    // null image the allocator returns.
    auto canvas = ImageLayerDetail::makeCanvasWith(16384, 16384, QImage::Format_ARGB32_Premultiplied,
                                                   [](int, int, QImage::Format) { return QImage(); });
    ASSERT_FALSE(canvas.has_value());
    EXPECT_EQ(canvas.error().message, "Not enough memory for a 16384 \u00D7 16384 image.");
    // The same message serves an ordinary size and another pixel format, so it is built from the
    // requested sides.
    auto smaller = ImageLayerDetail::makeCanvasWith(1200, 630, QImage::Format_RGB32, [](int, int, QImage::Format) { return QImage(); });
    ASSERT_FALSE(smaller.has_value());
    EXPECT_EQ(smaller.error().message, "Not enough memory for a 1200 \u00D7 630 image.");
}

TEST(ImageCanvas, ACanvasStartsFullyTransparent) {
    auto canvas = ImageCodec::makeCanvas(5, 3);
    ASSERT_TRUE(canvas.has_value());
    EXPECT_EQ(canvas->size(), QSize(5, 3));
    // New QImage memory is uninitialised, so a canvas that skipped clearing could show leftover
    // bytes here.
    EXPECT_TRUE(ImageCodec::isBlankImage(*canvas));
}

// ---- Scaling ----

TEST(ImageScaling, AStripedPictureScaledToAQuarterAveragesToGrey) {
    // One-pixel black and white columns: point or bilinear sampling at a
    // quarter picks whole columns (black or white), area averaging gives grey.
    QImage stripes(64, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) stripes.setPixelColor(x, y, x % 2 == 0 ? Qt::black : Qt::white);
    // 64 columns shrink to 16, so each result column covers four source columns, two black and two
    // white: (0 + 0 + 255 + 255) / 4 is about 128.
    const QImage small = ImageCodec::scaledHighQuality(stripes, 16, 2);
    ASSERT_EQ(small.size(), QSize(16, 2));
    // Columns 0 and 15 are left out because filters may treat the picture's edge differently. The
    // tolerance of 16 is far from both 0 and 255, which point sampling would give.
    for (int x = 1; x < 15; ++x) EXPECT_NEAR(small.pixelColor(x, 1).red(), 128, 16) << "column " << x;
    // A side of zero or one above 16384 gives a null image instead of an error value, so callers
    // have to test isNull.
    EXPECT_TRUE(ImageCodec::scaledHighQuality(stripes, 0, 2).isNull());
    EXPECT_TRUE(ImageCodec::scaledHighQuality(stripes, 16385, 2).isNull());
}

// ---- Frame counts ----

// A GIF of one-pixel frames (clear, index, end in 3-bit codes each).
Bytes animatedGIF(int frames) {
    // The header is written once; the loop then adds one block of bytes per frame, and the closing
    // byte comes after the last.
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff};
    for (int i = 0; i < frames; ++i) {
        out.insert(out.end(), {0x21, 0xf9, 4, 0, 10, 0, 0, 0, 0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0});
        // Three 3-bit codes packed from the lowest bit up: 4 clears, then the colour index, then 5
        // ends. Frame 0 gives 4 + 0 + 320 = 324, stored as 0x44 0x01; frame 1 has index 1 and
        // gives 332, stored as 0x4C 0x01. The index alternates, so neighbouring frames differ.
        const unsigned bits = 4u | (unsigned(i % 2) << 3) | (5u << 6);
        // Nine bits don't fit in one byte, so the low byte goes first and the ninth bit follows in
        // the second.
        out.insert(out.end(), {2, 2, static_cast<Byte>(bits & 0xff), static_cast<Byte>(bits >> 8), 0});
    }
    out.push_back(0x3b);
    return out;
}

// libheif hands the finished file to this callback, and the last argument is the pointer given to
// heif_context_write. Appending, not assigning, keeps the output whole if it comes in several
// pieces.
heif_error appendBytes(heif_context*, const void* data, size_t size, void* out) {
    auto* bytes = static_cast<Bytes*>(out);
    bytes->insert(bytes->end(), static_cast<const Byte*>(data), static_cast<const Byte*>(data) + size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// HEIC with `count` top-level images of 16 × 16.
Bytes heicWithImages(int count) {
    // Context, encoder and images are plain C handles with no destructor, so each needs its own
    // release call below. The results of the calls aren't looked at, which is why the caller asks
    // heifCanEncode first.
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder);
    for (int i = 0; i < count; ++i) {
        heif_image* image = nullptr;
        heif_image_create(16, 16, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
        heif_image_add_plane(image, heif_channel_interleaved, 16, 16, 8);
        int stride = 0;
        std::uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        // Rows are filled one at a time because stride may be larger than the 48 bytes that 16 RGB
        // pixels take. Image i gets the grey 40 * i, so the images differ: 0, 40, 80.
        for (int y = 0; y < 16; ++y) std::memset(plane + y * stride, 40 * i, 16 * 3);
        // The last argument would receive a handle to the encoded image; null says it isn't
        // wanted, so there is nothing more to release.
        heif_context_encode_image(context, image, encoder, nullptr, nullptr);
        heif_image_release(image);
    }
    heif_encoder_release(encoder);
    Bytes out;
    // 1 is the version of the writer structure, which tells libheif which fields it has.
    heif_writer writer{1, &appendBytes};
    // The write is synchronous, so out is complete before the context is freed.
    heif_context_write(context, &writer, &out);
    heif_context_free(context);
    return out;
}

TEST(ImageFrameCount, CountsFramesAndTopLevelImages) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<int> frames;
    };
    std::vector<Case> cases = {
        {"12-frame GIF", animatedGIF(12), 12},
        {"one-frame GIF", animatedGIF(1), 1},
        {"PNG", encoded(quadrants(8, 8), ImageFileFormat::png), 1},
        {"JPEG", encoded(quadrants(8, 8), ImageFileFormat::jpeg), 1},
        {"TIFF", encoded(quadrants(8, 8), ImageFileFormat::tiff), 1},
        {"WebP", encoded(quadrants(8, 8), ImageFileFormat::webp), 1},
    };
    // HEIC fixtures can be made only where an HEVC encoder is installed, so they join the table at
    // run time.
    if (ImageLayerDetail::heifCanEncode()) {
        cases.push_back({"HEIC of one image", heicWithImages(1), 1});
        cases.push_back({"HEIC of three images", heicWithImages(3), 3});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = ImageCodec::openBytes(c.bytes, "x");
        // Opening is checked first with a fatal assertion, as the next line dereferences the
        // source.
        ASSERT_TRUE(source.has_value()) << source.error();
        EXPECT_EQ(ImageCodec::frameCount(*source), c.frames);
    }
    // The skip comes after the loop, so failures in the other formats are still reported while the
    // result shows that HEIC went unchecked.
    if (!ImageLayerDetail::heifCanEncode()) GTEST_SKIP() << "no HEVC encoder here to make HEIC fixtures; the other formats ran";
}

// ---- Placeholders ----

QGuiApplication& guiApplication() {
    // Qt picks its platform plugin when the application object is built, so the variable has to be
    // set before that. A value already in the environment is respected; otherwise "offscreen" lets
    // the tests run without a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // must outlast this call; locals on the stack would dangle.
    static int argc = 1;
    static char name[] = "TinkerdeskImageLayerTests";
    static char* argv[] = {name, nullptr};
    // A process can hold one Qt application object, so an existing one is reused. The static makes
    // the choice once, and the object is left alive until the process ends because later tests
    // draw with it.
    static QGuiApplication* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      ? qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      : new QGuiApplication(argc, argv);
    return *app;
}

ImagePlaceholderLayout layoutOf(std::vector<std::string> lines, double fontSize) {
    ImagePlaceholderLayout layout;
    layout.size = {1200, 630};
    // The tests below look for ink by comparing with this same colour, written there as
    // fromRgbF(0.2, 0.4, 0.6); change them together.
    layout.background = RGBAColor(0.2, 0.4, 0.6, 1);
    layout.foreground = RGBAColor(1, 1, 1, 1);
    layout.lines = std::move(lines);
    layout.fontSize = fontSize;
    return layout;
}

// Rows (top to bottom) in which some pixel differs from the background,
// grouped into runs; each run's middle row.
std::vector<double> inkRunMiddles(const QImage& image, QColor background) {
    std::vector<double> middles;
    int start = -1;
    // Runs one row past the bottom. That extra row counts as empty, so ink touching the last row
    // still gets its run closed and recorded.
    for (int y = 0; y <= image.height(); ++y) {
        bool ink = false;
        if (y < image.height())
            for (int x = 0; x < image.width() && !ink; ++x) ink = !near(image.pixelColor(x, y), background, 8);
        if (ink && start < 0) start = y;
        if (!ink && start >= 0) {
            // y is the first empty row, so the run ends at y - 1: ink in rows 250 to 283 closes at
            // y = 284 and gives (250 + 284 - 1) / 2 = 266.5.
            middles.push_back((start + y - 1) / 2.0);
            start = -1;
        }
    }
    return middles;
}

TEST(ImagePlaceholderRender, NoLinesGiveTheBackgroundAlone) {
    // Fonts and text drawing in Qt need an application object, so each test that renders makes
    // sure of one first.
    guiApplication();
    auto image = ImageCodec::renderPlaceholder(layoutOf({}, 40), QFont());
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(1200, 630));
    EXPECT_TRUE(inkRunMiddles(*image, QColor::fromRgbF(0.2f, 0.4f, 0.6f)).empty());
}

TEST(ImagePlaceholderRender, ThreeLinesOfForty_CentreOn267_315And363) {
    guiApplication();
    // Without fonts no glyph would be drawn and the count of ink runs would fail for a reason that
    // has nothing to do with the layout.
    if (QFontDatabase::families().isEmpty()) GTEST_SKIP() << "this computer has no fonts for Qt to draw text with";
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(QFont::DemiBold);
    // Capitals and digits without descenders, so that the ink's middle is the
    // line's middle within the font's own rounding.
    auto image = ImageCodec::renderPlaceholder(layoutOf({"HEH", "1200", "HXH"}, 40), font);
    ASSERT_TRUE(image.has_value());
    const std::vector<double> middles = inkRunMiddles(*image, QColor::fromRgbF(0.2f, 0.4f, 0.6f));
    // Three runs mean that the lines don't touch; if two overlapped, their rows would merge into
    // one run. The check is fatal because the loop below indexes three entries.
    ASSERT_EQ(middles.size(), 3u);
    // The block is centred on 630 / 2 = 315, and its lines lie 48 apart, 1.2 times the font size
    // of 40: 315 - 48 = 267 and 315 + 48 = 363.
    const double expected[3] = {267, 315, 363};
    // The box middle is (ascent − descent) / 2 above the baseline; capitals
    // reach the cap height, not the ascent, so allow a few pixels.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(middles[static_cast<std::size_t>(i)], expected[i], 8) << "line " << i;
    // Each line is centred horizontally.
    int left = image->width(), right = -1;
    // Finds the outermost ink columns over all lines together. Their midpoint should be half the
    // width of 1200, with a few pixels allowed for the space fonts leave beside glyphs.
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (!near(image->pixelColor(x, y), QColor::fromRgbF(0.2f, 0.4f, 0.6f), 8)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR((left + right) / 2.0, 600, 6);
}

TEST(ImagePlaceholderRender, ASizeOverTheCanvasLimitFailsWithItsSize) {
    ImagePlaceholderLayout layout = layoutOf({"x"}, 40);
    // The width of 9000 is allowed and the height of 20000 isn't, so one side over 16384 is enough
    // to fail.
    layout.size = {9000, 20000};
    auto image = ImageCodec::renderPlaceholder(layout, QFont());
    ASSERT_FALSE(image.has_value());
    // The error names the layout's own size, so the canvas refusal reaches the caller unchanged.
    EXPECT_EQ(image.error().message, "Not enough memory for a 9000 \u00D7 20000 image.");
}

// ---- The read-back of stripped copies ----

TEST(ImageStrippedCopyCheck, AStripAllCopyIsCleanOnlyWhenNothingButHowItDisplaysRemains) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool writes the leftovers this check looks for";
    TempDir dir;
    ImageMetadataStripPlan keepSix;
    // The plan lists each private dictionary for removal, as a full strip does, so that what is
    // left in a file can be judged against it.
    for (std::string_view key : ImageMetadataStrip::privateDictionaries) keepSix.removeDictionaries.emplace_back(key);
    keepSix.keepOrientation = 6;
    // Copied from keepSix before the orientation is dropped, so the two plans differ in that one
    // field and any different verdict comes from it.
    ImageMetadataStripPlan none = keepSix;
    none.keepOrientation.reset();
    struct Case {
        const char* name;
        std::vector<std::string> tags;  // exiftool assignments
        // Points at one of the two plans above, which live until the end of the test.
        const ImageMetadataStripPlan* plan;
        bool cleanForAll, cleanForLocation;
    };
    // The first flag is the verdict for a full strip, the second for a location-only strip.
    // Orientation 1 passes without being kept because it doesn't change how the picture displays,
    // while 6 passes only when the plan keeps it. A city in XMP counts as a location just as GPS
    // coordinates do, so the last two rows fail both checks.
    const std::vector<Case> cases = {
        {"no metadata", {}, &none, true, true},
        // exiftool writes the resolution beside it, as every TIFF file has.
        {"the kept orientation", {"-Orientation=6"}, &keepSix, true, true},
        {"an upright orientation", {"-Orientation=1"}, &none, true, true},
        {"an orientation the plan doesn't keep", {"-Orientation=6"}, &none, false, true},
        {"a camera make in {TIFF}", {"-Make=Tinker"}, &keepSix, false, true},
        {"an exposure time in {Exif}", {"-ExposureTime=0.01"}, &none, false, true},
        {"IPTC keywords", {"-IPTC:Keywords=bridge"}, &none, false, true},
        {"an XMP title", {"-XMP-dc:Title=Bridge"}, &none, false, true},
        {"a GPS position", {"-GPSLatitude=48.85", "-GPSLatitudeRef=N"}, &none, false, false},
        {"an XMP city", {"-XMP-photoshop:City=Paris"}, &none, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new number per case keeps one case's tags out of the next case's file.
        const fs::path file = dir.path() / ("case" + std::to_string(n++) + ".jpg");
        writeFile(file, encoded(quadrants(16, 16), ImageFileFormat::jpeg));
        if (!c.tags.empty()) {
            // With -n exiftool takes raw values, so -Orientation=6 means the stored number and not
            // a description to look up.
            std::vector<std::string> args = {"-n"};
            args.insert(args.end(), c.tags.begin(), c.tags.end());
            // Without -overwrite_original exiftool would leave a backup copy of the untouched file
            // beside the new one.
            args.insert(args.end(), {"-overwrite_original", file.string()});
            exiftool(dir, args);
        }
        const Bytes bytes = readFile(file);
        // The same bytes are judged in both modes, so a difference comes from the mode and not
        // from the file.
        EXPECT_EQ(ImageCodec::strippedCopyIsClean(bytes, ImageMetadataStripMode::all, *c.plan), c.cleanForAll);
        EXPECT_EQ(ImageCodec::strippedCopyIsClean(bytes, ImageMetadataStripMode::gpsOnly, *c.plan), c.cleanForLocation);
    }
    // Two bytes that aren't an image can't be read back, and what can't be read must not count as
    // clean, even in the more lenient mode.
    EXPECT_FALSE(ImageCodec::strippedCopyIsClean(Bytes{'n', 'o'}, ImageMetadataStripMode::gpsOnly, none));
}

}  // namespace
}  // namespace tinkerdesk
