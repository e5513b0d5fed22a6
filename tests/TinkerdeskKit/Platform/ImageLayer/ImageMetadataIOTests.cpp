/*
 * Writes pictures tagged by exiftool, reads them back through ImageCodec, and holds the result
 * against exiftool's own answers or against fixed expected values. Small helpers choose the
 * formats, build the tagged picture and look values up in the two-level property tree, so that a
 * missing tag turns into a comparable placeholder instead of a crash. The strip test goes the
 * other way: it plans and writes a stripped copy, then has exiftool list what is left in it. Tests
 * that need exiftool skip themselves when no path to it is configured; the ones on pixel
 * properties and broken EXIF blocks run without it. Each test that writes files does so in its own
 * TempDir, so no files are shared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <QColorSpace>

#include "ImageLayerTestSupport.h"
#include "TinkerdeskKit/Platform/ImageLayer/ImageCodec.h"

namespace tinkerdesk {
namespace {

using namespace ImageLayerTest;

// Asked of the codec at run time, because HEIC is not writable in every setup. Where it is
// missing, the format loops run without it instead of failing.
bool heicWritable() {
    const auto& formats = ImageCodec::writableFormats();
    return std::find(formats.begin(), formats.end(), ImageFileFormat::heic) != formats.end();
}

// The formats the read and strip tests loop over: four that are always expected to work, plus HEIC
// where it can be written.
std::vector<ImageFileFormat> metadataFormats() {
    std::vector<ImageFileFormat> out = {ImageFileFormat::jpeg, ImageFileFormat::png, ImageFileFormat::tiff, ImageFileFormat::webp};
    if (heicWritable()) out.push_back(ImageFileFormat::heic);
    return out;
}

// Decides both whether taggedPicture writes IPTC tags and whether the read test expects them, so
// the two stay in step.
bool holdsIPTC(ImageFileFormat format) { return format == ImageFileFormat::jpeg || format == ImageFileFormat::tiff; }

// A wide-gamut picture with a location in EXIF, IPTC and XMP, camera tags and an
// orientation, all written by exiftool.
fs::path taggedPicture(const TempDir& dir, ImageFileFormat format) {
    // Twice as wide as high, so the quarter turn of orientation 6 shows up in the size: 64x32
    // stored becomes 32x64 on screen.
    QImage image = quadrants(64, 32);
    // Only labels the pixels with the profile; setColorSpace does not convert them. The strip test
    // later looks for this profile by its name, Display P3.
    image.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const fs::path file = dir.path() / ("tagged." + std::string(ImageFileFormats::fileExtension(format)));
    writeFile(file, encoded(image, format, 0.9));
    // With -n exiftool takes raw values, which is why the orientation is given as 6 and not as a
    // phrase; -overwrite_original keeps it from leaving a backup beside the file. The longitude is
    // positive with reference W, so the signed longitude is -2.2945. The place names differ
    // between XMP and IPTC (Lyon, Nice, Paris), so a value read from the wrong block does not
    // match.
    std::vector<std::string> args = {"-n", "-overwrite_original", "-GPSLatitude=48.8584", "-GPSLatitudeRef=N",
                                     "-GPSLongitude=2.2945", "-GPSLongitudeRef=W", "-GPSAltitude=35.5", "-GPSAltitudeRef=0",
                                     "-EXIF:Make=Tinker", "-EXIF:Model=Desk", "-ExposureTime=0.008", "-FNumber=2.8", "-ISO=200",
                                     "-FocalLength=35", "-DateTimeOriginal=2024:05:06 07:08:09", "-Orientation=6",
                                     "-XMP-dc:Title=Bridge", "-XMP-photoshop:City=Lyon", "-XMP-dc:Subject=one",
                                     "-XMP-dc:Subject=two", "-XMP-iptcExt:LocationShownCity=Nice",
                                     "-XMP-exif:GPSLatitude=48.8584", "-XMP-exif:GPSLongitude=2.2945",
                                     "-XMP-photoshop:State=Rhone", "-XMP-photoshop:Country=France",
                                     "-XMP-iptcCore:Location=Quay"};
    if (holdsIPTC(format))
        args.insert(args.end(), {"-IPTC:City=Paris", "-IPTC:Province-State=IDF", "-IPTC:Country-PrimaryLocationName=France",
                                 "-IPTC:Sub-location=Champ", "-IPTC:Keywords=tower", "-IPTC:Keywords=iron"});
    args.push_back(file.string());
    // The output is dropped here, so a failed write shows up only when a caller finds the tags
    // missing.
    exiftool(dir, args);
    return file;
}

// exiftool's values of the given tags, one per tag, "-" where the file has none.
std::vector<std::string> exiftoolValues(const TempDir& dir, const fs::path& file, const std::vector<std::string>& tags) {
    // -f prints "-" for a tag the file lacks, so the lines stay aligned with the requested tags;
    // -s3 prints bare values and -n leaves them numeric.
    std::vector<std::string> args = {"-f", "-s3", "-n"};
    for (const auto& tag : tags) args.push_back("-" + tag);
    args.push_back(file.string());
    std::istringstream lines(exiftool(dir, args));
    std::vector<std::string> out;
    // Values are matched to tags by position alone. A value with a line break in it would shift
    // the ones after it, and no output at all gives an empty vector, so callers check the size
    // before indexing.
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    return out;
}

// Looks up one key inside a named dictionary of the tree, such as "Make" in "{TIFF}". Gives null
// when the dictionary is missing, is not of the dictionary kind, or lacks the key. The result
// points into the tree, so the tree must outlive it.
const ImageMetaValue* entry(const ImageMetaMap& tree, const std::string& dictionary, const std::string& key) {
    const auto d = tree.find(dictionary);
    if (d == tree.end() || d->second.kind != ImageMetaValue::Kind::dictionary) return nullptr;
    const auto e = d->second.entries.find(key);
    return e == d->second.entries.end() ? nullptr : &e->second;
}

// The "-" for a missing value is the same text exiftool's -f gives, so a tag that is absent on
// both sides compares as equal.
std::string text(const ImageMetaValue* value) { return value != nullptr ? ImageMetadata::plain(*value) : "-"; }

// Gives -1 for a missing or non-numeric value. No number expected in these tests is -1, so a
// missing value fails the comparison.
double number(const ImageMetaValue* value) { return value != nullptr ? value->doubleValue().value_or(-1) : -1; }

TEST(ImageMetadataRead, GPSIPTCAndXMPAgreeWithExiftool) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is the reader this check agrees with";
    TempDir dir;
    for (ImageFileFormat format : metadataFormats()) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(format)));
        const fs::path file = taggedPicture(dir, format);
        auto source = ImageCodec::openFile(file);
        // An ASSERT returns from the whole test, so a format that cannot be opened also ends the
        // run for the formats after it.
        ASSERT_TRUE(source) << source.error();
        const ImageMetaMap tree = ImageCodec::readProperties(*source);
        const ImageMetaMap xmp = ImageCodec::readXMPTags(*source);

        // The group prefixes matter: the latitude and longitude are also in XMP, and City exists
        // in several blocks, so a bare name could be answered from the wrong one. The checks below
        // index this list by position, so a new tag belongs at the end, together with a new count.
        const auto oracle = exiftoolValues(dir, file, {"GPS:GPSLatitude", "GPS:GPSLongitude", "GPS:GPSLongitudeRef",
                                                       "GPS:GPSAltitude", "IFD0:Make", "IFD0:Model", "ExifIFD:ExposureTime",
                                                       "ExifIFD:FNumber", "ExifIFD:ISO", "ExifIFD:DateTimeOriginal",
                                                       "XMP-dc:Title", "XMP-photoshop:City", "XMP-iptcExt:LocationShownCity",
                                                       "ICC_Profile:ProfileDescription", "File:FileSize"});
        ASSERT_EQ(oracle.size(), 15u);
        // EXIF holds a coordinate as degree, minute and second fractions, hence a tolerance
        // instead of equality. If exiftool found no tag, std::stod throws on the "-" and the test
        // fails.
        EXPECT_NEAR(number(entry(tree, "{GPS}", "Latitude")), std::stod(oracle[0]), 1e-6);
        // The tree keeps the magnitude and the hemisphere apart, as EXIF does: 2.2945 here and W
        // in LongitudeRef. The sign appears only in ImageMetadata::location further down.
        EXPECT_NEAR(number(entry(tree, "{GPS}", "Longitude")), std::stod(oracle[1]), 1e-6);
        EXPECT_EQ(text(entry(tree, "{GPS}", "LongitudeRef")), oracle[2]);
        EXPECT_NEAR(number(entry(tree, "{GPS}", "Altitude")), std::stod(oracle[3]), 1e-9);
        EXPECT_EQ(text(entry(tree, "{TIFF}", "Make")), oracle[4]);
        EXPECT_EQ(text(entry(tree, "{TIFF}", "Model")), oracle[5]);
        EXPECT_NEAR(number(entry(tree, "{Exif}", "ExposureTime")), std::stod(oracle[6]), 1e-9);
        EXPECT_NEAR(number(entry(tree, "{Exif}", "FNumber")), std::stod(oracle[7]), 1e-9);
        // exiftool calls this tag ISO; the tree files it under ISOSpeedRatings.
        EXPECT_EQ(text(entry(tree, "{Exif}", "ISOSpeedRatings")), oracle[8]);
        EXPECT_EQ(text(entry(tree, "{Exif}", "DateTimeOriginal")), oracle[9]);
        // XMP tags come in a flat map keyed by prefix and name, unlike the nested property tree,
        // so entry() does not fit here.
        EXPECT_EQ(text(xmp.contains("dc:title") ? &xmp.at("dc:title") : nullptr), oracle[10]);
        EXPECT_EQ(text(xmp.contains("photoshop:City") ? &xmp.at("photoshop:City") : nullptr), oracle[11]);
        // exiftool flattens this to LocationShownCity, but in XMP it is a list of structures. The
        // reader must keep that nesting: an array with one item, whose entries hold the city.
        ASSERT_TRUE(xmp.contains("Iptc4xmpExt:LocationShown"));
        const ImageMetaValue& shown = xmp.at("Iptc4xmpExt:LocationShown");
        ASSERT_EQ(shown.kind, ImageMetaValue::Kind::array);
        ASSERT_EQ(shown.items.size(), 1u);
        EXPECT_EQ(text(shown.items[0].entries.contains("Iptc4xmpExt:City") ? &shown.items[0].entries.at("Iptc4xmpExt:City") : nullptr),
                  oracle[12]);
        ASSERT_TRUE(xmp.contains("dc:subject"));
        // The two -XMP-dc:Subject assignments make one list with two items, and plain() joins
        // items with a comma and a space.
        EXPECT_EQ(ImageMetadata::plain(xmp.at("dc:subject")), "one, two");
        EXPECT_EQ(text(tree.contains("ProfileName") ? &tree.at("ProfileName") : nullptr), oracle[13]);
        EXPECT_EQ(text(tree.contains("FileSize") ? &tree.at("FileSize") : nullptr), oracle[14]);

        const auto place = ImageMetadata::location(tree);
        ASSERT_TRUE(place);
        EXPECT_NEAR(place->latitude, 48.8584, 1e-6);
        // The sign comes from the reference: 2.2945 with W becomes -2.2945.
        EXPECT_NEAR(place->longitude, -2.2945, 1e-6);
        EXPECT_TRUE(ImageMetadata::hasLocation(tree, xmp));

        if (holdsIPTC(format)) {
            const auto iptc = exiftoolValues(dir, file, {"IPTC:City", "IPTC:Province-State", "IPTC:Country-PrimaryLocationName",
                                                         "IPTC:Sub-location"});
            ASSERT_EQ(iptc.size(), 4u);
            EXPECT_EQ(text(entry(tree, "{IPTC}", "City")), iptc[0]);
            EXPECT_EQ(text(entry(tree, "{IPTC}", "Province/State")), iptc[1]);
            EXPECT_EQ(text(entry(tree, "{IPTC}", "Country/PrimaryLocationName")), iptc[2]);
            EXPECT_EQ(text(entry(tree, "{IPTC}", "Sub-location")), iptc[3]);
            EXPECT_EQ(text(entry(tree, "{IPTC}", "Keywords")), "tower, iron");
        }
        // HEIC is left out of the orientation checks here and in the strip test.
        if (format != ImageFileFormat::heic) {
            EXPECT_EQ(number(tree.contains("Orientation") ? &tree.at("Orientation") : nullptr), 6);
            EXPECT_EQ(ImageCodec::orientedPixelSize(*source), (ImagePixelSize{32, 64}));
        }
    }
}

// The names the metadata engines' label table keys on, as exiftool writes the
// tags: each lands in its dictionary under that name, with its value's shape.
TEST(ImageMetadataRead, CameraTagsLandUnderTheLabelTablesNames) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool writes the tags this check reads";
    TempDir dir;
    const fs::path file = dir.path() / "camera.jpg";
    writeFile(file, encoded(quadrants(16, 16), ImageFileFormat::jpeg));
    // One tag to write and where it must be found: the exiftool argument, the dictionary and key
    // in the tree, and the text plain() must give.
    struct Row { const char* assignment; const char* dictionary; const char* key; const char* plain; };
    // The exiftool name and the key often differ, as with FocalLengthIn35mmFormat and
    // FocalLenIn35mmFilm, or EXIF:SerialNumber and BodySerialNumber. Some texts also pin down
    // formatting: "042" keeps its leading zero, which a number would lose, the four lens values
    // are joined by commas, and "0232" reads as 2.3.2.
    const Row rows[] = {
        {"-Artist=Ada", "{TIFF}", "Artist", "Ada"},
        {"-Copyright=Tinker", "{TIFF}", "Copyright", "Tinker"},
        {"-Software=Desk 1.0", "{TIFF}", "Software", "Desk 1.0"},
        {"-ImageDescription=Bridge", "{TIFF}", "ImageDescription", "Bridge"},
        {"-XResolution=300", "{TIFF}", "XResolution", "300"},
        {"-FocalLengthIn35mmFormat=50", "{Exif}", "FocalLenIn35mmFilm", "50"},
        {"-SubSecTimeOriginal=042", "{Exif}", "SubsecTimeOriginal", "042"},
        {"-OffsetTimeOriginal=+02:00", "{Exif}", "OffsetTimeOriginal", "+02:00"},
        {"-LensModel=Prime 35", "{Exif}", "LensModel", "Prime 35"},
        {"-LensMake=Optics", "{Exif}", "LensMake", "Optics"},
        {"-LensInfo=24 70 2.8 2.8", "{Exif}", "LensSpecification", "24, 70, 2.8, 2.8"},
        {"-EXIF:SerialNumber=S123", "{Exif}", "BodySerialNumber", "S123"},
        {"-OwnerName=Grace", "{Exif}", "CameraOwnerName", "Grace"},
        {"-UserComment=hello there", "{Exif}", "UserComment", "hello there"},
        {"-ExifVersion=0232", "{Exif}", "ExifVersion", "2.3.2"},
        {"-ExposureProgram=3", "{Exif}", "ExposureProgram", "3"},
        {"-MeteringMode=5", "{Exif}", "MeteringMode", "5"},
        {"-EXIF:Flash=1", "{Exif}", "Flash", "1"},
        {"-ExposureCompensation=-0.5", "{Exif}", "ExposureBiasValue", "-0.5"},
        {"-ISO=400", "{Exif}", "ISOSpeedRatings", "400"},
        {"-SceneType=1", "{Exif}", "SceneType", "1"},
        {"-GPSTimeStamp=12:34:56", "{GPS}", "TimeStamp", "12:34:56.00"},
        {"-GPSDateStamp=2024:05:06", "{GPS}", "DateStamp", "2024:05:06"},
        {"-GPSSpeed=3.5", "{GPS}", "Speed", "3.5"},
        {"-GPSSpeedRef=K", "{GPS}", "SpeedRef", "K"},
        {"-GPSImgDirection=90", "{GPS}", "ImgDirection", "90"},
        {"-GPSAltitudeRef=1", "{GPS}", "AltitudeRef", "1"},
        {"-IPTC:ObjectName=Title", "{IPTC}", "ObjectName", "Title"},
        {"-IPTC:By-line=Ada", "{IPTC}", "By-line", "Ada"},
        {"-IPTC:Caption-Abstract=Caption", "{IPTC}", "Caption/Abstract", "Caption"},
        {"-IPTC:CopyrightNotice=Notice", "{IPTC}", "CopyrightNotice", "Notice"},
        {"-IPTC:Credit=Credit", "{IPTC}", "Credit", "Credit"},
        {"-IPTC:Source=Source", "{IPTC}", "Source", "Source"},
    };
    // All rows go into one exiftool run on one file, so no two rows may assign the same tag.
    std::vector<std::string> args = {"-n", "-overwrite_original"};
    for (const Row& row : rows) args.emplace_back(row.assignment);
    args.push_back(file.string());
    exiftool(dir, args);
    auto source = ImageCodec::openFile(file);
    ASSERT_TRUE(source);
    const ImageMetaMap tree = ImageCodec::readProperties(*source);
    for (const Row& row : rows) {
        // Checks the label table as well as the file: a key that is read correctly but has no
        // label fails here.
        EXPECT_TRUE(ImageMetadata::labels().contains(row.key)) << row.key;
        EXPECT_EQ(text(entry(tree, row.dictionary, row.key)), row.plain) << row.dictionary << " " << row.key;
    }
    // plain() prints a one-item array just like a single value, "400" in both cases, so the rows
    // above cannot tell the two apart. The kind is checked separately.
    EXPECT_EQ(entry(tree, "{Exif}", "ISOSpeedRatings")->kind, ImageMetaValue::Kind::array);
    EXPECT_EQ(entry(tree, "{IPTC}", "By-line")->kind, ImageMetaValue::Kind::array);
}

// Undefined-type byte arrays: the versions are four ASCII digits, the
// components configuration four codes, read as the bytes they are.
TEST(ImageMetadataRead, UndefinedBytesAreBytesUnlessTheyAreAVersion) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool writes the tags this check reads";
    TempDir dir;
    const fs::path file = dir.path() / "undefined.jpg";
    writeFile(file, encoded(quadrants(16, 16), ImageFileFormat::jpeg));
    exiftool(dir, {"-n", "-overwrite_original", "-ExifVersion=0232", "-FlashpixVersion=0100",
                   "-ComponentsConfiguration=1 2 3 0", file.string()});
    auto source = ImageCodec::openFile(file);
    ASSERT_TRUE(source);
    const ImageMetaMap tree = ImageCodec::readProperties(*source);
    // A version drops its leading zero and a zero last digit, so 0100 becomes 1.0 and 0232 becomes
    // 2.3.2. The components configuration is no version, so its last zero stays: 1.2.3.0.
    const std::pair<const char*, const char*> rows[] = {
        {"ExifVersion", "2.3.2"}, {"FlashPixVersion", "1.0"}, {"ComponentsConfiguration", "1.2.3.0"}};
    for (const auto& [key, plain] : rows) EXPECT_EQ(text(entry(tree, "{Exif}", key)), plain) << key;
    // The bytes themselves, as Copy JSON gives them: [1, 2, 3, 0].
    const ImageMetaValue* components = entry(tree, "{Exif}", "ComponentsConfiguration");
    ASSERT_NE(components, nullptr);
    ASSERT_EQ(components->kind, ImageMetaValue::Kind::array);
    ASSERT_EQ(components->items.size(), 4u);
    // The expected bytes are i + 1 for the first three, giving 1, 2, 3, and then 0.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(number(&components->items[i]), double(i < 3 ? i + 1 : 0)) << i;
}

// Text chunks, the pixel density and the gamma are written by exiftool, while the interlace type
// comes from the picture's own header. The accented title checks that text beyond ASCII comes back
// unchanged.
TEST(ImageMetadataRead, PNGTextAndPhysicalChunksFillThePNGDictionary) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool writes the chunks this check reads";
    TempDir dir;
    const fs::path file = dir.path() / "text.png";
    writeFile(file, encoded(quadrants(16, 16), ImageFileFormat::png));
    // There is no -n here, unlike in the other tests, so exiftool accepts the readable unit
    // "meters" and converts the gamma before storing it.
    exiftool(dir, {"-overwrite_original", "-PNG:Title=Caf\u00E9 sign", "-PNG:Author=Ada", "-PNG:Software=Desk",
                   "-PNG:Comment=first draft", "-PNG:Gamma=2.2", "-PNG:PixelsPerUnitX=2835", "-PNG:PixelsPerUnitY=2835",
                   "-PNG:PixelUnits=meters", file.string()});
    auto source = ImageCodec::openFile(file);
    ASSERT_TRUE(source);
    const ImageMetaMap tree = ImageCodec::readProperties(*source);
    struct Row { const char* key; const char* plain; };
    for (const Row row : {Row{"Title", "Caf\u00E9 sign"}, Row{"Author", "Ada"}, Row{"Software", "Desk"}, Row{"Comment", "first draft"},
                          Row{"XPixelsPerMeter", "2835"}, Row{"YPixelsPerMeter", "2835"}, Row{"InterlaceType", "0"}})
        EXPECT_EQ(text(entry(tree, "{PNG}", row.key)), row.plain) << row.key;
    // exiftool writes gAMA as 1 / gamma.
    EXPECT_NEAR(number(entry(tree, "{PNG}", "Gamma")), 1 / 2.2, 1e-4);
    // 2835 pixels per metre times 0.0254 metres per inch is 72.009.
    EXPECT_NEAR(tree.at("DPIWidth").number, 72.009, 0.001);
}

// Describes pictures made in memory, with no exiftool involved, so this runs everywhere. It checks
// the facts taken from the pixels and the file header, not from metadata blocks.
TEST(ImageMetadataRead, TopLevelPropertiesDescribeThePixels) {
    QImage opaque = quadrants(40, 20);
    // 11811 dots per metre times 0.0254 is 299.9994, which is why the check below allows 0.01
    // around 300.
    opaque.setDotsPerMeterX(11811);  // 300 dpi
    opaque.setDotsPerMeterY(11811);
    // Every pixel is still fully opaque after this conversion; only the format gains an alpha
    // channel. HasAlpha is therefore expected to report the channel, not whether any pixel is
    // see-through.
    QImage translucent = opaque.convertToFormat(QImage::Format_ARGB32);
    QImage gray = opaque.convertToFormat(QImage::Format_Grayscale8);
    struct Case {
        QImage image;
        ImageFileFormat format;
        bool hasAlpha;
        const char* colorModel;
        const char* formatDictionary;
    };
    // A null dictionary name means that none is checked for that case, as for TIFF.
    const Case cases[] = {
        {opaque, ImageFileFormat::jpeg, false, "RGB", "{JFIF}"},
        {gray, ImageFileFormat::jpeg, false, "Gray", "{JFIF}"},
        {translucent, ImageFileFormat::png, true, "RGB", "{PNG}"},
        {gray, ImageFileFormat::png, false, "Gray", "{PNG}"},
        {translucent, ImageFileFormat::tiff, true, "RGB", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ImageFileFormats::title(c.format)) + " " + c.colorModel);
        const Bytes bytes = encoded(c.image, c.format);
        auto source = ImageCodec::openBytes(bytes, "x");
        ASSERT_TRUE(source);
        const ImageMetaMap tree = ImageCodec::readProperties(*source);
        EXPECT_EQ(tree.at("PixelWidth"), ImageMetaValue::fromNumber(40));
        EXPECT_EQ(tree.at("PixelHeight"), ImageMetaValue::fromNumber(20));
        EXPECT_EQ(tree.at("FileSize"), ImageMetaValue::fromNumber(static_cast<double>(bytes.size())));
        // Depth counts bits per channel, so it is 8 for gray, RGB and RGB with alpha alike.
        EXPECT_EQ(tree.at("Depth"), ImageMetaValue::fromNumber(8));
        EXPECT_EQ(tree.at("HasAlpha"), ImageMetaValue::boolean(c.hasAlpha));
        EXPECT_EQ(tree.at("ColorModel"), ImageMetaValue::string(c.colorModel));
        // The resolution is not checked for TIFF.
        if (c.format != ImageFileFormat::tiff) {
            ASSERT_TRUE(tree.contains("DPIWidth"));
            EXPECT_NEAR(tree.at("DPIWidth").number, 300, 0.01);
        }
        if (c.formatDictionary) {
            EXPECT_TRUE(tree.contains(c.formatDictionary));
        }
        // Qt's TIFF writer records the upright orientation; the others write none.
        if (tree.contains("Orientation")) {
            EXPECT_EQ(tree.at("Orientation"), ImageMetaValue::fromNumber(1));
        }
    }
}

TEST(ImageMetadataRead, ABrokenEXIFBlockLeavesThePixelsReadable) {
    const Bytes jpeg = encoded(quadrants(16, 16), ImageFileFormat::jpeg);
    // The explicit lengths are needed because the text holds zero bytes, at which a plain literal
    // would end. The first block announces 65535 directory entries and holds none, the second
    // points to a directory far past its end, and the third has no TIFF header after the EXIF
    // mark.
    const std::string junk[] = {std::string("Exif\0\0MM\0*\0\0\0\x08\xFF\xFF", 16), std::string("Exif\0\0II*\0\xFF\xFF\xFF\x7F", 14),
                                std::string("Exif\0\0", 6) + std::string(200, '\xEE')};
    for (const std::string& payload : junk) {
        // The start of image, the broken APP1 segment, then the rest of the file.
        const std::size_t length = payload.size() + 2;
        // A JPEG segment's length is big-endian and counts its own two bytes but not the marker:
        // the 16-byte payload gives 18, stored as 00 12.
        std::string segment = std::string("\xFF\xD8\xFF\xE1", 4) + char(length >> 8) + char(length & 0xFF) + payload;
        Bytes broken = toBytes(segment);
        // Skips the original's two-byte start of image, because the new segment already begins
        // with one.
        broken.insert(broken.end(), jpeg.begin() + 2, jpeg.end());
        auto source = ImageCodec::openBytes(broken, "x");
        ASSERT_TRUE(source);
        // With nothing usable in the EXIF block, the orientation falls back to 1, upright.
        EXPECT_EQ(source->orientation, 1);
        // The size must still come through, since it does not depend on the EXIF block. The XMP
        // and carry calls that follow have no expected result; they only have to return.
        const ImageMetaMap tree = ImageCodec::readProperties(*source);
        EXPECT_EQ(tree.at("PixelWidth"), ImageMetaValue::fromNumber(16));
        (void)ImageCodec::readXMPTags(*source);
        (void)ImageCodec::carryMetadata(*source, true);
        EXPECT_TRUE(ImageCodec::decodeOriented(*source));
    }
}

// A group ("[IPTC]", "[XMP-") or a whole tag name in exiftool's listing.
bool has(const std::string& listing, const std::string& needle) {
    // A bare name is wrapped in spaces so that it matches whole: "City" does not match inside
    // LocationShownCity. A needle with a colon is searched for as written, so it must copy
    // exiftool's column padding exactly. The needle must not be empty, because front() is read
    // first.
    const std::string whole = needle.front() == '[' || needle.find(':') != std::string::npos ? needle : " " + needle + " ";
    return listing.find(whole) != std::string::npos;
}

// Both sides of a comparison go through the same pixel format, so a difference in how the decoder
// stores them does not count as a changed pixel.
QImage pixelsOf(const Bytes& bytes) {
    QImage image;
    image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(ImageMetadataStripCopy, LeavesNothingPlannedForExiftoolAndKeepsTheColourProfile) {
    if (!haveExiftool()) GTEST_SKIP() << "exiftool is the reader this check agrees with";
    TempDir dir;
    for (ImageFileFormat format : metadataFormats()) {
        // Tagged and opened once per format; every mode then strips the same source, so writing
        // one copy must not alter it.
        const fs::path file = taggedPicture(dir, format);
        auto source = ImageCodec::openFile(file);
        ASSERT_TRUE(source);
        for (ImageMetadataStripMode mode : ImageMetadataStripModes::allCases) {
            SCOPED_TRACE(std::string(ImageFileFormats::title(format)) + " " + std::string(ImageMetadataStripModes::rawValue(mode)));
            // The plan is built from what the reader finds, so a tag the reader misses could stay
            // in the copy. That is why exiftool, and not the reader, judges the result.
            const auto plan = ImageMetadataStrip::plan(mode, ImageCodec::readProperties(*source), ImageCodec::readXMPTags(*source));
            auto copy = ImageCodec::writeStrippedCopy(*source, plan, mode);
            ASSERT_TRUE(copy) << copy.error();
            EXPECT_EQ(ImageFileFormats::sniff(*copy), format);
            // The modes of one format share this name, and each write replaces the copy before it.
            const fs::path out = dir.path() / ("stripped-" + file.filename().string());
            writeFile(out, *copy);
            const std::string tags = exiftoolTags(dir, out);
            // These must go in every mode, gpsOnly included: place names in IPTC and XMP give the
            // location away as much as coordinates do.
            for (const char* gone : {"[GPS]", "GPSLatitude", "GPSLongitude", "City", "Province-State", "Country-PrimaryLocationName",
                                     "Sub-location", "LocationShown", "State", "Country", "Location"})
                EXPECT_FALSE(has(tags, gone)) << gone << "\n" << tags;
            // The colour profile stays in every mode, because without it the wide-gamut pixels
            // would be shown in the wrong colours.
            EXPECT_TRUE(has(tags, "ProfileDescription              : Display P3")) << tags;
            if (mode == ImageMetadataStripMode::gpsOnly) {
                // Removing the location alone must leave the camera tags and the title in place.
                EXPECT_TRUE(has(tags, "Make                            : Tinker")) << tags;
                EXPECT_TRUE(has(tags, "Title                           : Bridge")) << tags;
            } else {
                for (const char* gone : {"Make", "Model", "ExposureTime", "DateTimeOriginal", "[IPTC]", "[XMP-", "Keywords"})
                    EXPECT_FALSE(has(tags, gone)) << gone << "\n" << tags;
                if (format != ImageFileFormat::heic) {
                    // The pixels stay as stored, so the copy needs orientation 6 to be shown as
                    // the source is. It is the one camera tag expected to survive here.
                    EXPECT_EQ(plan.keepOrientation, 6);
                    EXPECT_TRUE(has(tags, "Orientation                     : 6")) << tags;
                }
            }
            if (format != ImageFileFormat::heic) {
                EXPECT_EQ(pixelsOf(*copy), pixelsOf(*source->bytes)) << "the lossless route changed pixels";
            } else {
                // HEIC is compared by the colour at each quadrant's centre, within 40 per channel,
                // instead of pixel for pixel. The order 0, 1, 2, 3 means that the picture is
                // neither turned nor mirrored.
                auto back = ImageCodec::openBytes(*copy, "x");
                ASSERT_TRUE(back);
                auto image = ImageCodec::decodeOriented(*back);
                ASSERT_TRUE(image);
                EXPECT_EQ(quadrantOrder(*image), (std::vector<int>{0, 1, 2, 3}));
            }
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
