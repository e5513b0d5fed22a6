// The issue list: rows speak, copy and reveal; its rows' location widths
// and heights are the laid-out ones at every width; light and dark
// snapshots beside an options menu.

#include "Tinkerdesk/Chrome/PackIssueList.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/PackOptionsMenu.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

TEST(PackIssueList, RowsSpeakCopyAndReveal) {
    PackIssueList list(QStringLiteral("Issues"));
    list.setDetail(QStringLiteral("2"));
    // An item is a location, a message and an optional detail; the first has no detail, the second
    // has "col 7".
    list.setItems({{QStringLiteral("/items/0/name"), QStringLiteral("Expected string"), std::nullopt},
                   {QStringLiteral("Line 3"), QStringLiteral("Unexpected end"), QStringLiteral("col 7")}});
    list.resize(480, 240);
    QSignalSpy activated(&list, &PackIssueList::rowActivated);

    const QModelIndex first = list.model()->index(0);
    // The spoken text joins location and message, since a listener can't see the two columns side
    // by side, while the tooltip holds the message alone.
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("/items/0/name: Expected string"));
    EXPECT_EQ(first.data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Reveals it in the input"));
    EXPECT_EQ(first.data(Qt::ToolTipRole).toString(), QStringLiteral("Expected string"));
    EXPECT_EQ(list.header()->title(), QStringLiteral("Issues"));

    // The menu is made without a parent, so nothing else would delete it; the unique_ptr does.
    std::unique_ptr<QMenu> menu(list.contextMenu(first, nullptr));
    // The actions are reached by position below, so a wrong count has to end the test before they
    // are indexed.
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Copy Message"));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Copy Path"));
    // The two actions run in reverse order and each replaces what the last one copied, so neither
    // check can pass on the other's text.
    menu->actions()[1]->trigger();
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("/items/0/name"));
    menu->actions()[0]->trigger();
    EXPECT_EQ(Pasteboard::readString(), QStringLiteral("Expected string"));

    // Row rectangles are only dependable once the view has been laid out, which showing it and
    // handling the pending events brings about.
    list.show();
    QApplication::processEvents();
    const QRect second = list.view()->visualRect(list.model()->index(1));
    // visualRect answers in the viewport's coordinates, and item views take their mouse input
    // there, so the click goes to the viewport and not to the view.
    QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].toInt(), 1);

    // Row 1 is selected and then the list is emptied. The selection has to go with the items, or
    // it would name a row that no longer exists.
    list.model()->setSelectedRow(1);
    EXPECT_TRUE(list.model()->index(1).data(PackIssueRoles::selected).toBool());
    list.setItems({});
    EXPECT_EQ(list.model()->selectedRow(), std::nullopt);
}

TEST(PackIssueList, SnapshotInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    QWidget host;
    // The layout sits on host, so the widgets added to it become host's children and are deleted
    // with it.
    auto* column = new QVBoxLayout(&host);
    auto* options = new PackOptionsMenu(QStringLiteral("Validation options"));
    options->setChanged(1);
    column->addWidget(options);
    auto* list = new PackIssueList(QStringLiteral("Issues"));
    list->setDetail(QStringLiteral("3"));
    list->setCopyText(QStringLiteral("x"));
    list->setItems({{QStringLiteral("/items/0/name"), QStringLiteral("Expected string, got number"), std::nullopt},
                    {QStringLiteral("/items/12/address/location/coordinates/latitude"),
                     QStringLiteral("Must be at most 90, and this message is long enough to need a second line of text "
                                    "in the row, and a third that is cut"),
                     std::nullopt},
                    {QStringLiteral("Line 7"), QStringLiteral("Unexpected end of input"), QStringLiteral("col 12")}});
    // The selected row is the one with the longest texts, so the pictures show the selection
    // together with a shortened location and a message of more than one line.
    list->model()->setSelectedRow(1);
    // The stretch of 1 hands the list all the height that the options button leaves over.
    column->addWidget(list, 1);
    const QSize size(520, 260);
    // The host is held at the same size that is passed to the renderer, so the layout can't ask
    // for another one.
    host.setFixedSize(size);
    tinkerdesk::testing::renderBothChecked(&host, size, QStringLiteral("jsonpack-issue-list"), folder);
}

TEST(PackIssueDelegate, LocationsTakeTheirWidthWithinBounds) {
    const QFontMetrics metrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    // A lone slash is far narrower than 64 and the deep path far wider than 220, so these two show
    // the lower and the upper bound of the location column.
    EXPECT_EQ(PackIssueDelegate::locationWidth(QStringLiteral("/"), metrics), 64);
    const QString deep = QStringLiteral("/a/very/deep/path/into/the/document/that/keeps/going/and/going/0/name");
    EXPECT_EQ(PackIssueDelegate::locationWidth(deep, metrics), 220);
    // The cut falls in the middle of the path: the root end and the last name both survive, with
    // the ellipsis between them.
    const QString shown = PackIssueDelegate::shownLocation(deep, metrics);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/a/")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("name")));
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
}

// Row heights are told from character widths where the text is plain; they
// must always be the heights the shaped layout gives, near the wrap point
// above all.
TEST(PackIssueDelegate, RowHeightsAreTheLaidOutOnes) {
    // The model ends up with 160 rows: 40 messages, each with and without the accented word, and
    // each of those with and without a detail.
    QStandardItemModel model;
    const QStringList words = {QStringLiteral("Expected"), QStringLiteral("a"), QStringLiteral("value"),
                               QStringLiteral("at"), QStringLiteral("WWWW"), QStringLiteral("iiii"),
                               QStringLiteral("end-of-input")};
    QString message;
    for (int i = 0; i < 40; ++i) {
        // Each round adds one word to the message. Stepping by 5 through 7 words visits all of
        // them before repeating: indexes 0, 5, 3, 1, 6, 4, 2. Wide, narrow and hyphenated words
        // therefore come at ever new places along the line.
        message += (i ? QStringLiteral(" ") : QString()) + words[(i * 5) % words.size()];
        // Plain text, and text with a letter that is not ASCII (always shaped).
        for (const QString& text : {message, message + QStringLiteral(" \u00e9t\u00e9")}) {
            // The invalid QVariant stands for a row without a detail.
            for (const QVariant& detail : {QVariant(), QVariant(QStringLiteral("col 12"))}) {
                auto* item = new QStandardItem;
                // The numbers run from 0 to 1443, so the location gains digits down the rows,
                // which can change the width left for the message.
                item->setData(QStringLiteral("/items/%1/name").arg(i * 37), PackIssueRoles::location);
                item->setData(text, PackIssueRoles::message);
                // The role stays unset when there is no detail, so the isValid test further down
                // tells the two kinds of row apart.
                if (detail.isValid()) item->setData(detail, PackIssueRoles::detail);
                // The model takes ownership of the item.
                model.appendRow(item);
            }
        }
    }
    PackIssueDelegate delegate;
    const QFontMetrics locationMetrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    const QFontMetrics messageMetrics(vantrell::VantrellType::font(vantrell::VantrellType::Style::callout));
    // Small steps move every message's wrap points across the width a little at a time: 240 widths
    // from 180 to 897, with 160 rows each, make 38,400 comparisons.
    for (int width = 180; width < 900; width += 3) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, width, 20);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            // What is left for the message is the row's width less the padding at both ends, a
            // fixed 12, the location column and the spacing on each side of that column. This has
            // to mirror the delegate's own arithmetic; a change to the row's layout there needs
            // the same change here.
            int messageWidth = width - 2 * PackIssueDelegate::horizontalPadding - 12 -
                               PackIssueDelegate::spacing -
                               PackIssueDelegate::locationWidth(index.data(PackIssueRoles::location).toString(),
                                                                    locationMetrics) -
                               PackIssueDelegate::spacing;
            const QVariant detail = index.data(PackIssueRoles::detail);
            // A detail takes its text's width, measured in the location's font and not the
            // message's, plus one more spacing.
            if (detail.isValid())
                messageWidth -= PackIssueDelegate::spacing + locationMetrics.horizontalAdvance(detail.toString());
            const int lines =
                PackIssueDelegate::messageLineCount(index.data(PackIssueRoles::message).toString(), messageWidth);
            // The tallest part sets the height. With a line spacing of 16 and a location height of
            // 14, for example, two lines give max(32, 14, 12) = 32, and the padding above and
            // below is added to that.
            const int expected = std::max({messageMetrics.lineSpacing() * lines, locationMetrics.height(), 12}) +
                                 2 * PackIssueDelegate::verticalPadding;
            // The first mismatch ends the test, because a wrong rule would otherwise report
            // thousands of rows.
            ASSERT_EQ(delegate.sizeHint(option, index).height(), expected) << "width " << width << ", row " << row;
        }
    }
}

}  // namespace
}  // namespace tinkerdesk
