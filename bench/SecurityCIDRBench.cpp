// Summarising 100,000 CIDR blocks, IPv4 and IPv6 apart, as the CIDR screen
// does with a pasted list: blocks already read, and reading plus summarising.
// With CIDR_BENCH_DATA set to a folder, the lists are also written there, one
// block a line, so that bench/cidr_compare.sh can time python's
// ipaddress.collapse_addresses on the same blocks.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TinkerdeskKit/Security/CIDRTool.h"

using namespace tinkerdesk;

namespace {

constexpr int blockCount = 100'000;

// Blocks of /24 to /32 (/120 to /128) scattered over 2^24 addresses, so that
// many overlap and touch and tens of thousands remain, as in the address
// lists of firewalls and cloud ranges.
std::vector<std::string> blockTexts(IPAddress::Version version) {
    std::vector<std::string> out;
    std::uint64_t state = version == IPAddress::Version::v4 ? 0x9E3779B97F4A7C15ull : 0xD1B54A32D192ED03ull;
    const auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < blockCount; ++i) {
        const std::uint64_t r = next();
        const int hostBits = static_cast<int>(r % 9);
        if (version == IPAddress::Version::v4) {
            const std::uint32_t address = (10u << 24) | static_cast<std::uint32_t>((r >> 8) & 0xffffff);
            out.push_back(CIDRBlock{IPAddress::v4(address), 32 - hostBits}.networkDescription());
        } else {
            const UInt128 address = (UInt128(0x20010db8) << 96) | (UInt128((r >> 8) & 0xffffff));
            out.push_back(CIDRBlock{IPAddress::v6(address), 128 - hostBits}.networkDescription());
        }
    }
    return out;
}

std::vector<CIDRBlock> parsed(const std::vector<std::string>& texts) {
    std::vector<CIDRBlock> out;
    out.reserve(texts.size());
    for (const std::string& t : texts) out.push_back(*CIDRTool::parseBlock(t));
    return out;
}

void writeData(const char* name, const std::vector<std::string>& texts) {
    const char* folder = std::getenv("CIDR_BENCH_DATA");
    if (!folder) return;
    std::ofstream out(std::string(folder) + "/" + name);
    for (const std::string& t : texts) out << t << '\n';
}

void summarize(benchmark::State& state, IPAddress::Version version) {
    const std::vector<std::string> texts = blockTexts(version);
    writeData(version == IPAddress::Version::v4 ? "v4.txt" : "v6.txt", texts);
    const std::vector<CIDRBlock> blocks = parsed(texts);
    std::size_t size = 0;
    for (auto _ : state) {
        const std::optional<std::vector<CIDRBlock>> r = CIDRTool::summarize(blocks);
        size = r->size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["blocksOut"] = static_cast<double>(size);
    state.SetItemsProcessed(state.iterations() * blockCount);
}

void readAndSummarize(benchmark::State& state, IPAddress::Version version) {
    const std::vector<std::string> texts = blockTexts(version);
    for (auto _ : state) {
        const std::optional<std::vector<CIDRBlock>> r = CIDRTool::summarize(parsed(texts));
        benchmark::DoNotOptimize(r->size());
    }
    state.SetItemsProcessed(state.iterations() * blockCount);
}

void BM_SummarizeIPv4(benchmark::State& state) { summarize(state, IPAddress::Version::v4); }
void BM_SummarizeIPv6(benchmark::State& state) { summarize(state, IPAddress::Version::v6); }
void BM_ReadAndSummarizeIPv4(benchmark::State& state) { readAndSummarize(state, IPAddress::Version::v4); }
void BM_ReadAndSummarizeIPv6(benchmark::State& state) { readAndSummarize(state, IPAddress::Version::v6); }

BENCHMARK(BM_SummarizeIPv4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummarizeIPv6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSummarizeIPv4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSummarizeIPv6)->Unit(benchmark::kMillisecond);

}  // namespace
