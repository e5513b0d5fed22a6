/*
 * Shortens a path by comparing characters alone, without touching the file system or resolving
 * links.
 */
#include "TinkerdeskKit/Support/HomeFolderPath.h"

namespace tinkerdesk {

std::string abbreviatedHomePath(std::string_view path, std::string_view home) {
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    if (home.empty() || home == "/") return std::string(path);
    if (path == home) return "~";
    // The size test comes first so that path[home.size()] stays in bounds.
    if (path.size() > home.size() && path.starts_with(home) && path[home.size()] == '/')
        return "~" + std::string(path.substr(home.size()));
    return std::string(path);
}

}  // namespace tinkerdesk
