#include "Tinkerdesk/Core/UserScriptService.h"

#include <QPointer>
#include <QThreadPool>

#include <utility>

#include "Tinkerdesk/Core/WorkQueues.h"
#include "Tinkerdesk/Core/ScriptsFolder.h"
#include "Tinkerdesk/Core/SettingsStore.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

namespace tinkerdesk {

namespace {

// One thread for script loads, so that the last reload asked for is the
// last one published.
QThreadPool& scriptsQueue() {
    static QThreadPool* pool = makeSerialQueue(QStringLiteral("app.vantrell.tinkerdesk.scripts"));
    return *pool;
}

}  // namespace

UserScriptService::UserScriptService(const SettingsStore& store, QObject& guard, Receiver receiver)
    : store_(store), guard_(guard), receiver_(std::move(receiver)) {}

std::filesystem::path UserScriptService::scriptsFolder() const {
    return effectiveScriptsFolder(store_.defaults(), store_.supportFolder());
}

ScriptStepRunner UserScriptService::userScriptRunner() const {
    return ScriptLibrary::makeUserScriptRunner(scriptsFolder());
}

ScriptStepRunner UserScriptService::userScriptRunner(const CancellationToken& token) const {
    return ScriptLibrary::makeUserScriptRunner(scriptsFolder(), token);
}

Expected<std::string, std::string> UserScriptService::runUserScript(std::string_view name,
                                                                    std::string_view input) const {
    return userScriptRunner()(name, input);
}

void UserScriptService::reloadScripts() {
    // Resolved here: the settings store is not read off the GUI thread.
    const bool usesDefault = !configuredScriptsFolder(store_.defaults());
    const std::filesystem::path folder = scriptsFolder();
    QPointer<QObject> guard(&guard_);
    // The receiver is copied: the service goes with its guard.
    scriptsQueue().start([guard, receiver = receiver_, folder, usesDefault] {
        // A folder that cannot be made or written still loads (empty).
        if (usesDefault) (void)ScriptLibrary::installSamples(folder);
        std::vector<UserScript> loaded = ScriptLibrary::load(folder);
        onGuiThread([guard, receiver, loaded = std::move(loaded)]() mutable {
            if (guard && receiver) receiver(std::move(loaded));
        });
    });
}

void UserScriptService::waitForScriptLoads() { scriptsQueue().waitForDone(); }

}  // namespace tinkerdesk
