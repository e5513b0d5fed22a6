#pragma once
// What the CSV pack's screen tests share: the English number formats their
// texts are written in, one tool's screen built by the router over a model
// of its own, with waits for the screen's parse and its work, and where a
// large value that is let go of is freed.

#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string_view>

#include "../../EventLoopWaits.h"
#include "../../HeapInUse.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"

namespace tinkerdesk::testing {

// Counts and dates in the English forms the tests expect, for one scope.
struct EnglishLocale {
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~EnglishLocale() { QLocale::setDefault(QLocale::c()); }
};

// The screen of tool, of class View, over the pack state State.
template <class View, class State, Tool tool>
struct CSVToolScreen {
    ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::unique_ptr<QWidget> screen;
    View* view = nullptr;

    CSVToolScreen() {
        ToolScreenContext context;
        context.states = model.get();
        screen.reset(ToolRouter::makeToolScreen(tool, context));
        view = qobject_cast<View*>(screen.get());
    }
    ~CSVToolScreen() {
        screen.reset();
        LiveComputePool::shared().waitForDone();
    }
    CSVToolScreen(const CSVToolScreen&) = delete;
    CSVToolScreen& operator=(const CSVToolScreen&) = delete;

    State& state() { return packStates(*model).template custom<State>(tool); }
    PackToolState& base() { return packStates(*model).state(tool); }
    // Sets the input and waits until the state's table has read it.
    void type(std::string_view text) {
        const auto revision = state().doc().revision();
        base().setInput(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().doc().revision() > revision; }, 5000));
    }
    // Waits until the screen's work is done and its results delivered.
    void settle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->working(); }, 5000));
        LiveComputePool::shared().waitForDone();
        deliverPostedEvents();
    }
};

}  // namespace tinkerdesk::testing
