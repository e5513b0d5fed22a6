/*
 * Drives a history popover over entries written to a file and checks what a user or an assistive
 * technology would meet: row order, texts, painted pixels, clicks, names and sizes. ListFixture
 * carries most tests: open() writes the entries, attaches the history and builds the list on it,
 * rows() turns the model back into plain strings, and click() aims at a part of a painted row.
 * Settings and the file location have to be set before the history and the list are built. Tests
 * that edit look at the list and at the history behind it, since both must agree. The last test
 * starts from the toolbar button instead of the list.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "../ScreenSnapshotSupport.h"
#include "HistoryTestSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ReadableColor.h"
#include "Tinkerdesk/History/HistoryList.h"
#include "Tinkerdesk/Shell/DetailToolbar.h"
#include "Tinkerdesk/Shell/ShellChrome.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace tinkerdesk {
namespace {

using namespace std::chrono_literals;
using testing::entryOf;
using testing::fileWith;
using testing::HistoryFixture;
using vantrell::VantrellThemeToken;

// Relative dates are the locale's words: these tests read English.
class EnglishLocale {
public:
    // The default locale is shared by the whole process, so the change reaches the code under test
    // without being passed to it, and has to be undone afterwards.
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(saved_); }

private:
    // A default-constructed QLocale copies the current default, and members are initialized before
    // the constructor body runs, so this holds the locale from before the switch to English.
    QLocale saved_;
};

// Destruction order matters here: the list goes first, then the locale is put back, and the base
// with the history that the list refers to goes last.
struct ListFixture : HistoryFixture {
    EnglishLocale english;
    // Null until open() has run, as the list needs a finished history. rows(), pointIn() and
    // click() dereference it unchecked, so open() comes first.
    std::unique_ptr<HistoryList> list;

    // The file is written before attached() so that the entries are there when the history is set
    // up. The returned reference belongs to the fixture; a second call destroys the earlier list
    // and leaves old references dangling.
    HistoryList& open(Tool tool, const std::vector<HistoryEntry>& entries) {
        writeFile(fileWith(entries));
        attached();
        list = std::make_unique<HistoryList>(tool, *history);
        // No parent or layout sizes this widget, so it gets the popover's fixed width and the
        // height it asks for with these entries. Row rectangles used for clicks and pixels depend
        // on that size.
        list->resize(HistoryList::width, list->sizeHint().height());
        return *list;
    }
    // Headings get a "# " prefix, which keeps the heading "Pinned" apart from an entry with
    // similar text. One pinned entry "p" reads as "# Pinned", "p".
    std::vector<QString> rows() const {
        std::vector<QString> texts;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const std::optional<QString> heading = list->model()->heading(row);
            texts.push_back(heading ? QStringLiteral("# ") + *heading
                                    : QString::fromStdString(list->model()->entry(row)->input));
        }
        return texts;
    }
    // The row is a model row, so headings count: with one pinned entry, row 0 is the heading and
    // row 1 the entry. The point is in viewport coordinates, as visualRect() gives them.
    QPoint pointIn(int row, HistoryRow::Part part) const {
        const QRect rect = list->list()->visualRect(list->model()->index(row));
        switch (part) {
            case HistoryRow::Part::pin: return HistoryRow::pinRect(rect).center();
            case HistoryRow::Part::remove: return HistoryRow::removeRect(rect).center();
            // Restore has no rectangle of its own here; it is the main area of the row, beside the
            // two buttons.
            default: return HistoryRow::mainRect(rect).center();
        }
    }
    // An item view takes its mouse events on the viewport, and pointIn() answers in the viewport's
    // coordinates, so the click must go there and not to the view itself.
    void click(int row, HistoryRow::Part part) {
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, pointIn(row, part));
    }
};

TEST(HistoryList, PinnedEntriesComeFirstAndRecentIsHeadedOnlyAfterThem) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, bool>> entries;  // input, pinned; newest first
        std::vector<QString> rows;
    };
    // In "both" the entries are r2, p2, r1, p1 from newest to oldest. Grouping gives p2, p1 and
    // then r2, r1: each group keeps its own newest-first order, and "Recent" appears because a
    // pinned group stands above it.
    const std::vector<Case> cases = {
        {"recent only", {{"b", false}, {"a", false}}, {QStringLiteral("b"), QStringLiteral("a")}},
        {"pinned only", {{"p", true}}, {QStringLiteral("# Pinned"), QStringLiteral("p")}},
        {"both",
         {{"r2", false}, {"p2", true}, {"r1", false}, {"p1", true}},
         {QStringLiteral("# Pinned"), QStringLiteral("p2"), QStringLiteral("p1"), QStringLiteral("# Recent"),
          QStringLiteral("r2"), QStringLiteral("r1")}},
        {"another tool's entries are not shown", {{"x", false}}, {}},
    };
    for (const Case& c : cases) {
        ListFixture f;
        std::vector<HistoryEntry> entries;
        HistoryDate date = f.clock - 1min;
        // The case's name picks the tool: one starting with "another" stores its entries under
        // json while the list is opened for lines. Renaming that case would silently change what
        // it tests.
        const std::string tool = std::string_view(c.name).starts_with("another") ? "json" : "lines";
        for (const auto& [input, pinned] : c.entries) {
            entries.push_back(entryOf(tool, input, date, pinned));
            // Each entry is a minute older than the one before it, so no two share a date and the
            // order in the table is the order by age.
            date -= 1min;
        }
        HistoryList& list = f.open(Tool::lines, entries);
        EXPECT_EQ(f.rows(), c.rows) << c.name;
        // The list and the empty state take turns: exactly one of them is hidden, depending on
        // whether there are rows.
        EXPECT_EQ(list.list()->isHidden(), c.rows.empty()) << c.name;
        EXPECT_EQ(list.emptyState()->isHidden(), !c.rows.empty()) << c.name;
    }
}

// A row's pin tells whether the entry is pinned, so it shows at 3:1 against
// the popover pinned or not, with the pointer over the row or away, in both
// themes (the faded resting pin and the accent's deep shade on dark fell to
// 1.4:1 and 2.1:1).
TEST(HistoryList, EveryPinStandsOutInBothThemes) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        ListFixture f;
        using namespace std::chrono_literals;
        HistoryList& list = f.open(Tool::lines, {entryOf("lines", "recent", f.clock - 1min, false),
                                                 entryOf("lines", "kept", f.clock - 2min, true)});
        // The palette is set before the list is shown and before the ground colour is looked up
        // through the widget, so the pixels and the colour they are measured against belong to the
        // same theme.
        list.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        const QImage shown = list.grab().toImage();
        const QColor ground = ChromeStyle::themed(VantrellThemeToken::elevated, &list);
        // Counted so that the test can't pass by finding no entry rows: the contrast check sits
        // inside the loop and would then not run at all.
        int pins = 0;
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            if (list.model()->heading(row)) continue;
            ++pins;
            const QRect rect = list.list()->visualRect(list.model()->index(row));
            // pinRect() is in viewport coordinates, but the image shows the whole popover, so the
            // corner is mapped to the list widget first. The size needs no mapping.
            const QRect pin(list.list()->viewport()->mapTo(&list, HistoryRow::pinRect(rect).topLeft()),
                            HistoryRow::pinRect(rect).size());
            // 1 is the contrast of a colour with itself, the lowest there is. The strongest pixel
            // counts, because the rectangle also holds background and softened edges that are
            // fainter than the pin.
            double strongest = 1;
            // The image is in device pixels and the rectangle in logical ones. At a ratio of 2,
            // the logical point 10, 4 is read from pixel 20, 8; without the factor the loop would
            // look in the wrong place on scaled screens.
            const qreal ratio = shown.devicePixelRatio();
            for (int y = pin.top(); y <= pin.bottom(); ++y)
                for (int x = pin.left(); x <= pin.right(); ++x)
                    strongest = std::max(strongest, ReadableColor::contrast(
                                                        shown.pixelColor(int(x * ratio), int(y * ratio)), ground));
            EXPECT_GE(strongest, 3.0) << f.rows()[static_cast<std::size_t>(row)].toStdString();
        }
        EXPECT_EQ(pins, 2);
    }
}

TEST(HistoryList, ClearIsForRecentEntriesAndKeepsThePinnedOnes) {
    ListFixture f;
    HistoryList& list = f.open(Tool::lines, {entryOf("lines", "pinned", f.clock - 1h, true),
                                             entryOf("lines", "recent", f.clock - 2h)});
    EXPECT_TRUE(list.clearButton()->isEnabled());
    EXPECT_EQ(list.clearButton()->toolTip(), QStringLiteral("Delete the recent inputs of Line Tools; pinned items stay"));
    list.clearButton()->click();
    // The "Recent" heading goes along with its last entry, so no empty group is left behind.
    EXPECT_EQ(f.rows(), (std::vector<QString>{QStringLiteral("# Pinned"), QStringLiteral("pinned")}));
    EXPECT_FALSE(list.clearButton()->isEnabled()) << "nothing recent is left to clear";
    EXPECT_TRUE(f.history->isSavePending());

    // Both fixtures are alive here. This one saves the English locale set by the first and is
    // destroyed before it, so the locale from before the test is still the one restored last.
    ListFixture only;
    HistoryList& recentOnly = only.open(Tool::lines, {entryOf("lines", "recent", only.clock - 2h)});
    EXPECT_EQ(recentOnly.clearButton()->toolTip(), QStringLiteral("Delete the recent inputs of Line Tools"));
}

TEST(HistoryList, TheEmptyListSaysWhy) {
    struct Case {
        Tool tool;
        bool recordSensitive;
        bool enabled;
        QString message;
    };
    // The two hash cases expect the same text: for a tool whose inputs count as secrets that
    // reason wins, even when recording is switched off altogether. Only the lines tool's message
    // changes with the switch.
    const std::vector<Case> cases = {
        {Tool::hash, false, true, QStringLiteral("Hash Generator inputs are treated as secrets and aren't recorded (Settings → History).")},
        {Tool::hash, false, false, QStringLiteral("Hash Generator inputs are treated as secrets and aren't recorded (Settings → History).")},
        {Tool::lines, false, true, QStringLiteral("Inputs are remembered locally a couple of seconds after you stop typing.")},
        {Tool::lines, false, false, QStringLiteral("Recording is off (Settings → History).")},
    };
    for (const Case& c : cases) {
        ListFixture f;
        // Both settings are in place before open(), so the history and the list are built with
        // them.
        f.set("historyRecordSensitive", c.recordSensitive);
        f.set("historyEnabled", c.enabled);
        HistoryList& list = f.open(c.tool, {});
        EXPECT_EQ(list.emptyMessage()->text(), c.message);
        EXPECT_FALSE(list.clearButton()->isEnabled());
    }
}

TEST(HistoryList, TheFooterShowsTheHomeFolderAsATildeAndTheFullPathAsHelp) {
    ListFixture f;
    // The location is set before make(), and the list is then built directly on the history, as no
    // entries are needed to show a footer. The folder name has a space to show that it reaches the
    // label unchanged.
    f.location = std::filesystem::path(QDir::homePath().toStdString()) / "History Test" / "history.json";
    f.make();
    HistoryList list(Tool::lines, *f.history);
    EXPECT_EQ(list.footer()->text(), QStringLiteral("Stored only on this computer · ~/History Test/history.json"));
    EXPECT_TRUE(list.footer()->toolTip().contains(QDir::homePath() + QStringLiteral("/History Test/history.json")));
    // Folder names can hold characters that a label would otherwise take for markup, so the path
    // must be shown as plain text.
    EXPECT_EQ(list.footer()->textFormat(), Qt::PlainText);
}

// A path too long for the popover is cut in its own middle: the lead, the
// "~" and the file's name stay in sight, and the line fits the popover.
// A path too long for the popover is cut in its own middle: the lead, the
// "~" and the file's name stay in sight, and the line fits the popover.
TEST(HistoryList, ALongFooterPathKeepsTheTildeAndTheFileName) {
    const QString lead = QStringLiteral("Stored only on this computer · ");
    // The width left for text once the padding on both sides is taken off.
    const int room = HistoryList::width - 2 * HistoryList::padding;
    // The popover's own footer, in the font it draws with.
    ListFixture f;
    f.location = std::filesystem::path(QDir::homePath().toStdString()) / ".local" / "share" / "Tinkerdesk" /
                 "some" / "deeper" / "folders" / "of" / "a" / "long" / "data" / "home" / "history.json";
    f.make();
    HistoryList list(Tool::lines, *f.history);
    // Widths only mean something in the font that draws the text, so the same metrics serve for
    // the real footer and for the direct calls below.
    const QFontMetrics metrics = list.footer()->fontMetrics();
    EXPECT_TRUE(list.footer()->text().startsWith(lead + QStringLiteral("~/"))) << list.footer()->text().toStdString();
    EXPECT_TRUE(list.footer()->text().endsWith(QStringLiteral("history.json")));
    EXPECT_LE(metrics.horizontalAdvance(list.footer()->text()), room);

    // shownFooter() takes the home folder as an argument, so these cases use a made-up one and
    // don't depend on the account running the tests.
    const QString home = QStringLiteral("/home/ada");
    struct Case {
        QString path;
        bool whole;
    };
    // The first path fits and must come out uncut. The second is too long through its many
    // folders, the third through a single name of 60 characters, so shortening can't rely on there
    // being many folders to drop.
    const Case cases[] = {
        {home + QStringLiteral("/h.json"), true},
        {home + QStringLiteral("/.local/share/Tinkerdesk/some/deeper/folders/of/a/long/data/home/history.json"), false},
        {home + QStringLiteral("/.local/share/") + QString(60, QLatin1Char('x')) + QStringLiteral("/history.json"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString shown = HistoryList::shownFooter(c.path, home, metrics, room);
        EXPECT_LE(metrics.horizontalAdvance(shown), room);
        if (c.whole) {
            EXPECT_EQ(shown, lead + QStringLiteral("~/h.json"));
            continue;
        }
        EXPECT_TRUE(shown.startsWith(lead + QStringLiteral("~/"))) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("history.json"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("…"))) << shown.toStdString();
    }
}

TEST(HistoryList, RowsReadTheirDateSizeAndNames) {
    ListFixture f;
    // The first input looks like markup and has to appear literally in the tooltip. It is 3 + 1 +
    // 4 = 8 characters long, hence "8 bytes" below. Its label stands in for the date in the
    // accessible name; the second entry has no label and falls back to "yesterday".
    HistoryList& list = f.open(Tool::lines, {entryOf("lines", "<b>x</b>", f.clock - 5min, false, "Named"),
                                             entryOf("lines", "plain", f.clock - 24h)});
    const HistoryListModel& model = *list.model();
    EXPECT_EQ(model.index(0).data(HistoryListModel::detailRole).toString(), QStringLiteral("5 minutes ago · 8 bytes"));
    EXPECT_EQ(model.index(0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Restore “Named”"));
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole).toString(), QStringLiteral("Named — <b>x</b>"));
    EXPECT_EQ(model.index(1).data(HistoryListModel::detailRole).toString(), QStringLiteral("yesterday · 5 bytes"));
    EXPECT_EQ(model.index(1).data(Qt::AccessibleTextRole).toString(), QStringLiteral("Restore input from yesterday"));
}

TEST(HistoryList, ClickingARowRestoresItIntoTheToolAndCloses) {
    ListFixture f;
    HistoryList& list = f.open(Tool::lines, {entryOf("lines", "remembered", f.clock - 1h)});
    list.show();
    // Going home clears the selected tool, so the check below that nothing is selected can only
    // hold if restoring leaves the selection alone.
    navigatorOf(*f.model).navigateHome();
    QSignalSpy closing(&list, &HistoryList::closeRequested);
    f.click(0, HistoryRow::Part::restore);
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(ToolInputRegistry::read(*f.model, Tool::lines), QStringLiteral("remembered"));
    EXPECT_EQ(sessionOf(*f.model).selection(), std::nullopt) << "restoring from the popover does not switch tools";
    EXPECT_EQ(f.history->state().entries.size(), 1U) << "restoring itself records nothing";
}

TEST(HistoryList, ThePinAndDeleteButtonsEditTheEntryAndLeaveThePopoverOpen) {
    ListFixture f;
    HistoryList& list = f.open(Tool::lines, {entryOf("lines", "one", f.clock - 1h), entryOf("lines", "two", f.clock - 2h)});
    list.show();
    QSignalSpy closing(&list, &HistoryList::closeRequested);
    // Row 1 is "two" at this point, since a list without pinned entries has no headings.
    f.click(1, HistoryRow::Part::pin);
    EXPECT_EQ(f.rows(), (std::vector<QString>{QStringLiteral("# Pinned"), QStringLiteral("two"), QStringLiteral("# Recent"),
                                              QStringLiteral("one")}));
    // Still row 1 and still "two": it moved up to the top, but the "Pinned" heading now takes row
    // 0. Unpinning removes both headings, so "one" is back at row 0 for the delete below.
    f.click(1, HistoryRow::Part::pin);
    EXPECT_EQ(f.rows(), (std::vector<QString>{QStringLiteral("one"), QStringLiteral("two")})) << "unpinned again";
    f.click(0, HistoryRow::Part::remove);
    EXPECT_EQ(f.rows(), std::vector<QString>{QStringLiteral("two")});
    EXPECT_EQ(closing.count(), 0);
    EXPECT_TRUE(f.history->isSavePending());
}

TEST(HistoryList, AssistiveTechnologiesReachThePaintedButtonsAndTheRowsActions) {
    ListFixture f;
    HistoryList& list = f.open(Tool::lines, {entryOf("lines", "pinned", f.clock - 1h, true),
                                             entryOf("lines", "one", f.clock - 2h), entryOf("lines", "two", f.clock - 3h)});
    list.show();
    // Children of the accessible list line up with model rows, headings included, so child 3 and
    // model index 3 are the same entry.
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(list.list());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->childCount(), 5);  // Pinned, pinned, Recent, one, two
    EXPECT_EQ(rows->child(0)->role(), QAccessible::Heading);
    EXPECT_EQ(rows->child(0)->text(QAccessible::Name), QStringLiteral("Pinned"));
    EXPECT_EQ(rows->child(0)->childCount(), 0);

    // A row: its restore name, its named actions, then its pin and delete buttons.
    QAccessibleInterface* one = rows->child(3);
    EXPECT_EQ(one->role(), QAccessible::ListItem);
    EXPECT_EQ(one->text(QAccessible::Name), QStringLiteral("Restore input from 2 hours ago"));
    ASSERT_NE(one->actionInterface(), nullptr);
    EXPECT_EQ(one->actionInterface()->actionNames(),
              (QStringList{QStringLiteral("Restore"), QStringLiteral("Pin"), QStringLiteral("Rename")}));
    EXPECT_TRUE(rows->child(1)->actionInterface()->actionNames().contains(QStringLiteral("Unpin")));
    ASSERT_EQ(one->childCount(), 2);
    QAccessibleInterface* pin = one->child(0);
    QAccessibleInterface* remove = one->child(1);
    EXPECT_EQ(pin->role(), QAccessible::Button);
    EXPECT_EQ(pin->text(QAccessible::Name), QStringLiteral("Pin"));
    EXPECT_EQ(remove->role(), QAccessible::Button);
    EXPECT_EQ(remove->text(QAccessible::Name), QStringLiteral("Delete this history entry"));
    // Accessible rectangles are in screen coordinates. The painted button's rectangle is mapped
    // from the viewport to the screen, so the reported button must lie exactly where the drawn one
    // is.
    const QRect drawn = HistoryRow::removeRect(list.list()->visualRect(list.model()->index(3)));
    EXPECT_EQ(remove->rect(), QRect(list.list()->viewport()->mapToGlobal(drawn.topLeft()), drawn.size()));

    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f.rows(), (std::vector<QString>{QStringLiteral("# Pinned"), QStringLiteral("pinned"),
                                              QStringLiteral("# Recent"), QStringLiteral("two")}));
    // With "one" deleted, row 3 is now "two". It is asked for anew, because the interfaces fetched
    // above described the deleted entry.
    rows->child(3)->actionInterface()->doAction(QStringLiteral("Rename"));
    // The field may open only once events are processed, so the check polls instead of looking
    // once.
    QTRY_VERIFY(list.nameField() != nullptr);
}

TEST(HistoryList, RenamingSavesOnReturnAndCancelsOnEscape) {
    struct Case {
        const char* name;
        QString typed;
        int key;
        std::optional<std::string> label;
    };
    // Each entry starts out labelled "Old". Three spaces come down to nothing and clear the label,
    // 90 letters are stored as the first 80, and Escape drops "Changed" so that "Old" stays.
    const std::vector<Case> cases = {
        {"saved", QStringLiteral("Staging"), Qt::Key_Return, "Staging"},
        {"spaces remove the label", QStringLiteral("   "), Qt::Key_Return, std::nullopt},
        {"cut to 80", QString(90, QLatin1Char('n')), Qt::Key_Return, std::string(80, 'n')},
        {"cancelled", QStringLiteral("Changed"), Qt::Key_Escape, "Old"},
    };
    for (const Case& c : cases) {
        ListFixture f;
        // Kept in a variable for its id, which finds the entry in the history after the edit
        // whatever has become of its label.
        const HistoryEntry entry = entryOf("lines", "input", f.clock - 1h, false, "Old");
        HistoryList& list = f.open(Tool::lines, {entry});
        list.show();
        list.startRenaming(0);
        QLineEdit* field = list.nameField();
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->text(), QStringLiteral("Old")) << c.name;
        EXPECT_EQ(field->placeholderText(), QStringLiteral("Name this input"));
        EXPECT_EQ(field->accessibleName(), QStringLiteral("Name for this history entry"));
        field->setText(c.typed);
        QTest::keyClick(field, static_cast<Qt::Key>(c.key));
        // The label is checked right after the key press, while the field's disappearance is
        // waited for: saving is immediate, removing the editor need not be.
        EXPECT_EQ(f.history->state().entry(entry.id)->label, c.label) << c.name;
        QTRY_COMPARE(list.nameField(), nullptr);
    }
}

TEST(HistoryList, TheListFollowsEditsMadeElsewhere) {
    ListFixture f;
    HistoryList& list = f.open(Tool::lines, {});
    ASSERT_TRUE(list.list()->isHidden());
    // The input reaches the history without going through the list, which is already open and
    // empty. The list has to notice the change itself and swap its empty state for the row.
    f.settle(Tool::lines, QStringLiteral("typed meanwhile"));
    EXPECT_EQ(f.rows(), std::vector<QString>{QStringLiteral("typed meanwhile")});
    EXPECT_FALSE(list.list()->isHidden());
    EXPECT_TRUE(list.clearButton()->isEnabled());
}

TEST(HistoryList, TheListIsAtMost320High) {
    ListFixture f;
    std::vector<HistoryEntry> entries;
    // Thirty rows need more height than the cap allows, so the cap decides. The + 1 keeps every
    // date in the past: entry 0 is one minute old.
    for (int i = 0; i < 30; ++i) entries.push_back(entryOf("lines", "entry " + std::to_string(i), f.clock - std::chrono::minutes(i + 1)));
    HistoryList& list = f.open(Tool::lines, entries);
    EXPECT_EQ(list.list()->height(), HistoryList::maximumListHeight);
}

TEST(HistoryList, Snapshots) {
    const QString folder = testing::snapshotFolder();
    // The size is taken anew for each picture, after adjustSize(), because the contents, an open
    // name field included, decide the height. Fixing it keeps the widget at the size it is
    // rendered in.
    const auto snapshot = [&](HistoryList& list, const QString& name) {
        list.adjustSize();
        const QSize size(HistoryList::width, list.sizeHint().height());
        list.setFixedSize(size);
        testing::renderBothChecked(&list, size, name, folder);
    };
    {
        ListFixture f;
        // The ages of 3 hours, 26 hours, 2 minutes and 40 seconds bring different date wordings
        // into one picture, with both groups filled and a named entry next to unnamed ones.
        HistoryList& list = f.open(
            Tool::json, {entryOf("json", "{\"service\": \"billing\", \"replicas\": 3}", f.clock - 3h, true, "Billing config"),
                         entryOf("json", "[1, 2, 3]", f.clock - 26h, true),
                         entryOf("json", "{\"user\": {\"id\": 42, \"name\": \"Ada\", \"roles\": [\"admin\", \"editor\"], \"active\": true}}",
                                 f.clock - 2min),
                         entryOf("json", "{\"a\": 1}", f.clock - 40s)});
        snapshot(list, QStringLiteral("history-popover"));
    }
    {
        ListFixture f;
        HistoryList& list = f.open(Tool::json, {entryOf("json", "{\"a\": 1}", f.clock - 5min, false, "Sample"),
                                                entryOf("json", "[true]", f.clock - 1h)});
        list.show();
        list.startRenaming(0);
        ASSERT_NE(list.nameField(), nullptr);
        // The new name is typed but not confirmed, so the picture shows the editor in use while
        // the entry itself is still labelled "Sample".
        list.nameField()->setText(QStringLiteral("Staging sample"));
        snapshot(list, QStringLiteral("history-popover-renaming"));
    }
    {
        ListFixture f;
        HistoryList& list = f.open(Tool::jwt, {});
        snapshot(list, QStringLiteral("history-popover-secrets"));
    }
}

TEST(HistoryToolbar, TheHistoryButtonOpensThePopoverForTheWindowsToolAndASecondClickClosesIt) {
    testing::ModelEnvironment env;
    auto model = env.makeOwnedModel();
    ShellChrome chrome;
    QWidget window;
    // The toolbar is a child of the window, yet both live on the stack. Declared after the window,
    // it is destroyed first and leaves its parent; in the other order the window would delete it
    // and it would be destroyed twice.
    DetailToolbar toolbar(chrome, &window);
    window.show();

    // The same toolbar goes from a tool with the button disabled to one with it enabled, so the
    // state has to follow each update and not just the first.
    chrome.update(Tool::uuid, model.get(), QString());
    EXPECT_FALSE(toolbar.historyButton()->isEnabled());
    chrome.update(Tool::lines, model.get(), QString());
    ASSERT_TRUE(toolbar.historyButton()->isEnabled());

    toolbar.historyButton()->click();
    ASSERT_NE(toolbar.historyPopover(), nullptr);
    EXPECT_EQ(toolbar.historyPopover()->list()->tool(), Tool::lines);
    EXPECT_TRUE(toolbar.historyPopover()->windowFlags().testFlag(Qt::Popup));
    toolbar.historyButton()->click();
    // The popover may be gone only after events have run, so its pointer is polled until it is
    // null.
    QTRY_COMPARE(toolbar.historyPopover(), nullptr);
}

}  // namespace
}  // namespace tinkerdesk
