#pragma once
// A live security pack screen built by the factory over a model of its own,
// in a pinned locale, with the steps its tests take: settle the live
// compute, and type into the tool's input.

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <memory>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/SecurityPack/SecurityPackScreens.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk::testing {

template <class View>
struct SecurityLiveScreen {
    ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    PackToolState& io;
    std::unique_ptr<View> view;

    explicit SecurityLiveScreen(Tool tool)
        : io(packStates(*model).state(tool)), view(qobject_cast<View*>(makeSecurityPackScreen(tool, packStates(*model)))) {
        view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~SecurityLiveScreen() {
        view.reset();
        LiveComputePool::shared().waitForDone();
    }
    auto& state() const { return view->state(); }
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

}  // namespace tinkerdesk::testing
