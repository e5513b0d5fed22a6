// A small whole-process driver for timing the tool library against
// command-line tools on the same files:
//   ToolDriver base64 FILE         Base64 of the file, one line, no line break
//   ToolDriver base64-decode FILE  the file's bytes back from unwrapped Base64
//   ToolDriver base64-whole FILE   as base64, but the whole file in one call
//   ToolDriver xxh64 FILE          "digest  FILE", as xxhsum -H1 prints it
//   ToolDriver diff OLD NEW        the line diff as unified text, no context
// The Base64 commands stream the file through the codec in pieces of whole
// groups (3 MiB of bytes, 4 MiB of text), as the command-line tools stream
// theirs, so both sides do the same reading, coding and writing; the
// base64-whole command holds the whole file and its text in memory instead.
//   ToolDriver json-pretty FILE    the JSON tool's pretty output (two spaces)
//   ToolDriver json-minify FILE    the JSON tool's minified output
//   ToolDriver gzip FILE           the gzip tool's compressed bytes (gzip container)
//   ToolDriver gunzip FILE         the bytes back from a gzip file, by our decoder
//   ToolDriver sort-lines FILE [descending|caseless]
//                                  the lines sorted (ascending, case-sensitive
//                                  without a mode), each ending in a line break
// The hash uses the hash tool's chunked file hashing, the diff and the JSON
// commands whole files, mapped.

#include <fcntl.h>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "MappedFile.h"
#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/Encoding/GzipTool.h"
#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/JSON/JSONFormatter.h"
#include "TinkerdeskKit/Security/AESTool.h"
#include "TinkerdeskKit/Text/DiffTool.h"
#include "TinkerdeskKit/Text/LineTool.h"

namespace {

using namespace tinkerdesk;

// Calls code on successive pieces of the file, each a multiple of unit bytes
// except the last.
template <typename Code>
bool streamFile(const char* path, std::size_t unit, Code code) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    const std::size_t pieceSize = unit << 20;
    std::string piece(pieceSize, '\0');
    bool ok = true;
    for (std::size_t got; ok && (got = std::fread(piece.data(), 1, pieceSize, file)) > 0;)
        ok = code(std::string_view(piece.data(), got));
    std::fclose(file);
    return ok;
}

// The whole file mapped read-only and populated at once (its pages are the
// page cache's own, so nothing is zeroed or copied), or read into a buffer
// that is not filled with zeros first when it cannot be mapped.
class FileBytes {
public:
    explicit FileBytes(const char* path) : mapped_(path) {
        if (mapped_.data() != nullptr) return;
        const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
            const auto size = static_cast<std::size_t>(status.st_size);
            copy_.reset(new char[size]);
            for (ssize_t n; size_ < size && (n = ::read(descriptor, copy_.get() + size_, size - size_)) > 0;)
                size_ += static_cast<std::size_t>(n);
        }
        ::close(descriptor);
    }

    std::string_view view() const noexcept {
        if (mapped_.data() != nullptr) return {reinterpret_cast<const char*>(mapped_.data()), mapped_.size()};
        return {copy_.get(), size_};
    }

private:
    MappedFile mapped_;
    std::unique_ptr<char[]> copy_;
    std::size_t size_ = 0;
};

void write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

int usage() {
    std::fputs("usage: ToolDriver base64|base64-whole|base64-decode|xxh64|json-pretty|json-minify|gzip|gunzip FILE"
               " | diff OLD NEW"
               " | aes-openssl FILE PASSPHRASE-FILE | sort-lines FILE [descending|caseless]\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string_view command = argv[1];
    if (command == "base64") {
        return streamFile(argv[2], 3, [](std::string_view piece) {
                   write(Base64Tool::encode(bytesOf(piece)));
                   return true;
               })
                   ? 0
                   : 1;
    }
    if (command == "base64-whole") {
        // The input mapped, as an editor's buffer already in memory would be:
        // the figure is the encoder's and its output string's, not a read.
        const FileBytes file(argv[2]);
        write(Base64Tool::encode(bytesOf(file.view())));
        return 0;
    }
    if (command == "gzip") {
        // The whole file mapped, compressed in one call as the gzip tool's
        // compress does with its input, and the member written out.
        const FileBytes file(argv[2]);
        const Bytes member = GzipTool::compress(bytesOf(file.view()), CompressionFormat::gzip);
        std::fwrite(member.data(), 1, member.size(), stdout);
        return 0;
    }
    if (command == "gunzip") {
        // The whole member decoded by our own decoder, with no output limit.
        const FileBytes file(argv[2]);
        const auto decoded = GzipTool::decompress(bytesOf(file.view()), std::numeric_limits<std::int64_t>::max());
        if (!decoded) {
            std::fprintf(stderr, "%s\n", decoded.error().message.c_str());
            return 1;
        }
        std::fwrite(decoded->bytes.data(), 1, decoded->bytes.size(), stdout);
        return 0;
    }
    if (command == "aes-openssl" && argc >= 4) {
        // openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256 -a, and its closing line break.
        const FileBytes file(argv[2]);
        const FileBytes passphrase(argv[3]);
        const auto sealed =
            AESTool::encryptOpenSSL(file.view(), passphrase.view(), {OpenSSLKeyDerivation::pbkdf2, 10'000});
        if (!sealed) return 1;
        write(*sealed);
        write("\n");
        return 0;
    }
    if (command == "sort-lines") {
        // Ascending and case-sensitive unless a mode follows the file
        // ("descending" or "caseless"); the lines end with a line break
        // each, as sort(1) writes them.
        const FileBytes file(argv[2]);
        const std::string_view mode = argc >= 4 ? argv[3] : "";
        if (!mode.empty() && mode != "descending" && mode != "caseless") return usage();
        const LineOperation operation = mode == "descending" ? LineOperation::sortDescending : LineOperation::sortAscending;
        write(LineTool::apply(operation, file.view(), mode != "caseless"));
        write("\n");
        return 0;
    }
    if (command == "base64-decode") {
        return streamFile(argv[2], 4, [](std::string_view piece) {
                   const auto bytes = Base64Tool::decodeData(piece);
                   if (bytes) std::fwrite(bytes->data(), 1, bytes->size(), stdout);
                   return bytes.has_value();
               })
                   ? 0
                   : 1;
    }
    if (command == "xxh64") {
        const auto digest = HashTool::hashFile(argv[2], HashAlgorithm::xxhash64);
        if (!digest) return 1;
        write(HashTool::hex(*digest) + "  " + argv[2] + "\n");
        return 0;
    }
    if (command == "diff" && argc >= 4) {
        // The diff's large blocks (the key table, the hashes, the line list)
        // live one after another. Left to the allocator's defaults each one
        // is a fresh mapping, given back when freed, and every page of the
        // next one faults again; kept in the heap, a freed block's pages are
        // reused (measured: 7,930 page faults down to 7,120 on the 1 %-replaced
        // pair of diff_compare.sh).
        ::mallopt(M_MMAP_THRESHOLD, 256 << 20);
        ::mallopt(M_TRIM_THRESHOLD, 256 << 20);
        // The texts are the page cache's own pages, mapped, and the result's
        // lines view them: nothing is copied out of the kernel or zeroed
        // first (measured: 6,540 page faults down to 4,150 on the same pair).
        const FileBytes oldText(argv[2]);
        const FileBytes newText(argv[3]);
        // Only the text is wanted, so it is written from the edit script: no
        // result lines, rows or hunks (100,000 lines of a file with one edit
        // are 7.6 MB of them) are made, faulted in and freed.
        const std::string unified =
            DiffTool::unifiedDiff(oldText.view(), newText.view(), DiffOptions{}, argv[2], argv[3], 0);
        write(unified);
        std::fflush(stdout);
        return unified.empty() ? 0 : 1;
    }
    if (command == "json-pretty" || command == "json-minify") {
        // A process that runs once touches each page of its tree and text
        // only a few times, so large pages do not pay for themselves: on a
        // machine whose free memory is in small pieces, each fresh one has
        // to be gathered by compaction and cleared whole before the first
        // byte lands (measured: the 64 MB pretty-print right after a run of
        // node took 0.43 s with them, 0.30 s without; the kernel's clearing
        // of large pages was 40 % of the profile). The library still asks
        // for them, for the app, whose blocks are reused.
        ::prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
        JSONFormatOptions options;
        options.minify = command == "json-minify";
        const FileBytes input(argv[2]);
        const JSONFormatResult result = JSONFormatter::format(input.view(), options);
        if (result.error) {
            std::fprintf(stderr, "%s\n", result.error->message.c_str());
            return 1;
        }
        write(result.output);
        // The process ends here, so the tree, the text and the mapping are
        // left to the kernel, which takes the whole address space back at
        // once, rather than walked node by node to be freed first.
        std::fflush(stdout);
        std::_Exit(std::ferror(stdout) ? 1 : 0);
    }
    return usage();
}
