/*
 * Works out the scripts folder anew on each call: the stored path is taken when it names an
 * existing directory, else "scripts" under the support folder. The overloads that take no store or
 * folder fill in the standard ones and hand over, so the choice itself is made in one place.
 */
#include "Tinkerdesk/Core/ScriptsFolder.h"

#include "Tinkerdesk/Foundation/StoredValues.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

std::optional<std::filesystem::path> configuredScriptsFolder(const vantrell::VantrellDefaults& defaults) {
    const std::optional<std::string> stored = storedText(defaults, scriptsFolderKey);
    if (!stored || stored->empty()) return std::nullopt;
    const std::filesystem::path folder(*stored);
    std::error_code error;
    // With an error_code the check returns false instead of throwing, so a missing path, a plain
    // file or a failed lookup all lead to the default folder.
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    return folder;
}

std::optional<std::filesystem::path> configuredScriptsFolder() {
    return configuredScriptsFolder(vantrell::VantrellDefaults::standard());
}

std::filesystem::path defaultScriptsFolder(const std::filesystem::path& supportFolder) {
    return supportFolder / "scripts";
}

std::filesystem::path defaultScriptsFolder() { return defaultScriptsFolder(applicationSupportFolder()); }

std::filesystem::path effectiveScriptsFolder(const vantrell::VantrellDefaults& defaults,
                                             const std::filesystem::path& supportFolder) {
    if (std::optional<std::filesystem::path> configured = configuredScriptsFolder(defaults)) return *configured;
    return defaultScriptsFolder(supportFolder);
}

std::filesystem::path effectiveScriptsFolder() {
    return effectiveScriptsFolder(vantrell::VantrellDefaults::standard(), applicationSupportFolder());
}

QUrl userScriptFileURL(const UserScript& script, const std::filesystem::path& folder) {
    return QUrl::fromLocalFile(QString::fromStdString((folder / script.id).string()));
}

// The folder is resolved at the time of the call; pass it explicitly when it must match the one a
// script was loaded from.
QUrl userScriptFileURL(const UserScript& script) { return userScriptFileURL(script, effectiveScriptsFolder()); }

}  // namespace tinkerdesk
