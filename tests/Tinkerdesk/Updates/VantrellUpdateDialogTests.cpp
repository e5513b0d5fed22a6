// The update dialog: its answers and its pictures. Here rather than beside
// the updater's own tests: the snapshots use the application tests' layout
// check.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "../ScreenSnapshotSupport.h"
#include "VantrellUpdates/UpdatesText.h"
#include "VantrellUpdates/VantrellUpdateDialog.h"

namespace vantrell::updates {
namespace {

// Makes a sample offer, builds the update dialog from it, and checks what the dialog reports and
// displays. A test answers by button or by key and reads the answer from a spy on the chosen
// signal, which has to be attached before the dialog is answered. An answered dialog hides and
// reports nothing further. The notes are a parameter so that a test can try markup or blank text.
VantrellUpdateOffer offer(QString notes = QStringLiteral("Faster start.\nA new JSON tool.")) {
    return {QStringLiteral("Tinkerdesk"), QStringLiteral("2.0"), QStringLiteral("1.4"), std::move(notes)};
}

TEST(VantrellUpdateDialog, EachAnswerIsReportedOnce) {
    const struct {
        const char* name;
        // A pointer to the getter lets one loop press a different button on a fresh dialog each
        // time.
        QPushButton* (VantrellUpdateDialog::*button)() const;
        UpdateChoice choice;
    } cases[] = {
        {"install", &VantrellUpdateDialog::installButton, UpdateChoice::install},
        {"remind", &VantrellUpdateDialog::remindButton, UpdateChoice::remindLater},
        {"skip", &VantrellUpdateDialog::skipButton, UpdateChoice::skip},
    };
    for (const auto& c : cases) {
        VantrellUpdateDialog dialog(offer());
        QSignalSpy spy(&dialog, &VantrellUpdateDialog::chosen);
        // Unlike exec, open returns at once, so the click can follow in the same function.
        dialog.open();
        (dialog.*c.button)()->click();
        ASSERT_EQ(spy.count(), 1) << c.name;
        EXPECT_EQ(spy.at(0).at(0).value<UpdateChoice>(), c.choice) << c.name;
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        // Closing what is already answered answers nothing more.
        dialog.reject();
        EXPECT_EQ(spy.count(), 1) << c.name;
    }
}

TEST(VantrellUpdateDialog, EscapeMeansRemindMeLater) {
    VantrellUpdateDialog dialog(offer());
    QSignalSpy spy(&dialog, &VantrellUpdateDialog::chosen);
    dialog.show();
    // QDialog turns Escape into reject, so closing without an answer counts as a reminder for
    // later.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<UpdateChoice>(), UpdateChoice::remindLater);
}

TEST(VantrellUpdateDialog, ReleaseNotesStayPlainText) {
    // If the notes were read as HTML, the tags would be missing from the plain text.
    const QString markup = QStringLiteral("<b>bold</b> <img src=\"http://example.invalid/x.png\">");
    EXPECT_EQ(VantrellUpdateDialog(offer(markup)).notesView()->toPlainText(), markup);
    // Notes of nothing but white space count as none and are replaced by the standard sentence.
    EXPECT_EQ(VantrellUpdateDialog(offer(QStringLiteral(" \n"))).notesView()->toPlainText(),
              UpdatesText::noReleaseNotes);
}

TEST(VantrellUpdateDialog, SnapshotsInLightAndDark) {
    const QString folder = tinkerdesk::testing::snapshotFolder();
    VantrellUpdateDialog dialog(offer());
    const QSize size(520, 380);
    dialog.setFixedSize(size);
    tinkerdesk::testing::renderBothThemes(&dialog, size, QStringLiteral("update-dialog"), folder);
}

}  // namespace
}  // namespace vantrell::updates
