#pragma once
// A JSON pack screen over a model of its own (a temporary settings store and
// support folder), built by the factory as the router builds it, with the
// locale pinned to en_US, and the helpers that wait for its live run.

#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <type_traits>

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

// A large text's result shows as its run made it: the output pane holds the
// very text the run converted on the pool (shared, never converted again on
// the GUI thread) and equal to the engine's. A large text replaced by a
// newer one while its run waits never shows its result.
template <class Fixture>
void expectLargeResultAsMadeAndNoStaleOne(Fixture& f, const QString& large, const QString& largeResult,
                                          const QString& newer, const QString& newerResult) {
    ASSERT_TRUE(liveComputeWaits(std::size_t(large.size())));
    f.type(large);
    ASSERT_TRUE(f.state.output().value.has_value());
    EXPECT_EQ(f.view->outputPane()->text(), largeResult);
    EXPECT_TRUE(f.view->outputPane()->text().isSharedWith(f.state.output().value->text));

    f.io.setInput(QString());
    f.settle();
    bool staleShown = false;
    QObject::connect(&f.state, &std::remove_reference_t<decltype(f.state)>::changed, f.view.get(), [&] {
        if (f.state.output().value && f.state.output().value->text == largeResult) staleShown = true;
    });
    f.io.setInput(large);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.view->live().task().isPending());
    f.type(newer);
    EXPECT_FALSE(staleShown);
    EXPECT_EQ(f.view->outputPane()->text(), newerResult);
}

}  // namespace tinkerdesk
