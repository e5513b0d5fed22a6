// The engine's standard driver shows the update dialog (the notes stay
// text, and each button answers with its choice), then one window for the
// download, the signature check and the outcome.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <optional>

#include "../EventLoopWaits.h"
#include "ShownWindows.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUpdates/VantrellUpdateDialog.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdateProgress.h"

namespace vantrell::updates {
namespace {

// Null when no dialog is visible, so the tests use it both to reach the dialog and to show that it
// has gone.
VantrellUpdateDialog* shownDialog() { return testing::shownWindow<VantrellUpdateDialog>(); }
VantrellUpdateProgress* shownProgress() { return testing::shownWindow<VantrellUpdateProgress>(); }

// Windows of ours still alive, shown or not: what a dismissal leaves.
int progressWindows() {
    // Queued deletions run first, otherwise a window already on its way out would still be
    // counted.
    deliverPostedEvents();
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<VantrellUpdateProgress*>(widget) != nullptr;
    return count;
}

// The smallest item the dialog needs here. The length matches the 5000 bytes the tests give as the
// download's total.
FeedItem update() {
    FeedItem item;
    item.version = QStringLiteral("2.0.0");
    item.displayVersion = QStringLiteral("2.0");
    item.length = 5000;
    return item;
}

// The dialog of a found update, answered with Install Update as a person would.
void foundAndInstall(UpdateUserDriver& driver) {
    // The reply writes to this local by reference, so the answer must arrive before the function
    // returns. An ASSERT that fails here leaves this helper only; the calling test carries on.
    std::optional<UpdateChoice> answered;
    driver.showUpdateFound(update(), QStringLiteral("1.0"), [&](UpdateChoice choice) { answered = choice; });
    ASSERT_TRUE(shownDialog());
    shownDialog()->installButton()->click();
    deliverPostedEvents();
    // Read after the posted events have run, so an answer that comes with the next turn of the
    // loop counts as well.
    ASSERT_EQ(answered, UpdateChoice::install);
    EXPECT_FALSE(shownDialog()) << "the dialog goes once answered";
}

TEST(StandardUserDriverTest, ButtonsAnswerWithTheirChoiceAndNotesStayText) {
    const std::vector<std::pair<QString, UpdateChoice>> cases = {
        {QStringLiteral("Install Update"), UpdateChoice::install},
        {QStringLiteral("Remind Me Later"), UpdateChoice::remindLater},
        {QStringLiteral("Skip This Version"), UpdateChoice::skip},
    };
    for (const auto& [label, expected] : cases) {
        // A fresh driver for each button, since a dialog is gone after its one answer.
        auto driver = makeStandardUserDriver();
        FeedItem item;
        item.version = QStringLiteral("2.0.0");
        item.displayVersion = QStringLiteral("2.0");
        // Markup on purpose: a view that read it as HTML would drop the tags from its plain text,
        // and the comparison below would fail.
        item.releaseNotes = QStringLiteral("<img src=x> <b>bold</b>");
        std::optional<UpdateChoice> answered;
        driver->showUpdateFound(item, QStringLiteral("1.0"), [&](UpdateChoice choice) { answered = choice; });
        VantrellUpdateDialog* dialog = shownDialog();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->versionsLabel()->text().contains(QStringLiteral("2.0")));
        EXPECT_EQ(dialog->notesView()->toPlainText(), item.releaseNotes) << "the notes are shown as they are";
        QAbstractButton* button = nullptr;
        // The button is found by the label a person reads, not by its accessor, so a label placed
        // on the wrong button gives the wrong choice and fails.
        for (QAbstractButton* candidate : {dialog->installButton(), dialog->remindButton(), dialog->skipButton()})
            if (candidate->text() == label) button = candidate;
        ASSERT_TRUE(button) << label.toStdString();
        button->click();
        deliverPostedEvents();
        EXPECT_EQ(answered, expected) << label.toStdString();
    }
}

TEST(StandardUserDriverTest, AnInstallRunsFromDownloadToHandOverInOneWindow) {
    auto driver = makeStandardUserDriver();
    foundAndInstall(*driver);
    // Answering Install Update opens no progress window by itself; the first progress report does.
    EXPECT_FALSE(shownProgress()) << "nothing before the first bytes";

    using Stage = VantrellUpdateProgress::Stage;
    // The steps share one driver and must run in this order, as each continues in the window the
    // one before it left.
    const struct {
        const char* name;
        std::function<void()> step;
        Stage stage;
        // Whether the bar shows. The OK button is expected to be its opposite, so there is nothing
        // to acknowledge until the outcome is in.
        bool bar;
    } steps[] = {
        {"first bytes", [&] { driver->showDownloadProgress(1000, 5000); }, Stage::downloading, true},
        {"more bytes", [&] { driver->showDownloadProgress(5000, 5000); }, Stage::downloading, true},
        {"verifying", [&] { driver->showVerifying(); }, Stage::verifying, true},
        {"handed over", [&] { driver->showInstallStarted(QStringLiteral("cache/t_2.0_amd64.deb")); }, Stage::handedOver,
         false},
    };
    // Turns null when the window is destroyed, which the end of the test relies on.
    QPointer<VantrellUpdateProgress> first;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        VantrellUpdateProgress* window = shownProgress();
        ASSERT_TRUE(window);
        if (!first) first = window;
        EXPECT_EQ(window, first.data()) << "the same window throughout";
        EXPECT_EQ(window->stage(), s.stage);
        EXPECT_EQ(window->progressBar()->isVisible(), s.bar);
        EXPECT_EQ(window->okButton()->isVisible(), !s.bar);
    }
    // The driver was given a path with a folder, cache/t_2.0_amd64.deb, and the text names just
    // the file.
    EXPECT_EQ(first->detailLabel()->text(), UpdatesText::handedOverDetail(QStringLiteral("t_2.0_amd64.deb")));
    // Acknowledged, the window goes for good.
    first->okButton()->click();
    // Hidden windows are counted too, so 0 means destroyed and not merely closed.
    EXPECT_EQ(progressWindows(), 0);
    EXPECT_TRUE(first.isNull());
}

TEST(StandardUserDriverTest, FailuresShowTheEngineMessageWithoutProgress) {
    const QString refusal = QStringLiteral("The update's signature does not match, so it was deleted and not installed.");
    const struct {
        const char* name;
        // Leaves the driver in the state a failure would find it in; the last case does nothing,
        // so showError has to open the window itself.
        std::function<void(UpdateUserDriver&)> before;  // what ran before the failure
    } cases[] = {
        {"a refused signature after the download", [](UpdateUserDriver& d) {
             d.showDownloadProgress(5000, 5000);
             d.showVerifying();
         }},
        {"a failed download", [](UpdateUserDriver& d) { d.showDownloadProgress(1000, 5000); }},
        {"a failure before any byte", [](UpdateUserDriver&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto driver = makeStandardUserDriver();
        // Starts from an answered dialog, as in a real install, so the only window to look for
        // afterwards is the progress window.
        foundAndInstall(*driver);
        c.before(*driver);
        driver->showError(refusal);
        VantrellUpdateProgress* window = shownProgress();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->stage(), VantrellUpdateProgress::Stage::failed);
        EXPECT_EQ(window->headlineLabel()->text(), UpdatesText::errorHeadline);
        // The engine's message must arrive word for word, under a fixed headline.
        EXPECT_EQ(window->detailLabel()->text(), refusal);
        EXPECT_FALSE(window->progressBar()->isVisible());
        EXPECT_TRUE(window->okButton()->isVisible());
        EXPECT_EQ(progressWindows(), 1) << "one window, not one per step";
    }
    // Each driver went out of scope at the end of its round without a dismiss.
    EXPECT_EQ(progressWindows(), 0) << "a driver takes its window with it";
}

TEST(StandardUserDriverTest, DismissClosesWhateverIsShown) {
    const struct {
        const char* name;
        // Run twice on the same driver, before and after the dismissal.
        std::function<void(UpdateUserDriver&)> show;
    } cases[] = {
        {"the download", [](UpdateUserDriver& d) { d.showDownloadProgress(10, 5000); }},
        {"the check", [](UpdateUserDriver& d) { d.showVerifying(); }},
        {"an error", [](UpdateUserDriver& d) { d.showError(QStringLiteral("No.")); }},
        {"up to date", [](UpdateUserDriver& d) { d.showUpToDate(QStringLiteral("1.0")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto driver = makeStandardUserDriver();
        c.show(*driver);
        ASSERT_TRUE(shownProgress());
        // Must work from any of the four states, including those where an OK button is still
        // waiting to be pressed.
        driver->dismiss();
        EXPECT_FALSE(shownProgress());
        EXPECT_EQ(progressWindows(), 0);
        // A dismissed driver shows again when asked.
        c.show(*driver);
        EXPECT_TRUE(shownProgress());
    }
    EXPECT_EQ(progressWindows(), 0);
}

TEST(StandardUserDriverTest, ANewUpdateReplacesTheLastOutcome) {
    auto driver = makeStandardUserDriver();
    driver->showUpToDate(QStringLiteral("1.0"));
    ASSERT_TRUE(shownProgress());
    // The reply is empty because nobody answers this dialog; the test looks only at which windows
    // are up.
    driver->showUpdateFound(update(), QStringLiteral("1.0"), {});
    EXPECT_FALSE(shownProgress());
    EXPECT_TRUE(shownDialog());
    // The old outcome is destroyed, not left hidden behind the dialog.
    EXPECT_EQ(progressWindows(), 0);
}

}  // namespace
}  // namespace vantrell::updates
