/*
 * Checks the match list from the bottom up: first the pure geometry of one row, then a live list
 * view driven by mouse, keyboard and context menu. The geometry tests pass plain numbers, so they
 * need no widget. The view tests share a fixture that evaluates a small document, hands the
 * display to the model and asks the view's own delegate where each button lies, so clicks follow
 * the layout instead of repeating its numbers. What a click or key copied is read back from the
 * global clipboard, which is why each check first plants a marker text there.
 */
#include "Tinkerdesk/JSONPath/JSONPathMatchList.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/ValuePreviewModifier.h"

namespace tinkerdesk {
namespace {

using Part = JSONPathMatchRow::Part;

// A row of 400 wide at (0, 100): number 30 wide, path line 18 high, preview
// lines 15 high.
TEST(JSONPathMatchRow, PartsLieWhereTheRowDrawsThem) {
    // The height of 0 is deliberate: every expected y is reckoned from the rectangle's top, with a
    // margin of 4 above and 8 at the sides. The total height comes from height() alone, here 4 +
    // 18 + 3 + 30 + 4 = 59.
    const QRect rect(0, 100, 400, 0);
    const JSONPathMatchRow row = JSONPathMatchRow::layout(rect, 30, 18, 15, 2);
    EXPECT_EQ(row.number, QRect(8, 104, 30, 18));
    EXPECT_EQ(row.copyValue, QRect(400 - 8 - 18, 104, 18, 18));
    EXPECT_EQ(row.copyPath, QRect(400 - 8 - 18 - 6 - 18, 104, 18, 18));
    EXPECT_EQ(row.path.left(), 8 + 30 + 6);
    // QRect::right() is the last pixel inside, so right() + 1 is the edge. The path runs from 44
    // to that edge at 344, then a gap of 6 leads to the copy button at 350.
    EXPECT_EQ(row.path.right() + 1 + 6, row.copyPath.left());
    EXPECT_EQ(row.preview, QRect(8, 104 + 18 + 3, 400 - 16, 30));
    EXPECT_EQ(JSONPathMatchRow::height(18, 15, 2), 4 + 18 + 3 + 30 + 4);

    // The corners count as part of a button, since a QRect includes its bottom right pixel.
    // Everything else in the row, even straight below a button, must answer none.
    const struct {
        QPoint point;
        Part part;
    } cases[] = {
        {row.copyPath.center(), Part::copyPath},
        {row.copyPath.topLeft(), Part::copyPath},
        {row.copyPath.bottomRight(), Part::copyPath},
        {row.copyValue.center(), Part::copyValue},
        {row.copyValue.bottomRight(), Part::copyValue},
        // The gap between the buttons, the path, the number and the preview.
        {QPoint(row.copyPath.right() + 3, row.copyPath.center().y()), Part::none},
        {row.path.center(), Part::none},
        {row.number.center(), Part::none},
        {row.preview.center(), Part::none},
        {QPoint(row.copyValue.center().x(), row.preview.center().y()), Part::none},
        {QPoint(399, row.copyValue.center().y()), Part::none},
    };
    for (const auto& c : cases) EXPECT_EQ(row.hitTest(c.point), c.part) << c.point.x() << "," << c.point.y();

    // A row too narrow for its path keeps the buttons and gives the path no room.
    const JSONPathMatchRow narrow = JSONPathMatchRow::layout(QRect(0, 0, 90, 0), 30, 18, 15, 1);
    // In 90 the path would start at 44 but have to end at 34, before the copy button at 40. The
    // width of -10 is held at 0 instead of turning negative.
    EXPECT_EQ(narrow.path.width(), 0);
    EXPECT_EQ(narrow.hitTest(narrow.copyValue.center()), Part::copyValue);
}

TEST(JSONPathMatchRow, APreviewTakesOneToThreeLines) {
    // The characters per line are width / characterWidth rounded down, and the lines are rounded
    // up and kept within 1 to 3. So 104 / 7 fits 14: 14 characters take one line, 15 take two, 29
    // take three. No characters still take one line, a width of 0 gives the maximum for 5
    // characters, and a character width of 0 gives one line.
    const struct {
        qsizetype characters;
        int width;
        qreal characterWidth;
        int lines;
    } cases[] = {
        {0, 100, 10, 1},     {1, 100, 10, 1},    {10, 100, 10, 1},  {11, 100, 10, 2},
        {20, 100, 10, 2},    {21, 100, 10, 3},   {301, 100, 10, 3}, {14, 104, 7, 1},
        {15, 104, 7, 2},     {29, 104, 7, 3},    {5, 0, 10, 3},     {5, 100, 0, 1},
        // An advance of 7.8 fits 12 characters in 100, not 14.
        {12, 100, 7.8, 1},   {13, 100, 7.8, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONPathMatchRow::previewLineCount(c.characters, c.width, c.characterWidth), c.lines)
            << c.characters << " in " << c.width << " at " << c.characterWidth;
    }
}

// A shown list with two rows: row 0 is the object under "a", row 1 the number under "n". Tests
// rely on this order and on these exact values.
struct ListFixture {
    std::unique_ptr<JSONPathMatchListView> list = std::make_unique<JSONPathMatchListView>();

    ListFixture() {
        auto display = std::make_shared<JSONPathDisplay>(JSONPathState::evaluate(
            std::string(R"({"a": {"b": "text"}, "n": 7})"), std::string("$.*")));
        list->matchModel()->setDisplay(std::move(display));
        list->resize(420, 300);
        list->show();
        // The rectangles used below come from visualRect(), so the view has to be up and laid out
        // before a test asks for them.
        waitUntilShown(list.get());
    }
    QRect rowRect(int row) const { return list->visualRect(list->matchModel()->index(row)); }
    // Takes the geometry from the delegate for the row's current rectangle. The row must exist, as
    // its pointer is dereferenced unchecked.
    JSONPathMatchRow parts(int row) const {
        return list->matchDelegate()->geometry(rowRect(row), *list->matchModel()->row(row));
    }
};

TEST(JSONPathMatchListView, TheButtonsCopyThePathAndThePrettyValue) {
    ListFixture f;
    ASSERT_EQ(f.list->matchModel()->rowCount(), 2);
    QSignalSpy copied(f.list.get(), &JSONPathMatchListView::didCopy);
    const struct {
        int row;
        Part part;
        const char* text;
    } cases[] = {
        {0, Part::copyPath, "$['a']"},
        {0, Part::copyValue, "{\n  \"b\": \"text\"\n}"},
        {1, Part::copyValue, "7"},
        {1, Part::copyPath, "$['n']"},
    };
    for (const auto& c : cases) {
        // Resetting the clipboard each time makes a click that copies nothing fail, even where the
        // text of an earlier case would have matched.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const JSONPathMatchRow parts = f.parts(c.row);
        const QPoint at = c.part == Part::copyPath ? parts.copyPath.center() : parts.copyValue.center();
        // The extra parentheses keep the macro from splitting the braces at their comma.
        EXPECT_EQ(f.list->hitAt(at), (JSONPathMatchListView::Hit{c.row, c.part}));
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.text);
        EXPECT_EQ(f.list->copied(), (JSONPathMatchListView::Hit{c.row, c.part}));
        EXPECT_EQ(f.list->currentIndex().row(), c.row);
    }
    // One signal for each of the four clicks; the same count after the click on the preview shows
    // that it sent none.
    EXPECT_EQ(copied.count(), 4);

    // A click on the preview copies nothing and selects the row.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The last case left row 1 current, so finding row 0 current afterwards proves that the click
    // moved the selection.
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, f.parts(0).preview.center());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(f.list->currentIndex().row(), 0);
    EXPECT_EQ(copied.count(), 4);
}

TEST(JSONPathMatchListView, CtrlCAndTheContextMenuCopyTheCurrentRow) {
    ListFixture f;
    f.list->setCurrentIndex(f.list->matchModel()->index(1));
    f.list->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // The shortcut copies the value, not the path: row 1 gives 7, not $['n'].
    QTest::keyClick(f.list.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("7"));

    // The menu of a row: its two copies above the value preview.
    const QPoint at = f.parts(0).preview.center();
    // The event is built by hand with both the viewport position, which picks the row, and the
    // global one. Row 1 is still current here, so the check for row 0 below shows a real move.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(f.list->viewport(), &event);
    QMenu* menu = f.list->valuePreview()->contextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* action : menu->actions()) titles << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Copy Path"), QStringLiteral("Copy Value"), QStringLiteral("-"),
                                   QStringLiteral("Preview")}));
    EXPECT_EQ(f.list->currentIndex().row(), 0) << "the menu acts on the row clicked";
    // The actions are taken by position, which the title check above has just pinned down.
    menu->actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("$['a']"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("{\n  \"b\": \"text\"\n}"));
    menu->close();
    deliverPostedEvents();
}

TEST(JSONPathMatchListView, TheCurrentRowPreviewsItsValuesText) {
    ListFixture f;
    f.list->setCurrentIndex(f.list->matchModel()->index(0));
    f.list->valuePreview()->open();
    ASSERT_TRUE(f.list->valuePreview()->isPresented());
    EXPECT_EQ(f.list->valuePreview()->captured(), QStringLiteral("{\n  \"b\": \"text\"\n}"));
    // The preview is closed before the row changes, so the second open() has to capture its text
    // anew.
    f.list->valuePreview()->dismiss();
    f.list->setCurrentIndex(f.list->matchModel()->index(1));
    f.list->valuePreview()->open();
    EXPECT_EQ(f.list->valuePreview()->captured(), QStringLiteral("7"));
    f.list->valuePreview()->dismiss();
    deliverPostedEvents();
}

}  // namespace
}  // namespace tinkerdesk
