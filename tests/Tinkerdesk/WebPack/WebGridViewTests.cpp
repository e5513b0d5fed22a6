// The grid builder screen over a model of its own: the fresh screen's
// texts, track buttons at their limits, presets and their brushes, the
// auto-fill template and "Use Explicit Columns", painting through the
// preview (an L shape reported in the status), the mend over a pasted
// auto-fill grid, the new-area row, track fields, the router's screen, and
// snapshots in both themes.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "../FieldRoom.h"
#include "../SmallestWindow.h"
#include "Tinkerdesk/Chrome/BarControls.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebGridAreaControls.h"
#include "Tinkerdesk/WebPack/WebGridPreview.h"
#include "Tinkerdesk/WebPack/WebGridView.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebTrackField.h"

namespace tinkerdesk {
namespace {

using Matrix = std::vector<std::vector<std::string>>;

// Runs the whole grid builder screen over a model of its own, so each test starts from the default
// grid. Control goes in through widgets, through edit or through the CSS text in io; results are
// read from the parsed grid, the text and the widgets' state. Grid and text follow each other, and
// tests call settle after a change so that queued updates have run before they look. The members
// depend on their order: the screen is built on the model's state and, being declared later, is
// destroyed before it.
struct GridScreen {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io = packStates(*model).state(Tool::cssGrid);
    std::unique_ptr<QWidget> screen{makeWebPackScreen(Tool::cssGrid, packStates(*model))};
    WebGridView* view = qobject_cast<WebGridView*>(screen.get());

    // Shows the screen and waits until the preview exists and the CSS text is filled. A test that
    // set its own text earlier could have it mixed up with this first write.
    GridScreen() {
        screen->resize(1100, 700);
        screen->show();
        EXPECT_TRUE(waitUntilShown(screen.get()));
        QTRY_VERIFY(view->preview() != nullptr);
        // A fresh tool's text is written from the grid once the first frame is drawn.
        QTRY_VERIFY(!io.input().isEmpty());
        QCoreApplication::processEvents();
    }
    const CSSGridLayout& grid() const { return view->builder().model(); }
    // Two passes, so that work queued by handlers during the first also gets its turn.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // Picks a preset by its visible text, as the menu would. An unknown name triggers nothing, so
    // a misspelt preset only shows up in the expectations that follow.
    void choose(const QString& preset) {
        for (QAction* action : view->presetsMenu()->actions())
            if (action->text() == preset) action->trigger();
        settle();
    }
    QStringList chipLabels() const {
        QStringList labels;
        for (auto* chip : view->areaControls()->chips()->visibleChips()) labels << chip->text();
        return labels;
    }
    // The centre of a cell in the preview.
    QPointF cellCentre(int row, int column) const {
        // A cell's centre is its track's start plus half the track's size. The indexes aren't
        // checked, so row and column must lie within the grid the preview currently shows, which
        // can have more columns than the area matrix.
        const auto g = view->preview()->geometry();
        return {g.xs[std::size_t(column)] + g.widths[std::size_t(column)] / 2,
                g.ys[std::size_t(row)] + g.heights[std::size_t(row)] / 2};
    }
};

TEST(WebGridView, FreshScreen) {
    GridScreen f;
    ASSERT_NE(f.view, nullptr);
    EXPECT_EQ(f.view->brush(), "header");
    EXPECT_EQ(f.view->builderStatus()->line()->values().ok, QStringLiteral("3 × 3 grid · 4 areas"));
    EXPECT_EQ(f.view->builderStatus()->line()->values().trailing, QStringLiteral("drag on the grid to paint areas"));
    EXPECT_FALSE(f.view->areaStatus()->isVisible());
    EXPECT_EQ(f.view->columnsList()->visibleFields().size(), 3u);
    // Chips follow the order in which the names first appear in the grid, row by row, with the
    // eraser at the end.
    EXPECT_EQ(f.chipLabels(), (QStringList{"header", "sidebar", "main", "footer", "Erase"}));
    EXPECT_TRUE(f.view->areaControls()->chips()->visibleChips().front()->isBrush());
    const QString css = f.io.input();
    EXPECT_TRUE(css.startsWith(QStringLiteral(".grid {\n"))) << css.toStdString();
    // Equal tracks are written as one repeat() and not listed one by one.
    EXPECT_TRUE(css.contains(QStringLiteral("repeat(3, 1fr)")));
    // Names are padded to the longest one so the columns line up: "main" gets three extra spaces
    // to match the seven letters of "sidebar".
    EXPECT_TRUE(css.contains(QStringLiteral("\"sidebar main    main\"")));
    EXPECT_TRUE(css.endsWith(QStringLiteral(".footer { grid-area: footer; }\n")) || css.endsWith(QStringLiteral(".footer { grid-area: footer; }")));
    EXPECT_EQ(f.view->preview()->accessibleName(),
              QStringLiteral("Grid preview, 3 columns by 3 rows, areas: header, sidebar, main, footer"));
}

TEST(WebGridView, TrackButtonsAtTheirLimitsAndCountChangesFitTheAreas) {
    GridScreen f;
    auto* columns = f.view->columnsList();
    columns->removeButton()->click();
    f.settle();
    EXPECT_EQ(f.grid().columns.size(), 2u);
    // Removing the last column cuts the last cell off each row: "sidebar main main" becomes
    // "sidebar main".
    EXPECT_EQ(f.grid().areas, (Matrix{{"header", "header"}, {"sidebar", "main"}, {"footer", "footer"}}));
    EXPECT_TRUE(f.io.input().contains(QStringLiteral("repeat(2, 1fr)")));
    f.view->rowsList()->addButton()->click();
    f.settle();
    ASSERT_EQ(f.grid().areas.size(), 4u);
    // An added row starts out empty, one dot for each of the two remaining columns.
    EXPECT_EQ(f.grid().areas[3], (std::vector<std::string>{".", "."}));
    // From 2 columns, 22 clicks reach the limit of 24. The other 8 must change nothing.
    for (int i = 0; i < 30; ++i) columns->addButton()->click();
    f.settle();
    EXPECT_EQ(f.grid().columns.size(), 24u);
    EXPECT_FALSE(columns->addButton()->isEnabled());
    CSSGridLayout one = f.grid();
    // The buttons can't be clicked down to one row as quickly, so the single row is set through
    // edit; one track is the lower limit.
    one.rows = {"auto"};
    f.view->edit(one);
    f.settle();
    EXPECT_FALSE(f.view->rowsList()->removeButton()->isEnabled());
    // Qt ignores click() on a disabled button, so the row count stays at 1.
    f.view->rowsList()->removeButton()->click();
    EXPECT_EQ(f.grid().rows.size(), 1u);
}

TEST(WebGridView, SetAllKeepsTheCount) {
    GridScreen f;
    CSSGridLayout five = f.grid();
    // Five differs from the default three, so the result can only be right if the count comes from
    // the current grid.
    five.columns.assign(5, "1fr");
    f.view->edit(five);
    f.settle();
    for (QAction* action : f.view->columnsList()->setAllMenu()->actions())
        if (action->text() == QStringLiteral("All minmax(120px, 1fr)")) action->trigger();
    f.settle();
    EXPECT_EQ(f.grid().columns, std::vector<std::string>(5, "minmax(120px, 1fr)"));
    // The nested form has to survive: the minmax() track sits whole inside repeat(5, …).
    EXPECT_TRUE(f.io.input().contains(QStringLiteral("repeat(5, minmax(120px, 1fr))")));
}

TEST(WebGridView, PresetsSetTheBrush) {
    GridScreen f;
    f.choose(QStringLiteral("Responsive Cards"));
    // This preset has no areas, as the disabled clear button shows, so the brush falls to the
    // plain name "a". A preset with areas hands over one of its own names, as "hero" does below.
    EXPECT_EQ(f.view->brush(), "a");
    EXPECT_FALSE(f.view->clearAreasButton()->isEnabled());
    f.choose(QStringLiteral("Photo Mosaic"));
    EXPECT_EQ(f.view->brush(), "hero");
    EXPECT_TRUE(f.view->clearAreasButton()->isEnabled());
    f.view->clearAreasButton()->click();
    f.settle();
    // Clearing empties the matrix entirely and doesn't fill it with dots, which is why the
    // property disappears from the text too.
    EXPECT_TRUE(f.grid().areas.empty());
    EXPECT_FALSE(f.io.input().contains(QStringLiteral("grid-template-areas")));
}

TEST(WebGridView, PaintingAnLShapeIsReportedInTheStatus) {
    GridScreen f;
    // In the default grid "main" covers row 1, columns 1 and 2. Adding row 2, column 2 leaves it
    // with three cells of a two by two box, because row 2, column 1 still belongs to "footer".
    f.view->setBrush("main");
    ASSERT_TRUE(f.view->preview()->paintAt(f.cellCentre(2, 2)));
    f.settle();
    EXPECT_EQ(f.grid().areas[2], (std::vector<std::string>{"footer", "footer", "main"}));
    EXPECT_TRUE(f.view->areaStatus()->isVisible());
    // Only "main" is named: the footer lost its right cell but is still a rectangle, one row by
    // two columns.
    EXPECT_EQ(f.view->areaStatus()->values().errorText, QStringLiteral("Area “main” isn't a rectangle."));
    EXPECT_EQ(f.view->areaStatus()->values().trailing, QStringLiteral("areas must be rectangles"));
    EXPECT_FALSE(f.view->areaControls()->problemLabel()->isHidden());
    // The same cell again writes nothing.
    const QString css = f.io.input();
    EXPECT_FALSE(f.view->preview()->paintAt(f.cellCentre(2, 2)));
    EXPECT_EQ(f.io.input(), css);
    // A parse error takes the status back.
    f.io.setInput(QStringLiteral(".grid { grid-template-columns: banana; }"));
    f.settle();
    EXPECT_TRUE(f.view->builder().parseError().has_value());
    EXPECT_FALSE(f.view->areaStatus()->isVisible());
    EXPECT_TRUE(f.view->builderStatus()->isVisible());
}

TEST(WebGridView, DraggingPaintsAlongThePath) {
    GridScreen f;
    // "side" is a new name, so the cells it reaches can't be confused with the default areas.
    f.view->setBrush("side");
    auto* preview = f.view->preview();
    const QPoint start = f.cellCentre(0, 0).toPoint();
    const QPoint end = f.cellCentre(1, 0).toPoint();
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, start);
    // The event is built by hand because a drag needs the left button reported as held. A move has
    // no button of its own, hence NoButton first and LeftButton in the held set.
    QMouseEvent move(QEvent::MouseMove, QPointF(end), preview->mapToGlobal(QPointF(end)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &move);
    QTest::mouseRelease(preview, Qt::LeftButton, Qt::NoModifier, end);
    f.settle();
    EXPECT_EQ(f.grid().areas[0][0], "side");
    EXPECT_EQ(f.grid().areas[1][0], "side");
    // The neighbour to the right keeps its name, so the stroke stayed in the first column.
    EXPECT_EQ(f.grid().areas[0][1], "header");
}

TEST(WebGridView, AutoFillTemplateAndExplicitColumns) {
    GridScreen f;
    f.io.setInput(QStringLiteral(".grid {\n  display: grid;\n  grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));\n}\n"));
    f.settle();
    // An auto-fill template has no fixed count, so the grid shows the repeated track four times.
    EXPECT_EQ(f.grid().columns, std::vector<std::string>(4, "minmax(160px, 1fr)"));
    // The single tracks aren't editable while the template rules the columns; the block with the
    // template's text takes the list's place.
    EXPECT_FALSE(f.view->columnsList()->isEnabled());
    EXPECT_TRUE(f.view->autoColumnsBlock()->isVisible());
    EXPECT_EQ(f.view->autoColumnsText()->text(), QStringLiteral("repeat(auto-fill, minmax(160px, 1fr))"));
    EXPECT_EQ(f.view->builderStatus()->line()->values().trailing, QStringLiteral("auto-fill: preview shows 4 columns"));
    // The point lies inside a cell, but painting is refused as long as the columns are auto-fill.
    EXPECT_FALSE(f.view->preview()->paintAt(f.cellCentre(0, 0)));
    f.view->useExplicitColumnsButton()->click();
    f.settle();
    EXPECT_TRUE(f.view->columnsList()->isEnabled());
    EXPECT_FALSE(f.view->autoColumnsBlock()->isVisible());
    // The four previewed columns become real ones, and the text now holds a count in place of
    // auto-fill.
    EXPECT_TRUE(f.io.input().contains(QStringLiteral("repeat(4, minmax(160px, 1fr))")));
}

// Over "Photo Mosaic", a pasted three-row auto-fill grid whose areas are
// three cells wide changes no count; after "Use Explicit Columns" a stroke
// keeps the pasted areas instead of wiping them.
TEST(WebGridView, PaintingKeepsPastedAreasAfterExplicitColumns) {
    GridScreen f;
    f.choose(QStringLiteral("Photo Mosaic"));
    f.io.setInput(QStringLiteral(
        ".grid {\n  display: grid;\n  grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));\n"
        "  grid-template-rows: auto 1fr auto;\n  grid-template-areas:\n    \"top top top\"\n"
        "    \"left mid mid\"\n    \"foot foot foot\";\n}\n"));
    f.settle();
    ASSERT_FALSE(f.view->builder().parseError().has_value());
    // The pasted rows keep their three cells although the preview shows four columns. Widening or
    // cutting them here would already change what the user pasted.
    ASSERT_EQ(f.grid().areas[0].size(), 3u);
    f.view->useExplicitColumnsButton()->click();
    f.settle();
    f.view->setBrush("foot");
    // Column 3 is the fourth column, one past the end of each pasted row, so the stroke has to
    // widen the matrix before it can write.
    ASSERT_TRUE(f.view->preview()->paintAt(f.cellCentre(2, 3)));
    f.settle();
    // Rows are padded with dots on the right and the old names stay put. "foot" reaches the new
    // column and remains a rectangle.
    EXPECT_EQ(f.grid().areas, (Matrix{{"top", "top", "top", "."}, {"left", "mid", "mid", "."}, {"foot", "foot", "foot", "foot"}}));
}

TEST(WebGridView, NewAreaRowAndTrackFields) {
    GridScreen f;
    auto* areas = f.view->areaControls();
    // An area name can't start with a digit, so the button stays disabled for "2col".
    QTest::keyClicks(areas->newAreaField(), QStringLiteral("2col"));
    EXPECT_FALSE(areas->addButton()->isEnabled());
    areas->newAreaField()->setText(QStringLiteral("  hero  "));
    EXPECT_TRUE(areas->addButton()->isEnabled());
    // Adding a name only selects it as the brush and gives it a chip. The grid is unchanged until
    // a cell is painted with it.
    areas->addButton()->click();
    EXPECT_EQ(f.view->brush(), "hero");
    EXPECT_TRUE(areas->newAreaField()->text().isEmpty());
    EXPECT_EQ(f.chipLabels(), (QStringList{"header", "sidebar", "main", "footer", "hero", "Erase"}));
    EXPECT_EQ(f.grid(), CSSGridLayout::defaultLayout());

    WebTrackField* second = f.view->columnsList()->visibleFields()[1];
    second->setText(QStringLiteral("1 fr"));
    EXPECT_FALSE(second->textIsTrack());
    // The space makes "1 fr" an invalid size, so the commit drops it and puts the column's last
    // good track back.
    second->commit();
    EXPECT_EQ(second->text(), QStringLiteral("1fr"));
    second->setText(QStringLiteral("MinMax(100px, 1FR)"));
    second->commit();
    f.settle();
    // Function and unit names are accepted in any case and kept as typed, not rewritten in lower
    // case.
    EXPECT_EQ(f.grid().columns[1], "MinMax(100px, 1FR)");
    EXPECT_EQ(second->accessibleName(), QStringLiteral("Column 2 size"));
}

// A track longer than its field shows from its start, whether the model
// set it or the user's text was committed (the caret at the end would
// scroll "minmax(" out of sight).
TEST(WebTrackField, ALongTrackShowsFromItsStart) {
    const QString track = QStringLiteral("minmax(min-content, max-content)");
    // Both ways of filling the field are run, since each sets the text by its own path and each
    // must bring the caret back to the start.
    for (const bool committed : {false, true}) {
        SCOPED_TRACE(committed ? "committed" : "set");
        WebTrackField field(0, QStringLiteral("Column"));
        field.resize(84, field.sizeHint().height());
        field.show();
        if (committed) {
            // The field first holds a short track, so the commit below is a real change. setText
            // leaves the caret at the end, the position that the commit has to undo.
            field.setTrack(QStringLiteral("1fr"));
            field.setText(QStringLiteral("  ") + track + QStringLiteral("  "));
            field.commit();
        } else {
            field.setTrack(track);
        }
        ASSERT_GT(field.fontMetrics().horizontalAdvance(field.text()), field.width()) << "the fixture needs a long track";
        EXPECT_EQ(field.cursorPosition(), 0);
    }
}

// The common tracks (the presets' and "set all"'s) show whole in every
// field, from a wide window to the smallest.
TEST(WebGridView, EveryFieldShowsACommonTrackWhole) {
    GridScreen f;
    for (const char* track : {"minmax(0, 1fr)", "minmax(120px, 1fr)", "minmax(160px, 1fr)", "min-content"}) {
        CSSGridLayout grid = f.grid();
        grid.columns = std::vector<std::string>(3, track);
        // Areas play no part in the width of the track fields, so the grid carries none.
        grid.areas.clear();
        f.view->edit(grid);
        for (const QSize size : {QSize(1100, 700), testing::smallestDetail}) {
            f.screen->setFixedSize(size);
            // The new size reaches the fields through layout events, so their widths are read only
            // after these have run.
            f.settle();
            const auto fields = f.view->columnsList()->visibleFields();
            ASSERT_EQ(fields.size(), 3u);
            for (const WebTrackField* field : fields) {
                EXPECT_EQ(field->text(), QString::fromLatin1(track));
                // The text's width in the field's own font is compared with the room for text
                // inside it, not with its outer width, which also includes frame and margins.
                EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), testing::lineEditTextRoom(field))
                    << track << " at " << size.width() << ": field " << field->width();
                EXPECT_TRUE(field->isVisible());
            }
        }
    }
}

TEST(WebGridView, TheGridOutlivesTheScreenThroughTheRouter) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    // Both screens get the same model through this context. It is the only thing that links them,
    // so it has to outlive both.
    context.states = model.get();
    {
        std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::cssGrid, context));
        auto* view = qobject_cast<WebGridView*>(screen.get());
        ASSERT_NE(view, nullptr);
        CSSGridLayout two = view->builder().model();
        two.columns = {"1fr", "2fr"};
        two.areas.clear();
        // The screen is destroyed right after the edit, with no event pass in between. The grid
        // must have reached the model's state by then, or the second screen would show the default
        // three columns.
        view->edit(two);
    }
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::cssGrid, context));
    auto* view = qobject_cast<WebGridView*>(again.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->builder().model().columns, (std::vector<std::string>{"1fr", "2fr"}));
    // The edit removed the areas, so the stored grid offers no name; the brush still starts as
    // "header".
    EXPECT_EQ(view->brush(), "header");
}

TEST(WebGridView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // The screen is fixed to the same size that is rendered, so the layout has settled before a
    // picture is taken. Each block builds its own screen, and no grid or brush carries over to the
    // next picture.
    const QSize size(1100, 700);
    {
        GridScreen f;
        f.screen->setFixedSize(size);
        f.settle();
        tinkerdesk::testing::renderBothChecked(f.screen.get(), size, QStringLiteral("web-grid-default"), folder);
    }
    {
        GridScreen f;
        f.screen->setFixedSize(size);
        f.settle();
        f.view->setBrush("main");
        // The stroke makes "main" an L, so this picture includes the red outline and the area
        // status.
        ASSERT_TRUE(f.view->preview()->paintAt(f.cellCentre(2, 2)));
        f.settle();
        tinkerdesk::testing::renderBothChecked(f.screen.get(), size, QStringLiteral("web-grid-l-shape"), folder);
    }
    {
        GridScreen f;
        f.screen->setFixedSize(size);
        f.io.setInput(QStringLiteral(".grid {\n  display: grid;\n  grid-template-columns: repeat(auto-fill, minmax(160px, 1fr));\n  gap: 12px;\n}\n"));
        f.settle();
        tinkerdesk::testing::renderBothChecked(f.screen.get(), size, QStringLiteral("web-grid-auto-fill"), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
