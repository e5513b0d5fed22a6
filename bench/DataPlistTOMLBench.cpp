// The TOML and property-list converters over generated 20 MB inputs: TOML →
// JSON and JSON → TOML; binary property lists read (bytes → value) and
// written (value → bytes); XML property lists both ways through the
// converter; and the time to refuse a binary list whose shared objects stand
// for 2^40 values.
//
// With TINKERDESK_TOML_FILE or TINKERDESK_BPLIST_FILE set, the File
// benchmarks use those files instead (bench/plist_toml_compare.sh uses them).
//
// "peak_x_input" is the most heap live at once during one call, the input
// included, as a multiple of the input's size (for the binary writer, of the
// list it writes; the value it writes from is not counted).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#define TINKERDESK_BENCH_COUNT_HEAP
#include "bench/BenchSupport.h"

#include "TinkerdeskKit/DataPack/PlistBinaryReader.h"
#include "TinkerdeskKit/DataPack/PlistBinaryWriter.h"
#include "TinkerdeskKit/DataPack/PlistJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLJSONConverter.h"
#include "TinkerdeskKit/DataPack/TOMLParser.h"

using namespace tinkerdesk;

namespace {

using BenchSupport::HeapWatch;
using BenchSupport::readFile;

// An object holding one array of records, about targetBytes of compact JSON.
std::string generateJSON(std::size_t targetBytes) {
    std::string out = "{\"records\":[";
    std::uint32_t seed = 2024;
    const auto next = [&seed] { return BenchSupport::nextRandom(seed); };
    static const char* cities[] = {"Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis"};
    for (int k = 0; out.size() < targetBytes; ++k) {
        if (k > 0) out += ",";
        out += "{\"id\":" + std::to_string(k) + ",\"name\":\"User " + std::to_string(next() % 100000) +
               "\",\"email\":\"user" + std::to_string(next() % 100000) + "@example.com\",\"active\":" +
               (next() % 2 ? "true" : "false") + ",\"score\":" + std::to_string(next() % 1000) + "." +
               std::to_string(next() % 100 + 1) + ",\"city\":\"" + cities[next() % 8] +
               "\",\"tags\":[\"red\",\"blue\"],\"address\":{\"street\":\"" + std::to_string(next() % 999) +
               " Main St\",\"zip\":\"0" + std::to_string(next() % 9999) +
               "\"},\"note\":\"Lorem ipsum: dolor sit amet # not a comment\"}";
    }
    out += "]}";
    return out;
}

const std::string& json20() {
    static const std::string text = generateJSON(20'000'000);
    return text;
}

const JSONValue& value20() {
    static const JSONValue value = DataConversion::parseJSONInput(json20());
    return value;
}

// TOML and binary texts of about 20 MB: the record count is scaled from the
// size of the 20 MB JSON's own form.
const std::string& toml20() {
    static const std::string text = [] {
        const std::string first = TOMLJSONConverter::writeDocument(value20()).text;
        const double scale = 20'000'000.0 / static_cast<double>(first.size());
        return TOMLJSONConverter::writeDocument(
                   DataConversion::parseJSONInput(generateJSON(static_cast<std::size_t>(20'000'000 * scale))))
            .text;
    }();
    return text;
}

const Bytes& binary20() {
    static const Bytes bytes = [] {
        std::int64_t dropped = 0;
        const Bytes first = PlistBinaryWriter::encode(value20(), false, dropped);
        const double scale = 20'000'000.0 / static_cast<double>(first.size());
        return PlistBinaryWriter::encode(
            DataConversion::parseJSONInput(generateJSON(static_cast<std::size_t>(20'000'000 * scale))), false,
            dropped);
    }();
    return bytes;
}

void convert(benchmark::State& state, const std::string& input, DataDirection direction, bool toml,
             PlistJSONOptions plistOptions = {}) {
    double peak = 0;
    for (auto _ : state) {
        const HeapWatch watch;
        DataConversion result = toml ? TOMLJSONConverter::convert(input, direction)
                                     : PlistJSONConverter::convert(input, direction, plistOptions);
        peak = std::max(peak, HeapWatch::peak());
        if (result.error) state.SkipWithError(result.error->message.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    BenchSupport::reportPeak(state, peak, input.size());
}

void BM_TOMLToJSON(benchmark::State& state) { convert(state, toml20(), DataDirection::forward, true); }
BENCHMARK(BM_TOMLToJSON)->Unit(benchmark::kMillisecond);

void BM_JSONToTOML(benchmark::State& state) { convert(state, json20(), DataDirection::reverse, true); }
BENCHMARK(BM_JSONToTOML)->Unit(benchmark::kMillisecond);

void readBinary(benchmark::State& state, ByteView bytes) {
    double peak = 0;
    for (auto _ : state) {
        const HeapWatch watch;
        JSONValue value = PlistBinaryReader(bytes).read();
        peak = std::max(peak, HeapWatch::peak());
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    BenchSupport::reportPeak(state, peak, bytes.size());
}

void BM_PlistBinaryRead(benchmark::State& state) { readBinary(state, binary20()); }
BENCHMARK(BM_PlistBinaryRead)->Unit(benchmark::kMillisecond);

// Output bytes per second: the written list is the 20 MB side.
void BM_PlistBinaryWrite(benchmark::State& state) {
    const JSONValue value = PlistBinaryReader(binary20()).read();
    double peak = 0;
    for (auto _ : state) {
        std::int64_t dropped = 0;
        const HeapWatch watch;
        Bytes bytes = PlistBinaryWriter::encode(value, false, dropped);
        peak = std::max(peak, HeapWatch::peak());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * binary20().size()));
    BenchSupport::reportPeak(state, peak, binary20().size());
}
BENCHMARK(BM_PlistBinaryWrite)->Unit(benchmark::kMillisecond);

// The whole forward conversion of the binary list's Base64 text to JSON.
void BM_PlistBase64ToJSON(benchmark::State& state) {
    static const std::string base64 = PlistJSONConverter::base64Lines(binary20());
    convert(state, base64, DataDirection::forward, false);
}
BENCHMARK(BM_PlistBase64ToJSON)->Unit(benchmark::kMillisecond);

void BM_JSONToPlistBase64(benchmark::State& state) {
    PlistJSONOptions options;
    options.output = PlistOutputFormat::binaryBase64;
    convert(state, json20(), DataDirection::reverse, false, options);
}
BENCHMARK(BM_JSONToPlistBase64)->Unit(benchmark::kMillisecond);

void BM_PlistXMLToJSON(benchmark::State& state) {
    static const std::string xml = [] {
        const std::string first = PlistJSONConverter::convert(json20(), DataDirection::reverse, {}).output;
        const double scale = 20'000'000.0 / static_cast<double>(first.size());
        return PlistJSONConverter::convert(generateJSON(static_cast<std::size_t>(20'000'000 * scale)),
                                           DataDirection::reverse, {})
            .output;
    }();
    convert(state, xml, DataDirection::forward, false);
}
BENCHMARK(BM_PlistXMLToJSON)->Unit(benchmark::kMillisecond);

void BM_JSONToPlistXML(benchmark::State& state) { convert(state, json20(), DataDirection::reverse, false); }
BENCHMARK(BM_JSONToPlistXML)->Unit(benchmark::kMillisecond);

void BM_PlistSharedObjectBombRefused(benchmark::State& state) {
    // Object k is an array holding object k + 1 twice.
    Bytes bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    for (int k = 0; k < 40; ++k) {
        offsets.push_back(bytes.size());
        bytes.insert(bytes.end(), {0xA2, static_cast<Byte>(k + 1), static_cast<Byte>(k + 1)});
    }
    offsets.push_back(bytes.size());
    bytes.insert(bytes.end(), {0x10, 0x01});
    const std::uint64_t table = bytes.size();
    for (const auto offset : offsets) PlistBinaryWriter::bigEndian(bytes, offset, 1);
    bytes.insert(bytes.end(), 6, 0);
    bytes.insert(bytes.end(), {1, 1});
    PlistBinaryWriter::bigEndian(bytes, offsets.size(), 8);
    PlistBinaryWriter::bigEndian(bytes, 0, 8);
    PlistBinaryWriter::bigEndian(bytes, table, 8);
    const std::string base64 = PlistJSONConverter::base64Lines(bytes);
    for (auto _ : state) {
        DataConversion result = PlistJSONConverter::convert(base64, DataDirection::forward, {});
        if (!result.error) state.SkipWithError("the bomb was read");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PlistSharedObjectBombRefused)->Unit(benchmark::kMillisecond);

// Writes the generated 20 MB TOML and binary lists to the files named by
// TINKERDESK_TOML_OUT and TINKERDESK_BPLIST_OUT, for the comparison script.
void BM_WriteSamples(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (const char* path = std::getenv("TINKERDESK_TOML_OUT")) std::ofstream(path, std::ios::binary) << toml20();
    if (const char* path = std::getenv("TINKERDESK_BPLIST_OUT"))
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(binary20().data()), static_cast<std::streamsize>(binary20().size()));
}
BENCHMARK(BM_WriteSamples)->Iterations(1);

void BM_FileTOMLToJSON(benchmark::State& state) {
    static const std::string toml = readFile("TINKERDESK_TOML_FILE");
    if (toml.empty()) return state.SkipWithError("TINKERDESK_TOML_FILE is not set");
    convert(state, toml, DataDirection::forward, true);
}
BENCHMARK(BM_FileTOMLToJSON)->Unit(benchmark::kMillisecond);

void BM_FilePlistBinaryRead(benchmark::State& state) {
    static const std::string bytes = readFile("TINKERDESK_BPLIST_FILE");
    if (bytes.empty()) return state.SkipWithError("TINKERDESK_BPLIST_FILE is not set");
    readBinary(state, bytesOf(bytes));
}
BENCHMARK(BM_FilePlistBinaryRead)->Unit(benchmark::kMillisecond);

void BM_FilePlistBinaryWrite(benchmark::State& state) {
    static const std::string bytes = readFile("TINKERDESK_BPLIST_FILE");
    if (bytes.empty()) return state.SkipWithError("TINKERDESK_BPLIST_FILE is not set");
    const JSONValue value = PlistBinaryReader(bytesOf(bytes)).read();
    for (auto _ : state) {
        std::int64_t dropped = 0;
        Bytes written = PlistBinaryWriter::encode(value, false, dropped);
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FilePlistBinaryWrite)->Unit(benchmark::kMillisecond);

}  // namespace
