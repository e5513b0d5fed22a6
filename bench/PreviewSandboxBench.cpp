// The preview builder's sandbox cost: no-new-privileges, the Landlock
// ruleset (its rights asked of the kernel) and the seccomp filter, entered in
// a fresh child process each time as the builder enters them once per file.
// Goal: at most 2 ms. Each child times itself and reports through a pipe, so
// the fork and the exit are not counted.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PreviewExtension/Builder/PreviewSandbox.h"

namespace {

// Nanoseconds the child took to enter the sandbox, or a negative value.
std::int64_t enterInChild(const char* file) {
    int ends[2];
    if (::pipe(ends) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const auto start = std::chrono::steady_clock::now();
        const int target = ::open(file, O_PATH | O_CLOEXEC);
        const tinkerdesk::PreviewSandbox::Outcome outcome = tinkerdesk::PreviewSandbox::enter(target, ends[1]);
        const auto took = std::chrono::steady_clock::now() - start;
        std::int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
        if (!outcome.landlock || !outcome.seccomp) ns = -2;
        (void)!::write(ends[1], &ns, sizeof ns);
        ::_exit(0);
    }
    ::close(ends[1]);
    std::int64_t ns = -1;
    if (::read(ends[0], &ns, sizeof ns) != sizeof ns) ns = -1;
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return ns;
}

void BM_PreviewSandboxEnter(benchmark::State& state) {
    char file[] = "/tmp/tinkerdesk-sandbox-bench-XXXXXX";
    const int fd = ::mkstemp(file);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    for (auto _ : state) {
        const std::int64_t ns = enterInChild(file);
        if (ns < 0) {
            state.SkipWithError(ns == -2 ? "the kernel lacks Landlock or seccomp" : "the child failed");
            break;
        }
        state.SetIterationTime(static_cast<double>(ns) / 1e9);
    }
    ::unlink(file);
}
BENCHMARK(BM_PreviewSandboxEnter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
