// The outline's keys, context menu and value popover: which keys become
// commands and when they are consumed, what each command does to the model,
// the menu's items for scalars and containers and their actions, and the
// value preview's toggling, placement and text for a row.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "../ScreenSnapshotSupport.h"
#include "JSONTreePaneTestSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineCommands.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"

namespace tinkerdesk {
namespace {

using Command = JSONOutlineView::Command;
using treetests::OutlineFixture;

// The paths in the tests count children from 0. {0} is obj, {0,0} its k, {0,1} deep and {0,1,0} x;
// {1} is arr with 10 at {1,0}, [2] at {1,1} and {} at {1,2}; {2} is "hello" and {3} is 42.
// Reordering the members changes what nearly every test here selects.
constexpr const char* document = R"({"obj":{"k":"v","deep":{"x":1}},"arr":[10,[2],{}],"s":"hello","n":42})";

// Adds to the outline fixture a competing Undo action and helpers for keys, popover and menu. The
// count of undos tells whether the outline consumed Ctrl+Z or let it pass on to the window.
struct CommandFixture : OutlineFixture {
    // A window action on Ctrl+Z, standing for the Edit menu's Undo: it fires
    // only for keys the outline leaves alone.
    QAction* undo = new QAction(QStringLiteral("Undo"), window.get());
    int undos = 0;

    CommandFixture() {
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        // A window shortcut fires wherever the focus is inside the window, so it really competes
        // with the outline for the key.
        undo->setShortcutContext(Qt::WindowShortcut);
        // A parent alone does not make the shortcut work; the action has to be added to a widget
        // of the window.
        window->addAction(undo);
        QObject::connect(undo, &QAction::triggered, [this] { ++undos; });
        feed(document);
        // Qt delivers window shortcuts to the active window, and focus takes effect there, so the
        // wait comes before setFocus and before any test sends a key.
        QTRY_VERIFY(window->isActiveWindow());
        view->setFocus();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(view, key, modifiers); }
    ValuePreviewPopover* popover() const { return view->coordinator()->previewPopover(); }
    // The popover is null until one is opened and may be null again after it closes, so the
    // pointer is tested before its visibility.
    bool popoverShown() const { return popover() && popover()->isVisible(); }

    // The context menu of a row, as titles ("-" for a separator, a trailing
    // "(off)" for a disabled item).
    QStringList menu(const JSONIndexPath& path) {
        // Builds the menu at the middle of the row, as a right click would, but without opening
        // it, so no pop-up blocks the test. The row must be on view: a row inside a closed parent
        // has no rectangle to aim at.
        view->buildContextMenu(view->visualRect(row(path)).center());
        QStringList titles;
        for (QAction* action : view->contextMenu()->actions()) {
            if (action->isSeparator()) {
                titles << QStringLiteral("-");
                continue;
            }
            titles << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
        }
        return titles;
    }
    // Rebuilds the menu for the path and finds the item by its exact text, without the "(off)"
    // mark that menu() adds. Returns null when the row's menu has no such item, so an unexpected
    // menu can be told from a disabled item.
    QAction* menuItem(const JSONIndexPath& path, const QString& title) {
        menu(path);
        for (QAction* action : view->contextMenu()->actions()) {
            if (action->text() == title) return action;
        }
        return nullptr;
    }
};

// Checks the mapping from key to command without a view. A command needs Control and no other
// modifier: adding Shift, Alt or the keypad flag to a known key gives none, and so does Ctrl+C,
// which the outline copies with by another way.
TEST(JSONOutlineCommands, OnlyPlainControlShortcutsAreCommands) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<Command> command;
    };
    const std::vector<Case> cases = {
        {Qt::Key_B, Qt::ControlModifier, Command::zoomIn},
        {Qt::Key_Z, Qt::ControlModifier, Command::zoomOut},
        {Qt::Key_F, Qt::ControlModifier, Command::find},
        {Qt::Key_Y, Qt::ControlModifier, Command::quickLook},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, std::nullopt},
        {Qt::Key_B, Qt::ControlModifier | Qt::AltModifier, std::nullopt},
        {Qt::Key_B, Qt::ControlModifier | Qt::KeypadModifier, std::nullopt},
        {Qt::Key_B, Qt::NoModifier, std::nullopt},
        {Qt::Key_C, Qt::ControlModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JSONOutlineView::shortcutCommand(c.key, c.modifiers), c.command) << c.key << " " << c.modifiers;
    }
}

// A key counts as consumed when its command did something. With nothing to zoom it must pass on,
// or Ctrl+Z would be dead in the whole window while the outline has the focus.
TEST(JSONOutlineCommands, ZoomKeysActOnlyWhenThereIsSomethingToZoom) {
    CommandFixture f;
    // A string cannot be zoomed into, and at the root nothing zooms out: the
    // keys go on, Ctrl+Z to the window's Undo.
    f.click({2});
    f.key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(f.tree.zoomPath().empty());
    f.key(Qt::Key_Z, Qt::ControlModifier);
    // The Ctrl+B on a string left the zoom empty, so this Ctrl+Z found nothing to leave and
    // reached Undo once.
    EXPECT_EQ(f.undos, 1);

    f.click({0});
    f.key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    // Zoomed into obj, the outline starts with its children, so the first row is k, without
    // indentation.
    EXPECT_EQ(f.rows().first(), QStringLiteral("k"));

    // Zoomed, Ctrl+Z zooms out and Undo does not see it.
    f.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(f.tree.zoomPath().empty());
    // Still 1 from before: the outline took this Ctrl+Z for itself.
    EXPECT_EQ(f.undos, 1);

    // Shift+Ctrl+Z is not a command.
    f.tree.zoomInto(JSONIndexPath{0});
    // Zoomed directly through the tree so that a zoom exists to be lost. With Shift held, the key
    // must leave it in place.
    f.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
}

TEST(JSONOutlineCommands, FindAlwaysAsksForTheFindBar) {
    CommandFixture f;
    f.view->clearSelection();
    // The request is a number that goes up, not a flag, so a second Ctrl+F is seen as a new
    // request even when the first is still the latest. It works with no selection as well as on a
    // row.
    const std::int64_t before = f.tree.findFocusRequest();
    f.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f.tree.findFocusRequest(), before + 1);
    f.click({1, 0});
    f.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(f.tree.findFocusRequest(), before + 2);
}

TEST(JSONOutlineCommands, CopyTakesTheSelectedValueAndNotesIt) {
    CommandFixture f;
    QSignalSpy notes(f.view, &JSONOutlineView::noted);
    // A known text on the clipboard makes it visible that copying with nothing selected leaves the
    // clipboard alone and sends no note.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    f.view->clearSelection();
    f.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(notes.count(), 0);

    struct Case {
        JSONIndexPath path;
        QString copied;
    };
    // A string is copied without its quotes, a container as formatted JSON over several lines, and
    // a number as written.
    for (const Case& c : {Case{{2}, QStringLiteral("hello")}, Case{{1, 1}, QStringLiteral("[\n  2\n]")},
                          Case{{3}, QStringLiteral("42")}}) {
        f.click(c.path);
        f.key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
        ASSERT_FALSE(notes.isEmpty());
        // Taking the note off the list leaves it empty for the next round, so a copy that sends no
        // note cannot pass on an earlier one.
        EXPECT_EQ(notes.takeLast().first().toString(), QStringLiteral("Copied value"));
    }
}

// Opens and closes the preview by each way in turn, then tries the two cases that must not open
// it: a container and a value whose row is hidden.
TEST(JSONOutlineCommands, SpaceTogglesThePreviewOfASelectedScalar) {
    CommandFixture f;
    f.click({3});
    f.key(Qt::Key_Space);
    ASSERT_TRUE(f.popoverShown());
    EXPECT_EQ(f.popover()->value(), QStringLiteral("42"));
    // Beside the Value cell, to its right when the screen has room (the
    // height grows once the preview is read).
    const QRect valueCell = f.view->visualRect(f.items().index({3}, JSONOutlineItemModel::valueColumn));
    const QRect anchor(f.view->viewport()->mapToGlobal(valueCell.topLeft()), valueCell.size());
    // Just the x position is compared. The height still changes while the preview is being read,
    // and the y position depends on it.
    EXPECT_EQ(f.popover()->pos().x(), ValuePreviewPopover::placement(anchor, f.popover()->size(),
                                                                     f.view->screen()->availableGeometry())
                                          .x());
    QTRY_VERIFY(!f.popover()->isReading());
    EXPECT_EQ(f.popover()->copyButton()->copyText(), QStringLiteral("42"));

    // The second Space closes it, wherever it arrives.
    QTest::keyClick(f.popover(), Qt::Key_Space);
    QTRY_VERIFY(!f.popoverShown());
    f.key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(f.popoverShown());
    // Asking for the same path again closes the preview, so callers need not check first whether
    // it is open.
    f.view->coordinator()->togglePreview({3});
    QTRY_VERIFY(!f.popoverShown());

    // Containers have no preview: Space does nothing here.
    f.click({1});
    // The false result says the command was not consumed, which is how a key for it passes on.
    EXPECT_FALSE(f.view->coordinator()->handle(Command::quickLook));
    f.key(Qt::Key_Space);
    EXPECT_FALSE(f.popoverShown());

    // A value inside a collapsed parent has no row to show the popover by.
    ASSERT_TRUE(f.row({0, 1, 0}).isValid());
    // The check above proves that x has a row while obj is open. Collapsing obj then takes the row
    // away although the path still exists in the document.
    f.view->collapse(f.row({0}));
    f.view->coordinator()->togglePreview({0, 1, 0});
    EXPECT_EQ(f.popover(), nullptr);
}

// Compares whole menus for a scalar, a filled container and an empty one. Scalars alone have
// Preview and its separator; items that make no sense for a row stay in the menu but are disabled.
TEST(JSONOutlineCommands, ContextMenuItemsFollowTheClickedRow) {
    CommandFixture f;
    const QStringList scalar = {"Preview", "-", "Copy Value", "Copy Key", "Copy Path", "-",
                                "Zoom In (off)", "Expand All (off)", "Collapse All (off)"};
    EXPECT_EQ(f.menu({1, 0}), scalar);
    const QStringList container = {"Copy Value", "Copy Key", "Copy Path", "-", "Zoom In", "Expand All", "Collapse All"};
    EXPECT_EQ(f.menu({0}), container);
    // An empty object has no children to zoom into or open.
    EXPECT_EQ(f.menu({1, 2}), (QStringList{"Copy Value", "Copy Key", "Copy Path", "-", "Zoom In (off)",
                                           "Expand All (off)", "Collapse All (off)"}));
    EXPECT_EQ(f.menuItem({1, 0}, QStringLiteral("Preview"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(f.menuItem({0}, QStringLiteral("Zoom In"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));

    // Outside the rows the menu is empty.
    f.view->buildContextMenu(QPoint(10, f.view->viewport()->height() - 2));
    EXPECT_TRUE(f.view->contextMenu()->actions().isEmpty());

    // The menu key opens the selected row's menu.
    f.click({2});
    // The event's position is 0,0, over the first row, while "hello" is selected. Preview as the
    // first item proves the menu came from the selection, since the first row is a container and
    // its menu begins with Copy Value.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), f.view->viewport()->mapToGlobal(QPoint()));
    QCoreApplication::sendEvent(f.view->viewport(), &fromKeyboard);
    EXPECT_TRUE(f.view->contextMenu()->isVisible());
    EXPECT_EQ(f.view->contextMenu()->actions().first()->text(), QStringLiteral("Preview"));
    f.view->contextMenu()->close();
}

TEST(JSONOutlineCommands, CopyItemsActOnTheClickedRowInTheChosenNotation) {
    CommandFixture f;
    // Sets the notation through the stored setting, as the menu has to read it when copying. In jq
    // notation {1,0} becomes .arr[0].
    f.defaults->setValue(QString::fromLatin1(JSONState::pathNotationKey.data(), JSONState::pathNotationKey.size()),
                    QStringLiteral("jq"));
    QSignalSpy notes(f.view, &JSONOutlineView::noted);
    // Selects a row that none of the cases clicks, so the check at the end can tell whether a menu
    // action moved the selection.
    f.click({0});
    struct Case {
        JSONIndexPath path;
        const char* item;
        QString copied;
        QString note;
    };
    // An array element has no name, so its index is copied as the key: 0 for the first element of
    // arr.
    const std::vector<Case> cases = {
        {{1, 0}, "Copy Key", "0", "Copied key"},
        {{1, 0}, "Copy Path", ".arr[0]", "Copied path"},
        {{0, 0}, "Copy Value", "v", "Copied value"},
        {{0, 1}, "Copy Key", "deep", "Copied key"},
    };
    for (const Case& c : cases) {
        QAction* item = f.menuItem(c.path, QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied) << c.item;
        ASSERT_FALSE(notes.isEmpty());
        EXPECT_EQ(notes.takeLast().first().toString(), c.note);
    }
    // The selection was not moved by the menu.
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0}));
}

TEST(JSONOutlineCommands, ExpandAndCollapseItemsOpenOrCloseBelowTheNode) {
    CommandFixture f;
    // A deeper document than the shared one: a, b and c nest at {0,0}, {0,0,0} and {0,0,0,0}, e is
    // {0,1} with an inner array at {0,1,0}, and z at {1,0} belongs to the other branch.
    f.feed(R"({"top":{"a":{"b":{"c":{"d":1}}},"e":[[1]]},"other":{"z":{"y":2}}})");
    ASSERT_TRUE(f.expanded({0}));
    f.menuItem({0}, QStringLiteral("Expand All"))->trigger();
    for (const JSONIndexPath& path : {JSONIndexPath{0, 0, 0}, JSONIndexPath{0, 0, 0, 0}, JSONIndexPath{0, 1, 0}}) {
        // Checked in the view and in the item model's own set, as the two must agree for the open
        // rows to be restored correctly.
        EXPECT_TRUE(f.expanded(path)) << ::testing::PrintToString(path);
        EXPECT_TRUE(f.items().expanded().contains(path));
    }
    // Expand All stops at the clicked node's subtree, so z in the neighbouring branch stays
    // closed.
    EXPECT_FALSE(f.expanded({1, 0}));

    f.menuItem({0}, QStringLiteral("Collapse All"))->trigger();
    // Collapse All closes what is below the clicked node and leaves the node itself open, so a and
    // e remain visible.
    EXPECT_TRUE(f.expanded({0}));
    for (const JSONIndexPath& path : {JSONIndexPath{0, 0}, JSONIndexPath{0, 0, 0}, JSONIndexPath{0, 1}}) {
        EXPECT_FALSE(f.items().expanded().contains(path)) << ::testing::PrintToString(path);
    }
    EXPECT_EQ(f.rows().mid(0, 3), (QStringList{"top", "  a", "  e"}));
    // Reopening a shows its children closed.
    f.view->expand(f.row({0, 0}));
    // Had only a been closed, b would reappear open here. The collapse has to reach the hidden
    // levels too.
    EXPECT_FALSE(f.expanded({0, 0, 0}));

    f.menuItem({1}, QStringLiteral("Zoom In"))->trigger();
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{1}));
}

TEST(JSONOutlineCommands, PreviewFromTheMenuSelectsTheClickedRowFirst) {
    CommandFixture f;
    f.click({3});
    // Remembered so that selecting another row from the menu can be shown not to scroll the
    // outline under the pointer.
    const int scroll = f.view->verticalScrollBar()->value();
    f.menuItem({1, 0}, QStringLiteral("Preview"))->trigger();
    // The selection moves from 42 to the clicked 10, so the popover and the selected row speak of
    // the same value.
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{1, 0}));
    EXPECT_EQ(f.view->verticalScrollBar()->value(), scroll);
    ASSERT_TRUE(f.popoverShown());
    EXPECT_EQ(f.popover()->value(), QStringLiteral("10"));
    // Escape inside asks for the close.
    QTest::keyClick(f.popover(), Qt::Key_Escape);
    QTRY_VERIFY(!f.popoverShown());
}

TEST(JSONOutlineCommands, APreviewedStringShowsItsOwnTextCut) {
    CommandFixture f;
    // A long string value: shown as its own text (no quotes), cut for
    // display, copied whole.
    const QString text = QString(20000, QLatin1Char('x'));
    f.feed(QStringLiteral("{\"s\":\"%1\"}").arg(text).toStdString());
    f.click({0});
    f.key(Qt::Key_Space);
    ASSERT_TRUE(f.popoverShown());
    // The popover keeps the full string. The cut made below concerns the text on display, and
    // copying takes all 20000 characters.
    EXPECT_EQ(f.popover()->value(), text);
    QTRY_VERIFY(!f.popover()->isReading());
    const QList<QTextEdit*> blocks = f.popover()->findChildren<QTextEdit*>();
    ASSERT_FALSE(blocks.isEmpty());
    const QString shown = blocks.front()->toPlainText();
    // The first 16000 characters are shown, followed by a line break and a note that there is
    // more. Either kind of break is accepted, as the text widget may report it as a paragraph
    // separator or a newline.
    EXPECT_TRUE(shown.startsWith(QString(16000, QLatin1Char('x')) + QChar::ParagraphSeparator) ||
                shown.startsWith(QString(16000, QLatin1Char('x')) + QLatin1Char('\n')));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" more")));
    EXPECT_EQ(f.popover()->copyButton()->copyText(), text);
}

TEST(JSONOutlineCommands, PopoverFooterNamesTheCloseKeyInText) {
    CommandFixture f;
    f.click({3});
    f.key(Qt::Key_Space);
    ASSERT_TRUE(f.popoverShown());
    QTRY_VERIFY(!f.popover()->isReading());
    const QList<KeyHint*> hints = f.popover()->findChildren<KeyHint*>();
    // One hint and no more: the footer names Esc, although Space closes the popover too.
    ASSERT_EQ(hints.size(), 1);
    EXPECT_EQ(hints.first()->keycap()->label(), QStringLiteral("Esc"));
    EXPECT_EQ(hints.first()->label()->text(), QStringLiteral("close"));
}

TEST(JSONOutlineCommands, PopoverSnapshotsLightAndDark) {
    const QString folder = testing::snapshotFolder();
    ValuePreviewPopover popover(QStringLiteral("Sayings of the Century, a collection of remarks gathered over a "
                                               "hundred years, reprinted with notes."),
                                {});
    // The wait comes before the size is taken, because the popover grows once its content has been
    // read.
    QTRY_VERIFY(!popover.isReading());
    // Turns the pop-up window into an ordinary widget, so it can be rendered without opening on
    // the screen.
    popover.setWindowFlags(Qt::Widget);
    const QSize size = popover.sizeHint().expandedTo(QSize(ValuePreviewPopover::width, 100));
    tinkerdesk::testing::renderBothChecked(&popover, size, QStringLiteral("json-outline-popover"), folder);
}

TEST(JSONOutlineCommands, PopoverPrefersTheAnchorsRightEdge) {
    const QRect screen(0, 0, 1000, 800);
    const QSize size(380, 200);
    struct Case {
        QRect anchor;
        QPoint expected;
    };
    // In the first case the anchor ends at 300 and a gap of 4 gives x 304. The anchor's middle row
    // is 309, and half the height of 200 above it gives y 209.
    for (const Case& c : {Case{{100, 300, 200, 20}, {304, 209}},
                          // No room on the right: to the left of the anchor.
                          Case{{500, 300, 300, 20}, {116, 209}},
                          // Near the top: kept on the screen.
                          Case{{100, 10, 200, 20}, {304, 0}}}) {
        EXPECT_EQ(ValuePreviewPopover::placement(c.anchor, size, screen), c.expected);
    }
}

}  // namespace
}  // namespace tinkerdesk
