#pragma once
// What the CSS builder screens (gradient, shadow, flexbox) share around their
// controls: the split of the controls beside the preview over the code tabs
// (the tool's own text as "CSS", then the read-only alternatives, the tab
// shown stored in a setting), the status line under it, and the ties that
// show the screen again when its builder, its text or the stored tab changes.

#include <QString>

#include <functional>
#include <vector>

#include "Tinkerdesk/Chrome/ToolFirstFrame.h"

class QObject;
class QWidget;

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class PackToolState;
class ToolScreen;
class WebBuilderModelBase;
class WebBuilderSplit;
class WebBuilderStatus;
class WebCodeTabs;

struct WebCSSBuilderSetup {
    qreal controlsWidth = 270;
    QWidget* controls = nullptr;
    DeferredBuilder preview;
    // The code tabs' alternatives after "CSS", and the setting of the tab shown.
    std::vector<QString> alternatives;
    QString codeTabKey;
    // Set to the code tabs once they are built.
    WebCodeTabs** code = nullptr;
    // When the deferred preview and code arrive.
    std::function<void()> previewReady;
    std::function<void()> codeReady;
    // A new model from the builder; a new parse error or none; the code
    // (the tool's text or the stored tab) to show again.
    std::function<void()> modelChanged;
    std::function<void()> parseErrorChanged;
    std::function<void()> refreshCode;
};

struct WebCSSBuilderFrame {
    WebBuilderSplit* split = nullptr;
    WebBuilderStatus* status = nullptr;
};

// Adds the split and the status line to the screen and makes the ties;
// view is the screen widget the connections live with.
WebCSSBuilderFrame addWebCSSBuilderFrame(QObject* view, ToolScreen* screen, WebBuilderModelBase& builder,
                                         PackToolState& pack, vantrell::VantrellDefaults& defaults,
                                         const WebCSSBuilderSetup& setup);

}  // namespace tinkerdesk
