// Speed of our DEFLATE decoder and encoder over 64 MB of generated JSON-like
// records (what pasted data tends to look like): inflate of the gzip form
// (MB/s of output) and deflate of the raw text (MB/s of input, and ratio),
// whole and in short pieces, where the tables' setup weighs most.
// bench/gzip_compare.sh times the encoder against gzip -6 and gzip -1 as
// whole processes.
//
// To compare with the system's gzip on the same data, set
// DEFLATE_BENCH_GZIP_FILE to a path; the compressed input is written there
// once, for `time gzip -dc PATH >/dev/null`.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Encoding/GzipTool.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t inputSize = 64u << 20;

Bytes generateRecords(std::size_t size) {
    static constexpr std::string_view words[] = {
        "account", "active",  "address", "amount",  "balance", "billing", "cancel",  "checkout", "city",
        "comment", "country", "created", "currency", "customer", "delivery", "discount", "email",   "expired",
        "invoice", "item",    "label",   "message", "order",   "payment", "pending", "product",  "profile",
        "quantity", "refund", "region",  "review",  "shipped", "status",  "street",  "total",    "updated"};
    constexpr std::size_t wordCount = sizeof words / sizeof words[0];
    std::uint64_t state = 0x243F6A8885A308D3ull;
    const auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    std::string out;
    out.reserve(size + 1024);
    for (std::uint64_t id = 100000; out.size() < size; ++id) {
        out += "{\"id\":";
        out += std::to_string(id);
        out += ",\"customer\":\"user";
        out += std::to_string(next() % 50000);
        out += "@example.com\",\"status\":\"";
        out += words[next() % wordCount];
        out += "\",\"amount\":";
        out += std::to_string(next() % 100000);
        out += '.';
        out += std::to_string(10 + next() % 90);
        out += ",\"created\":\"2024-";
        out += std::to_string(10 + next() % 3);
        out += '-';
        out += std::to_string(10 + next() % 19);
        out += "T";
        out += std::to_string(10 + next() % 14);
        out += ":";
        out += std::to_string(10 + next() % 50);
        out += ":00Z\",\"note\":\"";
        const std::uint64_t noteWords = 3 + next() % 8;
        for (std::uint64_t w = 0; w < noteWords; ++w) {
            if (w > 0) out += ' ';
            out += words[next() % wordCount];
        }
        out += "\",\"items\":[";
        const std::uint64_t items = 1 + next() % 4;
        for (std::uint64_t i = 0; i < items; ++i) {
            if (i > 0) out += ',';
            out += "{\"sku\":\"SKU-";
            out += std::to_string(next() % 10000);
            out += "\",\"qty\":";
            out += std::to_string(1 + next() % 9);
            out += '}';
        }
        out += "]}\n";
    }
    out.resize(size);
    return toBytes(out);
}

const Bytes& records() {
    static const Bytes data = generateRecords(inputSize);
    return data;
}

const Bytes& gzipped() {
    static const Bytes data = [] {
        Bytes compressed = GzipTool::compress(records(), CompressionFormat::gzip);
        if (const char* path = std::getenv("DEFLATE_BENCH_GZIP_FILE")) {
            if (std::FILE* file = std::fopen(path, "wb")) {
                std::fwrite(compressed.data(), 1, compressed.size(), file);
                std::fclose(file);
            }
        }
        return compressed;
    }();
    return data;
}

void BM_InflateGzip(benchmark::State& state) {
    const Bytes& input = gzipped();
    std::size_t produced = 0;
    for (auto _ : state) {
        auto result = GzipTool::decompress(input, GzipTool::maxOutput);
        if (!result) {
            state.SkipWithError(result.error().message.c_str());
            return;
        }
        produced = result->bytes.size();
        benchmark::DoNotOptimize(result->bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * produced));
    state.counters["compressedMB"] = static_cast<double>(input.size()) / 1e6;
}
BENCHMARK(BM_InflateGzip)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DeflateRaw(benchmark::State& state) {
    const Bytes& input = records();
    std::size_t compressed = 0;
    for (auto _ : state) {
        const Bytes output = GzipTool::compress(input, CompressionFormat::deflate);
        compressed = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
    state.counters["ratio"] = static_cast<double>(input.size()) / static_cast<double>(compressed);
}
BENCHMARK(BM_DeflateRaw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DeflateShort(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const ByteView input(records().data(), size);
    std::size_t compressed = 0;
    for (auto _ : state) {
        const Bytes output = GzipTool::compress(input, CompressionFormat::deflate);
        compressed = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["ratio"] = static_cast<double>(size) / static_cast<double>(compressed);
}
BENCHMARK(BM_DeflateShort)->Arg(100)->Arg(4 << 10)->Arg(256 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace
