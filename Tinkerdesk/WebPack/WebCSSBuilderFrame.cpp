/*
 * Builds the part of a CSS builder screen around its controls and ties it to the functions the
 * caller supplies in the setup. The preview and the code tabs can arrive later than the split, so
 * their arrival is passed on by signals and the tabs are handed out through setup.code. Every
 * connection has view as its context and ends with it. Nothing here runs the refresh functions for
 * the initial state.
 */
#include "Tinkerdesk/WebPack/WebCSSBuilderFrame.h"

#include "Tinkerdesk/Panes/PackScreenParts.h"
#include "Tinkerdesk/Chrome/ToolScreen.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebBuilderModel.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

WebCSSBuilderFrame addWebCSSBuilderFrame(QObject* view, ToolScreen* screen, WebBuilderModelBase& builder,
                                         PackToolState& pack, vantrell::VantrellDefaults& defaults,
                                         const WebCSSBuilderSetup& setup) {
    WebCSSBuilderFrame frame;
    // The code closure keeps its own copy of setup because it can run after this function has
    // returned. The pack, the defaults and the pointer behind setup.code are only referred to, so
    // they must still be alive then.
    frame.split = new WebBuilderSplit(
        setup.controlsWidth, setup.controls, setup.preview,
        [&pack, &defaults, setup](QWidget* parent) {
            auto* code = new WebCodeTabs(PackScreenParts::mainText(pack), QStringLiteral("CSS"), SyntaxLanguage::css,
                                         setup.alternatives, WebCode::storedTab(defaults, setup.codeTabKey), parent);
            if (setup.code) *setup.code = code;
            return code;
        });
    QObject::connect(frame.split, &WebBuilderSplit::previewReady, view, [ready = setup.previewReady] { ready(); });
    QObject::connect(frame.split, &WebBuilderSplit::codeReady, view, [ready = setup.codeReady] { ready(); });
    screen->addContent(frame.split, 1);

    frame.status = new WebBuilderStatus;
    screen->addContent(frame.status);

    QObject::connect(&builder, &WebBuilderModelBase::modelChanged, view, setup.modelChanged);
    QObject::connect(&builder, &WebBuilderModelBase::parseErrorChanged, view, setup.parseErrorChanged);
    QObject::connect(&pack, &PackToolState::changed, view, setup.refreshCode);
    // valueChanged reports every key, so the code is refreshed only when the stored tab itself
    // changed.
    QObject::connect(&defaults, &vantrell::VantrellDefaults::valueChanged, view,
                     [key = setup.codeTabKey, refreshCode = setup.refreshCode](const QString& changed) {
                         if (changed == key) refreshCode();
                     });
    return frame;
}

}  // namespace tinkerdesk
