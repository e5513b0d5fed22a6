#pragma once
// The one rule for where user scripts live, used by every part of the
// application that loads, runs, creates or shows them: the folder the user
// chose under "scriptsFolderPath" while it is an existing directory, else
// "scripts" in the support folder. Nothing caches the answer, so a folder
// that comes or goes is noticed at the next use. The rule reads the settings
// store, which is GUI-thread only (one QSettings object is not safe across
// threads): background work is handed the folder resolved here.

#include <QString>
#include <QUrl>

#include <filesystem>
#include <optional>

#include "TinkerdeskKit/Scripts/UserScript.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// The setting: a plain absolute path; empty (or missing) means the default.
inline const QString scriptsFolderKey = QStringLiteral("scriptsFolderPath");

// The stored folder when the text is not empty and names an existing
// directory as it stands ("~" is not expanded), else nothing.
std::optional<std::filesystem::path> configuredScriptsFolder(const vantrell::VantrellDefaults& defaults);
std::optional<std::filesystem::path> configuredScriptsFolder();

// "scripts" in the given support folder.
std::filesystem::path defaultScriptsFolder(const std::filesystem::path& supportFolder);
// The same in applicationSupportFolder().
std::filesystem::path defaultScriptsFolder();

// The configured folder, else the default one. Not created here.
std::filesystem::path effectiveScriptsFolder(const vantrell::VantrellDefaults& defaults,
                                             const std::filesystem::path& supportFolder);
// Over the standard store and applicationSupportFolder().
std::filesystem::path effectiveScriptsFolder();

// The file of a script loaded from the folder (its id is its file name).
QUrl userScriptFileURL(const UserScript& script, const std::filesystem::path& folder);
QUrl userScriptFileURL(const UserScript& script);

}  // namespace tinkerdesk
