/*
 * Owns one directory on disk for the lifetime of the object and offers static helpers that read,
 * write and list files by path. The helpers share no state with the object, so they work on paths
 * outside its folder too.
 */
#pragma once
// A fresh, empty folder for one test, removed with everything in it when the
// test ends.

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tinkerdesk::testing_support {

class TemporaryFolder {
public:
    TemporaryFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string. If it
        // fails, path_ stays empty and the destructor has nothing to remove.
        std::string pattern = (std::filesystem::temp_directory_path() / "tinkerdesk-test-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    // A copy would name the same folder, and the first one destroyed would delete it under the
    // other.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The names in a folder, sorted.
    static std::vector<std::string> names(const std::filesystem::path& folder) {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) out.push_back(entry.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void put(const std::filesystem::path& file, std::string_view text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    // The permission bits (rwx for owner, group, others).
    static unsigned mode(const std::filesystem::path& path) {
        struct stat info {};
        // Lies outside the 0777 range, so a path that cannot be examined never matches an expected
        // mode.
        if (::stat(path.c_str(), &info) != 0) return 0xFFFF;
        return info.st_mode & 0777;
    }

private:
    std::filesystem::path path_;
};

}  // namespace tinkerdesk::testing_support
