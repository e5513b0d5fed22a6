/*
 * Pins down what SecureFile::write and SecureFile::read do on a real file system. Each test sets
 * up its state in its own TemporaryFolder, makes its calls, then inspects the disk through the
 * folder's static helpers, so a result that merely reports success is not enough to pass. The
 * write tests cover replacement, missing parents, the umask, links and two kinds of failure. The
 * read tests cover embedded zero bytes, paths that are not regular files, and a pipe that could
 * block.
 */
#include "TinkerdeskKit/Transforms/SecureFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using testing_support::TemporaryFolder;

TEST(SecureFile, WritesPrivatelyAndReplacesTheOldFile) {
    TemporaryFolder folder;
    const auto target = folder.path() / "history.json";
    // Longer than the new text on purpose: overwriting in place without truncating would leave a
    // tail of the old content behind.
    TemporaryFolder::put(target, "old content that is longer");
    ::chmod(target.c_str(), 0644);

    ASSERT_TRUE(SecureFile::write(bytesOf("new"), target).has_value());
    EXPECT_EQ(TemporaryFolder::contents(target), "new");
    EXPECT_EQ(TemporaryFolder::mode(target), 0600u);
    // An exact listing, so a leftover temporary file under another name fails the test too.
    EXPECT_EQ(TemporaryFolder::names(folder.path()), std::vector<std::string>{"history.json"});

    // An empty file reads back as an empty string, which is distinct from the nullopt given for a
    // missing file.
    ASSERT_TRUE(SecureFile::write(bytesOf(""), target).has_value());
    EXPECT_EQ(TemporaryFolder::contents(target), "");
    EXPECT_EQ(SecureFile::read(target), "");
}

TEST(SecureFile, MakesMissingFoldersOwnerOnly) {
    TemporaryFolder folder;
    const auto target = folder.path() / "a" / "b" / "c" / "recipes.json";
    // With 022 a folder made with mode 0777 would end up 0755, so finding 0700 shows that the
    // umask is not what decides. The umask belongs to the whole process, hence it is put back
    // before an assertion can leave the test.
    const mode_t previous = ::umask(022);
    const auto written = SecureFile::write(bytesOf("{}"), target);
    ::umask(previous);
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_EQ(TemporaryFolder::contents(target), "{}");
    for (const auto& made : {folder.path() / "a", folder.path() / "a" / "b", folder.path() / "a" / "b" / "c"})
        EXPECT_EQ(TemporaryFolder::mode(made), 0700u) << made;
    EXPECT_EQ(TemporaryFolder::mode(target), 0600u);
}

TEST(SecureFile, FileIsPrivateWhateverTheUmask) {
    TemporaryFolder folder;
    const auto target = folder.path() / "recipes.json";
    // A umask that would leave the owner only reading.
    const mode_t previous = ::umask(0377);
    // Creating a file with mode 0600 under this umask gives 0600 & ~0377 = 0400, so the expected
    // 0600 needs the mode to be set apart from creation.
    const auto written = SecureFile::write(bytesOf("{}"), target);
    ::umask(previous);
    ASSERT_TRUE(written.has_value()) << written.error().message;
    EXPECT_EQ(TemporaryFolder::mode(target), 0600u);
}

TEST(SecureFile, LinkAtTheTargetIsReplacedNotFollowed) {
    TemporaryFolder folder;
    const auto elsewhere = folder.path() / "elsewhere";
    TemporaryFolder::put(elsewhere, "theirs");
    ::chmod(elsewhere.c_str(), 0644);
    const auto target = folder.path() / "recipes.json";
    // Following the link would show up in either of two ways: "theirs" would be overwritten, or a
    // mode change would turn 0644 into 0600. Both are checked below.
    std::filesystem::create_symlink(elsewhere, target);

    ASSERT_TRUE(SecureFile::write(bytesOf("mine"), target).has_value());
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(TemporaryFolder::contents(target), "mine");
    EXPECT_EQ(TemporaryFolder::contents(elsewhere), "theirs");
    EXPECT_EQ(TemporaryFolder::mode(elsewhere), 0644u);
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
    // The message carries just the last path component, not the folder it is in.
    EXPECT_EQ(written.error().message, "The file “recipes.json” couldn’t be saved.");
    EXPECT_EQ(TemporaryFolder::names(folder.path()), std::vector<std::string>{"recipes.json"});
    EXPECT_EQ(TemporaryFolder::contents(target / "keep"), "x");
}

TEST(SecureFile, FolderThatCannotBeMade) {
    TemporaryFolder folder;
    // A file stands where a parent folder should be.
    TemporaryFolder::put(folder.path() / "plain", "x");
    // "sub" cannot be created below a regular file, so the failure comes before there is a place
    // to write to and has its own kind.
    const auto written = SecureFile::write(bytesOf("{}"), folder.path() / "plain" / "sub" / "recipes.json");
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error().kind, FileWriteError::Kind::folderNotCreated);
    EXPECT_EQ(TemporaryFolder::contents(folder.path() / "plain"), "x");
}

TEST(SecureFile, ReadsOnlyRegularFiles) {
    TemporaryFolder folder;
    // The length is passed because a string built from the bare literal would stop at the zero
    // byte.
    TemporaryFolder::put(folder.path() / "f", std::string("a\0b", 3));
    EXPECT_EQ(SecureFile::read(folder.path() / "f"), std::string("a\0b", 3));
    EXPECT_EQ(SecureFile::read(folder.path() / "missing"), std::nullopt);
    EXPECT_EQ(SecureFile::read(folder.path()), std::nullopt);
}

TEST(SecureFile, NamedPipeIsRefusedWithoutWaitingForAWriter) {
    TemporaryFolder folder;
    const auto pipe = folder.path() / "recipes.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    // A reader that waits for a writer would never return; this watchdog
    // plays the writer once, after a second, to end such a wait and to tell.
    std::atomic<bool> finished = false;
    std::atomic<bool> readerWaited = false;
    // The lambda uses the locals by reference, so the thread has to be joined before they go out
    // of scope. No ASSERT may stand in between: returning with a joinable std::thread ends the
    // process.
    std::thread watchdog([&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        for (int attempt = 0; attempt < 50 && !finished; ++attempt) {
            // Opening for writing without blocking succeeds only while a reader has the pipe open.
            if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                // Closing this end gives the waiting reader end of file, so a blocking read shows
                // as a failed expectation rather than a hung test.
                readerWaited = true;
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const std::optional<std::string> content = SecureFile::read(pipe);
    finished = true;
    watchdog.join();
    EXPECT_EQ(content, std::nullopt);
    EXPECT_FALSE(readerWaited);
}

}  // namespace
}  // namespace tinkerdesk
