#include "TinkerdeskKit/Transforms/SecureFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using testing_support::TemporaryFolder;

TEST(SecureFile, WritesPrivatelyAndReplacesTheOldFile) {
    TemporaryFolder folder;
    const auto target = folder.path() / "history.json";
    TemporaryFolder::put(target, "old content that is longer");
    ::chmod(target.c_str(), 0644);

    ASSERT_TRUE(SecureFile::write(bytesOf("new"), target).has_value());
    EXPECT_EQ(TemporaryFolder::contents(target), "new");
    EXPECT_EQ(TemporaryFolder::mode(target), 0600u);
    EXPECT_EQ(TemporaryFolder::names(folder.path()), std::vector<std::string>{"history.json"});

    ASSERT_TRUE(SecureFile::write(bytesOf(""), target).has_value());
    EXPECT_EQ(TemporaryFolder::contents(target), "");
    EXPECT_EQ(SecureFile::read(target), "");
}

TEST(SecureFile, MakesMissingFoldersOwnerOnly) {
    TemporaryFolder folder;
    const auto target = folder.path() / "a" / "b" / "c" / "recipes.json";
    const mode_t previous = ::umask(022);
    const auto written = SecureFile::write(bytesOf("{}"), target);
    ::umask(previous);
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_EQ(TemporaryFolder::contents(target), "{}");
    for (const auto& made : {folder.path() / "a", folder.path() / "a" / "b", folder.path() / "a" / "b" / "c"})
        EXPECT_EQ(TemporaryFolder::mode(made), 0700u) << made;
    EXPECT_EQ(TemporaryFolder::mode(target), 0600u);
}

TEST(SecureFile, FailedRenameLeavesNoTemporaryFile) {
    TemporaryFolder folder;
    // A folder that is not empty cannot be replaced by a file.
    const auto target = folder.path() / "recipes.json";
    std::filesystem::create_directory(target);
    TemporaryFolder::put(target / "keep", "x");

    const auto written = SecureFile::write(bytesOf("{}"), target);
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().kind, FileWriteError::Kind::writeFailed);
    EXPECT_EQ(written.error().message, "The file “recipes.json” couldn’t be saved.");
    EXPECT_EQ(TemporaryFolder::names(folder.path()), std::vector<std::string>{"recipes.json"});
    EXPECT_EQ(TemporaryFolder::contents(target / "keep"), "x");
}

TEST(SecureFile, FolderThatCannotBeMade) {
    TemporaryFolder folder;
    // A file stands where a parent folder should be.
    TemporaryFolder::put(folder.path() / "plain", "x");
    const auto written = SecureFile::write(bytesOf("{}"), folder.path() / "plain" / "sub" / "recipes.json");
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().kind, FileWriteError::Kind::folderNotCreated);
    EXPECT_EQ(TemporaryFolder::contents(folder.path() / "plain"), "x");
}

TEST(SecureFile, ReadsOnlyRegularFiles) {
    TemporaryFolder folder;
    TemporaryFolder::put(folder.path() / "f", std::string("a\0b", 3));
    EXPECT_EQ(SecureFile::read(folder.path() / "f"), std::string("a\0b", 3));
    EXPECT_EQ(SecureFile::read(folder.path() / "missing"), std::nullopt);
    EXPECT_EQ(SecureFile::read(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace tinkerdesk
