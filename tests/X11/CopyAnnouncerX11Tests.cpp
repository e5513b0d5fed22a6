// Copies on a real X server with the accessibility bus up: for every copy
// path, what reaches the platform's accessibility bridge is an Alert event
// for an alert element named "Copied", and that element showing (which the
// bridge passes on as a "showing" change), as the heads-up display's
// messages do.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "../Tinkerdesk/Chrome/CopyPathsTestSupport.h"
#include "Tinkerdesk/Chrome/CopyAnnouncer.h"

namespace tinkerdesk {
namespace {

struct BridgeEvent {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

std::vector<BridgeEvent>* bridgeEvents = nullptr;
void recordBridgeEvent(QAccessibleEvent* event) {
    if (!bridgeEvents) return;
    if (QAccessibleInterface* element = event->accessibleInterface())
        bridgeEvents->push_back({event->type(), element->role(), element->text(QAccessible::Name)});
}

TEST(CopyAnnouncerX11, EveryCopyPathIsSentAsACopiedAlertThatShows) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the xcb platform";
    // The bridge comes up once the session bus has started the accessibility
    // bus (at-spi2-core) and answered.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
        GTEST_SKIP() << "accessibility is off on this session (no accessibility bus: at-spi2-core is not installed?)";
    const auto copiedAlert = [](QAccessible::Event type) {
        return [type](const BridgeEvent& e) {
            return e.type == type && e.role == QAccessible::AlertMessage && e.name == CopyAnnouncer::copiedText;
        };
    };
    for (const testing::CopyPath& path : testing::copyPaths()) {
        SCOPED_TRACE(path.name);
        QWidget window;
        (new QVBoxLayout(&window))->setContentsMargins(0, 0, 0, 0);
        window.resize(400, 300);
        const std::function<void()> copy = path.build(window);
        ASSERT_TRUE(testing::showActive(window));

        std::vector<BridgeEvent> events;
        bridgeEvents = &events;
        QAccessible::installUpdateHandler(recordBridgeEvent);
        copy();
        QAccessible::installUpdateHandler(nullptr);
        bridgeEvents = nullptr;
        EXPECT_EQ(std::count_if(events.begin(), events.end(), copiedAlert(QAccessible::Alert)), 1);
        EXPECT_EQ(std::count_if(events.begin(), events.end(), copiedAlert(QAccessible::ObjectShow)), 1);
    }
}

}  // namespace
}  // namespace tinkerdesk
