/*
 * Checks how a path turns into either a refusal or an opened file, and what reading and decoding
 * then give. Files are made in a temporary folder that belongs to the fixture and are opened with
 * the two size limits from FileImport or with small ones. Refusals are compared whole, title and
 * explanation together, so the wording is under test too. Opening, reading and decoding are
 * separate calls; a test can therefore change the file between two of them, or decode bytes that
 * were never on disk.
 */
#include "TinkerdeskKit/Files/FileLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/TinkerdeskKit/Transforms/TemporaryFolder.h"

namespace tinkerdesk {
namespace {

namespace fs = std::filesystem;
using testing_support::TemporaryFolder;

class FileLoaderTest : public ::testing::Test {
protected:
    fs::path file(const std::string& name, std::string_view content) {
        const fs::path path = folder.path() / name;
        TemporaryFolder::put(path, content);
        return path;
    }
    // A sparse file: its size is set without writing its bytes.
    fs::path sized(const std::string& name, std::uintmax_t size) {
        // resize_file needs a file that is already there, so an empty one is made first.
        const fs::path path = file(name, "");
        fs::resize_file(path, size);
        return path;
    }
    // An ASSERT can't be used in a function that returns a value. If the file opens after all, the
    // EXPECT records the failure and a default FileRefusal is returned, because the opening then
    // holds no error to read.
    static FileRefusal refusalOf(const fs::path& path) {
        auto opening = FileLoader::open(path, FileImport::confirmBytes, FileImport::maximumBytes);
        EXPECT_FALSE(opening.has_value()) << path;
        return opening ? FileRefusal{} : opening.error();
    }

    TemporaryFolder folder;
};

TEST_F(FileLoaderTest, ReadsASmallFileWithoutAsking) {
    const fs::path path = file("notes.txt", "caf\xC3\xA9\n");
    auto opening = FileLoader::open(path, FileImport::confirmBytes, FileImport::maximumBytes);
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->name(), "notes.txt");
    // The text is 6 bytes long, far below the size from which a confirmation is asked for.
    EXPECT_EQ(opening->confirmation(), std::nullopt);
    const auto data = opening->read();
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(toText(*data), "caf\xC3\xA9\n");
    const LoadedFile loaded = FileLoader::loaded(*data, path);
    EXPECT_EQ(loaded.content, FileImport::Content(FileImport::TextContent{"caf\xC3\xA9\n", FileImport::Encoding::utf8}));
}

TEST_F(FileLoaderTest, LoadedFilePassesTheExtensionToDecoding) {
    // No file of this name is created: the bytes are given and the path only supplies its
    // extension. The character 0 is byte 0x30, which also starts a DER sequence, so with the
    // extension CER, in either case, the text counts as a certificate.
    const LoadedFile der = FileLoader::loaded(toBytes("0 text"), folder.path() / "site.CER");
    EXPECT_EQ(der.content, FileImport::Content(FileImport::BinaryKind::certificate()));
    EXPECT_EQ(der.data, toBytes("0 text"));
}

TEST_F(FileLoaderTest, RefusesFoldersAlsoThroughALinkByTheLinksName) {
    const fs::path inner = folder.path() / "inner";
    fs::create_directory(inner);
    EXPECT_EQ(refusalOf(inner), (FileRefusal{"\u201Cinner\u201D is a folder", "Choose a file instead."}));
    const fs::path link = folder.path() / "shortcut";
    fs::create_directory_symlink(inner, link);
    // The title names the link and not its target, since the link is what was chosen.
    EXPECT_EQ(refusalOf(link), (FileRefusal{"\u201Cshortcut\u201D is a folder", "Choose a file instead."}));
}

TEST_F(FileLoaderTest, FollowsALinkToAFile) {
    const fs::path target = file("data.json", "{}");
    const fs::path link = folder.path() / "link.json";
    fs::create_symlink(target, link);
    auto opening = FileLoader::open(link, FileImport::confirmBytes, FileImport::maximumBytes);
    ASSERT_TRUE(opening.has_value());
    EXPECT_EQ(opening->name(), "link.json");
    EXPECT_EQ(toText(opening->read().value()), "{}");
}

TEST_F(FileLoaderTest, RefusesANamedPipeWithoutBlocking) {
    const fs::path pipe = folder.path() / "queue";
    // Nobody opens the writing end. An ordinary blocking open for reading would wait here for a
    // writer, and the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(refusalOf(pipe),
              (FileRefusal{"Can't open \u201Cqueue\u201D", "It isn't a regular file (a pipe, socket or device)."}));
}

TEST_F(FileLoaderTest, RefusesAMissingFileWithTheSystemsReason) {
    EXPECT_EQ(refusalOf(folder.path() / "gone.txt"),
              (FileRefusal{"Can't open \u201Cgone.txt\u201D", FileAccess::errorText(ENOENT)}));
}

// The superuser reads every file, so as the superuser the check runs in a
// child process that has given up its rights.
bool holdsWithoutPrivileges(const std::function<bool()>& check) {
    // An ordinary user is already subject to file permissions, so no child is needed.
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        // The group goes first: once setuid has given up the superuser's rights, setgid would be
        // refused. The child leaves through _exit, so it neither runs the parent's exit handlers
        // nor writes out its copy of buffered output.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    // Exit code 1 (the check failed), 2 (the rights couldn't be dropped) and an end by a signal
    // all come out as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FileLoaderTest, RefusesAnUnreadableFile) {
    const fs::path path = file("secret.txt", "x");
    fs::permissions(path, fs::perms::none);
    // Other users need the execute bit on the folder to reach the file in it. With it, the refusal
    // comes from the file's own permissions.
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const FileRefusal expected{"Can't open \u201Csecret.txt\u201D", FileAccess::errorText(EACCES)};
    // The check returns a bool because a failed expectation inside the child process would not be
    // counted in the parent.
    EXPECT_TRUE(holdsWithoutPrivileges([&] {
        const auto opening = FileLoader::open(path, FileImport::confirmBytes, FileImport::maximumBytes);
        return !opening.has_value() && opening.error() == expected;
    }));
}

TEST_F(FileLoaderTest, RefusesAFilePastTheLimitBeforeReading) {
    const fs::path path = sized("huge.log", 256'000'001);
    EXPECT_EQ(refusalOf(path), (FileRefusal{"Can't open \u201Chuge.log\u201D", "File is 256,000,001 bytes \u2014 the limit is 256,000,000 bytes."}));
}

TEST_F(FileLoaderTest, AsksAboveTheThresholdUpToTheLimit) {
    // The two ends of the range that asks: the first size above the threshold and the limit
    // itself, which is still accepted.
    for (const std::uintmax_t size : {50'000'001u, 256'000'000u}) {
        const fs::path path = sized("big.log", size);
        const auto opening = FileLoader::open(path, FileImport::confirmBytes, FileImport::maximumBytes);
        ASSERT_TRUE(opening.has_value()) << size;
        ASSERT_TRUE(opening->confirmation().has_value()) << size;
        EXPECT_EQ(opening->confirmation()->text, "Open \u201Cbig.log\u201D?");
        EXPECT_EQ(opening->confirmation()->informativeText,
                  "This file is " + FileImport::sizeString(static_cast<std::int64_t>(size)) +
                      ". Large files can make the editor slow.");
        EXPECT_EQ(opening->confirmation()->button, "Open");
    }
    // Exactly 50,000,000 bytes is not above the threshold, so nothing is asked.
    const auto atThreshold = FileLoader::open(sized("edge.log", 50'000'000), FileImport::confirmBytes, FileImport::maximumBytes);
    ASSERT_TRUE(atThreshold.has_value());
    EXPECT_EQ(atThreshold->confirmation(), std::nullopt);
}

TEST_F(FileLoaderTest, RefusesAFileThatGrewPastTheLimitAfterOpening) {
    const fs::path path = file("growing.log", "0123456789");
    // With a limit of 10, the 10 bytes just fit and opening succeeds. The threshold of 100 plays
    // no part.
    auto opening = FileLoader::open(path, 100, 10);
    ASSERT_TRUE(opening.has_value());
    // The stream is a temporary, closed at the end of this statement, so all 20 bytes are in the
    // file before read checks the size again.
    std::ofstream(path, std::ios::app) << "0123456789";
    const auto data = opening->read();
    ASSERT_FALSE(data.has_value());
    EXPECT_EQ(data.error(), (FileRefusal{"Can't open \u201Cgrowing.log\u201D", "File is 20 bytes \u2014 the limit is 10 bytes."}));
}

}  // namespace
}  // namespace tinkerdesk
