/*
 * Takes an image batch through its life: adding, loading details, running work over the items, and
 * exporting. Details load on imageDetailsPool() and reach the batch as posted events, so tests
 * drain the pool first and deliver the events second. Runs use taggedWork, whose output names
 * carry the run's tag and position, so an item's output tells which run wrote it. A Gate holds the
 * work at one position while the test supersedes, cancels or removes, and must be opened before
 * the run is waited for.
 */
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <mutex>
#include <set>
#include <vector>

#include "../../EventLoopWaits.h"
#include "ImagePackTestSupport.h"
#include "../Editor/EditorFileTestPanels.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

using namespace ImagePackTest;

// Red pictures of the given size.
QByteArray pngBytes(int width, int height) { return ImagePackTest::pngBytes(width, height, Qt::red); }

// A fake work: one output named after the run's tag and the position, and a
// record of the positions it was handed.
struct Recorder {
    // Guards positions: the work appends from a pool thread while the test reads from its own.
    std::mutex mutex;
    std::vector<int> positions;
    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<int> seen() {
        std::lock_guard lock(mutex);
        return positions;
    }
};

// Positions count from 1, so the default failAt of 0 matches none and the work succeeds
// throughout. The lambda copies the recorder and gate pointers, so both objects must outlive the
// run.
ImageBatchWork taggedWork(const QString& tag, Recorder* recorder = nullptr, Gate* gate = nullptr, int failAt = 0) {
    return [=](const ImageBatchInput& input, int n, const CancellationToken&) -> Expected<ImageBatchResult, ImagePackError> {
        if (recorder) {
            // The lock ends with this block, before the gate. If it were held while the work waits
            // there, seen() would block the test. It also means that a position held at the gate
            // already counts as seen.
            std::lock_guard lock(recorder->mutex);
            recorder->positions.push_back(n);
        }
        if (gate) gate->pass(n);
        if (n == failAt) return Unexpected(ImagePackError("“" + input.name.toStdString() + "” is broken."));
        ImageBatchResult result;
        // The output is n bytes long, so a total over the batch shows which positions contributed.
        result.outputs.push_back({QStringLiteral("%1-%2.png").arg(tag).arg(n).toStdString(),
                                  Bytes(static_cast<std::size_t>(n), 'x'), {1, 1}, ImageFileFormat::png});
        result.note = tag;
        return result;
    };
}

// An item without outputs gives an empty string, so a failed or dropped result can be compared
// like the rest.
QString firstOutput(const ImageBatchItem& item) {
    return item.outputs.empty() ? QString() : QString::fromStdString(item.outputs[0].fileName);
}

// A batch of in-memory images whose details loads are skipped, run on a pool
// of its own without the 200 ms wait.
struct RunFixture {
    // Declared before batch, which receives it in its initialiser; members are destroyed in
    // reverse, so the pool outlives the batch.
    LiveComputePool pool;
    ImageBatchState batch{true, pool, std::chrono::milliseconds(0)};
    // Ends with nullopt, because the batch resets its progress when a run is over.
    std::vector<std::optional<ImageBatchProgress>> progressSeen;

    explicit RunFixture(int count) {
        // Set before the images are added, because adding starts the loads. The real loader would
        // report an error for these bytes, which are not a picture.
        batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
        for (int i = 1; i <= count; ++i) batch.add(QByteArray("not decoded"), QStringLiteral("p%1.png").arg(i));
        // Settles the loads before the recording starts, so their changes do not reach the lambda
        // below.
        imageDetailsPool().waitForDone();
        deliverPostedEvents();
        QObject::connect(&batch, &ImageBatchState::changed, [this] {
            // From the first progress on, each new value once.
            const bool fresh = progressSeen.empty() ? batch.progress().has_value() : progressSeen.back() != batch.progress();
            if (fresh) progressSeen.push_back(batch.progress());
        });
    }
    // Runs before the members are destroyed: first the worker ends, then what it posted is
    // delivered while the batch still exists.
    ~RunFixture() {
        pool.waitForDone();
        deliverPostedEvents();
    }
    // Earlier results on every item, to see which ones a run replaced.
    void giveOldOutputs() {
        QPointer<ImageBatchRun> run = batch.process(taggedWork("old"));
        EXPECT_TRUE(waitFor(run));
        // Drops the progress of this preparing run, so a test sees just its own.
        progressSeen.clear();
    }
    static bool waitFor(const QPointer<ImageBatchRun>& run) {
        // The run may be deleted before the condition is next checked. The QPointer is then null,
        // which counts as finished.
        return QTest::qWaitFor([&] { return !run || run->isFinished(); }, 10000);
    }
};

// --- Adding

TEST(ImageBatchState, AddRulesForFilesAndFolders) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QByteArray png = pngBytes(4, 3);
    root.mkdir("photos");
    const QDir photos(root.filePath("photos"));
    // Plain text order would also put IMG_10 before IMG_2, since "1" sorts before "2". The
    // expected order therefore proves that the numbers are compared as numbers.
    writeBytes(photos, "IMG_10.png", png);
    writeBytes(photos, "IMG_2.png", png);
    writeBytes(photos, ".hidden.png", png);
    writeBytes(photos, "notes.txt", "words");
    root.mkdir("empty");
    writeBytes(QDir(root.filePath("empty")), "readme.txt", "words");
    const QString one = writeBytes(root, "one.png", png);

    struct Case {
        const char* what;
        bool multiple;
        QStringList paths;
        QStringList names;
        std::optional<QString> message;
        int revisionRise;
    };
    const std::vector<Case> cases = {
        {"an empty list", true, {}, {}, std::nullopt, 0},
        {"a folder without images", true, {root.filePath("empty")}, {}, QStringLiteral("No images in that selection."), 0},
        {"a folder: images only, hidden skipped, natural order", true, {photos.path()},
         {"IMG_2.png", "IMG_10.png"}, std::nullopt, 1},
        {"the same file twice", true, {one, one}, {"one.png", "one.png"}, std::nullopt, 1},
        {"single mode keeps the first", false, {photos.path(), one}, {"IMG_2.png"}, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBatchState batch(c.multiple);
        // An old message is planted so that each case shows whether add clears it, replaces it or
        // leaves it.
        batch.setMessage(QStringLiteral("earlier"));
        batch.add(c.paths);
        EXPECT_EQ(names(batch), c.names);
        // An empty list clears the old message just as a successful add does. Only the folder
        // without images ends with a message of its own.
        EXPECT_EQ(batch.message(), c.paths.isEmpty() || !c.names.isEmpty() ? std::nullopt : c.message);
        // One call raises the revision by one however many images it brings, and not at all when
        // it brings none.
        EXPECT_EQ(batch.revision(), c.revisionRise);
        if (!c.names.isEmpty()) {
            // Of several added files the first is selected, not the last.
            EXPECT_EQ(batch.selection(), batch.items().front().id);
            // Byte count and format are there as soon as add returns, before the details load is
            // waited for.
            EXPECT_EQ(batch.items().front().bytes, png.size());
            EXPECT_EQ(batch.items().front().format, ImageFileFormat::png);
        }
        if (c.names.size() == 2) {
            // The same path may be in the batch twice, so the id, not the path, tells items apart.
            EXPECT_NE(batch.items()[0].id, batch.items()[1].id);
        }
        // Drained in each turn, because the batch these loads report to ends with the turn.
        imageDetailsPool().waitForDone();
        deliverPostedEvents();
    }
}

TEST(ImageBatchState, SingleModeReplacesTheImage) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    ImageBatchState batch(false);
    batch.add({writeBytes(root, "a.png", pngBytes(2, 2))});
    batch.add({writeBytes(root, "b.png", pngBytes(2, 2)), writeBytes(root, "c.png", pngBytes(2, 2))});
    // The second call brings two files: b.png replaces a.png and c.png is ignored. The revision
    // counts the two calls, not the files.
    EXPECT_EQ(names(batch), QStringList{"b.png"});
    EXPECT_EQ(batch.revision(), 2);
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
}

TEST(ImageBatchState, BytesAreNamedAndTheDetailsLoadFillsThemIn) {
    ImageBatchState batch(true);
    batch.add(pngBytes(6, 4), QStringLiteral("Pasted Image"));
    batch.add(QByteArray("plain words, no picture"), QStringLiteral("Pasted Image"));
    batch.add(pngBytes(2, 2), QStringLiteral("scan.tiff"));
    // A name without an extension gets .png, even when the bytes are no picture. "scan.tiff" keeps
    // its name although its bytes are PNG.
    ASSERT_EQ(names(batch), (QStringList{"Pasted Image.png", "Pasted Image.png", "scan.tiff"}));
    // Each add of bytes selects the new item, so the third is selected now.
    EXPECT_EQ(batch.selection(), batch.items()[2].id);
    EXPECT_EQ(batch.items()[0].format, ImageFileFormat::png);
    EXPECT_EQ(batch.items()[0].bytes, pngBytes(6, 4).size());
    EXPECT_EQ(batch.items()[1].format, std::nullopt);
    EXPECT_EQ(batch.items()[2].format, ImageFileFormat::png);  // the bytes, not the name, decide

    // Three conditions, because the loads may end in any order. The item that cannot be read is
    // done when its error is set, as it gets no size.
    ASSERT_TRUE(QTest::qWaitFor([&] { return batch.items()[0].size && batch.items()[1].error && batch.items()[2].size; },
                                10000));
    EXPECT_EQ(*batch.items()[0].size, (ImagePixelSize{6, 4}));
    ASSERT_TRUE(batch.items()[0].thumbnail);
    // The limit of 96 applies to the longer side.
    EXPECT_LE(std::max(batch.items()[0].thumbnail->image.width(), batch.items()[0].thumbnail->image.height()), 96);
    EXPECT_FALSE(batch.items()[1].thumbnail);
    EXPECT_FALSE(batch.items()[1].size);
    EXPECT_EQ(batch.items()[1].format, std::nullopt);
    EXPECT_EQ(*batch.items()[2].size, (ImagePixelSize{2, 2}));
    // Still 3, one for each add: details that arrive later do not raise the revision.
    EXPECT_EQ(batch.revision(), 3);
}

TEST(ImageBatchInput, WithoutFileOrBytesThereIsNothingToOpen) {
    ImageBatchInput input;
    input.name = QStringLiteral("ghost.png");
    const auto source = input.imageSource();
    // The error may be read only when there is no value, so a success has to end the test here.
    ASSERT_FALSE(source);
    EXPECT_EQ(source.error().message, "“ghost.png” has no data.");
}

TEST(ImageBatchState, PastingTriesFilesThenBytesThenText) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    const QString image = writeBytes(root, "shot.png", pngBytes(3, 3));
    const QString text = writeBytes(root, "notes.txt", "words");
    const QByteArray png = pngBytes(2, 2);
    const QString dataURI = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QByteArray pngBytes;
        std::optional<QString> text;
        QStringList names;
        std::optional<QString> message;
    };
    // In the second row the folder itself holds a picture, yet pasting does not search it as add()
    // would; neither URL is an image file, so the bytes are used.
    const std::vector<Case> cases = {
        {"an image file", {QUrl::fromLocalFile(image)}, {}, std::nullopt, {"shot.png"}, std::nullopt},
        {"a folder and a text file fall through to the bytes",
         {QUrl::fromLocalFile(root.path()), QUrl::fromLocalFile(text)}, png, std::nullopt, {"Pasted Image.png"},
         std::nullopt},
        {"nothing at all", {}, {}, std::nullopt, {}, QStringLiteral("The clipboard has no image.")},
        {"a path in the text", {}, {}, image, {"shot.png"}, std::nullopt},
        {"a data URI in the text", {}, {}, dataURI, {"Pasted Image.png"}, std::nullopt},
        {"a path with nothing behind it", {}, {}, root.filePath("gone.png"), {},
         QStringLiteral("No file at %1.").arg(root.filePath("gone.png"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBatchState batch(true);
        batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
        QMimeData data;
        // Each form is set only when the row has it, so that an unused one is absent from the
        // clipboard data and not present but empty.
        if (!c.urls.isEmpty()) data.setUrls(c.urls);
        if (!c.pngBytes.isEmpty()) data.setData("image/png", c.pngBytes);
        if (c.text) data.setText(*c.text);
        batch.paste(data);
        EXPECT_EQ(names(batch), c.names);
        EXPECT_EQ(batch.message(), c.message);
        imageDetailsPool().waitForDone();
        deliverPostedEvents();
    }
    ImageBatchState batch(true);
    QMimeData words;
    words.setText("neither a path nor a picture");
    batch.paste(words);
    // Text that is neither a path nor a data URI gets the usual message plus a further
    // explanation. Only the start and the greater length are checked, so the explanation may be
    // reworded.
    ASSERT_TRUE(batch.message());
    EXPECT_TRUE(batch.message()->startsWith("The clipboard has no image. ")) << batch.message()->toStdString();
    EXPECT_GT(batch.message()->size(), QStringLiteral("The clipboard has no image. ").size());
}

// --- Removing and stale details

TEST(ImageBatchState, RemovalMovesTheSelectionAndAlwaysRaisesTheRevision) {
    ImageBatchState batch(true);
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    batch.add(QByteArray("a"), QStringLiteral("a.png"));
    batch.add(QByteArray("b"), QStringLiteral("b.png"));
    const QUuid a = batch.items()[0].id;
    const QUuid b = batch.items()[1].id;
    ASSERT_EQ(batch.selection(), b);
    batch.remove(b);
    EXPECT_EQ(batch.selection(), a);
    // Two adds and one removal make 3.
    EXPECT_EQ(batch.revision(), 3);
    // An unknown id removes nothing, yet the revision still rises, from 3 to 4.
    batch.remove(QUuid::createUuid());
    EXPECT_EQ(batch.revision(), 4);
    EXPECT_EQ(names(batch), QStringList{"a.png"});
    batch.remove(a);
    // With the last item gone the selection is empty, and selectedItem() answers with a null
    // pointer.
    EXPECT_EQ(batch.selection(), std::nullopt);
    EXPECT_EQ(batch.selectedItem(), nullptr);
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
}

TEST(ImageBatchState, ADetailsLoadOfAGoneItemIsDropped) {
    ImageBatchState batch(false);
    Gate gate(1);
    // Only the load of first.png is held back, so it is still running when its item is replaced.
    // The 111 × 111 size and the name in the error field would give its answer away if it landed
    // on the second item.
    batch.setDetailsLoader([&gate](const ImageBatchInput& input) {
        if (input.name == "first.png") gate.pass(1);
        ImageBatchDetails details;
        details.size = input.name == "first.png" ? ImagePixelSize{111, 111} : ImagePixelSize{2, 2};
        details.error = input.name;
        return details;
    });
    batch.add(QByteArray("1"), QStringLiteral("first.png"));
    // Without this wait the item might be replaced before its load began, and no late answer would
    // be tested.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    batch.add(QByteArray("2"), QStringLiteral("second.png"));  // replaces the first
    gate.open();
    // Once the pool is done, the late answer has had its chance to be posted. Delivering the
    // events then shows that it is dropped.
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
    ASSERT_EQ(batch.items().size(), 1u);
    EXPECT_EQ(*batch.items()[0].size, (ImagePixelSize{2, 2}));
    EXPECT_EQ(batch.items()[0].error, QStringLiteral("second.png"));
}

// --- Runs

TEST(ImageBatchRun, AnEmptyBatchEndsWithoutProgressOrWork) {
    RunFixture f(0);
    Recorder recorder;
    QPointer<ImageBatchRun> run = f.batch.process(taggedWork("new", &recorder));
    ASSERT_TRUE(RunFixture::waitFor(run));
    EXPECT_EQ(f.batch.progress(), std::nullopt);
    EXPECT_TRUE(recorder.seen().empty());
    EXPECT_EQ(f.batch.message(), std::nullopt);
}

TEST(ImageBatchRun, AFailureInImageTwoOfThreeLeavesTheOthers) {
    RunFixture f(3);
    f.batch.setMessage(QStringLiteral("earlier"));
    // The last argument makes position 2 fail.
    QPointer<ImageBatchRun> run = f.batch.process(taggedWork("new", nullptr, nullptr, 2));
    ASSERT_TRUE(RunFixture::waitFor(run));
    const auto& items = f.batch.items();
    EXPECT_EQ(firstOutput(items[0]), "new-1.png");
    // The failed image has neither output nor note, only its error, and the run goes on to the
    // third.
    EXPECT_TRUE(items[1].outputs.empty());
    EXPECT_EQ(items[1].note, std::nullopt);
    EXPECT_EQ(items[1].error, QStringLiteral("“p2.png” is broken."));
    EXPECT_EQ(firstOutput(items[2]), "new-3.png");
    EXPECT_EQ(items[2].error, std::nullopt);
    EXPECT_EQ(f.batch.progress(), std::nullopt);
    // Failures are reported on the item, so a run that reaches its end leaves the batch's own
    // message alone.
    EXPECT_EQ(f.batch.message(), QStringLiteral("earlier"));
    // The failed image counts as done, so progress still passes through 2 of 3.
    const std::vector<std::optional<ImageBatchProgress>> expected = {
        ImageBatchProgress{0, 3}, ImageBatchProgress{1, 3}, ImageBatchProgress{2, 3}, ImageBatchProgress{3, 3},
        std::nullopt};
    EXPECT_EQ(f.progressSeen, expected);
    for (const ImageBatchItem& item : items) EXPECT_FALSE(item.working);
    EXPECT_EQ(f.batch.outputCount(), 2);
    // The outputs from positions 1 and 3 are 1 and 3 bytes long; the failed one adds nothing.
    EXPECT_EQ(f.batch.totalOutputBytes(), 1 + 3);
}

TEST(ImageBatchRun, SupersededAtImageTwoOfFiveDropsThatResultAndStartsAgainFromOne) {
    RunFixture f(5);
    f.giveOldOutputs();
    Gate gate(2);
    Recorder first;
    QPointer<ImageBatchRun> older = f.batch.process(taggedWork("first", &first, &gate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    EXPECT_TRUE(f.batch.items()[1].working);

    Recorder second;
    Gate hold(1);  // keeps the newer run from writing before the older one is looked at
    // Starting a run while another is working supersedes the older one, which is still held at
    // position 2 and can stop only after the gate opens.
    QPointer<ImageBatchRun> newer = f.batch.process(taggedWork("second", &second, &hold));
    gate.open();
    ASSERT_TRUE(RunFixture::waitFor(older));
    // Position 2 had been handed out before the newer run began, so it is recorded; 3 to 5 are not
    // started.
    EXPECT_EQ(first.seen(), (std::vector<int>{1, 2}));
    // Image 1 was finished before the newer run began, so its result stays until that run replaces
    // it.
    EXPECT_EQ(firstOutput(f.batch.items()[0]), "first-1.png");
    EXPECT_EQ(firstOutput(f.batch.items()[1]), "old-2.png");  // the result of image 2 was dropped

    ASSERT_TRUE(QTest::qWaitFor([&] { return hold.reached(); }, 10000));
    hold.open();
    ASSERT_TRUE(RunFixture::waitFor(newer));
    // The newer run does not pick up where the older one stopped: image 1 is worked on again.
    EXPECT_EQ(second.seen(), (std::vector<int>{1, 2, 3, 4, 5}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(firstOutput(f.batch.items()[i]), QStringLiteral("second-%1.png").arg(i + 1));
    EXPECT_EQ(f.batch.progress(), std::nullopt);
    // Being superseded is not a cancellation, so no message is left behind.
    EXPECT_EQ(f.batch.message(), std::nullopt);
}

TEST(ImageBatchRun, CancelDuringImageTwoOfFiveKeepsTheEarlierOutputsOfTheRest) {
    struct Case {
        const char* what;
        bool clears;
    };
    for (const Case c : {Case{"the Cancel button", false}, Case{"clear()", true}}) {
        SCOPED_TRACE(c.what);
        RunFixture f(5);
        f.giveOldOutputs();
        Gate gate(2);
        QPointer<ImageBatchRun> run = f.batch.process(taggedWork("new", nullptr, &gate));
        ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
        // Both ways are tried while position 2 is held, so the stop always falls in the middle of
        // an image.
        if (c.clears) f.batch.clear();
        else f.batch.cancelRun();
        gate.open();
        ASSERT_TRUE(RunFixture::waitFor(run));
        EXPECT_EQ(f.batch.progress(), std::nullopt);
        EXPECT_EQ(f.batch.message(), QStringLiteral("Cancelled."));
        // clear() has removed the items, so there are no outputs to compare.
        if (c.clears) continue;
        // Image 1 was done before the stop. The work on image 2 still returned a result, but it is
        // dropped, and 3 to 5 were not started, so these four keep their earlier outputs.
        const QStringList expected = {"new-1.png", "old-2.png", "old-3.png", "old-4.png", "old-5.png"};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(firstOutput(f.batch.items()[i]), expected[i]);
        for (const ImageBatchItem& item : f.batch.items()) EXPECT_FALSE(item.working);
    }
}

TEST(ImageBatchRun, TheCallerGoingAwayStopsTheRunWithoutAMessage) {
    RunFixture f(3);
    Gate gate(2);
    QPointer<ImageBatchRun> run = f.batch.process(taggedWork("new", nullptr, &gate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    // This stops the run object itself. Going through cancelRun() instead would leave the message
    // "Cancelled." in the batch.
    run->cancel();
    gate.open();
    ASSERT_TRUE(RunFixture::waitFor(run));
    EXPECT_EQ(f.batch.progress(), std::nullopt);
    EXPECT_EQ(f.batch.message(), std::nullopt);
    // No earlier outputs were given here, so the dropped result leaves image 2 empty.
    EXPECT_EQ(firstOutput(f.batch.items()[1]), QString());
}

TEST(ImageBatchRun, CancelDuringTheWaitChangesNothing) {
    LiveComputePool pool;
    // With a wait of an hour the run is certain to be still waiting when it is cancelled.
    ImageBatchState batch(true, pool, std::chrono::hours(1));
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    batch.add(QByteArray("x"), QStringLiteral("a.png"));
    Recorder recorder;
    QPointer<ImageBatchRun> run = batch.process(taggedWork("new", &recorder));
    batch.cancelRun();
    // Ends the wait at once, so the test does not sit through it. It comes after the cancel, since
    // ending the wait first could let the work begin.
    run->endWait();
    ASSERT_TRUE(RunFixture::waitFor(run));
    EXPECT_TRUE(recorder.seen().empty());
    EXPECT_EQ(batch.progress(), std::nullopt);
    // Nothing had started, so there is no "Cancelled." as there is when a run is stopped during an
    // image.
    EXPECT_EQ(batch.message(), std::nullopt);
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
}

TEST(ImageBatchRun, AnImageRemovedWhileItsWorkRunsIsDroppedAndNotCounted) {
    RunFixture f(5);
    Gate gate(3);
    QPointer<ImageBatchRun> run = f.batch.process(taggedWork("new", nullptr, &gate));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.reached(); }, 10000));
    // Removes the third image while its work is held, so the result comes back with no item to go
    // to.
    f.batch.remove(f.batch.items()[2].id);
    gate.open();
    ASSERT_TRUE(RunFixture::waitFor(run));
    EXPECT_EQ(names(f.batch), (QStringList{"p1.png", "p2.png", "p4.png", "p5.png"}));
    for (const ImageBatchItem& item : f.batch.items()) EXPECT_FALSE(item.outputs.empty()) << item.name.toStdString();
    // {3, 5} does not occur: the dropped image 3 reports no step, and the next one goes to 4. The
    // total stays 5 although four items remain, and the numbers follow the positions from the
    // start of the run.
    const std::vector<std::optional<ImageBatchProgress>> expected = {
        ImageBatchProgress{0, 5}, ImageBatchProgress{1, 5}, ImageBatchProgress{2, 5}, ImageBatchProgress{4, 5},
        ImageBatchProgress{5, 5}, std::nullopt};
    EXPECT_EQ(f.progressSeen, expected);
}

// --- Words

TEST(ImageBatchText, ExportAndSaveReports) {
    struct Case {
        QString text;
        QString expected;
    };
    // Only a count of 1 takes the singular, so 0 reads "0 tags". Without a count the tags are not
    // mentioned at all, which differs from a count of 0.
    const std::vector<Case> cases = {
        {ImageBatchText::exported(1, "out"), "Exported 1 file to out."},
        {ImageBatchText::exported(2, "out"), "Exported 2 files to out."},
        {ImageBatchText::saved("photo.png"), "Saved photo.png."},
        {ImageBatchText::saved("photo.png", 0), "Saved photo.png · removed 0 tags."},
        {ImageBatchText::saved("photo.png", 1), "Saved photo.png · removed 1 tag."},
        {ImageBatchText::saved("photo.png", 2), "Saved photo.png · removed 2 tags."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// --- Exports and reveal

class TestReveal final : public FileReveal::Reveal {
public:
    // Installs itself for its own lifetime. The destructor resets the pointer, so that no later
    // reveal reaches a destroyed object.
    TestReveal() { FileReveal::setReveal(this); }
    ~TestReveal() override { FileReveal::setReveal(nullptr); }
    // One entry for each call, so tests can check both how often reveal ran and with which files.
    std::vector<QStringList> revealed;
    void reveal(const QString&, const QStringList& files) override { revealed.push_back(files); }
};

// The 1 × 1 size is a filler; the export tests look at names and bytes.
ImagePackEncoded output(const std::string& name, std::string_view data) {
    const ByteView bytes = bytesOf(data);
    return {name, Bytes(bytes.begin(), bytes.end()), {1, 1}, ImageFileFormat::png};
}

TEST(ImageBatchState, ExportItemPicksThePanelByItsOutputCount) {
    testing::TestPanels panels;
    RunFixture f(3);
    // Plants outputs without a run. items() returns a const reference, but the batch itself is not
    // const, so writing through the cast is allowed.
    auto& items = const_cast<std::vector<ImageBatchItem>&>(f.batch.items());
    items[0].outputs = {output("one.png", "1")};
    items[1].outputs = {output("a.png", "a"), output("b.png", "b")};
    // An item without outputs opens neither panel.
    f.batch.exportItem(items[2].id);
    EXPECT_EQ(panels.chooseFolderCount, 0);
    EXPECT_TRUE(panels.saveSuggestedName.isEmpty());
    // Two outputs need a folder, while the single output further down asks for a file name.
    f.batch.exportItem(items[1].id);
    EXPECT_EQ(panels.chooseFolderCount, 1);
    EXPECT_EQ(panels.folderPrompt, "Export");
    EXPECT_EQ(panels.folderMessage, "Choose a folder. Existing files are never overwritten.");

    QTemporaryDir dir;
    panels.chosenSaveFile = QDir(dir.path()).filePath("chosen.png");
    f.batch.exportItem(items[0].id);
    EXPECT_EQ(panels.saveSuggestedName, "one.png");
    // The message is empty until the export reports its end, so its arrival shows that the file
    // can be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.batch.message().has_value(); }, 10000));
    // The message and lastExport() name the file that was chosen, not the suggested "one.png".
    EXPECT_EQ(f.batch.message(), QStringLiteral("Saved chosen.png."));
    EXPECT_EQ(f.batch.lastExport(), QStringList{panels.chosenSaveFile});
    QFile saved(panels.chosenSaveFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("1"));
}

TEST(ImageBatchState, ExportAllWritesEveryOutputUniquelyAndRevealsThem) {
    testing::TestPanels panels;
    TestReveal reveal;
    QTemporaryDir dir;
    const QDir out(dir.path());
    // Differs from the outputs only in case. It must count as taken even where the file system
    // would allow both names.
    writeBytes(out, "Photo.PNG", "theirs");
    panels.chosenFolder = dir.path();
    RunFixture f(2);
    auto& items = const_cast<std::vector<ImageBatchItem>&>(f.batch.items());
    items[0].outputs = {output("photo.png", "mine 1")};
    items[1].outputs = {output("photo.png", "mine 2")};
    f.batch.exportAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.batch.message().has_value(); }, 10000));
    EXPECT_EQ(f.batch.message(), QStringLiteral("Exported 2 files to %1.").arg(QFileInfo(dir.path()).fileName()));
    // Photo.PNG blocks "photo.png", so the first output becomes "photo 2.png". The second has the
    // same name, finds that one taken too and becomes "photo 3.png".
    EXPECT_EQ(f.batch.lastExport(), (QStringList{out.filePath("photo 2.png"), out.filePath("photo 3.png")}));
    QFile theirs(out.filePath("Photo.PNG"));
    ASSERT_TRUE(theirs.open(QIODevice::ReadOnly));
    // The file that was there before keeps its contents.
    EXPECT_EQ(theirs.readAll(), QByteArray("theirs"));

    f.batch.reveal();
    ASSERT_EQ(reveal.revealed.size(), 1u);
    // After an export, reveal() shows the files as written, in one call, with their new names.
    EXPECT_EQ(reveal.revealed[0], f.batch.lastExport());
}

TEST(ImageBatchState, RevealWithoutAnExportFallsBackToTheSelectedFile) {
    TestReveal reveal;
    QTemporaryDir dir;
    ImageBatchState batch(true);
    batch.setDetailsLoader([](const ImageBatchInput&) { return ImageBatchDetails{}; });
    const QString file = writeBytes(QDir(dir.path()), "a.png", pngBytes(2, 2));
    batch.add({file});
    // Adding bytes selects the new item, so the selection now has no file behind it.
    batch.add(QByteArray("x"), QStringLiteral("memory.png"));
    EXPECT_FALSE(batch.canReveal());  // the selected image lives in memory
    batch.reveal();
    EXPECT_TRUE(reveal.revealed.empty());
    batch.setSelection(std::nullopt);  // falls back to the first item, a file
    EXPECT_TRUE(batch.canReveal());
    batch.reveal();
    ASSERT_EQ(reveal.revealed.size(), 1u);
    EXPECT_EQ(reveal.revealed[0], QStringList{QFileInfo(file).absoluteFilePath()});
    // Naming the in-memory item by its id does not fall back to another item: the number of calls
    // stays at 1.
    batch.reveal(batch.items()[1].id);
    EXPECT_EQ(reveal.revealed.size(), 1u);
    imageDetailsPool().waitForDone();
    deliverPostedEvents();
}

}  // namespace
}  // namespace tinkerdesk
