// The image converter: its words, the output-format rule, what one image
// becomes (first frame of an animation, alpha kept or flattened, metadata
// carried upright or dropped), its options and run key, and a run over a
// batch with one unreadable image.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "ImagePackTestSupport.h"
#include "Tinkerdesk/ImagePack/ImageConvertState.h"
#include "Tinkerdesk/ImagePack/ImageConvertText.h"
#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"
#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;
using F = ImageFileFormat;

// An output that can't be opened or decoded comes back as a null QImage instead of failing here,
// so a caller sees it through isNull(), a wrong size or a wrong pixel. The decode applies the
// orientation, so the sizes and pixels compared are those of the upright picture.
QImage decodedOutput(const ImagePackEncoded& output) {
    auto source = ImagePackCodec::openImageSource(output.data, "The output");
    if (!source) return {};
    auto image = ImagePackCodec::decodeOrientedImage(*source);
    return image ? *image : QImage{};
}

// Fills RunSettings by position: format, quality, keep, pattern. A change to the order of its
// members has to be followed here. Quality stays at the state's initial value, so tests built on
// this vary just the other three.
ImageConvertState::RunSettings settingsWith(std::optional<ImageFileFormat> format, bool keep = true,
                                            QString pattern = ImageConvertState::defaultPattern) {
    return {format, ImageConvertState::initialQuality, keep, std::move(pattern)};
}

// ---- Words

TEST(ImageConvertText, FramesNoteOnlyForSeveralFrames) {
    struct Case {
        std::optional<int> frames;
        std::optional<QString> note;
    };
    // The note starts between 1 and 2: an unknown count, zero and a single frame give nullopt
    // rather than an empty string.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt}, {0, std::nullopt}, {1, std::nullopt},
        {2, QStringLiteral("first of 2 frames")}, {12, QStringLiteral("first of 12 frames")},
    };
    // An absent count prints as -1, which keeps it apart from the row with 0 frames when a case
    // fails.
    for (const Case& c : cases) EXPECT_EQ(ImageConvertText::framesNote(c.frames), c.note) << c.frames.value_or(-1);
}

TEST(ImageConvertText, StatusTrailingTellsOnlyWhenWebPCannotBeWritten) {
    // The writable types are passed in, so the read-only wording can be tried on a computer that
    // does write WebP. The first two lists differ by the WebP identifier alone, so that entry
    // decides the note.
    EXPECT_EQ(ImageConvertText::statusTrailing({"public.png", "public.jpeg", "org.webmproject.webp"}), std::nullopt);
    EXPECT_EQ(ImageConvertText::statusTrailing({"public.png", "public.jpeg"}),
              QStringLiteral("WebP: read only on this computer"));
    // This computer writes WebP, so the note never shows here.
    EXPECT_EQ(ImageConvertText::statusTrailing(ImageCodec::writableTypeIdentifiers()), std::nullopt);
}

// ---- The output format rule

TEST(ImageOutputFormat, ChosenWhenWritableElseTheSourcesOwnElseJPEGForLossyElsePNG) {
    // The three lists take formats away step by step, so that each fallback is reached: first
    // everything can be written, then neither HEIC nor WebP, and last not even JPEG.
    const std::vector<std::string> all = {"public.png", "public.jpeg", "public.heic", "public.tiff",
                                          "com.microsoft.bmp", "org.webmproject.webp"};
    const std::vector<std::string> noHEICNorWebP = {"public.png", "public.jpeg", "public.tiff", "com.microsoft.bmp"};
    const std::vector<std::string> onlyPNG = {"public.png"};
    struct Case {
        const char* what;
        std::optional<F> chosen, source;
        // Points at one of the lists above, which must outlive the cases.
        const std::vector<std::string>* writable;
        F expected;
    };
    // Being writable isn't enough for a source's format to be kept: BMP is in the full list and
    // still goes to PNG. For HEIC chosen with a GIF source and no HEIC writer, the choice falls
    // away, GIF isn't kept, it doesn't count as lossy, and the result is PNG. A HEIC source in the
    // same place counts as lossy and gives JPEG.
    const std::vector<Case> cases = {
        {"a writable choice wins", F::webp, F::png, &all, F::webp},
        {"GIF with no choice", std::nullopt, F::gif, &all, F::png},
        {"BMP with no choice, though BMP is writable", std::nullopt, F::bmp, &all, F::png},
        {"an unknown source", std::nullopt, std::nullopt, &all, F::png},
        {"a source kept as it is", std::nullopt, F::tiff, &all, F::tiff},
        {"WebP where WebP is read only", std::nullopt, F::webp, &noHEICNorWebP, F::jpeg},
        {"HEIC chosen where HEIC is not written: a JPEG source stays JPEG", F::heic, F::jpeg, &noHEICNorWebP, F::jpeg},
        {"HEIC chosen where HEIC is not written: a HEIC source goes to JPEG", F::heic, F::heic, &noHEICNorWebP, F::jpeg},
        {"HEIC chosen where HEIC is not written: a GIF source goes to PNG", F::heic, F::gif, &noHEICNorWebP, F::png},
        {"a lossy source where not even JPEG is written", std::nullopt, F::webp, &onlyPNG, F::png},
        {"an SVG source", std::nullopt, F::svg, &all, F::png},
    };
    for (const Case& c : cases) EXPECT_EQ(imageOutputFormat(c.chosen, c.source, *c.writable), c.expected) << c.what;
}

// ---- One image

TEST(ImageConvertItem, ATwelveFrameGIFGivesItsFirstFrameWithTheNote) {
    const ImageBatchInput input = inputOf(animatedGIF(12), QStringLiteral("spinner.gif"));
    // PNG is chosen because it is lossless, which lets the pixel below be compared exactly.
    auto result = ImageConvertState::convertItem(input, 1, CancellationToken::never(), settingsWith(F::png));
    // The message is streamed when the assertion fails and not otherwise, so error() isn't touched
    // on a result that holds a value.
    ASSERT_TRUE(result.has_value()) << result.error().message;
    ASSERT_EQ(result->outputs.size(), 1u);
    const ImagePackEncoded& output = result->outputs.front();
    EXPECT_EQ(output.fileName, "spinner.png");
    EXPECT_EQ(output.format, F::png);
    EXPECT_EQ(output.size, (ImagePixelSize{1, 1}));
    EXPECT_EQ(result->note, QStringLiteral("first of 12 frames"));
    // The first frame is the black one.
    EXPECT_EQ(decodedOutput(output).pixelColor(0, 0), QColor(Qt::black));

    // The counterpart with one frame takes the same path and must give no note, which ties the
    // note to the frame count and not to the source being a GIF.
    auto still = ImageConvertState::convertItem(inputOf(animatedGIF(1), QStringLiteral("dot.gif")), 1,
                                                CancellationToken::never(), settingsWith(F::png));
    ASSERT_TRUE(still.has_value());
    EXPECT_EQ(still->note, std::nullopt);
}

TEST(ImageConvertItem, TransparencyIsFlattenedOntoWhiteOnlyForFormatsWithoutAlpha) {
    // One opaque pixel in the first corner leaves the opposite corner, (3, 3), transparent; that
    // is the pixel judged below.
    QImage picture = filled(4, 4, Qt::transparent);
    picture.setPixelColor(0, 0, Qt::red);
    const ImageBatchInput input = inputOf(encoded(picture, F::png), QStringLiteral("badge.png"));
    struct Case {
        F format;
        bool keepsAlpha;
    };
    std::vector<Case> cases;
    // The cases come from what this computer can write, so their number differs between machines,
    // and a newly writable format is covered without a change here. Whether alpha should survive
    // is asked of supportsAlpha.
    for (F format : ImagePackCodec::writableFormats()) cases.push_back({format, ImageFileFormats::supportsAlpha(format)});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(c.format)));
        auto result = ImageConvertState::convertItem(input, 1, CancellationToken::never(), settingsWith(c.format));
        ASSERT_TRUE(result.has_value()) << result.error().message;
        const QImage out = decodedOutput(result->outputs.front());
        // Stops before a null image, the sign of a failed decode, is asked for its pixels.
        ASSERT_FALSE(out.isNull());
        EXPECT_EQ(result->outputs.front().format, c.format);
        const QColor corner = out.pixelColor(3, 3);
        if (c.keepsAlpha) {
            EXPECT_EQ(corner.alpha(), 0);
        } else {
            EXPECT_EQ(corner.alpha(), 255);
            // Near white is enough because a lossy format spreads colour between neighbours: the
            // whole 4 × 4 picture fits in one 8 × 8 JPEG block, so the red pixel can tint the far
            // corner a little. Transparency flattened onto black would have a lightness near 0 and
            // fail clearly.
            EXPECT_GE(corner.lightness(), 245);
        }
    }
}

TEST(ImageConvertItem, TheInitialOptionsMakeAnUprightJPEGWithTheMetadataAtOrientationOne) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to judge the written metadata";
    QTemporaryDir dir;
    // Stored 12 wide and 8 high; orientation 6 stands it upright as 8 × 12.
    QImage stored(12, 8, QImage::Format_RGB32);
    stored.fill(Qt::gray);
    const fs::path original = pathIn(dir, "holiday.png");
    writeFile(original, encoded(stored, F::png));
    // With -n exiftool takes the orientation as the plain number 6 instead of its description. The
    // tags cover a camera, a position and an XMP title, so keeping and dropping are judged for
    // different kinds of metadata.
    ASSERT_TRUE(exiftoolWrite(original, {"-n", "-Orientation=6", "-Make=Quillmaker", "-GPSLatitude=48.85",
                                         "-GPSLatitudeRef=N", "-XMP-dc:Title=Bridge"}));
    // The input names the file on disk and carries no bytes, so the converter has to read the tags
    // exiftool has just written there.
    ImageBatchInput input{QUuid::createUuid(), QStringLiteral("holiday.png"), QString::fromStdString(original.string()),
                          std::nullopt, 0, F::png};
    struct Case {
        bool keep;
        std::vector<std::string> present, absent;
    };
    // The run of spaces matches the column padding of exiftool's listing and must stay as it is.
    // In the kept case orientation 1 has to replace 6, because the pixels are already turned and a
    // viewer would turn them a second time. In the stripped case the bare word is looked for, so
    // an orientation of any value fails.
    const std::vector<Case> cases = {
        {true, {"Quillmaker", "48.85", "Bridge", "Orientation                     : 1"}, {"Orientation                     : 6"}},
        {false, {}, {"Quillmaker", "GPSLatitude", "Bridge", "Orientation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep ? "kept" : "stripped");
        // The settings come from a fresh state and not from settingsWith, so JPEG, the quality and
        // the name pattern are the state's own defaults.
        ImageConvertState state;
        state.setKeepMetadata(c.keep);
        auto result = ImageConvertState::convertItem(input, 1, CancellationToken::never(), state.runSettings());
        ASSERT_TRUE(result.has_value()) << result.error().message;
        const ImagePackEncoded& output = result->outputs.front();
        EXPECT_EQ(output.fileName, "holiday.jpg");
        EXPECT_EQ(output.format, F::jpeg);
        EXPECT_EQ(output.size, (ImagePixelSize{8, 12}));
        // This decode applies the orientation again. If the pixels had been turned but the tag
        // left at 6, the image would come back as 12 × 8.
        EXPECT_EQ(decodedOutput(output).size(), QSize(8, 12));
        const fs::path written = pathIn(dir, c.keep ? "kept.jpg" : "stripped.jpg");
        writeFile(written, output.data);
        const std::string tags = exiftoolTags(written).toStdString();
        for (const std::string& tag : c.present) EXPECT_NE(tags.find(tag), std::string::npos) << tag << "\n" << tags;
        for (const std::string& tag : c.absent) EXPECT_EQ(tags.find(tag), std::string::npos) << tag << "\n" << tags;
    }
}

TEST(ImageConvertItem, NamesFollowThePatternWithTheOnebasedPosition) {
    // Width and height differ, so a pattern that swapped {w} and {h} would give 3x5 and be
    // noticed.
    const ImageBatchInput input = inputOf(encoded(filled(5, 3, Qt::blue), F::png), QStringLiteral("shot.png"));
    struct Case {
        QString pattern;
        int index;
        std::string name;
    };
    // {format} yields the extension, and the extension is added after the pattern all the same:
    // "{w}x{h}.{format}" becomes "5x3.jpg" and then "5x3.jpg.jpg". An empty pattern falls back to
    // the original's name. The index appears as it was passed, so 3 gives "shot-3".
    const std::vector<Case> cases = {
        {QStringLiteral("{name}"), 1, "shot.jpg"},
        {QStringLiteral("{name}-{n}"), 3, "shot-3.jpg"},
        {QStringLiteral("{w}x{h}.{format}"), 1, "5x3.jpg.jpg"},
        {QString(), 1, "shot.jpg"},
    };
    for (const Case& c : cases) {
        auto result =
            ImageConvertState::convertItem(input, c.index, CancellationToken::never(), settingsWith(F::jpeg, true, c.pattern));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->outputs.front().fileName, c.name) << c.pattern.toStdString();
    }
}

TEST(ImageConvertItem, FailuresNameWhatFailed) {
    struct Case {
        const char* what;
        ImageBatchInput input;
        std::string message;
    };
    const Bytes text = {'h', 'e', 'l', 'l', 'o'};
    // The two rows fail at different points: the first has bytes that don't decode, although its
    // name ends in .png, while the second has neither a path nor bytes. Both messages quote the
    // file name, so a user can tell which image of a batch is meant.
    const std::vector<Case> cases = {
        {"bytes that are no image", inputOf(text, QStringLiteral("notes.png")),
         "“notes.png” isn't an image this computer can read."},
        {"nothing to read", ImageBatchInput{QUuid::createUuid(), QStringLiteral("gone.png"), std::nullopt, std::nullopt, 0, F::png},
         "“gone.png” has no data."},
    };
    for (const Case& c : cases) {
        auto result = ImageConvertState::convertItem(c.input, 1, CancellationToken::never(), settingsWith(F::jpeg));
        // Fatal, because error() on the next line may be read only from a result that failed.
        ASSERT_FALSE(result.has_value()) << c.what;
        EXPECT_EQ(result.error().message, c.message) << c.what;
    }
}

// ---- Options and the run key

TEST(ImageConvertState, StartsAsJPEGAtEightyFivePercentKeepingMetadataNamedAsTheOriginal) {
    // Other tests lean on these defaults: the batch run below expects "one.jpg" without ever
    // choosing a format.
    ImageConvertState state;
    EXPECT_EQ(state.format(), F::jpeg);
    EXPECT_EQ(state.quality(), 0.85);
    EXPECT_TRUE(state.keepMetadata());
    EXPECT_EQ(state.pattern(), QStringLiteral("{name}"));
    EXPECT_TRUE(state.batch().allowsMultiple());
    EXPECT_TRUE(state.batch().items().empty());
}

TEST(ImageConvertState, TheQualitySliderShowsForLossyFormatsAndKeepsItsValueMeanwhile) {
    ImageConvertState state;
    // Set once before the loop, so the value has to survive the lossless formats, where the slider
    // is hidden, and come out the same at the end.
    state.setQuality(0.6);
    // No chosen format counts as lossy here, since each image may then keep its own format and
    // that can be JPEG, HEIC or WebP.
    const std::vector<std::pair<std::optional<F>, bool>> cases = {
        {F::png, false}, {F::tiff, false}, {F::jpeg, true}, {F::heic, true}, {F::webp, true}, {std::nullopt, true},
    };
    for (const auto& [format, shows] : cases) {
        state.setFormat(format);
        EXPECT_EQ(state.showsQuality(), shows) << (format ? ImageFileFormats::title(*format) : "none");
        EXPECT_EQ(state.quality(), 0.6);
    }
}

TEST(ImageConvertState, EveryOptionAndTheBatchRevisionChangeTheKey) {
    ImageConvertState state;
    int changes = 0;
    QObject::connect(&state, &ImageConvertState::changed, [&] { ++changes; });
    // Every option is set to something other than its starting value, such as 0.5 against 0.85,
    // since an equal value would leave the key alone. The last edit clears a batch that is already
    // empty, and the key must still change.
    const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"format", [&] { state.setFormat(F::png); }},
        {"quality", [&] { state.setQuality(0.5); }},
        {"metadata", [&] { state.setKeepMetadata(false); }},
        {"pattern", [&] { state.setPattern(QStringLiteral("{name}-web")); }},
        {"images", [&] { state.batch().clear(); }},
    };
    for (const auto& [what, edit] : edits) {
        const ImageConvertState::Key before = state.key();
        edit();
        EXPECT_NE(state.key(), before) << what;
        // Two calls with no edit between them must agree, or a key would look changed when nothing
        // was.
        EXPECT_EQ(state.key(), state.key()) << what;
    }
    EXPECT_EQ(changes, 4);  // the batch tells its own changes
    const ImageConvertState::Key before = state.key();
    // NaN is unequal to itself, so a key holding it would never match again; the setter has to
    // leave the old quality in place. Choosing PNG a second time is no change either, so neither
    // call may emit changed.
    state.setQuality(std::numeric_limits<double>::quiet_NaN());
    state.setFormat(F::png);
    EXPECT_EQ(state.key(), before);
    EXPECT_EQ(changes, 4);
}

TEST(ImageConvertState, TheRunTakesTheOptionsAsTheyWereWhenItStarted) {
    ImageConvertState state;
    state.setFormat(F::png);
    // The options are captured by this call, before the setters below. If the work read the state
    // when it ran, the output would be a TIFF with "-later" in its name.
    const ImageBatchWork work = state.work();
    state.setFormat(F::tiff);
    state.setPattern(QStringLiteral("{name}-later"));
    auto result = work(inputOf(encoded(filled(2, 2, Qt::red), F::png), QStringLiteral("a.png")), 1,
                       CancellationToken::never());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outputs.front().fileName, "a.png");
    EXPECT_EQ(result->outputs.front().format, F::png);
}

TEST(ImageConvertState, ARunConvertsTheGoodImagesAndCountsTheOneThatFailed) {
    // Declared before the state, and so destroyed after it, because the state is given this pool.
    LiveComputePool pool;
    ImageConvertState state(pool, std::chrono::milliseconds(0));
    ImageBatchState& batch = state.batch();
    // Set before any image is added, so that the details come from this stub and not from the real
    // loader.
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    const Bytes png = encoded(filled(8, 8, Qt::green), F::png);
    const QByteArray pngBytes(reinterpret_cast<const char*>(png.data()), static_cast<qsizetype>(png.size()));
    batch.add(pngBytes, QStringLiteral("one.png"));
    batch.add(QByteArray("not a picture"), QStringLiteral("two.png"));
    batch.add(pngBytes, QStringLiteral("three.png"));
    // Waiting for the pool finishes the work on its threads, and delivering the posted events then
    // hands over what they queued for this one. Both are done before the run starts, in this
    // order.
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
    // The run may be deleted once it ends. The QPointer then turns null, which the wait below
    // accepts as finished instead of reading a dead object.
    QPointer<ImageBatchRun> run = batch.process(state.work());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run || run->isFinished(); }, 20000));
    const auto& items = batch.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].outputs.front().fileName, "one.jpg");
    // The failed image has an error and no outputs, and it doesn't stop the one after it. The
    // count below is therefore 1 + 0 + 1 = 2.
    EXPECT_TRUE(items[1].outputs.empty());
    EXPECT_EQ(items[1].error, QStringLiteral("“two.png” isn't an image this computer can read."));
    EXPECT_EQ(items[2].outputs.front().fileName, "three.jpg");
    EXPECT_EQ(batch.outputCount(), 2);
    // Lets the remaining jobs end and their events arrive while the state still exists.
    pool.waitForDone();
    deliverPostedEvents();
}

}  // namespace
}  // namespace tinkerdesk
