#pragma once
// What require() in a user script loads: one of seven built-in modules
// (under their own "@tinkerdesk/" names or the names scripts written for
// Boop use, "@boop/…"), or a .js file inside the scripts folder.

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptTypes.h"

namespace tinkerdesk::ScriptModules {

struct Source {
    std::string key;   // the cache identity: "@tinkerdesk/<name>" or the file's resolved path
    std::string code;
    friend bool operator==(const Source&, const Source&) = default;
};

inline constexpr std::uint64_t maxModuleBytes = 2'097'152;

inline constexpr std::array<std::string_view, 7> builtInNames{
    "@tinkerdesk/base64", "@tinkerdesk/case", "@tinkerdesk/csv", "@tinkerdesk/format",
    "@tinkerdesk/hashes", "@tinkerdesk/html", "@tinkerdesk/yaml"};

// Accepted name (lower case, without ".js") → built-in name.
const std::map<std::string, std::string, std::less<>>& aliases();

// Built-in name ("base64") → its JavaScript text.
const std::map<std::string, std::string_view, std::less<>>& builtInSources();

Expected<Source, ScriptError> resolve(std::string_view name,
                                      const std::optional<std::filesystem::path>& scriptsDirectory);

}  // namespace tinkerdesk::ScriptModules
