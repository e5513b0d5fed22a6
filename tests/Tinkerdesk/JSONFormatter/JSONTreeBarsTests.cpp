/*
 * Drives the bars around the JSON tree: the path bar, the zoom bar and the find bar. They share
 * one tree model from the fixture: a click or a typed query changes the model, and the bars show
 * what the model then says, also when the change came from elsewhere. The path notation goes
 * through the settings instead, which both the bar and the test can write. A bar takes the model
 * by reference, so the fixture is declared before it. Results that arrive later are polled for,
 * and copies are read from the real clipboard.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreeBars.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "VantrellUI/VantrellAccessibility.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "JSONTreePaneTestSupport.h"

namespace tinkerdesk {
namespace {

using treetests::bookstore;
using treetests::TreeFixture;

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// Reads the labels in the order of the segments, so a comparison covers the order and the number
// as well as the texts.
QStringList segmentLabels(const JSONPathBar& bar) {
    QStringList labels;
    for (const JSONPathSegment* segment : bar.segments()) labels.append(segment->label());
    return labels;
}

// --- Path bar

TEST(JSONPathBar, NothingSelectedShowsTheRootAndCopiesItInEachNotation) {
    TreeFixture f;
    f.feed(bookstore);
    JSONPathBar bar(f.tree, *f.defaults);
    ASSERT_EQ(bar.segments().size(), 1);
    EXPECT_EQ(bar.segments()[0]->label(), QStringLiteral("$"));
    EXPECT_TRUE(bar.segments()[0]->isEmphasized());
    EXPECT_EQ(bar.segments()[0]->accessibleName(), QStringLiteral("Document root"));
    // isVisibleTo asks whether the label would show if the bar did, so this works for a bar that
    // is never shown.
    EXPECT_TRUE(bar.placeholder()->isVisibleTo(&bar));
    EXPECT_EQ(bar.placeholder()->text(), QStringLiteral("Select a row"));

    // The root has a path of its own in two notations: json for JavaScript and a single dot for
    // jq. The other two share $. The raw name is used three times below: as stored setting, as
    // button text and in the accessible name.
    const struct {
        JSONPathNotation notation;
        const char* raw;
        const char* rootPath;
    } cases[] = {
        {JSONPathNotation::normalized, "JSONPath", "$"},
        {JSONPathNotation::dot, "Dot", "$"},
        {JSONPathNotation::javascript, "JavaScript", "json"},
        {JSONPathNotation::jq, "jq", "."},
    };
    for (const auto& c : cases) {
        bar.setNotation(c.notation);
        EXPECT_EQ(f.defaults->string(QString::fromUtf8(JSONState::pathNotationKey)), QString::fromUtf8(c.raw));
        EXPECT_EQ(bar.notationButton()->text(), QString::fromUtf8(c.raw));
        EXPECT_EQ(bar.notationButton()->accessibleName(), QStringLiteral("Path notation, ") + QString::fromUtf8(c.raw));
        EXPECT_EQ(bar.copyButton()->copyText(), QString::fromUtf8(c.rootPath)) << c.raw;
        // copyText() tells what would be copied; the click then proves that this text does reach
        // the clipboard.
        bar.copyButton()->click();
        EXPECT_EQ(clipboardText(), QString::fromUtf8(c.rootPath));
    }
}

// "javascript" in lower case is not a raw value, so the bar falls back to the normalized notation,
// whose button reads JSONPath.
TEST(JSONPathBar, TheSelectionShowsAsSegmentsAndAnUnknownNotationReadsAsJSONPath) {
    TreeFixture f;
    f.feed(bookstore);
    f.defaults->setValue(QString::fromUtf8(JSONState::pathNotationKey), QStringLiteral("javascript"));
    JSONPathBar bar(f.tree, *f.defaults);
    // An index path counts children from the root: 0 is store, 0 again is book, 1 is the second
    // book. With the root itself that makes four segments.
    f.tree.selectAndReveal({0, 0, 1});
    EXPECT_EQ(segmentLabels(bar), (QStringList{"$", "store", "book", "[1]"}));
    EXPECT_FALSE(bar.placeholder()->isVisibleTo(&bar));
    EXPECT_TRUE(bar.segments().back()->isEmphasized());
    EXPECT_FALSE(bar.segments().front()->isEmphasized());
    EXPECT_EQ(bar.segments()[1]->accessibleName(), QStringLiteral("Path segment store"));
    // A segment carries the path up to and including itself, so the third one stands for {0, 0}.
    EXPECT_EQ(bar.segments()[2]->path(), (JSONIndexPath{0, 0}));
    EXPECT_EQ(bar.notation(), JSONPathNotation::normalized);
    EXPECT_EQ(bar.notationButton()->text(), QStringLiteral("JSONPath"));
    EXPECT_EQ(bar.copyButton()->copyText(), QStringLiteral("$['store']['book'][1]"));

    // The menu: its rows in order, the chosen one checked; picking one stores it.
    QStringList rows;
    QAction* jq = nullptr;
    for (QAction* action : bar.notationMenu()->actions()) {
        // The menu may hold entries that are not notations; the notations are the checkable ones.
        if (!action->isCheckable()) continue;
        rows.append(action->text());
        if (action->isChecked()) {
            EXPECT_EQ(action->text(), JSONPathBar::notationRowTitle(JSONPathNotation::normalized));
        }
        if (action->text().startsWith(QStringLiteral("jq"))) jq = action;
    }
    // The examples in the menu are fixed at [0], although the second book is selected. They
    // explain the notations and do not follow the selection.
    EXPECT_EQ(rows, (QStringList{"JSONPath   $['store']['book'][0]", "Dot   $.store.book[0]",
                                 "JavaScript   json.store.book[0]", "jq   .store.book[0]"}));
    ASSERT_NE(jq, nullptr);
    jq->trigger();
    EXPECT_EQ(f.defaults->string(QString::fromUtf8(JSONState::pathNotationKey)), QStringLiteral("jq"));
    // The bar has taken up the new notation at once, for the selection it already showed.
    EXPECT_EQ(bar.copyButton()->copyText(), QStringLiteral(".store.book[1]"));
    // A change of the setting elsewhere shows too.
    f.defaults->setValue(QString::fromUtf8(JSONState::pathNotationKey), QStringLiteral("Dot"));
    EXPECT_EQ(bar.notationButton()->text(), QStringLiteral("Dot"));
}

// On screen, a selection's segments are made while the bar is shown: each
// must get its whole height inside the bar's scroll view, and the bar keeps
// the height it has with nothing selected.
TEST(JSONPathBar, ASelectionsSegmentsDrawWholeAndTheBarKeepsItsHeight) {
    TreeFixture f;
    f.feed(bookstore);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* bar = new JSONPathBar(f.tree, *f.defaults, &window);
    column->addWidget(bar);
    column->addStretch(1);
    window.resize(640, 120);
    window.show();
    // Sizes mean something once the window is on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QMargins margins = bar->layout()->contentsMargins();
    EXPECT_EQ(margins.top(), 4);
    EXPECT_EQ(margins.bottom(), 4);
    EXPECT_GE(bar->height(), JSONPathBar::minimumBarHeight);
    // Kept from the time with nothing selected, as the value that the selection must not change.
    const int unselectedHeight = bar->height();

    f.tree.selectAndReveal({0, 0, 0});
    ASSERT_EQ(segmentLabels(*bar), (QStringList{"$", "store", "book", "[0]"}));
    // The new segments become visible through the event loop. Measuring earlier would read sizes
    // from before the layout.
    QTRY_VERIFY(bar->segments().back()->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(bar->height(), unselectedHeight);
    const QWidget* viewport = bar->findChild<QScrollArea*>()->viewport();
    // The rectangles of the viewport and of the segments are both mapped into the bar's
    // coordinates, since they have different parents. A segment is whole when its top and bottom
    // lie inside the viewport; left and right are left out, because the path may scroll sideways.
    const QRect shown(viewport->mapTo(bar, QPoint(0, 0)), viewport->size());
    for (const JSONPathSegment* segment : bar->segments()) {
        const QRect drawn(segment->mapTo(bar, QPoint(0, 0)), segment->size());
        EXPECT_GE(segment->height(), segment->sizeHint().height()) << segment->label().toStdString();
        EXPECT_LE(shown.top(), drawn.top()) << segment->label().toStdString();
        EXPECT_GE(shown.bottom(), drawn.bottom()) << segment->label().toStdString();
    }
}

// A key is shown as it is: its "&" is drawn, not taken for a mnemonic that
// would bind Alt with the next letter to the segment.
TEST(JSONPathBar, AKeyWithAnAmpersandIsALabelNotAMnemonic) {
    TreeFixture f;
    f.feed(R"({"Tom & Jerry":{"a&b":1}})");
    JSONPathBar bar(f.tree, *f.defaults);
    f.tree.selectAndReveal({0, 0});
    ASSERT_EQ(segmentLabels(bar), (QStringList{"$", "Tom & Jerry", "a&b"}));
    for (const JSONPathSegment* segment : bar.segments()) {
        // The title keeps a single "&", not the doubled one that a button text would need.
        EXPECT_EQ(segment->title(), segment->label());
        EXPECT_TRUE(segment->shortcut().isEmpty()) << segment->label().toStdString();
    }
    const QFontMetricsF metrics(bar.segments().back()->labelFont());
    // The hint must have room for the text with its "&"; measured as a mnemonic, it would come out
    // narrower.
    EXPECT_GE(bar.segments().back()->sizeHint().width(), std::ceil(metrics.horizontalAdvance(QStringLiteral("a&b"))));
}

// Control copies the path, Alt the value, Meta the key, and a plain click selects. A string value
// is copied without quotes, an array as indented JSON, and the root, which has no key, gives $.
TEST(JSONPathBar, ModifierClicksCopyAndPlainClicksSelect) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        JSONIndexPath path;
        const char* clipboard;  // nullptr: the click selects
        const char* note;
    } cases[] = {
        {Qt::ControlModifier, {0, 0}, "$['store']['book']", "Copied path"},
        {Qt::AltModifier, {1}, "Ada", "Copied value"},
        {Qt::AltModifier, {2}, "[\n  \"x\",\n  \"y\"\n]", "Copied value"},
        {Qt::MetaModifier, {0, 0}, "book", "Copied key"},
        {Qt::MetaModifier, {}, "$", "Copied key"},
        {Qt::NoModifier, {0, 1}, nullptr, nullptr},
    };
    // A new fixture for each case, so that the selection starts from {0, 0, 1} every time.
    for (const auto& c : cases) {
        TreeFixture f;
        f.feed(bookstore);
        JSONPathBar bar(f.tree, *f.defaults);
        f.tree.selectAndReveal({0, 0, 1});
        // A known text in the clipboard makes it visible that the plain click copied nothing.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        bar.segmentClicked(c.path, c.modifiers);
        if (c.clipboard) {
            EXPECT_EQ(clipboardText(), QString::fromUtf8(c.clipboard));
            EXPECT_EQ(bar.note(), QString::fromUtf8(c.note));
            EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 0, 1})) << "a copy keeps the selection";
        } else {
            EXPECT_EQ(clipboardText(), QStringLiteral("before"));
            EXPECT_FALSE(bar.note());
            EXPECT_EQ(f.tree.selectedPath(), c.path);
        }
    }
}

TEST(JSONPathBar, RealClicksCarryTheirModifiersAndTheRootSegmentLeavesZoomAndSelection) {
    // Here real mouse and key events are sent, so the way from the event's modifiers to the action
    // is covered too, and not just the handler that the table above calls directly.
    TreeFixture f;
    f.feed(bookstore);
    JSONPathBar bar(f.tree, *f.defaults);
    bar.resize(600, 28);
    bar.show();
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.selectAndReveal({0, 0, 1});
    ASSERT_EQ(bar.segments().size(), 4);

    QTest::mouseClick(bar.segments()[1], Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(clipboardText(), QStringLiteral("$['store']"));
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 0, 1}));
    // Space with Meta held copies the key; an assistive press after either
    // is a plain click that selects.
    QTest::keyClick(bar.segments()[3], Qt::Key_Space, Qt::MetaModifier);
    // The key of an array element is its index, without the brackets of the label.
    EXPECT_EQ(clipboardText(), QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(bar.segments()[2]);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // The press goes through the accessibility interface and carries no modifiers. If the segment
    // remembered the Meta of the key press before, this would copy instead of select.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clipboardText(), QStringLiteral("before"));
    EXPECT_EQ(f.tree.selectedPath(), (JSONIndexPath{0, 0}));
    // Selecting {0, 0} leaves $, store and book. The bar may rebuild its segments after the click
    // has returned, so the count is polled.
    QTRY_COMPARE(bar.segments().size(), 3);
    f.tree.selectAndReveal({0, 0, 1});

    // A click on the root clears the selection and also leaves the zoom into store, so the bar is
    // back to its single segment.
    QTest::mouseClick(bar.segments()[0], Qt::LeftButton);
    EXPECT_FALSE(f.tree.selectedPath());
    EXPECT_TRUE(f.tree.zoomPath().empty());
    QTRY_COMPARE(bar.segments().size(), 1);
}

TEST(JSONPathBar, SegmentMenuAndAccessibilityActionsCopyLikeTheModifiers) {
    TreeFixture f;
    f.feed(bookstore);
    JSONPathBar bar(f.tree, *f.defaults);
    f.tree.selectAndReveal({1});
    ASSERT_EQ(bar.segments().size(), 2);
    JSONPathSegment* segment = bar.segments()[1];
    EXPECT_EQ(segment->accessibleDescription(), QStringLiteral("Selects this node"));
    EXPECT_EQ(segment->toolTip(), QStringLiteral("Click to select · Ctrl-click copies the path · Alt-click the value"));

    // The caller owns the menu that makeSegmentMenu returns, so the test holds it in a unique_ptr.
    std::unique_ptr<QMenu> menu(bar.makeSegmentMenu(segment));
    QStringList titles;
    for (QAction* action : menu->actions()) titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{"Select", "-", "Copy Path", "Copy Value", "Copy Key"}));
    // Index 4 is Copy Key, as the separator counts as an action too.
    menu->actions()[4]->trigger();
    EXPECT_EQ(clipboardText(), QStringLiteral("first name"));
    EXPECT_EQ(bar.note(), QStringLiteral("Copied key"));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(segment);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // The same three copies are offered by name to assistive tools, which have no modifier keys to
    // hold.
    const QStringList actions = accessible->actionInterface()->actionNames();
    for (const QString& name : {QStringLiteral("Copy path"), QStringLiteral("Copy value"), QStringLiteral("Copy key")})
        EXPECT_TRUE(actions.contains(name)) << name.toStdString();
    // Actions are called by name, so the names are part of the interface and not mere labels.
    accessible->actionInterface()->doAction(QStringLiteral("Copy value"));
    EXPECT_EQ(clipboardText(), QStringLiteral("Ada"));
    accessible->actionInterface()->doAction(QStringLiteral("Copy path"));
    EXPECT_EQ(clipboardText(), QStringLiteral("$['first name']"));
}

TEST(JSONPathBar, ANewerNoteOutlivesTheOlderTimer) {
    TreeFixture f;
    f.feed(bookstore);
    JSONPathBar bar(f.tree, *f.defaults);
    // An empty text is no note at all.
    bar.showNote(QString());
    EXPECT_FALSE(bar.note());

    bar.showNote(QStringLiteral("Copied path"));
    EXPECT_EQ(bar.note(), QStringLiteral("Copied path"));
    EXPECT_EQ(bar.noteLabel()->accessibleName(), QStringLiteral("Copied path"));
    processEventsFor(800);  // the second note comes 0.8 s after the first
    bar.showNote(QStringLiteral("Copied value"));
    // The first note's timer fires at 1.4 s and finds a different text.
    processEventsFor(900);
    // About 1.7 s after the first note, its timer has fired, while the second note, set at 0.8 s,
    // still has time left. A timer that cleared the note without comparing texts would have
    // removed the newer one.
    EXPECT_EQ(bar.note(), QStringLiteral("Copied value"));
    QTRY_VERIFY_WITH_TIMEOUT(!bar.note().has_value(), 2000);
    // Polled separately, because the label may stay visible for a while after the note itself is
    // gone.
    QTRY_VERIFY_WITH_TIMEOUT(!bar.noteLabel()->isVisibleTo(&bar), 1000);
}

TEST(JSONPathBar, TheNoteIsInTheChromeAccentWhateverTheTheme) {
    // A theme with an accent of its own, and the user's one back afterwards.
    struct ThemeGuard {
        // The member is initialized before the constructor body runs, so it holds the theme from
        // before the replacement.
        vantrell::VantrellTheme saved = vantrell::VantrellThemeCache::current();
        ThemeGuard() { vantrell::VantrellThemeCache::replace(vantrell::VantrellTheme::nord()); }
        ~ThemeGuard() { vantrell::VantrellThemeCache::replace(saved); }
    } theme;
    TreeFixture f;
    f.feed(bookstore);
    JSONPathBar bar(f.tree, *f.defaults);
    JSONFindBar find(f.tree, {});
    find.show();
    bar.showNote(QStringLiteral("Copied path"));
    const QColor note = bar.noteLabel()->palette().color(QPalette::WindowText);
    // rgb() leaves the opacity out, which lets the solid note colour be compared with the
    // translucent border.
    EXPECT_NE(note.rgb(), vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::accent, &bar).rgb());
    EXPECT_EQ(note.rgb(), find.borderColor().rgb()) << "the focused find border's accent";
}

TEST(JSONPathBar, UnderReduceMotionTheNoteAppearsWithoutAFade) {
    // The motion setting is read from the standard defaults and not from the fixture's own, so it
    // is written there and removed at the end.
    auto& defaults = vantrell::VantrellDefaults::standard();
    for (const bool reduce : {false, true}) {
        defaults.setValue(vantrell::VantrellAccessibility::reduceMotionKey, reduce);
        TreeFixture f;
        f.feed(bookstore);
        JSONPathBar bar(f.tree, *f.defaults);
        bar.showNote(QStringLiteral("Copied path"));
        // The fade is an opacity effect on the label. Under reduced motion it is there as well,
        // but already at full opacity.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(bar.noteLabel()->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        if (reduce) {
            EXPECT_DOUBLE_EQ(effect->opacity(), 1);
        } else {
            // Read straight after showNote, before the event loop can advance the fade; the next
            // line waits for its end.
            EXPECT_LT(effect->opacity(), 1);
            QTRY_COMPARE(effect->opacity(), 1.0);
        }
    }
    defaults.remove(vantrell::VantrellAccessibility::reduceMotionKey);
}

// --- Zoom bar

TEST(JSONZoomBar, SegmentsNameTheZoomAndClimbBackOut) {
    TreeFixture f;
    f.feed(bookstore);
    JSONZoomBar bar(f.tree);
    EXPECT_TRUE(bar.segmentLinks().isEmpty());
    // Three nested zooms leave a history with the places to go back to: the root, {0} and {0, 0}.
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.zoomInto(JSONIndexPath{0, 0});
    f.tree.zoomInto(JSONIndexPath{0, 0, 1});
    ASSERT_EQ(bar.segmentLabels(), (QStringList{"store", "book", "[1]"}));
    const QList<JSONLinkButton*> links = bar.segmentLinks();
    EXPECT_EQ(links[0]->accessibleName(), QStringLiteral("Zoom out to store"));
    EXPECT_EQ(links[2]->accessibleName(), QStringLiteral("Zoomed into [1]"));
    // The last segment is where the zoom already is, so it is emphasized and cannot be clicked.
    EXPECT_FALSE(links[2]->isEnabled());
    EXPECT_TRUE(links[2]->isEmphasized());
    EXPECT_TRUE(links[1]->isEnabled());
    EXPECT_FALSE(links[1]->isEmphasized());
    EXPECT_EQ(bar.rootLink()->accessibleName(), QStringLiteral("Zoom out to the document root"));
    EXPECT_EQ(bar.rootLink()->toolTip(), QStringLiteral("Whole document"));
    EXPECT_EQ(bar.backButton()->accessibleName(), QStringLiteral("Zoom Out"));
    EXPECT_EQ(bar.backButton()->toolTip(), QStringLiteral("Zoom out (Ctrl+Z)"));

    // Climbing to store goes back to {0} and cuts the history there: the root stays as the one
    // step left, and the entries for {0} and {0, 0} are dropped.
    links[0]->click();
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    EXPECT_EQ(f.tree.zoomHistory(), (std::vector<JSONIndexPath>{{}})) << "the deeper entries are dropped";
    EXPECT_EQ(bar.segmentLabels(), (QStringList{"store"}));

    f.tree.zoomInto(JSONIndexPath{0, 0});
    // One step back through the history, from book to store. The root link in contrast goes all
    // the way out at once.
    bar.backButton()->click();
    EXPECT_EQ(f.tree.zoomPath(), (JSONIndexPath{0}));
    bar.rootLink()->click();
    EXPECT_TRUE(f.tree.zoomPath().empty());
    EXPECT_TRUE(bar.segmentLinks().isEmpty());
}

// --- Find bar

struct FindFixture : TreeFixture {
    int closes = 0;
    // The bar gets the model of the base class, which is built before the members, and a callback
    // that counts close requests. It exists before the constructor feeds the document, so it also
    // sees the document arrive.
    JSONFindBar bar{tree, [this] { ++closes; }};

    FindFixture() { feed(bookstore); }
    // Types key by key as a user would, after emptying the field, since otherwise the query would
    // grow from case to case. The search is then settled, so that hits and counter belong to the
    // new text.
    void type(const QString& text) {
        bar.field()->clear();
        QTest::keyClicks(bar.field(), text);
        settle();
    }
};

TEST(JSONFindBar, TheFieldDrivesTheQueryAndTheCounterFollowsTheHits) {
    FindFixture f;
    EXPECT_EQ(f.bar.field()->placeholderText(), QStringLiteral("Find keys and values"));
    EXPECT_EQ(f.bar.field()->accessibleName(), QStringLiteral("Find in tree"));

    // A blank query reaches the model as typed but is no search, so counter and step buttons stay
    // hidden. Without a match they do show, with the counter as a warning and the buttons
    // disabled.
    const struct {
        const char* query;
        bool counterShown;
        const char* status;
        bool warning;
        bool stepsEnabled;
    } cases[] = {
        {"   ", false, "", false, false},
        {"sword", true, "1 match", false, true},
        {"title", true, "2 matches", false, true},
        {"zebra", true, "No matches", true, false},
    };
    for (const auto& c : cases) {
        f.type(QString::fromUtf8(c.query));
        EXPECT_EQ(f.tree.query(), QString::fromUtf8(c.query));
        EXPECT_EQ(f.bar.counter()->isVisibleTo(&f.bar), c.counterShown) << c.query;
        EXPECT_EQ(f.bar.previousButton()->isVisibleTo(&f.bar), c.counterShown) << c.query;
        // Text, warning and buttons are not looked at while the counter is hidden.
        if (!c.counterShown) continue;
        EXPECT_EQ(f.bar.counter()->text(), QString::fromUtf8(c.status));
        EXPECT_EQ(f.bar.counterIsWarning(), c.warning) << c.query;
        EXPECT_EQ(f.bar.previousButton()->isEnabled(), c.stepsEnabled);
        EXPECT_EQ(f.bar.nextButton()->isEnabled(), c.stepsEnabled);
    }
    // A query set elsewhere shows in the field.
    f.tree.setQuery(QStringLiteral("price"));
    EXPECT_EQ(f.bar.field()->text(), QStringLiteral("price"));
}

TEST(JSONFindBar, ReturnStepsShiftReturnStepsBackAndEscapeCloses) {
    FindFixture f;
    f.type(QStringLiteral("title"));
    ASSERT_EQ(f.tree.hits().size(), 2u);
    QTest::keyClick(f.bar.field(), Qt::Key_Return);
    // The first step goes to the first hit. Before that the counter gives just the number of
    // matches, and from here on the position among them.
    EXPECT_EQ(f.tree.currentHit(), 0);
    EXPECT_EQ(f.bar.counter()->text(), QStringLiteral("1 of 2"));
    // Backwards from the first hit wraps to the last.
    QTest::keyClick(f.bar.field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(f.tree.currentHit(), 1);
    QTest::keyClick(f.bar.field(), Qt::Key_Enter);
    // Enter on the keypad works like Return, and going forward from the last hit wraps to the
    // first.
    EXPECT_EQ(f.tree.currentHit(), 0);
    f.bar.nextButton()->click();
    EXPECT_EQ(f.tree.currentHit(), 1);
    f.bar.previousButton()->click();
    EXPECT_EQ(f.tree.currentHit(), 0);
    // Nothing so far has asked to close; from here on Escape and the close button each add one
    // request. The bar calls the callback and leaves the closing to its owner.
    EXPECT_EQ(f.closes, 0);
    QTest::keyClick(f.bar.field(), Qt::Key_Escape);
    EXPECT_EQ(f.closes, 1);
    f.bar.closeButton()->click();
    EXPECT_EQ(f.closes, 2);
    EXPECT_EQ(f.bar.closeButton()->accessibleName(), QStringLiteral("Close Find"));
    EXPECT_EQ(f.bar.closeButton()->toolTip(), QStringLiteral("Close (Esc)"));
    EXPECT_EQ(f.bar.previousButton()->toolTip(), QStringLiteral("Previous (Shift+Return)"));
    EXPECT_EQ(f.bar.nextButton()->toolTip(), QStringLiteral("Next (Return)"));
}

TEST(JSONFindBar, AppearingAndEachFindRequestFocusTheField) {
    FindFixture f;
    EXPECT_FALSE(f.bar.isFocused());
    f.bar.show();
    EXPECT_TRUE(f.bar.isFocused());
    // A colour stores its alpha in steps, so the value read back may be slightly off the constant.
    EXPECT_NEAR(f.bar.borderColor().alphaF(), JSONFindBar::focusedBorderOpacity, 0.01);
    // The field is told directly that it lost the focus, which does not depend on a second widget
    // or on the window system.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(f.bar.field(), &out);
    EXPECT_FALSE(f.bar.isFocused());
    f.tree.requestFindFocus();
    EXPECT_TRUE(f.bar.isFocused());
}

// --- All bars

TEST(JSONTreeBars, TheirTextColoursFollowAChangeOfAppearance) {
    using vantrell::VantrellThemeToken;
    TreeFixture f;
    f.feed(bookstore);
    // The bars are children of the host, which is destroyed before the fixture, so none of them
    // outlives the tree. The host is declared for its palette: a change to it reaches the three
    // bars.
    QWidget host;
    auto* zoom = new JSONZoomBar(f.tree, &host);
    auto* find = new JSONFindBar(f.tree, {}, &host);
    auto* path = new JSONPathBar(f.tree, *f.defaults, &host);
    f.tree.zoomInto(JSONIndexPath{0});
    f.tree.zoomInto(JSONIndexPath{0, 0});
    // A query without a match puts the counter in its warning colour, which is the one to be
    // checked.
    f.tree.setQuery(QStringLiteral("zebra"));
    f.settle();
    ASSERT_TRUE(find->counterIsWarning());

    const auto textColor = [](const QWidget* widget) { return widget->palette().color(QPalette::WindowText); };
    // Collects the separators that would be drawn now; hidden labels do not count.
    const auto separators = [](const QWidget* bar) {
        QList<QLabel*> found;
        for (QLabel* label : bar->findChildren<QLabel*>())
            if (label->text() == QStringLiteral("›") && label->isVisibleTo(bar)) found.append(label);
        return found;
    };
    // Dark, light and dark again, so that a change in both directions is seen whichever appearance
    // the host starts with.
    for (const bool dark : {true, false, true}) {
        host.setPalette(vantrell::VantrellThemeStore::qtPalette(vantrell::VantrellThemeCache::current(), dark));
        ASSERT_EQ(vantrell::VantrellEnvironment::isDark(&host), dark);
        const QColor tertiary = vantrell::VantrellThemeColor::color(VantrellThemeToken::textTertiary, dark);
        // The two appearances must differ in this colour; otherwise a bar that kept its old colour
        // would pass.
        ASSERT_NE(tertiary, vantrell::VantrellThemeColor::color(VantrellThemeToken::textTertiary, !dark));
        // The placeholder is read, so it takes the secondary colour (the
        // tertiary one is below 4.5:1); the separators are decoration.
        const QColor secondary = vantrell::VantrellThemeColor::color(VantrellThemeToken::textSecondary, dark);
        EXPECT_EQ(textColor(path->placeholder()), secondary) << dark;
        EXPECT_EQ(textColor(find->counter()), ChromeStyle::systemRed(dark)) << dark;
        // Root, store and book have two separators between them. The path below has four segments
        // and so three.
        ASSERT_EQ(separators(zoom).size(), 2);
        for (const QLabel* separator : separators(zoom)) EXPECT_EQ(textColor(separator), tertiary) << dark;
        // Segments made after the change take the new colours at once.
        f.tree.selectAndReveal({0, 0, 1});
        ASSERT_EQ(separators(path).size(), 3);
        for (const QLabel* separator : separators(path)) EXPECT_EQ(textColor(separator), tertiary) << dark;
        // Clears the selection, so that the next round has to make its segments anew under the
        // other appearance.
        f.tree.outlineSelectionChanged(std::nullopt);
    }
}

}  // namespace
}  // namespace tinkerdesk
