// The launcher exports at the catalogue's size: the Raycast export of every
// tool and 100 recipes into a folder that already holds the previous export
// (goal: at most 300 ms from the chosen folder to the last file written),
// and the Alfred workflow packed and written.

#include <QTemporaryDir>

#include <chrono>

#include "AppBenchSupport.h"
#include "Tinkerdesk/Chrome/FileReveal.h"
#include "Tinkerdesk/Integrations/LauncherExports.h"

namespace tinkerdesk {
namespace {

// Times both launcher exports from start to finish with no user involved: the dialogs here answer
// at once with a preset path, and the reveal does nothing. One routine installs both, builds the
// tools and recipes once, then runs the chosen export in a loop and reports the time of each pass
// itself. The two objects are handed over through static setters, so they must be in place before
// the first export and withdrawn before they go out of scope.
class ChosenPlace final : public LauncherDialogs {
public:
    QString path;
    void chooseFolder(QWidget*, const QString&, const QString&, std::function<void(const QString&)> done) override {
        done(path);
    }
    void chooseSave(QWidget*, const QString&, const QString&, std::function<void(const QString&)> done) override {
        done(path);
    }
    void alert(QWidget*, const QString&, const QString&) override {}
};

class NoReveal final : public FileReveal::Reveal {
public:
    void reveal(const QString&, const QStringList&) override {}
};

LauncherExports::Sources catalogue() {
    LauncherExports::Sources sources;
    const std::span<const Tool> tools = allTools();
    sources.tools.assign(tools.begin(), tools.end());
    // The names run from "Recipe number 0" to "Recipe number 99", so no two recipes share one.
    for (int i = 0; i < 100; ++i) {
        sources.recipes.emplace_back(UUID(), "Recipe number " + std::to_string(i),
                                     std::vector<PipelineStep>{PipelineStep(UUID(), TransformID::upper),
                                                               PipelineStep(UUID(), TransformID::lower)},
                                     std::chrono::system_clock::time_point());
    }
    sources.commandPath = QStringLiteral("/usr/local/bin/tinkerdesk");
    sources.iconPNG = LauncherExports::appIconPNG();
    return sources;
}

void runExport(benchmark::State& state, bool alfred) {
    QTemporaryDir dir;
    ChosenPlace place;
    // The Alfred export is answered with a file name inside the folder, the Raycast export with
    // the folder itself. One folder serves the whole run, so from the second pass on an export
    // meets what the pass before it wrote.
    place.path = alfred ? dir.filePath(QStringLiteral("Tinkerdesk.alfredworkflow")) : dir.path();
    NoReveal reveal;
    LauncherExports::setDialogs(&place);
    FileReveal::setReveal(&reveal);
    // Built before the loop, so that listing the tools and making the icon stay out of the
    // timings.
    const LauncherExports::Sources sources = catalogue();
    bool failed = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // An empty result marks the whole run as failed, and a later success does not clear the
        // mark.
        auto done = [&](std::optional<QString> written) { failed = failed || !written; };
        if (alfred) {
            LauncherExports::exportAlfredWorkflow(nullptr, sources, done);
        } else {
            LauncherExports::exportRaycastScripts(nullptr, sources, done);
        }
        // The library takes seconds: 300 ms is passed on as 0.3.
        state.SetIterationTime(AppBenchSupport::msSince(start) / 1000.0);
    }
    if (failed) state.SkipWithError("an export failed");
    state.counters["tools"] = static_cast<double>(sources.tools.size());
    state.counters["recipes"] = static_cast<double>(sources.recipes.size());
    // Both objects live in this function's frame, so the pointers to them are cleared before it
    // returns.
    LauncherExports::setDialogs(nullptr);
    FileReveal::setReveal(nullptr);
}

void BM_RaycastExport(benchmark::State& state) { runExport(state, false); }
void BM_AlfredExport(benchmark::State& state) { runExport(state, true); }

}  // namespace
}  // namespace tinkerdesk

using namespace tinkerdesk;
BENCHMARK(BM_RaycastExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK(BM_AlfredExport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
