// The repairs button and popover: the texts of a report, the rows with their
// positions, titles and cut details, the line for repairs beyond the listed
// ones, rows made a page at a time, and the popover opening and closing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "../../EventLoopWaits.h"
#include "../ScreenSnapshotSupport.h"
#include "Tinkerdesk/JSONFormatter/JSONRepairsPopover.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"

namespace tinkerdesk {
namespace {

// Runs the formatter with lenient parsing and hands back the repairs it recorded, so the tests
// work on real reports. An error is a non-fatal failure printed with the input, and the report is
// returned either way, which is why a caller that reads an entry must check the size first.
JSONRepairReport lenientReport(std::string_view text) {
    JSONFormatOptions options;
    options.parsing = JSONParsingMode::lenient;
    const JSONFormatResult result = JSONFormatter::format(text, options);
    EXPECT_FALSE(result.error.has_value()) << text;
    return result.repairs;
}

// A report of `total` comment repairs of which `listed` are listed.
JSONRepairReport commentReport(std::size_t listed, std::int64_t total, std::string detail = "// note") {
    // The list and the counts are filled separately, so a report can claim more repairs than it
    // lists: commentReport(1000, 1500) has 1000 entries and a count of 1500. Entry i sits on line
    // i + 1, column 3, so the positions differ from row to row.
    JSONRepairReport report;
    for (std::size_t i = 0; i < listed; ++i)
        report.repairs.push_back({JSONRepairKind::comment, static_cast<std::int64_t>(i + 1), 3, detail,
                                  static_cast<std::int64_t>(i)});
    report.counts[JSONRepairKind::comment] = total;
    return report;
}

// The second input has three repairs of two kinds: a comma before ], a comma before } and a
// comment. The summary therefore says 2 issues while the count line says 3 fixes, and the list
// builds three rows.
TEST(JSONRepairsText, SummaryCountsKindsWhileTheCountLineCountsFixes) {
    struct Case {
        const char* input;
        const char* summary;
        const char* countLine;
    };
    const Case cases[] = {
        {R"([1,2,])", "Repaired 1 issue", "1 fix \u00B7 output is strict JSON"},
        {"{\"a\":[1,2,],/* c */\"b\":2,}", "Repaired 2 issues", "3 fixes \u00B7 output is strict JSON"},
    };
    for (const Case& c : cases) {
        const JSONRepairReport report = lenientReport(c.input);
        JSONRepairsList list(report);
        EXPECT_EQ(list.summaryLabel()->text(), QString::fromUtf8(c.summary)) << c.input;
        EXPECT_EQ(list.countLabel()->text(), QString::fromUtf8(c.countLine)) << c.input;
        // Here the counts equal the listed entries, so the label for the rest is not made at all:
        // it is a null pointer, not a hidden label.
        EXPECT_EQ(list.moreLabel(), nullptr);
        EXPECT_EQ(list.builtRows(), static_cast<int>(report.repairs.size()));
    }
}

// The input has two trailing commas and one comment, so the trailing comma comes first in the
// button's name. The order is read from the offsets of the two words in that one string.
TEST(JSONRepairsText, TheButtonNamesTheMostFrequentKindFirst) {
    const JSONRepairReport report = lenientReport("{\"a\":[1,2,],/* c */\"b\":2,}");
    JSONRepairsButton button;
    button.setReport(report);
    const QString label = button.accessibleName();
    EXPECT_TRUE(label.startsWith(QStringLiteral("Repaired 2 issues: "))) << label.toStdString();
    EXPECT_LT(label.indexOf(QStringLiteral("trailing comma")), label.indexOf(QStringLiteral("comment")));
    EXPECT_EQ(button.toolTip(), QStringLiteral("Show what Lenient mode fixed"));
    EXPECT_EQ(button.accessibleDescription(), QStringLiteral("Shows where each fix was made"));
}

TEST(JSONRepairsList, ARowShowsItsPositionTitleAndDetail) {
    // The comma after 1 is a plain separator; the one before ] is the single repair, on the second
    // line. The expected position is taken from the report itself, so this checks that the row
    // repeats the report, not where the formatter puts the repair.
    const JSONRepairReport report = lenientReport("[1,\n  2,]");
    // Fatal, because front() below is undefined on an empty list.
    ASSERT_EQ(report.repairs.size(), 1u);
    JSONRepairsList list(report);
    JSONRepairRow* row = list.row(0);
    ASSERT_NE(row, nullptr);
    const JSONRepair& repair = report.repairs.front();
    EXPECT_EQ(row->positionLabel()->text(),
              QString::number(repair.line) + QLatin1Char(':') + QString::number(repair.column));
    EXPECT_EQ(row->titleLabel()->text(), QStringLiteral("Trailing comma removed"));
    EXPECT_TRUE(row->accessibleName().startsWith(QStringLiteral("Line %1, column %2: Trailing comma removed")
                                                     .arg(repair.line)
                                                     .arg(repair.column)));
    EXPECT_TRUE(row->positionLabel()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

TEST(JSONRepairsList, DetailsAreOptionalAndCutInTheMiddle) {
    {
        // With an empty detail the row makes no detail label, and its accessible name stops at the
        // title with nothing after it.
        JSONRepairsList list(commentReport(1, 1, ""));
        JSONRepairRow* row = list.row(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->detailLabel(), nullptr);
        EXPECT_TRUE(row->accessibleName().endsWith(QStringLiteral(": Comment removed")));
    }
    {
        // 3 + 200 + 4 = 207 characters, too wide for a row. The cut must leave both ends and put
        // an ellipsis (U+2026) between them.
        const std::string long_detail = "// " + std::string(200, 'x') + " end";
        JSONRepairsList list(commentReport(1, 1, long_detail));
        JSONRepairRow* row = list.row(0);
        ASSERT_NE(row->detailLabel(), nullptr);
        const QString shown = row->shownDetail();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("// x")));
        EXPECT_TRUE(shown.endsWith(QStringLiteral(" end")));
        EXPECT_TRUE(shown.contains(QChar(0x2026)));
        // Measured with the label's own font, since the limit is a width and not a number of
        // characters.
        EXPECT_LE(row->detailLabel()->fontMetrics().horizontalAdvance(shown), JSONRepairRow::maximumDetailWidth);
        EXPECT_LE(row->detailLabel()->maximumWidth(), JSONRepairRow::maximumDetailWidth);
        // The cut affects the drawn text alone; a screen reader still gets the full detail.
        EXPECT_TRUE(row->accessibleName().endsWith(QString::fromStdString(long_detail)));
    }
}

TEST(JSONRepairsList, UnlistedRepairsAreCountedAndRowsArriveAPageAtATime) {
    // 1500 counted less 1000 listed gives the 500 of the "more" line, while the count line keeps
    // the full 1500.
    JSONRepairsList list(commentReport(1000, 1500));
    ASSERT_NE(list.moreLabel(), nullptr);
    EXPECT_EQ(list.moreLabel()->text(), QStringLiteral("500 more not listed"));
    EXPECT_EQ(list.countLabel()->text(), QStringLiteral("1500 fixes \u00B7 output is strict JSON"));
    EXPECT_EQ(list.builtRows(), JSONRepairsList::pageSize);
    EXPECT_LE(list.scrollArea()->height(), JSONRepairsList::maximumListHeight);

    // Scrolling to the end makes the next page.
    QScrollBar* bar = list.scrollArea()->verticalScrollBar();
    // The scroll bar gets its range once the list is shown and laid out, so the test waits for a
    // maximum above 0. Scrolling to a maximum of 0 would change no value and so ask for no page.
    list.resize(list.sizeHint());
    list.show();
    QTRY_VERIFY(bar->maximum() > 0);
    // The new rows are expected right after this call, without a wait, so the page has to be built
    // in direct answer to the value change.
    bar->setValue(bar->maximum());
    EXPECT_GT(list.builtRows(), JSONRepairsList::pageSize);

    // A request beyond the listed entries stops at 1000: row 999 is the last one, and row(1000)
    // answers null instead of reading past the end.
    list.buildRows(5000);
    EXPECT_EQ(list.builtRows(), 1000);
    EXPECT_NE(list.row(999), nullptr);
    EXPECT_EQ(list.row(1000), nullptr);
    // The "more" line stays after the last row.
    EXPECT_GT(list.moreLabel()->y(), list.row(999)->y());
    EXPECT_EQ(list.width(), JSONRepairsList::listWidth);
}

TEST(JSONRepairsButton, PressingTogglesThePopoverAndANewReportClosesIt) {
    QWidget window;
    window.resize(400, 300);
    // The window owns the button through the parent link and deletes it when the test ends.
    auto* button = new JSONRepairsButton(&window);
    button->setReport(lenientReport("[1,]"));
    button->move(100, 200);
    window.show();
    // Created after the first setReport, so the spy counts from the first press on.
    QSignalSpy showing(button, &JSONRepairsButton::showingChanged);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->isShowing());
    ASSERT_NE(button->popover(), nullptr);
    EXPECT_EQ(button->popover()->list()->summaryLabel()->text(), QStringLiteral("Repaired 1 issue"));
    // Above the button.
    EXPECT_LT(button->popover()->geometry().bottom(), button->mapToGlobal(QPoint(0, 0)).y());

    // Pressing the button again closes it for good: the press that closes
    // the popup must not reach the button and open it once more.
    QTest::mouseClick(button, Qt::LeftButton);
    processEventsFor(20);  // time for a wrong reopening
    EXPECT_FALSE(button->isShowing());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Closing it the usual way (Escape, a click outside) clears the flag.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(button->isShowing());
    button->popover()->hide();
    EXPECT_FALSE(button->isShowing());

    button->setShowing(true);
    button->setReport(lenientReport("[1,] // c"));
    EXPECT_FALSE(button->isShowing());
    // Three openings and three closings: press, press, press, hide, setShowing(true), setReport.
    EXPECT_EQ(showing.count(), 6);
}

TEST(JSONRepairsList, SnapshotsInLightAndDark) {
    const QString folder = testing::snapshotFolder();
    JSONRepairReport report = lenientReport(
        "{\n  // the owner\n  'name': 'Ada',\n  nick: 'the first programmer of them all, or so it is told',\n"
        "  \"tags\": [\"x\", \"y\",],\n  \"ok\": True,\n}");
    // Raises the count without adding rows, so that the line for unlisted repairs is part of the
    // picture.
    report.counts[JSONRepairKind::comment] += 40;  // as if more were made than listed
    JSONRepairsList list(report);
    const QSize size(JSONRepairsList::listWidth, list.sizeHint().height());
    list.resize(size);
    // Draws the list in both appearances into the folder; loading the two files again shows that
    // they were written and decode as images.
    tinkerdesk::testing::renderBothChecked(&list, size, QStringLiteral("json-repairs-popover"), folder);
    const QImage light(folder + QStringLiteral("/json-repairs-popover-light.png"));
    const QImage dark(folder + QStringLiteral("/json-repairs-popover-dark.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
}

}  // namespace
}  // namespace tinkerdesk
