/*
 * Builds ZIP archives in memory and has Python's zipfile, run as a child process, list and unpack
 * them, so the writer is checked by a reader that shares no code with it. The table test turns its
 * entries into the exact text the Python script should print and compares the two as whole
 * strings, which covers entry order, names, modes, methods, sizes and data at once. That test is
 * skipped where python3 cannot import zipfile. The other test compares archives directly and needs
 * no Python.
 */
#include "TinkerdeskKit/Platform/ZipWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace tinkerdesk {
namespace {

// Python's zipfile module reads the archive back as an independent reader:
// one line per entry with its name, mode, method, size and whether the
// data and CRC check out, then the data itself as hex.
std::optional<std::string> readBack(const Bytes& archive) {
    // In the temporary folder the environment names (TMPDIR first).
    std::string pattern = (std::filesystem::temp_directory_path() / "zipwriter-XXXXXX").string();
    // mkstemp replaces the six X's in place, so it needs the string's own writable buffer;
    // afterwards pattern holds the real path. The file now exists, which reserves the name until
    // the archive is written into it.
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0) return std::nullopt;
    ::close(descriptor);
    const std::string path = pattern;
    // Quoted for the shell, whatever the folder's name holds.
    std::string quoted = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and reopens it: a'b becomes 'a'\''b'.
    for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    quoted += "'";
    // The stream is a temporary that closes at the end of this statement, so the archive is on
    // disk before Python opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(archive.data()),
                                                static_cast<std::streamsize>(archive.size()));
    // The upper 16 bits of external_attr hold the Unix mode. The script stands inside single
    // quotes, so it must contain none itself.
    const std::string command =
        "python3 -c 'import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "for i in z.infolist():\n"
        "    print(i.filename, oct(i.external_attr >> 16), i.compress_type, i.file_size, z.read(i).hex())\n"
        "' " + quoted + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    // release() gives up ownership, so the pipe is closed once and its exit status can be read
    // here.
    const int status = pipe ? ::pclose(pipe.release()) : -1;
    std::filesystem::remove(path);
    if (status != 0) return "failed: " + out;
    return out;
}

bool pythonReadsZips() {
    return std::system("python3 -c 'import zipfile' >/dev/null 2>&1") == 0;
}

std::string hex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const Byte byte : bytes) {
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

TEST(ZipWriterTests, ArchivesReadBackByAnotherReader) {
    if (!pythonReadsZips()) GTEST_SKIP() << "python3 with zipfile is the reader these archives are checked with";
    Bytes repetitive;
    for (int i = 0; i < 5000; ++i) repetitive.push_back(static_cast<Byte>("abcabd"[i % 6]));
    Bytes noise;
    // A fixed seed and wrapping 32-bit arithmetic give the same noise on every run.
    std::uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        noise.push_back(static_cast<Byte>(state >> 24));
    }
    struct Case {
        const char* what;
        std::vector<ZipWriter::Entry> entries;
        std::vector<int> methods;  // 0 stored, 8 deflated
    };
    const std::vector<Case> cases = {
        {"no entries", {}, {}},
        {"an empty file", {{"empty.txt", {}, 0644}}, {0}},
        {"short text stays stored", {{"info.plist", toBytes("<plist/>"), 0644}}, {0}},
        {"repetitive text is deflated", {{"a/b.txt", repetitive, 0644}}, {8}},
        {"noise stays stored", {{"noise.bin", noise, 0755}}, {0}},
        {"several, with a UTF-8 name",
         {{"info.plist", toBytes("<plist version=\"1.0\"/>"), 0644},
          {"ic\u00F4ne.png", repetitive, 0600},
          {"x", noise, 0755}},
         {0, 8, 0}},
    };
    for (const Case& c : cases) {
        const std::optional<Bytes> archive = ZipWriter::archive(c.entries);
        ASSERT_TRUE(archive) << c.what;
        std::string expected;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const auto& entry = c.entries[i];
            char mode[16];
            // 0100000 marks a regular file, and the prefix is written by hand to match Python's
            // oct(): 0644 becomes 0o100644.
            std::snprintf(mode, sizeof mode, "0o%o", 0100000u | entry.mode);
            expected += entry.name + " " + mode + " " + std::to_string(c.methods[i]) + " " +
                        std::to_string(entry.data.size()) + " " + hex(entry.data) + "\n";
        }
        EXPECT_EQ(readBack(*archive), expected) << c.what;
    }
}

TEST(ZipWriterTests, SameEntriesGiveSameBytesAndNamelessEntriesAreRefused) {
    const std::vector<ZipWriter::Entry> entries = {{"info.plist", toBytes("x"), 0644}};
    EXPECT_EQ(ZipWriter::archive(entries), ZipWriter::archive(entries));
    const std::vector<ZipWriter::Entry> nameless = {{"", toBytes("x"), 0644}};
    EXPECT_FALSE(ZipWriter::archive(nameless));
}

}  // namespace
}  // namespace tinkerdesk
