/*
 * Checks how the command line link is classified, created, removed and described in shell
 * commands. Each fixture test works in its own temporary folder that plays the file system root,
 * so real links are made without touching the system. A path can be absent, installed, stale or
 * foreign, and that state decides what link() and unlink() may do: they replace or remove a stale
 * link but leave a foreign item alone. The remaining tests compare plain strings and need no
 * files.
 */
#include "TinkerdeskKit/CLI/CLIInstall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../Transforms/TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using testing_support::TemporaryFolder;
using CLIInstall::LinkState;
namespace fs = std::filesystem;

class CLIInstallTests : public ::testing::Test {
protected:
    std::string root() const { return folder_.path().string(); }
    // These tests put no file at this path, so the links to it dangle. The states must therefore
    // come from comparing paths, not from opening the target.
    std::string helper() const { return root() + "/usr/libexec/tinkerdesk/tinkerdesk"; }
    std::string linkPath() const { return root() + "/usr/local/bin/tinkerdesk"; }
    // create_symlink throws if something is already at the link path, so callers remove the
    // previous item first. The target need not exist.
    void makeLink(const std::string& destination) {
        fs::create_directories(fs::path(linkPath()).parent_path());
        fs::create_symlink(destination, linkPath());
    }
    LinkState state(const std::string& helperPath) {
        return CLIInstall::state(linkPath(), helperPath, CLIInstall::systemFileSystem());
    }
    TemporaryFolder folder_;
};

TEST_F(CLIInstallTests, States) {
    EXPECT_EQ(state(helper()), LinkState::absent());
    // Creates a folder at the link path itself, along with its parents. A folder, like the plain
    // file written below, counts as foreign because it is not a link.
    fs::create_directories(linkPath());
    EXPECT_EQ(state(helper()), LinkState::foreign());
    fs::remove(linkPath());
    std::ofstream(linkPath()) << "#!/bin/sh\n";
    EXPECT_EQ(state(helper()), LinkState::foreign());
    fs::remove(linkPath());

    // Both sides are normalised before they are compared, so doubled slashes, "." and ".." or a
    // trailing slash do not matter. A relative target starts at the link's folder: from
    // usr/local/bin, three steps up reach the root, which gives
    // root/old/libexec/tinkerdesk/tinkerdesk. A link elsewhere is stale when it ends in
    // libexec/tinkerdesk/tinkerdesk and foreign otherwise, and letter case counts.
    struct Case {
        std::string destination;
        std::string helperPath;
        LinkState expected;
    };
    const std::vector<Case> cases = {
        {helper(), helper(), LinkState::installed()},
        {"../../libexec/tinkerdesk/tinkerdesk", helper(), LinkState::installed()},  // relative to the link's folder
        {helper(), root() + "/usr//libexec/./tinkerdesk/tinkerdesk", LinkState::installed()},
        {root() + "//usr/libexec/tinkerdesk/../tinkerdesk/tinkerdesk/", helper(), LinkState::installed()},
        {"/opt/old//libexec/tinkerdesk/tinkerdesk", helper(), LinkState::stale("/opt/old/libexec/tinkerdesk/tinkerdesk")},
        {"../../../old/libexec/tinkerdesk/tinkerdesk", helper(),
         LinkState::stale(root() + "/old/libexec/tinkerdesk/tinkerdesk")},
        {"/usr/bin/true", helper(), LinkState::foreign()},
        {"/opt/Tinkerdesk/tinkerdesk", helper(), LinkState::foreign()},
        {"/opt/libexec/tinkerdesk/Tinkerdesk", helper(), LinkState::foreign()},
    };
    for (const Case& c : cases) {
        makeLink(c.destination);
        EXPECT_EQ(state(c.helperPath), c.expected) << c.destination;
        // Removes the link and not its target, which clears the path for the next case.
        fs::remove(linkPath());
    }
}

TEST_F(CLIInstallTests, LinkAndUnlink) {
    CLIInstall::FileSystem& files = CLIInstall::systemFileSystem();
    // A missing parent folder is made; the destination is stored as passed in.
    const std::string passed = root() + "/usr//libexec/tinkerdesk/tinkerdesk";
    // The doubled slash in the passed path is kept in the link. It also shows that the next call
    // changes nothing, since helper() is spelt without it.
    ASSERT_TRUE(CLIInstall::link(linkPath(), passed, files));
    EXPECT_EQ(fs::read_symlink(linkPath()).string(), passed);
    EXPECT_TRUE(CLIInstall::link(linkPath(), helper(), files));  // already installed: unchanged
    EXPECT_EQ(fs::read_symlink(linkPath()).string(), passed);
    ASSERT_TRUE(CLIInstall::unlink(linkPath(), helper(), files));
    // symlink_status looks at the link itself. A plain exists() follows it and would report a
    // dangling link as missing, so the check would pass even if nothing had been removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(linkPath())));
    EXPECT_TRUE(CLIInstall::unlink(linkPath(), helper(), files));  // absent: nothing to do

    // Stale links are replaced and removed, existing or not.
    makeLink("/nonexistent/prefix/libexec/tinkerdesk/tinkerdesk");
    ASSERT_TRUE(CLIInstall::link(linkPath(), helper(), files));
    EXPECT_EQ(fs::read_symlink(linkPath()).string(), helper());
    fs::remove(linkPath());
    makeLink("/nonexistent/prefix/libexec/tinkerdesk/tinkerdesk");
    ASSERT_TRUE(CLIInstall::unlink(linkPath(), helper(), files));
    EXPECT_FALSE(fs::exists(fs::symlink_status(linkPath())));

    // Foreign items are left untouched.
    makeLink("/usr/bin/true");
    // Refusing a foreign item is an error for link(), because the command would not be installed.
    // For unlink() it counts as success, since there is no link of this program to remove.
    const auto refused = CLIInstall::link(linkPath(), helper(), files);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code(), std::make_error_code(std::errc::file_exists));
    EXPECT_TRUE(CLIInstall::unlink(linkPath(), helper(), files));
    EXPECT_EQ(fs::read_symlink(linkPath()).string(), "/usr/bin/true");
    fs::remove(linkPath());
    std::ofstream(linkPath()) << "mine";
    EXPECT_FALSE(CLIInstall::link(linkPath(), helper(), files));
    EXPECT_TRUE(CLIInstall::unlink(linkPath(), helper(), files));
    EXPECT_TRUE(fs::is_regular_file(linkPath()));
}

// A single quote cannot be escaped inside single quotes, so each one closes the string, adds an
// escaped quote and opens it again: o'neil becomes 'o'\''neil'. The folder for mkdir is the parent
// of the link path, and "&&" keeps ln from running if mkdir fails. With -n, ln replaces an
// existing link to a folder instead of writing inside that folder.
TEST(CLIInstallCommandTests, PrivilegedCommandsQuotePaths) {
    EXPECT_EQ(CLIInstall::privilegedInstallCommand("/usr/local/bin/tinkerdesk", "/usr/libexec/tinkerdesk/tinkerdesk"),
              "/bin/mkdir -p '/usr/local/bin' && /bin/ln -sfn '/usr/libexec/tinkerdesk/tinkerdesk' "
              "'/usr/local/bin/tinkerdesk'");
    EXPECT_EQ(CLIInstall::privilegedInstallCommand("/home/o'neil/.local/bin/tinkerdesk", "/opt/o'neil's/tinkerdesk"),
              "/bin/mkdir -p '/home/o'\\''neil/.local/bin' && /bin/ln -sfn '/opt/o'\\''neil'\\''s/tinkerdesk' "
              "'/home/o'\\''neil/.local/bin/tinkerdesk'");
    EXPECT_EQ(CLIInstall::privilegedUninstallCommand("/usr/local/bin/tinkerdesk"), "/bin/rm -f '/usr/local/bin/tinkerdesk'");
    EXPECT_EQ(CLIInstall::privilegedUninstallCommand("/home/o'neil/.local/bin/tinkerdesk"),
              "/bin/rm -f '/home/o'\\''neil/.local/bin/tinkerdesk'");
}

TEST(CLIInstallCommandTests, DirectoriesAndPath) {
    EXPECT_EQ(CLIInstall::userDirectory("/home/me"), "/home/me/.local/bin");
    EXPECT_EQ(CLIInstall::userDirectory("/home/me/"), "/home/me/.local/bin");
    const std::string_view home = "/home/me";
    // Each entry is normalised and must then equal the folder as a whole: the parent ".local" and
    // the longer "bin2" do not match. A relative ".local/bin" is not resolved against the home
    // folder. An absent variable, an empty one and one with nothing but colons hold no match.
    const std::vector<std::pair<std::optional<std::string_view>, bool>> cases = {
        {"/usr/bin:/home/me/.local/bin/", true},
        {"/usr/bin:~/.local/bin", true},
        {"/home/me//.local/./bin", true},
        {"/home/me/x/../.local/bin:/usr/bin", true},
        {"/usr/bin:/home/me/.local", false},
        {"/home/me/.local/bin2", false},
        {".local/bin", false},
        {std::nullopt, false},
        {"", false},
        {":::", false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(CLIInstall::isOnPath("/home/me/.local/bin", path, home), expected) << path.value_or("(absent)");
    }
    // The folder argument is normalised in the same way as the entries.
    EXPECT_TRUE(CLIInstall::isOnPath("~/.local/bin/", "/home/me/.local/bin", home));
}

// In an absolute path, ".." above the root is dropped: "/a/../../b" loses "a", has nothing left
// for the second ".." and ends as "/b". A relative path keeps its "..", and a tilde is expanded
// when it stands alone or before a slash, not before a user name.
TEST(CLIInstallCommandTests, Standardize) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/a//b/./c/", "/a/b/c"}, {"/a/../../b", "/b"}, {"/", "/"}, {"//", "/"},
        {"a/../b", "a/../b"},     {"~/x", "/home/me/x"}, {"~", "/home/me"}, {"~other/x", "~other/x"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(CLIInstall::standardize(path, "/home/me"), expected) << path;
}

}  // namespace
}  // namespace tinkerdesk
