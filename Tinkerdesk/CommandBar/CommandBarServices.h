#pragma once
// What the command bar reaches in subsystems that are not part of the
// application yet: the user scripts and their folder, the clipboard
// integrations (instant replace, recipes on the clipboard, the quick panel,
// the compact overlay), the global hot-key registry's key texts, the
// clipboard check and the Manage Tools window. Each is a function that the
// subsystem providing it fills in, on the process's one instance, at start-up.
// A row whose service is empty is not listed, so no row of the bar does
// nothing when run.
//
// Plain C++ (no Qt), so the bar's result list is built and fuzzed without a
// display. GUI thread only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tinkerdesk/CommandBar/CommandBarItem.h"
#include "TinkerdeskKit/Scripts/UserScript.h"
#include "TinkerdeskKit/Transforms/PipelineStep.h"

namespace tinkerdesk {

// The modifiers a row was run with: Ctrl+Return (the design's Command) or
// Alt+Return (its Option); neither for a click or a plain Return.
struct CommandBarModifiers {
    bool control = false;
    bool alt = false;
    friend bool operator==(const CommandBarModifiers&, const CommandBarModifiers&) = default;
};

struct CommandBarServices {
    // --- User scripts.
    // The script rows for a query (every script for an empty one), ranked,
    // each of kind script with the id "s." + the script's id.
    std::function<std::vector<CommandBarItem>(std::string_view query)> scriptCommandItems;
    // Ctrl reveals the script's file, Alt opens it in its default
    // application, neither runs it on the focused text view.
    std::function<void(const UserScript& script, CommandBarModifiers modifiers)> runOrOpenScript;
    // The folder "Open Scripts Folder" shows (the configured one, else the
    // support folder's "scripts"), and opening it in the file manager.
    std::function<std::filesystem::path()> scriptsFolder;
    std::function<void(const std::filesystem::path& folder)> openFolder;

    // --- The clipboard integrations.
    std::function<void()> instantReplace;
    // Runs the steps on the clipboard text, replaces the clipboard with the
    // result and reports in the heads-up display.
    std::function<void(const std::vector<PipelineStep>& steps, const std::string& name, const std::string& text)>
        runRecipe;
    std::function<void()> showQuickPanel;
    // Hides the compact overlay when it is visible, else shows it.
    std::function<void()> toggleOverlay;

    // --- The global hot-key registry: the display text of the shortcut
    // recorded for a name ("instantReplace", "quickPanel"), or nothing.
    std::function<std::optional<std::string>(std::string_view name)> hotKeyText;

    // --- The application model's clipboard check, and Manage Tools.
    std::function<void(bool force)> checkClipboard;
    std::function<void()> showManageTools;

    // The process's instance; empty until the subsystems fill it.
    static CommandBarServices& shared();
};

}  // namespace tinkerdesk
