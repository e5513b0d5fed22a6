#pragma once
// Where a module the program opens on demand is looked for, in order: beside
// the running program, in the libexec folder beside its bin folder, where
// installing puts it, and where the build left it.

#include <filesystem>
#include <system_error>
#include <vector>

namespace tinkerdesk {

inline std::vector<std::filesystem::path> modulePlaces(const char* fileName, const char* installed,
                                                       const char* built) {
    std::vector<std::filesystem::path> places;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && program.has_parent_path()) {
        places.push_back(program.parent_path() / fileName);
        places.push_back(program.parent_path() / ".." / "libexec" / "tinkerdesk" / fileName);
    }
    places.emplace_back(installed);
    places.emplace_back(built);
    return places;
}

}  // namespace tinkerdesk
