/*
 * Checks how much of a file is read for a preview and which paths may be opened at all. A file is
 * opened first, which refuses anything but a regular file, and is then read with a length chosen
 * from its reported size: up to 5,000,000 bytes it is read whole, above that only a head of
 * 262,144 bytes. The files are made in a temporary folder, and the reported size can be passed
 * separately from the real one to act out a file that changes between the two steps.
 */
#include "TinkerdeskKit/Preview/QuickLookFileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../Transforms/TemporaryFolder.h"

namespace tinkerdesk {
namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

// Bytes that differ along the file, so a read from the wrong place shows.
std::string patterned(std::size_t size) {
    std::string text(size, '\0');
    // The letters repeat every 26 bytes, and i / 251 shifts them by one every 251 bytes, so a read
    // displaced by 26 shows too: offset 0 gives 'a', offset 260 gives 'b' (1820 + 1 = 1821,
    // remainder 1).
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return text;
}

std::string textOf(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(QuickLookFileRead, ReadLength) {
    // Sizes within the limit ask for one byte more than the limit, so a file that has grown past
    // it can be noticed. Zero and negative sizes are treated the same way.
    const struct {
        std::int64_t reported;
        std::int64_t length;
    } cases[] = {{0, 5'000'001}, {-1, 5'000'001}, {5'000'000, 5'000'001}, {5'000'001, 262'144},
                 {6'000'000, 262'144}};
    for (const auto& c : cases) EXPECT_EQ(QuickLookFileRead::readLength(c.reported), c.length) << c.reported;
}

TEST(QuickLookFileRead, ReadsAtTheLimits) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const struct {
        std::size_t actual;
        std::int64_t reported;  // negative: the file's own size
        std::size_t read;
        // In each row this is the larger of the reported size and the number of bytes read.
        std::int64_t handedOn;
    } cases[] = {
        {0, -1, 0, 0},
        {1, -1, 1, 1},
        {5'000'000, -1, 5'000'000, 5'000'000},
        {5'000'001, -1, 262'144, 5'000'001},
        // A file larger than it said is read to the whole limit, and handed on
        // as long as what was read.
        {5'000'001, 10, 5'000'001, 5'000'001},
        {5'000'002, 5'000'000, 5'000'001, 5'000'001},
        // One smaller than it said keeps the reported size.
        {300'000, 6'000'000, 262'144, 6'000'000},
        {100, 200, 100, 200},
    };
    const std::string content = patterned(5'000'002);
    for (const auto& c : cases) {
        const fs::path path = folder.path() / "x.json";
        TemporaryFolder::put(path, std::string_view(content).substr(0, c.actual));
        auto file = QuickLookFileRead::open(path);
        ASSERT_TRUE(file) << file.error();
        const auto bytes = c.reported < 0 ? QuickLookFileRead::read(*file) : QuickLookFileRead::read(*file, c.reported);
        ASSERT_TRUE(bytes) << bytes.error();
        EXPECT_EQ(bytes->data.size(), c.read) << c.actual << " " << c.reported;
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
        EXPECT_TRUE(textOf(bytes->data) == content.substr(0, c.read)) << c.actual << " " << c.reported;
        EXPECT_EQ(bytes->fileSize, c.handedOn) << c.actual << " " << c.reported;
    }
}

TEST(QuickLookFileRead, RefusesWhatIsNotARegularFileWithoutWaiting) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path pipe = folder.path() / "p.json";
    // A plain open for reading on a pipe without a writer blocks, so a wrong open would hang here
    // rather than fail.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path directory = folder.path() / "x.json";
    fs::create_directory(directory);
    const fs::path zero = folder.path() / "z.json";
    fs::create_symlink("/dev/zero", zero);
    const fs::path linkToPipe = folder.path() / "l.json";
    fs::create_symlink(pipe, linkToPipe);

    for (const fs::path& path : {pipe, directory, zero, linkToPipe}) {
        const auto file = QuickLookFileRead::open(path);
        ASSERT_FALSE(file) << path;
        EXPECT_EQ(file.error(), "Only regular files can be previewed.") << path;
    }

    // A link to a regular file is followed.
    const fs::path target = folder.path() / "t.yaml";
    TemporaryFolder::put(target, "a: 1\n");
    const fs::path link = folder.path() / "link.yaml";
    fs::create_symlink(target, link);
    auto linked = QuickLookFileRead::open(link);
    ASSERT_TRUE(linked);
    EXPECT_EQ(textOf(QuickLookFileRead::read(*linked)->data), "a: 1\n");
}

TEST(QuickLookFileRead, OpeningFailuresAreTheSystemsSentences) {
    TemporaryFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const auto missing = QuickLookFileRead::open(folder.path() / "gone.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), FileAccess::errorText(ENOENT));

    // This comes after the missing-file check, which holds for the superuser as well.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not hold for the superuser";
    const fs::path locked = folder.path() / "locked.json";
    TemporaryFolder::put(locked, "{}");
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const auto unreadable = QuickLookFileRead::open(locked);
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error(), FileAccess::errorText(EACCES));
}

}  // namespace
}  // namespace tinkerdesk
