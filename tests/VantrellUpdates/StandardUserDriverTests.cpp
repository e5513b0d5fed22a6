// The engine's own dialog: the notes stay text, and each button answers
// with its choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "../EventLoopWaits.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"

namespace vantrell::updates {
namespace {

QMessageBox* shownBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) return box;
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
        QMessageBox* box = shownBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_TRUE(box->text().contains(QStringLiteral("Tinkerdesk 2.0 is available. You have 1.0.")));
        EXPECT_TRUE(box->text().contains(item.releaseNotes));
        QAbstractButton* button = nullptr;
        for (QAbstractButton* candidate : box->buttons())
            if (candidate->text() == label) button = candidate;
        ASSERT_TRUE(button) << label.toStdString();
        button->click();
        deliverPostedEvents();
        EXPECT_EQ(answered, expected) << label.toStdString();
    }
}

}  // namespace
}  // namespace vantrell::updates
