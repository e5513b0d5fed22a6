// The time-zone converter's screen: the stored list read, healed and
// edited through the screen and its rows' menus, rows kept per zone across
// refreshes, the live and fixed moments with the minute clock stepped by
// hand, the failure line, the toggles, the planner's clicks, the zone
// picker's Return and Escape, the router's case, and snapshots in light and
// dark; the first refresh made on the pool, the newest one's shown. The
// process's zone is pinned to Berlin and "now" to a fixed instant.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../../TinkerdeskKit/ScopedTimeZone.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/Badge.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/MiscPack/MiscPackViews.h"
#include "Tinkerdesk/MiscPack/MiscPlannerStrip.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneState.h"
#include "Tinkerdesk/MiscPack/MiscTimeZoneView.h"
#include "Tinkerdesk/MiscPack/MiscZonePicker.h"
#include "Tinkerdesk/MiscPack/MiscZoneRow.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "TinkerdeskKit/Platform/TimeZoneDatabaseUses.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {
namespace {

// Fri 14 Mar 2025 14:00:00 UTC: 15:00 in Berlin.
const QDateTime march = QDateTime::fromSecsSinceEpoch(1741960800, Qt::UTC);

// One screen over its own settings store and state. Members are destroyed in reverse order, so the
// view goes first, before the state, settings and clock it was given references to, and the pinned
// zone goes last. The clock lambda captures this, so a fixture must stay at the address where it
// was built.
struct Fixture {
    explicit Fixture(QDateTime at = march, const QString& stored = QString()) : now(at) {
        // Null, not empty, means that nothing is stored: the default argument leaves the key
        // unset, so the screen falls back to its default list, while a list passed in is in the
        // store before the view first reads it.
        if (!stored.isNull()) environment.defaults->setValue(MiscPackKeys::timezoneZones, stored);
        // The lambda reads the member at each call, so a test moves time by changing now and then
        // ticking the minute clock.
        view = std::make_unique<MiscTimeZoneView>(state, ui, *environment.defaults, [this] { return now; });
        // An ASSERT cannot stand in a constructor, as it returns a value-less expression from a
        // void function. A screen that never settles is therefore reported here and the test goes
        // on.
        EXPECT_TRUE(settles(*view));
    }

    // Waits for the first refresh's content from the pool.
    static bool settles(const MiscTimeZoneView& screen) {
        // qWaitFor runs the event loop while it polls, which the pool's result needs to be
        // delivered on this thread. It gives up after its default timeout and returns false, so
        // callers must check the result.
        return QTest::qWaitFor([&] { return screen.isSettled(); });
    }

    // Reads the rows on screen in their order, not the store. Comparing this with stored() tells a
    // list that was only read apart from one that was written back.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (MiscZoneRow* row : view->rows()) ids.push_back(row->identifier());
        return ids;
    }
    QString stored() const { return environment.defaults->value(MiscPackKeys::timezoneZones).toString(); }
    // Holds no value when the line has no ok text, as when the input cannot be used and the error
    // line shows instead.
    std::optional<QString> status() const { return view->statusLine()->values().ok; }
    // The strip is made late, behind a deferred part. Forcing that part first lets a test use the
    // strip at once instead of waiting for it. Callers still check the pointer.
    MiscPlannerStrip* planner() {
        view->deferredPlanner()->makeReady();
        return view->plannerStrip();
    }

    // Declared first so that Berlin is the process's zone before any other member is made and
    // until the last of them is gone.
    ScopedTimeZone berlin{"Europe/Berlin"};
    testing::ModelEnvironment environment;
    PackToolState state;
    MiscTimeZoneState ui;
    QDateTime now;
    std::unique_ptr<MiscTimeZoneView> view;
};

// Builds the menu anew and owns it only for this call, so the texts reflect the row's state at
// that moment. Separators become a dash, which lets one comparison cover the grouping as well as
// the items.
QStringList menuTexts(MiscZoneRow* row) {
    std::unique_ptr<QMenu> menu(row->makeContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

// Runs the edit behind a menu item without opening the menu. It returns straight after the first
// match, since the edit may reorder the rows. A text not in the menu fails the test but does not
// stop it.
void trigger(MiscZoneRow* row, const QString& text) {
    std::unique_ptr<QMenu> menu(row->makeContextMenu());
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            action->trigger();
            return;
        }
    ADD_FAILURE() << "no menu item " << text.toStdString();
}

TEST(MiscTimeZoneView, TheDefaultListIsShownAndNotStoredUntilAnEdit) {
    Fixture f;
    EXPECT_EQ(f.shownIds(), (std::vector<std::string>{"Europe/Berlin", "UTC", "America/Los_Angeles", "America/New_York",
                                                      "Europe/London", "Asia/Kolkata", "Asia/Tokyo"}));
    // Showing the defaults must not write them: the key stays unset until the move at the end,
    // which stores all seven zones and not just the one that moved.
    EXPECT_FALSE(f.environment.defaults->isStored(MiscPackKeys::timezoneZones));
    EXPECT_EQ(f.status(), QStringLiteral("Now · Fri 14 Mar 2025 15:00 in Berlin"));
    EXPECT_EQ(f.view->statusLine()->values().trailing,
              QStringLiteral("first zone = reference · right-click a zone for options"));
    // The first zone is the reference the others are measured against, so its row has the badge
    // and an empty difference.
    MiscZoneRow* first = f.view->rows().front();
    EXPECT_FALSE(first->referenceBadge()->isHidden());
    EXPECT_EQ(first->differenceLabel()->text(), QString());
    EXPECT_TRUE(f.view->rows()[1]->referenceBadge()->isHidden());
    // 15:00 in Berlin is 14:00 UTC, and Tokyo is nine hours ahead of UTC: 23:00, still the same
    // day.
    EXPECT_EQ(f.view->rows()[6]->timeLabel()->text(), QStringLiteral("23:00"));
    EXPECT_TRUE(f.view->isLive());
    EXPECT_TRUE(f.view->errorLine()->isHidden());

    f.view->moveZone("Asia/Tokyo", -1);
    EXPECT_EQ(f.stored(), QStringLiteral("Europe/Berlin,UTC,America/Los_Angeles,America/New_York,Europe/London,Asia/"
                                         "Tokyo,Asia/Kolkata"));
}

// The first refresh reads the zone database and makes its formatters on the
// pool: the GUI thread builds and draws the screen without going to the
// database, the panes stand where they will stay, the rows that arrive are
// the newest refresh's, and a refresh in place then makes the very same texts.
TEST(MiscTimeZoneView, TheFirstRefreshReadsTheDatabaseOnThePoolAndTheNewestShows) {
    // Set up by hand because Fixture waits for the content in its constructor, and this test has
    // to look at the screen before that content arrives.
    ScopedTimeZone berlin("Europe/Berlin");
    testing::ModelEnvironment environment;
    environment.defaults->setValue(MiscPackKeys::timezoneZones,
                                   QStringLiteral("Europe/Berlin,Asia/Tokyo,America/New_York"));
    PackToolState state;
    MiscTimeZoneState ui;
    // The count is kept per thread, so reads on the pool do not show in it. It is taken before the
    // view is built, which puts construction, layout, delivery and painting all inside the
    // measured span.
    const std::uint64_t before = timeZoneDatabaseUsesOnThisThread();
    MiscTimeZoneView view(state, ui, *environment.defaults, [] { return march; });
    // The first frame has the controls, and nothing the database gives.
    EXPECT_FALSE(view.isSettled());
    EXPECT_TRUE(view.rows().empty());
    EXPECT_EQ(view.statusLine()->values().ok, std::nullopt);
    EXPECT_TRUE(view.use24hToggle()->isChecked());
    EXPECT_TRUE(view.errorLine()->isHidden());
    // Typed before the first content arrives: that run is superseded.
    state.setInput(QStringLiteral("2025-03-14 09:30"));
    // The field follows the state at once, without waiting for the refresh that the new input
    // starts.
    EXPECT_EQ(view.inputField()->field()->text(), QStringLiteral("2025-03-14 09:30"));
    view.resize(900, 600);
    view.show();
    // Laid out as the first frame is (the content's delivery still waits).
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Only LayoutRequest events were sent, in three rounds because laying out one level can post a
    // request for another. A general event loop turn could have delivered the content and spoiled
    // the first-frame geometry taken next.
    ASSERT_FALSE(view.isSettled());
    const QRect plannerAtFirst = view.plannerPane()->geometry();
    ASSERT_TRUE(Fixture::settles(view));
    ASSERT_TRUE(waitUntilShown(&view));
    EXPECT_EQ(view.plannerPane()->geometry(), plannerAtFirst) << "the content's arrival moves the panes";
    view.deferredPlanner()->makeReady();
    // repaint() paints before it returns, so drawing the rows and the planner is covered by the
    // count compared on the next line. The comparison has to come before refresh() below, which
    // works in place on this thread.
    view.repaint();
    EXPECT_EQ(timeZoneDatabaseUsesOnThisThread(), before);

    // Gathers what the refresh wrote: the status, the copy texts, the planner's detail and the
    // texts of each row. Comparing the lists before and after shows that the pool and the in-place
    // path format alike.
    const auto texts = [&] {
        QStringList out{view.statusLine()->values().ok.value_or(QString()), view.copyAllButton()->copyText(),
                        view.plannerStrip()->header()->detail().value_or(QString())};
        for (MiscZoneRow* row : view.rows())
            out << row->timeLabel()->text() << row->offsetLabel()->text() << row->accessibleName()
                << row->copyButton()->copyText();
        return out;
    };
    const QStringList settled = texts();
    // Fatal, because the rows are indexed just below. The input typed early wins over the moment
    // the screen started with: 09:30 in Berlin is 08:30 UTC, so 17:30 in Tokyo and 04:30 in New
    // York, which is already on summer time at UTC−4.
    ASSERT_EQ(view.rows().size(), 3u);
    EXPECT_EQ(settled.first(), QStringLiteral("Read as Fri 14 Mar 2025 09:30 in Berlin"));
    EXPECT_EQ(view.rows()[1]->timeLabel()->text(), QStringLiteral("17:30"));
    EXPECT_EQ(view.rows()[2]->timeLabel()->text(), QStringLiteral("04:30"));
    EXPECT_EQ(view.plannerStrip()->model()->rowCount(), 3);
    // No wait follows: this refresh has to finish before it returns, or the comparison would only
    // see the old texts.
    view.refresh();
    EXPECT_EQ(texts(), settled);
}

// The time field's prompt, a list of examples, shows whole in the field's
// text area even in a window at its narrowest.
TEST(MiscTimeZoneView, TheTimeFieldShowsItsWholePrompt) {
    Fixture f;
    // The narrowest width the layout accepts is the hardest case for the prompt; any wider window
    // leaves the field at least as much reason to show it whole.
    f.view->resize(f.view->minimumSizeHint().width(), 600);
    f.view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.view.get()));
    QLineEdit* field = f.view->inputField()->field();
    ASSERT_EQ(field->placeholderText(), QStringLiteral("now, 15:00, 3pm tomorrow PST or 9am Tokyo"));
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->rect();
    // Asks the style for the area left inside the frame, since the field's own width includes the
    // frame and padding. The check below also takes off the text margins and two more pixels on
    // each side.
    const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->placeholderText()),
              text.width() - margins.left() - margins.right() - 2 * 2);
    EXPECT_GE(field->width(), 260);
}

TEST(MiscTimeZoneView, AForeignListReadsAsItsZonesAndHealsOnTheNextWrite) {
    // Has an empty item and a name that is no zone between two good ones. Both are skipped on
    // reading, and Paris, now first, becomes the reference.
    Fixture f(march, QStringLiteral("Europe/Paris,,Nowhere/City,Asia/Tokyo"));
    EXPECT_EQ(f.shownIds(), (std::vector<std::string>{"Europe/Paris", "Asia/Tokyo"}));
    EXPECT_EQ(f.status(), QStringLiteral("Now · Fri 14 Mar 2025 15:00 in Paris"));
    // Moving past the end writes nothing; any edit stores the list as read.
    f.view->moveZone("Nowhere/City", 1);
    // Nowhere/City is not among the zones read, so there is nothing to move and the stored text
    // keeps even its empty item.
    EXPECT_EQ(f.stored(), QStringLiteral("Europe/Paris,,Nowhere/City,Asia/Tokyo"));
    // Tokyo is already listed, so no second Tokyo appears, yet the edit still writes the list as
    // read, and that drops the two bad items from the store.
    f.view->addZone("Asia/Tokyo");
    EXPECT_EQ(f.stored(), QStringLiteral("Europe/Paris,Asia/Tokyo"));

    // After the bad items are skipped one zone is left, and the list may not become empty: the
    // remove button is hidden, and the menu has neither Remove nor Make Reference Zone, which
    // would change nothing for the only row.
    Fixture single(march, QStringLiteral("Europe/Paris,,Nowhere/City"));
    ASSERT_EQ(single.shownIds(), (std::vector<std::string>{"Europe/Paris"}));
    MiscZoneRow* only = single.view->rows().front();
    EXPECT_TRUE(only->removeButton()->isHidden());
    EXPECT_TRUE(only->accessibleActionNames().isEmpty());
    EXPECT_EQ(menuTexts(only), (QStringList{QStringLiteral("Move Up"), QStringLiteral("Move Down"), QStringLiteral("—"),
                                            QStringLiteral("Copy Time"), QStringLiteral("Copy Identifier")}));
}

TEST(MiscTimeZoneView, RowsAreKeptPerZoneThroughEditsAndRefreshes) {
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Tokyo,America/New_York,UTC"));
    // Holds the widgets themselves, so later comparisons test identity and not content. The
    // indexes keep their first meaning through all the reordering: 0 Berlin, 1 Tokyo, 2 New York,
    // 3 UTC.
    const std::vector<MiscZoneRow*> before = f.view->rows();
    f.state.setInput(QStringLiteral("2025-03-14 09:30"));
    EXPECT_EQ(f.view->rows(), before);
    EXPECT_EQ(before[0]->timeLabel()->text(), QStringLiteral("09:30"));

    // Make reference on the third of four: it goes first, the others keep their order.
    trigger(before[2], QStringLiteral("Make Reference Zone"));
    EXPECT_EQ(f.shownIds(), (std::vector<std::string>{"America/New_York", "Europe/Berlin", "Asia/Tokyo", "UTC"}));
    // The same four widgets in a new order: the edit moves rows and makes none anew.
    EXPECT_EQ(f.view->rows(), (std::vector<MiscZoneRow*>{before[2], before[0], before[1], before[3]}));
    EXPECT_FALSE(before[2]->referenceBadge()->isHidden());
    EXPECT_TRUE(before[0]->referenceBadge()->isHidden());
    // The reference row does not offer to become the reference again, and Berlin, which has just
    // lost that place, now does.
    EXPECT_EQ(before[2]->accessibleActionNames(), QStringList{QStringLiteral("Remove")});
    EXPECT_EQ(before[0]->accessibleActionNames(),
              (QStringList{QStringLiteral("Remove"), QStringLiteral("Make Reference Zone")}));
    EXPECT_EQ(menuTexts(before[0]),
              (QStringList{QStringLiteral("Make Reference Zone"), QStringLiteral("Move Up"), QStringLiteral("Move Down"),
                           QStringLiteral("—"), QStringLiteral("Copy Time"), QStringLiteral("Copy Identifier"),
                           QStringLiteral("—"), QStringLiteral("Remove")}));

    // Move up on the first and down on the last change nothing; down on the
    // first makes the second the reference.
    trigger(f.view->rows().front(), QStringLiteral("Move Up"));
    // Both ends are read again from rows() for each step, because the widget that stands first or
    // last depends on the edits before it.
    trigger(f.view->rows().back(), QStringLiteral("Move Down"));
    EXPECT_EQ(f.shownIds(), (std::vector<std::string>{"America/New_York", "Europe/Berlin", "Asia/Tokyo", "UTC"}));
    trigger(f.view->rows().front(), QStringLiteral("Move Down"));
    EXPECT_EQ(f.shownIds(), (std::vector<std::string>{"Europe/Berlin", "America/New_York", "Asia/Tokyo", "UTC"}));

    // Assistive technologies get the same edits as named actions.
    QAccessibleInterface* reachable = QAccessible::queryAccessibleInterface(before[2]);
    // Fatal checks, as both pointers are used right after. New York stands second at this point,
    // so it offers both actions.
    ASSERT_NE(reachable, nullptr);
    ASSERT_NE(reachable->actionInterface(), nullptr);
    EXPECT_EQ(reachable->actionInterface()->actionNames(),
              (QStringList{QStringLiteral("Remove"), QStringLiteral("Make Reference Zone")}));
    EXPECT_EQ(reachable->text(QAccessible::Name), before[2]->accessibleName());
    reachable->actionInterface()->doAction(QStringLiteral("Make Reference Zone"));
    EXPECT_EQ(f.shownIds(), (std::vector<std::string>{"America/New_York", "Europe/Berlin", "Asia/Tokyo", "UTC"}));
    // Puts Berlin back in front, so the removal below starts from a known order.
    trigger(f.view->rows().front(), QStringLiteral("Move Down"));
    ASSERT_EQ(f.shownIds(), (std::vector<std::string>{"Europe/Berlin", "America/New_York", "Asia/Tokyo", "UTC"}));

    // QPointer clears itself when the row is deleted, so the check after the click shows the row
    // gone by the time click() returns, with no event loop turn between. The plain pointer
    // before[1] must not be used from there on, and the last comparison leaves it out.
    QPointer<MiscZoneRow> tokyo = before[1];
    tokyo->removeButton()->click();
    EXPECT_TRUE(tokyo.isNull());
    EXPECT_EQ(f.stored(), QStringLiteral("Europe/Berlin,America/New_York,UTC"));
    EXPECT_EQ(f.view->rows(), (std::vector<MiscZoneRow*>{before[0], before[2], before[3]}));
}

TEST(MiscTimeZoneView, RowsShowTheDayTheHoverButtonsAndTheDaylightMarks) {
    // 18:00 in Berlin is 02:00 the next day in Tokyo and 10:00 in Los Angeles.
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Tokyo,America/Los_Angeles,Pacific/Honolulu"));
    f.state.setInput(QStringLiteral("2025-03-14 18:00"));
    MiscZoneRow* berlin = f.view->rows()[0];
    MiscZoneRow* tokyo = f.view->rows()[1];
    MiscZoneRow* angeles = f.view->rows()[2];
    EXPECT_TRUE(berlin->dayBadge()->isHidden());
    EXPECT_FALSE(tokyo->dayBadge()->isHidden());
    EXPECT_EQ(tokyo->dayBadge()->text(), QStringLiteral("+1d"));
    EXPECT_EQ(tokyo->dayBadge()->toolTip(), QStringLiteral("Next day"));
    EXPECT_EQ(tokyo->timeLabel()->text(), QStringLiteral("02:00"));
    EXPECT_TRUE(angeles->dayBadge()->isHidden());
    // Los Angeles keeps summer time from 9 March; Berlin and Tokyo do not.
    EXPECT_FALSE(angeles->daylightMark()->isHidden());
    EXPECT_TRUE(berlin->daylightMark()->isHidden());
    EXPECT_TRUE(tokyo->daylightMark()->isHidden());
    // The offset is written with the real minus sign, U+2212, while the day badge checked below
    // has a plain hyphen. The two look alike but do not compare equal.
    EXPECT_EQ(f.view->rows()[3]->offsetLabel()->text(), QStringLiteral("HST −10:00"));
    // 00:30 in Berlin is 23:30 UTC on the 13th: 16:30 on the 13th in Los Angeles, hence the
    // previous day, and 08:30 on the 14th in Tokyo, hence morning.
    f.state.setInput(QStringLiteral("2025-03-14 00:30"));
    EXPECT_EQ(angeles->dayBadge()->text(), QStringLiteral("-1d"));
    EXPECT_EQ(angeles->dayBadge()->toolTip(), QStringLiteral("Previous day"));
    EXPECT_EQ(tokyo->phaseIcon()->toolTip(), QStringLiteral("Morning"));
    EXPECT_EQ(berlin->phaseIcon()->toolTip(), QStringLiteral("Night"));
    EXPECT_EQ(berlin->accessibleName(), QStringLiteral("Berlin, 00:30, Fri 14 Mar, Night, UTC +01:00"));

    // The hover buttons show only under the pointer, and keep their place.
    f.view->resize(900, 600);
    f.view->show();
    ASSERT_TRUE(waitUntilShown(f.view.get()));
    // Measured within the row, before the pointer enters, to be compared once the buttons show.
    // They fade by opacity and keep their space, so the time must not shift.
    const int timeX = tokyo->timeLabel()->mapTo(tokyo, QPoint()).x();
    EXPECT_EQ(tokyo->actionsOpacity(), 0);
    // The enter event is sent by hand, so the test does not depend on where the real pointer is.
    // The opacity is expected to be 1 at once, with no animation to wait for.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(tokyo, &enter);
    EXPECT_TRUE(tokyo->isHovering());
    EXPECT_EQ(tokyo->actionsOpacity(), 1);
    // Lets a pending layout take effect first; otherwise the time's position would be compared
    // before it had a chance to change.
    deliverPostedEvents();
    EXPECT_EQ(tokyo->timeLabel()->mapTo(tokyo, QPoint()).x(), timeX);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(tokyo, &leave);
    EXPECT_EQ(tokyo->actionsOpacity(), 0);
}

// The badges and marks few rows show are made when a row first shows them,
// complete and where they would have stood.
TEST(MiscTimeZoneView, BadgesAndMarksAreMadeWhenARowFirstShowsThem) {
    // At 15:00 in Berlin it is 23:00 the same day in Tokyo; Los Angeles keeps summer time.
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Tokyo,America/Los_Angeles"));
    f.view->resize(900, 600);
    f.view->show();
    ASSERT_TRUE(waitUntilShown(f.view.get()));
    MiscZoneRow* berlin = f.view->rows()[0];
    MiscZoneRow* tokyo = f.view->rows()[1];
    MiscZoneRow* angeles = f.view->rows()[2];
    // Berlin: the reference badge and the note of its change on 30 March;
    // Los Angeles: summer time and the note of its change on 9 March.
    EXPECT_EQ(berlin->optionalPartsMade(), 2);
    // Tokyo is not the reference, has the same day as Berlin and no summer time, so none of its
    // optional parts is needed yet.
    EXPECT_EQ(tokyo->optionalPartsMade(), 0);
    EXPECT_EQ(angeles->optionalPartsMade(), 2);
    EXPECT_FALSE(berlin->referenceBadge()->isHidden());
    EXPECT_FALSE(berlin->noteMark()->isHidden());
    EXPECT_FALSE(angeles->daylightMark()->isHidden());
    EXPECT_FALSE(angeles->noteMark()->isHidden());
    EXPECT_FALSE(angeles->noteMark()->accessibleName().isEmpty());
    EXPECT_LE(angeles->daylightMark()->geometry().right(), angeles->noteMark()->geometry().left())
        << "the daylight mark stands before the note";
    EXPECT_LE(angeles->noteMark()->geometry().right(), angeles->differenceLabel()->geometry().left());
    EXPECT_EQ(angeles->daylightMark()->accessibleName(), QStringLiteral("Daylight saving time"));

    f.state.setInput(QStringLiteral("2025-03-14 18:00"));
    // The new badge has to be laid out before its geometry means anything. Tokyo's count goes from
    // 0 to 1 because 18:00 in Berlin is 02:00 there on the next day.
    deliverPostedEvents();
    EXPECT_EQ(tokyo->optionalPartsMade(), 1);
    EXPECT_FALSE(tokyo->dayBadge()->isHidden());
    // isHidden() tells only of the widget's own flag; isVisible() also needs each parent to be
    // shown, so this proves the late badge really is on screen.
    EXPECT_TRUE(tokyo->dayBadge()->isVisible());
    EXPECT_EQ(tokyo->dayBadge()->text(), QStringLiteral("+1d"));
    EXPECT_EQ(tokyo->dayBadge()->toolTip(), QStringLiteral("Next day"));
    const QRect badge = tokyo->dayBadge()->geometry();
    const QRect time = tokyo->timeLabel()->geometry();
    EXPECT_LE(badge.right(), time.left()) << "the day badge stands left of the time";
    // Without this, a badge of no width at the row's left edge would pass the check on its place.
    EXPECT_GT(badge.width(), 0);

    trigger(tokyo, QStringLiteral("Make Reference Zone"));
    deliverPostedEvents();
    EXPECT_TRUE(tokyo->referenceBadge()->isVisible());
    EXPECT_LE(tokyo->cityLabel()->geometry().right(), tokyo->referenceBadge()->geometry().left())
        << "the badge follows the city";
    EXPECT_TRUE(berlin->referenceBadge()->isHidden());
}

TEST(MiscTimeZoneView, TheLiveMomentFollowsTheMinuteClockAndAFixedOneDoesNot) {
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Kolkata"));
    f.now = f.now.addSecs(60);
    // The clock is ticked by hand after now has moved, so the refresh sees 14:01 UTC: 15:01 in
    // Berlin and, at UTC+5:30, 19:31 in Kolkata.
    f.view->minuteClock()->tick();
    EXPECT_EQ(f.status(), QStringLiteral("Now · Fri 14 Mar 2025 15:01 in Berlin"));
    EXPECT_EQ(f.view->rows()[1]->timeLabel()->text(), QStringLiteral("19:31"));

    // Spaces and case do not matter, and a typed "now" stays live like an empty field. Only the
    // status differs: it says "Read as", since there was something to read.
    f.state.setInput(QStringLiteral("  NOW "));
    EXPECT_TRUE(f.view->isLive());
    EXPECT_EQ(f.status(), QStringLiteral("Read as Fri 14 Mar 2025 15:01 in Berlin"));

    f.state.setInput(QStringLiteral("2025-03-14 09:30"));
    EXPECT_FALSE(f.view->isLive());
    // The clock now stands at 15:03, but the typed 09:30 is a fixed moment, so the tick must leave
    // it alone: 08:30 UTC, 14:00 in Kolkata.
    f.now = f.now.addSecs(120);
    f.view->minuteClock()->tick();
    EXPECT_EQ(f.status(), QStringLiteral("Read as Fri 14 Mar 2025 09:30 in Berlin"));
    EXPECT_EQ(f.view->rows()[1]->timeLabel()->text(), QStringLiteral("14:00"));
}

TEST(MiscTimeZoneView, ALargeOrUnreadableInputShowsTheErrorAndTheCurrentTime) {
    Fixture f(march, QStringLiteral("Europe/Berlin,UTC"));
    // One byte over the limit of 4,000: the screen refuses the input itself. The rows fall back to
    // the current time, 14:00 in UTC, and the text stays in the state uncut.
    f.state.setInput(QString(4001, QLatin1Char('1')));
    EXPECT_FALSE(f.view->errorLine()->isHidden());
    EXPECT_EQ(f.view->errorLine()->message(),
              QStringLiteral("That’s 4 KB — this tool reads a single value. Paste one value instead."));
    EXPECT_EQ(f.status(), std::nullopt);
    EXPECT_EQ(f.view->rows()[1]->timeLabel()->text(), QStringLiteral("14:00"));
    EXPECT_EQ(f.state.input().size(), 4001);

    // Exactly 4,000 bytes go to the engine, whose own message shows.
    f.state.setInput(QString(4000, QLatin1Char('x')));
    ASSERT_FALSE(f.view->errorLine()->isHidden());
    EXPECT_FALSE(f.view->errorLine()->message().startsWith(QStringLiteral("That’s")));

    // A good value clears the error without any other step. A time with no date is read on the
    // current day in the reference zone.
    f.state.setInput(QStringLiteral("15:00"));
    EXPECT_TRUE(f.view->errorLine()->isHidden());
    EXPECT_EQ(f.status(), QStringLiteral("Read as Fri 14 Mar 2025 15:00 in Berlin"));
}

TEST(MiscTimeZoneView, TogglesAreStoredAndTheCopyIsAlways24Hour) {
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Tokyo"));
    EXPECT_TRUE(f.view->use24hToggle()->isChecked());
    f.view->use24hToggle()->click();
    // The fallback passed is true, so false can only come from a value that the click stored.
    EXPECT_FALSE(MiscPackSettings::readBool(*f.environment.defaults, MiscPackKeys::timezoneUse24h, true));
    EXPECT_EQ(f.view->rows()[1]->timeLabel()->text(), QStringLiteral("11:00 PM"));
    // A row's own copy follows the toggle, as its label does; only the text that copies all zones,
    // checked below, keeps to 24 hours.
    EXPECT_EQ(f.view->rows()[1]->copyButton()->copyText(), QStringLiteral("Tokyo: Fri 14 Mar 11:00 PM (JST)"));
    EXPECT_EQ(f.status(), QStringLiteral("Now · Fri 14 Mar 2025 3:00 PM in Berlin"));
    EXPECT_EQ(f.view->copyAllButton()->copyText(),
              QStringLiteral("Berlin: Fri 14 Mar 15:00 (CET)\nTokyo: Fri 14 Mar 23:00 (JST)"));

    EXPECT_FALSE(f.view->plannerPane()->isHidden());
    f.view->plannerToggle()->click();
    EXPECT_FALSE(MiscPackSettings::readBool(*f.environment.defaults, MiscPackKeys::timezoneShowPlanner, true));
    EXPECT_TRUE(f.view->plannerPane()->isHidden());
    // Another window's write shows here too.
    f.environment.defaults->setValue(MiscPackKeys::timezoneShowPlanner, true);
    // Nothing but the store was touched, so the pane can only have come back through the view's
    // own watch on its settings.
    EXPECT_FALSE(f.view->plannerPane()->isHidden());
    EXPECT_TRUE(f.view->plannerToggle()->isChecked());
}

TEST(MiscTimeZoneView, PlannerCellsPickTheirColumnsHour) {
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Kolkata,Asia/Tokyo"));
    MiscPlannerStrip* strip = f.planner();
    ASSERT_NE(strip, nullptr);
    MiscPlannerModel* model = strip->model();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 25);
    // Column 0 holds the city and column c holds hour c−1 of the reference day, but
    // highlightColumn() gives the hour. Hour 15 is therefore model column 16, the index used on
    // the next line.
    EXPECT_EQ(model->highlightColumn(), 15);
    EXPECT_TRUE(model->index(0, 16).data(MiscPlannerModel::highlightRole).toBool());
    // Column 10 is 09:00 in Berlin, 08:00 UTC, and so 13:30 in Kolkata.
    EXPECT_EQ(model->index(1, 10).data().toString(), QStringLiteral("13:30"));
    EXPECT_EQ(model->index(1, 10).data(Qt::ToolTipRole).toString(), QStringLiteral("Kolkata 13:30"));
    // Tokyo's day starts at Berlin's 16:00.
    EXPECT_TRUE(model->index(2, 17).data(MiscPlannerModel::dayStartRole).toBool());
    // Column 17 is 16:00 in Berlin, midnight in Tokyo. The tooltip names the next day in that
    // first cell, and the cell after it does not repeat it.
    EXPECT_EQ(model->index(2, 17).data(Qt::ToolTipRole).toString(), QStringLiteral("Tokyo 0:00 (next day)"));
    EXPECT_EQ(model->index(2, 18).data(Qt::ToolTipRole).toString(), QStringLiteral("Tokyo 1:00"));
    EXPECT_EQ(strip->header()->detail(), QStringLiteral("no shared working hours"));

    // Any row of a column gives the same hour.
    strip->clickCell(2, 10);
    EXPECT_EQ(f.state.input(), QStringLiteral("2025-03-14 09:00 Europe/Berlin"));
    // The click writes the zone's identifier into the input, so the text keeps its meaning
    // whichever zone is the reference, and the status then names the zone as the input did.
    EXPECT_EQ(f.status(), QStringLiteral("Read as Fri 14 Mar 2025 09:00 in Europe/Berlin"));
    strip->clickCell(0, 10);
    EXPECT_EQ(f.state.input(), QStringLiteral("2025-03-14 09:00 Europe/Berlin"));
    EXPECT_EQ(model->highlightColumn(), 9);
    strip->clickCell(0, 0);  // the city column picks nothing
    EXPECT_EQ(f.state.input(), QStringLiteral("2025-03-14 09:00 Europe/Berlin"));
}

// A half-hour zone's labels ("10:30 11:30") keep clear of each other in the
// columns the planner has at the window's default size.
TEST(MiscTimeZoneView, PlannerLabelsKeepApartInTheirColumns) {
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Kolkata,Asia/Tokyo"));
    MiscPlannerStrip* strip = f.planner();
    ASSERT_NE(strip, nullptr);
    const QFont base = vantrell::VantrellType::font(vantrell::VantrellType::Style::footnote);
    for (const int width : {MainWindow::defaultWidth - 240}) {
        f.view->setFixedSize(width, 700);
        f.view->show();
        ASSERT_TRUE(waitUntilShown(f.view.get()));
        // The grid's column widths are read below, so the layout for the new size has to be done
        // first.
        deliverPostedEvents();
        // Starts after the city column. Row 1 is Kolkata, whose labels are on the half hour and so
        // the widest the strip has to fit.
        for (int column = 1; column < strip->model()->columnCount(); ++column) {
            const QString label = strip->model()->index(1, column).data().toString();
            const int cell = strip->grid()->columnWidth(column) - 1;
            const QFont font = MiscPlannerStrip::cellFont(base, label, cell);
            EXPECT_LE(QFontMetricsF(font).horizontalAdvance(label), cell - 2 * MiscPlannerStrip::labelInset)
                << width << ": " << label.toStdString() << " in " << cell;
            // A font sized in pixels reports a negative point size, so the ratio is taken in
            // whichever unit the font has. Labels may shrink to fit, but not below 0.6 of the base
            // size; the tiny allowance is for rounding.
            EXPECT_GE(font.pointSizeF() > 0 ? font.pointSizeF() / base.pointSizeF()
                                            : qreal(font.pixelSize()) / base.pixelSize(),
                      0.6 - 1e-9);
        }
    }
}

TEST(MiscTimeZoneView, ThePickerAddsOneZoneAndKeepsItsQuery) {
    Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Tokyo"));
    f.view->show();
    ASSERT_TRUE(waitUntilShown(f.view.get()));
    f.view->addButton()->click();
    EXPECT_TRUE(f.ui.showAdd());
    MiscZonePicker* picker = f.view->picker();
    ASSERT_NE(picker, nullptr);
    // With no query the list stops at 200 zones, and zones already on the screen are left out of
    // it.
    EXPECT_EQ(picker->shown().size(), 200u);
    EXPECT_EQ(std::count(picker->shown().begin(), picker->shown().end(), "Asia/Tokyo"), 0);

    // Only listed zones match: the hint quotes the query as typed.
    picker->field()->setText(QStringLiteral("Asia/Tokyo"));
    // The query is kept in the screen's state as it is typed, not in the popup, which is what lets
    // a later popup open with it.
    EXPECT_EQ(f.ui.search(), QStringLiteral("Asia/Tokyo"));
    EXPECT_TRUE(picker->list()->isHidden());
    EXPECT_FALSE(picker->emptyHint()->isHidden());
    EXPECT_EQ(picker->emptyHint()->text(), QStringLiteral("No zone matches “Asia/Tokyo”"));
    // Return with nothing to add keeps the popup open.
    QTest::keyClick(picker->field(), Qt::Key_Return);
    EXPECT_EQ(f.view->picker(), picker);

    // Escape clears first, and closes on an empty field.
    QTest::keyClick(picker->field(), Qt::Key_Escape);
    EXPECT_EQ(picker->field()->text(), QString());
    EXPECT_EQ(f.view->picker(), picker);
    QTest::keyClick(picker->field(), Qt::Key_Escape);
    // The popup's end may need a turn of the event loop, so it is waited for. The stored list
    // checked after it shows that Escape adds nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.view->picker() == nullptr; }));
    EXPECT_FALSE(f.ui.showAdd());
    EXPECT_EQ(f.stored(), QStringLiteral("Europe/Berlin,Asia/Tokyo"));

    // Reopened on the last query; Return adds the first match and closes.
    f.ui.setSearch(QStringLiteral("new york"));
    f.ui.setShowAdd(true);
    // Setting the state opens the popup just as the button does. It is a new widget, so the old
    // pointer has to be replaced before it is used again.
    picker = f.view->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->field()->text(), QStringLiteral("new york"));
    QTest::keyClick(picker->field(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.view->picker() == nullptr; }));
    EXPECT_FALSE(f.ui.showAdd());
    // The zone goes to the end of the list, so the reference, which is the first, stays the same.
    EXPECT_EQ(f.stored(), QStringLiteral("Europe/Berlin,Asia/Tokyo,America/New_York"));
    EXPECT_EQ(f.ui.search(), QStringLiteral("new york"));
    EXPECT_EQ(f.shownIds().back(), "America/New_York");

    // A popup open when the screen goes is open again on the next screen
    // over the same state, once that screen shows.
    f.ui.setShowAdd(true);
    ASSERT_NE(f.view->picker(), nullptr);
    // The screen goes while its popup is open. That must not count as the user closing it, or the
    // flag would be false for the next screen. From here the fixture's view is null, so its
    // helpers that go through the view cannot be called.
    f.view.reset();
    EXPECT_TRUE(f.ui.showAdd());
    MiscTimeZoneView again(f.state, f.ui, *f.environment.defaults, [&] { return f.now; });
    EXPECT_EQ(again.picker(), nullptr);
    again.show();
    ASSERT_TRUE(waitUntilShown(&again));
    // It waits for the screen's zones, which it leaves out.
    ASSERT_TRUE(Fixture::settles(again));
    ASSERT_NE(again.picker(), nullptr);
    // New York was added by the earlier screen and is read from the store by this one. A popup
    // opened before the zones had arrived would still have offered it.
    EXPECT_EQ(std::count(again.picker()->shown().begin(), again.picker()->shown().end(), "America/New_York"), 0);
    EXPECT_EQ(again.picker()->field()->text(), QStringLiteral("new york"));
}

TEST(MiscTimeZoneView, TheRouterBuildsTheScreenOverTheModelsState) {
    ScopedTimeZone berlin("Europe/Berlin");
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    // Declared after the model, so the screen goes first and never outlives the state it refers
    // to.
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::timezone, context));
    auto* view = qobject_cast<MiscTimeZoneView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Addresses are compared, not contents: the screen has to work on the model's own state
    // objects, or what is typed would be lost to the rest of the model.
    EXPECT_EQ(&view->state(), &packStates(*model).state(Tool::timezone));
    EXPECT_EQ(&view->ui(), &packStates(*model).custom<MiscTimeZoneState>(Tool::timezone));
    // Typed before the first content has arrived; the state must have the text at once, and the
    // pending refresh must still end with rows.
    QTest::keyClicks(view->inputField()->field(), QStringLiteral("2025-03-14 15:00"));
    EXPECT_EQ(packStates(*model).state(Tool::timezone).input(), QStringLiteral("2025-03-14 15:00"));
    ASSERT_TRUE(Fixture::settles(*view));
    EXPECT_FALSE(view->rows().empty());
}

TEST(MiscTimeZoneView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    // The ASSERT inside returns from the lambda only, so a widget that never shows skips its own
    // rendering and the test goes on with the next one.
    const auto snap = [&](QWidget* widget, const QString& name, QSize at) {
        widget->setFixedSize(at);
        widget->show();
        ASSERT_TRUE(waitUntilShown(widget));
        tinkerdesk::testing::renderBothChecked(widget, at, name, folder);
    };
    {
        // July: four of the seven zones keep summer time.
        Fixture f(QDateTime::fromSecsSinceEpoch(1751371200, Qt::UTC));
        // Called for its effect: the planner is made before the picture is taken, so it is part of
        // it.
        f.planner();
        snap(f.view.get(), QStringLiteral("misc-timezone-zones"), QSize(900, 900));
        EXPECT_FALSE(f.view->rows()[0]->daylightMark()->isHidden());
        EXPECT_TRUE(f.view->rows()[1]->daylightMark()->isHidden());
    }
    {
        Fixture f(march, QStringLiteral("Europe/Berlin,Asia/Tokyo"));
        MiscZonePicker picker(QStringLiteral("eu"), f.view->zones(), {}, {});
        // Takes away the window flags the picker set for itself, so that it can be shown and drawn
        // on its own without a screen or a button behind it.
        picker.setWindowFlags(Qt::Widget);
        snap(&picker, QStringLiteral("misc-timezone-picker"), QSize(MiscZonePicker::width, MiscZonePicker::height));
    }
}

}  // namespace
}  // namespace tinkerdesk
