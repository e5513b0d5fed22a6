// The app icon and metadata screens through the router: what a fresh screen
// shows, the set and its warnings, the filter and the location, and
// snapshots in both themes.

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/ImagePack/ImageAppIconView.h"
#include "Tinkerdesk/ImagePack/ImageEXIFView.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "ImagePackTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// PNG bytes of a transparent picture with an opaque block over the middle half of each side. At
// 300 × 200 the block covers x 75 to 224 and y 50 to 149.
QByteArray pngOf(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A QImage made from a size and format starts with uninitialised pixels, so the fill has to
    // come before the block is drawn.
    image.fill(Qt::transparent);
    for (int y = height / 4; y < height * 3 / 4; ++y)
        for (int x = width / 4; x < width * 3 / 4; ++x) image.setPixelColor(x, y, QColor(40, 120, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds one tool screen through the router on a model of its own, so tests do not see each
// other's state. The screen owns the view; view is a borrowed pointer, null when the router made
// another class, which is why tests assert it first. The model is declared before the screen
// because the screen works on its states.
template <class View>
struct Screen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> screen;
    View* view = nullptr;

    explicit Screen(Tool tool) {
        ToolScreenContext context;
        context.states = model.get();
        screen.reset(ToolRouter::makeToolScreen(tool, context));
        view = qobject_cast<View*>(screen.get());
    }
    // The order matters: the screen goes first because it uses the model's states, then the wait
    // lets jobs on the shared pool end. Model and environment are members, so they still exist
    // until this body is done.
    ~Screen() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
};

// A 320 × 240 JPEG of one colour that exiftool tags with a camera, an ISO
// and a position (48.8584 N, 2.2945 E).
bool writeLocatedPhoto(const fs::path& photo, QColor colour, const QString& model, const QString& iso) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    // The file has to be on disk before exiftool runs, because the tags are added to it
    // afterwards.
    writeFile(photo, *ImagePackCodec::encodeImage(image, ImageFileFormat::jpeg, 0.9, {}));
    // -n switches off print conversion, so the values are taken as plain numbers. EXIF stores
    // latitude and longitude without a sign, so the two Ref tags carry the hemisphere.
    return exiftoolWrite(photo, {"-n", "-Make=Tinker", "-Model=" + model, "-ISO=" + iso, "-GPSLatitude=48.8584",
                                 "-GPSLatitudeRef=N", "-GPSLongitude=2.2945", "-GPSLongitudeRef=E"});
}

// Adds the photo to the screen's batch and waits until its sections are read.
bool loadPhoto(ImageEXIFState& state, const fs::path& photo) {
    state.batch().add(QStringList{QString::fromStdString(photo.string())});
    // Not loading is not proof by itself, since it would also hold if no read had begun; the
    // sections show that one has finished.
    return QTest::qWaitFor([&] { return !state.loading() && !state.sections().empty(); }, 20000);
}

TEST(ImageIconExifScreens, TheFactoryKeepsOneStatePerToolUnderItsKey) {
    PackStates states;
    std::unique_ptr<QWidget> icon(imagePackView(Tool::appIcon, states));
    std::unique_ptr<QWidget> exif(imagePackView(Tool::exif, states));
    // The factory returns plain QWidget pointers, so the cast is what proves the concrete class.
    ASSERT_NE(qobject_cast<ImageAppIconView*>(icon.get()), nullptr);
    ASSERT_NE(qobject_cast<ImageEXIFView*>(exif.get()), nullptr);
    // className() includes the namespace of a class that has one, but the expected key is the
    // tool's name, a dot and the bare class name.
    EXPECT_EQ(PackStates::customKey(Tool::appIcon, ImageAppIconState::staticMetaObject.className()),
              "appIcon.ImageAppIconState");
    EXPECT_EQ(PackStates::customKey(Tool::exif, ImageEXIFState::staticMetaObject.className()), "exif.ImageEXIFState");
    // Compares addresses, not contents: the batch handed out must be the one inside the stored
    // state, or images added through one would not appear in the other.
    EXPECT_EQ(imagePackBatch(Tool::appIcon, states), &states.custom<ImageAppIconState>(Tool::appIcon).batch());
    EXPECT_EQ(imagePackBatch(Tool::exif, states), &states.custom<ImageEXIFState>(Tool::exif).batch());
    // The widgets go while states still exists, and the wait then ends pool work before states is
    // destroyed.
    icon.reset();
    exif.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(ImageAppIconView, AFreshScreenWaitsForAPictureThenListsTheSet) {
    Screen<ImageAppIconView> f(Tool::appIcon);
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->emptyState()->title(), "The icon files appear here");
    EXPECT_FALSE(f.view->exportButton()->isEnabled());
    EXPECT_FALSE(f.view->revealButton()->isEnabled());
    EXPECT_EQ(f.view->statusText(), QString());

    ImageAppIconState& state = f.view->state();
    state.batch().add(pngOf(300, 200), QStringLiteral("logo.png"));
    // The three icon sets start switched on and together make 22 files. The files are made in the
    // background, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.files().size() == 22; }, 20000));
    EXPECT_EQ(f.view->fileList()->model()->rowCount(), 22);
    EXPECT_TRUE(f.view->exportButton()->isEnabled());
    EXPECT_TRUE(f.view->statusText().startsWith("22 files · ")) << f.view->statusText().toStdString();
    // Guards the index below. The crop follows the shorter side, so 300 × 200 gives 200 px.
    ASSERT_GE(f.view->warningLabels().size(), 2u);
    EXPECT_EQ(f.view->warningLabels()[0]->text(),
              "The image is 300 × 200, not square: it will be centre-cropped to 200 px.");

    f.view->faviconToggle()->click();
    f.view->macOSToggle()->click();
    f.view->iOSToggle()->click();
    // Turning the three sets off must empty the list. Waiting for working() to end as well makes
    // sure that no run is still going.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.files().empty() && !state.working(); }, 20000));
    // The empty state names its reason: a picture is there now, so the title asks for an icon set
    // and no longer waits for files.
    EXPECT_EQ(f.view->emptyState()->title(), "Choose at least one icon set");
    EXPECT_FALSE(f.view->exportButton()->isEnabled());
}

TEST(ImageAppIconView, SnapshotsWithTheFullSetAndTheCropWarning) {
    Screen<ImageAppIconView> f(Tool::appIcon);
    ASSERT_NE(f.view, nullptr);
    ImageAppIconState& state = f.view->state();
    // 1536 × 1024 is not square either, which brings the crop warning into the snapshot.
    state.batch().add(pngOf(1536, 1024), QStringLiteral("logo.png"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.files().size() == 22 && !state.working(); }, 20000));
    const QString folder = testing::snapshotFolder();
    const QSize size(1000, 620);
    // Fixed before the screen is shown, so that it is laid out at the size it is rendered in.
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    // Checked again after showing, so that work started by the show event, if there is any, is not
    // caught half done in the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.files().size() == 22 && !state.working(); }, 20000));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "image-app-icon", folder);
}

TEST(ImageEXIFView, AFreshScreenAndAPhotoWithALocationAndAFilter) {
    // GTEST_SKIP returns from the test body, so it stands before the screen is built.
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to give the test photo its location";
    Screen<ImageEXIFView> f(Tool::exif);
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->emptyState()->title(), "Metadata appears here");
    EXPECT_FALSE(f.view->filterField()->isEnabled());
    EXPECT_FALSE(f.view->stripMenu()->isEnabled());
    EXPECT_FALSE(f.view->saveButton()->isEnabled());

    QTemporaryDir dir;
    const fs::path photo = pathIn(dir, "IMG_0042.jpg");
    ASSERT_TRUE(writeLocatedPhoto(photo, QColor(90, 140, 60), "Iso Cam", "100"));
    ImageEXIFState& state = f.view->state();
    ASSERT_TRUE(loadPhoto(state, photo));
    EXPECT_TRUE(f.view->filterField()->isEnabled());
    EXPECT_TRUE(f.view->stripLocationAction()->isEnabled());
    EXPECT_EQ(f.view->statusLine()->values().trailing, "contains location");
    // The number of tags is left open. The latitude is the one writeLocatedPhoto stored, so it has
    // made the whole way through the file.
    EXPECT_TRUE(f.view->statusSummary().contains(" tags · 48.8584")) << f.view->statusSummary().toStdString();
    // The unfiltered row count, kept as the measure for the filter checks below.
    const std::size_t all = f.view->visibleRows().size();
    EXPECT_GT(all, 3u);

    QTest::keyClicks(f.view->filterField(), "iso");
    // An empty list would let the loop below pass without checking a single row.
    ASSERT_FALSE(f.view->visibleRows().empty());
    EXPECT_LT(f.view->visibleRows().size(), all);
    // A row may match by label, value or tool tip, whatever the case. The photo offers both an ISO
    // tag and a model named "Iso Cam".
    for (const ValueRow* row : f.view->visibleRows())
        EXPECT_TRUE((row->label() + row->value() + row->toolTip()).contains("iso", Qt::CaseInsensitive))
            << row->label().toStdString();
    f.view->filterField()->setFocus();
    QTest::keyClick(f.view->filterField(), Qt::Key_Escape);
    // Escape must clear the filter in the state, not just the text in the field. The full row
    // count then shows that filtering had not lost any rows.
    EXPECT_EQ(state.filter(), QString());
    EXPECT_EQ(f.view->visibleRows().size(), all);
    QTest::keyClicks(f.view->filterField(), "zzzz");
    EXPECT_TRUE(f.view->visibleRows().empty());
    // The screen is not shown in this test, so isVisible() would be false for the label in either
    // case. isHidden() tells whether the label itself is hidden.
    EXPECT_FALSE(f.view->noMatchLabel()->isHidden());
    EXPECT_EQ(f.view->noMatchLabel()->text(), QStringLiteral("No tags match “zzzz”."));
}

TEST(ImageEXIFView, SnapshotsWithALocationAndAFilter) {
    if (exiftoolPath().isEmpty()) GTEST_SKIP() << "exiftool is needed to give the test photo its location";
    Screen<ImageEXIFView> f(Tool::exif);
    ASSERT_NE(f.view, nullptr);
    QTemporaryDir dir;
    const fs::path photo = pathIn(dir, "IMG_0042.jpg");
    ASSERT_TRUE(writeLocatedPhoto(photo, QColor(70, 110, 160), "Bench 1", "200"));
    ImageEXIFState& state = f.view->state();
    ASSERT_TRUE(loadPhoto(state, photo));
    // The shared ending of latitude and longitude, so one filter keeps both in the picture.
    QTest::keyClicks(f.view->filterField(), "tude");
    const QString folder = testing::snapshotFolder();
    const QSize size(1000, 620);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.loading(); }, 20000));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "image-exif", folder);
}

}  // namespace
}  // namespace tinkerdesk
