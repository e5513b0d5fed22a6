/*
 * Drives the inspector's screen as the model routes it: text goes in through the state, the editor
 * or the sample, and the results are read from the tiles, the character table, the header and the
 * clipboard. The input changes at once, but the tiles and the table follow with the live
 * computation, so tests settle before they read them. Tests of layout and drawing also show the
 * widget and wait for it first.
 */
#include "Tinkerdesk/StringInspector/StringInspectorToolView.h"

#include <algorithm>

#include <QClipboard>
#include <QImage>
#include <QGuiApplication>
#include <QTest>

#include "../ScreenSnapshotSupport.h"
#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/SampleLoading.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/Editor/EditorTextView.h"
#include "Tinkerdesk/Panes/ToolPanes.h"
#include "Tinkerdesk/StringInspector/StringInspectorViews.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

using testing::RoutedScreen;
using testing::settleLive;

// The routed screen for this tool with short ways to its parts. The accessors look things up on
// each call and return references into the model or the screen, so those must not outlive the
// fixture.
struct Inspector : RoutedScreen<StringInspectorToolView> {
    Inspector() : RoutedScreen<StringInspectorToolView>(Tool::stringInspector) {}
    StringInspectorState& state() const { return stateOf<StringInspectorState>(*model, Tool::stringInspector); }
    GraphemeTableModel& table() const { return *screen->table()->tableModel(); }
    // Tiles follow the order of statCells: 0 is characters, 3 UTF-8 bytes, 7 invisibles and 8 line
    // endings.
    const StringInspectorText::StatCell& cell(std::size_t k) const { return screen->statsGrid()->tiles()[k]->cell(); }
};

TEST(StringInspectorToolView, RoutedOverTheModelsStateWithTheSampleAnalysed) {
    Inspector f;
    ASSERT_NE(f.screen, nullptr);
    // Compares addresses, not values: the screen must work on the model's own state, or edits made
    // through f.state() in the other tests would not reach it.
    EXPECT_EQ(&f.screen->state(), &stateOf<StringInspectorState>(*f.model, Tool::stringInspector));
    EXPECT_EQ(f.screen->graphemesHeader()->title(), QStringLiteral("Graphemes"));
    EXPECT_EQ(f.screen->graphemesHeader()->detail(), QStringLiteral("11"));
    EXPECT_EQ(f.table().rowCount(), 12) << "the title row, then one row per character";
    EXPECT_FALSE(f.screen->statsGrid()->isHidden());
    EXPECT_TRUE(f.screen->removeInvisiblesButton()->isEnabled());
    EXPECT_TRUE(f.screen->workingLabel()->isHidden());
    EXPECT_EQ(f.screen->copyRevealedButton()->toolTip(),
              QString::fromUtf8("Copy with invisible characters shown as \u27E8U+200B\u27E9"));
}

TEST(StringInspectorToolView, TheSampleLoadsExactlyWithItsNoBreakSpace) {
    Inspector f;
    // Replaces the starting sample, so that the check below can pass only if loading really put
    // the sample back.
    f.state().setInput(QStringLiteral("typed before"));
    loadSample(*f.model, Tool::stringInspector);
    const std::optional<ToolSample> ready = sample(Tool::stringInspector);
    ASSERT_TRUE(ready);
    EXPECT_EQ(f.state().input(), QString::fromStdString(ready->input));
    // An ordinary space in its place would look the same on screen but change the invisible count.
    EXPECT_TRUE(f.state().input().contains(QChar(0x00A0)));
    settleLive();
    EXPECT_EQ(f.cell(7).value, QStringLiteral("3"));
}

// Goes through a real Ctrl+V in the editor, because setting the state directly would bypass any
// change the editor makes to line endings.
TEST(StringInspectorToolView, ATextPastedWithTheKeysIsCountedAsTheClipboardHoldsIt) {
    struct Case {
        const char* name;
        QString pasted;
        QString utf8;
        QString lineEndings;
    };
    // The byte counts include each CR and LF: 3+2+3+2+5+1+4 is 20 and 3+2+1+1+1 is 8. An editor
    // that turned every ending into LF would give 18 and 7.
    const Case cases[] = {
        {"CR LF and LF", QStringLiteral("one\r\ntwo\r\nthree\nfour"), QStringLiteral("20"),
         QStringLiteral("Mixed (2 CRLF, 1 LF)")},
        {"a lone CR", QStringLiteral("x y\r\nz\rw"), QStringLiteral("8"), QStringLiteral("Mixed (1 CRLF, 1 CR)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inspector f;
        // Cleared before the screen is shown, so that the pasted text is the whole input and not
        // an addition to the sample.
        f.state().setInput(QString());
        testing::showWithFirstFrameParts(f.widget.get());
        EditorTextView* editor = f.screen->inputPane()->editor();
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        QGuiApplication::clipboard()->setText(c.pasted);
        // The key event is sent to the editor itself, which was given the focus above and has to
        // be on screen by now.
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        settleLive();
        EXPECT_EQ(f.state().input(), c.pasted);
        EXPECT_EQ(f.cell(3).value, c.utf8);
        EXPECT_EQ(f.cell(8).value, c.lineEndings);
    }
}

TEST(StringInspectorToolView, EmptyTextShowsNoGridAndDisablesRemove) {
    Inspector f;
    f.state().setInput(QString());
    settleLive();
    EXPECT_TRUE(f.screen->statsGrid()->isHidden());
    EXPECT_EQ(f.screen->graphemesHeader()->detail(), QStringLiteral("0"));
    EXPECT_EQ(f.table().rowCount(), 1) << "only the title row";
    EXPECT_FALSE(f.screen->removeInvisiblesButton()->isEnabled());
    // Called directly, not through the button; with no text the clipboard ends up with empty text.
    f.screen->copyRevealed();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST(StringInspectorToolView, AZeroWidthSpaceIsShownCopiedRevealedAndRemoved) {
    Inspector f;
    f.state().setInput(QString::fromUtf8("ab\u200Bc"));
    settleLive();
    EXPECT_EQ(f.cell(7).value, QStringLiteral("1"));
    EXPECT_TRUE(f.cell(7).highlighted);
    // Row 0 is the title, so a is 1, b is 2 and the zero-width space is 3.
    const GraphemeInfo* hidden = f.table().grapheme(3);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(f.table().data(f.table().index(3), Qt::DisplayRole).toString(), QString(QChar(0x25CC)));
    EXPECT_EQ(StringInspectorText::rowTint(*hidden), StringInspectorText::RowTint::invisible);

    f.screen->copyRevealedButton()->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("ab\u27E8U+200B\u27E9c"));

    f.screen->removeInvisiblesButton()->click();
    // The text changes with the click; the tile and the button are checked only after settling, as
    // they follow the new analysis.
    EXPECT_EQ(f.state().input(), QStringLiteral("abc"));
    settleLive();
    EXPECT_EQ(f.cell(7).value, QStringLiteral("0"));
    EXPECT_FALSE(f.cell(7).highlighted);
    EXPECT_FALSE(f.screen->removeInvisiblesButton()->isEnabled());
}

TEST(StringInspectorToolView, LongTextsListTheFirstTwoThousand) {
    Inspector f;
    // 1,250 pairs are 2,500 characters: 2,000 rows are listed under the title row, while the first
    // tile still counts them all.
    f.state().setInput(QStringLiteral("xy").repeated(1250));
    settleLive();
    EXPECT_EQ(f.screen->graphemesHeader()->detail(), QStringLiteral("first 2000"));
    EXPECT_EQ(f.table().rowCount(), 2001);
    EXPECT_EQ(f.cell(0).value, QStringLiteral("2500"));
}

TEST(StringInspectorToolView, TheUTF8ColumnFollowsTheTableWidth) {
    Inspector f;
    // Wide enough for the table to reach the 580 its UTF-8 column needs; the 560 used below cannot
    // be.
    f.widget->resize(900, 600);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    EXPECT_TRUE(f.table().showsUTF8());
    // The sample starts with "café" and row 0 is the title, so é is at row 4.
    const QModelIndex e = f.table().index(4);  // the precomposed é
    EXPECT_FALSE(f.table().data(e, Qt::ToolTipRole).toString().contains(QStringLiteral("UTF-8: ")));
    f.widget->resize(560, 600);
    // The table learns its new width through the event loop, so the check is repeated until it
    // holds instead of being made once.
    QTRY_VERIFY(!f.table().showsUTF8());
    EXPECT_TRUE(f.table().data(e, Qt::ToolTipRole).toString().endsWith(QStringLiteral("UTF-8: C3 A9")));
    f.widget->resize(900, 600);
    QTRY_VERIFY(f.table().showsUTF8());
}

TEST(StringInspectorToolView, ATileFitsItsValueToTheWidthItIsPlacedAt) {
    // Set before the tile is placed, the value is fitted once it is: whole
    // where it fits, else scaled down and cut at the tile's edge.
    struct Case {
        const char* value;
        int width;
        bool whole;
    };
    // Two digits have ample room at 200; twenty-five digits at 104 do not fit even when scaled
    // down.
    const Case cases[] = {{"42", 200, true}, {"1234567890123456789012345", 104, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        StatTile tile;
        tile.setCell({QStringLiteral("Bytes"), QString::fromUtf8(c.value)});
        EXPECT_TRUE(tile.valueLabel()->text().isEmpty()) << "nothing fitted before the tile has its width";
        // Sized before it is shown, so that the value is fitted to this width and not to a default
        // one.
        tile.resize(c.width, tile.tileHeight());
        tile.show();
        ASSERT_TRUE(waitUntilShown(&tile));
        const QString shown = tile.valueLabel()->text();
        if (c.whole) {
            EXPECT_EQ(shown, QString::fromUtf8(c.value));
        } else {
            // Too long even at the smaller size, so the text ends in an ellipsis.
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
            EXPECT_LT(QFontMetricsF(tile.valueLabel()->font()).height(),
                      QFontMetricsF(vantrell::VantrellType::font(vantrell::VantrellType::Style::title2)).height())
                << "scaled down";
        }
        // The text has the tile's width less the padding on both sides, measured in the font the
        // label ended up with.
        EXPECT_LE(QFontMetrics(tile.valueLabel()->font()).horizontalAdvance(shown), c.width - 2 * StatTile::padding);
    }
}

TEST(StringInspectorToolView, TileWellsArePutBackExactlyAsTheyWouldBeDrawn) {
    // The sample's invisible characters tint some tiles orange: two looks
    // among the nine tiles, each drawn once and put back for its twins.
    Inspector f;
    // A fixed size keeps the pictures compared below equal in size and layout.
    f.widget->setFixedSize(900, 640);
    f.widget->show();
    ASSERT_TRUE(waitUntilShown(f.widget.get()));
    settleLive();
    const auto& tiles = f.screen->statsGrid()->tiles();
    const auto highlighted = std::count_if(tiles.begin(), tiles.end(), [](const StatTile* tile) { return tile->cell().highlighted; });
    // Both looks must be present, or the count of two wells below would not hold.
    ASSERT_GT(highlighted, 0);
    ASSERT_LT(highlighted, static_cast<long>(tiles.size()));
    const auto render = [&] {
        QImage image(f.widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        f.widget->render(&image);
        return image;
    };
    // Draws each well afresh to get the reference picture. The switch and the counter belong to
    // the class and not to one tile, so the counter is compared as a difference.
    StatTile::setKeepsWells(false);
    int before = StatTile::wellsDrawn();
    const QImage drawn = render();
    EXPECT_EQ(StatTile::wellsDrawn() - before, static_cast<int>(tiles.size()));
    // Also leaves keeping on for the tests that run later in this process.
    StatTile::setKeepsWells(true);
    before = StatTile::wellsDrawn();
    const QImage first = render();
    // Of the nine tiles, one of each look is drawn and the other seven are put back.
    EXPECT_EQ(StatTile::wellsDrawn() - before, 2) << "one well for each look";
    before = StatTile::wellsDrawn();
    const QImage again = render();
    EXPECT_EQ(StatTile::wellsDrawn() - before, 0) << "every well put back";
    EXPECT_EQ(first, drawn);
    // The second picture is made of kept wells alone, so equality with the reference shows that
    // keeping changes no pixel.
    EXPECT_EQ(again, drawn);
}

TEST(StringInspectorToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // The sample holds a joined emoji sequence and a zero-width space.
    Inspector f;
    // Adds one CR LF and one LF, so the line endings are mixed and that tile is highlighted in the
    // pictures as well.
    f.state().setInput(f.state().input() + QStringLiteral("\r\nline two\n"));
    settleLive();
    // The wide size has room for the table's UTF-8 column and the narrow one does not, so both
    // forms of the table are pictured.
    for (const QSize size : {QSize(900, 640), QSize(560, 640)}) {
        f.widget->setFixedSize(size);
        f.widget->show();
        ASSERT_TRUE(waitUntilShown(f.widget.get()));
        // Settles again after each change of size, so that neither picture is taken before the
        // results are in place.
        settleLive();
        // Each size needs its own name, or the narrow picture would share the wide one's.
        const QString name = size.width() > 600 ? QStringLiteral("string-inspector") : QStringLiteral("string-inspector-narrow");
        testing::renderBothChecked(f.widget.get(), size, name, folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
