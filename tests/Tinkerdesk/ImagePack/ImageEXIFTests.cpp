// The metadata screen's filter, words and state: a small JPEG given a
// position and a camera by exiftool, its sections and summary, the filter
// over them, and the copies its strips save, judged by exiftool.

#include "Tinkerdesk/ImagePack/ImageEXIFState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "../Editor/EditorFileTestPanels.h"
#include "ImagePackTestSupport.h"
#include "Tinkerdesk/ImagePack/ImageEXIFText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// Each row holds an id, a key, a label and a value, in that order. The texts are chosen to meet
// the filter in different fields: "iso" is in the label and key of e1 but in the value of t2, and
// "exposuretime" is in the key of e2 while its label is just "Exposure".
std::vector<ImageMetadataSection> sampleSections() {
    return {
        {"summary", "Summary", {{"s1", "PixelWidth", "Width", "4032"}, {"s2", "FileSize", "File Size", "2.1 MB"}}},
        {"exif", "EXIF", {{"e1", "ISOSpeedRatings", "ISO", "100"}, {"e2", "ExposureTime", "Exposure", "1/120 s"}}},
        {"tiff", "TIFF", {{"t1", "Make", "Make", "Tinker"}, {"t2", "Model", "Model", "Iso Cam"}}},
    };
}

// Joins section and row ids, so a row that landed under the wrong section shows up as a
// difference. The order is kept, which makes the comparisons check it too.
std::vector<std::string> rowIds(const std::vector<ImageMetadataSection>& sections) {
    std::vector<std::string> ids;
    for (const ImageMetadataSection& section : sections)
        for (const ImageMetadataRow& row : section.rows) ids.push_back(section.id + "/" + row.id);
    return ids;
}

TEST(ImageEXIFText, TheFilterKeepsRowsByLabelKeyOrValueInAnyCase) {
    struct Case {
        const char* filter;
        std::vector<std::string> rows;
    };
    // A filter of nothing but spaces is trimmed to empty and keeps every row. "size" meets
    // "FileSize" and "File Size" in s2 and nothing in the other rows.
    const std::vector<Case> cases = {
        {"", {"summary/s1", "summary/s2", "exif/e1", "exif/e2", "tiff/t1", "tiff/t2"}},
        {"   ", {"summary/s1", "summary/s2", "exif/e1", "exif/e2", "tiff/t1", "tiff/t2"}},
        {"iso", {"exif/e1", "tiff/t2"}},          // the label of one, the value of the other
        {"  ISO ", {"exif/e1", "tiff/t2"}},       // trimmed, any case
        {"exposuretime", {"exif/e2"}},            // the key
        {"1/120", {"exif/e2"}},                   // the value
        {"size", {"summary/s2"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto kept = ImageEXIFText::filterSections(sampleSections(), QString::fromUtf8(c.filter));
        EXPECT_EQ(rowIds(kept), c.rows);
        // A section left without rows has to be dropped. The ids above can't show this, because an
        // empty section adds nothing to them.
        for (const ImageMetadataSection& section : kept) EXPECT_FALSE(section.rows.empty());
    }
    // Sections keep their titles when filtered.
    const auto iso = ImageEXIFText::filterSections(sampleSections(), "iso");
    // Fatal, since the two sections are indexed next. The summary has no match and is gone, so
    // EXIF moves up to first place.
    ASSERT_EQ(iso.size(), 2u);
    EXPECT_EQ(iso[0].title, "EXIF");
    EXPECT_EQ(iso[1].title, "TIFF");
}

TEST(ImageEXIFText, Words) {
    // The filter is quoted as it was typed, spaces included, although the filtering itself trims
    // it.
    EXPECT_EQ(ImageEXIFText::noMatch(" Zz "), QStringLiteral("No tags match “ Zz ”."));
    EXPECT_EQ(ImageEXIFText::emptyTitle(true), "No metadata in this image");
    EXPECT_EQ(ImageEXIFText::emptyTitle(false), "Metadata appears here");
    // The image's extension is replaced, not added to. Without a name, "image" stands in for the
    // stem.
    EXPECT_EQ(ImageEXIFText::jsonFileName(QStringLiteral("IMG_0042.HEIC")), "IMG_0042-metadata.json");
    EXPECT_EQ(ImageEXIFText::jsonFileName(std::nullopt), "image-metadata.json");
    EXPECT_EQ(ImageEXIFText::tagsDetail({}), QString());

    // The size text is taken from ImageBytes, so this test checks how the line is put together and
    // not how a size is worded.
    const QString bytes = QString::fromStdString(ImageBytes::label(2'100'000));
    EXPECT_EQ(ImageEXIFText::infoLine(ImagePixelSize{4032, 3024}, ImageFileFormat::jpeg, 2'100'000),
              QStringLiteral("4032 × 3024 · JPEG · ") + bytes);
    // Missing dimensions and format leave no stray separators behind.
    EXPECT_EQ(ImageEXIFText::infoLine(std::nullopt, std::nullopt, 2'100'000), bytes);

    // The summary: the batch's message first, then the count and the place.
    const auto sections = sampleSections();
    const std::int64_t count = ImageMetadata::tagCount(sections);
    // A message takes the place of the count and the location entirely, even when there are
    // sections to count.
    EXPECT_EQ(ImageEXIFText::statusSummary(QStringLiteral("Saved a.jpg."), sections, {}), "Saved a.jpg.");
    // With no message and no sections the summary is empty, not "0 tags".
    EXPECT_EQ(ImageEXIFText::statusSummary(std::nullopt, {}, {}), QString());
    EXPECT_EQ(ImageEXIFText::statusSummary(std::nullopt, sections, {}), QStringLiteral("%1 tags · no location").arg(count));
    ImageMetaMap gps;
    // The coordinates are plain positive numbers, with the hemisphere given apart by the letters N
    // and E.
    gps["{GPS}"] = ImageMetaValue::dictionary({{"Latitude", ImageMetaValue::fromNumber(48.8584)},
                                               {"LatitudeRef", ImageMetaValue::string("N")},
                                               {"Longitude", ImageMetaValue::fromNumber(2.2945)},
                                               {"LongitudeRef", ImageMetaValue::string("E")}});
    const auto place = ImageMetadata::location(gps);
    // Fatal, because the place is dereferenced to build the expected text.
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(ImageEXIFText::statusSummary(std::nullopt, sections, gps),
              QStringLiteral("%1 tags · %2").arg(count).arg(QString::fromStdString(place->display())));
}

// A small JPEG with a position, a camera and an XMP city, as a camera's
// would carry them.
fs::path cameraJPEG(const QTemporaryDir& dir, const std::string& name) {
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    const fs::path path = pathIn(dir, name);
    // The file has to exist before exiftool runs, since the tags are written into it.
    writeFile(path, *ImagePackCodec::encodeImage(image, ImageFileFormat::jpeg, 0.9, {}));
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and can't be used
    // in a function that returns a path. A failed write is recorded and the test goes on with the
    // path.
    EXPECT_TRUE(exiftoolWrite(path, {"-n", "-Make=Tinker", "-Model=Iso Cam", "-ISO=100", "-GPSLatitude=48.8584",
                                     "-GPSLatitudeRef=N", "-GPSLongitude=2.2945", "-GPSLongitudeRef=E",
                                     "-XMP-photoshop:City=Paris"}));
    return path;
}

// The pool is declared before the state that is built on it, so it also outlives it. The
// destructor waits for the pool while both members still exist, so no job is left running when the
// state goes away.
struct Fixture {
    LiveComputePool pool;
    ImageEXIFState state{pool};
    ~Fixture() { pool.waitForDone(); }

    // Adds the file by its path and runs the event loop until loading ends, for at most 20
    // seconds. The condition is asked once before any waiting, so loading() must already be true
    // when add returns. A timeout is recorded without ending the test, which is why callers check
    // what was loaded.
    void open(const fs::path& path) {
        state.batch().add(QStringList{QString::fromStdString(path.string())});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 20000));
    }
};

TEST(ImageEXIFState, ACameraJPEGShowsItsTagsLocationAndFilter) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to give the test photo its metadata";
    QTemporaryDir dir;
    Fixture f;
    f.open(cameraJPEG(dir, "IMG_0042.jpg"));
    ASSERT_FALSE(f.state.sections().empty());
    EXPECT_FALSE(f.state.error().has_value());
    EXPECT_TRUE(f.state.hasLocation());
    ASSERT_TRUE(f.state.preview().has_value());
    // The picture is small enough for the preview to keep its full size.
    EXPECT_EQ(f.state.preview()->image.size(), QSize(24, 16));
    EXPECT_TRUE(f.state.properties().contains("FileSize"));  // for the summary section

    // The number of tags isn't pinned, because it depends on what the encoder and exiftool write;
    // the check starts at the word after it.
    const QString summary = ImageEXIFText::statusSummary(std::nullopt, f.state.sections(), f.state.properties());
    EXPECT_TRUE(summary.contains(QStringLiteral(" tags · 48.8584"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("° N"))) << summary.toStdString();
    const bool hasLocationSection = std::any_of(f.state.sections().begin(), f.state.sections().end(),
                                                [](const ImageMetadataSection& s) { return s.title == "Location"; });
    EXPECT_TRUE(hasLocationSection);
    EXPECT_NE(f.state.json().find("Tinker"), std::string::npos);

    // The state's filter ignores outer spaces and case, as the text function does. The non-empty
    // check comes first because the loop below would pass without looking at anything if no
    // section were left.
    f.state.setFilter(QStringLiteral("  TINKER "));
    ASSERT_FALSE(f.state.filteredSections().empty());
    for (const ImageMetadataSection& section : f.state.filteredSections())
        for (const ImageMetadataRow& row : section.rows)
            EXPECT_TRUE(QString::fromStdString(row.label + row.key + row.value).contains("tinker", Qt::CaseInsensitive));
    // The state still holds an image here; it is the filter alone that leaves nothing to show.
    f.state.setFilter(QStringLiteral("no such tag anywhere"));
    EXPECT_TRUE(f.state.filteredSections().empty());
    // The filter outlives a change of image.
    f.open(cameraJPEG(dir, "second.jpg"));
    EXPECT_EQ(f.state.filter(), "no such tag anywhere");
}

TEST(ImageEXIFState, StripsSaveCopiesWithoutWhatTheyRemoveAndLeaveTheOriginal) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to make and judge the test photos";
    struct Case {
        ImageMetadataStripMode mode;
        const char* savedName;
        bool keepsMake;
    };
    // The camera's make tells the two modes apart: it survives the removal of the location and
    // goes with everything else. The XMP city must be gone in both, so a place given in words
    // counts as location just as the coordinates do.
    for (const Case& c : {Case{ImageMetadataStripMode::gpsOnly, "IMG_0042 (no location).jpg", true},
                          Case{ImageMetadataStripMode::all, "IMG_0042 (no metadata).jpg", false}}) {
        SCOPED_TRACE(c.savedName);
        QTemporaryDir dir;
        // Takes the place of the save dialog: chosenSaveFile is its answer, and saveSuggestedName
        // records what it was offered. Made anew for each mode, so no name carries over from the
        // round before.
        testing::TestPanels panels;
        const fs::path original = cameraJPEG(dir, "IMG_0042.jpg");
        // The file system's own entries (access time above all) change with
        // every read, so the original is judged by its metadata alone.
        const auto metadataOnly = [](const QString& tags) {
            QStringList kept = tags.split(QLatin1Char('\n'));
            kept.removeIf([](const QString& line) { return line.startsWith(QLatin1String("[System]")); });
            return kept.join(QLatin1Char('\n'));
        };
        const QString before = metadataOnly(exiftoolTags(original));
        const auto bytesOf = [](const fs::path& path) {
            QFile file(QString::fromStdString(path.string()));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // Taken before the image is opened, so that a change made by loading would be caught as
        // well as one made by the strip. The bytes also cover the pixel data, which a comparison
        // of tags would miss.
        const QByteArray bytesBefore = bytesOf(original);
        Fixture f;
        f.open(original);
        ASSERT_TRUE(f.state.hasLocation());
        // The answer must be ready before the strip asks for a file.
        panels.chosenSaveFile = QDir(dir.path()).filePath(QString::fromUtf8(c.savedName));
        f.state.stripMetadata(c.mode);
        // Ends on a message or on an error, so a failed strip is reported at once instead of after
        // 20 seconds. The next line then tells which of the two it was.
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.state.batch().message().has_value() || f.state.error(); }, 20000));
        ASSERT_FALSE(f.state.error().has_value()) << f.state.error()->toStdString();
        EXPECT_FALSE(f.state.stripping());
        EXPECT_EQ(panels.saveSuggestedName, QString::fromUtf8(c.savedName));
        const QString message = *f.state.batch().message();
        // Start and end are compared apart, leaving the number of removed tags open.
        EXPECT_TRUE(message.startsWith(QStringLiteral("Saved %1 · removed ").arg(QString::fromUtf8(c.savedName))))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(" tags."))) << message.toStdString();
        EXPECT_EQ(f.state.batch().lastExport(), QStringList{panels.chosenSaveFile});

        const QString tags = exiftoolTags(fs::path(panels.chosenSaveFile.toStdString()));
        EXPECT_FALSE(tags.contains("GPSLatitude")) << tags.toStdString();
        EXPECT_FALSE(tags.contains("City")) << tags.toStdString();
        // The pattern allows any column padding between the tag's name and the colon.
        EXPECT_EQ(tags.contains(QRegularExpression("Make +: Tinker")), c.keepsMake) << tags.toStdString();
        EXPECT_EQ(metadataOnly(exiftoolTags(original)), before);
        EXPECT_EQ(bytesOf(original), bytesBefore);
    }
}

TEST(ImageEXIFState, APictureWithNothingToRemoveSaysSoAndWritesNothing) {
    QTemporaryDir dir;
    testing::TestPanels panels;
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const fs::path path = pathIn(dir, "plain.png");
    writeFile(path, *ImagePackCodec::encodeImage(image, ImageFileFormat::png, std::nullopt, {}));
    Fixture f;
    f.open(path);
    ASSERT_FALSE(f.state.sections().empty());  // the summary at least
    EXPECT_FALSE(f.state.hasLocation());
    f.state.stripMetadata(ImageMetadataStripMode::all);
    // Read straight after the call with no wait: with nothing to remove, the answer is there when
    // stripMetadata returns. The second mode must then replace this message with its own.
    EXPECT_EQ(f.state.batch().message(), QStringLiteral("No metadata to remove."));
    f.state.stripMetadata(ImageMetadataStripMode::gpsOnly);
    EXPECT_EQ(f.state.batch().message(), QStringLiteral("No location data to remove."));
    EXPECT_FALSE(f.state.stripping());
    // No name was ever suggested, so the save dialog wasn't asked.
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty());
}

TEST(ImageEXIFState, AnUnreadableImageGivesItsMessageAndNoSections) {
    QTemporaryDir dir;
    const fs::path path = pathIn(dir, "broken.jpg");
    // A JPEG by name but plain text inside, so the failure has to come from reading the content.
    writeText(path, "this is not a photo");
    Fixture f;
    f.open(path);
    EXPECT_TRUE(f.state.sections().empty());
    EXPECT_FALSE(f.state.preview().has_value());
    ASSERT_TRUE(f.state.error().has_value());
    EXPECT_TRUE(f.state.error()->contains("broken.jpg")) << f.state.error()->toStdString();
    EXPECT_TRUE(f.state.json().empty());

    // Clearing the batch takes the error away at once, without a run of the event loop, so no
    // message lingers for an image that is gone.
    f.state.batch().clear();
    EXPECT_FALSE(f.state.error().has_value());
    EXPECT_TRUE(f.state.sections().empty());
}

TEST(ImageEXIFState, SavingJSONSuggestsTheImagesName) {
    QTemporaryDir dir;
    testing::TestPanels panels;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const fs::path path = pathIn(dir, "IMG_7.png");
    writeFile(path, *ImagePackCodec::encodeImage(image, ImageFileFormat::png, std::nullopt, {}));
    Fixture f;
    f.open(path);
    // Differs from the suggested name, so the test shows that the file goes where the dialog said
    // and not where the suggestion pointed.
    panels.chosenSaveFile = QDir(dir.path()).filePath("out.json");
    f.state.saveJSON();
    // Checked without waiting, so the dialog has to be asked within saveJSON itself; the file may
    // appear later, hence the wait below.
    EXPECT_EQ(panels.saveSuggestedName, "IMG_7-metadata.json");
    QFile saved(panels.chosenSaveFile);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.exists(); }, 20000));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file must hold exactly the text the state shows, with nothing added or reformatted on
    // the way.
    EXPECT_EQ(saved.readAll().toStdString(), f.state.json());
}

}  // namespace
}  // namespace tinkerdesk
