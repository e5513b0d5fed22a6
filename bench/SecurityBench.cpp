// The security engines' costs: Base58 (quadratic in its input) at its
// largest allowed input, both ways; the goal is at most 100 ms each. A batch
// of 10,000 User-Agent lines, whose goal is at most 100 ms; MIME detection
// of typical files and of the costliest case, 64 KiB of text; and searches
// of the HTTP reference, which runs on every keystroke.

#include <benchmark/benchmark.h>

#include <string>

#include "TinkerdeskKit/Security/BaseNCodec.h"
#include "TinkerdeskKit/Security/HTTPReference.h"
#include "TinkerdeskKit/Security/MIMETool.h"
#include "TinkerdeskKit/Security/UserAgentParser.h"
#include "TinkerdeskKit/Support/RandomGenerator.h"

namespace {

using namespace tinkerdesk;

const Bytes& largestBase58Input() {
    static const Bytes bytes = [] {
        SeededGenerator random(3);
        Bytes out(BaseNCodec::base58MaxBytes);
        for (auto& b : out) b = static_cast<Byte>(random.next() >> 56);
        return out;
    }();
    return bytes;
}

void BM_Base58EncodeMax(benchmark::State& state) {
    const Bytes& bytes = largestBase58Input();
    for (auto _ : state) benchmark::DoNotOptimize(BaseNCodec::base58Encode(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Base58EncodeMax)->Unit(benchmark::kMillisecond);

void BM_Base58DecodeMax(benchmark::State& state) {
    const std::string text = BaseNCodec::base58Encode(largestBase58Input()).value();
    for (auto _ : state) benchmark::DoNotOptimize(BaseNCodec::decode(text, BaseNEncoding::base58));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largestBase58Input().size()));
}
BENCHMARK(BM_Base58DecodeMax)->Unit(benchmark::kMillisecond);

// A log's worth of headers: browsers on every platform, bots and clients.
const std::string& userAgentBatch() {
    static const std::string text = [] {
        const char* const agents[] = {
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 "
            "Safari/537.36",
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 "
            "Safari/537.36 Edg/124.0.2478.51",
            "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:125.0) Gecko/20100101 Firefox/125.0",
            "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) "
            "Version/17.4.1 Safari/605.1.15",
            "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
            "Version/17.4 Mobile/15E148 Safari/604.1",
            "Mozilla/5.0 (Linux; Android 14; SM-S918B) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/124.0.6367.82 Mobile Safari/537.36",
            "Mozilla/5.0 (Linux; Android 13; SAMSUNG SM-X700) AppleWebKit/537.36 (KHTML, like Gecko) "
            "SamsungBrowser/24.0 Chrome/117.0.0.0 Safari/537.36",
            "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)",
            "Mozilla/5.0 (Linux; Android 6.0.1; Nexus 5X Build/MMB29P) AppleWebKit/537.36 (KHTML, like Gecko) "
            "Chrome/124.0.6367.91 Mobile Safari/537.36 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)",
            "curl/8.4.0",
            "python-requests/2.31.0",
            "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0.0.0 Safari/537.36",
        };
        std::string out;
        for (int i = 0; i < 10000; ++i) {
            out += agents[i % std::size(agents)];
            out += '\n';
        }
        return out;
    }();
    return text;
}

void BM_UserAgentBatch10000(benchmark::State& state) {
    const std::string& text = userAgentBatch();
    for (auto _ : state) benchmark::DoNotOptimize(UserAgentParser::parseBatch(text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * 10000));
}
BENCHMARK(BM_UserAgentBatch10000)->Unit(benchmark::kMillisecond);

// One long line whose every word names an HTTP library where none can be:
// inside a comment, with a version of two parts, or before a browser token.
// Each word is weighed and turned down; the line is 600,000 to 1,400,000 bytes.
void BM_UserAgentLongLineOfRefusedClients(benchmark::State& state) {
    static constexpr const char* words[] = {"(ruby ", "Java/A/1 ", "ruby Chrome/1 "};
    std::string line;
    for (int i = 0; i < 100'000; ++i) line += words[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(UserAgentParser::parse(line));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
    state.SetLabel(words[state.range(0)]);
}
BENCHMARK(BM_UserAgentLongLineOfRefusedClients)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The leading bytes of typical files, each judged in turn.
void BM_MIMEDetectTypical(benchmark::State& state) {
    using namespace std::string_literals;
    std::vector<Bytes> files = {
        toBytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s), toBytes("\xFF\xD8\xFF\xE0\0\x10JFIF"s),
        toBytes("%PDF-1.7\n"s), toBytes("PK\x03\x04\x14\0\0\0\0\0"s + std::string(22, '\0') + "word/document.xml"),
        toBytes("\0\0\0\x20" "ftypisom\0\0\0\0isomiso2avc1mp41"s), toBytes("\x7F" "ELF\x02\x01\x01"s + std::string(60, '\0')),
    };
    // A 64 KiB binary file that matches nothing, read to the end by the
    // searches of the container sniffers.
    Bytes noise(MIMETool::detectionLimit);
    SeededGenerator random(5);
    for (Byte& b : noise) b = static_cast<Byte>(random.next() >> 56);
    noise[0] = 0x00;
    noise[1] = 0x9E;
    files.push_back(std::move(noise));
    for (auto _ : state)
        for (const Bytes& file : files) benchmark::DoNotOptimize(MIMETool::detect(file));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
}
BENCHMARK(BM_MIMEDetectTypical)->Unit(benchmark::kMicrosecond);

// 64 KiB of UTF-8 text: every byte is checked before it is called text.
void BM_MIMEDetectText64K(benchmark::State& state) {
    std::string text;
    while (text.size() < MIMETool::detectionLimit) text += "Grüße aus Köln, the quick brown fox. ";
    text.resize(MIMETool::detectionLimit);
    const Bytes bytes = toBytes(text);
    for (auto _ : state) benchmark::DoNotOptimize(MIMETool::detect(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MIMEDetectText64K)->Unit(benchmark::kMicrosecond);

void BM_HTTPSearch(benchmark::State& state) {
    const char* const queries[] = {"", "4", "404", "5xx", "redirect", "content", "cors", "cache"};
    for (auto _ : state)
        for (const char* q : queries) {
            benchmark::DoNotOptimize(HTTPReference::searchStatusCodes(q));
            benchmark::DoNotOptimize(HTTPReference::searchHeaders(q));
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(queries) * 2));
}
BENCHMARK(BM_HTTPSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
