/*
 * Tests the dedupe tool at three levels: its text functions on hand-built groups, its compute step
 * with no screen, and the view driven through a screen fixture. The screen tests type CSV text,
 * set key columns on the state and settle before they read models, titles and the status line,
 * because results arrive later than the call that asks for them. Tests that compare shown text
 * create an English locale first, as the expected strings hold grouped digits such as 1,204.
 */
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolState.h"
#include "Tinkerdesk/CSVPack/CSVDedupeToolView.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QLocale>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/CSVPack/CSVPackControls.h"
#include "Tinkerdesk/CSVPack/CSVPackPanes.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "CSVToolScreenSupport.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

using testing::EnglishLocale;

TEST(CSVDedupeText, GroupLinesAndSummaries) {
    EnglishLocale english;
    // Row indices count from zero and shown numbers from one: 2, 7, 11 and 39 read as 3, 8, 12 and
    // 40, and the fifth row becomes the ellipsis. The final 2 is the index of the kept row, hence
    // "keeps 3".
    CSVDedupeGroup group{{"a", "", "c"}, {2, 7, 11, 39, 50}, 2};
    EXPECT_EQ(CSVDedupeText::keyText(group), "a · (blank) · c");
    EXPECT_EQ(CSVDedupeText::rowsText(group), "rows 3, 8, 12, 40… · keeps 3");
    // Two rows need no ellipsis, and the kept row is the second one here, so it need not be the
    // first of its group.
    EXPECT_EQ(CSVDedupeText::rowsText(CSVDedupeGroup{{"x"}, {0, 1}, 1}), "rows 1, 2 · keeps 2");
    EXPECT_EQ(CSVDedupeText::fileStem(CSVDedupeOutput::unique), "unique");
    EXPECT_EQ(CSVDedupeText::fileStem(CSVDedupeOutput::removed), "duplicates");

    // One row is enough, since the table only has to be non-empty. The row count in the text comes
    // from inputRows.
    CSVPackTable table({"a"}, {{"1"}});
    CSVDedupeResult result;
    result.inputRows = 1204;
    EXPECT_EQ(CSVDedupeText::statusOk(table, result), "No duplicates in 1,204 rows");
    result.groups = {group, group};
    // Unique rows are the input rows less the duplicates: 1204 - 3 = 1201, and further down 1204 -
    // 1 = 1203 with singular nouns.
    result.duplicateRows = 3;
    EXPECT_EQ(CSVDedupeText::statusOk(table, result), "3 duplicates in 2 groups · 1,201 rows unique");
    result.groups = {group};
    result.duplicateRows = 1;
    EXPECT_EQ(CSVDedupeText::statusOk(table, result), "1 duplicate in 1 group · 1,203 rows unique");
    // An empty table gets no status even though the result still holds a group.
    EXPECT_FALSE(CSVDedupeText::statusOk(CSVPackTable(), result));
    EXPECT_EQ(CSVDedupeText::placeholderTitle(CSVPackTable()), "Duplicate groups appear here");
    EXPECT_EQ(CSVDedupeText::placeholderTitle(table), "No duplicate rows");
}

struct DedupeScreen : testing::CSVToolScreen<CSVDedupeToolView, CSVDedupeToolState, Tool::csvDedupe> {
};

TEST(CSVDedupeToolState, TheOutputSharesTheResultsTableRatherThanCopyingIt) {
    // A copy would hold a second whole table beside the result's.
    auto table = std::make_shared<const CSVPackTable>(CSVPackTable({"id"}, {{"1"}, {"1"}, {"2"}}));
    const auto computed =
        CSVDedupeToolState::compute(table, CSVDedupeOptions(), CSVPackOutputDelimiter::same, CancellationToken());
    ASSERT_TRUE(computed.result);
    // Addresses are compared because equal contents would also pass for a copy.
    EXPECT_EQ(computed.output.table.get(), &computed.result->table);
    EXPECT_EQ(computed.output.table->rows.size(), 2u);
}

TEST(CSVDedupeToolView, KeysFollowTheHeaderAndSurviveAParseError) {
    EnglishLocale english;
    DedupeScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("id,email\n1,a@x\n2,a@x\n3,b@x\n");
    // Column 1 is email, where a@x occurs twice: one group, one duplicate, two unique rows. The
    // ids all differ, so a key on column 0 would find nothing.
    f.state().setKeyColumns({1});
    f.settle();
    EXPECT_EQ(f.state().result().groups.size(), 1u);
    EXPECT_EQ(f.view->keyMenu()->text(), "Key: email");
    EXPECT_EQ(f.view->statusLine()->values().ok, "1 duplicate in 1 group · 2 rows unique");
    EXPECT_EQ(f.view->groupModel()->rowCount(), 1);

    // The quote is never closed, so the parse fails and there is no new header. The chosen key
    // must outlast that, or typing a quote would lose it.
    f.type("id,email\n1,\"a@x\n");
    ASSERT_TRUE(f.state().doc().parsed().error);
    EXPECT_EQ(f.state().options().keyColumns, (std::vector<std::int64_t>{1}));

    // The key follows the name email from index 1 to 0, measured against the header from before
    // the failed parse.
    f.type("email,id\na@x,1\n");
    EXPECT_EQ(f.state().options().keyColumns, (std::vector<std::int64_t>{0}));

    f.state().setOutputMode(CSVDedupeOutput::duplicates);
    f.settle();
    EXPECT_EQ(f.view->resultPane()->header()->title(), "Duplicates");
}

// A group line is three parts read as one: the count always whole at its
// end, the rows beside it, and the key cut in its middle to what is left.
TEST(CSVDedupeToolView, AGroupLineKeepsItsCountWholeAndCutsTheKeyInTheMiddle) {
    EnglishLocale english;
    DedupeScreen f;
    ASSERT_NE(f.view, nullptr);
    f.type("id,email\n1,a-rather-long-address-of-someone@mail.example.com\n"
           "2,a-rather-long-address-of-someone@mail.example.com\n3,a-rather-long-address-of-someone@mail.example.com\n");
    f.state().setKeyColumns({1});
    f.settle();
    ASSERT_EQ(f.view->groupModel()->rowCount(), 1);
    // The checks below call the delegate's static layout directly, which says something about the
    // screen only if the list really uses this delegate.
    ASSERT_NE(qobject_cast<CSVDedupeGroupDelegate*>(f.view->groupList()->itemDelegate()), nullptr);
    const QModelIndex index = f.view->groupModel()->index(0);
    const QString key = index.data(CSVDedupeGroupModel::keyRole).toString();
    const QString rows = index.data(CSVDedupeGroupModel::rowsRole).toString();
    const QString count = index.data(CSVDedupeGroupModel::countRole).toString();
    EXPECT_EQ(key, "a-rather-long-address-of-someone@mail.example.com");
    EXPECT_EQ(rows, "rows 1, 2, 3 · keeps 1");
    EXPECT_EQ(count, "×3");
    // The accessible text carries the full key, however short the drawn one is cut.
    EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), key + ", " + rows + ", " + count);

    // The list's own width on this screen, and widths that leave the key
    // its whole room, half of it or a quarter. The room the count, the rows
    // and their spacing take is the line's width less the key's room at a
    // width where nothing is cut; the key's width is its font's.
    f.screen->resize(1100, 620);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    const QFontMetrics mono(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    const int keyWidth = mono.horizontalAdvance(key);
    const int wide = 4 * keyWidth + 1000;
    const auto whole = CSVDedupeGroupDelegate::layout(key, rows, count, QRect(0, 0, wide, 24));
    ASSERT_EQ(whole.key, key);
    ASSERT_EQ(whole.rows, rows);
    const int besideTheKey = wide - whole.keyRect.width();
    const int listWidth = f.view->groupList()->viewport()->width();
    // With a key 300 pixels wide and 200 beside it, the last three widths are 501, 350 and 275.
    // The list's own width depends on fonts and style, so whether it cuts is worked out rather
    // than fixed.
    const struct {
        const char* name;
        int width;
        bool cut;
    } widths[] = {
        {"the list's own", listWidth, besideTheKey + keyWidth > listWidth},
        // (a pixel over, for an advance rounded up)
        {"room for the whole key", besideTheKey + keyWidth + 1, false},
        {"room for half the key", besideTheKey + keyWidth / 2, true},
        {"room for a quarter of it", besideTheKey + keyWidth / 4, true},
    };
    for (const auto& w : widths) {
        SCOPED_TRACE(w.name);
        const auto line = CSVDedupeGroupDelegate::layout(key, rows, count, QRect(0, 0, w.width, 24));
        EXPECT_EQ(line.count, count);
        EXPECT_EQ(line.rows, rows);
        // QRect::right() is the last pixel inside: a 20 pixel count starting at 70 gives 89.
        EXPECT_LE(line.countRect.right(), w.width - CSVDedupeGroupDelegate::horizontalPadding);
        EXPECT_GE(line.rowsRect.left() - line.keyRect.right(), CSVDedupeGroupDelegate::spacing);
        EXPECT_LE(mono.horizontalAdvance(line.key), line.keyRect.width());
        if (!w.cut) {
            EXPECT_EQ(line.key, key);
            continue;
        }
        // Cut in the middle: a start and an end of the key around "…", each
        // keeping some of it.
        const qsizetype mark = line.key.indexOf(QStringLiteral("\u2026"));
        // indexOf gives -1 without a mark and 0 when nothing stands before it; both are failures.
        ASSERT_GT(mark, 0) << line.key.toStdString();
        const QString head = line.key.left(mark);
        const QString tail = line.key.mid(mark + 1);
        EXPECT_TRUE(key.startsWith(head)) << line.key.toStdString();
        EXPECT_FALSE(tail.isEmpty()) << line.key.toStdString();
        EXPECT_TRUE(key.endsWith(tail)) << line.key.toStdString();
        // Some characters must be gone, which rules out a mark merely inserted into a whole key.
        EXPECT_LT(head.size() + tail.size(), key.size()) << line.key.toStdString();
    }
}

TEST(CSVDedupeToolView, SnapshotsInLightAndDark) {
    EnglishLocale english;
    DedupeScreen f;
    ASSERT_NE(f.view, nullptr);
    // Keyed on email, ada appears three times, alan twice and grace once, so the picture shows two
    // groups. Row 6 has a blank name.
    f.type("id,name,email\n1,Ada,ada@example.com\n2,Alan,alan@example.com\n3,Ada L.,ada@example.com\n"
           "4,Grace,grace@example.com\n5,Alan T.,alan@example.com\n6,,ada@example.com\n");
    f.state().setKeyColumns({2});
    f.settle();
    const QString folder = testing::snapshotFolder();
    const QSize size(1100, 620);
    f.screen->setFixedSize(size);
    f.screen->show();
    ASSERT_TRUE(waitUntilShown(f.screen.get()));
    tinkerdesk::testing::renderBothChecked(f.screen.get(), size, "csv-dedupe", folder);
    // The rows fit the list at this width and at the narrowest window's.
    for (const int width : {size.width(), MainWindow::narrowestDetailWidth}) {
        f.screen->setFixedSize(width, size.height());
        // The new size must reach the layouts before the lists are measured.
        QCoreApplication::processEvents();
        for (const auto& finding : tinkerdesk::testing::listsScrolledSideways(f.screen.get()))
            ADD_FAILURE() << width << ": " << finding.widget.toStdString() << ": " << finding.detail.toStdString();
    }
    // Loading a missing or unreadable file gives a null image.
    EXPECT_FALSE(QImage(folder + "/csv-dedupe-light.png").isNull());
}

}  // namespace
}  // namespace tinkerdesk
