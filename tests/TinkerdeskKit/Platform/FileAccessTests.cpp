/*
 * Checks reading a file with a size hint and a maximum. The fixture makes a private folder for
 * each test, fills files with a known byte pattern and removes the folder afterwards. Reads are
 * tried with hints below, at and above the true size, to show that the hint affects the buffer but
 * not the bytes returned, while the maximum does cut.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TinkerdeskKit/Platform/FileAccess.h"

namespace {

using namespace tinkerdesk;

class FileAccessTests : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fileaccess-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs a mutable buffer, and
        // pattern holds the real path only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A file of count bytes that differ from their neighbours, so a piece
    // read twice or left out shows.
    std::filesystem::path fileOf(std::size_t count) {
        const auto path = folder_ / ("file-" + std::to_string(count));
        std::string bytes(count, '\0');
        // The i / 251 term shifts the pattern, which would otherwise repeat after 256 bytes: byte
        // 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1.
        for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the path is handed out.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(FileAccessTests, ReadGivesTheWholeFileWhateverTheHint) {
    constexpr std::size_t mebibyte = 1 << 20;
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{47}, std::size_t{65}, std::size_t{4095},
                                   std::size_t{4097}, mebibyte, mebibyte + 1, 3 * mebibyte + 12345}) {
        const auto path = fileOf(size);
        std::ifstream in(path, std::ios::binary);
        const Bytes expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // No hint, a hint that is too small (the buffer must grow), the exact size, and one that
        // promises more than the file has.
        for (const std::uint64_t hint : {std::uint64_t{0}, std::uint64_t{size / 2}, std::uint64_t{size},
                                         std::uint64_t{size + 5000}}) {
            auto file = FileAccess::ReadableFile::open(path);
            ASSERT_TRUE(file);
            // The maximum of 1 GiB lies far above the largest file, so it plays no part here.
            const auto bytes = file->read(std::uint64_t{1} << 30, hint);
            ASSERT_TRUE(bytes) << size << " bytes, hint " << hint;
            EXPECT_EQ(*bytes, expected) << size << " bytes, hint " << hint;
            if (hint == size) {
                // The hint was right: nothing is grown past it.
                EXPECT_EQ(bytes->capacity(), size) << size << " bytes";
            }
        }
    }
}

TEST_F(FileAccessTests, ReadStopsAtTheMaximum) {
    const auto path = fileOf((1 << 20) + 3000);
    // The last maximum is one byte short of the file, the closest cut there is.
    for (const std::uint64_t maximum : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5000},
                                        std::uint64_t{(1 << 20) + 2999}}) {
        // The third hint is the file's real size and exceeds the maximum; it must not let more
        // bytes through.
        for (const std::uint64_t hint : {std::uint64_t{0}, maximum, std::uint64_t{(1 << 20) + 3000}}) {
            auto file = FileAccess::ReadableFile::open(path);
            ASSERT_TRUE(file);
            const auto bytes = file->read(maximum, hint);
            ASSERT_TRUE(bytes);
            EXPECT_EQ(bytes->size(), maximum) << "hint " << hint;
        }
    }
}

}  // namespace
