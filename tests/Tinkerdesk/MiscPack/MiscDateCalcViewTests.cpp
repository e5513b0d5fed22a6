// The date calculator screen over its state, options and setting, with the
// zone pinned to Berlin, the locale to en_US and "now" stepped by hand: which
// body shows, the texts it shows, what the samples, buttons and tabs write,
// the minute clock, the router's case and snapshots in every mode.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/MiscPack/MiscDataSizeView.h"
#include "Tinkerdesk/MiscPack/MiscDateCalcView.h"
#include "Tinkerdesk/MiscPack/MiscPackScreens.h"
#include "Tinkerdesk/MiscPack/MiscPackSettings.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/SoftSegmentedControl.h"
#include "VantrellUI/VantrellDefaults.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"

namespace tinkerdesk {
namespace {

using Page = MiscDateCalcView::Page;
using Mode = MiscDateCalcMode;

// The computer's zone, as the screen reads it, for the length of a test.
struct PinnedZone {
    // Both old values are read by the member initialisers, which run before the constructor's body
    // sets the new zone.
    QByteArray previous = qgetenv("TZ");
    // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag
    // is needed to put the right one back.
    bool had = qEnvironmentVariableIsSet("TZ");
    // The variable belongs to the whole process, so the pin affects everything that runs until the
    // destructor puts the old zone back.
    explicit PinnedZone(const char* zone) { qputenv("TZ", zone); }
    ~PinnedZone() {
        if (had) qputenv("TZ", previous);
        else qunsetenv("TZ");
    }
};

// The zone is the first member, so it is pinned before the view is built and restored only after
// the view and all the others are gone. The view is the last member and is destroyed first, while
// the state, options and defaults it refers to are still there.
struct DateScreen {
    PinnedZone zone{"Europe/Berlin"};
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    // Friday 20 November 2026, 14:30:30 in Berlin.
    QDateTime now = QDateTime(QDate(2026, 11, 20), QTime(13, 30, 30), Qt::UTC);
    PackToolState state;
    MiscDateCalcState options;
    std::unique_ptr<MiscDateCalcView> view;

    // The mode must be stored before the view is built if the view is to open in it. Without an
    // argument nothing is written, which lets a test see the screen with an untouched store.
    explicit DateScreen(std::optional<QVariant> storedMode = std::nullopt) {
        if (storedMode) defaults.setValue(MiscPackKeys::dateCalcMode, *storedMode);
        // The function reads the member each time it is called, so a test moves the time by
        // assigning to it. It captures this object's address, so the fixture has to stay where it
        // was made.
        view = std::make_unique<MiscDateCalcView>(state, options, defaults, [this] { return now; });
        view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        view->resize(900, 640);
    }
    // Reads the store and not the view, so a test can tell whether a click was really saved.
    QString storedMode() const { return defaults.value(MiscPackKeys::dateCalcMode).toString(); }
    // Looks through the rows on show by exact label. A missing one records a failure and lets the
    // test go on with an empty text.
    QString rowValue(const QString& label) const {
        for (DataRow* row : view->rows())
            if (row->label() == label) return row->value();
        ADD_FAILURE() << "no row " << label.toStdString();
        return {};
    }
};

TEST(MiscDateCalcView, AFreshScreenAsksForADateWithItsSamples) {
    DateScreen s;
    s.view->show();
    // No mode is stored, so this is the fallback, and the last check of the test makes sure that
    // opening the screen did not save it.
    EXPECT_EQ(s.view->mode(), Mode::between);
    EXPECT_EQ(s.view->page(), Page::emptyDate);
    EXPECT_EQ(s.view->modeTabs()->count(), 4);
    EXPECT_EQ(s.view->modeTabs()->title(1), QStringLiteral("Add / Subtract"));
    EXPECT_EQ(s.view->modeTabs()->selectedIndex(), 0);
    EXPECT_EQ(s.view->emptyState()->title(), QStringLiteral("Enter a date \u2014 try one of these"));
    // Stops the test if the count is wrong, because the next line indexes the samples.
    ASSERT_EQ(s.view->samples().size(), 3u);
    EXPECT_EQ(s.view->samples()[1]->text(), QStringLiteral("today + 90 days"));
    EXPECT_EQ(s.view->firstField()->labelView()->text(), QStringLiteral("From"));
    EXPECT_EQ(s.view->firstField()->field()->placeholderText(), QStringLiteral("2026-01-01, 20 Nov 2026 or today"));
    EXPECT_EQ(s.view->firstToday()->toolTip(), QStringLiteral("Use today\u2019s date"));
    EXPECT_TRUE(s.view->secondRow()->isVisible()) << "the second row stays while the first date is empty";
    EXPECT_FALSE(s.view->amountRow()->isVisible());
    // With no date there is neither a result nor an error to report, so the whole line is hidden.
    EXPECT_FALSE(s.view->statusLine()->isVisible());
    EXPECT_EQ(s.view->helpView()->accessibleName(), QStringLiteral("Syntax help"));
    EXPECT_TRUE(s.view->helpView()->toolTip().startsWith(QStringLiteral("Dates: 2026-11-20, 20 Nov 2026")));
    EXPECT_FALSE(s.defaults.isStored(MiscPackKeys::dateCalcMode)) << "showing writes nothing";
}

TEST(MiscDateCalcView, TheStoredModeOpensAndAForeignOneReadsAsBetween) {
    const struct {
        QVariant stored;
        Mode mode;
        const char* firstLabel;
    } cases[] = {
        {QStringLiteral("Add / Subtract"), Mode::add, "Date"},
        {QStringLiteral("Age"), Mode::age, "Born"},
        {QStringLiteral("Date Info"), Mode::info, "Date"},
        {QStringLiteral("Sideways"), Mode::between, "From"},
        {7, Mode::between, "From"},
    };
    for (const auto& c : cases) {
        // Each case gets its own screen, since this is about the mode found when the screen opens
        // and not about a later change.
        DateScreen s(c.stored);
        s.view->show();
        EXPECT_EQ(s.view->mode(), c.mode) << c.stored.toString().toStdString();
        EXPECT_EQ(s.view->firstField()->labelView()->text(), QString::fromUtf8(c.firstLabel));
        // isVisible is true only when the parents are visible too, so the view has to be shown
        // before this is asked.
        EXPECT_EQ(s.view->secondRow()->isVisible(), c.mode == Mode::between);
        EXPECT_EQ(s.view->amountRow()->isVisible(), c.mode == Mode::add);
    }
}

TEST(MiscDateCalcView, TheBetweenSampleFillsBothDatesAndShowsTheTotals) {
    // Starting in another mode proves that the sample switches the mode as well as filling in the
    // dates.
    DateScreen s(QStringLiteral("Age"));
    s.view->show();
    // One click writes to two places: the mode goes into the settings, the two dates into the
    // state. The page, headline, card and fields below must all have followed by the time it
    // returns.
    s.view->samples()[0]->click();
    EXPECT_EQ(s.storedMode(), QStringLiteral("Between"));
    EXPECT_EQ(s.state.input(), QStringLiteral("2026-01-01"));
    EXPECT_EQ(s.state.secondary(), QStringLiteral("2026-12-25"));
    ASSERT_EQ(s.view->page(), Page::between);
    EXPECT_EQ(s.view->headline()->caption(), QStringLiteral("Thu 1 Jan 2026 \u2192 Fri 25 Dec 2026"));
    EXPECT_EQ(s.view->headline()->accessibleName(), QStringLiteral("Difference"));
    EXPECT_EQ(s.view->card()->header()->title(), QStringLiteral("Totals"));
    EXPECT_EQ(s.view->rows().size(), 7u);
    EXPECT_EQ(s.rowValue(QStringLiteral("Weeks")), QStringLiteral("51 weeks 1 day"));
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("358 days"));
    EXPECT_EQ(s.view->statusLine()->values().trailing, QStringLiteral("Gregorian calendar \u00b7 Europe/Berlin"));
    EXPECT_EQ(s.view->secondField()->field()->text(), QStringLiteral("2026-12-25"));
}

TEST(MiscDateCalcView, TheSecondDateHasItsOwnEmptyStateAndLinks) {
    DateScreen s;
    s.view->show();
    // Only the first date is given, so the screen asks for the other one on a page of its own and
    // shows no error.
    s.state.setInput(QStringLiteral("2026-03-01"));
    ASSERT_EQ(s.view->page(), Page::emptySecond);
    EXPECT_EQ(s.view->secondEmptyState()->title(), QStringLiteral("Enter the second date"));
    ASSERT_EQ(s.view->secondSamples().size(), 2u);
    // The second link stands for the end of the current year, which for the pinned time is 31
    // December 2026.
    s.view->secondSamples()[1]->click();
    EXPECT_EQ(s.state.secondary(), QStringLiteral("2026-12-31"));
    EXPECT_EQ(s.view->page(), Page::between);
    // Clearing the date lets the button be tested on an empty field. It stores the word and not
    // the day it stands for, so the result can move on with the clock.
    s.state.setSecondary(QString());
    s.view->secondToday()->click();
    EXPECT_EQ(s.state.secondary(), QStringLiteral("today"));
    // From 1 March, eight months lead to 1 November, and 19 more days to the 20th.
    EXPECT_EQ(s.view->headline()->value(), QStringLiteral("8 months and 19 days"));
}

TEST(MiscDateCalcView, AddAndSubtract) {
    DateScreen s;
    s.view->show();
    s.view->samples()[1]->click();
    EXPECT_EQ(s.storedMode(), QStringLiteral("Add / Subtract"));
    // The sample replaces the amount of 30 days that the options start with, and the field checked
    // further down must show the new one.
    EXPECT_EQ(s.options.amount(), QStringLiteral("90 days"));
    ASSERT_EQ(s.view->page(), Page::facts);
    EXPECT_TRUE(s.view->amountRow()->isVisible());
    EXPECT_FALSE(s.view->secondRow()->isVisible());
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("In 90 days"));
    EXPECT_EQ(s.view->card()->header()->title(), QStringLiteral("Result"));
    EXPECT_EQ(s.view->rows().size(), 8u);
    EXPECT_EQ(s.view->amountField()->accessibleName(), QStringLiteral("Amount to add"));
    EXPECT_EQ(s.view->amountField()->text(), QStringLiteral("90 days"));

    // The second segment is subtraction. The date and the amount stay as they are, and the caption
    // changes to a real minus sign, U+2212, not a hyphen.
    s.view->operationPicker()->control()->segment(1)->click();
    EXPECT_TRUE(s.options.subtract());
    EXPECT_EQ(s.view->headline()->caption(), QStringLiteral("Fri 20 Nov 2026 \u2212 90 days"));
    EXPECT_EQ(s.view->amountField()->accessibleName(), QStringLiteral("Amount to subtract"));

    // An empty amount is an error that names examples, unlike an empty date, which has its own
    // empty page.
    s.options.setAmount(QString());
    ASSERT_EQ(s.view->page(), Page::error);
    EXPECT_EQ(s.view->errorLine()->message(),
              QStringLiteral("Enter an amount like 30 days, 2 weeks, 1y 6mo or 10 business days"));
    EXPECT_EQ(s.view->statusLine()->values().errorText, s.view->errorLine()->message());
    EXPECT_EQ(s.view->statusLine()->values().trailing,
              QStringLiteral("2026-11-20 \u00b7 20 Nov 2026 \u00b7 next friday"));
}

TEST(MiscDateCalcView, TabsWriteTheSettingAndInfoReusesTheFactsCard) {
    DateScreen s;
    s.view->show();
    s.state.setInput(QStringLiteral("2027-01-01"));
    // The fourth tab. The click must reach the settings and not just change the page, so that
    // other windows and the next start see it.
    s.view->modeTabs()->control()->segment(3)->click();
    EXPECT_EQ(s.storedMode(), QStringLiteral("Date Info"));
    // The add mode used this page too. What tells the two apart is the card title, Date here and
    // Result there.
    ASSERT_EQ(s.view->page(), Page::facts);
    EXPECT_EQ(s.view->card()->header()->title(), QStringLiteral("Date"));
    EXPECT_EQ(s.view->statusLine()->values().ok, QStringLiteral("2026-W53"));
    EXPECT_EQ(s.rowValue(QStringLiteral("ISO week")), QStringLiteral("2026-W53-5"));
    // Another window writing the setting moves this one too.
    s.defaults.setValue(MiscPackKeys::dateCalcMode, QStringLiteral("Between"));
    EXPECT_EQ(s.view->mode(), Mode::between);
    // The first date is kept when the mode changes, and no second one was ever given, so the
    // between mode now asks for it.
    EXPECT_EQ(s.view->page(), Page::emptySecond);
    // The tab has to follow a mode that did not come from a click on it.
    EXPECT_EQ(s.view->modeTabs()->selectedIndex(), 0);
}

TEST(MiscDateCalcView, TheBirthdayRowSwitchesToTheNormalFont) {
    DateScreen s(QStringLiteral("Age"));
    s.view->show();
    s.state.setInput(QStringLiteral("1990-06-20"));
    ASSERT_EQ(s.view->page(), Page::age);
    std::vector<DataRow*> rows = s.view->rows();
    // Guards the index below: the birthday is the fifth and last row.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[4]->isCode());
    EXPECT_EQ(rows[4]->value(), QStringLiteral("Sun 20 Jun 2027 \u00b7 in 212 days (turns 37)"));

    // The pinned day is a birthday for this date. The row on the open page has to change both its
    // text and its font, since the view was already showing the other form.
    s.state.setInput(QStringLiteral("2000-11-20"));
    // The rows are fetched again after the change, so the check does not rely on the earlier list
    // still being right.
    rows = s.view->rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_FALSE(rows[4]->isCode());
    EXPECT_EQ(rows[4]->value(), QStringLiteral("Today \u2014 happy birthday!"));
    EXPECT_EQ(rows[4]->label(), QStringLiteral("Next birthday"));

    // A birth date after the pinned day leaves the result page and shows the error, even though
    // the text itself can be read.
    s.state.setInput(QStringLiteral("2030-01-01"));
    EXPECT_EQ(s.view->page(), Page::error);
    EXPECT_EQ(s.view->errorLine()->message(), QStringLiteral("The birth date is in the future"));
}

// Each result page has its own headline; only the one shown answers the
// copy shortcut, so the three never make it ambiguous.
TEST(MiscDateCalcView, CtrlShiftCCopiesTheHeadlineShown) {
    DateScreen s(QStringLiteral("Date Info"));
    s.view->show();
    s.view->activateWindow();
    // A shortcut works only in the active window, so the key press below would be lost if it came
    // too early.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s.view.get()));
    // Shows the facts page first. The sample then brings up the between page and the stored mode
    // the age page, so all three headlines exist when the key is pressed.
    s.state.setInput(QStringLiteral("2027-01-01"));
    s.view->samples()[0]->click();  // to Between and back: every page has been shown once
    s.defaults.setValue(MiscPackKeys::dateCalcMode, QStringLiteral("Age"));
    s.state.setInput(QStringLiteral("1990-06-20"));
    ASSERT_EQ(s.view->page(), Page::age);
    // A known text goes in first, so the comparison below cannot pass on something copied earlier.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(s.view.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The shortcut clicks the button the animated way, a moment later.
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("36 years, 5 months, 0 days"));
}

TEST(MiscDateCalcView, TheMinuteClockMovesRelativeResultsOn) {
    DateScreen s(QStringLiteral("Date Info"));
    s.view->show();
    ASSERT_TRUE(waitUntilShown(s.view.get()));
    // The day after the pinned one, so the caption depends on the clock while the typed text stays
    // the same.
    s.state.setInput(QStringLiteral("2026-11-21"));
    EXPECT_EQ(s.view->headline()->caption(), QStringLiteral("Tomorrow"));
    // Past midnight in Berlin.
    s.now = QDateTime(QDate(2026, 11, 20), QTime(23, 1), Qt::UTC);
    // Steps the clock by hand, so the test need not wait a minute. 23:01 UTC is 00:01 on 21
    // November in Berlin, so the date typed above has become today.
    s.view->clock()->tick();
    EXPECT_EQ(s.view->headline()->caption(), QStringLiteral("Today"));
    // "today" follows the clock too.
    s.state.setInput(QStringLiteral("today"));
    // The word is read against the time as it is now, so it gives the new day and not the one on
    // which the screen was opened.
    EXPECT_EQ(s.view->headline()->value(), QStringLiteral("Saturday, 21 November 2026"));
}

TEST(MiscDateCalcView, AnOverlongPasteShowsTheWarningAndKeepsEveryByte) {
    DateScreen s;
    s.view->show();
    const QString big = QString(4001, QLatin1Char('7'));
    // setText alone does not emit textEdited, so the signal is sent by hand to act as a user's
    // paste.
    s.view->firstField()->field()->setText(big);
    emit s.view->firstField()->field()->textEdited(big);
    // The field must not shorten the text: all 4,001 characters reach the state, and only the
    // result refuses them.
    EXPECT_EQ(s.state.input().size(), 4001);
    ASSERT_EQ(s.view->page(), Page::error);
    EXPECT_EQ(s.view->errorLine()->message(),
              QStringLiteral("That\u2019s 4 KB \u2014 this tool reads a single value. Paste one value instead."));
    s.state.setInput(QStringLiteral("inf"));
    EXPECT_EQ(s.view->page(), Page::error);
    // The button replaces the unreadable text, which takes the screen out of its error. It then
    // asks for the second date, because none was given.
    s.view->firstToday()->click();
    EXPECT_EQ(s.state.input(), QStringLiteral("today"));
    EXPECT_EQ(s.view->page(), Page::emptySecond);
}

TEST(MiscDateCalcView, TheRouterBuildsItOverTheWindowsModel) {
    // The fixture is not used here, so the test pins the zone itself. The screen runs on the real
    // clock, and for that reason only texts that do not depend on the day are checked.
    PinnedZone zone("UTC");
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    {
        // The inner block destroys this first screen before the second is made, so the amount set
        // in it can survive only in the window's model.
        std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::dateCalc, context));
        auto* view = qobject_cast<MiscDateCalcView*>(screen.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->amountField()->text(), QStringLiteral("30 days"));
        // Changed through the model's registry and not through the field, which shows that the
        // screen and the registry share one options object.
        packStates(*model).custom<MiscDateCalcState>(Tool::dateCalc).setAmount(QStringLiteral("2w"));
    }
    // The new screen must start with the changed amount and not with the 30 days of a fresh
    // options object.
    std::unique_ptr<QWidget> again(ToolRouter::makeToolScreen(Tool::dateCalc, context));
    auto* view = qobject_cast<MiscDateCalcView*>(again.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->amountField()->text(), QStringLiteral("2w"));
}

TEST(MiscDateCalcView, TheFactoryKeepsItsModelAndTextsInTheRegistry) {
    PinnedZone zone("UTC");
    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults(
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
    // The registry and the defaults are declared before the screens, so they outlive the views
    // that refer to them.
    PackStates states;
    std::unique_ptr<QWidget> date(makeMiscPackScreen(Tool::dateCalc, states, defaults));
    ASSERT_NE(qobject_cast<MiscDateCalcView*>(date.get()), nullptr);
    EXPECT_NE(states.existingState(Tool::dateCalc), nullptr);
    // Building the screen registered one options object. The same count after asking for it by
    // type shows that the request found that object and added no second one.
    EXPECT_EQ(states.customCount(), 1u);
    EXPECT_EQ(states.custom<MiscDateCalcState>(Tool::dateCalc).amount(), QStringLiteral("30 days"));
    EXPECT_EQ(states.customCount(), 1u) << "the screen's model is the one under dateCalc.MiscDateCalcState";
    // The data size screen keeps only its text.
    std::unique_ptr<QWidget> size(makeMiscPackScreen(Tool::dataSize, states, defaults));
    ASSERT_NE(qobject_cast<MiscDataSizeView*>(size.get()), nullptr);
    EXPECT_NE(states.existingState(Tool::dataSize), nullptr);
    // The data size screen registers no object of its own, so the count stays at one although
    // there are now two screens.
    EXPECT_EQ(states.customCount(), 1u);
}

TEST(MiscDateCalcView, SnapshotsInEveryModeInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 600);
    // The cases cover the four modes, then the empty page and an error. The first one has a time
    // in its second date, so its picture shows the longer caption with hours and minutes.
    const struct {
        const char* mode;
        const char* first;
        const char* second;
        const char* name;
    } cases[] = {
        {"Between", "2026-01-01", "2026-12-25 18:00", "misc-date-between"},
        {"Add / Subtract", "today", "", "misc-date-add"},
        {"Age", "1990-06-20", "", "misc-date-age"},
        {"Date Info", "2027-01-01", "", "misc-date-info"},
        {"Between", "", "", "misc-date-empty"},
        {"Add / Subtract", "next blursday", "", "misc-date-error"},
    };
    for (const auto& c : cases) {
        // The mode is stored before the view is built and the dates are set before it is shown, so
        // the picture does not catch a page in between.
        DateScreen s(QString::fromUtf8(c.mode));
        s.state.setInput(QString::fromUtf8(c.first));
        s.state.setSecondary(QString::fromUtf8(c.second));
        // Fixes the window at the size given to the renderer, in place of the one set by the
        // fixture.
        s.view->setFixedSize(size);
        s.view->show();
        ASSERT_TRUE(waitUntilShown(s.view.get()));
        tinkerdesk::testing::renderBothThemes(s.view.get(), size, QString::fromUtf8(c.name), folder);
    }
}

}  // namespace
}  // namespace tinkerdesk
