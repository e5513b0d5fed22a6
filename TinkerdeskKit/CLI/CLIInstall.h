#pragma once
// Making the command-line program reachable from a shell: a symbolic link
// named "tinkerdesk" in /usr/local/bin (administrator rights) or in
// ~/.local/bin (none, but it must be on PATH) pointing at the installed
// program, <prefix>/libexec/tinkerdesk/tinkerdesk. Decides what a link path
// holds, creates and removes the link with the user's own rights, and gives
// the two command lines to run with administrator rights otherwise.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk::CLIInstall {

inline constexpr std::string_view commandName = "tinkerdesk";
// The program relative to the installation prefix.
inline constexpr std::string_view helperSubpath = "libexec/tinkerdesk/tinkerdesk";
inline constexpr std::string_view systemDirectory = "/usr/local/bin";

// <home>/.local/bin, one slash between.
std::string userDirectory(std::string_view home);

// The file system as these operations see it; tests substitute their own.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The destination text stored in a symbolic link, not followed; nothing
    // when the path is no symbolic link or cannot be read.
    virtual std::optional<std::string> linkDestination(const std::string& path) = 0;
    // Something (a file, a folder, a link even to nothing) is at the path.
    virtual bool exists(const std::string& path) = 0;
    virtual std::error_code createFolders(const std::string& path) = 0;
    virtual std::error_code remove(const std::string& path) = 0;
    virtual std::error_code createLink(const std::string& destination, const std::string& path) = 0;
};
// The process's real file system.
FileSystem& systemFileSystem();

// A file system error (errno-style), comparable in constant expressions so
// that it can travel in Expected.
struct InstallError {
    int value = 0;
    const std::error_category* category = &std::generic_category();

    static InstallError from(std::error_code code) { return {code.value(), &code.category()}; }
    std::error_code code() const { return {value, *category}; }
    std::string message() const { return code().message(); }
    friend constexpr bool operator==(const InstallError&, const InstallError&) = default;
};

struct LinkState {
    enum class Kind { absent, installed, stale, foreign };
    Kind kind = Kind::absent;
    std::string destination;  // stale: the link's destination, absolute and standardized

    static LinkState absent() { return {Kind::absent, {}}; }
    static LinkState installed() { return {Kind::installed, {}}; }
    static LinkState stale(std::string destination) { return {Kind::stale, std::move(destination)}; }
    static LinkState foreign() { return {Kind::foreign, {}}; }
    friend bool operator==(const LinkState&, const LinkState&) = default;
};

// A leading "~" or "~/" expanded with home (when given), "." components and
// doubled or trailing slashes dropped, ".." resolved in absolute paths.
std::string standardize(std::string_view path, std::optional<std::string_view> home);

LinkState state(const std::string& linkPath, const std::string& helperPath, FileSystem& fileSystem);
// Fails with the file system's error, or std::errc::file_exists (as an InstallError) for an item
// that is not ours, which is left untouched.
Expected<void, InstallError> link(const std::string& linkPath, const std::string& helperPath,
                                     FileSystem& fileSystem);
// Removes an installed or stale link; anything else stays, without error.
Expected<void, InstallError> unlink(const std::string& linkPath, const std::string& helperPath,
                                       FileSystem& fileSystem);

std::string privilegedInstallCommand(std::string_view linkPath, std::string_view helperPath);
std::string privilegedUninstallCommand(std::string_view linkPath);

// Whether the folder is one of PATH's entries, both standardized.
bool isOnPath(std::string_view directory, std::optional<std::string_view> path,
              std::optional<std::string_view> home);

}  // namespace tinkerdesk::CLIInstall
