// The before/after comparison: where the divider and the halves go, how the
// pointer and the keys move it, what assistive technologies read, and the
// preview decoding keyed by item and output bytes.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/ImagePack/ImageCompareView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {
namespace {

namespace G = ImageCompareGeometry;

// The helpers are plain functions of numbers, so these cases need no widget and can state the edge
// rules exactly.
TEST(ImageCompareGeometry, PointerAndKeysStayWithinTheEdges) {
    struct Drag {
        double x, width, split;
    };
    // The split is x divided by the width, held within 0 and 1: 200 of 400 gives 0.5, -30 gives 0
    // and 900 gives 1. A width below 1 counts as 1, so 0.4 of 0.5 stays 0.4, and 3 of 0 becomes 3
    // / 1, held at 1, with no division by zero.
    for (const Drag& c : {Drag{200, 400, 0.5}, Drag{0, 400, 0}, Drag{400, 400, 1}, Drag{-30, 400, 0},
                          Drag{900, 400, 1}, Drag{0.4, 0.5, 0.4}, Drag{3, 0, 1}, Drag{-1, 0.5, 0}})
        EXPECT_DOUBLE_EQ(G::splitAt(c.x, c.width), c.split) << c.x << " of " << c.width;

    struct Step {
        double from;
        int steps;
        double to;
    };
    // One step is a tenth and stops at the edges: 0.95 plus a step gives 1, not 1.05.
    for (const Step& c : {Step{0.5, 1, 0.6}, Step{0.5, -1, 0.4}, Step{0.95, 1, 1}, Step{0.05, -1, 0}, Step{1, 1, 1},
                          Step{0, -1, 0}})
        EXPECT_DOUBLE_EQ(G::stepped(c.from, c.steps), c.to) << c.from << " by " << c.steps;
    // Ten steps from either edge land exactly on the other.
    double split = 0;
    // Compared exactly on purpose: adding 0.1 ten times in doubles gives 0.9999999999999999, so
    // stepped has to absorb the drift for the divider to rest on the edge.
    for (int i = 0; i < 10; ++i) split = G::stepped(split, 1);
    EXPECT_EQ(split, 1.0);
    for (int i = 0; i < 10; ++i) split = G::stepped(split, -1);
    EXPECT_EQ(split, 0.0);
}

TEST(ImageCompareGeometry, HalvesDividerAndBadges) {
    const QSizeF size(400, 300);
    EXPECT_EQ(G::originalClip(size, 0.25), QRectF(0, 0, 100, 300));
    EXPECT_EQ(G::originalClip(size, 0), QRectF(0, 0, 0, 300));
    // The line is 2 wide and centred on the split: 400 × 0.25 = 100, so it covers 99 to 101.
    EXPECT_EQ(G::divider(size, 0.25), QRectF(99, 0, 2, 300));
    EXPECT_EQ(G::leadingBadge(size, QSizeF(60, 20)), QRectF(8, 8, 60, 20));
    // Mirrors the leading badge's margin of 8 from the far edge: 400 - 8 - 60 = 332.
    EXPECT_EQ(G::trailingBadge(size, QSizeF(60, 20)), QRectF(332, 8, 60, 20));

}

TEST(ImageCompareView, DragsKeysAndAccessibleValue) {
    ImageCompareView view;
    view.resize(400, 300);
    EXPECT_EQ(view.split(), 0.5);
    EXPECT_EQ(view.cursor().shape(), Qt::SizeHorCursor);
    QSignalSpy moved(&view, &ImageCompareView::splitChanged);

    // The press alone moves the divider, before any drag: 100 of 400 is 0.25.
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_DOUBLE_EQ(view.split(), 0.25);
    QTest::mouseMove(&view, QPoint(-40, 150));
    // A drag's move changes no button but reports the left one as held, so the two button
    // arguments differ. Sending it straight to the view also delivers a position outside it, and
    // -40 has to stop at 0.
    QMouseEvent drag(QEvent::MouseMove, QPointF(-40, 150), view.mapToGlobal(QPointF(-40, 150)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &drag);
    EXPECT_EQ(view.split(), 0.0);
    EXPECT_EQ(view.accessibleValue(), "0 percent original");
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(0, 150));

    // The keys continue from where the drag ended, so two steps right from 0 give 0.2.
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(view.split(), 0.2);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_DOUBLE_EQ(view.split(), 0.1);
    // A lower bound: the press, the drag and the three keys each change the split, and the test
    // does not fix the exact number of signals.
    EXPECT_GE(moved.count(), 4);

    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), "Split compare");
    EXPECT_EQ(element->text(QAccessible::Value), "10 percent original");
    EXPECT_EQ(element->childCount(), 0);
    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    // From 0.1, nine increases reach 1, and the remaining three must leave it there.
    for (int i = 0; i < 12; ++i) actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(element->text(QAccessible::Value), "100 percent original");
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(element->text(QAccessible::Value), "90 percent original");
}

// The buffer writes into the returned array and has to be open before the image is saved to it.
QByteArray pngOf(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

TEST(ImageComparePreviews, DecodeBothOffTheGUIThreadOncePerKey) {
    LiveComputePool pool;
    ImageComparePreviews previews(pool);
    std::vector<std::pair<std::optional<QImage>, std::optional<QImage>>> seen;
    QObject::connect(&previews, &ImageComparePreviews::loaded,
                     [&](std::optional<QImage> a, std::optional<QImage> b) { seen.emplace_back(a, b); });

    ImageBatchItem item;
    item.id = QUuid::createUuid();
    item.name = "wide.png";
    // Twice as wide as the preview that is expected back: 3200 × 800 comes out as 1600 × 400, with
    // the proportions kept.
    item.data = pngOf(3200, 800, Qt::red);
    item.bytes = item.data->size();
    previews.request(&item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.empty(); }, 10000));
    ASSERT_TRUE(seen.back().first);
    EXPECT_EQ(seen.back().first->size(), QSize(1600, 400));
    EXPECT_FALSE(seen.back().second);  // no output yet

    // The same key again decodes nothing; an output of another size does.
    previews.request(&item);
    // Wait for the workers first, then deliver what they posted. Counting earlier would miss an
    // answer that is merely late.
    pool.waitForDone();
    deliverPostedEvents();
    EXPECT_EQ(seen.size(), 1u);
    const QByteArray output = pngOf(40, 10, Qt::blue);
    item.outputs.push_back(ImagePackEncoded{"wide.png", Bytes(output.begin(), output.end()), {40, 10}, ImageFileFormat::png});
    previews.request(&item);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 2; }, 10000));
    ASSERT_TRUE(seen.back().second);
    EXPECT_EQ(seen.back().second->size(), QSize(40, 10));

    // Nothing selected: both cleared at once.
    previews.request(nullptr);
    // No wait here: the signal has to arrive before request returns.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen.back().first);
    EXPECT_FALSE(seen.back().second);
}

// Previews deleted while their decode runs: the answer must not be posted to
// the deleted object. The window between the worker's last look at its guard
// and its posting is narrow, so many deletions race many decodes.
TEST(ImageComparePreviews, DeletedWhileDecodingReceivesNothing) {
    LiveComputePool pool;
    ImageBatchItem item;
    item.id = QUuid::createUuid();
    item.name = "small.png";
    item.data = pngOf(24, 24, Qt::green);
    item.bytes = item.data->size();
    int answers = 0;
    for (int round = 0; round < 400; ++round) {
        auto previews = std::make_unique<ImageComparePreviews>(pool);
        QObject::connect(previews.get(), &ImageComparePreviews::loaded, [&] { ++answers; });
        previews->request(&item);
        // Deleted at once, or a moment later while its worker is posting.
        if (round % 2) QThread::usleep(static_cast<unsigned long>(round % 7) * 20);
        // Odd rounds pause 0 to 120 microseconds first, even rounds not at all. The event loop
        // does not run between the request and this deletion, so an answer posted in time is still
        // undelivered, and the expected count is exactly 0.
        previews.reset();
        deliverPostedEvents();
    }
    pool.waitForDone();
    deliverPostedEvents();
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace tinkerdesk
