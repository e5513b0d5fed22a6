/*
 * Installs and removes the symbolic link that puts the command line program in a folder of the
 * user's choice. Everything turns on state(), which sorts what is at the link's path into absent,
 * installed, stale or foreign; link and unlink act on that answer and leave a foreign item alone.
 * Paths are compared as text after standardize, which never looks at the disk. Disk access goes
 * through the FileSystem the caller passes in, with systemFileSystem as the real one. The
 * privileged functions only build shell text and run nothing.
 */
#include "TinkerdeskKit/CLI/CLIInstall.h"

#include <filesystem>
#include <vector>

#include "TinkerdeskKit/CLI/IntegrationKit.h"

namespace tinkerdesk::CLIInstall {

namespace {

// A link into some other installation of the program (an older prefix, a
// moved build tree) is ours to replace.
constexpr std::string_view programSuffix = "/libexec/tinkerdesk/tinkerdesk";

// Puts exactly one slash between the two: "/usr//" and "bin" give "/usr/bin", and the root "/"
// gives "/bin".
std::string join(std::string_view folder, std::string_view component) {
    std::string out(folder);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    if (out.empty() || out.back() != '/') out += '/';
    out += component;
    return out;
}

// Works on the standardized path, so a trailing slash does not count as a component: "/a/b/" gives
// "/a". "/x" gives "/" and a bare "x" gives ".".
std::string parent(std::string_view path) {
    const std::string standardized = standardize(path, std::nullopt);
    const std::size_t slash = standardized.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return standardized.substr(0, slash);
}

class RealFileSystem final : public FileSystem {
public:
    // Gives the destination as stored in the link, which may be relative. A path that is missing,
    // unreadable or not a link gives nothing.
    std::optional<std::string> linkDestination(const std::string& path) override {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return std::nullopt;
        const std::filesystem::path destination = std::filesystem::read_symlink(path, error);
        if (error) return std::nullopt;
        return destination.string();
    }
    bool exists(const std::string& path) override {
        std::error_code error;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // existing and its path as taken.
        return std::filesystem::exists(std::filesystem::symlink_status(path, error));
    }
    std::error_code createFolders(const std::string& path) override {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        return error;
    }
    std::error_code remove(const std::string& path) override {
        std::error_code error;
        // Removes a link and not its target; a path that is already gone is not an error.
        std::filesystem::remove(path, error);
        return error;
    }
    std::error_code createLink(const std::string& destination, const std::string& path) override {
        std::error_code error;
        std::filesystem::create_symlink(destination, path, error);
        return error;
    }
};

}  // namespace

std::string userDirectory(std::string_view home) { return join(join(home, ".local"), "bin"); }

FileSystem& systemFileSystem() {
    static RealFileSystem fileSystem;
    return fileSystem;
}

// Tidies a path by its text alone, so symbolic links inside it are not resolved. "/a/./b//../c/"
// becomes "/a/c", and "~/bin" with home "/home/me" becomes "/home/me/bin". Without a home the
// tilde stays, and "~name" is never expanded.
std::string standardize(std::string_view path, std::optional<std::string_view> home) {
    std::string expanded(path);
    if (home && (path == "~" || path.starts_with("~/"))) expanded = std::string(*home) + std::string(path.substr(1));
    const bool absolute = expanded.starts_with('/');
    std::vector<std::string> parts;
    std::size_t start = 0;
    // When no slash is left, end is the text's size and start passes it, which ends the loop after
    // the last part.
    while (start <= expanded.size()) {
        const std::size_t end = std::min(expanded.find('/', start), expanded.size());
        const std::string part = expanded.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // Above the root there is nowhere to go, so "/../a" is "/a". A relative path keeps its
        // "..", since what it would cancel is unknown.
        if (part == ".." && absolute) {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '/';
        out += parts[i];
    }
    // All parts cancelled out: "/" for an absolute path, "." for one such as "./", and an empty
    // path stays empty.
    if (out.empty()) return absolute ? "/" : std::string(path.empty() ? "" : ".");
    return out;
}

LinkState state(const std::string& linkPath, const std::string& helperPath, FileSystem& fileSystem) {
    const std::optional<std::string> stored = fileSystem.linkDestination(linkPath);
    if (!stored) return fileSystem.exists(linkPath) ? LinkState::foreign() : LinkState::absent();
    // A relative destination counts from the link's own folder, as the system reads it: "../x"
    // stored in "/opt/bin/tool" means "/opt/x".
    const std::string destination =
        standardize(stored->starts_with('/') ? *stored : join(parent(linkPath), *stored), std::nullopt);
    if (destination == standardize(helperPath, std::nullopt)) return LinkState::installed();
    // Tested after the exact match, so only a link to a different installation is called stale.
    if (destination.ends_with(programSuffix)) return LinkState::stale(destination);
    return LinkState::foreign();
}

// Succeeds without changes when the link is already right, so it can be called again. A foreign
// item is reported as an existing file.
Expected<void, InstallError> link(const std::string& linkPath, const std::string& helperPath,
                                     FileSystem& fileSystem) {
    if (const std::error_code error = fileSystem.createFolders(parent(linkPath))) return Unexpected(InstallError::from(error));
    const LinkState current = state(linkPath, helperPath, fileSystem);
    switch (current.kind) {
    case LinkState::Kind::installed:
        return {};
    case LinkState::Kind::foreign:
        return Unexpected(InstallError::from(std::make_error_code(std::errc::file_exists)));
    case LinkState::Kind::stale:
        // A symbolic link cannot be created over an existing path, so the stale one has to go
        // first.
        if (const std::error_code error = fileSystem.remove(linkPath)) return Unexpected(InstallError::from(error));
        break;
    case LinkState::Kind::absent:
        break;
    }
    if (const std::error_code error = fileSystem.createLink(helperPath, linkPath)) return Unexpected(InstallError::from(error));
    return {};
}

// Removes installed and stale links only; with an absent or foreign item it succeeds and touches
// nothing.
Expected<void, InstallError> unlink(const std::string& linkPath, const std::string& helperPath,
                                       FileSystem& fileSystem) {
    const LinkState current = state(linkPath, helperPath, fileSystem);
    if (current.kind == LinkState::Kind::installed || current.kind == LinkState::Kind::stale) {
        if (const std::error_code error = fileSystem.remove(linkPath)) return Unexpected(InstallError::from(error));
    }
    return {};
}

std::string privilegedInstallCommand(std::string_view linkPath, std::string_view helperPath) {
    // The -n matters when the path is already a link to a folder: without it, ln would follow that
    // link and put the new one inside.
    return "/bin/mkdir -p " + IntegrationKit::shellQuote(parent(linkPath)) + " && /bin/ln -sfn " +
           IntegrationKit::shellQuote(helperPath) + " " + IntegrationKit::shellQuote(linkPath);
}

std::string privilegedUninstallCommand(std::string_view linkPath) {
    return "/bin/rm -f " + IntegrationKit::shellQuote(linkPath);
}

// Standardizes both sides, so "~/bin/" and "/home/me/bin" agree when home is "/home/me". A missing
// PATH is treated as an empty one.
bool isOnPath(std::string_view directory, std::optional<std::string_view> path,
              std::optional<std::string_view> home) {
    const std::string wanted = standardize(directory, home);
    const std::string_view entries = path.value_or("");
    std::size_t start = 0;
    while (start <= entries.size()) {
        const std::size_t end = std::min(entries.find(':', start), entries.size());
        const std::string_view entry = entries.substr(start, end - start);
        start = end + 1;
        // Empty entries, as in "/bin::/usr/bin", are skipped and never match.
        if (!entry.empty() && standardize(entry, home) == wanted) return true;
    }
    return false;
}

}  // namespace tinkerdesk::CLIInstall
