/*
 * Exercises the image drop zone, the file list and the action bar against a real ImageBatchState,
 * with widgets driven by synthetic events, button clicks and keys. Most tests replace the batch's
 * details loader with a small lambda, add items, call settle() to bring the loaded details back,
 * then check the item names, the row roles or the widget state. Tests about timing hold a worker
 * at a Gate, look at the half-finished state, then open the gate and wait. A gate has to be opened
 * before its test ends, because the waiting worker still uses it. The last test renders the empty
 * zone and a held run for the snapshot checks.
 */
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>

#include "../../EventLoopWaits.h"
#include "../Editor/EditorFileTestPanels.h"
#include "ImagePackTestSupport.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/ImagePack/ImagePackActions.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackListPane.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// Pictures of one colour; the colour tells them from the checkerboard.
QByteArray pngBytes(int width, int height) { return ImagePackTest::pngBytes(width, height, Qt::blue); }

// The order matters: waiting first lets the workers finish and post their results, and delivering
// afterwards applies them on this thread. The other way round, a result posted after the delivery
// would stay in the queue.
void settle() {
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
}

// Builds batch work that ignores its input and returns one output of 100 'x' bytes, so sizes in
// the tests are predictable. With a gate, item n reports to it before producing anything, and the
// gate is held by pointer, so it must outlive the run. The cancellation token is ignored too, so
// cancelling doesn't release an item held at the gate.
ImageBatchWork outputWork(Gate* gate = nullptr) {
    return [gate](const ImageBatchInput&, int n, const CancellationToken&) -> Expected<ImageBatchResult, ImagePackError> {
        if (gate) gate->pass(n);
        ImageBatchResult result;
        result.outputs.push_back({"out.png", Bytes(100, 'x'), {1, 1}, ImageFileFormat::png});
        return result;
    };
}

// --- Drops

TEST(ImageDrop, FilesFirstThenImageBytesElseNothing) {
    // The folder holds IMG_10 and IMG_2 because a plain text sort puts IMG_10 first. The folder
    // case below expects IMG_2 first, which takes a numeric-aware order.
    QTemporaryDir dir;
    const QString a = writeBytes(QDir(dir.path()), "a.png", pngBytes(2, 2));
    const QString b = writeBytes(QDir(dir.path()), "b.png", pngBytes(3, 3));
    QDir(dir.path()).mkdir("folder");
    writeBytes(QDir(dir.filePath("folder")), "IMG_10.png", pngBytes(1, 1));
    writeBytes(QDir(dir.filePath("folder")), "IMG_2.png", pngBytes(1, 1));

    // The one flag serves two checks: what offersImages says about the data and what deliver
    // returns after trying to add it.
    struct Case {
        const char* name;
        std::function<void(QMimeData&)> fill;
        bool offers;
        QStringList added;
    };
    // The lambdas capture the paths and the folder by reference, which works because the table is
    // used up before they go out of scope.
    const Case cases[] = {
        {"two files", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}); }, true,
         {"a.png", "b.png"}},
        {"a folder", [&](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(dir.filePath("folder"))}); }, true,
         {"IMG_2.png", "IMG_10.png"}},
        {"a file beside image bytes is taken as the file",
         [&](QMimeData& d) {
             // Both forms are present, as when an application offers a file together with its
             // pixels. Expecting one name shows that the bytes aren't added as a second item.
             d.setUrls({QUrl::fromLocalFile(a)});
             d.setData("image/png", pngBytes(5, 5));
         },
         true, {"a.png"}},
        {"a browser picture: a web address and bytes",
         [&](QMimeData& d) {
             // This address isn't a local file, so the drop falls back to the image bytes. The
             // item is then called "Dropped Image.png" and not "cat.png".
             d.setUrls({QUrl("https://example.com/cat.png")});
             d.setData("image/png", pngBytes(5, 5));
         },
         true, {"Dropped Image.png"}},
        {"a web address alone", [&](QMimeData& d) { d.setUrls({QUrl("https://example.com/cat.png")}); }, false, {}},
        {"text alone", [&](QMimeData& d) { d.setText(a); }, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageBatchState batch(true);
        // Empty details keep decoding out of the test, since names are all that is compared.
        batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
        QMimeData data;
        c.fill(data);
        EXPECT_EQ(ImageDrop::offersImages(data), c.offers);
        EXPECT_EQ(ImageDrop::deliver(batch, data), c.offers);
        EXPECT_EQ(names(batch), c.added);
        // Lets the loads started by the drop finish while this round's batch still exists.
        settle();
    }
}

// Sends the drag events straight to the widget, so no real pointer or drag session is needed. A
// drag of plain text must be refused without highlighting the zone; one with a file is accepted
// and highlights it, and the drop clears the highlight again.
TEST(ImageDrop, ADragOverTheZoneTargetsItAndTheDropAdds) {
    QTemporaryDir dir;
    const QString a = writeBytes(QDir(dir.path()), "a.png", pngBytes(2, 2));
    ImageBatchState batch(true);
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    ImageDropZone zone(batch, "photo", "Drop images here", "Or open them");
    EXPECT_EQ(zone.accessibleName(), "Drop images here. Or open them");
    QMimeData words;
    words.setText("just words");
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zone, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(zone.isTargeted());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zone, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(zone.isTargeted());
    // Carries the same data as the enter event, as a real drag would.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&zone, &drop);
    EXPECT_FALSE(zone.isTargeted());
    EXPECT_EQ(names(batch), QStringList{"a.png"});
    settle();
}

// The folder button follows the batch's kind: a batch that takes several images has one, a
// single-image batch gets a null pointer. The test panels answer the folder question, so no dialog
// opens.
TEST(ImageDropZone, SeveralImagesMayBeChosenAsAFolder) {
    testing::TestPanels panels;
    QTemporaryDir dir;
    // Written out of order and beside a text file, so the expected a.png, b.png shows both the
    // sorting and the skipping of files that aren't images.
    writeBytes(QDir(dir.path()), "b.png", pngBytes(2, 2));
    writeBytes(QDir(dir.path()), "a.png", pngBytes(2, 2));
    writeBytes(QDir(dir.path()), "notes.txt", "words");
    panels.chosenFolder = dir.path();
    ImageBatchState batch(true);
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    ImageDropZone zone(batch, "photo", "Drop images here", "Or open them");
    ASSERT_NE(zone.folderButton(), nullptr);
    EXPECT_EQ(zone.folderButton()->text(), QStringLiteral("Choose Folder…"));
    zone.folderButton()->click();
    EXPECT_EQ(panels.chooseFolderCount, 1);
    EXPECT_EQ(names(batch), (QStringList{"a.png", "b.png"})) << "expanded as a dropped folder is";
    settle();

    ImageBatchState single(false);
    ImageDropZone one(single, "photo", "Drop an image", "PNG or JPEG");
    EXPECT_EQ(one.folderButton(), nullptr);
}

TEST(ImageDropZone, ShowsTheBatchMessageUnderItsButtons) {
    ImageBatchState batch(false);
    ImageDropZone zone(batch, "photo", "Drop an image", "PNG or JPEG");
    // isHidden() reports the widget's own flag, so it works although the zone is never shown;
    // isVisible() would be false throughout.
    EXPECT_TRUE(zone.messageView()->isHidden());
    batch.setMessage(ImageBatchText::noImages);
    EXPECT_FALSE(zone.messageView()->isHidden());
    EXPECT_EQ(zone.messageView()->text(), "No images in that selection.");
    // Clearing the optional hides the label again, so an old message doesn't linger.
    batch.setMessage(std::nullopt);
    EXPECT_TRUE(zone.messageView()->isHidden());
}

// --- The list

struct ListFixture {
    // Declared before the list, which is built on a reference to it. Members are destroyed in
    // reverse order, so the list goes first and never outlives its batch.
    ImageBatchState batch{true};
    std::unique_ptr<ImageFileList> list;

    explicit ListFixture(bool showsOutput = false) {
        // The name picks the outcome: "bad…" gives an error and nothing else, while other names
        // give a 640 × 480 PNG with a green thumbnail.
        batch.setDetailsLoader([](const ImageBatchInput& input) {
            ImageBatchDetails details;
            if (input.name.startsWith("bad")) {
                details.error = QStringLiteral("“%1” isn't an image.").arg(input.name);
                return details;
            }
            details.size = ImagePixelSize{640, 480};
            details.format = ImageFileFormat::png;
            QImage thumb(8, 6, QImage::Format_ARGB32);
            thumb.fill(Qt::green);
            details.thumbnail = thumb;
            return details;
        });
        list = std::make_unique<ImageFileList>(batch, showsOutput);
    }
    // Reads a row through the model's roles, the same way a delegate would, and turns the value
    // into text.
    QString role(int row, int role) const { return list->model()->index(row).data(role).toString(); }
};

TEST(ImageFileList, RowsFollowTheBatchAndTheThumbnailArrives) {
    ListFixture f;
    // The spy is in place before the first add, so it also catches changes made while the details
    // come in.
    QSignalSpy changedRows(f.list->model(), &QAbstractItemModel::dataChanged);
    f.batch.add(QByteArray(2400, 'x'), "good.png");
    f.batch.add(QByteArray(10, 'x'), "bad.png");
    ASSERT_EQ(f.list->model()->rowCount(), 2);
    // No events have been delivered since the add, so the row must exist before its thumbnail
    // does.
    EXPECT_FALSE(f.list->model()->itemAt(0)->thumbnail);
    settle();
    ASSERT_TRUE(f.list->model()->itemAt(0)->thumbnail);
    EXPECT_FALSE(changedRows.isEmpty());
    EXPECT_EQ(f.role(0, Qt::DisplayRole), "good.png");
    EXPECT_EQ(f.role(0, ImageFileListModel::DetailRole), "640 × 480 · PNG");
    // Sizes use decimal units: 2400 bytes read 2.4 KB, where units of 1024 would give 2.3.
    EXPECT_EQ(f.role(0, ImageFileListModel::SizeTextRole), "2.4 KB");
    EXPECT_EQ(f.role(1, ImageFileListModel::DetailRole), "“bad.png” isn't an image.");
    // The error is heard twice because it serves as the detail text and again as the part after
    // "Error:".
    EXPECT_EQ(f.role(1, Qt::AccessibleTextRole), "bad.png, “bad.png” isn't an image., Error: “bad.png” isn't an image., 10 B");
    // The last added is selected; only one row reads as selected.
    EXPECT_FALSE(f.list->model()->index(0).data(ImageFileListModel::SelectedRole).toBool());
    EXPECT_TRUE(f.list->model()->index(1).data(ImageFileListModel::SelectedRole).toBool());
}

// Compares a pixel of the row before and after the details load. The gate keeps the loader
// waiting, so the first picture is sure to be taken without the thumbnail.
TEST(ImageFileList, TheRowDrawsTheThumbnailOnceItArrives) {
    ListFixture f;
    Gate gate(1);
    f.batch.setDetailsLoader([&gate](const ImageBatchInput&) {
        gate.pass(1);
        ImageBatchDetails details;
        QImage thumb(8, 8, QImage::Format_ARGB32);
        thumb.fill(QColor(0, 255, 0));
        details.thumbnail = thumb;
        return details;
    });
    f.batch.add(QByteArray("x"), "a.png");
    f.list->resize(320, 120);
    // Finds a point inside the thumbnail of row 0 and reads its colour. The row rectangle is in
    // viewport coordinates, so it is mapped to the whole list, which is what gets grabbed. The
    // grabbed image is in device pixels, hence the scaling: at a ratio of 2, the point (20, 30) is
    // read at (40, 60).
    auto thumbCentre = [&] {
        const QImage picture = f.list->grab().toImage();
        const QRect row = f.list->view()->visualRect(f.list->model()->index(0));
        const QPoint inView = row.topLeft() + QPoint(ImageFileRowDelegate::horizontalPadding + ImageFileRowDelegate::thumbSide / 2 - 6,
                                                     row.height() / 2);
        const QPoint at = f.list->view()->viewport()->mapTo(f.list.get(), inView);
        return QColor(picture.pixel(at * picture.devicePixelRatio()));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    EXPECT_NE(thumbCentre(), QColor(0, 255, 0));  // still loading: the checkerboard
    gate.open();
    settle();
    EXPECT_EQ(thumbCentre(), QColor(0, 255, 0));
}

// Removes an item while its loader is still held, then lets the loader finish. The late result
// must neither bring the row back nor land on the row that moved up into its place.
TEST(ImageFileList, ARemovedItemsLateDetailsAreDropped) {
    ListFixture f;
    Gate gate(1);
    f.batch.setDetailsLoader([&gate](const ImageBatchInput& input) {
        // quick.png passes freely, so the item being waited for is certainly the one removed
        // below.
        if (input.name == "slow.png") gate.pass(1);
        ImageBatchDetails details;
        details.size = ImagePixelSize{9, 9};
        return details;
    });
    f.batch.add(QByteArray("1"), "slow.png");
    f.batch.add(QByteArray("2"), "quick.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    f.batch.remove(f.batch.items()[0].id);
    ASSERT_EQ(f.list->model()->rowCount(), 1);
    gate.open();
    settle();
    ASSERT_EQ(f.list->model()->rowCount(), 1);
    EXPECT_EQ(f.role(0, Qt::DisplayRole), "quick.png");
}

TEST(ImageFileList, OutputSizesAndTheRowMenu) {
    // Declared before the batch that uses it, so it is destroyed after it.
    LiveComputePool pool;
    ImageBatchState batch(true, pool, std::chrono::milliseconds(0));
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    batch.add(QByteArray(480'000, 'x'), "big.png");
    batch.add(QByteArray(1000, 'x'), "small.png");
    settle();
    ImageFileList list(batch, true);
    EXPECT_EQ(list.model()->index(0).data(ImageFileListModel::SizeTextRole).toString(), "480 KB");
    {
        // The menu is made without a parent, so the test has to own it.
        std::unique_ptr<QMenu> menu(list.makeRowMenu(batch.items()[0].id, nullptr));
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), "Export…");
        EXPECT_FALSE(actions[0]->isEnabled());  // no outputs yet
        EXPECT_EQ(actions[1]->text(), "Show in File Manager");
        EXPECT_FALSE(actions[1]->isEnabled());  // bytes, no file
        EXPECT_TRUE(actions[2]->isSeparator());
        EXPECT_EQ(actions[3]->text(), "Remove");
    }
    // A QPointer turns null if the run is deleted, so the wait below accepts a vanished run as
    // well as a finished one.
    QPointer<ImageBatchRun> run = batch.process(outputWork());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run || run->isFinished(); }, 10000));
    // 100 of 480,000 bytes is about 0.02%, so the saving of 99.98% is rounded to 100.
    EXPECT_EQ(list.model()->index(0).data(ImageFileListModel::SizeTextRole).toString(), "480 KB → 100 B (−100%)");
    std::unique_ptr<QMenu> menu(list.makeRowMenu(batch.items()[1].id, nullptr));
    EXPECT_TRUE(menu->actions()[0]->isEnabled());
    // Triggers Remove on the menu made for small.png, so big.png has to be the one left.
    menu->actions()[3]->trigger();
    EXPECT_EQ(names(batch), QStringList{"big.png"});
}

TEST(ImageFileList, DeleteRemovesTheSelectedElseTheFirstRow) {
    ListFixture f;
    for (const char* name : {"a.png", "b.png", "c.png"}) f.batch.add(QByteArray("x"), name);
    settle();
    f.batch.setSelection(QUuid::createUuid());  // a stale selection: the first row counts as selected
    EXPECT_TRUE(f.list->model()->index(0).data(ImageFileListModel::SelectedRole).toBool());
    QTest::keyClick(f.list->view(), Qt::Key_Delete);
    EXPECT_EQ(names(f.batch), (QStringList{"b.png", "c.png"}));
    f.batch.setSelection(f.batch.items()[1].id);
    QTest::keyClick(f.list->view(), Qt::Key_Backspace);
    EXPECT_EQ(names(f.batch), QStringList{"b.png"});
    f.list->removeSelected();
    f.list->removeSelected();  // an empty batch: nothing happens
    EXPECT_TRUE(f.batch.items().empty());
    EXPECT_EQ(f.list->model()->rowCount(), 0);
}

TEST(ImageFileList, AClickSelectsItsRow) {
    ListFixture f;
    for (const char* name : {"a.png", "b.png"}) f.batch.add(QByteArray("x"), name);
    settle();
    f.list->resize(320, 200);
    f.list->show();
    // The row needs a real layout before its rectangle can be used as a click target.
    ASSERT_TRUE(waitUntilShown(f.list.get()));
    const QRect first = f.list->view()->visualRect(f.list->model()->index(0));
    QTest::mouseClick(f.list->view()->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    // Adding b.png last had selected it, so finding a.png selected must be the effect of the
    // click.
    EXPECT_EQ(f.batch.selection(), f.batch.items()[0].id);
}

// --- The action bar

TEST(ImageBatchActions, ProgressCancelAndExportFollowTheRun) {
    LiveComputePool pool;
    ImageBatchState batch(true, pool, std::chrono::milliseconds(0));
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    for (const char* name : {"a.png", "b.png", "c.png"}) batch.add(QByteArray("x"), name);
    settle();
    ImageBatchActions actions(batch, ImagePackText::exportAllTitle);
    EXPECT_TRUE(actions.progressGroup()->isHidden());
    EXPECT_TRUE(actions.cancelButton()->isHidden());
    EXPECT_FALSE(actions.exportButton()->isEnabled());
    EXPECT_EQ(actions.exportButton()->toolTip(), "Save every output to a folder (Ctrl+Shift+E)");
    EXPECT_EQ(actions.revealButton()->toolTip(), "Show in File Manager");

    // A first run without a gate gives the batch outputs. Without them Export would be disabled
    // during the second run anyway, and the check there would prove nothing.
    QPointer<ImageBatchRun> first = batch.process(outputWork());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first || first->isFinished(); }, 10000));
    EXPECT_TRUE(actions.exportButton()->isEnabled());

    Gate gate(2);
    QPointer<ImageBatchRun> run = batch.process(outputWork(&gate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    // Progress reaches the bar through posted events, so they are delivered before the labels are
    // read. With the second item held, one of three is done: "1/3".
    deliverPostedEvents();
    EXPECT_FALSE(actions.progressGroup()->isHidden());
    EXPECT_FALSE(actions.cancelButton()->isHidden());
    EXPECT_EQ(actions.progressText()->text(), "1/3");
    EXPECT_EQ(actions.progressGroup()->accessibleName(), "Processing 1 of 3");
    EXPECT_FALSE(actions.exportButton()->isEnabled());  // earlier outputs wait for the run

    // Cancel comes before the gate opens, so the run is already cancelled when the held item
    // returns. Opening the gate first could let the run finish normally.
    actions.cancelButton()->click();
    gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run || run->isFinished(); }, 10000));
    EXPECT_TRUE(actions.progressGroup()->isHidden());
    EXPECT_EQ(batch.message(), ImageBatchText::cancelled);
    EXPECT_TRUE(actions.exportButton()->isEnabled());
}

// --- The look

TEST(ImagePackList, SnapshotsOfTheEmptyZoneAndARunInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    {
        ImageBatchState batch(true);
        ImageDropZone zone(batch, QStringLiteral("photo"), QStringLiteral("Drop images or a folder here"),
                           QStringLiteral("PNG, JPEG, HEIC, TIFF, GIF, BMP and WebP"));
        const QSize size(520, 300);
        zone.setFixedSize(size);
        testing::renderBothChecked(&zone, size, QStringLiteral("image-pack-drop-zone"), folder);
    }
    {
        LiveComputePool pool;
        ImageBatchState batch(true, pool, std::chrono::milliseconds(0));
        batch.setDetailsLoader([](const ImageBatchInput& input) {
            ImageBatchDetails details;
            details.size = ImagePixelSize{4032, 3024};
            details.format = ImageFileFormat::jpeg;
            QImage thumb(96, 72, QImage::Format_ARGB32);
            // Gives IMG_1 a different colour from the other two, so a thumbnail on the wrong row
            // would show in the picture.
            thumb.fill(input.name.contains('1') ? QColor(200, 120, 60) : QColor(60, 120, 200));
            details.thumbnail = thumb;
            return details;
        });
        for (const char* name : {"IMG_1.jpg", "IMG_2.jpg", "IMG_3.jpg"}) batch.add(QByteArray(3'400'000, 'x'), name);
        settle();
        // Declared after the batch, so the screen and its child widgets are destroyed while the
        // batch they refer to still exists.
        QWidget screen;
        auto* column = new QVBoxLayout(&screen);
        column->setContentsMargins(12, 12, 12, 12);
        auto* bar = new QHBoxLayout;
        bar->addStretch(1);
        auto* actions = new ImageBatchActions(batch, ImagePackText::exportAllTitle, &screen);
        bar->addWidget(actions);
        column->addLayout(bar);
        auto* list = new ImageFileList(batch, true, &screen);
        column->addWidget(new ImageListPane(batch, QStringLiteral("Images"), list, &screen), 1);

        // Holding the second item freezes the run with one item done, so the picture is the same
        // each time.
        Gate gate(2);
        QPointer<ImageBatchRun> run = batch.process(outputWork(&gate));
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
        deliverPostedEvents();
        ASSERT_FALSE(actions->cancelButton()->isHidden());
        const QSize size(560, 300);
        screen.setFixedSize(size);
        testing::renderBothChecked(&screen, size, QStringLiteral("image-pack-run"), folder);
        // The run has to end inside this block, since the gate, the batch and the pool are
        // destroyed with it.
        gate.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !run || run->isFinished(); }, 10000));
    }
}

}  // namespace
}  // namespace tinkerdesk
