// The background work of the palette, placeholder and SVG raster screens,
// over small generated pictures: a palette with a sliver under 1 %, the
// refusals and the cancelled run; the colour list read back by python3's
// plistlib; placeholder sizes, formats and their messages; SVG sizes,
// refusals, backgrounds and references that must never be fetched.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <string>

#include <QUrl>

#include "Tinkerdesk/ImagePack/ImageColorList.h"
#include "Tinkerdesk/ImagePack/ImagePaletteState.h"
#include "Tinkerdesk/ImagePack/ImagePlaceholderState.h"
#include "Tinkerdesk/ImagePack/ImageSVGRasterState.h"
#include "ImagePackTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// Wraps raw bytes as a batch item with a fresh id and a byte count taken from the array. The name
// isn't checked against the content, so a test can hand over plain text under the default
// “test.png” and see how decoding fails.
ImageBatchInput inputOf(const QByteArray& bytes, const QString& name = QStringLiteral("test.png")) {
    ImageBatchInput input;
    input.id = QUuid::createUuid();
    input.name = name;
    input.data = bytes;
    input.bytes = bytes.size();
    return input;
}

// The palette ends with its rarest colour: white fills so little of the bands that its label reads
// “<1%”, yet it still gets a row when eight colours are asked for.
TEST(ImagePaletteComputeTests, EightColoursWithASliver) {
    CancellationToken token;
    auto result = computePalette(inputOf(pngBytes(eightColourBands())), 8, token);
    ASSERT_TRUE(result) << result.error().message;
    // This has to stop the test on a mismatch, because back() on an empty vector is undefined.
    ASSERT_EQ(result->colors.size(), 8u);
    EXPECT_EQ(result->colors.back().hex(), "#FFFFFF");
    EXPECT_EQ(result->colors.back().percentLabel(), "<1%");
    double total = 0;
    for (const ImagePaletteColor& c : result->colors) total += c.proportion;
    // The label is rounded for display while the proportions keep their exact shares, so the
    // sliver counts towards the sum. The tolerance allows for the floating-point error of adding
    // eight fractions.
    EXPECT_NEAR(total, 1.0, 1e-9);
    ASSERT_TRUE(result->preview);
    EXPECT_EQ(result->preview->image.size(), QSize(100, 100));
}

// The requested count is an upper bound. Six are asked for and a single row comes back, with no
// padding by near duplicates. The bytes 0x1A, 0x2B and 0x3C read back as 26, 43 and 60, which also
// shows that the lossless PNG round trip and the averaging shift nothing.
TEST(ImagePaletteComputeTests, OneColourGivesOneRowAtAHundredPercent) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(QColor(0x1A, 0x2B, 0x3C));
    CancellationToken token;
    auto result = computePalette(inputOf(pngBytes(image)), 6, token);
    ASSERT_TRUE(result) << result.error().message;
    ASSERT_EQ(result->colors.size(), 1u);
    EXPECT_EQ(result->colors[0].rgb(), "rgb(26, 43, 60)");
    EXPECT_EQ(result->colors[0].percentLabel(), "100%");
}

TEST(ImagePaletteComputeTests, RefusalsAndCancellation) {
    QImage clear(16, 16, QImage::Format_ARGB32);
    // All 256 pixels get alpha 0, so the picture decodes well but leaves nothing to count. That
    // case has its own message, separate from a decoding failure.
    clear.fill(Qt::transparent);
    CancellationToken token;
    auto transparent = computePalette(inputOf(pngBytes(clear)), 6, token);
    ASSERT_FALSE(transparent);
    EXPECT_EQ(transparent.error().message, "The image is fully transparent: no colours to extract.");

    // The data stays unset here, and the message quotes the item's name, so the name must be
    // filled in before the call.
    ImageBatchInput empty;
    empty.name = QStringLiteral("nothing.png");
    auto noData = computePalette(empty, 6, token);
    ASSERT_FALSE(noData);
    EXPECT_EQ(noData.error().message, "\u201Cnothing.png\u201D has no data.");

    // These bytes are present but don't decode. The test asks for a failure and leaves the wording
    // open.
    auto notImage = computePalette(inputOf(QByteArray("plain text, not pixels")), 6, token);
    EXPECT_FALSE(notImage);

    CancellationToken cancelled;
    // Cancelling before the call keeps the outcome free of timing. The same picture and count
    // succeed with a live token in the first test, so the error can come from nothing but the
    // token.
    cancelled.cancel();
    auto stopped = computePalette(inputOf(pngBytes(eightColourBands())), 8, cancelled);
    ASSERT_FALSE(stopped);
    EXPECT_EQ(stopped.error().message, ImagePalette::cancelledMessage);
}

// Counts outside 3 to 16 are clamped to the nearer end: 40 becomes 16 and 1 becomes 3. The key
// pairs the selected item with the clamped count, and with an empty batch its first half is
// nullopt.
TEST(ImagePaletteStateTests, CountStaysInRangeAndKeyFollowsTheSelection) {
    ImagePaletteState state;
    EXPECT_EQ(state.count(), 6);
    state.setCount(40);
    EXPECT_EQ(state.count(), 16);
    state.setCount(1);
    EXPECT_EQ(state.count(), 3);
    // The extra parentheses are needed: the preprocessor would otherwise take the comma inside the
    // braces as a separator between macro arguments.
    EXPECT_EQ(state.key(), (ImagePaletteState::Key{std::nullopt, 3}));

    // Results are fed in by hand, so no background run is involved. The bytes 1, 2, 3 become
    // #010203 in the status text, and the share 1.0 becomes 100%.
    state.applyResult(ImagePaletteResult{{{1, 2, 3, 1.0}}, ImagePackCGImage{QImage(4, 4, QImage::Format_RGB32)}});
    EXPECT_EQ(state.statusText(), QStringLiteral("1 colours · top #010203 100%"));
    // A failed run after a good one keeps the preview and empties the palette.
    state.applyResult(Unexpected(ImagePackError("The image couldn't be decoded.")));
    EXPECT_TRUE(state.colors().empty());
    EXPECT_TRUE(state.preview());
    EXPECT_EQ(state.error(), QStringLiteral("The image couldn't be decoded."));
}

// python3 reads the archive as the Mac's own plist parser would.
TEST(ImageColorListTests, ReadsBackAsAKeyedArchiveOfSRGBColours) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // A machine without python3 reports a skip instead of a failure, since the archive can't be
    // judged there.
    if (python.isEmpty()) GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<ImagePaletteColor> colours;
    // Twenty distinct colours make a lost or swapped entry visible. Red climbs in steps of 13 to
    // 19 × 13 = 247 and green falls from 255 to 236, so both stay within a byte. Twenty shares of
    // 0.05 add up to 1.
    for (int i = 0; i < 20; ++i)
        colours.push_back({static_cast<std::uint8_t>(i * 13), static_cast<std::uint8_t>(255 - i), 0x3C, 0.05});
    colours[0] = {0x1A, 0x2B, 0x3C, 0.05};
    const fs::path file = pathIn(dir, "IMG_0042.clr");
    // The list name holds non-ASCII letters, so the archive's string encoding is part of the round
    // trip.
    writeFile(file, ImageColorList::archive(QStringLiteral("IMG_0042 ünïcode"), colours));

    // A keyed archive is a flat object table whose references are indexes into it, and obj()
    // follows one. Keys and colours are two parallel arrays, so zip pairs them by position. The
    // components are text between 0 and 1: 26 / 255 ≈ 0.102 turns back into 26 after scaling and
    // rounding. A failed assert ends python with a non-zero exit code, which the test checks.
    const char* script = R"(
import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    archive = plistlib.load(f)
objects = archive['$objects']
assert archive['$archiver'] == 'NSKeyedArchiver' and archive['$version'] == 100000
assert objects[0] == '$null'
root = objects[archive['$top']['root'].data]
def obj(uid): return objects[uid.data]
print(obj(root['$class'])['$classname'])
print(obj(root['NSName']))
keys = [obj(u) for u in obj(root['NSKeys'])['NS.objects']]
colours = [obj(u) for u in obj(root['NSColors'])['NS.objects']]
print(len(keys), len(colours))
for key, colour in zip(keys, colours):
    assert obj(colour['$class'])['$classname'] == 'NSColor'
    assert obj(colour['NSCustomColorSpace'])['NSID'] == 7
    rgb = [float(v) for v in colour['NSComponents'].decode().split()]
    assert colour['NSRGB'].endswith(b'\0')
    print(key, '#%02X%02X%02X' % tuple(round(v * 255) for v in rgb[:3]), rgb[3])
)";
    QProcess process;
    // With -c, python puts the first argument after the script into sys.argv[1], so the file path
    // must follow the script text.
    process.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), QString::fromStdString(file.string())});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The exit code is checked before the lines, so a failed assert in the script shows its
    // traceback instead of a puzzling line count.
    ASSERT_EQ(process.exitCode(), 0) << err.toStdString();
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Class name, list name and counts take three lines, and the twenty colours take one each.
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[0], "NSColorList");
    EXPECT_EQ(lines[1], "IMG_0042 ünïcode");
    EXPECT_EQ(lines[2], "20 20");
    // The key names the colour that the components hold.
    EXPECT_EQ(lines[3], "1 #1A2B3C #1A2B3C 1.0");
    // Entry 19 has red 247 and green 236, so its hex is #F7EC3C. Its key starts with 20 because
    // the numbering begins at 1, and the trailing 1.0 is alpha.
    EXPECT_EQ(lines[22], QString::fromStdString("20 " + colours[19].hex() + " " + colours[19].hex() + " 1.0"));
}

TEST(ImagePlaceholderRenderTests, SizesFormatsAndMessages) {
    ImagePlaceholderState state;
    EXPECT_EQ(state.spec(), ImagePlaceholderState::initialSpec());
    EXPECT_EQ(state.format(), ImagePlaceholderFormat::png);

    struct Case {
        std::int64_t width, height;
        ImagePlaceholderFormat format;
        const char* error;      // nullptr: renders
        const char* dataStart;  // the output's first bytes
    };
    // Sizes from 1 to 8192 are accepted on both sides. The refused rows cover zero, a value above
    // the limit and a negative one, and the SVG row shows that the limit holds for vector output
    // too.
    const Case cases[] = {
        {1200, 630, ImagePlaceholderFormat::png, nullptr, "\x89PNG"},
        {300, 250, ImagePlaceholderFormat::jpeg, nullptr, "\xFF\xD8"},
        {728, 90, ImagePlaceholderFormat::svg, nullptr, "<svg"},
        {0, 630, ImagePlaceholderFormat::png, "Width and height must be between 1 and 8192 px.", nullptr},
        {9000, 630, ImagePlaceholderFormat::png, "Width and height must be between 1 and 8192 px.", nullptr},
        {1200, -1, ImagePlaceholderFormat::svg, "Width and height must be between 1 and 8192 px.", nullptr},
    };
    for (const Case& c : cases) {
        ImagePlaceholderSpec spec = ImagePlaceholderState::initialSpec();
        spec.width = c.width;
        spec.height = c.height;
        const ImagePlaceholderResult result = ImagePlaceholderRender::render(spec, c.format);
        if (c.error) {
            EXPECT_EQ(result.error, QString::fromUtf8(c.error)) << c.width;
            EXPECT_FALSE(result.preview);
            EXPECT_FALSE(result.data);
            // A refused row has no dataStart, so it must leave the loop before strlen would read a
            // null pointer.
            continue;
        }
        ASSERT_FALSE(result.error) << result.error->toStdString();
        ASSERT_TRUE(result.preview && result.data);
        // The preview is a raster at the full requested size for the SVG format as well, 728 × 90
        // in that row.
        EXPECT_EQ(result.preview->image.size(), QSize(int(c.width), int(c.height)));
        // strlen can measure the expected prefixes because none of them contains a zero byte. The
        // data itself may, so its head is copied by length.
        const std::string head(reinterpret_cast<const char*>(result.data->data()), std::strlen(c.dataStart));
        EXPECT_EQ(head, c.dataStart);
    }

    ImagePlaceholderSpec badColour = ImagePlaceholderState::initialSpec();
    // The size is valid here, so the colour is what gets refused. The message names the field and
    // quotes the text as given.
    badColour.background = "#ZZZ";
    EXPECT_EQ(ImagePlaceholderRender::render(badColour, ImagePlaceholderFormat::png).error,
              QStringLiteral("Background \u201C#ZZZ\u201D isn't a colour."));
}

TEST(ImagePlaceholderRenderTests, JPEGFlattensOntoItsOwnBackground) {
    ImagePlaceholderSpec spec = ImagePlaceholderState::initialSpec();
    spec.width = 64;
    spec.height = 64;
    spec.background = "#FF000080";  // half-transparent red
    // A space leaves no visible glyphs, so the text colour can't disturb the sampled background.
    spec.label = " ";
    const ImagePlaceholderResult result = ImagePlaceholderRender::render(spec, ImagePlaceholderFormat::jpeg);
    ASSERT_TRUE(result.data);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(result.data->data(), static_cast<int>(result.data->size()), "JPEG"));
    // The sample sits near a corner, and the bounds below are loose because JPEG is lossy and
    // exact channel values can't be expected.
    const QColor corner = decoded.pixelColor(1, 1);
    // Onto white it would read pink (255, 127, 127); onto itself, red.
    EXPECT_GT(corner.red(), 230);
    EXPECT_LT(corner.green(), 40);
    EXPECT_LT(corner.blue(), 40);
}

TEST(ImagePlaceholderStateTests, PresetKeepsEverythingButTheSize) {
    ImagePlaceholderState state;
    state.setLabel("Hero");
    state.setFontSize(128);
    state.setFormat(ImagePlaceholderFormat::jpeg);
    int changes = 0;
    // Connected after the setters above, so their signals aren't counted. Applying a preset sets
    // width and height under a single signal, and applying the same one again sends none.
    QObject::connect(&state, &ImagePlaceholderState::changed, [&] { ++changes; });
    state.applyPreset(1080, 1920);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(state.spec().width, 1080);
    EXPECT_EQ(state.spec().height, 1920);
    EXPECT_EQ(state.spec().label, "Hero");
    EXPECT_EQ(state.spec().fontSize, 128);
    EXPECT_EQ(state.format(), ImagePlaceholderFormat::jpeg);
    state.applyPreset(1080, 1920);
    EXPECT_EQ(changes, 1);
}

constexpr const char* badge =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="120"><rect width="240" height="120" fill="#6366F1"/></svg>)";

TEST(ImageSVGRasterRenderTests, OutputSizesByMode) {
    struct Case {
        ImageSVGSizeMode mode;
        double scale;
        std::int64_t pixels;
        ImagePixelSize size;
    };
    // The drawing is twice as wide as high, and the missing side follows from that: width 1024
    // gives height 512, height 1024 gives width 2048. The scale of 2 stays in the last two rows to
    // show that the pixel modes ignore it, just as the scale mode ignores 1024.
    const Case cases[] = {
        {ImageSVGSizeMode::scale, 2, 1024, {480, 240}},
        {ImageSVGSizeMode::scale, 0.5, 1024, {120, 60}},
        {ImageSVGSizeMode::width, 2, 1024, {1024, 512}},
        {ImageSVGSizeMode::height, 2, 1024, {2048, 1024}},
    };
    for (const Case& c : cases) {
        const ImageSVGRasterResult result = ImageSVGRasterRender::render(badge, c.mode, c.scale, c.pixels, false, {});
        ASSERT_FALSE(result.error) << result.error->toStdString();
        EXPECT_EQ(result.size, c.size);
        ASSERT_TRUE(result.image);
        EXPECT_EQ(result.image->image.size(), QSize(int(c.size.width), int(c.size.height)));
        ASSERT_TRUE(result.data);
        EXPECT_EQ(result.data->at(0), 0x89);  // PNG
    }
}

TEST(ImageSVGRasterRenderTests, RefusedMarkupAndSizes) {
    // Scale 8 turns this into 32000 × 8000, so the width breaks the limit while the height would
    // fit.
    const std::string large = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4000\" height=\"1000\"/>";
    // The markup is well formed and the padding alone carries it past 20 MB, so size is the reason
    // for the refusal.
    const std::string oversize = std::string("<svg width=\"10\" height=\"10\">") + std::string(20'000'001, ' ') + "</svg>";
    struct Case {
        std::string markup;
        ImageSVGSizeMode mode;
        double scale;
        std::int64_t pixels;
        const char* error;
        bool inspected;
    };
    // The last field tells whether the drawing's info survives the refusal. It does when the
    // markup was readable and the requested output was at fault, as with a width of 0. It doesn't
    // when the markup itself was refused.
    const Case cases[] = {
        {large, ImageSVGSizeMode::scale, 8, 1024,
         "32000 × 8000 px is too large: the limit is 16384 px per side.", true},
        {oversize, ImageSVGSizeMode::scale, 1, 1024, "The SVG is larger than 20 MB.", false},
        {"<svg width=\"10\" height=\"10\"><rect", ImageSVGSizeMode::scale, 1, 1024,
         "Missing </svg>: the markup looks truncated.", false},
        {"hello", ImageSVGSizeMode::scale, 1, 1024, "No <svg> element found: this doesn't look like SVG.", false},
        {badge, ImageSVGSizeMode::width, 2, 0, "Enter a width of at least 1 px.", true},
        {badge, ImageSVGSizeMode::scale, 0, 1024, "Enter a scale above 0.", true},
    };
    for (const Case& c : cases) {
        const ImageSVGRasterResult result = ImageSVGRasterRender::render(c.markup, c.mode, c.scale, c.pixels, false, {});
        EXPECT_EQ(result.error, QString::fromUtf8(c.error));
        EXPECT_EQ(result.info.has_value(), c.inspected) << c.error;
        EXPECT_FALSE(result.image);
        EXPECT_FALSE(result.data);
        EXPECT_FALSE(result.size);
    }
}

TEST(ImageSVGRasterRenderTests, BackgroundsAndJPEG) {
    // nullopt means that the drawing keeps its transparency, which is the default for PNG. JPEG
    // has no alpha channel, so the same choice turns into white there. A custom colour that can't
    // be parsed also falls back to white.
    ImageSVGRasterOptions options;
    EXPECT_EQ(options.effectiveBackground(), std::nullopt);
    options.setFormat(ImagePlaceholderFormat::jpeg);
    EXPECT_EQ(options.effectiveBackground(), RGBAColor(1, 1, 1, 1));
    options.setFormat(ImagePlaceholderFormat::png);
    options.setBackground(ImageSVGBackground::custom);
    EXPECT_EQ(options.effectiveBackground(), RGBAColor(0x0F / 255.0, 0x17 / 255.0, 0x2A / 255.0, 1));
    options.setCustomColor("#ZZZ");
    EXPECT_EQ(options.effectiveBackground(), RGBAColor(1, 1, 1, 1));

    // A drawing that covers half its canvas: the rest shows the background.
    const char* half = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="10" height="10" fill="#000"/></svg>)";
    const ImageSVGRasterResult jpeg =
        ImageSVGRasterRender::render(half, ImageSVGSizeMode::scale, 1, 1024, true, RGBAColor(1, 1, 1, 1));
    ASSERT_TRUE(jpeg.data) << jpeg.error->toStdString();
    EXPECT_EQ(jpeg.data->at(0), 0xFF);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(jpeg.data->data(), static_cast<int>(jpeg.data->size()), "JPEG"));
    // The edge at x = 10 lies in the 8-pixel JPEG block from 8 to 15. Columns 17 and 2 are in
    // other blocks, so compression noise from the edge doesn't reach them.
    EXPECT_GT(qGray(decoded.pixel(17, 5)), 240);
    EXPECT_LT(qGray(decoded.pixel(2, 5)), 20);
}

TEST(ImageSVGRasterRenderTests, FileAndHTTPReferencesDrawAsAbsent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString redPath = dir.filePath("red.png");
    // The file really exists, so a renderer that followed the path would find it and paint red
    // over the blue.
    ASSERT_TRUE(red.save(redPath, "PNG"));
    const QString fileURL = QUrl::fromLocalFile(redPath).toString();
    for (const QString& href : {fileURL, redPath, QStringLiteral("http://127.0.0.1:9/red.png")}) {
        // The reference is written as both href and xlink:href, since renderers differ in which
        // one they read. arg() replaces both %1 markers at once.
        const QString markup = QStringLiteral(
                                   "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                   "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"8\" height=\"8\">"
                                   "<rect width=\"8\" height=\"8\" fill=\"#00F\"/>"
                                   "<image href=\"%1\" xlink:href=\"%1\" width=\"8\" height=\"8\"/></svg>")
                                   .arg(href);
        const std::string utf8 = markup.toStdString();
        const ImageSVGRasterResult result =
            ImageSVGRasterRender::render(utf8, ImageSVGSizeMode::scale, 1, 1024, false, std::nullopt);
        // An absent picture isn't an error: the rest of the drawing still renders, and the blue
        // rectangle shows through at the centre.
        ASSERT_TRUE(result.image) << href.toStdString() << ": " << result.error.value_or("").toStdString();
        const QColor centre = result.image->image.pixelColor(4, 4);
        EXPECT_EQ(centre.blue(), 255) << href.toStdString();
        EXPECT_EQ(centre.red(), 0) << href.toStdString();
    }
}

}  // namespace
}  // namespace tinkerdesk
