// Every copy path says "Copied" to assistive technologies: an alert element
// named "Copied" appears in the window the copy came from, once for each
// copy. (Qt hands accessibility events to listeners only while an assistive
// technology is connected, which no offscreen test has: the Alert events
// themselves are heard in the X11 tests, over the same paths.)

#include "Tinkerdesk/Chrome/CopyAnnouncer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "CopyPathsTestSupport.h"

namespace tinkerdesk {
namespace {

using testing::copyPaths;
using testing::CopyPath;
using testing::showActive;

// The announcement element of a window and what a screen reader reads of
// it: its role and its name.
void expectAnnounced(QWidget& window, int times) {
    auto* line = window.findChild<AnnouncementLine*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->announcements(), times);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::AlertMessage);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Copied"));
}

TEST(CopyAnnouncement, EachCopyPathSaysCopiedFromItsWindow) {
    for (const CopyPath& path : copyPaths()) {
        SCOPED_TRACE(path.name);
        QWidget window;
        (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
        window.resize(400, 300);
        const std::function<void()> copy = path.build(window);
        ASSERT_TRUE(showActive(window));
        copy();
        expectAnnounced(window, 1);
    }
}

TEST(CopyAnnouncement, ASecondCopyIsHeardAgainAndNothingIsSaidWithoutACopy) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new CopyButton(QStringLiteral("out"));
    auto* empty = new CopyButton(QString());
    auto* result = new QPlainTextEdit(QStringLiteral("nothing selected"));
    layout->addWidget(button);
    layout->addWidget(empty);
    layout->addWidget(result);
    auto* commands = new EditorEditCommands(&window);
    ASSERT_TRUE(showActive(window));
    empty->copy();
    result->setFocus();
    commands->copyAction()->trigger();
    EXPECT_EQ(window.findChild<AnnouncementLine*>(), nullptr);
    button->click();
    button->click();
    expectAnnounced(window, 2);
}

}  // namespace
}  // namespace tinkerdesk
