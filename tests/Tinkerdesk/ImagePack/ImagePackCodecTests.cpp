// The image tools' codec over the image layer: the formats offered, folder
// expansion and its image test, files that must never block, flattening onto
// a background, frame counts, upright decoding, metadata carried or not, and
// HEIC where this computer has an encoder.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "ImagePackTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// A new QImage holds uninitialised pixels, so the fill is what makes the result predictable. The
// default ARGB32 keeps the alpha of the colour; callers pass RGB32 where the picture must be
// opaque.
QImage flat(int width, int height, QColor colour, QImage::Format format = QImage::Format_ARGB32) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// Encodes through the codec with no carried metadata. A failure is reported with EXPECT because
// ASSERT macros can't be used in a function that returns a value. The caller then gets empty
// bytes, so its own check after opening or decoding is what stops the test.
Bytes encodedAs(const QImage& image, ImageFileFormat format, std::optional<QColor> background = std::nullopt) {
    auto bytes = ImagePackCodec::encodeImage(image, format, 0.95, {}, background);
    EXPECT_TRUE(bytes.has_value()) << (bytes ? "" : bytes.error().message);
    return bytes ? *bytes : Bytes{};
}

// Opens and decodes in one step. Either failure gives a null image, so callers must check isNull()
// before they read a pixel. The text passed with the bytes is the name the codec puts at the start
// of its error message.
QImage decoded(const Bytes& bytes) {
    auto source = ImagePackCodec::openImageSource(bytes, "The test image");
    if (!source) return {};
    auto image = ImagePackCodec::decodeOrientedImage(*source);
    return image ? *image : QImage{};
}

// Asks the codec's own list of formats, so the HEIC expectations below follow the computer the
// tests run on.
bool heicWritable() {
    const auto& formats = ImagePackCodec::writableFormats();
    return std::find(formats.begin(), formats.end(), ImageFileFormat::heic) != formats.end();
}

// HEIC is taken out first, so the order of the remaining formats can be checked exactly on any
// computer. Its own place is checked separately.
TEST(ImagePackCodecFormats, OffersPNGJPEGTIFFAndWebPInOrderAndHEICOnlyWhereItEncodes) {
    std::vector<ImageFileFormat> withoutHEIC;
    for (ImageFileFormat format : ImagePackCodec::writableFormats())
        if (format != ImageFileFormat::heic) withoutHEIC.push_back(format);
    EXPECT_EQ(withoutHEIC, (std::vector<ImageFileFormat>{ImageFileFormat::png, ImageFileFormat::jpeg, ImageFileFormat::tiff,
                                                         ImageFileFormat::webp}));
    if (heicWritable()) {
        // With the others already known to be in order, index 2 fixes the full list as PNG, JPEG,
        // HEIC, TIFF, WebP.
        EXPECT_EQ(ImagePackCodec::writableFormats()[2], ImageFileFormat::heic);
    }
}

TEST(ImagePackCodecFormats, EveryOfferedFormatEncodesAndReadsBack) {
    // The sides differ, so a format that came back with width and height swapped would fail the
    // size check. RGB32 is opaque, which keeps flattening out of this test.
    const QImage image = flat(6, 4, QColor(30, 120, 200), QImage::Format_RGB32);
    for (ImageFileFormat format : ImagePackCodec::writableFormats()) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(format)));
        const Bytes bytes = encodedAs(image, format);
        auto source = ImagePackCodec::openImageSource(bytes, "The test image");
        ASSERT_TRUE(source.has_value());
        // No file name is passed to openImageSource here, so the format has to be found from the
        // bytes themselves.
        EXPECT_EQ(source->format, format);
        EXPECT_EQ(ImagePackCodec::orientedPixelSize(*source), (ImagePixelSize{6, 4}));
    }
}

TEST(ImagePackCodecFormats, HEICIsWrittenWhereThereIsAnEncoderAndRefusedWhereThereIsNone) {
    const QImage image = flat(16, 16, QColor(200, 40, 40), QImage::Format_RGB32);
    auto bytes = ImagePackCodec::encodeImage(image, ImageFileFormat::heic, 0.8, {});
    // GTEST_SKIP returns from the test, so the checks after this block run only where HEIC can be
    // written. The refusal and its message are checked before the skip, and a failure there still
    // counts.
    if (!heicWritable()) {
        ASSERT_FALSE(bytes.has_value());
        EXPECT_EQ(bytes.error().message, "This computer can't write HEIC.");
        GTEST_SKIP() << "this computer has no HEVC encoder, so HEIC is not written";
    }
    ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
    // Sniffing the output shows that the bytes really are HEIC, and not another format returned as
    // a success.
    EXPECT_EQ(ImageFileFormats::sniff(*bytes), ImageFileFormat::heic);
}

// The refusal must come back as an error and not as empty bytes. Its wording is built from the
// format's title, so the expected text follows a changed title by itself.
TEST(ImagePackCodecFormats, GIFAndSVGAreNeverWritten) {
    const QImage image = flat(4, 4, Qt::red);
    for (ImageFileFormat format : {ImageFileFormat::gif, ImageFileFormat::svg}) {
        auto bytes = ImagePackCodec::encodeImage(image, format, std::nullopt, {});
        ASSERT_FALSE(bytes.has_value());
        EXPECT_EQ(bytes.error().message, "This computer can't write " + std::string(ImageFileFormats::title(format)) + ".");
    }
}

// ---- Expansion ----

std::vector<std::string> names(const QList<QUrl>& urls) {
    // Compares by last path component, as the temporary folder has a different path on each run.
    // Order and duplicates are kept, so the tests can check both.
    std::vector<std::string> out;
    for (const QUrl& url : urls) out.push_back(url.fileName().toStdString());
    return out;
}

// Builds a fresh folder for each test with one entry for each rule of the expansion. QTemporaryDir
// deletes the folder and its contents when the fixture is destroyed.
class ImagePackCodecExpand : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test judges a half-filled
    // folder.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const Bytes png = encodedAs(flat(2, 2, Qt::green), ImageFileFormat::png);
        const Bytes jpeg = encodedAs(flat(2, 2, Qt::blue, QImage::Format_RGB32), ImageFileFormat::jpeg);
        // The three numbered names tell natural order from plain byte order. Byte order would give
        // IMG_10, IMG_2, img_3; comparing the numbers and ignoring case gives 2, 3, 10.
        writeFile(pathIn(dir, "IMG_10.jpg"), jpeg);
        writeFile(pathIn(dir, "IMG_2.jpg"), jpeg);
        writeFile(pathIn(dir, "img_3.PNG"), png);
        writeFile(pathIn(dir, ".hidden.png"), png);
        writeFile(pathIn(dir, "scan"), png);  // no extension: its content says PNG
        writeText(pathIn(dir, "notes.txt"), "not a picture\n");
        // Readable content that begins like a PDF, under an extension that says nothing about
        // images.
        writeText(pathIn(dir, "data.bin"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
        // The sub-folder has to exist before inner.png can be written into it.
        fs::create_directory(pathIn(dir, "sub"));
        writeFile(pathIn(dir, "sub/inner.png"), png);
        // The name promises a photo but there is no content to read, so the two ways of judging an
        // entry disagree here.
        ASSERT_TRUE(makeFIFO(pathIn(dir, "photo.jpg")));
    }
    QUrl url(const std::string& name) const { return QUrl::fromLocalFile(QString::fromStdString(pathIn(dir, name).string())); }
    QTemporaryDir dir;
};

// Expanding a folder sorts what it finds: 2, 3 and 10 by number, then "scan" after the names that
// start with "img". inner.png is missing because the folder's own sub-folders are not entered.
TEST_F(ImagePackCodecExpand, AFolderGivesItsVisibleImagesOneLevelDeepInFileBrowserOrder) {
    // The FIFO is a special file, so a folder never offers it; sub-folders,
    // hidden files and non-images are left out too.
    EXPECT_EQ(names(ImagePackCodec::expandImageURLs({QUrl::fromLocalFile(dir.path())})),
              (std::vector<std::string>{"IMG_2.jpg", "img_3.PNG", "IMG_10.jpg", "scan"}));
}

// Unlike a folder's contents, URLs given directly are not sorted. The two files with readable
// non-image content and the web address drop out. "sub" is replaced in place by its image, so
// inner.png stands between gone.webp and scan.
TEST_F(ImagePackCodecExpand, GivenURLsKeepTheirOrderAndEachIsTestedOnItsOwn) {
    const QList<QUrl> given = {url("notes.txt"),  url("IMG_10.jpg"), QUrl("https://example.com/a.png"), url("photo.jpg"),
                               url("gone.webp"), url("data.bin"),   url("sub"),                        url("scan")};
    // photo.jpg (a FIFO) and gone.webp (absent) have no content to read, so
    // their names decide; the batch then reports them as unreadable.
    EXPECT_EQ(names(ImagePackCodec::expandImageURLs(given)),
              (std::vector<std::string>{"IMG_10.jpg", "photo.jpg", "gone.webp", "inner.png", "scan"}));
}

// Shows both halves of the rule. PNG bytes count as an image under any name, even with a wrong
// extension or none. Only the absent files fall back on the extension, so missing.jpeg passes
// while missing.txt and the bare "missing" do not.
TEST(ImagePackCodecImageTest, ContentDecidesWhenItCanBeReadAndTheExtensionOtherwise) {
    QTemporaryDir dir;
    const Bytes png = encodedAs(flat(2, 2, Qt::green), ImageFileFormat::png);
    struct Case {
        std::string name;
        std::optional<Bytes> content;  // nothing: the file is absent
        bool image;
    };
    const std::vector<Case> cases = {
        {"a.png", png, true},
        {"no-extension", png, true},
        {"renamed.jpeg", png, true},
        {"notes.txt", Bytes{'h', 'i', '\n'}, false},
        {"notes.md", Bytes{'#', ' ', 'h', '\n'}, false},
        {"missing.jpeg", std::nullopt, true},
        {"missing.txt", std::nullopt, false},
        {"missing", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The absent cases write nothing, so isImageFile is given a path where no file exists.
        if (c.content) writeFile(pathIn(dir, c.name), *c.content);
        EXPECT_EQ(ImagePackCodec::isImageFile(pathIn(dir, c.name)), c.image);
    }
}

// expandImageURLs lets a FIFO with an image name through when it is given directly, so opening is
// the step that has to turn it down. If this regressed, the test would hang rather than fail.
TEST(ImagePackCodecOpen, AFIFONamedLikeAPhotoFailsAtOnceWithoutBlocking) {
    QTemporaryDir dir;
    ASSERT_TRUE(makeFIFO(pathIn(dir, "photo.jpg")));
    // Nobody writes to the FIFO: a blocking open or read would never return.
    auto source = ImagePackCodec::openImageSource(QUrl::fromLocalFile(dir.filePath("photo.jpg")));
    ASSERT_FALSE(source.has_value());
    EXPECT_EQ(source.error().message, "\u201Cphoto.jpg\u201D isn't an image this computer can read.");
}

// Wrong content, an empty file, an absent file and a web address all give the same sentence. For a
// URL the subject is its file name in curly quotes, without the folder.
TEST(ImagePackCodecOpen, FailuresNameWhatFailed) {
    QTemporaryDir dir;
    writeText(pathIn(dir, "notes.jpg"), "text");
    writeFile(pathIn(dir, "empty.png"), {});
    struct Case {
        QUrl url;
        std::string message;
    };
    const std::vector<Case> cases = {
        {QUrl::fromLocalFile(dir.filePath("notes.jpg")), "\u201Cnotes.jpg\u201D isn't an image this computer can read."},
        {QUrl::fromLocalFile(dir.filePath("empty.png")), "\u201Cempty.png\u201D isn't an image this computer can read."},
        {QUrl::fromLocalFile(dir.filePath("gone.png")), "\u201Cgone.png\u201D isn't an image this computer can read."},
        {QUrl("https://example.com/remote.png"), "\u201Cremote.png\u201D isn't an image this computer can read."},
    };
    for (const Case& c : cases) {
        auto source = ImagePackCodec::openImageSource(c.url);
        ASSERT_FALSE(source.has_value()) << c.url.toString().toStdString();
        EXPECT_EQ(source.error().message, c.message);
    }
    // Bytes have no file name, so the caller's text becomes the subject of the sentence and is not
    // quoted.
    auto pasted = ImagePackCodec::openImageSource(Bytes{'n', 'o', 'p', 'e'}, "The pasted image");
    ASSERT_FALSE(pasted.has_value());
    EXPECT_EQ(pasted.error().message, "The pasted image isn't an image this computer can read.");
}

// ---- Pixels ----

TEST(ImagePackCodecEncode, FormatsWithoutAlphaAreFlattenedOntoWhiteOrTheGivenBackground) {
    // Alpha 128 of 255 over white keeps red at 255 and leaves 255 − 128 = 127 of green and blue.
    // That is where the expected (255, 127, 127) below comes from.
    const QImage halfRed = flat(8, 8, QColor(255, 0, 0, 128));
    const QImage clear = flat(8, 8, Qt::transparent);
    struct Case {
        const char* name;
        QImage image;
        ImageFileFormat format;
        std::optional<QColor> background;
        QColor expected;
    };
    const std::vector<Case> cases = {
        {"clear JPEG on white", clear, ImageFileFormat::jpeg, std::nullopt, QColor(255, 255, 255)},
        {"half red JPEG on white", halfRed, ImageFileFormat::jpeg, std::nullopt, QColor(255, 127, 127)},
        {"clear JPEG on blue", clear, ImageFileFormat::jpeg, QColor(0, 0, 255), QColor(0, 0, 255)},
        {"half red PNG keeps its alpha", halfRed, ImageFileFormat::png, std::nullopt, QColor(255, 0, 0, 128)},
        {"clear WebP keeps its alpha", clear, ImageFileFormat::webp, std::nullopt, QColor(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round trip goes through the codec both ways, so the check covers what a reader of
        // the file would see and not just the flattening step.
        const QImage back = decoded(encodedAs(c.image, c.format, c.background));
        ASSERT_FALSE(back.isNull());
        // All pixels are alike, so one from the middle of the 8 × 8 image is enough.
        const QColor seen = back.pixelColor(4, 4);
        EXPECT_NEAR(seen.alpha(), c.expected.alpha(), 2);
        // A fully transparent pixel shows no colour, and its red, green and blue may change in a
        // lossy format, so only its alpha is compared.
        if (c.expected.alpha() == 0) continue;
        // JPEG is lossy and converts colours, so a few steps of difference are allowed. The margin
        // is still far smaller than the gap between a white and a blue background.
        EXPECT_NEAR(seen.red(), c.expected.red(), 6);
        EXPECT_NEAR(seen.green(), c.expected.green(), 6);
        EXPECT_NEAR(seen.blue(), c.expected.blue(), 6);
    }
}

TEST(ImagePackCodecFrames, CountsTheFramesOfAnAnimationAndOneForAStill) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<int> frames;
    };
    // The 1-frame GIF shows that the count comes from the content: a format that can be animated
    // still gives 1 when it holds a single picture.
    const std::vector<Case> cases = {
        {"12-frame GIF", animatedGIF(12), 12},
        {"1-frame GIF", animatedGIF(1), 1},
        {"PNG", encodedAs(flat(3, 3, Qt::red), ImageFileFormat::png), 1},
        {"JPEG", encodedAs(flat(3, 3, Qt::red, QImage::Format_RGB32), ImageFileFormat::jpeg), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = ImagePackCodec::openImageSource(c.bytes, "The test image");
        ASSERT_TRUE(source.has_value()) << source.error().message;
        EXPECT_EQ(ImagePackCodec::frameCount(*source), c.frames);
    }
}

TEST(ImagePackCodecOrientation, OrientationSixDecodesUprightWithItsSidesSwapped) {
    // Stored 6 wide and 4 high with its left half red; orientation 6 turns
    // it a quarter clockwise, so upright it is 4 × 6 with red on top.
    QImage stored(6, 4, QImage::Format_RGB32);
    stored.fill(Qt::blue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) stored.setPixelColor(x, y, Qt::red);
    // The pixels are written as stored and the turn is only recorded in the metadata. Turning them
    // here as well would leave nothing for the decoder to prove.
    const Bytes bytes = *ImagePackCodec::encodeImage(stored, ImageFileFormat::png, std::nullopt,
                                                      ImageCarriedMetadata{exifOrientation(6), {}, {}});
    auto source = ImagePackCodec::openImageSource(bytes, "The test image");
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->orientation, 6);
    // The size read from the source and the size of the decoded image below must agree, as callers
    // may use the first without decoding.
    EXPECT_EQ(ImagePackCodec::orientedPixelSize(*source), (ImagePixelSize{4, 6}));
    const QImage upright = *ImagePackCodec::decodeOrientedImage(*source);
    ASSERT_EQ(upright.size(), QSize(4, 6));
    // A clockwise quarter turn puts stored (x, y) at upright (3 − y, x). Upright (2, 1) is
    // therefore stored (1, 1), in the red half, and upright (2, 4) is stored (4, 1), in the blue
    // half. A turn the other way would swap the two colours.
    EXPECT_EQ(upright.pixelColor(2, 1), QColor(Qt::red));
    EXPECT_EQ(upright.pixelColor(2, 4), QColor(Qt::blue));
    // The limit applies to the longer side after turning: 4 × 6 limited to 3 is halved to 2 × 3. A
    // thumbnail that ignored the orientation would be 3 × 2.
    const auto thumbnail = ImagePackCodec::makeThumbnail(*source, 3);
    ASSERT_TRUE(thumbnail.has_value());
    EXPECT_EQ(thumbnail->size(), QSize(2, 3));
}

TEST(ImagePackCodecCrop, CropsToTheCentredSquareAndLeavesASquareAlone) {
    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.setPixelColor(50, 0, Qt::black);  // the square's first column
    // The spare width is 300 − 200 = 100, half of it on each side, so the crop starts at x = 50
    // and the black pixel lands at (0, 0). An offset wrong by one column would show white there.
    const QImage square = ImagePackCodec::cropToCenteredSquare(wide);
    ASSERT_EQ(square.size(), QSize(200, 200));
    EXPECT_EQ(square.pixelColor(0, 0), QColor(Qt::black));
    const QImage already = flat(256, 256, Qt::red);
    // Copies of a QImage that share their data have the same cache key, so equal keys prove that a
    // square image comes back without its pixels being copied.
    EXPECT_EQ(ImagePackCodec::cropToCenteredSquare(already).cacheKey(), already.cacheKey());
}

// ---- Carried metadata, judged by exiftool ----

TEST(ImagePackCodecCarry, KeptMetadataTravelsUprightAndDroppedMetadataIsGone) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to judge the written metadata";
    QTemporaryDir dir;
    const fs::path original = pathIn(dir, "original.jpg");
    writeFile(original, encodedAs(flat(8, 6, Qt::gray, QImage::Format_RGB32), ImageFileFormat::jpeg));
    // With -n exiftool takes raw values, so 6 is the orientation number itself. The tags cover
    // EXIF, GPS and XMP, so the loss of one kind shows up.
    ASSERT_TRUE(exiftoolWrite(original, {"-n", "-Orientation=6", "-Make=Tinker", "-GPSLatitude=48.85", "-GPSLatitudeRef=N",
                                         "-XMP-dc:Title=Bridge"}));
    auto source = ImagePackCodec::openImageSource(original);
    ASSERT_TRUE(source.has_value());
    // These pixels are already turned, so metadata kept from the original must say orientation 1.
    // Carrying over the 6 would make viewers turn the picture a second time.
    const QImage upright = *ImagePackCodec::decodeOrientedImage(*source);
    struct Case {
        bool keep;
        std::vector<std::string> present, absent;
    };
    // The expected lines include exiftool's column padding and must match it exactly. The dropped
    // case searches for bare tag names, so a tag left behind with a different value fails too.
    const std::vector<Case> cases = {
        {true, {"Make                            : Tinker", "GPSLatitude                     : 48.85", "Title                           : Bridge",
                "Orientation                     : 1"},
         {"Orientation                     : 6"}},
        {false, {}, {"Make", "GPSLatitude", "Title", "Orientation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keep ? "kept" : "dropped");
        const fs::path out = pathIn(dir, c.keep ? "kept.jpg" : "dropped.jpg");
        // Both outputs use the same upright pixels and source; the keep flag passed to
        // imageCarryProperties is the sole difference in the metadata.
        writeFile(out, *ImagePackCodec::encodeImage(upright, ImageFileFormat::jpeg, 0.9,
                                                   ImagePackCodec::imageCarryProperties(*source, c.keep)));
        const std::string tags = exiftoolTags(out).toStdString();
        for (const std::string& tag : c.present) EXPECT_NE(tags.find(tag), std::string::npos) << tag << "\n" << tags;
        for (const std::string& tag : c.absent) EXPECT_EQ(tags.find(tag), std::string::npos) << tag << "\n" << tags;
    }
}

}  // namespace
}  // namespace tinkerdesk
