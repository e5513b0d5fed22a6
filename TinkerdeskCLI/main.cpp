// The `tinkerdesk` program: a thin host around TinkerdeskCLI::run. It supplies
// standard input (absent on a terminal), files, the saved recipes, the clock
// and the version, writes both returned texts byte for byte and exits with
// the returned status.

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "TinkerdeskKit/CLI/TinkerdeskCLI.h"
#include "TinkerdeskKit/CLI/TinkerdeskPaths.h"
#include "TinkerdeskKit/Platform/Memory.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"
#include "TinkerdeskKit/Transforms/RecipeStore.h"

#ifndef TINKERDESK_VERSION
#define TINKERDESK_VERSION "0.0"
#endif

using namespace tinkerdesk;

namespace {

// Reads at most CLIEnvironment::inputLimit + 1 bytes: enough to tell that an
// input is over the limit without waiting for an endless pipe to end. Room
// for all of it is made at once: for a file its size and one byte more, for
// a pipe or a device the most that is ever read, whose pages cost nothing
// until a read writes them. Grown by doubling instead, the string held its
// old and its new buffer at once and left the old ones' pages in the heap:
// 200 MB piped in peaked at 2.8 times that.
bool readBounded(int descriptor, std::string& out, std::size_t sizeHint = 0) {
    const std::size_t most = static_cast<std::size_t>(CLIEnvironment::inputLimit) + 1;
    try {
        out.reserve(sizeHint > 0 ? std::min(most, sizeHint + 1) : most);
    } catch (const std::bad_alloc&) {
        // A system that commits every page it lends: grown as it comes.
    }
    // Each read's room is cleared first (std::string has no uninitialised
    // resize), so an unsized read asks for pieces that the reads fill: a
    // pipe hands over 64 KiB at a time, a device as much as it is asked.
    std::size_t chunk = 1 << 16;
    while (out.size() < most) {
        const std::size_t start = out.size();
        const std::size_t room = out.capacity() - start;
        std::size_t piece = sizeHint > 0 && room > 0 ? room : chunk;
        // A few bytes first, so the long reads land on a cache line (where
        // they fit the room already made, so the string stays where it is).
        if (const std::size_t lined = Memory::readLengthToLine(out.data() + start, piece); lined <= room) piece = lined;
        out.resize(std::min(most, start + piece));
        const ssize_t got = ::read(descriptor, out.data() + start, out.size() - start);
        if (got < 0 && errno == EINTR) {
            out.resize(start);
            continue;
        }
        if (got <= 0) {
            out.resize(start);
            return got == 0;
        }
        out.resize(start + static_cast<std::size_t>(got));
        if (piece == chunk && static_cast<std::size_t>(got) == piece && chunk < (std::size_t{1} << 24)) chunk *= 2;
    }
    return true;
}

// Hands the descriptor's bytes to consume a piece at a time, stopping after
// CLIEnvironment::inputLimit + 1 bytes like readBounded; the count read, or
// nothing on a read error (errno tells which). The pieces are small enough
// to be still in the processor's cache when consume reads them (a 1 MiB
// piece is not: hashing a file ran at 1.25 times openssl dgst's time).
std::optional<std::int64_t> streamBounded(int descriptor, const CLIEnvironment::PieceConsumer& consume) {
    const std::int64_t most = CLIEnvironment::inputLimit + 1;
    constexpr std::size_t bufferSize = std::size_t{64} << 10;
    static const Memory::LineBuffer buffer = Memory::lineBuffer(bufferSize);
    char* const bytes = reinterpret_cast<char*>(buffer.get());
    std::int64_t total = 0;
    while (total < most) {
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(most - total, bufferSize));
        const ssize_t got = ::read(descriptor, bytes, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        consume(std::string_view(bytes, static_cast<std::size_t>(got)));
        total += got;
    }
    return total;
}

bool writeAll(int descriptor, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(descriptor, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // A command's large blocks (the input, its lines, the sort's entries, the
    // result) follow one another. Left to the allocator's defaults each is a
    // fresh mapping, unmapped when freed, and every page of the next one
    // faults again; kept in the heap, the freed blocks' pages are reused. The
    // process ends after one command, so nothing is held for long (measured
    // on a 2 MB sort-lines: 3,690 page faults down to 2,850, 41 ms to 34 ms).
    ::mallopt(M_MMAP_THRESHOLD, 256 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);

    CLIEnvironment environment;
    environment.readStdin = []() -> std::optional<std::string> {
        if (::isatty(STDIN_FILENO)) return std::nullopt;
        std::string bytes;
        if (!readBounded(STDIN_FILENO, bytes)) return std::nullopt;
        return bytes;
    };
    environment.readFile = [](const std::string& path) -> Expected<std::string, std::string> {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return Unexpected(std::string(std::strerror(errno)));
        struct stat info {};
        const bool sized = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
        std::string bytes;
        const bool ok = readBounded(descriptor, bytes, sized ? static_cast<std::size_t>(info.st_size) : 0);
        const int error = errno;
        ::close(descriptor);
        if (!ok) return Unexpected(std::string(std::strerror(error)));
        return bytes;
    };
    environment.streamStdin =
        [](const CLIEnvironment::PieceConsumer& consume) -> std::optional<Expected<std::int64_t, std::string>> {
        if (::isatty(STDIN_FILENO)) return std::nullopt;
        const std::optional<std::int64_t> read = streamBounded(STDIN_FILENO, consume);
        if (!read) return std::nullopt;
        return *read;
    };
    environment.streamFile = [](const std::string& path,
                                const CLIEnvironment::PieceConsumer& consume) -> Expected<std::int64_t, std::string> {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return Unexpected(std::string(std::strerror(errno)));
        // Read once, front to back: the kernel may read ahead further.
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
        const std::optional<std::int64_t> read = streamBounded(descriptor, consume);
        const int error = errno;
        ::close(descriptor);
        if (!read) return Unexpected(std::string(std::strerror(error)));
        return *read;
    };
    // The list the application offers, starter recipes included, so the
    // scripts exported from it run here too.
    environment.recipes = [] { return RecipeStore::loadOffered(TinkerdeskPaths::recipesFile()); };
    // Scripts run in the helper program installed beside this one, so the
    // command line itself never loads a JavaScript engine.
    environment.script = ScriptLibrary::makeUserScriptRunner(TinkerdeskPaths::scriptsDirectory());
    environment.now = std::chrono::system_clock::now();
    environment.version = TINKERDESK_VERSION;

    const CLIOutput output = TinkerdeskCLI::run(arguments, environment);
    writeAll(STDOUT_FILENO, output.stdoutText);
    writeAll(STDERR_FILENO, output.stderrText);
    return output.exitCode;
}
