#pragma once
// The user scripts' folder, the script hook of the pipelines and the loading
// of the library. Made on the GUI thread over a settings store; the runners
// it makes never read the settings, so pool threads may call them.

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Scripts/UserScript.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Transforms/ScriptStepRunner.h"

namespace tinkerdesk {

class SettingsStore;

class UserScriptService {
public:
    // Where a loaded library goes (on the GUI thread).
    using Receiver = std::function<void(std::vector<UserScript>)>;

    // Neither is copied: both must outlive the service (the guard, a QObject
    // the receiver belongs to, drops a load that lands after it is gone).
    UserScriptService(const SettingsStore& store, QObject& guard, Receiver receiver);

    // The scripts folder in effect (effectiveScriptsFolder() over the store
    // and its support folder). GUI thread: it reads the settings.
    std::filesystem::path scriptsFolder() const;
    // The script hook every pipeline of the application is handed: runs the
    // first script of the folder whose name, or else file name, is the one
    // given, for 2 s. Made on the GUI thread over the folder resolved there;
    // the token form stops a superseded run's script and its helper.
    ScriptStepRunner userScriptRunner() const;
    ScriptStepRunner userScriptRunner(const CancellationToken& token) const;
    // One run of that hook, at once (GUI thread).
    Expected<std::string, std::string> runUserScript(std::string_view name, std::string_view input) const;
    // Loads the scripts folder off the GUI thread (writing the sample
    // scripts first when the default folder is in use) and hands the list
    // to the receiver. Loads land in call order.
    void reloadScripts();
    // Blocks until every queued script load of the process has run (tests;
    // the results still arrive through the event loop).
    static void waitForScriptLoads();

private:
    const SettingsStore& store_;
    QObject& guard_;
    Receiver receiver_;
};

}  // namespace tinkerdesk
