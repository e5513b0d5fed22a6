// Metadata reading and stripped copies for the metadata screen, judged by
// exiftool, and the words of a saved copy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QTemporaryDir>

#include "Tinkerdesk/ImagePack/ImagePackCodec.h"
#include "Tinkerdesk/ImagePack/ImagePackMetadata.h"
#include "ImagePackTestSupport.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// Only a count of 1 takes the singular; 0 reads "0 tags" like the larger numbers. With no count at
// all the message leaves out the part about tags.
TEST(ImagePackText, ASavedCopySaysHowManyTagsItLost) {
    struct Case {
        std::int64_t count;
        std::string message;
    };
    const std::vector<Case> cases = {
        {0, "Saved a (no metadata).jpg \u00B7 removed 0 tags."},
        {1, "Saved a (no metadata).jpg \u00B7 removed 1 tag."},
        {2, "Saved a (no metadata).jpg \u00B7 removed 2 tags."},
        {31, "Saved a (no metadata).jpg \u00B7 removed 31 tags."},
    };
    for (const Case& c : cases) EXPECT_EQ(ImagePackText::savedMessage("a (no metadata).jpg", c.count), c.message);
    EXPECT_EQ(ImagePackText::savedMessage("photo.png"), "Saved photo.png.");
}

// Decodes the needle as UTF-8 and looks for it anywhere in the listing, so a bare tag name matches
// whatever its value is.
bool has(const QString& listing, const char* needle) { return listing.contains(QString::fromUtf8(needle)); }

// For each format, writes a small picture, tags it with exiftool, and makes one stripped copy per
// mode. Each copy is judged twice, by the pack's own check and by exiftool's listing, so a mistake
// shared by the reader and the writer would still show.
TEST(ImagePackMetadataStrip, CopiesLoseWhatTheirModeRemovesAndKeepTheRest) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to judge the stripped copies";
    QTemporaryDir dir;
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    struct Format {
        ImageFileFormat format;
        const char* extension;
    };
    for (const Format& f : {Format{ImageFileFormat::jpeg, "jpg"}, Format{ImageFileFormat::png, "png"}, Format{ImageFileFormat::webp, "webp"}}) {
        const fs::path original = pathIn(dir, std::string("original.") + f.extension);
        writeFile(original, *ImagePackCodec::encodeImage(image, f.format, 0.9, {}));
        // With -n exiftool takes values as numbers, so 6 is stored as the orientation itself. The
        // tags cover what the modes treat differently: location in GPS and XMP, and ordinary tags
        // in Make and Title.
        ASSERT_TRUE(exiftoolWrite(original, {"-n", "-Orientation=6", "-Make=Tinker", "-GPSLatitude=48.85", "-GPSLatitudeRef=N",
                                             "-XMP-photoshop:City=Paris", "-XMP-dc:Title=Bridge"}));
        auto source = ImagePackCodec::openImageSource(original);
        ASSERT_TRUE(source.has_value());
        const ImageMetaMap properties = ImagePackMetadata::readImageProperties(*source);
        const ImageMetaMap xmp = ImagePackMetadata::readXMPTags(*source);
        // Proves the location tags were there and readable to begin with; otherwise their absence
        // from the copies would mean nothing.
        ASSERT_TRUE(properties.contains("{GPS}"));
        ASSERT_TRUE(xmp.contains("photoshop:City"));
        for (ImageMetadataStripMode mode : ImageMetadataStripModes::allCases) {
            SCOPED_TRACE(std::string(f.extension) + " " + std::string(ImageMetadataStripModes::rawValue(mode)));
            // The plan is made from the tags read above, and the same plan drives both the writing
            // and the check that follows.
            const auto plan = ImageMetadataStrip::plan(mode, properties, xmp);
            auto copy = ImagePackMetadata::writeStrippedCopy(*source, plan, mode);
            ASSERT_TRUE(copy.has_value()) << copy.error().message;
            EXPECT_TRUE(ImagePackMetadata::strippedCopyIsClean(*copy, mode, plan));
            const fs::path out = pathIn(dir, std::string("copy.") + f.extension);
            writeFile(out, *copy);
            const QString tags = exiftoolTags(out);
            // Location must go in each mode, whether it was held as GPS coordinates or as an XMP
            // city name.
            EXPECT_FALSE(has(tags, "GPSLatitude")) << tags.toStdString();
            EXPECT_FALSE(has(tags, "City")) << tags.toStdString();
            // Orientation 6 stays in both: the copy must still display upright.
            EXPECT_TRUE(has(tags, "Orientation                     : 6")) << tags.toStdString();
            const bool everything = mode == ImageMetadataStripMode::all;
            // Make and Title tell the modes apart: they are gone under "all" and must survive
            // otherwise. The needle includes exiftool's column padding, so tag and value have to
            // match on the same line.
            EXPECT_EQ(has(tags, "Make                            : Tinker"), !everything) << tags.toStdString();
            EXPECT_EQ(has(tags, "Title                           : Bridge"), !everything) << tags.toStdString();
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
