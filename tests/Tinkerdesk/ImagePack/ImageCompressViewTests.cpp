// The image compressor's screen: built through the router over the window's
// model, the empty drop zone, a run's outputs in the comparison and status
// line, the target hint that starts no run, the comparison switch that
// changes nothing else, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/AdaptiveSplit.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/ImagePack/ImageCompressText.h"
#include "Tinkerdesk/ImagePack/ImageCompressView.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImagePackScreens.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Images/ImageBytes.h"

namespace tinkerdesk {
namespace {

using Mode = ImageCompressState::Mode;
using Compare = ImageCompressState::Compare;

// Draws a colour gradient with repeatable noise and encodes it as a JPEG. The same size and seed
// give the same pixels on each call, and a different seed changes the noise. The result is an
// empty array when the encoder fails.
QByteArray photoJPEG(int width, int height, int seed = 1) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = static_cast<quint32>(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The top six bits of the 32-bit state give noise from 0 to 63; the multiplication
            // before it wraps, as unsigned arithmetic does.
            const int noise = static_cast<int>(state >> 26);
            // The mask wraps values past 255 instead of clamping them. At width 96, x = 95 gives
            // 95 * 255 / 96 = 252, and noise of 10 makes 262, which is stored as 6.
            image.setPixel(x, y, qRgb((x * 255 / width + noise) & 255, (y * 255 / height + noise) & 255, 140));
        }
    auto bytes = ImagePackCodec::encodeImage(image, ImageFileFormat::jpeg, 0.97, {});
    return bytes ? QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()))
                 : QByteArray();
}

// A state on a pool of its own without the 200 ms wait, its images' details
// loaded in place.
struct Fixture {
    // Declared before the state, which is built with it; members are destroyed in reverse order,
    // so the pool outlives the state.
    LiveComputePool pool;
    ImageCompressState state{pool, std::chrono::milliseconds(0)};

    ~Fixture() { settle(); }
    // Waits for the workers first and delivers events last, so whatever the finished work posted
    // is handled before this returns. The destructor calls it while the pool and the state still
    // exist.
    void settle() {
        pool.waitForDone();
        imageDetailsPool().waitForDone();
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
    void add(const QString& name, int width = 96, int height = 64, int seed = 1) {
        state.batch().add(photoJPEG(width, height, seed), name);
    }
    // Polls for up to 20 seconds until the selected item has a finished result and the view holds
    // its decoded picture; false means the time ran out. Each check settles again, because
    // handling one result can start more work, and it looks the item up afresh instead of keeping
    // a pointer across events.
    bool compressed(ImageCompressView& view) {
        return QTest::qWaitFor(
            [&] {
                settle();
                const ImageBatchItem* item = state.batch().selectedItem();
                // Outputs alone prove little, since those of an earlier run can still be there, so
                // the item and the batch must both be idle too.
                return item && !item->outputs.empty() && !item->working && !state.batch().progress() &&
                       view.compareView()->compressed().has_value();
            },
            20000);
    }
};

TEST(ImageCompressView, TheRouterBuildsItOverTheWindowsBatch) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::imageCompress, context));
    auto* view = qobject_cast<ImageCompressView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Compares addresses: the screen has to work on the very batch the window's states hold, not
    // on an equal copy.
    EXPECT_EQ(imagePackBatch(Tool::imageCompress, packStates(*model)), &view->state().batch());
    // The key is the tool's name, a dot and the type's name without its namespace.
    EXPECT_EQ(PackStates::customKey(Tool::imageCompress, "tinkerdesk::ImageCompressState"),
              "imageCompress.ImageCompressState");

    // A fresh screen: the drop zone, Quality at 75 %, default options, split at half.
    EXPECT_TRUE(view->showsDropZone());
    EXPECT_EQ(view->modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(view->modeTabs()->title(1), "Target Size");
    EXPECT_FALSE(view->qualitySlider()->isHidden());
    EXPECT_TRUE(view->targetField()->isHidden());
    EXPECT_EQ(view->qualitySlider()->valueLabel()->text(), "Quality 75%");
    EXPECT_EQ(view->optionsMenu()->changed(), 0);
    EXPECT_EQ(view->compareTabs()->selectedIndex(), 0);
    EXPECT_EQ(view->compareView()->split(), 0.5);
    EXPECT_FALSE(view->exportButton()->isEnabled());
    EXPECT_FALSE(view->compareHeader()->detail());
    const QStringList entries = view->optionsMenu()->entries();
    EXPECT_TRUE(entries.contains("[x] Same as Original")) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries.contains("[ ] Keep Metadata")) << entries.join(" | ").toStdString();

    // The screen made again finds the same state.
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::imageCompress, context));
    // The first screen is still alive here, so both views share one state object.
    EXPECT_EQ(&qobject_cast<ImageCompressView*>(again.get())->state(), &view->state());
}

TEST(ImageCompressView, ARunFillsTheComparisonHeaderAndStatus) {
    Fixture f;
    ImageCompressView view(f.state);
    f.add("photo.jpg", 120, 80);
    ASSERT_TRUE(f.compressed(view));
    EXPECT_FALSE(view.showsDropZone());
    EXPECT_FALSE(view.comparePane()->isHidden());
    const ImageBatchItem& item = *f.state.batch().selectedItem();
    EXPECT_EQ(item.note, "quality 75%");
    // The expected text is worked out from the item's real sizes, so the check doesn't depend on
    // how many bytes the encoder produces.
    EXPECT_EQ(view.compareHeader()->detail(),
              QString::fromStdString(ImageBytes::change(item.bytes, item.outputBytes())));
    EXPECT_TRUE(view.exportButton()->isEnabled());
    ASSERT_TRUE(view.compareView()->original());
    EXPECT_EQ(view.compareView()->original()->size(), QSize(120, 80));
    ASSERT_TRUE(view.compressedCanvas()->image());

    // Switching the comparison neither restarts the run nor decodes again.
    const auto key = view.previews().lastKey();
    // The QPointer turns null if the run is deleted, so the comparison below never reads a
    // dangling address.
    const QPointer<ImageBatchRun> run = view.run();
    f.state.setCompare(Compare::sideBySide);
    EXPECT_EQ(view.run(), run.data());
    EXPECT_EQ(view.previews().lastKey(), key);
    EXPECT_EQ(view.originalCanvas()->accessibleName(), "Original preview");
    ASSERT_TRUE(f.compressed(view));

    // Any option in the key supersedes the run.
    f.state.setQuality(0.5);
    // Checked before the comparison below, which a view with no run at all could also pass.
    ASSERT_NE(view.run(), nullptr);
    EXPECT_NE(view.run(), run.data());
    ASSERT_TRUE(f.compressed(view));
    EXPECT_EQ(f.state.batch().selectedItem()->note, "quality 50%");

    // Options count in the menu's title.
    f.state.setFormat(ImageFileFormat::png);
    EXPECT_EQ(view.optionsMenu()->changed(), 1);
    f.state.setKeepMetadata(true);
    EXPECT_EQ(view.optionsMenu()->changed(), 2);
    ASSERT_TRUE(f.compressed(view));
}

TEST(ImageCompressView, AnUnusableTargetShowsTheHintAndKeepsTheOutputs) {
    Fixture f;
    ImageCompressView view(f.state);
    f.add("photo.jpg");
    ASSERT_TRUE(f.compressed(view));
    // Takes a copy, so the later comparison is against the outputs as they were before the mode
    // changed.
    const auto outputs = f.state.batch().selectedItem()->outputs;

    f.state.setMode(Mode::target);
    EXPECT_FALSE(view.targetField()->isHidden());
    EXPECT_TRUE(view.qualitySlider()->isHidden());
    // The key lands after the default text "200 KB", which stops it from being a usable size.
    QTest::keyClicks(view.targetField(), "x");  // "200 KBx"
    EXPECT_EQ(f.state.target(), "200 KBx");
    EXPECT_EQ(view.run(), nullptr);
    // Lets any work already under way finish first, so the check below would notice outputs
    // replaced late.
    f.settle();
    EXPECT_EQ(f.state.batch().selectedItem()->outputs, outputs);
    const StatusLineContent shown = statusLineContent(view.statusLine()->values());
    EXPECT_EQ(shown.text, ImageCompressText::targetHint);
    EXPECT_EQ(shown.kind, StatusLineContent::Kind::error);

    // Without clearing, the new text would be added to "200 KBx" and stay unusable.
    view.targetField()->clear();
    QTest::keyClicks(view.targetField(), "1.5 MB");
    EXPECT_NE(view.run(), nullptr);
    ASSERT_TRUE(f.compressed(view));
    EXPECT_NE(statusLineContent(view.statusLine()->values()).text, ImageCompressText::targetHint);
}

// --- Snapshots

void snapshot(const QString& name, const std::function<void(Fixture&)>& setUp) {
    SCOPED_TRACE(name.toStdString());
    const QString folder = testing::snapshotFolder();
    Fixture f;
    ImageCompressView view(f.state);
    // A fixed locale keeps number formatting the same on machines with other regional settings.
    view.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    f.add("IMG_0042.jpg", 320, 200, 3);
    f.add("IMG_0043.jpg", 200, 300, 4);
    ASSERT_TRUE(f.compressed(view));
    setUp(f);
    f.settle();
    const QSize size(960, 600);
    view.setFixedSize(size);
    view.show();
    ASSERT_TRUE(waitUntilShown(&view));
    // Also holds for the target hint, where no new run starts: the first run's outputs are kept
    // and the batch is idle.
    ASSERT_TRUE(f.compressed(view));
    testing::renderBothThemes(&view, size, name, folder);
}

TEST(ImageCompressView, SnapshotsInLightAndDark) {
    snapshot("image-compress-split", [](Fixture&) {});
    snapshot("image-compress-side-by-side", [](Fixture& f) { f.state.setCompare(Compare::sideBySide); });
    snapshot("image-compress-target-hint", [](Fixture& f) {
        f.state.setMode(Mode::target);
        // "abc" is no size, so the picture shows the hint together with the earlier outputs.
        f.state.setTarget("abc");
    });
}

}  // namespace
}  // namespace tinkerdesk
