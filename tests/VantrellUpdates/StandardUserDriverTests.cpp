// The engine's standard driver shows the update dialog: the notes stay
// text, and each button answers with its choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "../EventLoopWaits.h"
#include "VantrellUpdates/VantrellUpdateDialog.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"

namespace vantrell::updates {
namespace {

VantrellUpdateDialog* shownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<VantrellUpdateDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

TEST(StandardUserDriverTest, ButtonsAnswerWithTheirChoiceAndNotesStayText) {
    const std::vector<std::pair<QString, UpdateChoice>> cases = {
        {QStringLiteral("Install Update"), UpdateChoice::install},
        {QStringLiteral("Remind Me Later"), UpdateChoice::remindLater},
        {QStringLiteral("Skip This Version"), UpdateChoice::skip},
    };
    for (const auto& [label, expected] : cases) {
        auto driver = makeStandardUserDriver();
        FeedItem item;
        item.version = QStringLiteral("2.0.0");
        item.displayVersion = QStringLiteral("2.0");
        item.releaseNotes = QStringLiteral("<img src=x> <b>bold</b>");
        std::optional<UpdateChoice> answered;
        driver->showUpdateFound(item, QStringLiteral("1.0"), [&](UpdateChoice choice) { answered = choice; });
        VantrellUpdateDialog* dialog = shownDialog();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->versionsLabel()->text().contains(QStringLiteral("2.0")));
        EXPECT_EQ(dialog->notesView()->toPlainText(), item.releaseNotes) << "the notes are shown as they are";
        QAbstractButton* button = nullptr;
        for (QAbstractButton* candidate : {dialog->installButton(), dialog->remindButton(), dialog->skipButton()})
            if (candidate->text() == label) button = candidate;
        ASSERT_TRUE(button) << label.toStdString();
        button->click();
        deliverPostedEvents();
        EXPECT_EQ(answered, expected) << label.toStdString();
    }
}

}  // namespace
}  // namespace vantrell::updates
