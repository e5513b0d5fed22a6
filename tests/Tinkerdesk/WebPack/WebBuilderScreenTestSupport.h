#pragma once
// A builder screen over its own model, tool text and settings, opened the
// way the window shows it (first-frame parts drawn, the blank text filled).

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>

#include "../TextToolScreenTestSupport.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk::testing {

template <class Model, class View>
struct WebBuilderScreen {
    explicit WebBuilderScreen(Model initial) : builder{std::move(initial)} {}

    QTemporaryDir dir;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
    PackToolState pack;
    WebBuilderModel<Model> builder;
    std::unique_ptr<View> view;

    void open() {
        view = std::make_unique<View>(pack, builder, defaults);
        view->resize(900, 700);
        showWithFirstFrameParts(view.get());
        // A blank text is filled from the model once the first frame is drawn.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !pack.input().isEmpty(); }, 5000));
    }
    QString status() const { return view->status()->line()->values().ok.value_or(QString()); }
};

}  // namespace tinkerdesk::testing
