/*
 * Checks the image codec from opening bytes or files, through decoding, pixel access and
 * thumbnails, to encoding again. Pictures made in memory are encoded, reopened and compared by
 * size, quadrant order, colour space or tags, so reader and writer are tested against each other.
 * Where that could hide a shared mistake, exiftool or Qt's own loader is the second witness. Tests
 * that depend on exiftool or an HEVC encoder skip themselves when it is absent.
 */
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QColorSpace>
#include <QImageReader>

#include "ImageLayerTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;

TEST(ImageCodecOrientation, EveryEXIFOrientationDecodesUprightInEveryFormatThatCarriesIt) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is needed to write the orientation tags";
    TempDir dir;
    const QImage upright = quadrants(64, 32);
    // The quadrants in reading order; a turn or mirror that is missed or done twice gives another
    // order.
    const std::vector<int> expected = {0, 1, 2, 3};
    struct Case { ImageFileFormat format; const char* extension; };
    const Case cases[] = {{ImageFileFormat::jpeg, "jpg"}, {ImageFileFormat::png, "png"}, {ImageFileFormat::tiff, "tif"},
                          {ImageFileFormat::webp, "webp"}};
    std::vector<std::string> args;
    std::vector<std::pair<fs::path, int>> files;
    for (const Case& c : cases)
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const fs::path file = dir.path() / (std::to_string(orientation) + "." + c.extension);
            // In a wide-gamut colour space, which turning must keep.
            QImage stored = storedFor(upright, orientation);
            // Set after storedFor has rearranged the pixels, so the file carries the profile
            // whatever that helper does with it.
            stored.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
            writeFile(file, encoded(stored, c.format, 0.95));
            // -execute ends one command and starts the next, so a single exiftool run tags all 32
            // files (four formats by eight orientations) without starting a process for each.
            args.insert(args.end(), {"-n", "-Orientation=" + std::to_string(orientation), "-overwrite_original", file.string(), "-execute"});
            files.emplace_back(file, orientation);
        }
    // Has to come after the loop has written the files and before any of them is opened.
    exiftool(dir, args);
    for (const auto& [file, orientation] : files) {
        SCOPED_TRACE(file.filename().string());
        auto source = ImageCodec::openFile(file);
        ASSERT_TRUE(source) << source.error();
        EXPECT_EQ(source->orientation, orientation);
        // Orientations 5 to 8 swap the sides, so those files are stored 32 wide and 64 high; the
        // oriented size must be 64 by 32 all the same.
        EXPECT_EQ(ImageCodec::orientedPixelSize(*source), (ImagePixelSize{64, 32}));
        auto image = ImageCodec::decodeOriented(*source);
        ASSERT_TRUE(image) << image.error();
        EXPECT_EQ(image->size(), QSize(64, 32));
        EXPECT_EQ(quadrantOrder(*image), expected);
        // decodeStored leaves the pixels as the file has them and serves as the reference: turning
        // may move pixels but must not lose the profile.
        const auto stored = ImageCodec::decodeStored(*source);
        ASSERT_TRUE(stored) << stored.error();
        EXPECT_TRUE(stored->colorSpace().isValid());
        EXPECT_EQ(image->colorSpace(), stored->colorSpace());
        auto thumbnail = ImageCodec::makeThumbnail(*source, 16);
        ASSERT_TRUE(thumbnail);
        // 16 bounds the longer side, so 64 × 32 becomes 16 × 8. Bounding the stored sides without
        // turning would give 8 × 16 for half the orientations.
        EXPECT_EQ(thumbnail->size(), QSize(16, 8));
        EXPECT_EQ(quadrantOrder(*thumbnail), expected);
    }
}

TEST(ImageCodecOpen, RefusesWhatIsNoImageWithTheCallersName) {
    const std::string png = "\x89PNG\r\n\x1a\n";
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    // Empty input, plain text, files that stop after a valid signature, and SVG, which is a
    // picture but is refused like the rest. A matching signature alone must not be enough.
    const std::string cases[] = {"", "hello", png, png + std::string(40, '\0'), svg, "\xFF\xD8\xFF\xE0 broken", "RIFF\0\0\0\0WEBPVP8 "};
    for (const std::string& bytes : cases) {
        auto source = ImageCodec::openBytes(bytesOf(bytes), "The pasted image");
        ASSERT_FALSE(source) << bytes;
        // The caller's name starts the sentence as it stands, so callers pass a phrase that can
        // begin one.
        EXPECT_EQ(source.error().message, "The pasted image isn't an image this computer can read.");
    }
    TempDir dir;
    auto missing = ImageCodec::openFile(dir.path() / "gone.png");
    ASSERT_FALSE(missing);
    // openFile makes the name itself: the file name without its folder, in curly quotes.
    EXPECT_EQ(missing.error().message, "\u201Cgone.png\u201D isn't an image this computer can read.");
    auto folder = ImageCodec::openFile(dir.path());
    EXPECT_FALSE(folder);
}

// A PNG whose header claims 40000 × 40000 pixels and whose data is a few bytes:
// the limit answers before any buffer of that size exists.
Bytes hugePNGHeader() {
    Bytes png = encoded(quadrants(4, 4), ImageFileFormat::png);
    const std::uint32_t side = 40000;
    // PNG keeps width at byte 16 and height at byte 20, both big-endian. 40000 is 0x9C40, so the
    // shifts by 24, 16, 8 and 0 write 00 00 9C 40.
    for (int at : {16, 20})
        for (int i = 0; i < 4; ++i) png[static_cast<std::size_t>(at + i)] = static_cast<Byte>(side >> (24 - 8 * i));
    return png;
}

TEST(ImageCodecOpen, ChecksThePixelCountBeforeDecoding) {
    auto source = ImageCodec::openBytes(hugePNGHeader(), "\u201Chuge.png\u201D");
    ASSERT_FALSE(source);
    // The name already has its quotes from the caller. This error is separate from the unreadable
    // one because the file is an image, just too large a one.
    EXPECT_EQ(source.error().message, "\u201Chuge.png\u201D is too large to open (40000 \u00D7 40000 pixels).");
}

TEST(ImageCodecOpen, TruncatedFilesOpenOrFailWithAMessageButNeverCrash) {
    const Bytes files[] = {encoded(quadrants(40, 30), ImageFileFormat::jpeg), encoded(quadrants(40, 30), ImageFileFormat::png),
                           encoded(quadrants(40, 30), ImageFileFormat::webp), encoded(quadrants(40, 30), ImageFileFormat::tiff)};
    for (const Bytes& whole : files) {
        ASSERT_FALSE(whole.empty());
        // A quarter, a half, and all but the last three bytes: cuts in or near the header, in the
        // pixel data, and just before the end.
        for (std::size_t keep : {whole.size() / 4, whole.size() / 2, whole.size() - 3}) {
            auto source = ImageCodec::openBytes(ByteView(whole).first(keep), "x");
            // Refusing a cut file is a correct answer too; the rest applies to those that open.
            if (!source) continue;
            auto image = ImageCodec::decodeOriented(*source);
            if (!image) {
                // Some decoders return a partial picture and others fail, so both are accepted,
                // but a failure must carry this one message.
                EXPECT_EQ(image.error().message, "The image couldn't be decoded.");
            }
            (void)ImageCodec::readProperties(*source);
            (void)ImageCodec::makeThumbnail(*source, 8);
        }
    }
}

// The smallest GIF: one white pixel, no extensions.
const unsigned char oneWhitePixelGIF[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF,
                                          0xFF, 0xFF, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                          0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

TEST(ImageCodecOpen, ReadsTheFormatsOutsideTheOutputChoicesToo) {
    // The size comes from sizeof because the data contains zero bytes, which would end it early if
    // it were treated as a C string.
    auto gif = ImageCodec::openBytes(ByteView(oneWhitePixelGIF, sizeof oneWhitePixelGIF), "x");
    ASSERT_TRUE(gif) << gif.error();
    EXPECT_EQ(gif->format, ImageFileFormat::gif);
    auto pixel = ImageCodec::decodeOriented(*gif);
    ASSERT_TRUE(pixel);
    EXPECT_EQ(pixel->pixelColor(0, 0), QColor(255, 255, 255));

    // BMP, ICO and ICNS through Qt's own writers; ICO and ICNS tell their size only by decoding.
    for (ImageFileFormat format : {ImageFileFormat::bmp, ImageFileFormat::ico, ImageFileFormat::icns}) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(format)));
        const Bytes bytes = encoded(quadrants(32, 32), format);
        // An encoder that failed would give empty bytes; stopping here tells a writing problem
        // from a reading one.
        ASSERT_FALSE(bytes.empty());
        auto source = ImageCodec::openBytes(bytes, "x");
        ASSERT_TRUE(source) << source.error();
        EXPECT_EQ(source->format, format);
        EXPECT_EQ(ImageCodec::orientedPixelSize(*source), (ImagePixelSize{32, 32}));
        auto image = ImageCodec::decodeOriented(*source);
        ASSERT_TRUE(image);
        EXPECT_EQ(quadrantOrder(*image), (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(ImageCodecPixels, GivesSRGBRowsPremultipliedOrNot) {
    QImage image(2, 1, QImage::Format_ARGB32);
    // Half-transparent on purpose: premultiplied, 200 * 128 / 255 is about 100, and likewise 100
    // becomes 50 and 50 becomes 25. The second pixel is opaque and comes out the same either way.
    image.setPixelColor(0, 0, QColor(200, 100, 50, 128));
    image.setPixelColor(1, 0, QColor(10, 20, 30, 255));
    // The last argument chooses straight alpha; false gives colours multiplied by alpha.
    auto premultiplied = ImageCodec::rgbaPixels(image, 2, 1, false);
    auto straight = ImageCodec::rgbaPixels(image, 2, 1, true);
    ASSERT_TRUE(premultiplied && straight);
    ASSERT_EQ(premultiplied->size(), 8u);
    const auto close = [](const Bytes& got, std::vector<int> want) {
        for (std::size_t i = 0; i < want.size(); ++i)
            if (std::abs(int(got[i]) - want[i]) > 1) return false;
        return true;
    };
    EXPECT_TRUE(close(*premultiplied, {100, 50, 25, 128, 10, 20, 30, 255}));
    EXPECT_TRUE(close(*straight, {200, 100, 50, 128, 10, 20, 30, 255}));

    // A picture in another colour space comes out converted to sRGB.
    QImage p3(1, 1, QImage::Format_RGB32);
    p3.fill(QColor(0, 255, 0));
    // setColorSpace relabels the picture without touching its values, so (0, 255, 0) now means the
    // greenest P3 colour and not the sRGB one.
    p3.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    auto converted = ImageCodec::rgbaPixels(p3, 1, 1, false);
    ASSERT_TRUE(converted);
    EXPECT_LT((*converted)[0], 10);  // P3's green lies outside sRGB: red clips to 0
    EXPECT_GT((*converted)[1], 250);

    // Zero, negative and huge sides. 100000 × 100000 at four bytes a pixel is 40 billion bytes,
    // which overflows a 32-bit size, so the request has to be refused before a buffer is sized.
    for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {100000, 100000}}) {
        auto refused = ImageCodec::rgbaPixels(image, w, h, false);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().message, "Couldn't read the image's pixels.");
    }
}

TEST(ImageCodecPixels, CropsToTheCentredSquareAndTellsBlankImages) {
    const QImage wide = quadrants(64, 32);
    const QImage square = ImageCodec::cropToCenteredSquare(wide);
    EXPECT_EQ(square.size(), QSize(32, 32));
    // The crop takes (64 - 32) / 2 = 16 columns off each side, so its first pixel is column 16 of
    // the wide picture.
    EXPECT_EQ(square.pixelColor(0, 0), wide.pixelColor(16, 0));
    // Cropping a square again must leave its size alone.
    EXPECT_EQ(ImageCodec::cropToCenteredSquare(square).size(), QSize(32, 32));

    QImage clear(300, 200, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(ImageCodec::isBlankImage(clear));
    // Six neighbouring opaque pixels among 60000 must be enough. They are black, the same colour
    // values as the transparent ones around them, so alpha alone tells them apart.
    clear.setPixelColor(150, 100, QColor(0, 0, 0, 255));
    clear.setPixelColor(151, 100, QColor(0, 0, 0, 255));
    clear.setPixelColor(150, 101, QColor(0, 0, 0, 255));
    clear.setPixelColor(151, 101, QColor(0, 0, 0, 255));
    clear.setPixelColor(152, 101, QColor(0, 0, 0, 255));
    clear.setPixelColor(152, 100, QColor(0, 0, 0, 255));
    EXPECT_FALSE(ImageCodec::isBlankImage(clear));
}

TEST(ImageCodecEncode, OffersTheFormatsItWritesInTheVocabulary) {
    const auto& identifiers = ImageCodec::writableTypeIdentifiers();
    for (const char* always : {"public.png", "public.jpeg", "public.tiff", "org.webmproject.webp"})
        EXPECT_NE(std::find(identifiers.begin(), identifiers.end(), always), identifiers.end()) << always;
    // GIF can be read but not written, so it must not be offered as an output.
    EXPECT_EQ(std::find(identifiers.begin(), identifiers.end(), "com.compuserve.gif"), identifiers.end());
    const auto& formats = ImageCodec::writableFormats();
    // Further formats depend on the machine, so the test fixes a minimum count, the first two
    // places and the last one instead of the whole list.
    ASSERT_GE(formats.size(), 4u);
    EXPECT_EQ(formats[0], ImageFileFormat::png);
    EXPECT_EQ(formats[1], ImageFileFormat::jpeg);
    EXPECT_EQ(formats.back(), ImageFileFormat::webp);

    // Asking for a format outside the list gives an error that names it, not empty bytes.
    auto gif = ImageCodec::encodeImage(quadrants(4, 4), ImageFileFormat::gif, std::nullopt, {});
    ASSERT_FALSE(gif);
    EXPECT_EQ(gif.error().message, "This computer can't write GIF.");
}

TEST(ImageCodecEncode, EveryWritableFormatReadsBackAtItsSize) {
    const QImage image = quadrants(48, 30);
    // Walks the machine's own list, so HEIC is covered where it can be written and any format
    // added to the list is tested without changes here.
    for (ImageFileFormat format : ImageCodec::writableFormats()) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(format)));
        const Bytes bytes = encoded(image, format, 0.9);
        ASSERT_FALSE(bytes.empty());
        // The format is recognised from the bytes alone, which catches a writer that falls back to
        // another format.
        EXPECT_EQ(ImageFileFormats::sniff(bytes), format);
        auto source = ImageCodec::openBytes(bytes, "x");
        ASSERT_TRUE(source) << source.error();
        auto decoded = ImageCodec::decodeOriented(*source);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->size(), QSize(48, 30));
        EXPECT_EQ(quadrantOrder(*decoded), (std::vector<int>{0, 1, 2, 3}));
    }
}

TEST(ImageCodecEncode, OpaqueFormatsGetTheBackgroundUnderTransparentPixels) {
    QImage clear(8, 8, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    struct Case { std::optional<QColor> background; QColor expected; };
    // Without a chosen background white is used; with one, that colour fills in for the
    // transparent pixels.
    for (const Case& c : {Case{std::nullopt, QColor(255, 255, 255)}, Case{QColor(200, 0, 0), QColor(200, 0, 0)}}) {
        auto jpeg = ImageCodec::encodeImage(clear, ImageFileFormat::jpeg, 1.0, {}, c.background);
        ASSERT_TRUE(jpeg);
        QImage back;
        // Read back with Qt directly, so a background added by ImageCodec's own decoding couldn't
        // hide one missing from the file.
        ASSERT_TRUE(back.loadFromData(jpeg->data(), static_cast<int>(jpeg->size())));
        // The tolerance of 6 allows for JPEG's colour conversion, which is inexact even at quality
        // 1.
        EXPECT_TRUE(near(back.pixelColor(4, 4), c.expected, 6)) << back.pixelColor(4, 4).name().toStdString();
    }
    // PNG keeps the transparency.
    auto png = ImageCodec::encodeImage(clear, ImageFileFormat::png, std::nullopt, {}, QColor(200, 0, 0));
    ASSERT_TRUE(png);
    QImage back;
    ASSERT_TRUE(back.loadFromData(png->data(), static_cast<int>(png->size())));
    // The red background was passed here as well; a format with alpha must ignore it and not
    // flatten the picture.
    EXPECT_EQ(back.pixelColor(4, 4).alpha(), 0);
}

TEST(ImageCodecEncode, QualityIsClampedAndNotANumberCountsAsZero) {
    const QImage image = quadrants(32, 32);
    for (ImageFileFormat format : {ImageFileFormat::jpeg, ImageFileFormat::webp}) {
        // Compares whole files, so the value must be brought into range before it reaches the
        // coder. NaN needs its own handling because comparisons with it are false and an ordinary
        // clamp can let it through.
        EXPECT_EQ(encoded(image, format, std::nan("")), encoded(image, format, 0.0));
        EXPECT_EQ(encoded(image, format, -3), encoded(image, format, 0.0));
        EXPECT_EQ(encoded(image, format, 7), encoded(image, format, 1.0));
        // Shows that the quality reaches the coder at all; if it were ignored, the equalities
        // above would hold for the wrong reason.
        EXPECT_LT(encoded(image, format, 0.1).size(), encoded(image, format, 1.0).size());
    }
}

// Noise that no lossy coder keeps exactly.
QImage noise(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    // A fixed start value gives the same picture on each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            state = state * 1664525u + 1013904223u;
            // The 32-bit product wraps by design. The shift drops the lowest eight bits, the least
            // random ones in such a generator, and leaves 24 bits for red, green and blue under
            // full alpha.
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

TEST(ImageCodecEncode, WebPAtQualityOneIsStillLossyAndCarriesMetadataChunks) {
    const QImage image = noise(32);
    ImageCarriedMetadata metadata;
    metadata.xmp = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>";
    auto webp = ImageCodec::encodeImage(image, ImageFileFormat::webp, 1.0, metadata);
    ASSERT_TRUE(webp);
    const std::string_view text = textOf(*webp);
    // "VP8 " with its space is the chunk of lossy data and "VP8L" that of lossless data. Some
    // coders treat top quality as a request for lossless, which must not happen here.
    EXPECT_NE(text.find("VP8 "), std::string_view::npos);
    EXPECT_EQ(text.find("VP8L"), std::string_view::npos);
    EXPECT_NE(text.find("XMP "), std::string_view::npos);
    auto source = ImageCodec::openBytes(*webp, "x");
    ASSERT_TRUE(source);
    auto back = ImageCodec::decodeOriented(*source);
    ASSERT_TRUE(back);
    // Converted to the source's format first, since QImage also counts a different format as
    // unequal and the pixels are what matter here.
    EXPECT_NE(back->convertToFormat(QImage::Format_RGB32), image);
}

TEST(ImageCodecEncode, HEICRoundTripsPixelsAlphaAndColourProfile) {
    // HEIC is listed only if the machine can encode it, so its absence is a reason to skip and not
    // a failure.
    if (std::find(ImageCodec::writableFormats().begin(), ImageCodec::writableFormats().end(), ImageFileFormat::heic) ==
        ImageCodec::writableFormats().end())
        GTEST_SKIP() << "no HEVC encoder on this machine";
    // Neither side is a multiple of 8, so padding added for the coder's blocks would show up as a
    // wrong size when read back.
    QImage image = quadrants(66, 34);
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    auto heic = ImageCodec::encodeImage(image, ImageFileFormat::heic, 0.9, {});
    ASSERT_TRUE(heic) << heic.error();
    auto source = ImageCodec::openBytes(*heic, "x");
    ASSERT_TRUE(source) << source.error();
    EXPECT_EQ(source->format, ImageFileFormat::heic);
    EXPECT_EQ(ImageCodec::orientedPixelSize(*source), (ImagePixelSize{66, 34}));
    auto back = ImageCodec::decodeOriented(*source);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), QSize(66, 34));
    EXPECT_EQ(quadrantOrder(*back), (std::vector<int>{0, 1, 2, 3}));
    // Compared with a newly built profile, not with the decoded file's own, so a profile lost on
    // writing fails here.
    EXPECT_EQ(back->colorSpace(), QColorSpace(QColorSpace::DisplayP3));

    QImage translucent(16, 16, QImage::Format_ARGB32);
    // Both halves have the same blue and differ only in alpha, so a result that drops alpha comes
    // out as one plain picture.
    translucent.fill(QColor(0, 0, 255, 0));
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 16; ++y) translucent.setPixelColor(x, y, QColor(0, 0, 255, 255));
    auto withAlpha = ImageCodec::encodeImage(translucent, ImageFileFormat::heic, 0.9, {});
    ASSERT_TRUE(withAlpha);
    auto alphaSource = ImageCodec::openBytes(*withAlpha, "x");
    ASSERT_TRUE(alphaSource);
    auto alphaBack = ImageCodec::decodeOriented(*alphaSource);
    ASSERT_TRUE(alphaBack);
    // Columns 2 and 13 lie well away from the edge at column 8, where lossy coding blurs one half
    // into the other; the limits 240 and 15 allow for the remaining error.
    EXPECT_GT(alphaBack->pixelColor(2, 8).alpha(), 240);
    EXPECT_LT(alphaBack->pixelColor(13, 8).alpha(), 15);
}

TEST(ImageCodecEncode, CarriedMetadataWritesOrientationOneAndKeepsTheRest) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is the reader this check agrees with";
    TempDir dir;
    const fs::path original = dir.path() / "turned.jpg";
    // The pixels are stored turned and the tag added next says how, as a camera held sideways
    // would write it.
    writeFile(original, encoded(storedFor(quadrants(64, 32), 6), ImageFileFormat::jpeg, 0.95));
    exiftool(dir, {"-n", "-Orientation=6", "-Make=Tinker", "-XMP-dc:Title=Bridge", "-overwrite_original", original.string()});
    auto source = ImageCodec::openFile(original);
    ASSERT_TRUE(source);
    auto upright = ImageCodec::decodeOriented(*source);
    ASSERT_TRUE(upright);
    for (ImageFileFormat format : {ImageFileFormat::jpeg, ImageFileFormat::png, ImageFileFormat::webp, ImageFileFormat::tiff}) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(format)));
        const fs::path copy = dir.path() / ("copy." + std::string(ImageFileFormats::fileExtension(format)));
        // The pixels are already upright here, so carrying orientation 6 along would make viewers
        // turn them a second time. The metadata therefore goes over with orientation 1 and its
        // other tags intact.
        writeFile(copy, encoded(*upright, format, 0.9, ImageCodec::carryMetadata(*source, true)));
        const std::string tags = exiftoolTags(dir, copy);
        EXPECT_NE(tags.find("Orientation                     : 1"), std::string::npos) << tags;
        EXPECT_NE(tags.find("Make                            : Tinker"), std::string::npos) << tags;
        EXPECT_NE(tags.find("Title                           : Bridge"), std::string::npos) << tags;
        // Looks for an old value left in a second place, such as XMP beside Exif, which the match
        // for 1 above would not reveal.
        EXPECT_EQ(tags.find("Orientation                     : 6"), std::string::npos) << tags;
        auto reopened = ImageCodec::openFile(copy);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(reopened->orientation, 1);
        EXPECT_EQ(ImageCodec::orientedPixelSize(*reopened), (ImagePixelSize{64, 32}));
    }
    // With false nothing is carried, even from a source that has tags.
    EXPECT_TRUE(ImageCodec::carryMetadata(*source, false).isEmpty());
}

TEST(ImageCodecEncode, WithoutCarriedMetadataNothingOfTheSourceIsWritten) {
    // Qt's readers leave PNG text chunks (an XMP packet among them) and JPEG
    // comments on the decoded picture, and its writers would copy them out.
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is the reader this check agrees with";
    TempDir dir;
    for (ImageFileFormat from : {ImageFileFormat::png, ImageFileFormat::jpeg}) {
        const std::string fromTitle(ImageFileFormats::title(from));
        const fs::path original = dir.path() / ("tagged." + std::string(ImageFileFormats::fileExtension(from)));
        writeFile(original, encoded(quadrants(16, 8), from, 0.95));
        // The three words go to different places (Exif, XMP and the format's own comment), so each
        // way for metadata to slip through has its own marker.
        exiftool(dir, {"-Make=Quillmaker", "-XMP-dc:Title=Bridge", "-Comment=Secret", "-overwrite_original", original.string()});
        auto source = ImageCodec::openFile(original);
        ASSERT_TRUE(source);
        auto picture = ImageCodec::decodeOriented(*source);
        ASSERT_TRUE(picture);
        for (ImageFileFormat to : {ImageFileFormat::jpeg, ImageFileFormat::png, ImageFileFormat::tiff, ImageFileFormat::webp}) {
            SCOPED_TRACE(fromTitle + " to " + std::string(ImageFileFormats::title(to)));
            const fs::path copy = dir.path() / ("bare." + std::string(ImageFileFormats::fileExtension(to)));
            // The empty metadata is passed on explicitly, so any marker found in the copy must
            // have travelled with the decoded picture itself.
            writeFile(copy, encoded(*picture, to, 0.9, ImageCodec::carryMetadata(*source, false)));
            const std::string tags = exiftoolTags(dir, copy);
            // Searches all of exiftool's output and not particular tags, so a marker is found even
            // if it was moved to another field.
            for (const char* word : {"Quillmaker", "Bridge", "Secret"}) EXPECT_EQ(tags.find(word), std::string::npos) << word << "\n" << tags;
            auto reopened = ImageCodec::openFile(copy);
            ASSERT_TRUE(reopened);
            // Leaving the metadata out must not damage the picture: the copy still opens at its
            // full size.
            EXPECT_EQ(ImageCodec::orientedPixelSize(*reopened), (ImagePixelSize{16, 8}));
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
