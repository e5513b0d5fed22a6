// The download's window: what each stage shows, how far the bar is, and
// that closing it during the work hides it only until the outcome.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "VantrellUpdates/UpdateWindowParts.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUpdates/VantrellUpdateProgress.h"

namespace vantrell::updates {
namespace {

using Stage = VantrellUpdateProgress::Stage;

// The bar counts in thousandths of the download, with the fraction dropped: 1 of 3 is 333. A total
// of zero or less gives -1, which stands for a bar without a value.
TEST(VantrellUpdateProgress, BarValues) {
    struct Case {
        qint64 received;
        qint64 total;
        int value;
    };
    const Case cases[] = {
        {0, 100, 0},
        {50, 100, 500},
        {100, 100, 1000},
        {1, 3, 333},
        // Never past the end, never before the start.
        {150, 100, 1000},
        {-5, 100, 0},
        // Many gigabytes: no overflow on the way.
        {6'000'000'000, 8'000'000'000, 750},
        {9'000'000'000'000'000'000, 9'000'000'000'000'000'000, 1000},
        // The whole unknown: a running bar.
        {10, 0, -1},
        {10, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VantrellUpdateProgress::barValue(c.received, c.total), c.value) << c.received << " of " << c.total;
}

// Each case enters one stage on a fresh window and then reads back every part of it. The bar and
// the OK button exclude each other: the bar belongs to stages where work goes on, OK to outcomes.
TEST(VantrellUpdateProgress, EachStageShowsItsWordsAndControls) {
    // Declared outside the table because the "refused" case captures it by reference and also
    // expects it unchanged as the detail text.
    const QString refusal = QStringLiteral("The update's signature does not match, so it was deleted and not installed.");
    struct Case {
        const char* name;
        std::function<void(VantrellUpdateProgress&)> enter;
        Stage stage;
        QString headline;
        QString detail;
        QString symbol;
        bool bar;  // the bar, and no OK; or OK and no bar
        // A maximum of 0 is how QProgressBar shows a busy bar, used here for an unknown length and
        // for verifying. Not compared in cases without a bar.
        int barMaximum;
        // -1 means the value is not compared, as a busy bar has no meaningful one. For the known
        // length, 4.2 of 12.5 million is 0.336, so 336 of 1000.
        int barValue;
    };
    // The handed-over case passes a path with folders but expects only the file's name, t_2.0.deb,
    // in the detail.
    const Case cases[] = {
        {"download of a known length", [](VantrellUpdateProgress& w) { w.showDownload(4'200'000, 12'500'000); },
         Stage::downloading, UpdatesText::downloadingHeadline, QStringLiteral("4.2 MB of 12.5 MB"),
         QStringLiteral("arrow.down.circle.fill"), true, 1000, 336},
        {"download of an unknown length", [](VantrellUpdateProgress& w) { w.showDownload(1'500'000, 0); },
         Stage::downloading, UpdatesText::downloadingHeadline, QStringLiteral("1.5 MB downloaded"),
         QStringLiteral("arrow.down.circle.fill"), true, 0, -1},
        {"verifying", [](VantrellUpdateProgress& w) { w.showVerifying(); }, Stage::verifying,
         UpdatesText::verifyingHeadline, UpdatesText::verifyingDetail, QStringLiteral("arrow.down.circle.fill"), true,
         0, -1},
        {"handed over", [](VantrellUpdateProgress& w) { w.showHandedOver(QStringLiteral("cache/Updates/t_2.0.deb")); },
         Stage::handedOver, UpdatesText::handedOverHeadline, UpdatesText::handedOverDetail(QStringLiteral("t_2.0.deb")),
         QStringLiteral("checkmark.circle.fill"), false, 0, 0},
        {"refused", [&](VantrellUpdateProgress& w) { w.showFailure(refusal); }, Stage::failed,
         UpdatesText::errorHeadline, refusal, QStringLiteral("exclamationmark.triangle.fill"), false, 0, 0},
        {"up to date", [](VantrellUpdateProgress& w) { w.showUpToDate(QStringLiteral("1.4")); }, Stage::upToDate,
         UpdatesText::upToDateHeadline, QStringLiteral("Tinkerdesk 1.4 is the newest version available."),
         QStringLiteral("checkmark.circle.fill"), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VantrellUpdateProgress window(QStringLiteral("Tinkerdesk"));
        EXPECT_FALSE(window.isVisible()) << "made hidden";
        c.enter(window);
        // Entering a stage is what shows the window; no test calls show() itself. The checks of
        // the bar and the button depend on this, since a child widget counts as visible only while
        // its window is.
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.stage(), c.stage);
        EXPECT_EQ(window.headlineLabel()->text(), c.headline);
        EXPECT_EQ(window.detailLabel()->text(), c.detail);
        EXPECT_EQ(window.detailLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(window.symbolLabel()->symbolName(), c.symbol);
        EXPECT_EQ(window.progressBar()->isVisible(), c.bar);
        EXPECT_EQ(window.okButton()->isVisible(), !c.bar);
        if (c.bar) {
            EXPECT_EQ(window.progressBar()->maximum(), c.barMaximum);
            if (c.barValue >= 0) {
                EXPECT_EQ(window.progressBar()->value(), c.barValue);
            }
        }
        EXPECT_EQ(window.windowTitle(), UpdatesText::dialogTitle(QStringLiteral("Tinkerdesk")));
    }
}

// A QLabel left at its automatic format would render this text as bold words and a link. The plain
// format keeps the tags as characters on the screen, so a message can't bring its own markup.
TEST(VantrellUpdateProgress, MessagesStayPlainText) {
    VantrellUpdateProgress window(QStringLiteral("Tinkerdesk"));
    const QString markup = QStringLiteral("<b>no</b> <a href=\"https://example.invalid\">link</a>");
    window.showFailure(markup);
    EXPECT_EQ(window.detailLabel()->text(), markup);
    EXPECT_EQ(window.detailLabel()->textFormat(), Qt::PlainText);
}

// Runs both ways of closing against both outcomes, four rounds in all, each with a window of its
// own.
TEST(VantrellUpdateProgress, ClosingDuringTheWorkHidesItUntilTheOutcome) {
    const struct {
        const char* name;
        std::function<void(VantrellUpdateProgress&)> close;
    } closings[] = {
        {"Escape", [](VantrellUpdateProgress& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"the window's close button", [](VantrellUpdateProgress& w) { w.close(); }},
    };
    const struct {
        const char* name;
        std::function<void(VantrellUpdateProgress&)> outcome;
    } outcomes[] = {
        {"handed over", [](VantrellUpdateProgress& w) { w.showHandedOver(QStringLiteral("t.deb")); }},
        {"failed", [](VantrellUpdateProgress& w) { w.showFailure(QStringLiteral("No.")); }},
    };
    for (const auto& closing : closings) {
        for (const auto& outcome : outcomes) {
            SCOPED_TRACE(std::string(closing.name) + ", then " + outcome.name);
            VantrellUpdateProgress window(QStringLiteral("Tinkerdesk"));
            // QDialog emits finished when it is accepted or rejected, and Escape normally rejects
            // it. The spy therefore tells a window that is merely hidden from one that is done.
            QSignalSpy finished(&window, &QDialog::finished);
            window.showDownload(10, 100);
            closing.close(window);
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(finished.count(), 0) << "hidden, not finished: the work goes on";
            // Progress keeps arriving after the close. It must still move the stage on, as the
            // check of verifying below shows, but not bring the window back.
            window.showDownload(60, 100);
            window.showVerifying();
            EXPECT_FALSE(window.isVisible()) << "more of the work stays out of sight";
            EXPECT_EQ(window.stage(), Stage::verifying);
            outcome.outcome(window);
            EXPECT_TRUE(window.isVisible()) << "an outcome always shows";
            // Once it is an outcome, closing is closing.
            closing.close(window);
            EXPECT_FALSE(window.isVisible());
            // Exactly one signal over the whole round: none from the first close and one from this
            // one.
            EXPECT_EQ(finished.count(), 1);
        }
    }
}

TEST(VantrellUpdateProgress, OKClosesTheOutcome) {
    VantrellUpdateProgress window(QStringLiteral("Tinkerdesk"));
    QSignalSpy finished(&window, &QDialog::finished);
    window.showFailure(QStringLiteral("No."));
    // Being the default button lets Return press it as well as a click.
    EXPECT_TRUE(window.okButton()->isDefault());
    window.okButton()->click();
    EXPECT_FALSE(window.isVisible());
    // The next line reads the first recorded signal, so there has to be one.
    ASSERT_EQ(finished.count(), 1);
    // OK accepts the dialog, so the result is Accepted and not the Rejected that QDialog gives for
    // Escape.
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
}

}  // namespace
}  // namespace vantrell::updates
