// User scripts: the per-run cost of a trivial script (helper, context,
// prelude, one pass) against `node -e` running the same script, the time
// limit and the memory cap as the caller sees them, the "Sort JSON Keys"
// sample over 2 MB against node, 1,000 selections over 200 KB, and loading a
// folder of 200 scripts.
//
// Goals: trivial run median <= 25 ms and <= 0.5 x node; an endless loop fails
// within 2.0-2.2 s; the memory bomb within 2.2 s with the caller's resident
// size growing by less than 10 MB and no helper (but the one kept ready) or
// thread left after 20 runs;
// Sort JSON Keys <= 2 x node; 1,000 selections <= 1 s; 200 scripts loaded in
// <= 50 ms.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "BenchSupport.h"
#include "TinkerdeskKit/Scripts/ScriptEngine.h"
#include "TinkerdeskKit/Scripts/ScriptLibrary.h"

// Must stand at global scope: inside the unnamed namespace it would declare another variable, not
// the C library's. nodeSeconds hands it on so that node gets this process's environment.
extern char** environ;

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

namespace {

UserScript script(std::string source) {
    UserScript s;
    s.id = "bench.js";
    s.name = "bench";
    s.source = std::move(source);
    return s;
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Sorts its own copy, so the caller's order stays. An even count gives the upper of the two middle
// values: for {1, 2, 3, 4} it takes index 2, which is 3. No samples give 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Wall time of one node process running the code; stdin from the file, if any.
double nodeSeconds(const std::string& code, const std::string& inputFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputFile.empty() ? "/dev/null" : inputFile.c_str(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char node[] = "node", e[] = "-e";
    char* argv[] = {node, e, const_cast<char*>(code.c_str()), nullptr};
    // Started before the spawn and read after waitpid, so node's startup and exit count as well as
    // the script.
    const Clock::time_point start = Clock::now();
    pid_t pid;
    // The -1 goes into the caller's samples: a negative node median means that node could not be
    // started, not a time.
    if (posix_spawnp(&pid, "node", &actions, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    // Also reaps the child, which would otherwise stay in /proc as a zombie and be counted by
    // children().
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return seconds(start);
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    // The first two fields are total and resident size in pages, so 2,500 resident pages of 4,096
    // bytes give 10,240,000. If the file can't be read, the result is 0.
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t threads() {
    std::size_t n = 0;
    // The kernel lists one entry for each thread, the calling one included, so the count is at
    // least 1.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) (void)entry, ++n;
    return n;
}

std::size_t children() {
    std::size_t count = 0;
    const std::string self = std::to_string(getpid());
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries that are no process have no readable stat line, and neither has a process that
        // ended during the scan; both are passed over.
        if (!std::getline(stat, line)) continue;
        // The line reads pid (name) state parent, and the name may itself hold spaces and
        // parentheses, so only the last one is a sure mark: 412 (a) b) S 77 leaves S 77, and the
        // parent is 77.
        std::size_t close = line.rfind(')');
        if (close == std::string::npos || close + 2 >= line.size()) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, parent;
        rest >> state >> parent;
        if (parent == self) ++count;
    }
    return count;
}

const char* trivial = "function main(state) { return state.text.toUpperCase(); }";

void BM_TrivialRun(benchmark::State& state) {
    const std::string input(1024, 'a');
    const UserScript s = script(trivial);
    std::vector<double> ours;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto r = ScriptEngine::run(s, input, std::nullopt);
        ours.push_back(seconds(start));
        if (!r) state.SkipWithError(r.error().message.c_str());
    }
    std::vector<double> node;
    // The script only defines main, so node needs the call added; its argument equals input, 1,024
    // times the letter a.
    const std::string code = std::string(trivial) + " main({text: 'a'.repeat(1024)});";
    for (int i = 0; i < 20; ++i) node.push_back(nodeSeconds(code, ""));
    state.counters["median_ms"] = median(ours) * 1e3;
    state.counters["node_median_ms"] = median(node) * 1e3;
    state.counters["ratio_to_node"] = median(ours) / median(node);
}
// Real time, because the script runs in a helper process whose work this process's CPU time would
// miss.
BENCHMARK(BM_TrivialRun)->Iterations(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_EndlessLoop(benchmark::State& state) {
    const UserScript s = script("function main(state) { for (;;) {} }");
    double slowest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto r = ScriptEngine::run(s, "x", std::nullopt);
        slowest = std::max(slowest, seconds(start));
        // A run that succeeds is a failure here. r is tested first because error() may be read
        // only when there is no value.
        if (r || r.error().message != ScriptEngine::timeoutText(2.0)) state.SkipWithError("not the timeout text");
    }
    state.counters["slowest_s"] = slowest;
}
BENCHMARK(BM_EndlessLoop)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// 20 memory bombs: each fails with the memory text; afterwards the caller's
// resident size, threads and children are what they were.
void BM_MemoryBomb(benchmark::State& state) {
    // The arrays stay reachable through a, so garbage collection can't free them, and fill writes
    // the elements instead of leaving holes.
    const UserScript s = script("function main(state) { let a = []; for (;;) a.push(new Array(1e6).fill(0)); }");
    ScriptEngine::run(script(trivial), "x", std::nullopt);  // first-use costs out of the way
    const std::size_t rssBefore = residentBytes(), threadsBefore = threads();
    double slowest = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto r = ScriptEngine::run(s, "x", std::nullopt);
        slowest = std::max(slowest, seconds(start));
        if (r || r.error().message != ScriptEngine::memoryText) state.SkipWithError("not the memory text");
    }
    state.counters["slowest_s"] = slowest;
    // Converted before subtracting: a size that shrank from 50 to 48 MB gives -2, where unsigned
    // arithmetic would wrap to a huge number.
    state.counters["rss_growth_MB"] = (static_cast<double>(residentBytes()) - static_cast<double>(rssBefore)) / 1e6;
    state.counters["threads_left"] = static_cast<double>(threads()) - static_cast<double>(threadsBefore);
    // No earlier count is subtracted, so a helper kept ready shows up here as 1.
    state.counters["children_left"] = static_cast<double>(children());
}
BENCHMARK(BM_MemoryBomb)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

std::string sortSample() {
    for (const auto& [name, text] : ScriptLibrary::samples())
        if (name == "Sort JSON Keys.js") return text;
    return {};
}

void BM_SortJSONKeys2MB(benchmark::State& state) {
    std::uint32_t seed = 7;
    std::string json = "[";
    while (json.size() < 2'000'000) {
        if (json.size() > 1) json += ",";
        // The keys are out of order at both levels, so sorting has work to do in the inner object
        // too.
        json += "{\"zeta\":" + std::to_string(BenchSupport::nextRandom(seed) % 100000) + ",\"alpha\":\"text " +
                std::to_string(BenchSupport::nextRandom(seed)) + "\",\"mid\":{\"y\":[1,2,3],\"b\":true,\"a\":null}}";
    }
    json += "]";
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tinkerdesk-bench-sort.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before node reads it.
    std::ofstream(file, std::ios::binary) << json;
    const UserScript s = ScriptLibrary::parse(sortSample(), "Sort JSON Keys.js");
    std::vector<double> ours;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto r = ScriptEngine::run(s, json, std::nullopt, 10.0);
        ours.push_back(seconds(start));
        if (!r) state.SkipWithError(r.error().message.c_str());
    }
    // Descriptor 0 is the file that nodeSeconds opens as standard input; node's time therefore
    // includes starting up and reading it.
    const std::string code = sortSample() +
                             "\nprocess.stdout.write(main({text: require('fs').readFileSync(0, 'utf8')}));";
    std::vector<double> node;
    for (int i = 0; i < 5; ++i) node.push_back(nodeSeconds(code, file.string()));
    std::filesystem::remove(file);
    state.counters["median_ms"] = median(ours) * 1e3;
    state.counters["node_median_ms"] = median(node) * 1e3;
    state.counters["ratio_to_node"] = median(ours) / median(node);
}
BENCHMARK(BM_SortJSONKeys2MB)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ThousandSelections200KB(benchmark::State& state) {
    std::string text;
    ScriptDocument document;
    for (int i = 0; i < 1000; ++i) {  // 1,000 lines of 200 bytes, the first word of each selected
        // Taken before the line is appended, so the offset is the line's start: 0, 200, up to
        // 199,800. A line is 5 + 194 + 1 bytes.
        document.selections.push_back({static_cast<std::int64_t>(text.size()), 4});
        text += "word " + std::string(194, 'x') + "\n";
    }
    document.text = text;
    const UserScript s = script(trivial);
    for (auto _ : state) {
        auto r = ScriptEngine::run(s, document, std::nullopt);
        if (!r) state.SkipWithError(r.error().message.c_str());
        else if (r->selectionCount != 1000) state.SkipWithError("the selections did not all run");
    }
}
BENCHMARK(BM_ThousandSelections200KB)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Load200Scripts(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tinkerdesk-bench-scripts";
    // An interrupted run may leave files behind, which would be loaded along with the 200.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 200; ++i)
        std::ofstream(folder / ("Script " + std::to_string(i) + ".js"))
            << "/**\n  {\n    \"api\": 1,\n    \"name\": \"Script " << i
            << "\",\n    \"description\": \"Does a thing.\",\n    \"tags\": \"a,b,c\"\n  }\n**/\n\n"
            << "function main(state) {\n" << std::string(2000, ' ') << "\n}\n";
    for (auto _ : state) benchmark::DoNotOptimize(ScriptLibrary::load(folder));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Load200Scripts)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
