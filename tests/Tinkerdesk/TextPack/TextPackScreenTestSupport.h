#pragma once
// A text pack screen of one tool built by the router over a model of its
// own, with the given settings keys removed before and after, and the steps
// the screen tests take on it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <memory>
#include <vector>

#include "../../EventLoopWaits.h"
#include "../ModelEnvironment.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Chrome/StatusLine.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Shell/ToolRouter.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::testing {

template <class View>
struct RoutedTextPackScreen {
    ModelEnvironment environment;
    OwnedAppModel model = environment.makeOwnedModel();
    std::vector<QString> keys;
    std::unique_ptr<QWidget> widget;
    View* view = nullptr;

    RoutedTextPackScreen(Tool tool, std::vector<QString> settingsKeys) : keys(std::move(settingsKeys)) {
        for (const QString& key : keys) vantrell::VantrellDefaults::standard().remove(key);
        ToolScreenContext context;
        context.states = model.get();
        widget.reset(ToolRouter::makeToolScreen(tool, context));
        view = qobject_cast<View*>(widget.get());
        widget->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        if (view) settle();
    }
    ~RoutedTextPackScreen() {
        widget.reset();
        LiveComputePool::shared().waitForDone();
        for (const QString& key : keys) vantrell::VantrellDefaults::standard().remove(key);
    }
    void settle() {
        QCoreApplication::processEvents();
        QTRY_VERIFY(!view->computeHelper()->isPending());
        QCoreApplication::processEvents();
    }
    void type(const QString& text) {
        view->io().setInput(text);
        settle();
    }
    StatusLineValues status() const { return view->statusLine()->values(); }
};

}  // namespace tinkerdesk::testing
