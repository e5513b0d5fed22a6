#pragma once
// What the screen tests of the regex, diff, HTML, text case, lines and lorem
// tools share: a model with its router-made screen, waiting for the live
// computation, and snapshots in light and dark.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <memory>

#include "../EventLoopWaits.h"
#include "ModelEnvironment.h"
#include "ScreenSnapshotSupport.h"
#include "Tinkerdesk/Chrome/ToolFirstFrame.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk::testing {

// Lets every run that would still publish publish.
inline void settleLive() {
    for (int i = 0; i < 3; ++i) {
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
}

// A model and the screen the router makes for the tool over it.
template <class Screen>
struct RoutedScreen {
    ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> widget;
    Screen* screen = nullptr;

    explicit RoutedScreen(Tool tool) {
        ToolScreenContext context;
        context.states = model.get();
        widget.reset(ToolRouter::makeToolScreen(tool, context));
        screen = qobject_cast<Screen*>(widget.get());
        settleLive();
    }
    ~RoutedScreen() {
        widget.reset();
        LiveComputePool::shared().waitForDone();
    }
};

// Shows the screen and waits until the parts it builds after its first
// frame are built: an editor made just after a tool switch (another test's,
// in the same run) waits for that frame.
inline void showWithFirstFrameParts(QWidget* screen) {
    screen->show();
    waitUntilShown(screen);
    const auto pending = [screen] {
        for (const FirstFrameEditor* editor : screen->findChildren<FirstFrameEditor*>())
            if (!editor->isReady()) return true;
        for (const FirstFrameDeferred* part : screen->findChildren<FirstFrameDeferred*>())
            if (!part->isReady()) return true;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (pending() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    deliverPostedEvents();
}

// Renders the widget in both themes and checks the two differ as a light
// and a dark window do.
inline void snapshotBoth(QWidget* widget, const QString& name, QSize size = QSize(900, 560)) {
    const QString folder = testing::snapshotFolder();
    widget->setFixedSize(size);
    widget->show();
    settleLive();
    renderBothThemes(widget, size, name, folder);
}

}  // namespace tinkerdesk::testing
