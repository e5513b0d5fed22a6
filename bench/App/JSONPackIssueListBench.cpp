// The JSON pack's issue lists, measured on the GUI thread as the user meets
// them, each over about 1 MB of input:
// - a finished run with a full list (1,000 invalid lines in JSON Lines, the
//   500 issues schema validation lists) until the list shows them;
// - a click on a row until the input editor marks that issue.
// The runs themselves happen on the pool and are measured by the engine
// benchmarks; here the outcome is computed once and handed to the screen.
//
// Run with QT_QPA_PLATFORM=offscreen; the figures are wall-clock times.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"

#include <chrono>
#include <string>

#include "Tinkerdesk/JSONPack/JSONPackLinesState.h"
#include "Tinkerdesk/JSONPack/JSONPackLinesView.h"
#include "Tinkerdesk/JSONPack/JSONPackValidateState.h"
#include "Tinkerdesk/JSONPack/JSONPackValidateView.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/JSONPack/JSONLinesTool.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

// About 1 MB of records; the first `bad` of them give their id as a string.
// As an array for validation, or one record a line with the bad ones cut
// short for JSON Lines.
QString records(int bad, bool lines) {
    std::string json = lines ? "" : "[";
    for (int i = 0; json.size() < 1'000'000; ++i) {
        if (i) json += lines ? "\n" : ",\n";
        const std::string id = i < bad ? '"' + std::to_string(i) + '"' : std::to_string(i);
        json += R"({"id":)" + id + R"(,"name":"item number )" + std::to_string(i) + R"(","price":)" +
                std::to_string(i % 997) + R"(.25,"tags":["red","small"],"stock":{"shelf":)" + std::to_string(i % 40) +
                (lines && i < bad ? "}" : "}}");
    }
    return QString::fromStdString(lines ? json : json + "]");
}

const QString schema = QStringLiteral(
    R"({"type":"array","items":{"type":"object","required":["id","name"],"properties":{"id":{"type":"integer"},)"
    R"("name":{"type":"string"},"price":{"type":"number"},"tags":{"type":"array","items":{"type":"string"}}}}})");

struct ValidateScreen {
    using State = JSONPackValidateState;
    static constexpr std::int64_t listed = JSONSchemaValidator::maxListedIssues;
    PackToolState io;
    State state;
    JSONPackValidateView view{io, state};
    void fill() {
        io.setInput(records(1000, false));
        io.setSecondary(schema);
    }
    static std::size_t count(const State::Output& out) { return out.value ? out.value->issues.size() : 0; }
    static void clear(State::Output& out) { out.value->issues.clear(); }
    static std::int64_t pick(const State::Output& out, std::size_t row) { return out.value->issues[row].id; }
};

struct LinesScreen {
    using State = JSONPackLinesState;
    static constexpr std::int64_t listed = JSONLinesTool::maxListedIssues;
    PackToolState io;
    State state;
    JSONPackLinesView view{io, state};
    void fill() { io.setInput(records(1500, true)); }
    static std::size_t count(const State::Output& out) { return out.value ? out.value->issues.size() : 0; }
    static void clear(State::Output& out) { out.value->issues.clear(); }
    static std::int64_t pick(const State::Output& out, std::size_t row) { return out.value->issues[row].line; }
};

template <class Screen>
struct Fixture {
    Screen s;
    typename Screen::State::Output outcome;
    Fixture() {
        s.view.resize(1100, 720);
        s.view.show();
        s.fill();
        AppBenchSupport::spinUntil([&] { return !s.view.working() && s.state.output().value; }, std::chrono::seconds(30));
        outcome = s.state.output();
    }
    ~Fixture() { LiveComputePool::shared().waitForDone(); }
    bool full(benchmark::State& bench) const {
        if (Screen::count(outcome) == static_cast<std::size_t>(Screen::listed)) return true;
        bench.SkipWithError(("the input gave " + std::to_string(Screen::count(outcome)) + " listed issues").c_str());
        return false;
    }
};

// Between two measured runs the list is emptied by an outcome without
// issues, so each measured one fills it anew.
template <class Screen>
void BM_FullList(benchmark::State& bench) {
    Fixture<Screen> f;
    if (!f.full(bench)) return;
    auto none = f.outcome;
    Screen::clear(none);
    for (auto _ : bench) {
        f.s.state.applyOutput(none);
        f.s.view.repaint();
        const auto start = Clock::now();
        f.s.state.applyOutput(f.outcome);
        f.s.view.repaint();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.counters["rows"] = static_cast<double>(Screen::count(f.outcome));
}

// Clicks in turn on rows near the start, the middle and the end of the
// list; each click also unmarks the last one.
template <class Screen>
void BM_RowClick(benchmark::State& bench) {
    Fixture<Screen> f;
    if (!f.full(bench)) return;
    const std::size_t rows[] = {3, Screen::listed / 2, Screen::listed - 3};
    int next = 0;
    for (auto _ : bench) {
        const std::int64_t id = Screen::pick(f.outcome, rows[next++ % 3]);
        const auto start = Clock::now();
        f.s.state.toggleSelection(id);
        f.s.view.repaint();
        bench.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    bench.counters["input_units"] = static_cast<double>(f.s.io.input().size());
}

BENCHMARK_TEMPLATE(BM_FullList, LinesScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_TEMPLATE(BM_FullList, ValidateScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_TEMPLATE(BM_RowClick, LinesScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_TEMPLATE(BM_RowClick, ValidateScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
