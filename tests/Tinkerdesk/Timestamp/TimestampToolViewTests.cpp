// The Unix timestamp converter: the options' load and store rules, the
// batch table and its tab-separated text, the zone list, row and picker,
// the screen's four contents, alternatives, presets, other epochs, the
// clock, the batch task (the cap and the wait), the model's input and the
// router's case, and snapshots in light and dark. The results are written
// in UTC so no machine's zone shows through.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "../ScreenSnapshotSupport.h"
#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Chrome/CopyButton.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/ResultWidgets.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/Chrome/ValueViews.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "Tinkerdesk/Timestamp/TimestampBatchTable.h"
#include "Tinkerdesk/Timestamp/TimestampState.h"
#include "Tinkerdesk/Timestamp/TimestampToolOptions.h"
#include "Tinkerdesk/Timestamp/TimestampToolView.h"
#include "Tinkerdesk/Timestamp/TimestampZoneList.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Checks the converter from its text rules up to the whole screen. Rules for wording, table cells
// and export run on hand-made rows, while the screen tests type into the real input field and read
// back the state, the row texts and the status lines. Options write through to a defaults store
// held by a test environment, so a second options object or a direct read of the store can confirm
// what was saved. A multi-line input is converted on the shared compute pool, so those tests must
// let the event loop deliver the result before they read rows. The UTC zone below is handed to the
// screen to keep the expected strings fixed.
const TimeZone utc = TimeZone::utc();

// Builds a row without running the parser: the flag alone decides whether it counts as converted,
// and the texts come from the id. So row(3, "a\tb", true) has local3, iso3 and 3 although its
// input is no timestamp. An unreadable row keeps its evaluation unset, which is the case the table
// shows as dashes and the status line leaves out of its count.
TimestampBatchRow row(int id, const char* input, bool readable) {
    TimestampBatchRow r;
    r.id = id;
    r.input = input;
    if (readable) {
        TimestampEvaluation evaluation;
        evaluation.result.local = "local" + std::to_string(id);
        evaluation.result.iso8601UTC = "iso" + std::to_string(id);
        evaluation.result.unixSeconds = std::to_string(id);
        evaluation.result.relative = "ago";
        r.evaluation = evaluation;
    }
    return r;
}

TEST(TimestampToolOptions, LoadAndStoreRules) {
    testing::ModelEnvironment environment;
    vantrell::VantrellDefaults& defaults = *environment.defaults;
    {
        // The inner scope ends this object before the store is written to directly, so the
        // defaults are checked on an empty store and the next object is a true load.
        TimestampToolOptions fresh(defaults);
        EXPECT_TRUE(fresh.zones().isEmpty());
        EXPECT_EQ(fresh.customFormat(), QStringLiteral("EEE, d MMM yyyy HH:mm"));
        EXPECT_EQ(fresh.interpretation(), EpochInterpretation::autoUnix);
    }
    // Unknown identifiers are dropped on load but stay stored; duplicates stay.
    const QStringList stored = {QStringLiteral("Asia/Tokyo"), QStringLiteral("Mars/Olympus"), QStringLiteral("Asia/Tokyo")};
    // The values go into the store before the options object exists, because the rule under test
    // belongs to loading, not to the setters.
    defaults.setValue(TimestampToolOptions::zonesKey, stored);
    defaults.setValue(TimestampToolOptions::customFormatKey, QString());
    TimestampToolOptions options(defaults);
    EXPECT_EQ(options.zones(), (QStringList{QStringLiteral("Asia/Tokyo"), QStringLiteral("Asia/Tokyo")}));
    // Comparing with the full original list proves that loading filters in memory and does not
    // write the shortened list back.
    EXPECT_EQ(defaults.value(TimestampToolOptions::zonesKey).toStringList(), stored);
    EXPECT_EQ(options.customFormat(), QString());  // an empty pattern is kept

    // Adding a listed or unknown zone changes nothing, stored or shown.
    options.addZone(QStringLiteral("Asia/Tokyo"));
    options.addZone(QStringLiteral("Nowhere/Town"));
    EXPECT_EQ(defaults.value(TimestampToolOptions::zonesKey).toStringList(), stored);
    options.addZone(QStringLiteral("Europe/Paris"));
    EXPECT_EQ(options.zones().back(), QStringLiteral("Europe/Paris"));
    options.removeZone(QStringLiteral("Asia/Tokyo"));
    EXPECT_EQ(options.zones(), QStringList{QStringLiteral("Europe/Paris")});
    // The unknown Mars/Olympus has gone as well. It outlives a load and adds that change nothing,
    // but once the list really changes, the store ends up holding what is shown: here Paris alone.
    EXPECT_EQ(defaults.value(TimestampToolOptions::zonesKey).toStringList(), QStringList{QStringLiteral("Europe/Paris")});

    // A second options object over the same store follows the writes.
    TimestampToolOptions other(defaults);
    options.setCustomFormat(QStringLiteral("yyyy"));
    EXPECT_EQ(other.customFormat(), QStringLiteral("yyyy"));
    options.setInterpretation(EpochInterpretation::excelSerial);
    // The interpretation is not saved, unlike the zones and the pattern: a new object over the
    // same store starts at autoUnix although excelSerial was just set on another one.
    EXPECT_EQ(TimestampToolOptions(defaults).interpretation(), EpochInterpretation::autoUnix);
}

TEST(TimestampBatchTable, CellsAndTabSeparatedText) {
    const std::vector<TimestampBatchRow> rows = {row(1, "1700000000", true), row(2, "banana", false),
                                                 row(3, "a\tb", true)};
    TimestampBatchTable table;
    table.setRows(rows);
    TimestampBatchModel& model = table.batchModel();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(TimestampBatchModel::unixColumn, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Unix"));
    // The loop relies on the column numbers from local to relative being consecutive. Column 0,
    // the input, lies outside it because an unreadable row still shows what was typed.
    for (int column = TimestampBatchModel::localColumn; column <= TimestampBatchModel::relativeColumn; ++column) {
        EXPECT_EQ(model.data(model.index(1, column), Qt::DisplayRole), QStringLiteral("\u2014"));
        EXPECT_EQ(model.data(model.index(1, column), Qt::ToolTipRole), QStringLiteral("Not a timestamp, date or expression"));
    }
    EXPECT_EQ(model.data(model.index(1, 0), Qt::DisplayRole), QStringLiteral("banana"));
    EXPECT_EQ(model.data(model.index(0, TimestampBatchModel::relativeColumn), Qt::DisplayRole), QStringLiteral("ago"));
    EXPECT_EQ(table.accessibleName(), QStringLiteral("Converted timestamps, one row per line"));

    // The relative phrase is never exported; a tab in the input stays.
    EXPECT_EQ(TimestampBatchTable::tsv(rows), QStringLiteral("Input\tLocal\tISO 8601 (UTC)\tUnix seconds\n"
                                                             "1700000000\tlocal1\tiso1\t1\n"
                                                             "banana\t\t\t\n"
                                                             "a\tb\tlocal3\tiso3\t3"));
    // No rows still give the heading line. Lines are joined by a newline with none at the end, and
    // an unreadable row such as banana keeps its three tabs, so its empty cells stay in place.
    EXPECT_EQ(TimestampBatchTable::tsv({}), QStringLiteral("Input\tLocal\tISO 8601 (UTC)\tUnix seconds"));
}

TEST(TimestampZoneList, HeaderRowsPickerAndRemove) {
    testing::ModelEnvironment environment;
    TimestampToolOptions options(*environment.defaults);
    // This instant is 22:13:20 UTC on 14 November 2023. New York is then on winter time, five
    // hours behind, which gives the 17:13:20 expected further down.
    const TimestampInstant date = timestampInstant(1700000000);
    TimestampZoneList list(options, date);
    EXPECT_EQ(list.header()->title(), QStringLiteral("Zones"));
    // An empty list has no count at all, rather than a 0.
    EXPECT_EQ(list.header()->detail(), std::nullopt);
    EXPECT_TRUE(list.rows().empty());

    list.openPicker();
    ZonePicker* picker = list.picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->shown().size(), 300u);
    EXPECT_TRUE(std::is_sorted(picker->shown().begin(), picker->shown().end()));
    // The query has a space where the identifier has an underscore, and lower case where it has
    // capitals, yet it must still match and come first, since Return takes the first entry.
    picker->field()->setText(QStringLiteral("new york"));
    ASSERT_FALSE(picker->shown().empty());
    EXPECT_EQ(picker->shown().front(), "America/New_York");
    QTest::keyClick(picker->field(), Qt::Key_Return);
    // Keeps the event loop running until the picker has closed, so the row checks below do not
    // depend on the close happening inside the key press.
    QTRY_VERIFY(!list.isPicking());
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.header()->detail(), QStringLiteral("1"));

    ZoneRow* newYork = list.rows().front();
    EXPECT_EQ(newYork->cityLabel()->text(), QStringLiteral("New York"));
    // The sign is the typographic minus, U+2212, so a plain hyphen in the label would fail here.
    EXPECT_EQ(newYork->offsetLabel()->text(), QStringLiteral("\u221205:00"));
    EXPECT_EQ(newYork->timeLabel()->text(), QStringLiteral("Tue, 14 Nov 2023 17:13:20"));
    EXPECT_EQ(newYork->copyButton()->copyText(), newYork->timeLabel()->text());
    EXPECT_EQ(newYork->copyButton()->axName(), QStringLiteral("New York time"));
    EXPECT_EQ(newYork->removeButton()->accessibleName(), QStringLiteral("Remove New York"));
    EXPECT_DOUBLE_EQ(newYork->actionsOpacity(), 0);
    // The enter event is sent by hand and handled before sendEvent returns, so the hover state can
    // be read on the next line without a real pointer or a wait.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(newYork, &enter);
    EXPECT_DOUBLE_EQ(newYork->actionsOpacity(), 1);

    // A new instant updates the row in place.
    list.setDate(timestampInstant(1700000000 + 3600));
    // Comparing pointers shows that the row object was kept. If a new date rebuilt the rows, a
    // clock tick would replace widgets the user may be pointing at.
    EXPECT_EQ(list.rows().front(), newYork);
    EXPECT_EQ(newYork->timeLabel()->text(), QStringLiteral("Tue, 14 Nov 2023 18:13:20"));

    // Listed zones are never offered.
    const auto offered = TimestampZoneText::matches(QStringLiteral("new_york"), {QStringLiteral("America/New_York")});
    EXPECT_EQ(std::ranges::find(offered, "America/New_York"), offered.end());
    EXPECT_TRUE(TimestampZoneText::matches(QStringLiteral("zzzzqq"), {}).empty());

    // A zone stored twice shows twice; one remove takes both.
    options.setZones({QStringLiteral("Asia/Tokyo"), QStringLiteral("Asia/Tokyo")});
    EXPECT_EQ(list.rows().size(), 2u);
    EXPECT_EQ(list.header()->detail(), QStringLiteral("2"));
    // Removal goes by identifier and not by position, which is why one click on the first Tokyo
    // row empties a list of two.
    list.rows().front()->removeButton()->click();
    EXPECT_TRUE(list.rows().empty());
    EXPECT_EQ(list.header()->detail(), std::nullopt);
}

TEST(ZonePicker, NoMatchShowsThePlaceholderAndReturnDoesNothing) {
    std::vector<QString> chosen;
    ZonePicker picker({}, [&](const QString& id) { chosen.push_back(id); });
    picker.field()->setText(QStringLiteral("zzzzqq"));
    // The picker is never shown in this test, so isVisible would be false for all its parts.
    // isHidden tells whether a part itself was hidden, which is what the switch between list and
    // placeholder sets.
    EXPECT_FALSE(picker.emptyState()->isHidden());
    EXPECT_EQ(picker.emptyState()->title(), QStringLiteral("No matching zone"));
    EXPECT_TRUE(picker.list()->isHidden());
    picker.chooseFirst();
    EXPECT_TRUE(chosen.empty());
    picker.field()->setText(QStringLiteral("Tokyo"));
    EXPECT_EQ(picker.list()->model()->index(0, 0).data(Qt::AccessibleTextRole), QStringLiteral("Add Tokyo, Asia/Tokyo"));
    picker.chooseFirst();
    // The callback receives the identifier, not the city name displayed, and the earlier call with
    // no match has added nothing.
    EXPECT_EQ(chosen, std::vector<QString>{QStringLiteral("Asia/Tokyo")});
}

TEST(TimestampText, WordsAndLabels) {
    EXPECT_EQ(TimestampText::interpretationTitle(EpochInterpretation::appleReference), QStringLiteral("Apple Reference"));
    // The label is found from the pattern text. This pattern and the HTTP one below differ just in
    // their ending, an offset field against the quoted word GMT.
    EXPECT_EQ(TimestampText::formattedLabel(QStringLiteral("EEE, dd MMM yyyy HH:mm:ss Z")), QStringLiteral("RFC 2822"));
    EXPECT_EQ(TimestampText::formattedLabel(QStringLiteral("EEE, dd MMM yyyy HH:mm:ss 'GMT'")), QStringLiteral("HTTP Date"));
    EXPECT_EQ(TimestampText::formattedLabel(QStringLiteral("yyyy")), QStringLiteral("Formatted"));
    // Both presets share one pattern, so the label cannot tell them apart and goRFC1123 is shown
    // as RFC 2822.
    EXPECT_EQ(TimestampText::presetPattern(TimestampFormatPreset::goRFC1123),
              TimestampText::presetPattern(TimestampFormatPreset::rfc2822));
    // Live inputs are those whose meaning moves with the clock. Case does not matter, and a sum
    // after the word keeps it live, while a plain number or a full date stays fixed.
    const std::pair<const char*, bool> live[] = {{"now + 2h", true}, {"Tomorrow", true}, {"YESTERDAY - 1d", true},
                                                 {"today", true},    {"1700000000", false}, {"2024-01-01", false}};
    for (const auto& [input, expected] : live) EXPECT_EQ(TimestampText::isLive(QString::fromUtf8(input)), expected) << input;
    EXPECT_EQ(TimestampText::tableDetail(0), QStringLiteral("0 rows"));
    EXPECT_EQ(TimestampText::tableDetail(1), QStringLiteral("1 row"));
    // Fractions are dropped, not rounded: 1700000000.9 stays at 1700000000, where rounding would
    // show a second that has not come yet. In the same way 1.2345 seconds are 1234.5 milliseconds
    // and give 1234.
    EXPECT_EQ(TimestampText::headerDetail(timestampInstant(1700000000.9)), QStringLiteral("now 1700000000"));
    EXPECT_EQ(TimestampText::wholeMilliseconds(timestampInstant(1.2345)), QStringLiteral("1234"));
    const std::vector<TimestampBatchRow> rows = {row(1, "1", true), row(2, "x", false), row(3, "3", true)};
    EXPECT_EQ(TimestampText::batchStatus(rows).ok, QStringLiteral("2 of 3 converted"));
    EXPECT_EQ(TimestampText::batchStatus(rows).trailing, std::nullopt);
    EXPECT_EQ(TimestampText::batchStatus({}), StatusLineValues{});
    // The note about the cap depends on the number of rows, so 5000 copies of one row are enough
    // to bring it up.
    const std::vector<TimestampBatchRow> capped(5000, row(1, "1", true));
    EXPECT_EQ(TimestampText::batchStatus(capped).trailing, QStringLiteral("first 5000 lines"));
}

// ---------------------------------------------------------------------------
// The screen

struct ScreenFixture {
    // The order of these members matters. They are built from top to bottom, and the options need
    // the environment's defaults, while the screen needs the state, the options and the defaults.
    testing::ModelEnvironment environment;
    TimestampState state;
    TimestampToolOptions options{*environment.defaults};
    std::unique_ptr<TimestampToolView> screen =
        std::make_unique<TimestampToolView>(state, options, environment.defaults.get(), utc);

    // Builds the results part at once instead of after a first frame. Most tests here never show
    // the screen, so its rows could otherwise not be read.
    ScreenFixture() { screen->deferredResults()->makeReady(); }
    // The screen goes first, and then the pool is drained, so no conversion is still running when
    // the state, options and environment are destroyed after this body.
    ~ScreenFixture() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    void type(const QString& text) { screen->inputField()->setPlainText(text); }
    // Polls while handling events, since the finished rows have to come back from the pool to the
    // GUI thread. A plain blocking wait would not deliver them.
    void settleBatch() { QTRY_VERIFY(!screen->batchTask().isPending()); }
    // Rows are addressed by position, with no range check. The tests use 2 for the ISO 8601 text
    // in UTC, 5 for Unix seconds and 6 for milliseconds, so a new row above these moves the
    // numbers.
    QString mainValue(std::size_t i) const { return screen->mainRows()[i]->value(); }
};

TEST(TimestampToolView, OpensOnTheCurrentSecondAndChoosesTheContent) {
    ScreenFixture f;
    EXPECT_EQ(f.screen->content(), TimestampToolView::Content::results);
    EXPECT_TRUE(f.screen->header()->detail()->startsWith(QStringLiteral("now ")));

    const struct {
        const char* input;
        TimestampToolView::Content content;
    } cases[] = {
        {" \n  \n", TimestampToolView::Content::empty},
        {"banana", TimestampToolView::Content::notUnderstood},
        {"1700000000\n\n", TimestampToolView::Content::results},
        {"1700000000\n1800000000", TimestampToolView::Content::batch},
    };
    // Blank lines do not count as entries: two newlines after one timestamp still give the single
    // result, and a text of just spaces and newlines is empty. Two filled lines make a batch.
    for (const auto& c : cases) {
        f.type(QString::fromUtf8(c.input));
        EXPECT_EQ(f.screen->content(), c.content) << c.input;
    }
    // A run of 513 digits is refused as a timestamp, but the state keeps it whole, so refusing an
    // input does not alter what was typed.
    f.type(QString(513, QLatin1Char('1')));
    EXPECT_EQ(f.screen->content(), TimestampToolView::Content::notUnderstood);
    EXPECT_EQ(f.screen->notUnderstoodStatus()->values().errorText,
              QStringLiteral("Try 1700000000, 2024-05-01T10:00:00Z or now + 2h"));
    EXPECT_EQ(f.state.input().size(), 513);

    f.type(QString());
    EXPECT_FALSE(f.screen->clearButton()->isEnabled());
    const auto links = f.screen->emptyState()->findChildren<SampleLink*>();
    ASSERT_EQ(links.size(), 3);
    links[1]->click();
    EXPECT_EQ(f.state.input(), QStringLiteral("now + 90m"));
    EXPECT_EQ(f.screen->content(), TimestampToolView::Content::results);
    f.type(QStringLiteral(" "));
    // A single space shows the empty content yet can be cleared: the button looks at the raw text,
    // not at whether it holds anything to convert.
    EXPECT_TRUE(f.screen->clearButton()->isEnabled());

    f.screen->pasteText(QStringLiteral("  1700000000\n"));
    EXPECT_EQ(f.state.input(), QStringLiteral("1700000000"));
    // No value stands for a paste without text, and it must leave the current input alone rather
    // than clear it.
    f.screen->pasteText(std::nullopt);
    EXPECT_EQ(f.state.input(), QStringLiteral("1700000000"));
}

TEST(TimestampToolView, ResultsAlternativesPresetsAndEpochs) {
    ScreenFixture f;
    f.type(QStringLiteral("1700000000"));
    EXPECT_EQ(f.mainValue(2), QStringLiteral("2023-11-14T22:13:20Z"));
    EXPECT_EQ(f.mainValue(5), QStringLiteral("1700000000"));
    EXPECT_EQ(f.mainValue(6), QStringLiteral("1700000000000"));
    ASSERT_TRUE(f.screen->resultsStatus()->values().ok);
    EXPECT_TRUE(f.screen->resultsStatus()->values().ok->startsWith(QStringLiteral("Interpreted as Unix seconds")))
        << f.screen->resultsStatus()->values().ok->toStdString();
    // Read automatically, the number is Unix seconds in 2023. Counted from the Apple reference
    // date of 2001 it falls in 2054, and that second reading is offered as a button.
    ASSERT_EQ(f.screen->alternativeButtons().size(), 1u);
    EXPECT_TRUE(f.screen->alternativeButtons().front()->text().startsWith(QStringLiteral("Apple Reference \u00B7 ")));
    f.screen->alternativeButtons().front()->click();
    EXPECT_EQ(f.options.interpretation(), EpochInterpretation::appleReference);
    EXPECT_EQ(f.screen->interpretationPicker()->currentText(), QStringLiteral("Apple Reference"));
    // The buttons are fetched again after the click because choosing a reading changes the set.
    // With a fixed interpretation there is nothing left to offer.
    EXPECT_TRUE(f.screen->alternativeButtons().empty());
    // Goes back to the automatic reading, since the years expected below hold for Unix seconds
    // alone.
    f.options.setInterpretation(EpochInterpretation::autoUnix);

    // Presets label the formatted row; the HTTP date is written in GMT.
    const struct {
        QString pattern;
        const char* label;
        const char* value;
    } presets[] = {
        {TimestampText::presetPattern(TimestampFormatPreset::httpDate), "HTTP Date", "Tue, 14 Nov 2023 22:13:20 GMT"},
        {TimestampText::presetPattern(TimestampFormatPreset::goRFC1123), "RFC 2822", "Tue, 14 Nov 2023 22:13:20 +0000"},
        {QStringLiteral("yyyy"), "Formatted", "2023"},
        {QString(), "Formatted", ""},
    };
    for (const auto& p : presets) {
        // Nothing is typed between the cases: the screen has to follow the options object by
        // itself.
        f.options.setCustomFormat(p.pattern);
        EXPECT_EQ(f.screen->formattedRow()->label(), QString::fromUtf8(p.label));
        EXPECT_EQ(f.screen->formattedRow()->value(), QString::fromUtf8(p.value)) << p.label;
    }
    EXPECT_EQ(f.environment.defaults->value(TimestampToolOptions::customFormatKey).toString(), QString());

    // Other epochs: collapsed at first; the switch is stored.
    EXPECT_FALSE(f.screen->otherEpochs()->isExpanded());
    f.screen->otherEpochs()->header()->click();
    EXPECT_TRUE(f.environment.defaults->boolValue(TimestampText::showOtherEpochsKey));
    ASSERT_EQ(f.screen->epochRows().size(), 6u);
    EXPECT_EQ(f.screen->epochRows()[0]->label(), QStringLiteral("Apple Reference"));
    EXPECT_FALSE(f.screen->epochRows()[0]->value().isEmpty());
    // The last row counts nanoseconds, 1700000000 times 10^9. That has 19 digits and still fits a
    // signed 64-bit integer, whose limit is about 9.22 times 10^18.
    EXPECT_EQ(f.screen->epochRows()[5]->value(), QStringLiteral("1700000000000000000"));
}

TEST(TimestampToolView, ClockTicksUpdateTextsInPlace) {
    ScreenFixture f;
    // A live word is needed here, because a fixed number would give the same seconds whether or
    // not the tick did anything.
    f.type(QStringLiteral("now"));
    DataRow* seconds = f.screen->mainRows()[5];
    const QString before = seconds->value();
    // Called directly, so the test does not have to wait for a timer.
    f.screen->tick();
    EXPECT_EQ(f.screen->mainRows()[5], seconds);
    EXPECT_EQ(f.screen->content(), TimestampToolView::Content::results);
    // Within a second of the input: the same or the next second.
    EXPECT_LE(seconds->value().toLongLong() - before.toLongLong(), 1);
}

TEST(TimestampToolView, BatchRunsOffTheGUIThreadAndCapsAt5000) {
    ScreenFixture f;
    f.type(QStringLiteral("1700000000\nbanana\n1800000000"));
    f.settleBatch();
    EXPECT_EQ(f.screen->batchRows().size(), 3u);
    EXPECT_EQ(f.screen->tableHeader()->detail(), QStringLiteral("3 rows"));
    EXPECT_EQ(f.screen->batchStatus()->values().ok, QStringLiteral("2 of 3 converted"));
    EXPECT_TRUE(f.screen->copyTSVButton()->isEnabled());

    QStringList lines;
    // One line more than the cap. With 10 digits each and a newline between them, the lines come
    // to 55,010 bytes, well past the size at which the working label appears.
    for (int i = 0; i < 5001; ++i) lines << QString::number(1700000000 + i);
    f.type(lines.join(QLatin1Char('\n')));
    // Over 32,000 bytes: the working label shows until the rows arrive.
    EXPECT_TRUE(f.screen->isBatchWorking());
    EXPECT_FALSE(f.screen->workingLabel()->isHidden());
    f.settleBatch();
    EXPECT_FALSE(f.screen->isBatchWorking());
    EXPECT_EQ(f.screen->batchRows().size(), 5000u);
    EXPECT_EQ(f.screen->batchStatus()->values().trailing, QStringLiteral("first 5000 lines"));

    f.type(QStringLiteral("1700000000"));
    // Returning to a single line drops the batch rows at once, with no wait, so the old table
    // cannot linger behind the new result.
    EXPECT_TRUE(f.screen->batchRows().empty());
}

TEST(TimestampToolView, LongLinesAreCutBeforeTheFieldLaysThemOut) {
    const QString longLine(100'000, QLatin1Char('7'));
    const QString cut = longLine.first(1024);
    // The cut applies to each line separately and leaves short lines and blank ones as they were.
    // In the last case the emoji takes UTF-16 units 1024 and 1025, so a cut after 1024 would split
    // it; the whole character goes and 1023 units remain.
    const struct {
        const char* name;
        QString pasted;
        QString kept;
    } cases[] = {
        {"one long line", longLine, cut},
        {"a long line between timestamps", QStringLiteral("1700000000\n") + longLine + QStringLiteral("\n1800000000"),
         QStringLiteral("1700000000\n") + cut + QStringLiteral("\n1800000000")},
        {"short lines", QStringLiteral("1700000000\n\n1800000000\n"), QStringLiteral("1700000000\n\n1800000000\n")},
        {"a pair of surrogates at the cut", QString(1023, QLatin1Char('1')) + QString::fromUtf8("\U0001F600") + QStringLiteral("1"),
         QString(1023, QLatin1Char('1'))},
    };
    for (const auto& c : cases) {
        ScreenFixture f;
        // The screen opens with the current second in the field, which would otherwise be mixed
        // with the pasted text.
        f.type(QString());
        QGuiApplication::clipboard()->setText(c.pasted);
        f.screen->inputField()->setFocus();
        // The key press uses the field's own paste, a different path from the pasteText call
        // tested below, and both have to cut.
        QTest::keyClick(f.screen->inputField(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.screen->inputField()->toPlainText(), c.kept) << c.name;
        EXPECT_EQ(f.state.input(), c.kept) << c.name;
    }
    // The clipboard is shared by the whole process, so it is emptied for the tests that follow.
    QGuiApplication::clipboard()->clear();

    // From outside the field: the Paste button, and a tool opened with a text.
    ScreenFixture f;
    f.screen->pasteText(longLine);
    EXPECT_EQ(f.state.input(), cut);
    EXPECT_EQ(f.screen->inputField()->toPlainText(), cut);
    // Setting the state directly skips both the field and the paste code. The state must therefore
    // cut by itself, and the field then follows it.
    f.state.setInput(QStringLiteral("1700000000\n") + longLine);
    EXPECT_EQ(f.state.input(), QStringLiteral("1700000000\n") + cut);
    EXPECT_EQ(f.screen->inputField()->toPlainText(), f.state.input());
    EXPECT_EQ(f.screen->content(), TimestampToolView::Content::batch);
}

TEST(TimestampToolView, ModelInputAndRouter) {
    testing::ModelEnvironment environment;
    auto model = environment.makeOwnedModel();
    const std::optional<QString> input = ToolInputRegistry::read(*model, Tool::timestamp);
    ASSERT_TRUE(input);
    // The model starts with the current second. The tolerance allows for the clock moving on
    // between its creation and this line.
    EXPECT_LE(std::abs(input->toLongLong() - QDateTime::currentSecsSinceEpoch()), 2);
    ToolInputRegistry::write(*model, Tool::timestamp, QStringLiteral("now"));
    EXPECT_EQ(stateOf<TimestampState>(*model, Tool::timestamp).input(), QStringLiteral("now"));
    ToolScreenContext context;
    context.states = model.get();
    std::unique_ptr<QWidget> screen(ToolRouter::makeToolScreen(Tool::timestamp, context));
    auto* view = qobject_cast<TimestampToolView*>(screen.get());
    ASSERT_NE(view, nullptr);
    // Addresses are compared, not values: the screen must work on the model's own state, or text
    // written through the registry would not reach it. The options are likewise the one shared
    // object.
    EXPECT_EQ(&view->state(), &stateOf<TimestampState>(*model, Tool::timestamp));
    EXPECT_EQ(&view->options(), &TimestampToolOptions::shared());
    // The screen uses a state that belongs to the model, so it is destroyed before the model, and
    // the pool is then drained.
    screen.reset();
    LiveComputePool::shared().waitForDone();
}

TEST(TimestampToolView, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    const QSize size(900, 900);
    const auto snap = [&](QWidget* widget, const QString& name, QSize at) {
        widget->setFixedSize(at);
        widget->show();
        // A failed ASSERT in this lambda leaves the lambda, not the test, so the remaining
        // snapshots are still attempted.
        ASSERT_TRUE(waitUntilShown(widget));
        tinkerdesk::testing::renderBothChecked(widget, at, name, folder);
        // The pictures are loaded back from disk, which shows that both files were written and can
        // be decoded.
        const QImage light(folder + QLatin1Char('/') + name + QStringLiteral("-light.png"));
        const QImage dark(folder + QLatin1Char('/') + name + QStringLiteral("-dark.png"));
        ASSERT_FALSE(light.isNull());
        ASSERT_FALSE(dark.isNull());
    };
    {
        ScreenFixture f;
        f.options.setZones({QStringLiteral("Asia/Tokyo"), QStringLiteral("America/New_York")});
        f.environment.defaults->setValue(TimestampText::showOtherEpochsKey, true);
        f.type(QStringLiteral("1700000000"));
        snap(f.screen.get(), QStringLiteral("timestamp-results"), size);
    }
    {
        ScreenFixture f;
        f.type(QStringLiteral("1700000000\n2024-05-01T10:00:00Z\nbanana\nnow + 90m"));
        // Without this wait the picture could show the table before its rows have arrived.
        f.settleBatch();
        snap(f.screen.get(), QStringLiteral("timestamp-batch"), QSize(900, 420));
    }
    {
        ScreenFixture f;
        // Clearing is needed to reach the empty content, as a new screen starts with a timestamp
        // already filled in.
        f.type(QString());
        snap(f.screen.get(), QStringLiteral("timestamp-empty"), QSize(900, 420));
    }
    {
        testing::ModelEnvironment environment;
        ZonePicker picker({QStringLiteral("Asia/Tokyo")}, [](const QString&) {});
        picker.setWindowFlags(Qt::Widget);
        picker.field()->setText(QStringLiteral("eu"));
        snap(&picker, QStringLiteral("timestamp-zone-picker"), QSize(360, 360));
    }
}

}  // namespace
}  // namespace tinkerdesk
