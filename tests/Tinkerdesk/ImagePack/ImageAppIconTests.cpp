// The app icon screen's rendering, writing and words: the files of each set
// with their sizes, the source warnings, flattening of the opaque files, two
// exports into one folder, and the state's runs over a pool.

#include "Tinkerdesk/ImagePack/ImageAppIconState.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/ImagePack/ImageAppIconRender.h"
#include "Tinkerdesk/ImagePack/ImageAppIconText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/Images/ImageBytes.h"
#include "TinkerdeskKit/Images/ImageIconContainers.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;

// Checks the icon set at three levels: rendering straight to memory, writing to a temporary
// folder, and the state that runs both over a pool. Small pictures are painted in code, sometimes
// passed through PNG bytes to take the decoder's path, and rendered into a list of files and a map
// of previews by side. The tables of planned files fix the names, sizes and order that the list
// must have. Writing takes that list as it is and renames what would collide. State tests wait in
// the event loop for results, and let the pool finish before the state is destroyed.
ImageIconOptions options(std::set<ImageIconTarget> targets) { return {std::move(targets), "My App", "#FFFFFF"}; }

// With the three sets together this plans 22 files: 8 for the favicon, 12 for macOS and 2 for iOS.
// The export and state tests below count on that sum.
const ImageIconOptions fullSet = options({ImageIconTarget::favicon, ImageIconTarget::macOS, ImageIconTarget::iOS});

// Green, with red sides beyond the centre square of an oblong picture.
QImage source(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For 90 × 30 the green columns run from 30 to 59, with 30 red ones on either side.
            // Square pictures are green throughout.
            const bool middle = x >= (width - height) / 2 && x < (width + height) / 2;
            image.setPixelColor(x, y, middle || width == height ? QColor(0, 200, 0) : QColor(220, 0, 0));
        }
    return image;
}

QByteArray pngOf(const QImage& image) {
    QByteArray bytes;
    // The buffer writes straight into the array it points to, so the array has to be declared
    // first and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage decoded(const ImagePackEncoded& file) {
    // The format is detected from the bytes themselves, not from the file's name. Bytes that can't
    // be decoded give a null image, whose size then fails the caller's comparison.
    return QImage::fromData(reinterpret_cast<const uchar*>(file.data.data()), static_cast<int>(file.data.size()));
}

const ImagePackEncoded* fileNamed(const std::vector<ImagePackEncoded>& files, const std::string& name) {
    // The pointer returned leads into the caller's vector and is good only while that vector lives
    // unchanged. A name that isn't found gives null, which the tests assert against before using
    // it.
    for (const ImagePackEncoded& file : files)
        if (file.fileName == name) return &file;
    return nullptr;
}

struct PlannedFile {
    std::string name;
    std::int64_t side;  // 0 for containers and texts
    ImageFileFormat format;
};

// The order counts, as the rendered list is compared with this one by index. The manifest and the
// snippet carry the PNG format although they are texts, so the format alone doesn't say what such
// an entry holds.
const std::vector<PlannedFile> faviconFiles = {
    {"favicon/favicon.ico", 0, ImageFileFormat::ico},
    {"favicon/favicon-16x16.png", 16, ImageFileFormat::png},
    {"favicon/favicon-32x32.png", 32, ImageFileFormat::png},
    {"favicon/apple-touch-icon.png", 180, ImageFileFormat::png},
    {"favicon/android-chrome-192x192.png", 192, ImageFileFormat::png},
    {"favicon/android-chrome-512x512.png", 512, ImageFileFormat::png},
    {"favicon/site.webmanifest", 0, ImageFileFormat::png},
    {"favicon/favicon-snippet.html", 0, ImageFileFormat::png},
};
// A name with @2x holds twice the side it states, so 16x16@2x is 32 pixels wide. Several sides
// therefore occur in two files, such as 32, 256 and 512, while the previews have one entry per
// side.
const std::vector<PlannedFile> macFiles = {
    {"macOS/AppIcon.icns", 0, ImageFileFormat::icns},
    {"macOS/AppIcon.appiconset/icon_16x16.png", 16, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_16x16@2x.png", 32, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_32x32.png", 32, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_32x32@2x.png", 64, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_128x128.png", 128, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_128x128@2x.png", 256, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_256x256.png", 256, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_256x256@2x.png", 512, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_512x512.png", 512, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/icon_512x512@2x.png", 1024, ImageFileFormat::png},
    {"macOS/AppIcon.appiconset/Contents.json", 0, ImageFileFormat::png},
};
const std::vector<PlannedFile> iOSFiles = {
    {"iOS/AppIcon.appiconset/AppIcon-1024.png", 1024, ImageFileFormat::png},
    {"iOS/AppIcon.appiconset/Contents.json", 0, ImageFileFormat::png},
};

TEST(ImageAppIconRender, EachSetHasItsFilesWithTheirSizesAndPreviews) {
    // The sets follow one another as favicon, macOS, iOS, and the comparison by index holds the
    // renderer to that order.
    std::vector<PlannedFile> all = faviconFiles;
    all.insert(all.end(), macFiles.begin(), macFiles.end());
    all.insert(all.end(), iOSFiles.begin(), iOSFiles.end());
    struct Case {
        std::set<ImageIconTarget> targets;
        std::vector<PlannedFile> files;
        // Sides in rising order without repeats. 48 belongs to the favicon set although no PNG has
        // that size, because the ICO container needs it.
        std::vector<std::int64_t> previews;
    };
    const std::vector<Case> cases = {
        {{ImageIconTarget::favicon}, faviconFiles, {16, 32, 48, 180, 192, 512}},
        {{ImageIconTarget::iOS}, iOSFiles, {1024}},
        {{ImageIconTarget::favicon, ImageIconTarget::macOS, ImageIconTarget::iOS}, all,
         {16, 32, 48, 64, 128, 180, 192, 256, 512, 1024}},
        {{}, {}, {}},
    };
    const QImage picture = source(64, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.size());
        const auto rendered = ImageAppIconRender::renderIconSet(picture, options(c.targets), RGBAColor(1, 1, 1, 1));
        ASSERT_TRUE(rendered.has_value()) << rendered.error().message;
        // Asserted rather than expected, since the loop indexes the rendered list up to the
        // planned length.
        ASSERT_EQ(rendered->files.size(), c.files.size());
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            const ImagePackEncoded& file = rendered->files[i];
            SCOPED_TRACE(file.fileName);
            EXPECT_EQ(file.fileName, c.files[i].name);
            // Containers and texts report 0 × 0, which matches the 0 in their table rows.
            EXPECT_EQ(file.size, (ImagePixelSize{c.files[i].side, c.files[i].side}));
            EXPECT_EQ(file.format, c.files[i].format);
            EXPECT_FALSE(file.data.empty());
            // Only plain pictures are decoded. This catches a file whose stated size is right but
            // whose pixels are not.
            if (c.files[i].side > 0) {
                const QImage image = decoded(file);
                EXPECT_EQ(image.size(), QSize(int(c.files[i].side), int(c.files[i].side)));
            }
        }
        std::vector<std::int64_t> previewSides;
        // The previews are keyed by side, so the sides collected here can be compared with the
        // expected list in one step, including their order.
        for (const auto& [side, preview] : rendered->previews) {
            previewSides.push_back(side);
            EXPECT_EQ(preview.image.size(), QSize(int(side), int(side)));
        }
        EXPECT_EQ(previewSides, c.previews);
    }
}

TEST(ImageAppIconRender, TheContainersHoldTheirPlannedPictures) {
    const auto rendered = ImageAppIconRender::renderIconSet(source(64, 64), fullSet, RGBAColor(1, 1, 1, 1));
    ASSERT_TRUE(rendered.has_value());
    const ImagePackEncoded* ico = fileNamed(rendered->files, "favicon/favicon.ico");
    ASSERT_NE(ico, nullptr);
    // The sizes are read back from the container's own bytes, so this checks what was written and
    // not what was planned.
    EXPECT_EQ(ImageICOWriter::entrySizes(ico->data), (std::vector<std::int64_t>{16, 32, 48}));
    const ImagePackEncoded* icns = fileNamed(rendered->files, "macOS/AppIcon.icns");
    ASSERT_NE(icns, nullptr);
    const auto types = ImageICNSWriter::entryTypes(icns->data);
    ASSERT_TRUE(types.has_value());
    // Each known entry type must be present, so the expected number grows by itself when a type is
    // added to the list.
    EXPECT_EQ(types->size(), ImageICNSEntryTypes::allCases.size());
    const ImagePackEncoded* manifest = fileNamed(rendered->files, "favicon/site.webmanifest");
    ASSERT_NE(manifest, nullptr);
    const std::string text(manifest->data.begin(), manifest->data.end());
    // The name and colour given to the options must arrive in the text unchanged, so the expected
    // manifest is built from the same two values.
    EXPECT_EQ(text, ImageIconSetPlan::webManifest("My App", "#FFFFFF"));
}

TEST(ImageAppIconRender, TheSourceCheckWarnsAboutCropsAndUpscalingAndRefusesEmptyPictures) {
    struct Case {
        int width, height;
        // The warnings are compared in order, crop before upscaling, because the size judged for
        // upscaling is the side left after cropping. 2000 × 1500 leaves 1500 and needs no second
        // warning; 30 × 20 leaves 20 and gets both.
        std::vector<std::string> warnings;
        std::optional<std::string> error;
    };
    const std::vector<Case> cases = {
        {1024, 1024, {}, std::nullopt},
        {2000, 1500, {"The image is 2000 × 1500, not square: it will be centre-cropped to 1500 px."}, std::nullopt},
        {600, 600, {"Use a 1024 × 1024 px source: 600 px will be upscaled for the largest icons and look soft."}, std::nullopt},
        {30, 20,
         {"The image is 30 × 20, not square: it will be centre-cropped to 20 px.",
          "Use a 1024 × 1024 px source: 20 px will be upscaled for the largest icons and look soft."},
         std::nullopt},
        {0, 0, {}, "The image has no pixels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A null image stands for the picture without pixels. It is the one row that fails
        // outright; the others only warn and still succeed.
        QImage picture = c.width > 0 ? source(c.width, c.height) : QImage();
        // No targets: the check still runs, nothing is drawn.
        const auto rendered = ImageAppIconRender::renderIconSet(picture, options({}), RGBAColor(1, 1, 1, 1));
        if (c.error) {
            ASSERT_FALSE(rendered.has_value());
            EXPECT_EQ(rendered.error().message, *c.error);
            // A failed result has no value, so the checks below must not be reached for it.
            continue;
        }
        ASSERT_TRUE(rendered.has_value());
        EXPECT_EQ(rendered->warnings, c.warnings);
        EXPECT_TRUE(rendered->files.empty());
        EXPECT_TRUE(rendered->previews.empty());
    }
}

TEST(ImageAppIconRender, AnOblongSourceIsCroppedToItsCentreSquare) {
    const auto rendered = ImageAppIconRender::renderIconSet(source(90, 30), options({ImageIconTarget::favicon}),
                                                            RGBAColor(1, 1, 1, 1));
    ASSERT_TRUE(rendered.has_value());
    // The crop takes the middle 30 × 30 pixels, which are then scaled to 32. The at call throws if
    // that side is missing, so the test can't pass on a default image.
    const QImage picture = rendered->previews.at(32).image;
    // Only the green middle third survives: red at either edge means the
    // picture was squeezed rather than cropped.
    for (QPoint point : {QPoint(0, 16), QPoint(31, 16), QPoint(16, 16)}) {
        SCOPED_TRACE(point.x());
        const QColor colour = picture.pixelColor(point);
        // Limits rather than exact colours, as scaling may blend neighbouring pixels a little.
        EXPECT_LT(colour.red(), 40);
        EXPECT_GT(colour.green(), 160);
    }
}

TEST(ImageAppIconRender, OnlyTheOpaqueFilesAreFlattenedOntoTheBackground) {
    // Through a PNG file, as the screen reads it: the decoder's own pixel
    // format must keep its transparency through every scaling.
    QImage clear(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until filled, so the transparency has to be written
    // explicitly.
    clear.fill(Qt::transparent);
    ImageBatchInput input;
    input.name = QStringLiteral("clear.png");
    input.data = pngOf(clear);
    input.bytes = input.data->size();
    // This overload takes the encoded input and decodes it first. The red background isn't in the
    // picture, so any red pixel must have come from flattening.
    const auto rendered = renderIconSet(input, fullSet, RGBAColor(1, 0, 0, 1));
    ASSERT_TRUE(rendered.has_value());
    struct Case {
        std::string name;
        bool opaque;
    };
    for (const Case& c : {Case{"favicon/apple-touch-icon.png", true}, Case{"iOS/AppIcon.appiconset/AppIcon-1024.png", true},
                          Case{"favicon/favicon-32x32.png", false}, Case{"macOS/AppIcon.appiconset/icon_512x512@2x.png", false}}) {
        SCOPED_TRACE(c.name);
        const ImagePackEncoded* file = fileNamed(rendered->files, c.name);
        ASSERT_NE(file, nullptr);
        const QColor pixel = decoded(*file).pixelColor(5, 5);
        if (c.opaque) {
            // Exact equality works here because the picture is wholly transparent, so nothing but
            // the background is left after flattening.
            EXPECT_EQ(pixel, QColor(255, 0, 0));
        } else {
            EXPECT_EQ(pixel.alpha(), 0);
        }
    }
    // The previews stay clear even at sides whose file is flattened, such as 180, so they must not
    // be taken from the finished opaque files.
    for (const auto& [side, preview] : rendered->previews)
        EXPECT_EQ(preview.image.pixelColor(0, 0).alpha(), 0) << side;
}

TEST(ImageAppIconRender, AFileThatIsNoPictureEndsTheRenderingWithItsName) {
    ImageBatchInput input;
    input.name = QStringLiteral("name.png");
    // The bytes are present but decode to nothing, which tests the decoding step rather than a
    // failed read. One such input ends the rendering as a whole, with no partial set.
    input.data = QByteArray("not a picture at all");
    input.bytes = input.data->size();
    const auto rendered = renderIconSet(input, fullSet, RGBAColor(1, 1, 1, 1));
    ASSERT_FALSE(rendered.has_value());
    EXPECT_NE(rendered.error().message.find("“name.png”"), std::string::npos) << rendered.error().message;
}

TEST(ImageAppIconRender, MissingRenditionsAreNamedBySide) {
    // With an empty map any side is missing. The error names the side that was asked for, so a gap
    // between the plan and the renditions can be traced.
    const auto found = ImageAppIconRender::rendition(64, {});
    ASSERT_FALSE(found.has_value());
    EXPECT_EQ(found.error().message, "Missing 64 px rendition.");
}

QString readText(const QString& path) {
    QFile file(path);
    // An expectation and not an assertion, because a function that returns a value can't use the
    // latter. If the file won't open, the failure is recorded and the text comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Names that are taken get a number, and the texts that refer to those files have to follow.
// Otherwise the second manifest and catalogues would point at the first export's pictures.
TEST(ImageAppIconRender, ASecondExportIntoTheSameFolderDescribesItsOwnFiles) {
    const auto rendered = ImageAppIconRender::renderIconSet(source(64, 64), fullSet, RGBAColor(1, 1, 1, 1));
    ASSERT_TRUE(rendered.has_value());
    QTemporaryDir dir;
    // Only a path at this point; the first export creates the folder.
    const QDir set(QDir(dir.path()).filePath("logo Icons"));

    const auto first = ImageAppIconRender::writeIconSet(rendered->files, dir.path(), "logo Icons");
    ASSERT_TRUE(first.has_value()) << first.error().message;
    EXPECT_EQ(first->size(), 22);
    const QString firstManifest = readText(set.filePath("favicon/site.webmanifest"));
    const QString firstContents = readText(set.filePath("macOS/AppIcon.appiconset/Contents.json"));
    EXPECT_EQ(firstManifest.toStdString(), ImageIconSetPlan::webManifest("My App", "#FFFFFF"));
    EXPECT_EQ(firstContents.toStdString(), ImageIconSetPlan::macContentsJSON());

    // The same rendered files are written again, so whatever differs in the second set comes from
    // the writing step and not from a new rendering.
    const auto second = ImageAppIconRender::writeIconSet(rendered->files, dir.path(), "logo Icons");
    ASSERT_TRUE(second.has_value()) << second.error().message;
    EXPECT_EQ(second->size(), 22);
    // The first set is untouched.
    EXPECT_EQ(readText(set.filePath("favicon/site.webmanifest")), firstManifest);
    EXPECT_EQ(readText(set.filePath("macOS/AppIcon.appiconset/Contents.json")), firstContents);

    struct Reference {
        QString file;    // the second set's text file
        QString refers;  // a text it must hold
        QString stale;   // a text it must no longer hold
    };
    // The web texts hold URLs, so the space before the number is written as %20, while the
    // catalogues hold plain file names with a real space. The number goes before the extension and
    // after any @2x, as in "icon_512x512@2x 2.png".
    const std::vector<Reference> references = {
        {"favicon/site 2.webmanifest", "\"/android-chrome-192x192%202.png\"", "\"/android-chrome-192x192.png\""},
        {"favicon/site 2.webmanifest", "\"/android-chrome-512x512%202.png\"", "\"/android-chrome-512x512.png\""},
        {"favicon/favicon-snippet 2.html", "\"/favicon%202.ico\"", "\"/favicon.ico\""},
        {"favicon/favicon-snippet 2.html", "\"/apple-touch-icon%202.png\"", "\"/apple-touch-icon.png\""},
        {"favicon/favicon-snippet 2.html", "\"/site%202.webmanifest\"", "\"/site.webmanifest\""},
        {"macOS/AppIcon.appiconset/Contents 2.json", "\"icon_16x16 2.png\"", "\"icon_16x16.png\""},
        {"macOS/AppIcon.appiconset/Contents 2.json", "\"icon_512x512@2x 2.png\"", "\"icon_512x512@2x.png\""},
        {"iOS/AppIcon.appiconset/Contents 2.json", "\"AppIcon-1024 2.png\"", "\"AppIcon-1024.png\""},
    };
    for (const Reference& r : references) {
        SCOPED_TRACE(r.file.toStdString() + " " + r.refers.toStdString());
        const QString text = readText(set.filePath(r.file));
        EXPECT_TRUE(text.contains(r.refers)) << text.toStdString();
        // The quotation marks are part of each searched text, so an old name matches only as a
        // complete reference.
        EXPECT_FALSE(text.contains(r.stale)) << text.toStdString();
    }
    // Every picture a second catalogue names exists beside it.
    const QString contents = readText(set.filePath("macOS/AppIcon.appiconset/Contents 2.json"));
    static const QRegularExpression filename(QStringLiteral("\"filename\" : \"([^\"]+)\""));
    int named = 0;
    // The match advances in the loop body, where next is called, and the loop header only counts.
    for (auto match = filename.globalMatch(contents); match.hasNext(); ++named)
        EXPECT_TRUE(QFile::exists(set.filePath("macOS/AppIcon.appiconset/" + match.next().captured(1))));
    // Five sizes in two scales make ten pictures. Without this count, a pattern that matched
    // nothing would let the loop pass without checking a file.
    EXPECT_EQ(named, 10);
}

TEST(ImageAppIconText, StatusAndEmptyStatesFollowTheSet) {
    // The two files hold 600 and 400 bytes, so the status has to add them up to the 1000 that is
    // labelled below.
    const std::vector<ImagePackEncoded> files = {{"a.png", Bytes(600, 1), {16, 16}, ImageFileFormat::png},
                                                 {"b.png", Bytes(400, 1), {32, 32}, ImageFileFormat::png}};
    EXPECT_EQ(ImageAppIconText::statusText(std::nullopt, {}), QString());
    EXPECT_EQ(ImageAppIconText::statusText(std::nullopt, files), QStringLiteral("2 files · ") +
                                                                   QString::fromStdString(ImageBytes::label(1000)));
    // A message about the last export takes the place of the file count, even though there are
    // files to count.
    EXPECT_EQ(ImageAppIconText::statusText(QStringLiteral("Exported 22 files to “logo Icons”."), files),
              QStringLiteral("Exported 22 files to “logo Icons”."));

    struct Empty {
        bool hasPicture, working;
        const char* title;
    };
    // Without a picture the title is the same whether or not work is running. With one, a finished
    // run that still has no files can only mean that no set was chosen.
    for (const Empty& e : {Empty{false, false, "The icon files appear here"}, Empty{false, true, "The icon files appear here"},
                           Empty{true, true, "Rendering…"}, Empty{true, false, "Choose at least one icon set"}})
        EXPECT_EQ(ImageAppIconText::emptyTitle(e.hasPicture, e.working), QString::fromUtf8(e.title));

    // When both errors are present the first argument wins, and the second is not appended.
    EXPECT_EQ(ImageAppIconText::errorText(QStringLiteral("a"), QStringLiteral("b")), "a");
    EXPECT_EQ(ImageAppIconText::errorText(std::nullopt, QStringLiteral("b")), "b");
    EXPECT_EQ(ImageAppIconText::errorText(std::nullopt, std::nullopt), QString());
}

TEST(ImageAppIconText, RowsAndFolderNames) {
    struct Detail {
        std::string name;
        std::int64_t side;
        const char* detail;
    };
    for (const Detail& d : {Detail{"favicon/apple-touch-icon.png", 180, "180 px"}, Detail{"favicon/favicon.ico", 0, "ICO"},
                            Detail{"macOS/AppIcon.icns", 0, "ICNS"}, Detail{"favicon/site.webmanifest", 0, "WEBMANIFEST"},
                            Detail{"favicon/favicon-snippet.html", 0, "HTML"},
                            Detail{"iOS/AppIcon.appiconset/Contents.json", 0, "JSON"}}) {
        // The format is PNG in each row, so a detail like "ICO" or "HTML" can only come from the
        // name's extension. A side above 0 is shown in pixels instead.
        const ImagePackEncoded file{d.name, {}, {d.side, d.side}, ImageFileFormat::png};
        EXPECT_EQ(ImageAppIconText::fileDetail(file), QString::fromUtf8(d.detail)) << d.name;
    }
    // The extension is dropped before " Icons" is added. Without a picture name there is a fixed
    // folder name to fall back on.
    EXPECT_EQ(ImageAppIconText::exportFolderName(QStringLiteral("logo.png")), "logo Icons");
    EXPECT_EQ(ImageAppIconText::exportFolderName(std::nullopt), "App Icons");
    EXPECT_EQ(ImageAppIconText::exported(22, "logo Icons"), QStringLiteral("Exported 22 files to “logo Icons”."));
}

TEST(ImageAppIconState, BackgroundTextThatIsNoColourFillsWhite) {
    // The last two digits are the alpha: 80 in hex is 128, so the value is 128 / 255, about 0.502.
    EXPECT_EQ(iconBackgroundColor("#FF000080").red, 1.0);
    EXPECT_NEAR(iconBackgroundColor("#FF000080").alpha, 128.0 / 255.0, 1e-9);
    // Text that can't be read as a colour gives opaque white instead of an error, so rendering can
    // go on while someone is still typing.
    const RGBAColor white = iconBackgroundColor("not a colour");
    EXPECT_EQ(white.red, 1.0);
    EXPECT_EQ(white.green, 1.0);
    EXPECT_EQ(white.blue, 1.0);
    EXPECT_EQ(white.alpha, 1.0);
}

struct StateFixture {
    // The state refers to the pool, so the pool is declared first and destroyed last.
    LiveComputePool pool;
    ImageAppIconState state{pool, 0ms};
    // A destructor's body runs before its members are destroyed, so work still in the pool
    // finishes while the state is alive.
    ~StateFixture() { pool.waitForDone(); }
};

TEST(ImageAppIconState, APictureRendersTheFullSetAndTogglesChangeIt) {
    StateFixture f;
    EXPECT_TRUE(f.state.files().empty());
    EXPECT_EQ(f.state.appName(), "My App");
    EXPECT_EQ(f.state.background(), "#FFFFFF");
    f.state.batch().add(pngOf(source(40, 40)), QStringLiteral("logo.png"));
    // The result arrives through the event loop, so the test keeps it running until the list is
    // full or 20 seconds have passed. Reading the files right after adding the picture would find
    // none.
    QTRY_COMPARE_WITH_TIMEOUT(f.state.files().size(), std::size_t(22), 20000);
    EXPECT_FALSE(f.state.working());
    // 40 × 40 is square, so there is no crop warning beside the one for upscaling.
    EXPECT_EQ(f.state.warnings().size(), 1);  // upscaling
    ASSERT_NE(f.state.shownPreview(), nullptr);
    EXPECT_EQ(f.state.shownPreview()->image.width(), 1024);

    f.state.setFavicon(false);
    f.state.setMacOS(false);
    f.state.setIOS(false);
    // Both conditions are needed: three changes start runs of their own, and the list must be
    // empty with none of them still working.
    QTRY_VERIFY_WITH_TIMEOUT(f.state.files().empty() && !f.state.working(), 20000);
    f.state.setIOS(true);
    QTRY_COMPARE_WITH_TIMEOUT(f.state.files().size(), std::size_t(2), 20000);
    EXPECT_EQ(f.state.files()[0].fileName, "iOS/AppIcon.appiconset/AppIcon-1024.png");

    f.state.batch().clear();
    // Clearing takes effect at once, so these checks don't wait. A version that waited for a run
    // to end would fail here.
    EXPECT_TRUE(f.state.files().empty());
    EXPECT_TRUE(f.state.previews().empty());
    EXPECT_TRUE(f.state.warnings().isEmpty());
    EXPECT_FALSE(f.state.working());
}

TEST(ImageAppIconState, OnlyTheLastOfQuickChangesPublishes) {
    LiveComputePool pool;
    // The fixture isn't used because it sets no delay. With 50 ms, the edits below follow one
    // another before the first can start rendering.
    ImageAppIconState state(pool, 50ms);
    state.batch().add(pngOf(source(32, 32)), QStringLiteral("logo.png"));
    state.setFavicon(false);
    state.setMacOS(false);
    const quint64 before = state.runCount();
    for (const char* name : {"D", "De", "Dem", "Demo"}) state.setAppName(QString::fromUtf8(name));
    // The counter goes up with each change, including those whose run is overtaken, so four edits
    // add four although only the last is published.
    EXPECT_EQ(state.runCount(), before + 4);
    // The name shows up in the manifest, which belongs to the favicon set switched off above, so
    // that set is turned on again to make the result readable.
    state.setFavicon(true);
    QTRY_VERIFY_WITH_TIMEOUT(!state.files().empty() && !state.working(), 20000);
    const ImagePackEncoded* manifest = fileNamed(state.files(), "favicon/site.webmanifest");
    ASSERT_NE(manifest, nullptr);
    EXPECT_NE(std::string(manifest->data.begin(), manifest->data.end()).find("\"name\": \"Demo\""), std::string::npos);
    // There is no fixture destructor here to do this, and runs that were overtaken may still be in
    // the pool when the locals are destroyed.
    pool.waitForDone();
}

TEST(ImageAppIconState, APictureThatCantBeReadEmptiesTheFilesAndSaysWhy) {
    StateFixture f;
    // The bytes begin like a GIF but hold no image, so the name and the first bytes look right and
    // the failure comes from decoding.
    f.state.batch().add(QByteArray("GIF89a broken"), QStringLiteral("broken.gif"));
    QTRY_VERIFY_WITH_TIMEOUT(f.state.error().has_value(), 20000);
    EXPECT_TRUE(f.state.files().empty());
    EXPECT_FALSE(f.state.working());
}

TEST(ImageAppIconState, ExportWritesTheSetIntoTheNamedSubfolderAndReportsIt) {
    // Answers the folder question in place of a real dialog and records the wording it was asked
    // with. It has to exist before the export is requested.
    testing::TestPanels panels;
    QTemporaryDir dir;
    panels.chosenFolder = dir.path();
    StateFixture f;
    f.state.batch().add(pngOf(source(32, 32)), QStringLiteral("logo.png"));
    // The export writes the files that are already rendered, so it must not be asked for before
    // they are there.
    QTRY_COMPARE_WITH_TIMEOUT(f.state.files().size(), std::size_t(22), 20000);
    f.state.chooseExport();
    EXPECT_EQ(panels.folderPrompt, "Export");
    EXPECT_EQ(panels.folderMessage, "Choose a folder. Existing files are never overwritten.");
    // Writing happens away from the call that starts it, and the message marks its end. The
    // folders are looked for only after that.
    QTRY_VERIFY_WITH_TIMEOUT(f.state.batch().message().has_value(), 20000);
    EXPECT_EQ(f.state.batch().message(), QStringLiteral("Exported 22 files to “logo Icons”."));
    // The last export names the subfolder, not the folder chosen in the panel, so that it leads
    // straight to the files.
    EXPECT_EQ(f.state.batch().lastExport(), QStringList{QDir(dir.path()).filePath("logo Icons")});
    for (const char* folder : {"favicon", "macOS", "iOS"})
        EXPECT_TRUE(QDir(QDir(dir.path()).filePath("logo Icons")).exists(folder)) << folder;
}

TEST(ImageAppIconState, AnExportThatCantWriteSetsTheError) {
    StateFixture f;
    f.state.batch().add(pngOf(source(32, 32)), QStringLiteral("logo.png"));
    QTRY_COMPARE_WITH_TIMEOUT(f.state.files().size(), std::size_t(22), 20000);
    QTemporaryDir dir;
    // The path is the one the export wants as its folder. A plain file there makes creating that
    // folder fail without relying on permissions.
    QFile blocker(QDir(dir.path()).filePath("logo Icons"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should go
    blocker.close();
    // Goes past the panel with a given folder, as only the writing is tested here.
    f.state.exportTo(dir.path(), "logo Icons");
    QTRY_VERIFY_WITH_TIMEOUT(f.state.error().has_value(), 20000);
    EXPECT_FALSE(f.state.batch().message().has_value());
    // A failed export leaves the rendered files in place, so another folder can be tried without
    // rendering again.
    EXPECT_EQ(f.state.files().size(), std::size_t(22));
}

}  // namespace
}  // namespace tinkerdesk
