/*
 * Builds the data folder's paths purely by joining names; the overload without parameters collects
 * the environment's values and passes them to the one that applies the rules.
 */
#include "TinkerdeskKit/CLI/TinkerdeskPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "TinkerdeskKit/Transforms/RecipeStore.h"

namespace tinkerdesk::TinkerdeskPaths {

std::filesystem::path supportDirectory(std::optional<std::string_view> xdgDataHome, std::string_view home) {
    std::filesystem::path base;
    if (xdgDataHome && !xdgDataHome->empty() && xdgDataHome->front() == '/') {
        base = std::filesystem::path(*xdgDataHome);
    } else {
        base = std::filesystem::path(home) / ".local" / "share";
    }
    // The empty last component adds the closing slash: "/data" gives "/data/Tinkerdesk/".
    return base / "Tinkerdesk" / "";
}

std::filesystem::path supportDirectory() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string home;
    // An empty HOME counts as unset. The password entry lies in storage a later lookup may
    // overwrite, so its directory is copied into home.
    if (const char* value = std::getenv("HOME"); value && *value) {
        home = value;
    } else if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    return supportDirectory(data ? std::optional<std::string_view>(data) : std::nullopt, home);
}

std::filesystem::path recipesFile(const std::filesystem::path& supportDirectory) {
    return supportDirectory / RecipeStore::fileName;
}

std::filesystem::path scriptsDirectory(const std::filesystem::path& supportDirectory) {
    return supportDirectory / "scripts" / "";
}

}  // namespace tinkerdesk::TinkerdeskPaths
