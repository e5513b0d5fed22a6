#include "Tinkerdesk/CommandBar/CommandBarRun.h"

#include <QCoreApplication>
#include <QTimer>

#include "Tinkerdesk/CommandBar/CommandBarResults.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/FileOpening/FileOpenRouting.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"

namespace tinkerdesk {

namespace {

template <class F, class... Args>
void call(const F& function, Args&&... args) {
    if (function) function(std::forward<Args>(args)...);
}

void runOnClipboard(const CommandBarWindowActions& window, const CommandBarServices& services,
                    const std::vector<PipelineStep>& steps, const std::string& name) {
    if (!services.runRecipe) return;
    const auto run = [run = services.runRecipe, steps, name](const std::optional<QString>& text) {
        run(steps, name, text ? text->toStdString() : std::string());
    };
    if (window.readClipboard) window.readClipboard(run);
    else run(std::nullopt);
}

void runAction(const std::string& name, const CommandBarWindowActions& window, const CommandBarServices& services) {
    namespace A = CommandBarResults::ActionName;
    // The file panels open once the bar has gone, on the next turn.
    auto later = [&window](const std::function<void()>& effect) {
        if (!effect) return;
        if (window.nextTurn) window.nextTurn(effect);
        else effect();
    };
    if (name == A::clipboard) call(services.checkClipboard, true);
    else if (name == A::instant) call(services.instantReplace);
    else if (name == A::quick) call(services.showQuickPanel);
    else if (name == A::overlay) call(services.toggleOverlay);
    else if (name == A::open) later(window.openFile);
    else if (name == A::save) later(window.saveFile);
    else if (name == A::manage) call(services.showManageTools);
    else if (name == A::window) call(window.openMainWindow);
    else if (name == A::home) call(window.navigateHome);
    else if (name == A::scripts) {
        if (services.scriptsFolder && services.openFolder) services.openFolder(services.scriptsFolder());
    } else call(window.historyAction, name);
}

}  // namespace

CommandBarWindowActions CommandBarWindowActions::standard(ToolNavigator& navigator, std::function<void(Tool)> selectTool,
                                                          std::function<void(Tool)> openInNewWindow) {
    ToolNavigator* to = &navigator;
    CommandBarWindowActions actions;
    actions.selectTool = std::move(selectTool);
    actions.openInNewWindow = std::move(openInNewWindow);
    actions.openMainWindow = [to] { to->openNewMainWindow(); };
    actions.navigateHome = [to] { to->navigateHome(); };
    actions.openWithInput = [to](Tool tool, const QString& input) { to->open(tool, input, true); };
    actions.openFile = [] { EditorFileCommands::openIntoFocusedEditor(); };
    actions.saveFile = [] { EditorFileCommands::saveFocusedEditor(); };
    actions.readClipboard = [](std::function<void(std::optional<QString>)> take) {
        Pasteboard::readStringThen(QClipboard::Clipboard, QCoreApplication::instance(), std::move(take));
    };
    actions.nextTurn = [](std::function<void()> effect) {
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(effect));
    };
    return actions;
}

void runCommandBarItem(const CommandBarItem& item, CommandBarModifiers modifiers,
                       const CommandBarWindowActions& window, const CommandBarServices& services) {
    std::visit(
        [&](const auto& payload) {
            using Payload = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Tool>) {
                if (modifiers.alt) call(window.openInNewWindow, payload);
                else call(window.selectTool, payload);
            } else if constexpr (std::is_same_v<Payload, CommandBarItem::Action>) {
                runAction(payload.name, window, services);
            } else if constexpr (std::is_same_v<Payload, Recipe>) {
                runOnClipboard(window, services, payload.steps, payload.name);
            } else if constexpr (std::is_same_v<Payload, TransformID>) {
                runOnClipboard(window, services, {PipelineStep(UUID::random(), payload, std::nullopt, {})},
                               std::string(title(payload)));
            } else if constexpr (std::is_same_v<Payload, UserScript>) {
                call(services.runOrOpenScript, payload, modifiers);
            } else if constexpr (std::is_same_v<Payload, DataQueryMatch>) {
                call(window.openWithInput, payload.tool(), QString::fromStdString(payload.detection.text));
                call(window.selectTool, payload.tool());
            }
        },
        item.kind);
}

}  // namespace tinkerdesk
