/*
 * Runs the diff tool's real screen in a test window, changes its state or presses its controls,
 * and checks what the widgets then show. A test builds a RoutedScreen, takes the DiffState out of
 * its model, sets the two texts and lets the live comparison settle before it reads the header,
 * the result stack or the row models. The later tests go below the widgets: they ask a list's
 * delegate for row heights, paint rows into images and look at the pixels. The last ones deal with
 * very long lines, which are prepared ahead of drawing and released away from the GUI thread.
 */
#include "Tinkerdesk/Diff/DiffToolView.h"

#include <QHash>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>

#include <algorithm>

#include "../../HeapInUse.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/ChromeMenuButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/Diff/DiffRows.h"
#include "Tinkerdesk/Editor/EditorTextView.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// The letters are equal on both sides and each digit becomes an X, so an unchanged line stands
// between any two changes. That keeps them apart as five changes instead of one large block, and
// the tests below count on the indexes 0 to 4.
const QString fiveLeft = QStringLiteral("a\n1\nb\n2\nc\n3\nd\n4\ne\n5\nf\n");
const QString fiveRight = QStringLiteral("a\nX\nb\nX\nc\nX\nd\nX\ne\nX\nf\n");

TEST(DiffToolView, EmptyPanesDisableEverything) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses, not contents: the screen has to work on the very state object the model
    // holds. The other tests edit that object and expect the screen to follow.
    EXPECT_EQ(&f.screen->state(), &stateOf<DiffState>(*f.model, Tool::diff));
    ASSERT_NE(f.screen->resultHint(), nullptr);
    EXPECT_EQ(f.screen->resultHint()->text(), QStringLiteral("Paste text into both panes"));
    EXPECT_FALSE(f.screen->swapButton()->isEnabled());
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    EXPECT_FALSE(f.screen->navigation()->isEnabled());
    EXPECT_EQ(f.screen->navigation()->accessibleDescription(), QStringLiteral("No changes"));
    EXPECT_EQ(f.screen->optionsMenu()->text(), QStringLiteral("Options"));
}

// The header counts from one while currentChange() counts from zero, so "1 of 5" goes with index 0
// and "5 of 5" with index 4.
TEST(DiffToolView, StepsThroughChangesAndClearsTheSelectionOnANewResult) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    DiffState& state = stateOf<DiffState>(*f.model, Tool::diff);
    state.setLeft(fiveLeft);
    state.setRight(fiveRight);
    settleLive();
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("5 changes"));
    EXPECT_EQ(f.screen->resultStack()->currentWidget(), f.screen->unifiedView());
    f.screen->nextButton()->click();
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("1 of 5"));
    // Row 0 is the unchanged "a" and row 1 the first line of the first change, so marking must
    // begin exactly at the change and leave the line before it alone.
    EXPECT_TRUE(f.screen->unifiedView()->rowModel()->isCurrent(1));
    EXPECT_FALSE(f.screen->unifiedView()->rowModel()->isCurrent(0));
    // From index 0 the step forward gives 1. Two steps back give 0 and then, past the first
    // change, wrap round to the last one, index 4.
    f.screen->stepChange(+1);
    EXPECT_EQ(f.screen->currentChange(), 1);
    f.screen->stepChange(-1);
    f.screen->stepChange(-1);
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("5 of 5"));

    state.setLayout(DiffLayout::sideBySide);
    EXPECT_EQ(f.screen->currentChange(), 4) << "switching the layout keeps the selection";
    EXPECT_EQ(f.screen->resultStack()->currentWidget(), f.screen->sideBySideView());

    // The added "g" after the common "f" is a sixth change. The first five are as they were, yet
    // the selection goes, because it belongs to the result as a whole.
    state.setRight(fiveRight + QStringLiteral("g\n"));
    settleLive();
    EXPECT_FALSE(f.screen->currentChange()) << "different changes clear the selection";
    EXPECT_EQ(f.screen->differencesHeader()->detail(), QStringLiteral("6 changes"));
}

TEST(DiffToolView, EqualTextsShowNoDifferences) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    // The two texts differ only in their line ending, CR LF against LF, which the default options
    // ignore. Once that option is turned off the same texts do differ: the hint disappears, and
    // the menu counts one option changed from its default.
    stateOf<DiffState>(*f.model, Tool::diff).setLeft(QStringLiteral("same\r\n"));
    stateOf<DiffState>(*f.model, Tool::diff).setRight(QStringLiteral("same\n"));
    settleLive();
    ASSERT_NE(f.screen->resultHint(), nullptr);
    EXPECT_EQ(f.screen->resultHint()->text(), QStringLiteral("No differences"));
    EXPECT_EQ(f.screen->resultHint()->symbol(), QStringLiteral("checkmark.circle"));
    EXPECT_FALSE(f.screen->copyButton()->isEnabled());
    stateOf<DiffState>(*f.model, Tool::diff).setIgnoreLineEndings(false);
    settleLive();
    // The hint is null while there are differences to show, which is why tests that read its text
    // first assert that it exists.
    EXPECT_EQ(f.screen->resultHint(), nullptr);
    EXPECT_EQ(f.screen->optionsMenu()->text(), QStringLiteral("Options (1)"));
}

TEST(DiffToolView, CopiesTheUnifiedDiffAndSwapsSidesWithTheirNames) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    DiffState& state = stateOf<DiffState>(*f.model, Tool::diff);
    state.setLeft(QStringLiteral("a\n"));
    state.setRight(QStringLiteral("b\n"));
    // Only the left side is given a label. It must appear as the pane's title and in the header of
    // the copied diff, and must follow its text to the right when the sides are swapped.
    state.setLeftLabel(QStringLiteral("Before"));
    settleLive();
    EXPECT_EQ(f.screen->leftPane()->title(), QStringLiteral("Before"));
    ASSERT_TRUE(f.screen->copyButton()->isEnabled());
    f.screen->copyButton()->click();
    EXPECT_TRUE(f.screen->copiedDiff());
    EXPECT_EQ(f.screen->copyButton()->title(), QStringLiteral("Copied"));
    const QString copied = QGuiApplication::clipboard()->text();
    // In a unified diff the "---" line names the old side, so the label has to be there, and "+b"
    // is the line that only the new side has.
    EXPECT_TRUE(copied.contains(QStringLiteral("--- Before"))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("+b"))) << copied.toStdString();

    f.screen->swapButton()->click();
    settleLive();
    EXPECT_EQ(state.left(), QStringLiteral("b\n"));
    EXPECT_EQ(state.rightLabel(), QStringLiteral("Before"));
    EXPECT_EQ(f.screen->rightPane()->title(), QStringLiteral("Before"));
    // The right side was given no label of its own, and after the swap the left pane, which now
    // holds its text, is titled "Changed".
    EXPECT_EQ(f.screen->leftPane()->title(), QStringLiteral("Changed"));
}

TEST(DiffToolView, SideBySideRowsPairAndFillTheirCells) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    stateOf<DiffState>(*f.model, Tool::diff).setLeft(QStringLiteral("keep\nold\ngone\n"));
    stateOf<DiffState>(*f.model, Tool::diff).setRight(QStringLiteral("keep\nnew\n"));
    settleLive();
    const DiffRowModel* rows = f.screen->sideBySideView()->rowModel();
    // Three old lines against two new ones make three rows: keep beside keep, old beside new, and
    // gone beside nothing. The second argument of side() picks the old side when true, and a null
    // result stands for a filler cell.
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_NE(rows->side(1, true), nullptr);
    EXPECT_NE(rows->side(1, false), nullptr) << "a removed line beside the added one";
    EXPECT_NE(rows->side(2, true), nullptr);
    EXPECT_EQ(rows->side(2, false), nullptr) << "a filler on the new side";
    // A screen reader gets one text for the row, with the old cell first and the new one after the
    // semicolon, even where both say the same.
    EXPECT_EQ(rows->data(rows->index(0), Qt::AccessibleTextRole).toString(),
              QStringLiteral("Unchanged line 1: keep; Unchanged line 1: keep"));
}

TEST(DiffToolView, KeyboardStepsAndCopy) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    stateOf<DiffState>(*f.model, Tool::diff).setLeft(fiveLeft);
    stateOf<DiffState>(*f.model, Tool::diff).setRight(fiveRight);
    f.widget->show();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it focuses the list and sends keys to it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.widget.get()));
    settleLive();
    QWidget* focus = f.screen->unifiedView();
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(f.screen->currentChange(), 0);
    // Only change 0 has been visited, so stepping up wraps to the last change, index 4, just as
    // stepChange(-1) does.
    QTest::keyClick(focus, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(f.screen->currentChange(), 4);
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(f.screen->copiedDiff());
}

// The first horizontal splitter under the screen: the two input panes.
QSplitter* inputSplit(QWidget* screen) {
    // findChildren() searches the whole tree below the screen, where a splitter of the other
    // orientation may come first, so the orientation decides. Without a match the result is null,
    // which the caller has to check.
    for (QSplitter* split : screen->findChildren<QSplitter*>())
        if (split->orientation() == Qt::Horizontal) return split;
    return nullptr;
}

TEST(DiffToolView, TypingIntoOnePaneKeepsTheDividerWhereItIs) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    f.widget->resize(1000, 700);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    settleLive();
    QSplitter* split = inputSplit(f.widget.get());
    ASSERT_NE(split, nullptr);
    const QList<int> before = split->sizes();
    ASSERT_EQ(before.size(), 2);
    // Two pixels of slack, since an odd width cannot be shared out equally between two panes.
    EXPECT_LE(std::abs(before[0] - before[1]), 2) << "the panes start level";
    // A short text, one line of 400 characters and a text of 200 lines: content that is small,
    // wide and tall in turn, any of which could change what a pane asks of the splitter.
    for (const QString& left : {QStringLiteral("hello small"), QString(400, QLatin1Char('x')),
                                QStringLiteral("a\n").repeated(200)}) {
        stateOf<DiffState>(*f.model, Tool::diff).setLeft(left);
        settleLive();
        // A layout pass may be posted or started by a timer after the text has changed. Reading
        // the sizes at once could miss a divider that moves a moment later.
        processEventsFor(50);
        EXPECT_EQ(split->sizes(), before) << left.left(20).toStdString();
    }
    // A paste into the empty pane's editor, as the user does it: the hint
    // gives way to the text, the header shows a size, the split stays.
    stateOf<DiffState>(*f.model, Tool::diff).setLeft(QString());
    settleLive();
    processEventsFor(50);
    // An assertion, because the paste below must start from the same divider position for its own
    // comparison to mean anything.
    ASSERT_EQ(split->sizes(), before);
    EditorTextView* original = f.screen->leftPane()->editor();
    ASSERT_NE(original, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("hello small"));
    original->setFocus();
    original->paste();
    settleLive();
    processEventsFor(50);
    // Shows that the paste really reached the state. If nothing had been pasted, the unchanged
    // sizes below would prove nothing.
    ASSERT_EQ(stateOf<DiffState>(*f.model, Tool::diff).left(), QStringLiteral("hello small"));
    EXPECT_EQ(split->sizes(), before) << "after a paste into the empty Original pane";
    // A window made wider, as a window manager's maximising does, widens
    // both panes alike whatever they hold.
    stateOf<DiffState>(*f.model, Tool::diff).setRight(QStringLiteral("x"));
    settleLive();
    // The panes now hold different texts, "hello small" and "x", and the 400 extra pixels must
    // still be shared equally and not by content.
    f.widget->resize(1400, 700);
    deliverPostedEvents();
    const QList<int> wider = split->sizes();
    EXPECT_LE(std::abs(wider[0] - wider[1]), 2) << wider[0] << " and " << wider[1];
}

TEST(DiffToolView, SwitchingTheLayoutKeepsTheCurrentChangeInView) {
    QString left;
    QString right;
    // Each round adds one common line and one changed line, so there are 400 separate changes, far
    // more than a window 700 pixels high can show.
    for (int i = 0; i < 400; ++i) {
        left += QStringLiteral("same %1\nold %1\n").arg(i);
        right += QStringLiteral("same %1\nnew %1\n").arg(i);
    }
    // Both directions are tried, each with a fresh screen, so that no scroll position is left over
    // from the round before.
    for (const DiffLayout from : allDiffLayouts) {
        RoutedScreen<DiffToolView> f(Tool::diff);
        stateOf<DiffState>(*f.model, Tool::diff).setLayout(from);
        f.widget->resize(1000, 700);
        f.widget->show();
        ASSERT_TRUE(waitUntilShown(f.widget.get()));
        stateOf<DiffState>(*f.model, Tool::diff).setLeft(left);
        stateOf<DiffState>(*f.model, Tool::diff).setRight(right);
        settleLive();
        // With nothing selected the first step goes to index 0, so 300 steps end at index 299,
        // well away from both ends of the list.
        for (int i = 0; i < 300; ++i) f.screen->stepChange(+1);
        ASSERT_EQ(f.screen->currentChange(), 299);
        // A changed line takes two rows in the unified list, removed and added, but a single row
        // side by side. The same change therefore sits at different row numbers in the two lists,
        // and carrying over a row number or a scroll offset would not keep it in view.
        const DiffLayout to = from == DiffLayout::unified ? DiffLayout::sideBySide : DiffLayout::unified;
        stateOf<DiffState>(*f.model, Tool::diff).setLayout(to);
        deliverPostedEvents();
        DiffRowsView* view = to == DiffLayout::unified ? f.screen->unifiedView() : f.screen->sideBySideView();
        ASSERT_EQ(f.screen->resultStack()->currentWidget(), view);
        int currentRow = -1;
        // Stops at the first row of the current change, since one change may cover several rows. A
        // result of -1 means the new list marks none.
        for (int row = 0; row < view->rowModel()->rowCount() && currentRow < 0; ++row)
            if (view->rowModel()->isCurrent(row)) currentRow = row;
        ASSERT_GE(currentRow, 0);
        // visualRect() answers in viewport coordinates, so a row scrolled out of view lies above
        // zero or below the viewport's height and does not intersect it.
        const QRect shown = view->visualRect(view->rowModel()->index(currentRow));
        EXPECT_TRUE(shown.intersects(view->viewport()->rect()))
            << "row " << currentRow << " at y " << shown.y() << " after switching to " << title(to);
    }
}

// Paints one side-by-side row into an image taller than the row and tells
// whether anything reached below the row's own height.
bool paintsBelowItsRow(const DiffRowsView& view, int row, int width, std::optional<int> givenHeight = std::nullopt) {
    const QModelIndex index = view.rowModel()->index(row);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    // Only the width counts for the measurement; the height is what sizeHint() is asked for. A
    // caller that passes givenHeight skips this and tests the height a list has really given the
    // row.
    option.rect = QRect(0, 0, width, 0);
    const int height = givenHeight ? *givenHeight : view.rowDelegate()->sizeHint(option, index).height();
    option.rect = QRect(0, 0, width, height);
    // The 200 spare pixels below the row catch paint that runs over. They start out transparent,
    // so any pixel there with some alpha was put there by the delegate.
    QImage image(width, height + 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the pixels are read.
        QPainter painter(&image);
        view.rowDelegate()->paint(&painter, option, index);
    }
    for (int y = height; y < image.height(); ++y)
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

TEST(DiffToolView, WrappedSideBySideRowsAreTallEnoughForTheirText) {
    // The samples strain the wrapping in different ways: 640 characters without a break, 240 wide
    // characters, tabs whose width depends on their column, and 750 characters of words that break
    // at spaces.
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"ASCII", QStringLiteral("0123456789abcdef").repeated(40)},
        {"wide characters", QString::fromUtf8("\u6F22\u5B57\u304B\u306A").repeated(60)},
        {"tabs", QStringLiteral("a\tb\tc\t").repeated(60)},
        {"words", QStringLiteral("a wrapped word ").repeated(50)},
    };
    for (const auto& c : cases) {
        RoutedScreen<DiffToolView> f(Tool::diff);
        stateOf<DiffState>(*f.model, Tool::diff).setLayout(DiffLayout::sideBySide);
        // The long line is paired with "short", so the row must be as tall as its taller cell. The
        // "keep" rows around it check that ordinary rows stay within their height too.
        stateOf<DiffState>(*f.model, Tool::diff).setLeft(QStringLiteral("keep\n") + c.text + QStringLiteral("\nkeep\n"));
        stateOf<DiffState>(*f.model, Tool::diff).setRight(QStringLiteral("keep\nshort\nkeep\n"));
        settleLive();
        const DiffRowsView& view = *f.screen->sideBySideView();
        ASSERT_GE(view.rowModel()->rowCount(), 2) << c.name;
        // A narrow, a medium and an odd width. The odd one cannot be halved exactly, so measuring
        // and painting must round the column width in the same way.
        for (const int width : {420, 700, 1001}) {
            for (int row = 0; row < view.rowModel()->rowCount(); ++row)
                EXPECT_FALSE(paintsBelowItsRow(view, row, width)) << c.name << ", row " << row << ", width " << width;
        }
    }
}

// A cell's plain text wraps as the editors wrap words: after the last space
// that fits, the spaces at the break ending the row above; only a word wider
// than a row is cut, where the row is full.
TEST(DiffToolView, SideBySideCellsWrapAfterSpacesAndCutOnlyAWordLongerThanARow) {
    const struct {
        const char* text;
        int perLine;
        std::vector<const char*> rows;
    } cases[] = {
        {"alpha beta gamma", 10, {"alpha beta ", "gamma"}},
        {"one two three", 9, {"one two ", "three"}},
        {"abcde fghij", 5, {"abcde ", "fghij"}},
        {"ab    cd", 3, {"ab    ", "cd"}},
        {"abc   ", 3, {"abc   "}},
        {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
        {"short", 40, {"short"}},
        {"", 4, {""}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The starts are offsets into the text. "alpha beta gamma" at 10 gives 0 and 11: "alpha
        // beta" fills the row, and the space after it stays there although it is the eleventh
        // character. "abcdefghijkl mn" at 5 gives 0, 5 and 10, as the last piece, "kl mn", fits
        // exactly.
        const std::vector<qsizetype> starts = DiffShown::asciiRowStarts(text, c.perLine);
        std::vector<std::string> rows;
        for (std::size_t row = 0; row < starts.size(); ++row) {
            // A row ends where the next one starts and the last ends with the text, so the pieces
            // always join up to the whole text. An empty text must still give one start, for one
            // empty row.
            const qsizetype end = row + 1 < starts.size() ? starts[row + 1] : text.size();
            rows.push_back(text.mid(starts[row], end - starts[row]).toStdString());
        }
        EXPECT_EQ(rows, std::vector<std::string>(c.rows.begin(), c.rows.end())) << c.text << " at " << c.perLine;
    }
}

// The same check in the list itself: each row is painted in the rectangle
// the list gives it, whose width is the list's viewport (narrower once the
// scroll bar shows), so a row measured at another width runs over the next.
TEST(DiffToolView, RowsInTheListAreTallEnoughForTheWidthTheyArePaintedAt) {
    QString left;
    QString right;
    for (int i = 0; i < 60; ++i) {
        // The filler is repeated one to seven times, so neighbouring rows wrap to different
        // heights and a height taken from the wrong row would be noticed.
        const QString line = QStringLiteral("row %1 ").arg(i) + QStringLiteral("0123456789 abcdef ").repeated(1 + i % 7);
        left += line + QLatin1Char('\n');
        // Every third line differs, 20 of the 60, so changed and unchanged rows are both measured.
        right += (i % 3 == 0 ? line + QStringLiteral("changed") : line) + QLatin1Char('\n');
    }
    RoutedScreen<DiffToolView> f(Tool::diff);
    stateOf<DiffState>(*f.model, Tool::diff).setLayout(DiffLayout::sideBySide);
    f.widget->resize(1000, 700);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    stateOf<DiffState>(*f.model, Tool::diff).setLeft(left);
    stateOf<DiffState>(*f.model, Tool::diff).setRight(right);
    settleLive();
    DiffRowsView& view = *f.screen->sideBySideView();
    // The window first shrinks and then grows past its first width, so row heights kept from an
    // earlier width would be wrong in either direction.
    for (const int width : {1000, 760, 1240}) {
        f.widget->resize(width, 700);
        deliverPostedEvents();
        settleLive();
        // The scroll bar has to be there, because the width it takes from the rows is what this
        // test is about.
        ASSERT_TRUE(view.verticalScrollBar()->isVisible()) << "the rows overflow the list at " << width;
        for (int row = 0; row < view.rowModel()->rowCount(); ++row) {
            const QRect rect = view.visualRect(view.rowModel()->index(row));
            ASSERT_GT(rect.width(), 0);
            EXPECT_LE(rect.right(), view.viewport()->width()) << "row " << row << " at " << width;
            // Passes the height the list has reserved, not a fresh sizeHint(), so a height
            // measured at an outdated width shows up as paint below the row.
            EXPECT_FALSE(paintsBelowItsRow(view, row, rect.width(), rect.height()))
                << "row " << row << ", " << rect.width() << " wide, " << rect.height() << " high, window " << width;
        }
    }
}

// A line of hundreds of thousands of characters is laid out only where the
// list shows it; scrolled into its middle, sideways in the unified list and
// down in the wrapped side-by-side one, every part of the view in sight still
// has its text.
TEST(DiffToolView, ALongLineScrolledIntoItsMiddleIsDrawnWhereverItShows) {
    // The lines are 210,000 and 240,000 characters long. Their letters leave marks close together,
    // so a strip of the view without any ink means text that was not drawn.
    const struct {
        const char* name;
        QString line;
    } lines[] = {
        {"ASCII", QStringLiteral("MW#").repeated(70'000)},
        // Laid out by the font instead of counted in cells.
        {"other text", QString::fromUtf8("MW#\u00E9\u6F22 ").repeated(40'000)},
    };
    for (const auto& [lineName, line] : lines)
    for (const DiffLayout layout : {DiffLayout::unified, DiffLayout::sideBySide}) {
        RoutedScreen<DiffToolView> f(Tool::diff);
        stateOf<DiffState>(*f.model, Tool::diff).setLayout(layout);
        f.widget->resize(1000, 700);
        f.widget->show();
        ASSERT_TRUE(waitUntilShown(f.widget.get()));
        stateOf<DiffState>(*f.model, Tool::diff).setLeft(line + QLatin1Char('\n'));
        stateOf<DiffState>(*f.model, Tool::diff).setRight(QStringLiteral("short\n"));
        settleLive();
        const bool unified = layout == DiffLayout::unified;
        DiffRowsView& view = unified ? *f.screen->unifiedView() : *f.screen->sideBySideView();
        // A text this long is compared after the typing pause.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            settleLive();
            return view.rowModel()->rowCount() >= 1;
        })) << lineName << (unified ? ", unified" : ", side by side");
        const QSize viewport = view.viewport()->size();
        const QModelIndex index = view.rowModel()->index(0);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.widget = &view;
        option.rect = QRect(0, 0, viewport.width(), 0);
        const QSize full = view.rowDelegate()->sizeHint(option, index);
        // The row must span more than twenty viewports in the direction it is scrolled, so that
        // its middle is far from the parts drawn at either end.
        ASSERT_GT(unified ? full.width() : full.height(), 20 * (unified ? viewport.width() : viewport.height()));
        // The row placed so that the viewport looks into its middle.
        option.rect = unified ? QRect(-full.width() / 2, 0, full.width(), full.height())
                              : QRect(0, -full.height() / 2, viewport.width(), full.height());
        QImage image(viewport, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            view.rowDelegate()->paint(&painter, option, index);
        }
        // The cell's tint is the commonest colour; the text is what differs from it.
        QHash<QRgb, int> counts;
        // A unified row is one line high and may leave the lower part of the viewport empty, so
        // only the row's own height is examined there.
        const int height = unified ? std::min(viewport.height(), full.height()) : viewport.height();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < viewport.width(); ++x) ++counts[image.pixel(x, y)];
        // Dereferencing a QHash iterator gives the value, so the comparison is between pixel
        // counts, and key() then gives the colour that has the largest.
        const QRgb tint = std::max_element(counts.begin(), counts.end(), [](int a, int b) { return a < b; }).key();
        const auto inked = [&](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixel(x, y) != tint) return true;
            return false;
        };
        const int step = 40;
        for (int at = 60; at + step < (unified ? viewport.width() : height); at += step) {
            // The unified line runs across the view, so the strips are upright. Side by side they
            // lie flat and end 20 pixels before the middle of the view, inside the old side's
            // cell, because the new side holds only "short".
            const QRect area = unified ? QRect(at, 0, step, height) : QRect(60, at, viewport.width() / 2 - 80, step);
            EXPECT_TRUE(inked(area)) << lineName << (unified ? ", unified, x " : ", side by side, y ") << at;
        }
    }
}

// A pasted line of megabytes comes from the pool ready to draw: neither the
// height pass nor the first paint makes its text or its rows on the GUI
// thread, in either layout, once the list gains the scroll bar the line
// brings; and it is drawn exactly as the rows draw it making it themselves.
TEST(DiffToolView, ALongLineArrivesReadyToDrawAndDrawsAsTheRowsWouldMakeIt) {
    const struct {
        const char* name;
        QString line;
    } lines[] = {
        {"ASCII", QStringLiteral("MW# wraps ").repeated(20'000)},
        {"other text", QString::fromUtf8("MW# \u00E9\u6F22 wraps ").repeated(15'000)},
    };
    for (const auto& [lineName, line] : lines)
    for (const DiffLayout layout : {DiffLayout::unified, DiffLayout::sideBySide}) {
        const std::string name = std::string(lineName) + (layout == DiffLayout::unified ? ", unified" : ", side by side");
        RoutedScreen<DiffToolView> f(Tool::diff);
        DiffState& state = stateOf<DiffState>(*f.model, Tool::diff);
        state.setLayout(layout);
        f.widget->resize(1000, 700);
        f.widget->show();
        ASSERT_TRUE(waitUntilShown(f.widget.get()));
        DiffRowsView& view = layout == DiffLayout::unified ? *f.screen->unifiedView() : *f.screen->sideBySideView();
        // At a width where the scroll bar the line brings takes cells from
        // the rows of the old side, where the line is.
        const auto barTakesCells = [&] {
            const int width = f.screen->resultStack()->contentsRect().width();
            const int bar = view.verticalScrollBar()->sizeHint().width();
            return view.rowDelegate()->wrapCells(width).old != view.rowDelegate()->wrapCells(width - bar).old;
        };
        // Widens the window pixel by pixel until the bar makes a difference, so that the line
        // really has to be ready for the narrower width. The assertion after the loop fails if 40
        // widths offer none.
        for (int width = 1000; width < 1040 && !barTakesCells(); ++width) {
            f.widget->resize(width, 700);
            deliverPostedEvents();
        }
        ASSERT_TRUE(barTakesCells());
        state.setLeft(line + QLatin1Char('\n'));
        state.setRight(QStringLiteral("short\n"));
        // A text this long is compared after the typing pause.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            settleLive();
            return view.rowModel()->rowCount() >= 1 && view.isVisible();
        })) << name;
        // Returns the row's place together with the viewport's pixels, after posted layout work is
        // done, so the two ways of making the line can be compared in both.
        const auto drawn = [&] {
            deliverPostedEvents();
            return std::pair(view.visualRect(view.rowModel()->index(0)), view.viewport()->grab().toImage());
        };
        const auto ready = drawn();
        // linesMade() counts the lines the delegate had to make itself. Zero after a full paint
        // means that what came with the result was enough.
        EXPECT_EQ(view.rowDelegate()->linesMade(), 0) << name;
        if (layout == DiffLayout::sideBySide) {
            ASSERT_TRUE(view.verticalScrollBar()->isVisible());
            EXPECT_GT(ready.first.height(), 20 * view.viewport()->height());
        }
        // The same result without what came with it.
        view.setResult(state.sharedOutput());
        const auto own = drawn();
        // Proves that the second drawing did go the other way. Otherwise the comparisons below
        // would only set the prepared line against itself.
        EXPECT_GT(view.rowDelegate()->linesMade(), 0) << name;
        EXPECT_EQ(ready.first, own.first) << name;
        // Compared inside EXPECT_TRUE so that a failure does not try to print two whole images.
        EXPECT_TRUE(ready.second == own.second) << name;
    }
}

// A comparison wraps the long lines ahead at the widths the shown list
// would wrap at, without and with its scroll bar, in its font; a screen not
// shown yet has no width to wrap at, and one gone is asked nothing.
TEST(DiffToolView, LongLinesAreWrappedAheadAtTheShownListsWidths) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    const DiffState& state = stateOf<DiffState>(*f.model, Tool::diff);
    EXPECT_TRUE(state.inputs().wrapping.widths.empty());
    f.widget->resize(1000, 700);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    // The unified layout is still the current one, but the widths come from the side-by-side list,
    // since that is the list that wraps.
    const DiffRowsView& list = *f.screen->sideBySideView();
    const int width = f.screen->resultStack()->contentsRect().width();
    const int bar = list.verticalScrollBar()->sizeHint().width();
    const DiffWrapping wrapping = state.inputs().wrapping;
    EXPECT_EQ(wrapping.font, list.rowDelegate()->font().toString());
    // The order is part of what is expected: first the cells at the full width, then those left
    // beside the scroll bar.
    EXPECT_EQ(wrapping.widths, (std::vector<DiffWrapCells>{list.rowDelegate()->wrapCells(width),
                                                          list.rowDelegate()->wrapCells(width - bar)}));
    // Destroys the screen while the model and its state live on. Asking for the inputs must then
    // give an empty font and not reach for the list that is gone.
    f.widget.reset();
    EXPECT_TRUE(state.inputs().wrapping.font.isEmpty());
}

// A new result lets the one it replaces go on the release thread: it holds
// the compared texts and the long lines made to draw them, megabytes after
// a paste, and often their last copies.
TEST(DiffToolView, AReplacedResultIsFreedOffTheGUIThread) {
    RoutedScreen<DiffToolView> f(Tool::diff);
    DiffState& state = stateOf<DiffState>(*f.model, Tool::diff);
    f.widget->resize(1000, 700);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    // The repeated piece has ten characters, so the line is exactly this long. QString stores two
    // bytes for each, which makes one copy 4,000,000 bytes.
    constexpr qsizetype lineSize = 2'000'000;
    state.setLeft(QStringLiteral("MW# wraps ").repeated(lineSize / 10) + QLatin1Char('\n'));
    state.setRight(QStringLiteral("short\n"));
    DiffRowsView& view = *f.screen->unifiedView();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settleLive();
        return view.rowModel()->rowCount() >= 1 && view.isVisible();
    }));
    // The lines the rows make themselves go the same way as those made ahead.
    f.screen->sideBySideView()->setResult(state.sharedOutput());
    // Asking for the height makes the delegate build the long line itself, so the side-by-side
    // list holds lines of its own besides those that came with the result. The assertion after it
    // checks that this happened.
    f.screen->sideBySideView()->rowDelegate()->sizeHint(QStyleOptionViewItem(),
                                                        f.screen->sideBySideView()->rowModel()->index(0));
    ASSERT_GT(f.screen->sideBySideView()->rowDelegate()->linesMade(), 0);
    // Paints the unified list once, so that whatever drawing the row creates exists before the
    // result is replaced.
    view.viewport()->grab();
    const auto freed = testing::freedBy([&] { state.setOutput(DiffResult::empty()); });
    // Where the heap in use cannot be read there is nothing to measure, so the test is skipped and
    // not passed.
    if (!freed) GTEST_SKIP() << testing::heapInUseUnknown;
    // The limit is 500,000 bytes, an eighth of one copy of the line, so not even one copy may be
    // freed while setOutput() runs.
    EXPECT_LT(freed->atOnce, lineSize / 4);
    // The texts compared and the unified row's and the cell's made texts.
    EXPECT_GT(freed->later, 3 * lineSize);
}

TEST(DiffToolView, Snapshots) {
    const QString left = QStringLiteral(
        "import Foundation\n\nfunc greet(name: String) -> String {\n    let greeting = \"Hello\"\n"
        "    return greeting + \", \" + name\n}\n\nprint(greet(name: \"World\"))\n");
    // The new text changes some lines, leaves others alone and lacks the final line break, so the
    // pictures cover that ending as well.
    const QString right = QStringLiteral(
        "import Foundation\n\nfunc greet(name: String, excited: Bool) -> String {\n    let greeting = \"Hi\"\n"
        "    return greeting + \", \" + name + (excited ? \"!\" : \".\")\n}\n\nprint(greet(name: \"World\", excited: true))");
    for (const DiffLayout layout : allDiffLayouts) {
        RoutedScreen<DiffToolView> f(Tool::diff);
        stateOf<DiffState>(*f.model, Tool::diff).setLeft(left);
        stateOf<DiffState>(*f.model, Tool::diff).setRight(right);
        stateOf<DiffState>(*f.model, Tool::diff).setLayout(layout);
        settleLive();
        // Selects the first change, so that the pictures include the marking of the current change
        // and the header's position.
        f.screen->stepChange(+1);
        testing::snapshotBoth(f.widget.get(), layout == DiffLayout::unified ? QStringLiteral("diff-unified")
                                                                            : QStringLiteral("diff-side-by-side"),
                              QSize(960, 640));
    }
}

}  // namespace
}  // namespace tinkerdesk
