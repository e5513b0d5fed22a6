// Opening a 50 MB text file, the editor's largest file without a question:
// decoding it (UTF-8, the Windows-1252 fallback after UTF-8 fails at the very
// end, unmarked UTF-16), indexing its line starts, and the whole loader path
// from a file on disk (type and size checks, one read, decoding).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TinkerdeskKit/Files/FileImport.h"
#include "TinkerdeskKit/Files/FileLoader.h"
#include "TinkerdeskKit/Files/LineStarts.h"

namespace {

using namespace tinkerdesk;

// Times decoding, line indexing and loading from disk over 50 MB inputs, one per encoding. Each
// input is a function-local static, built on first use and shared by later runs, and that first
// use comes before the timed loop, so building it is not measured. The reported rate counts the
// input's bytes, not those of the decoded text.
constexpr std::size_t size = 50'000'000;

const std::string& utf8Text() {
    static const std::string text = [] {
        std::string out;
        out.reserve(size + 128);
        while (out.size() < size) out += "{\"name\": \"Ren\xC3\xA9\", \"city\": \"Z\xC3\xBCrich\", \"count\": 12345},\n";
        // A record is 54 bytes, so 50,000,000 bytes hold 925,925 of them and the first 50 bytes of
        // one more. The cut falls among the digits of the count, not inside a two-byte character,
        // so the text stays valid UTF-8; a record of another length could move it into one.
        out.resize(size);
        out.back() = '\n';
        return out;
    }();
    return text;
}

const Bytes& latin1Bytes() {
    static const Bytes bytes = [] {
        Bytes out(size, 'a');
        for (std::size_t i = 79; i < size; i += 80) out[i] = '\n';
        // The size is a multiple of 80, so the last byte is a line break and this byte stands
        // right before it, after 49,999,998 bytes of plain ASCII.
        out[size - 2] = 0xE9;  // the one byte that is not UTF-8
        return out;
    }();
    return bytes;
}

const Bytes& utf16Bytes() {
    static const Bytes bytes = [] {
        Bytes out;
        out.reserve(size);
        const std::string_view line = "plain ASCII line saved as UTF-16\n";
        // A line takes 66 bytes, low byte first. Only whole lines go in, so the length stays even
        // and ends 50 bytes short of the size.
        while (out.size() + 2 * line.size() <= size)
            for (const char c : line) {
                out.push_back(static_cast<Byte>(c));
                out.push_back(0);
            }
        return out;
    }();
    return bytes;
}

void decode(benchmark::State& state, const Bytes& bytes) {
    for (auto _ : state) benchmark::DoNotOptimize(FileImport::decode(bytes, "txt"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The copy into Bytes is made before decode is entered and lives until it returns, so the loop
// does not pay for it.
void decodeUTF8(benchmark::State& state) { decode(state, Bytes(utf8Text().begin(), utf8Text().end())); }
void decodeWindows1252(benchmark::State& state) { decode(state, latin1Bytes()); }
void decodeUTF16(benchmark::State& state) { decode(state, utf16Bytes()); }

void lineStarts(benchmark::State& state) {
    const std::string& text = utf8Text();
    for (auto _ : state) benchmark::DoNotOptimize(LineStarts(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void loadFromDisk(benchmark::State& state) {
    // mkdtemp replaces the six X characters in place, so the string must be writable and holds the
    // real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tinkerdesk-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path path = folder / "big.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loop opens it.
    std::ofstream(path, std::ios::binary) << utf8Text();
    for (auto _ : state) {
        auto opening = FileLoader::open(path, FileImport::confirmBytes, FileImport::maximumBytes);
        if (!opening) {
            state.SkipWithError("refused");
            break;
        }
        auto data = opening->read();
        if (!data) {
            state.SkipWithError("not read");
            break;
        }
        benchmark::DoNotOptimize(FileLoader::loaded(std::move(*data), path));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * utf8Text().size()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(decodeUTF8)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeUTF16)->Unit(benchmark::kMillisecond);
BENCHMARK(lineStarts)->Unit(benchmark::kMillisecond);
BENCHMARK(loadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
