// The image compressor: the output-format rule, the per-image work in both
// modes (judged by decoding the outputs and, for metadata, by exiftool), the
// state's options and run trigger, and its words.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../EventLoopWaits.h"
#include "ImagePackTestSupport.h"
#include "Tinkerdesk/ImagePack/ImageCompressState.h"
#include "Tinkerdesk/ImagePack/ImageCompressText.h"
#include "Tinkerdesk/ImagePack/ImageOutputFormat.h"
#include "Tinkerdesk/ImagePack/ImagePackMetadata.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;
using Format = ImageFileFormat;
using Settings = ImageCompressState::RunSettings;

// --- The output format

TEST(ImageOutputFormat, ChosenWhenWritableElseTheOriginalsOwnElseJPEGOrPNG) {
    // The writable types are passed in, so the fallbacks can be checked alike on a computer with
    // or without WebP and HEIC encoders.
    const std::vector<std::string> everything = {"public.png", "public.jpeg", "public.tiff", "org.webmproject.webp",
                                                 "public.heic", "com.microsoft.bmp"};
    const std::vector<std::string> noWebPNoHEIC = {"public.png", "public.jpeg", "public.tiff", "com.microsoft.bmp"};
    const std::vector<std::string> pngOnly = {"public.png"};
    struct Case {
        std::optional<Format> chosen;
        std::optional<Format> source;
        const std::vector<std::string>* writable;
        Format expected;
        const char* why;
    };
    // The rules apply in order: a writable choice, then the original's own format, then JPEG for a
    // lossy original, then PNG. HEIC with the PNG-only list falls through them all: nothing is
    // chosen, HEIC and JPEG cannot be written, so PNG is left.
    const std::vector<Case> cases = {
        {Format::webp, Format::jpeg, &everything, Format::webp, "a writable choice wins"},
        {Format::webp, Format::png, &noWebPNoHEIC, Format::png, "an unwritable choice falls back to the original"},
        {std::nullopt, std::nullopt, &everything, Format::png, "unknown original"},
        {std::nullopt, Format::jpeg, &everything, Format::jpeg, "same as original"},
        {std::nullopt, Format::tiff, &everything, Format::tiff, "TIFF stays TIFF"},
        {std::nullopt, Format::gif, &everything, Format::png, "GIF is written as PNG"},
        {std::nullopt, Format::bmp, &everything, Format::png, "BMP is written as PNG even where BMP is writable"},
        {std::nullopt, Format::webp, &noWebPNoHEIC, Format::jpeg, "lossy WebP without a writer becomes JPEG"},
        {std::nullopt, Format::heic, &noWebPNoHEIC, Format::jpeg, "lossy HEIC without a writer becomes JPEG"},
        {std::nullopt, Format::heic, &pngOnly, Format::png, "lossy, but no JPEG writer either"},
        {std::nullopt, Format::icns, &noWebPNoHEIC, Format::png, "lossless and unwritable"},
        {Format::svg, Format::jpeg, &everything, Format::jpeg, "SVG is never written"},
    };
    for (const Case& c : cases) EXPECT_EQ(imageOutputFormat(c.chosen, c.source, *c.writable), c.expected) << c.why;
}

// --- Pictures

// Noise over a gradient: detail a lossy encoder has to spend bytes on.
QImage photoLike(int width, int height, bool alpha = false) {
    // The fixed seed makes each call with the same arguments return the same pixels, so size
    // comparisons between encodes do not vary from run to run.
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < height; ++y) {
        // Both formats used above store a pixel as 32 bits, which is what makes viewing the row as
        // QRgb valid.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The noise is
            // taken from the top bits, as the low bits of such a generator repeat after short
            // periods.
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 24) % 64);
            // Gradient plus noise can pass 255, so each channel wraps: 250 + 20 becomes 14. With
            // alpha, the left half is fully transparent but keeps its colours underneath, so
            // dropping the alpha without blending would show them.
            line[x] = qRgba((x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256, (noise * 3) % 256,
                            alpha && x < width / 2 ? 0 : 255);
        }
    }
    return image;
}

// This constructor copies the data, so the result may outlive the bytes it came from.
QByteArray qbytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A failed encode marks the test as failed but still returns, with empty bytes, because gtest's
// ASSERT macros cannot be used in a function that returns a value.
Bytes encoded(const QImage& image, Format format, double quality, const ImageCarriedMetadata& metadata = {}) {
    auto bytes = ImagePackCodec::encodeImage(image, format, quality, metadata);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? *bytes : Bytes{};
}

// Only the data is set, with no url. The format is whatever the caller claims and is not checked
// against the bytes, which lets a test label garbage as JPEG.
ImageBatchInput inMemory(const Bytes& bytes, const QString& name, std::optional<Format> format) {
    ImageBatchInput input;
    input.id = QUuid::createUuid();
    input.name = name;
    input.data = qbytes(bytes);
    input.bytes = static_cast<std::int64_t>(bytes.size());
    input.format = format;
    return input;
}

ImageBatchInput onDisk(const fs::path& path, std::optional<Format> format) {
    ImageBatchInput input;
    input.id = QUuid::createUuid();
    input.name = QString::fromStdString(path.filename().string());
    input.url = QString::fromStdString(path.string());
    // fs::file_size throws for a missing path, so a vanished file is given 0 bytes and the failure
    // is left for the compressor to report.
    input.bytes = fs::exists(path) ? static_cast<std::int64_t>(fs::file_size(path)) : 0;
    input.format = format;
    return input;
}

// Sets no mode, so it relies on the default of RunSettings being quality mode.
Settings quality(double value, std::optional<Format> format = std::nullopt, bool keep = false) {
    Settings settings;
    settings.quality = value;
    settings.format = format;
    settings.keepMetadata = keep;
    return settings;
}

// Leaves the quality at its default; in this mode the byte limit decides which quality is used.
Settings target(std::int64_t bytes, std::optional<Format> format = std::nullopt) {
    Settings settings;
    settings.mode = ImageCompressState::Mode::target;
    settings.targetBytes = bytes;
    settings.format = format;
    return settings;
}

// Runs the per-image work directly on the calling thread, with no state or pool and with a token
// that is never cancelled. When given, encodes receives the number of encodes spent, which the
// target tests put limits on.
Expected<ImageBatchResult, ImagePackError> compress(const ImageBatchInput& input, const Settings& settings,
                                                    int* encodes = nullptr) {
    return ImageCompressState::compressItem(input, 1, CancellationToken::never(), settings, encodes);
}

// Decodes the way the image is displayed, with any orientation tag applied. A failure gives a null
// image, and an empty output list makes at() throw, so callers check the result first.
QImage decodedOutput(const ImageBatchResult& result) {
    auto source = ImagePackCodec::openImageSource(ByteView(result.outputs.at(0).data), "The pasted image");
    if (!source) return {};
    auto image = ImagePackCodec::decodeOrientedImage(*source);
    return image ? *image : QImage();
}

// --- Quality mode

TEST(ImageCompressItem, QualityModeOutputsNamesAndNotes) {
    // Stored at 98%, so a re-encode at 75% has bytes to save and is not replaced by the original.
    const Bytes jpeg = encoded(photoLike(160, 120), Format::jpeg, 0.98);
    const Bytes png = encoded(photoLike(40, 30), Format::png, 1);
    // Written through Qt with one byte per pixel and a palette, so the compressor also meets an
    // indexed source.
    const Bytes bmp = [] {
        QImage image = photoLike(24, 16).convertToFormat(QImage::Format_Indexed8);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return Bytes(out.begin(), out.end());
    }();
    struct Case {
        ImageBatchInput input;
        Settings settings;
        std::string fileName;
        Format format;
        QString note;
    };
    // The extension follows the format written, not the input: photo.jpg becomes photo.webp, and
    // scan.bmp becomes scan.png as BMP is not an output format. The percentage is rounded half up,
    // so 0.125 reads 13%.
    const std::vector<Case> cases = {
        {inMemory(jpeg, "photo.jpg", Format::jpeg), quality(0.75), "photo.jpg", Format::jpeg, "quality 75%"},
        {inMemory(jpeg, "photo.jpg", Format::jpeg), quality(0.125, Format::webp), "photo.webp", Format::webp,
         "quality 13%"},
        {inMemory(jpeg, "photo.jpg", Format::jpeg), quality(0.5, Format::png), "photo.png", Format::png, "lossless"},
        {inMemory(bmp, "scan.bmp", Format::bmp), quality(0.75), "scan.png", Format::png, "lossless"},
        // Re-encoding a PNG into PNG shrinks nothing: the original is kept.
        {inMemory(png, "chart.png", Format::png), quality(0.75), "chart.png", Format::png,
         ImageCompressText::keptOriginal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName + " " + c.note.toStdString());
        auto result = compress(c.input, c.settings);
        ASSERT_TRUE(result.has_value()) << result.error().message;
        ASSERT_EQ(result->outputs.size(), 1u);
        const ImagePackEncoded& output = result->outputs[0];
        EXPECT_EQ(output.fileName, c.fileName);
        EXPECT_EQ(output.format, c.format);
        // Looks at the bytes themselves, so an output labelled with one format but encoded in
        // another is caught.
        EXPECT_EQ(ImageFileFormats::sniff(output.data), c.format);
        EXPECT_EQ(result->note, c.note);
        const QImage image = decodedOutput(*result);
        EXPECT_EQ(ImagePixelSize(image.width(), image.height()), output.size);
        if (c.note == ImageCompressText::keptOriginal) {
            // Keeping the original means the very same bytes, not an equal-looking rewrite.
            EXPECT_EQ(qbytes(output.data), *c.input.data);
        }
    }
    // The lower quality really is smaller than the original.
    auto smaller = compress(inMemory(jpeg, "photo.jpg", Format::jpeg), quality(0.75));
    ASSERT_TRUE(smaller.has_value());
    // The cases above check formats and notes only; this one checks that space is saved.
    EXPECT_LT(smaller->outputs[0].data.size(), jpeg.size());
}

TEST(ImageCompressItem, TransparencyIsFlattenedOntoWhiteForJPEG) {
    // With alpha, the left 16 of the 32 columns are transparent, with noise colours underneath.
    const Bytes png = encoded(photoLike(32, 16, true), Format::png, 1);
    auto result = compress(inMemory(png, "logo.png", Format::png), quality(0.9, Format::jpeg));
    ASSERT_TRUE(result.has_value()) << result.error().message;
    const QImage image = decodedOutput(*result);
    ASSERT_FALSE(image.isNull());
    // Column 4 is well inside the transparent half, away from the edge at 16 where JPEG could
    // smear the neighbouring colours in. White is allowed to drop to 245 because the encoding is
    // lossy.
    const QColor left = image.pixelColor(4, 8);
    EXPECT_GE(left.red(), 245);
    EXPECT_GE(left.green(), 245);
    EXPECT_GE(left.blue(), 245);
    EXPECT_EQ(left.alpha(), 255);
}

TEST(ImageCompressItem, FailuresNameTheirCause) {
    const Bytes png = encoded(photoLike(20, 20), Format::png, 1);
    QTemporaryDir dir;
    // The file is never created, so reading fails, and the message has to name it for the user to
    // tell which of several images is meant.
    ImageBatchInput vanished = onDisk(pathIn(dir, "gone.jpg"), Format::jpeg);
    auto missing = compress(vanished, quality(0.75));
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().message.find("gone.jpg"), std::string::npos) << missing.error().message;

    // Four bytes that are no image, claimed to be JPEG: the claim must not carry them past
    // decoding.
    auto garbage = compress(inMemory(Bytes{'n', 'o', 'p', 'e'}, "note.jpg", Format::jpeg), quality(0.75));
    EXPECT_FALSE(garbage.has_value());

    struct Case {
        bool webp;
        std::string message;
    };
    // The message offers WebP only where it can be written, so the expected text is built from
    // what this computer supports.
    const bool writesWebP = isWritableFormat(Format::webp);
    const std::string expected = std::string("PNG is lossless: pick JPEG, HEIC") + (writesWebP ? " or WebP" : "") +
                                 " in Options to reach a target size.";
    // With no format chosen, a PNG stays a PNG, and there is no quality to lower until it fits.
    // That is an error telling the user what to change, not an oversized output.
    auto lossless = compress(inMemory(png, "chart.png", Format::png), target(200'000));
    ASSERT_FALSE(lossless.has_value());
    EXPECT_EQ(lossless.error().message, expected);
    // Both wordings are checked directly, so each is covered whichever encoders this computer has.
    for (const Case& c : {Case{true, "TIFF is lossless: pick JPEG, HEIC or WebP in Options to reach a target size."},
                          Case{false, "TIFF is lossless: pick JPEG, HEIC in Options to reach a target size."}})
        EXPECT_EQ(ImageCompressText::losslessTargetError(Format::tiff, c.webp).toStdString(), c.message);
}

// --- Target mode

TEST(ImageCompressItem, TargetModeFitsWithinTenEncodes) {
    const Bytes jpeg = encoded(photoLike(256, 192), Format::jpeg, 0.98);
    const auto input = inMemory(jpeg, "photo.jpg", Format::jpeg);
    // The two ends of the quality range are measured first, so the targets below follow from real
    // sizes and do not depend on how well the encoder packs this picture.
    auto best = compress(input, quality(1.0, Format::jpeg));
    auto worst = compress(input, quality(0.05, Format::jpeg));
    ASSERT_TRUE(best && worst);
    const auto bestBytes = static_cast<std::int64_t>(best->outputs[0].data.size());
    const auto worstBytes = static_cast<std::int64_t>(worst->outputs[0].data.size());
    ASSERT_LT(worstBytes, bestBytes);

    // Between the extremes: the output fits and the note gives its quality.
    const std::int64_t middle = (bestBytes + worstBytes) / 2;
    // The middle target is below the size at 100% and above the size at 5%, so neither end settles
    // it and a quality in between has to be searched for, within a budget of ten encodes.
    int encodes = 0;
    auto fitted = compress(input, target(middle), &encodes);
    ASSERT_TRUE(fitted.has_value()) << fitted.error().message;
    EXPECT_LE(static_cast<std::int64_t>(fitted->outputs[0].data.size()), middle);
    EXPECT_GE(encodes, 2);
    EXPECT_LE(encodes, 10);
    ASSERT_TRUE(fitted->note);
    EXPECT_TRUE(fitted->note->startsWith("quality ")) << fitted->note->toStdString();
    EXPECT_TRUE(fitted->note->endsWith("%"));

    // Below what 5% reaches: the smallest output and the note says so.
    encodes = 0;
    // An unreachable target is not a failure: the result has a value and is as large as the 5%
    // output measured above. Trying the two ends is enough to know this, hence at most two
    // encodes.
    auto tooSmall = compress(input, target(100), &encodes);
    ASSERT_TRUE(tooSmall.has_value());
    EXPECT_EQ(tooSmall->note, QString::fromUtf8("can't reach 100 B \u2014 smallest at 5%"));
    EXPECT_EQ(static_cast<std::int64_t>(tooSmall->outputs[0].data.size()), worstBytes);
    EXPECT_LE(encodes, 2);

    // Above what 100% gives, into another format: one encode.
    encodes = 0;
    // The source is a PNG because a JPEG original could be handed back unchanged, as the next test
    // shows, and the note would then not give the quality.
    auto asPNGSource = inMemory(encoded(photoLike(256, 192), Format::png, 1), "photo.png", Format::png);
    auto intoJPEG = compress(asPNGSource, target(100'000'000, Format::jpeg), &encodes);
    ASSERT_TRUE(intoJPEG.has_value());
    EXPECT_EQ(encodes, 1);
    EXPECT_EQ(intoJPEG->note, "quality 100%");
}

TEST(ImageCompressItem, TargetModeKeepsAnOriginalAlreadySmallerThanItsBest) {
    // An original at 30% is smaller than any 100% re-encode, which fits a roomy target.
    const Bytes jpeg = encoded(photoLike(128, 96), Format::jpeg, 0.3);
    int encodes = 0;
    auto result = compress(inMemory(jpeg, "small.jpg", Format::jpeg), target(50'000'000), &encodes);
    ASSERT_TRUE(result.has_value());
    // The first try at 100% already fits 50 MB, so no search follows. Only then is it compared
    // with the original, which is smaller and goes out untouched.
    EXPECT_EQ(encodes, 1);
    EXPECT_EQ(result->note, ImageCompressText::keptOriginal);
    EXPECT_EQ(result->outputs[0].data, jpeg);
}

// --- Metadata, judged by exiftool

struct CameraFile {
    // The directory is deleted together with this object, so the path is valid only while the
    // CameraFile lives; tests also write their outputs here.
    QTemporaryDir dir;
    fs::path path;
    Bytes bytes;

    // A JPEG stored sideways (orientation 6) with a location, a serial number, a make and XMP.
    CameraFile(double storedQuality, int width, int height) {
        path = pathIn(dir, "camera.jpg");
        writeFile(path, encoded(photoLike(width, height), Format::jpeg, storedQuality));
        // With -n exiftool takes raw numbers, so 6 is stored as the orientation value itself. The
        // result goes into ok, as a constructor cannot use ASSERT; tests check it before relying
        // on the tags.
        ok = exiftoolWrite(path, {"-n", "-Orientation=6", "-Make=Acmecam", "-SerialNumber=SN-4417", "-GPSLatitude=48.85",
                                  "-GPSLatitudeRef=N", "-XMP-dc:Title=Bridge"});
        // Read back after exiftool has rewritten the file, so these bytes include the tags and can
        // be compared with a kept original.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Initialised before the constructor's body runs, so the value assigned there stands although
    // this line comes later.
    bool ok = false;
};

TEST(ImageCompressItem, MetadataTravelsOnlyWhenKept) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to judge the outputs' metadata";
    // A high stored quality makes the 60% re-encode the smaller one. The note is asserted below
    // because a kept original would test a different path.
    CameraFile camera(0.98, 40, 20);
    ASSERT_TRUE(camera.ok);
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        auto result = compress(onDisk(camera.path, Format::jpeg), quality(0.6, std::nullopt, keep));
        ASSERT_TRUE(result.has_value()) << result.error().message;
        ASSERT_EQ(result->note, "quality 60%");
        // Upright: the stored 40 × 20 turned a quarter.
        EXPECT_EQ(result->outputs[0].size, ImagePixelSize(20, 40));
        const fs::path out = pathIn(camera.dir, keep ? "kept.jpg" : "bare.jpg");
        writeFile(out, result->outputs[0].data);
        const QString tags = exiftoolTags(out);
        // Comparing with keep checks both directions at once: the tag must be there when kept and
        // absent when not.
        EXPECT_EQ(tags.contains("SN-4417"), keep) << tags.toStdString();
        EXPECT_EQ(tags.contains("GPSLatitude"), keep) << tags.toStdString();
        EXPECT_EQ(tags.contains("Bridge"), keep) << tags.toStdString();
        // The pixels were turned while re-encoding, so the kept tag has to change from 6 to 1; a
        // viewer would otherwise turn the picture a second time.
        if (keep) EXPECT_TRUE(tags.contains("Orientation                     : 1")) << tags.toStdString();
        else EXPECT_FALSE(tags.contains("Orientation")) << tags.toStdString();
    }
}

TEST(ImageCompressItem, AKeptOriginalShedsItsMetadataUnlessKept) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to judge the outputs' metadata";
    // Stored at 30%: a re-encode at 100% is larger, even without the
    // metadata, so the original is kept.
    CameraFile camera(0.3, 400, 200);
    ASSERT_TRUE(camera.ok);
    auto source = ImagePackCodec::openImageSource(camera.path);
    ASSERT_TRUE(source.has_value());
    // Decoded as displayed, so orientation 6 turns the stored 400 × 200 into 200 × 400.
    const QImage originalPixels = *ImagePackCodec::decodeOrientedImage(*source);

    // Keeping the metadata leaves nothing to remove, so the file has to come back byte for byte.
    auto kept = compress(onDisk(camera.path, Format::jpeg), quality(1.0, std::nullopt, true));
    ASSERT_TRUE(kept.has_value()) << kept.error().message;
    EXPECT_EQ(kept->note, ImageCompressText::keptOriginal);
    EXPECT_EQ(kept->outputs[0].data, camera.bytes);

    auto bare = compress(onDisk(camera.path, Format::jpeg), quality(1.0, std::nullopt, false));
    ASSERT_TRUE(bare.has_value()) << bare.error().message;
    EXPECT_EQ(bare->note, ImageCompressText::keptOriginal);
    // Smaller than the file although the original is kept: the tags were cut out of it and the
    // picture was not encoded again.
    EXPECT_LT(bare->outputs[0].data.size(), camera.bytes.size());
    const fs::path out = pathIn(camera.dir, "bare.jpg");
    writeFile(out, bare->outputs[0].data);
    const QString tags = exiftoolTags(out);
    EXPECT_FALSE(tags.contains("SN-4417")) << tags.toStdString();
    EXPECT_FALSE(tags.contains("GPSLatitude")) << tags.toStdString();
    EXPECT_FALSE(tags.contains("Acmecam")) << tags.toStdString();
    EXPECT_FALSE(tags.contains("Bridge")) << tags.toStdString();
    // Still displayed the same way: the orientation stays and the pixels are the original's.
    EXPECT_TRUE(tags.contains("Orientation                     : 6")) << tags.toStdString();
    // Exact equality rules out a lossy re-encode. It also depends on the orientation: without the
    // tag, the output would decode as 400 × 200 and differ.
    EXPECT_EQ(decodedOutput(*bare), originalPixels);
}

TEST(ImageCompressItem, AHEICOriginalWithoutALosslessRewriteShipsTheReEncode) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to judge the outputs' metadata";
    // This path needs a real HEIC file, and the test makes its own with the encoder under test.
    if (!isWritableFormat(Format::heic)) GTEST_SKIP() << "this computer has no HEVC encoder to write HEIC with";
    QTemporaryDir dir;
    const fs::path original = pathIn(dir, "camera.heic");
    writeFile(original, encoded(photoLike(256, 128), Format::heic, 0.3));
    ASSERT_TRUE(exiftoolWrite(original, {"-n", "-SerialNumber=SN-4417", "-GPSLatitude=48.85", "-GPSLatitudeRef=N"}));
    auto source = ImagePackCodec::openImageSource(original);
    ASSERT_TRUE(source.has_value());
    // Proves the location is in the file to begin with; otherwise finding none in the output would
    // prove nothing.
    ASSERT_TRUE(ImagePackMetadata::readImageProperties(*source).contains("{GPS}"));

    // At 100% the re-encode is no smaller, so the original would be kept
    // with its location; without metadata the re-encode goes out instead.
    auto bare = compress(onDisk(original, Format::heic), quality(1.0));
    ASSERT_TRUE(bare.has_value()) << bare.error().message;
    // This note, and not the one for a kept original, shows that privacy wins over size when the
    // metadata cannot be removed without re-encoding.
    EXPECT_EQ(bare->note, "quality 100%");
    const fs::path out = pathIn(dir, "bare.heic");
    writeFile(out, bare->outputs[0].data);
    const QString tags = exiftoolTags(out);
    EXPECT_FALSE(tags.contains("SN-4417")) << tags.toStdString();
    EXPECT_FALSE(tags.contains("GPSLatitude")) << tags.toStdString();

    // The same file and quality with the metadata wanted: nothing has to be removed, so the
    // original is kept again.
    auto kept = compress(onDisk(original, Format::heic), quality(1.0, std::nullopt, true));
    ASSERT_TRUE(kept.has_value()) << kept.error().message;
    EXPECT_EQ(kept->note, ImageCompressText::keptOriginal);
}

// --- The state

struct StateFixture {
    // The pool is declared before the state because members are destroyed in reverse order, so it
    // outlives the state that uses it.
    LiveComputePool pool;
    ImageCompressState state{pool, std::chrono::milliseconds(0)};

    // Runs before either member is destroyed: the workers of both pools finish first, then their
    // posted answers are delivered while the state still exists to receive them.
    ~StateFixture() {
        pool.waitForDone();
        imageDetailsPool().waitForDone();
        deliverPostedEvents();
    }
    static bool waitFor(const QPointer<ImageBatchRun>& run) {
        // A run may be deleted while this waits. The QPointer then turns null, which counts as
        // finished and avoids reading a dead object.
        return QTest::qWaitFor([&] { return !run || run->isFinished(); }, 20000);
    }
};

TEST(ImageCompressState, DefaultsOptionCountAndKey) {
    StateFixture f;
    ImageCompressState& s = f.state;
    EXPECT_EQ(s.mode(), ImageCompressState::Mode::quality);
    EXPECT_EQ(s.quality(), 0.75);
    EXPECT_EQ(s.target(), "200 KB");
    EXPECT_FALSE(s.format());
    EXPECT_FALSE(s.keepMetadata());
    EXPECT_EQ(s.compare(), ImageCompressState::Compare::split);
    EXPECT_EQ(s.pattern(), "{name}");
    EXPECT_TRUE(s.batch().allowsMultiple());

    // The title counts options that differ from their defaults, not the number of changes made, so
    // setting both back removes the count.
    EXPECT_EQ(ImageCompressText::optionsTitle(s.changedOptionCount()), "Options");
    s.setFormat(Format::jpeg);
    EXPECT_EQ(ImageCompressText::optionsTitle(s.changedOptionCount()), "Options (1)");
    s.setKeepMetadata(true);
    EXPECT_EQ(ImageCompressText::optionsTitle(s.changedOptionCount()), "Options (2)");
    s.setFormat(std::nullopt);
    s.setKeepMetadata(false);
    EXPECT_EQ(ImageCompressText::optionsTitle(s.changedOptionCount()), "Options");

    // Out-of-range values are pulled to the nearest limit, not refused: 0.01 becomes 0.05 and 3
    // becomes 1.
    s.setQuality(0.01);
    EXPECT_EQ(s.quality(), 0.05);
    s.setQuality(3);
    EXPECT_EQ(s.quality(), 1.0);

    // Switching the comparison is no reason to recompress.
    const auto key = s.key();
    // The key stands for what a run depends on, so a setting that only affects the display must
    // leave it equal.
    s.setCompare(ImageCompressState::Compare::sideBySide);
    EXPECT_EQ(s.key(), key);
    s.setTarget("1.5 MB");
    // The target text is part of the key even here, where the mode is still quality.
    EXPECT_NE(s.key(), key);
}

TEST(ImageCompressState, AnUnusableTargetStartsNoRunAndKeepsOutputs) {
    StateFixture f;
    ImageCompressState& s = f.state;
    // Replaces the loader with one that returns empty details, so the test depends on the
    // compression alone.
    s.batch().setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    s.batch().add(qbytes(encoded(photoLike(64, 48), Format::jpeg, 0.95)), "a.jpg");
    // The added item's details are loaded on a pool of their own, so that work is finished and
    // delivered before the run starts.
    imageDetailsPool().waitForDone();
    deliverPostedEvents();

    QPointer<ImageBatchRun> run = s.startRun();
    ASSERT_TRUE(run);
    ASSERT_TRUE(StateFixture::waitFor(run));
    ASSERT_EQ(s.batch().items().size(), 1u);
    // A copy, not a reference, so the outputs can be compared later even if the batch changes its
    // items.
    const ImageBatchItem first = s.batch().items()[0];
    ASSERT_EQ(first.outputs.size(), 1u) << first.error.value_or("").toStdString();
    EXPECT_EQ(first.outputs[0].fileName, "a.jpg");

    s.setMode(ImageCompressState::Mode::target);
    for (const char* text : {"abc", "0", "", "  "}) {
        SCOPED_TRACE(text);
        s.setTarget(QString::fromUtf8(text));
        EXPECT_TRUE(s.showsTargetHint());
        // No run at all, instead of one that fails for each image: a half-typed size must not wipe
        // the outputs the user already has.
        EXPECT_EQ(s.startRun(), nullptr);
        EXPECT_EQ(s.batch().items()[0].outputs, first.outputs);
    }
    s.setTarget("1.5 MB");
    EXPECT_FALSE(s.showsTargetHint());
    // Sizes are decimal: 1.5 MB is 1,500,000 bytes, not 1,572,864.
    EXPECT_EQ(s.runSettings().targetBytes, 1'500'000);
    // Quality mode ignores the target text.
    s.setTarget("abc");
    // The text is still unusable, but the hint depends on the mode as well and disappears with it.
    s.setMode(ImageCompressState::Mode::quality);
    EXPECT_FALSE(s.showsTargetHint());
}

// --- Words

TEST(ImageCompressText, NotesAndValues) {
    struct Note {
        double quality;
        Format format;
        QString note;
    };
    // Halves round up, so 12.5 reads 13% and 0.5 reads 1%. PNG and TIFF ignore the quality, so
    // their note gives no percentage.
    for (const Note& c : {Note{0.75, Format::jpeg, "quality 75%"}, Note{0.125, Format::webp, "quality 13%"},
                          Note{0.005, Format::heic, "quality 1%"}, Note{1.0, Format::jpeg, "quality 100%"},
                          Note{0.75, Format::png, "lossless"}, Note{0.3, Format::tiff, "lossless"}})
        EXPECT_EQ(ImageCompressText::qualityNote(c.quality, c.format), c.note) << c.quality;
    // The sizes are written in the same decimal units the target field accepts, so the note
    // repeats the user's own figure.
    EXPECT_EQ(ImageCompressText::cantReachNote(200'000), QString::fromUtf8("can't reach 200 KB \u2014 smallest at 5%"));
    EXPECT_EQ(ImageCompressText::cantReachNote(1'500'000), QString::fromUtf8("can't reach 1.5 MB \u2014 smallest at 5%"));

    struct Value {
        double split;
        QString text;
    };
    // Truncated, unlike the quality notes: 0.999 reads 99, so 100 is not announced before the
    // edge. The sum of tenths is 0.7999999999999999 in doubles and still has to read 80, so plain
    // truncation, which gives 79, is not enough. Values outside 0 to 1 read as the nearer edge.
    for (const Value& c : {Value{0.5, "50 percent original"}, Value{0, "0 percent original"},
                           Value{1, "100 percent original"}, Value{0.337, "33 percent original"},
                           Value{0.999, "99 percent original"}, Value{0.5 + 0.1 + 0.1 + 0.1, "80 percent original"},
                           Value{-0.2, "0 percent original"}, Value{1.4, "100 percent original"}})
        EXPECT_EQ(ImageCompressText::splitAccessibleValue(c.split), c.text) << c.split;
    EXPECT_EQ(ImageCompressText::previewAccessibleName("Original"), "Original preview");
    EXPECT_EQ(ImageCompressText::optionsTitle(0), "Options");
    EXPECT_EQ(ImageCompressText::optionsTitle(2), "Options (2)");
    // The two flags count alike, one for each that is changed, whatever values the options hold.
    EXPECT_EQ(ImageCompressText::changedOptionCount(true, false), 1);
    EXPECT_EQ(ImageCompressText::changedOptionCount(true, true), 2);
    EXPECT_EQ(ImageCompressText::changedOptionCount(false, false), 0);
}

}  // namespace
}  // namespace tinkerdesk
