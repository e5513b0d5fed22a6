#pragma once
// The per-user folder the application keeps its data in, which the command
// line reads too: the saved recipes and the user scripts. Asking creates and
// checks nothing.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tinkerdesk::TinkerdeskPaths {

// $XDG_DATA_HOME/Tinkerdesk/, or <home>/.local/share/Tinkerdesk/ when
// XDG_DATA_HOME is unset, empty or relative (the base directory rules say a
// relative value is to be ignored). Ends with a slash: it names a folder.
std::filesystem::path supportDirectory(std::optional<std::string_view> xdgDataHome, std::string_view home);
// The same for this process's environment ($HOME, else the password entry).
std::filesystem::path supportDirectory();

// "recipes.json" and "scripts/" inside a support directory.
std::filesystem::path recipesFile(const std::filesystem::path& supportDirectory);
std::filesystem::path scriptsDirectory(const std::filesystem::path& supportDirectory);

inline std::filesystem::path recipesFile() { return recipesFile(supportDirectory()); }
inline std::filesystem::path scriptsDirectory() { return scriptsDirectory(supportDirectory()); }

}  // namespace tinkerdesk::TinkerdeskPaths
