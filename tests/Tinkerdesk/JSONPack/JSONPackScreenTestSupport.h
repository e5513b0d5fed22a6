#pragma once
// A JSON pack screen over a model of its own (a temporary settings store and
// support folder), built by the factory as the router builds it, with the
// locale pinned to en_US, and the helpers that wait for its live run.

#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/JSONPack/JSONPackScreens.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"

namespace tinkerdesk {

template <class View, class State>
struct PackScreenFixture {
    testing::ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    Tool tool;
    PackToolState& io;
    State& state;
    std::unique_ptr<View> view;

    explicit PackScreenFixture(Tool tool)
        : tool(tool), io(packStates(*model).state(tool)), state(packStates(*model).template custom<State>(tool)),
          view(qobject_cast<View*>(jsonPackView(tool, packStates(*model)))) {
        view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        view->refresh();
    }
    ~PackScreenFixture() {
        view.reset();
        LiveComputePool::shared().waitForDone();
    }

    // Waits until the run of the current snapshot has published.
    void settle() {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!view->live().task().isPending());
        QCoreApplication::processEvents();
    }
    void type(const QString& text) {
        io.setInput(text);
        settle();
    }
};

}  // namespace tinkerdesk
