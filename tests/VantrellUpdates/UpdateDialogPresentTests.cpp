/*
 * Presents one update dialog without a driver or engine, answers it, and follows it until it is
 * destroyed. The reply callback collects choices in a list, so a second answer would show up as an
 * extra entry.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "../EventLoopWaits.h"
#include "VantrellUpdates/VantrellUpdateDialog.h"

namespace vantrell::updates {
namespace {

TEST(PresentUpdateDialog, ShowsTheItemAndRepliesOnceThenGoes) {
    FeedItem item;
    item.version = QStringLiteral("200");
    item.displayVersion = QStringLiteral("2.0");
    item.releaseNotes = QStringLiteral("<i>notes</i>");
    std::vector<UpdateChoice> replies;
    QPointer<VantrellUpdateDialog> dialog =
        presentUpdateDialog(item, QStringLiteral("1.0"), [&](UpdateChoice choice) { replies.push_back(choice); });
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    // The display version, not the one compared.
    EXPECT_TRUE(dialog->versionsLabel()->text().contains(QStringLiteral(" 2.0 is available; you have 1.0.")));
    EXPECT_EQ(dialog->notesView()->toPlainText(), QStringLiteral("<i>notes</i>"));
    dialog->skipButton()->click();
    // Closing after an answer must not count as another choice: the list below still holds the one
    // skip.
    dialog->close();
    deliverPostedEvents();
    EXPECT_EQ(replies, std::vector<UpdateChoice>{UpdateChoice::skip});
    // The dialog deletes itself once the posted events have run; the test never does so.
    EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace vantrell::updates
