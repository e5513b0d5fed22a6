// A settings file just under the import limit (2,000,000 bytes: a thousand
// settings of about 1 KB and several hundred recipes), from the call to the
// settings, shortcuts, recipes and appearance applied (the recipes file is
// written afterwards, off the GUI thread). Goal: at most 60 ms.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>

#include "AppBenchSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/ShortcutBackend.h"
#include "Tinkerdesk/Integrations/SettingsTransfer.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"

namespace {

using namespace tinkerdesk;

// The ids are random but of fixed length, so recipes differ in content while their size varies
// only with the digits of the index. archiveOfSize relies on each one staying well below 2,000
// bytes.
std::string recipeText(int index) {
    std::vector<PipelineStep> steps;
    for (int i = 0; i < 8; ++i) steps.emplace_back(UUID::random(), TransformID::jsonPretty);
    const Recipe recipe(UUID::random(), "Recipe " + std::to_string(index), std::move(steps),
                        Recipe::Clock::time_point(std::chrono::seconds(1'700'000'000)));
    return JSONTool::serialize(toJSON(recipe), false);
}

// The archive's text, padded with spaces to exactly bytes.
QByteArray archiveOfSize(std::size_t bytes) {
    std::string text = R"({"format":"app.vantrell.tinkerdesk.settings","version":1,"appVersion":"1.0",)"
                       R"("exported":"2026-01-01T00:00:00Z","defaults":{)";
    const std::string value(1000, 'v');
    // Each entry comes to about 1,040 bytes, so the settings fill a little over 1 MB and the
    // recipes take the rest.
    for (int i = 0; i < 1000; ++i) {
        if (i) text += ',';
        text += "\"setting" + std::to_string(i) + R"(":{"type":"string","value":")" + value + "\"}";
    }
    // The value is itself JSON stored as a string, hence the escaped quotes. The leading comma is
    // valid because the loop above has already written entries.
    text += R"(,"globalShortcut.quickPanel":{"type":"string","value":"{\"carbonKeyCode\":11,\"carbonModifiers\":2304}"})";
    text += R"(,"appearance":{"type":"string","value":"dark"}},"recipes":[)";
    // Stops once 2,000 bytes or fewer are left. That reserve must hold one more recipe, its comma
    // and the closing brackets; if the text outgrew bytes, the unsigned subtraction below would
    // wrap to a huge padding length.
    for (int i = 0; text.size() + 2000 < bytes; ++i) {
        if (i) text += ',';
        text += recipeText(i);
    }
    text += "]}";
    // JSON allows whitespace after the closing brace, so the padding sets the size without
    // changing the content.
    text.append(bytes - text.size(), ' ');
    return QByteArray::fromStdString(text);
}

void BM_SettingsImport2MB(benchmark::State& bench) {
    AppBenchSupport::ScratchSettings scratch;
    const QString path = scratch.dir.filePath(QStringLiteral("in.json"));
    {
        // The inner block closes the file, which flushes it to disk before the import reads it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(archiveOfSize(SettingsArchive::maxBytes));
    }
    const OwnedAppModel model = makeAppModel(AppModelEnvironment{
        &scratch.defaults, std::filesystem::path(scratch.dir.filePath(QStringLiteral("support")).toStdString())});
    vantrell::VantrellThemeStore themes(scratch.defaults);
    SettingsTransferEnvironment environment;
    // The environment holds plain pointers, so the model, themes and shortcuts are declared before
    // the transfer and outlive it.
    environment.model = model.get();
    environment.store = &scratch.defaults;
    environment.themes = &themes;
    // A registry without a backend: the import stores and binds nothing on the desktop.
    GlobalShortcuts shortcuts{nullptr, QStringLiteral("none"), scratch.defaults};
    environment.shortcuts = &shortcuts;
    environment.updateStatusItem = [] {};
    SettingsTransfer transfer(environment);

    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        const bool imported = transfer.importFrom(path);
        // Taken before the waits below, so the recipe write and the settings sync stay out of the
        // figure. Both finish before the next pass, which would otherwise compete with them.
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        if (!imported) bench.SkipWithError("the import failed");
        RecipeBook::waitForRecipeWrites();
        scratch.defaults.sync();
    }
    // Read after the last pass; it shows that the recipes reached the model.
    bench.counters["recipes"] = static_cast<double>(recipeBookOf(*model).recipes().size());
}

}  // namespace

BENCHMARK(BM_SettingsImport2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
