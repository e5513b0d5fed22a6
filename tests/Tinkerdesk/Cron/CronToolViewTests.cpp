// The cron explainer: its words in tables (matches, presets, field names,
// the body an input gets, the numbered runs), the screen over a pinned zone
// and locale and a fixed "now" (the initial schedule, macros, a schedule
// that never fires, the presets menu, the run counts, a leap day, a spring
// gap, paste, the model's input, a very long input), the router's case and
// snapshots in light and dark.

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <chrono>
#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/ModeTabs.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/Cron/CronText.h"
#include "Tinkerdesk/Cron/CronToolView.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {
namespace {

using std::chrono::system_clock;
using Kind = CronField::Kind;

QString qt(const std::string& text) { return QString::fromStdString(text); }

CronExpression parsed(const char* text) {
    auto expression = CronTool::parse(text);
    EXPECT_TRUE(expression.has_value()) << text;
    return *expression;
}

// Monday 23 March 2026, 14:07:30 UTC (10:07:30 in New York).
const system_clock::time_point mondayMorning = system_clock::from_time_t(1774274850);
// Friday 27 March 2026, 12:00 UTC: Berlin springs forward on the Sunday after.
const system_clock::time_point beforeBerlinSpring = system_clock::from_time_t(1774612800);

// The computer's zone, as the screen reads it, for the length of a test.
struct PinnedZone {
    QByteArray previous = qgetenv("TZ");
    bool had = qEnvironmentVariableIsSet("TZ");
    explicit PinnedZone(const char* zone) { qputenv("TZ", zone); }
    ~PinnedZone() {
        if (had) qputenv("TZ", previous);
        else qunsetenv("TZ");
    }
};

TEST(CronText, MatchesTextPerField) {
    const struct {
        const char* expression;
        Kind kind;
        const char* matches;
    } cases[] = {
        {"*/15 * * * *", Kind::minute, "0, 15, 30, 45"},
        {"* * * * 1-5", Kind::dayOfWeek, "Mon, Tue, Wed, Thu, Fri"},
        {"* * * 1,6 *", Kind::month, "Jan, Jun"},
        {"* * * 6,1 *", Kind::month, "Jan, Jun"},
        {"* * * * 7", Kind::dayOfWeek, "Sun"},
        {"* 23,9-10 * * *", Kind::hour, "9, 10, 23"},
        {"* * 31 * *", Kind::dayOfMonth, "31"},
    };
    for (const auto& c : cases) {
        const CronExpression expression = parsed(c.expression);
        const CronField& field = CronText::field(expression, c.kind);
        EXPECT_FALSE(field.isWildcard) << c.expression;
        EXPECT_EQ(CronText::matchesCell(field), QString::fromUtf8(c.matches)) << c.expression;
    }
    // A lone asterisk is any value; with a step it is not.
    const CronExpression every = parsed("* * * * *");
    for (Kind kind : CronText::tableOrder) EXPECT_EQ(CronText::matchesCell(CronText::field(every, kind)), QStringLiteral("any"));
    EXPECT_EQ(CronText::monthName(12), QStringLiteral("Dec"));
    EXPECT_EQ(CronText::weekdayName(6), QStringLiteral("Sat"));
}

TEST(CronText, PresetsInOrderWithTheirTitles) {
    const std::pair<const char*, const char*> expected[] = {
        {"Every Minute", "* * * * *"},       {"Every 5 Minutes", "*/5 * * * *"},
        {"Hourly", "0 * * * *"},             {"Daily at Midnight", "0 0 * * *"},
        {"Weekdays at 09:00", "0 9 * * 1-5"}, {"Every Sunday at 03:30", "30 3 * * 0"},
        {"First of the Month", "0 0 1 * *"}, {"Quarterly", "0 0 1 */3 *"},
    };
    ASSERT_EQ(CronText::presets().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const CronText::Preset& preset = CronText::presets()[i];
        EXPECT_EQ(preset.name, QString::fromUtf8(expected[i].first));
        EXPECT_EQ(preset.expression, QString::fromUtf8(expected[i].second));
        EXPECT_TRUE(CronTool::parse(preset.expression.toStdString()).has_value()) << expected[i].second;
    }
    EXPECT_EQ(CronText::presetTitle(CronText::presets()[2]), QStringLiteral("Hourly  \u2014  0 * * * *"));
    const auto& counts = CronText::runCountOptions();
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0], std::make_pair(5, QStringLiteral("5")));
    EXPECT_EQ(counts[2], std::make_pair(25, QStringLiteral("25")));
}

TEST(CronText, FieldNamesAndTheirTitles) {
    const struct {
        Kind kind;
        const char* name;
        const char* title;
    } cases[] = {
        {Kind::minute, "minute", "Minute"},
        {Kind::hour, "hour", "Hour"},
        {Kind::dayOfMonth, "day-of-month", "Day-Of-Month"},
        {Kind::month, "month", "Month"},
        {Kind::dayOfWeek, "day-of-week", "Day-Of-Week"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CronText::fieldName(c.kind), QString::fromUtf8(c.name));
        EXPECT_EQ(CronText::fieldTitle(c.kind), QString::fromUtf8(c.title));
    }
}

TEST(CronText, TheBodyAnInputGets) {
    const struct {
        const char* input;
        CronText::Body body;
    } cases[] = {
        {"", CronText::Body::prompt},
        {"  \t", CronText::Body::prompt},
        {"\n", CronText::Body::invalid},
        {" \t\n ", CronText::Body::invalid},
        {"61 * * * *", CronText::Body::invalid},
        {"* * * * * *", CronText::Body::invalid},
        {"@yearly", CronText::Body::valid},
        {"  */5 * * * *  ", CronText::Body::valid},
    };
    for (const auto& c : cases) {
        const auto result = CronTool::parse(c.input);
        EXPECT_EQ(CronText::body(QString::fromUtf8(c.input), result.has_value()), c.body) << '"' << c.input << '"';
    }
}

TEST(CronText, TwentyFiveNumberedRowsEveryMinute) {
    const TimeZone utc = TimeZone::utc();
    const LocaleDateFormat formatter(CronText::runDatePattern.toStdString(), "en_US", utc);
    const auto runs = CronTool::nextRuns(parsed("* * * * *"), mondayMorning, 25, utc);
    const auto rows = CronText::runRows(runs, mondayMorning, formatter);
    ASSERT_EQ(rows.size(), 25u);
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, QString::number(i + 1));
    EXPECT_EQ(rows.front().date, QStringLiteral("Mon, 23 Mar 2026  14:08"));
    EXPECT_EQ(rows.back().date, QStringLiteral("Mon, 23 Mar 2026  14:32"));
    EXPECT_EQ(rows.front().relative,
              qt(TimestampTool::relative(timestampInstant(1774274880), timestampInstant(1774274850))));
    EXPECT_EQ(rows.front().accessibleName,
              QStringLiteral("1, Mon, 23 Mar 2026  14:08, ") + rows.front().relative);
    EXPECT_EQ(CronText::runsDetail(utc), QStringLiteral("UTC"));
}

// ---------------------------------------------------------------------------
// The screen

struct ScreenFixture {
    PinnedZone zone;
    testing::ModelEnvironment environment;
    CronState state;
    std::unique_ptr<CronToolView> screen;

    explicit ScreenFixture(const char* zoneName = "America/New_York", system_clock::time_point now = mondayMorning)
        : zone(zoneName) {
        screen = std::make_unique<CronToolView>(state);
        screen->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        screen->setClock([now] { return now; });
    }
    std::vector<QString> dates() const {
        std::vector<QString> out;
        for (const auto& views : screen->runRowViews())
            if (!views.row->isHidden()) out.push_back(views.date->text());
        return out;
    }
    QString matches(std::size_t row) const { return screen->fieldRows()[row].matches->toolTip(); }
    // The line is made by the first schedule that never fires.
    bool saysNeverFires() const { return screen->neverFiresStatus() && !screen->neverFiresStatus()->isHidden(); }
    QString value(std::size_t row) const { return screen->fieldRows()[row].value->toolTip(); }
};

TEST(CronToolView, OpensOnTheWeekdayScheduleWithFiveRuns) {
    ScreenFixture f;
    EXPECT_EQ(f.screen->body(), CronText::Body::valid);
    EXPECT_EQ(f.screen->inputField()->text(), QStringLiteral("*/15 9-17 * * 1-5"));
    EXPECT_EQ(f.screen->inputField()->accessibleName(), QStringLiteral("Cron expression"));
    EXPECT_EQ(f.screen->inputField()->placeholderText(), QStringLiteral("minute hour day-of-month month day-of-week"));
    EXPECT_EQ(f.screen->pasteButton()->accessibleName(), QStringLiteral("Paste cron expression"));

    const QString sentence = qt(CronTool::describe(parsed("*/15 9-17 * * 1-5")));
    EXPECT_EQ(f.screen->descriptionLabel()->text(), sentence);
    EXPECT_EQ(f.screen->descriptionCopy()->copyText(), sentence);
    EXPECT_EQ(f.screen->descriptionCopy()->axName(), QStringLiteral("description"));

    const std::array<const char*, 5> names = {"Minute", "Hour", "Day-Of-Month", "Month", "Day-Of-Week"};
    const std::array<const char*, 5> values = {"*/15", "9-17", "*", "*", "1-5"};
    const std::array<const char*, 5> matches = {"0, 15, 30, 45", "9, 10, 11, 12, 13, 14, 15, 16, 17", "any", "any",
                                                "Mon, Tue, Wed, Thu, Fri"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.screen->fieldRows()[i].name->text(), QString::fromUtf8(names[i]));
        EXPECT_EQ(f.value(i), QString::fromUtf8(values[i]));
        EXPECT_EQ(f.matches(i), QString::fromUtf8(matches[i]));
    }

    EXPECT_EQ(f.screen->runsHeader()->title(), QStringLiteral("Next Runs"));
    EXPECT_EQ(f.screen->runsHeader()->detail(), QStringLiteral("America/New_York"));
    EXPECT_EQ(f.screen->runCountTabs()->accessibleName(), QStringLiteral("Number of runs to show"));
    EXPECT_EQ(f.screen->runCountTabs()->selectedIndex(), 0);
    // Written in New York's time, four hours behind UTC in March.
    EXPECT_EQ(f.dates(), (std::vector<QString>{QStringLiteral("Mon, 23 Mar 2026  10:15"),
                                               QStringLiteral("Mon, 23 Mar 2026  10:30"),
                                               QStringLiteral("Mon, 23 Mar 2026  10:45"),
                                               QStringLiteral("Mon, 23 Mar 2026  11:00"),
                                               QStringLiteral("Mon, 23 Mar 2026  11:15")}));
    EXPECT_FALSE(f.screen->runsScroll()->isHidden());
    EXPECT_FALSE(f.saysNeverFires());
}

TEST(CronToolView, MacrosShowTheirExpandedFields) {
    ScreenFixture f;
    f.state.setInput(QStringLiteral("@daily"));
    EXPECT_EQ(f.screen->body(), CronText::Body::valid);
    const std::array<const char*, 5> values = {"0", "0", "*", "*", "*"};
    const std::array<const char*, 5> matches = {"0", "0", "any", "any", "any"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(f.value(i), QString::fromUtf8(values[i]));
        EXPECT_EQ(f.matches(i), QString::fromUtf8(matches[i]));
    }
    EXPECT_EQ(f.dates().front(), QStringLiteral("Tue, 24 Mar 2026  00:00"));
}

TEST(CronToolView, AScheduleThatNeverFiresSaysSo) {
    ScreenFixture f;
    EXPECT_EQ(f.screen->neverFiresStatus(), nullptr) << "made when a schedule first never fires";
    f.state.setInput(QStringLiteral("0 0 31 2 *"));
    EXPECT_EQ(f.screen->body(), CronText::Body::valid);
    EXPECT_TRUE(f.dates().empty());
    EXPECT_TRUE(f.screen->runsScroll()->isHidden());
    ASSERT_NE(f.screen->neverFiresStatus(), nullptr);
    EXPECT_FALSE(f.screen->neverFiresStatus()->isHidden());
    // In the runs' place, under their header.
    const QLayout* body = f.screen->runsScroll()->parentWidget()->layout();
    EXPECT_EQ(body->indexOf(f.screen->neverFiresStatus()), body->indexOf(f.screen->runsScroll()) + 1);
    EXPECT_EQ(f.screen->neverFiresStatus()->values().errorText,
              QStringLiteral("This schedule never fires (e.g. 31 February)"));
    f.state.setInput(QStringLiteral("0 0 28 2 *"));
    EXPECT_TRUE(f.screen->neverFiresStatus()->isHidden());
    EXPECT_EQ(f.dates().size(), 5u);
}

TEST(CronToolView, PresetsMenuSetsTheInput) {
    ScreenFixture f;
    EXPECT_EQ(f.screen->presetsButton()->text(), QStringLiteral("Presets"));
    EXPECT_EQ(f.screen->presetsButton()->menu(), f.screen->presetsMenu());
    const QList<QAction*> actions = f.screen->presetsMenu()->actions();
    ASSERT_EQ(actions.size(), 8);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Every Minute  \u2014  * * * * *"));
    QAction* weekdays = nullptr;
    for (QAction* action : actions)
        if (action->text().startsWith(QStringLiteral("Weekdays at 09:00"))) weekdays = action;
    ASSERT_NE(weekdays, nullptr);
    f.state.setInput(QStringLiteral("@hourly"));
    weekdays->trigger();
    EXPECT_EQ(f.state.input(), QStringLiteral("0 9 * * 1-5"));
    EXPECT_EQ(f.screen->inputField()->text(), QStringLiteral("0 9 * * 1-5"));
    EXPECT_EQ(f.dates().front(), QStringLiteral("Tue, 24 Mar 2026  09:00"));
}

TEST(CronToolView, RunCountsUpdateTheRowsInPlace) {
    ScreenFixture f;
    f.state.setInput(QStringLiteral("* * * * *"));
    const auto rowsBefore = f.screen->runRowViews();
    ASSERT_EQ(rowsBefore.size(), 5u) << "the rows the count shows, no more";
    const auto tabs = f.screen->runCountTabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->title(1), QStringLiteral("10"));
    f.state.setRunCount(25);
    EXPECT_EQ(tabs->selectedIndex(), 2);
    ASSERT_EQ(f.dates().size(), 25u);
    for (std::size_t i = 0; i < 25; ++i) {
        const auto& views = f.screen->runRowViews()[i];
        if (i < rowsBefore.size()) {
            EXPECT_EQ(views.row, rowsBefore[i].row);
        }
        // Rows made later look like the first ones, in the list's order.
        EXPECT_EQ(views.relative->palette().color(QPalette::WindowText),
                  rowsBefore[0].relative->palette().color(QPalette::WindowText));
        EXPECT_EQ(views.row->accessibleName(), f.screen->shownRuns()[i].accessibleName);
        EXPECT_EQ(views.row->parentWidget()->layout()->indexOf(views.row), static_cast<int>(i));
        EXPECT_EQ(views.number->text(), QString::number(i + 1));
        EXPECT_EQ(views.number->width(), CronToolView::numberColumnWidth);
        EXPECT_TRUE(views.number->alignment() & Qt::AlignRight);
    }
    EXPECT_EQ(f.dates().front(), QStringLiteral("Mon, 23 Mar 2026  10:08"));
    EXPECT_EQ(f.dates().back(), QStringLiteral("Mon, 23 Mar 2026  10:32"));
    f.state.setRunCount(10);
    EXPECT_EQ(f.dates().size(), 10u);
    EXPECT_EQ(f.screen->runRowViews().size(), 25u) << "rows once made are kept";

    // A leap day fires once in four years: fewer runs than asked is a list.
    f.state.setRunCount(25);
    f.state.setInput(QStringLiteral("0 0 29 2 *"));
    const auto leap = f.dates();
    ASSERT_FALSE(leap.empty());
    EXPECT_LT(leap.size(), 25u);
    EXPECT_EQ(leap.front(), QStringLiteral("Tue, 29 Feb 2028  00:00"));
    for (const QString& date : leap) EXPECT_TRUE(date.contains(QStringLiteral(" 29 Feb "))) << date.toStdString();
    EXPECT_FALSE(f.saysNeverFires());
}

TEST(CronToolView, ALocalTimeTheSpringChangeSkipsIsNotListed) {
    ScreenFixture f("Europe/Berlin", beforeBerlinSpring);
    f.state.setInput(QStringLiteral("30 2 * * *"));
    EXPECT_EQ(f.screen->runsHeader()->detail(), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(f.dates(), (std::vector<QString>{QStringLiteral("Sat, 28 Mar 2026  02:30"),
                                               QStringLiteral("Mon, 30 Mar 2026  02:30"),
                                               QStringLiteral("Tue, 31 Mar 2026  02:30"),
                                               QStringLiteral("Wed, 1 Apr 2026  02:30"),
                                               QStringLiteral("Thu, 2 Apr 2026  02:30")}));
}

// The invalid and the prompt bodies are made when first shown, each in its
// place above the valid one, whichever comes first.
TEST(CronToolView, BodiesAreMadeWhenFirstShownInTheirPlaces) {
    for (const bool promptFirst : {false, true}) {
        SCOPED_TRACE(promptFirst ? "prompt first" : "invalid first");
        ScreenFixture f;
        EXPECT_EQ(f.screen->invalidState(), nullptr);
        EXPECT_EQ(f.screen->promptState(), nullptr);
        EXPECT_TRUE(f.screen->sampleLinks().empty());
        const QString invalid = QStringLiteral("61 * * * *");
        const QString prompt = QStringLiteral(" ");
        f.state.setInput(promptFirst ? prompt : invalid);
        EXPECT_EQ(f.screen->invalidState() == nullptr, promptFirst);
        EXPECT_EQ(f.screen->promptState() == nullptr, !promptFirst);
        f.state.setInput(promptFirst ? invalid : prompt);
        ASSERT_NE(f.screen->invalidState(), nullptr);
        ASSERT_NE(f.screen->promptState(), nullptr);
        EXPECT_EQ(f.screen->invalidState()->isVisibleTo(f.screen.get()), promptFirst);
        EXPECT_EQ(f.screen->promptState()->isVisibleTo(f.screen.get()), !promptFirst);

        QWidget* invalidBody = f.screen->invalidState()->parentWidget();
        QWidget* promptBody = f.screen->promptState()->parentWidget();
        QWidget* validBody = f.screen->descriptionLabel()->parentWidget()->parentWidget();
        QLayout* column = validBody->parentWidget()->layout();
        const int valid = column->indexOf(validBody);
        EXPECT_EQ(column->indexOf(invalidBody), valid - 2);
        EXPECT_EQ(column->indexOf(promptBody), valid - 1);
        f.state.setInput(QStringLiteral("@daily"));
        EXPECT_TRUE(invalidBody->isHidden());
        EXPECT_TRUE(promptBody->isHidden());
        EXPECT_FALSE(validBody->isHidden());
    }
}

TEST(CronToolView, InvalidAndEmptyInputs) {
    ScreenFixture f;
    f.state.setInput(QStringLiteral("61 * * * *"));
    EXPECT_EQ(f.screen->body(), CronText::Body::invalid);
    EXPECT_EQ(f.screen->invalidState()->title(), QStringLiteral("Not a valid cron expression"));
    EXPECT_EQ(f.screen->invalidStatus()->values().errorText, qt(CronTool::parse("61 * * * *").error().description()));
    EXPECT_FALSE(f.screen->invalidState()->isHidden());

    f.state.setInput(QStringLiteral(" \t "));
    EXPECT_EQ(f.screen->body(), CronText::Body::prompt);
    EXPECT_EQ(f.screen->promptState()->title(), QStringLiteral("Enter a 5-field cron expression or a macro"));
    ASSERT_EQ(f.screen->sampleLinks().size(), 3u);
    EXPECT_EQ(f.screen->sampleLinks()[0]->text(), QStringLiteral("*/15 * * * *"));
    EXPECT_EQ(f.screen->sampleLinks()[2]->text(), QStringLiteral("@daily"));
    f.screen->sampleLinks()[1]->click();
    EXPECT_EQ(f.state.input(), QStringLiteral("0 9 * * 1-5"));
    EXPECT_EQ(f.screen->body(), CronText::Body::valid);

    // 32,767 characters, valid or not, come back with an answer.
    f.state.setInput(QString(32767, QLatin1Char('1')));
    EXPECT_EQ(f.screen->body(), CronText::Body::invalid);
    QString longList = QStringLiteral("0");
    while (longList.size() < 32760) longList += QStringLiteral(",0");
    f.state.setInput(longList + QStringLiteral(" * * * *"));
    EXPECT_EQ(f.screen->body(), CronText::Body::valid);
    EXPECT_EQ(f.matches(0), QStringLiteral("0"));
    EXPECT_EQ(f.dates().size(), 5u);
}

TEST(CronToolView, PasteTrimsAndNothingLeavesTheInput) {
    ScreenFixture f;
    f.screen->pasteText(QStringLiteral(" \t0 12 * * *\n"));
    EXPECT_EQ(f.state.input(), QStringLiteral("0 12 * * *"));
    f.screen->pasteText(std::nullopt);
    EXPECT_EQ(f.state.input(), QStringLiteral("0 12 * * *"));
    f.screen->inputField()->setText(QString());
    QTest::keyClicks(f.screen->inputField(), QStringLiteral("@weekly"));
    EXPECT_EQ(f.state.input(), QStringLiteral("@weekly"));
}

TEST(CronToolView, ModelInputAndRouter) {
    PinnedZone zone("UTC");
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::cron, context));
    auto* view = qobject_cast<CronToolView*>(screen.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(&view->state(), &stateOf<CronState>(*model, Tool::cron));
    EXPECT_EQ(view->runsHeader()->detail(), QStringLiteral("UTC"));

    // A lone line break is content: the engine says what is wrong with it.
    ToolInputRegistry::write(*model, Tool::cron, QStringLiteral("\n"));
    EXPECT_EQ(stateOf<CronState>(*model, Tool::cron).input(), QStringLiteral("\n"));
    EXPECT_EQ(view->body(), CronText::Body::invalid);
    EXPECT_EQ(view->invalidStatus()->values().errorText, qt(CronTool::parse("\n").error().description()));
}

TEST(CronToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const auto snap = [&](const char* input, int runCount, const QString& name) {
        ScreenFixture f;
        f.state.setRunCount(runCount);
        f.state.setInput(QString::fromUtf8(input));
        const QSize size(760, 620);
        f.screen->setFixedSize(size);
        f.screen->show();
        ASSERT_TRUE(waitUntilShown(f.screen.get()));
        testing::renderBothThemes(f.screen.get(), size, name, folder);
    };
    snap("*/15 9-17 * * 1-5", 10, QStringLiteral("cron-weekdays"));
    snap("@daily", 5, QStringLiteral("cron-daily"));
    snap("61 * * * *", 5, QStringLiteral("cron-invalid"));
    snap("", 5, QStringLiteral("cron-prompt"));
    snap("0 0 31 2 *", 5, QStringLiteral("cron-never"));
}

}  // namespace
}  // namespace tinkerdesk
