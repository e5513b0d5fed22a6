// The JSON-LD screen, measured as the user meets it (wall-clock, GUI thread;
// run with QT_QPA_PLATFORM=offscreen):
// - a keystroke in a form field until the JSON-LD text is regenerated and
//   the screen redrawn;
// - a 200 KB JSON-LD text pasted into the code pane until read into the form
//   and redrawn: a FAQ of some 1,300 questions, and one 198 KB paragraph;
// - a type switch until the other field set is shown and redrawn;
// - the validation of 1 MB, from the text's change until the report is
//   published, without the quiet period (a view with none) and with it (the
//   factory's screen), with the GUI thread's longest stall meanwhile;
// - a switch of a main window to the screen until its first frame is drawn
//   (cold and warm).

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <memory>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebPackScreens.h"
#include "Tinkerdesk/WebPack/WebSchemaForm.h"
#include "Tinkerdesk/WebPack/WebSchemaView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A model of its own over settings of its own.
using Store = AppBenchSupport::ScratchModel;

// The factory's screen, or, with a quiet period, one validating on its own pool.
struct Screen {
    Store store;
    LiveComputePool pool;
    std::unique_ptr<QWidget> screen;
    WebSchemaView* view = nullptr;

    explicit Screen(std::optional<std::chrono::milliseconds> quiet = std::nullopt) {
        if (quiet) {
            auto& builder = webBuilderModel<JSONLDForm>(Tool::jsonLD, store.packs, "JSONLDForm",
                                                        [] { return JSONLDSchema::sampleForm(JSONLDType::article); });
            screen = std::make_unique<WebSchemaView>(store.packs.state(Tool::jsonLD), builder, store.defaults,
                                                     pool, *quiet);
        } else {
            screen.reset(makeWebPackScreen(Tool::jsonLD, store.packs));
        }
        view = qobject_cast<WebSchemaView*>(screen.get());
        screen->resize(1100, 760);
        screen->show();
        AppBenchSupport::spinUntil([&] { return view->codeTabs() != nullptr && view->validationHeader() != nullptr; },
                                   std::chrono::seconds(5));
        settle();
    }
    PackToolState& io() { return store.packs.state(Tool::jsonLD); }
    void settle() {
        AppBenchSupport::spinUntil([&] { return !view->validationTask().isPending(); }, std::chrono::seconds(30));
        QCoreApplication::processEvents();
    }
    QLineEdit* field(std::string_view key) const {
        for (WebSchemaFieldRow* row : view->form()->fieldRows(view->builder().model().type))
            if (row->field().key == key) return row->line();
        return nullptr;
    }
};

// An @graph of products, about the given number of bytes.
QString graph(int bytes, int variant) {
    QString text = QStringLiteral("{\"@context\": \"https://schema.org\", \"@graph\": [\n");
    for (int i = 0; text.size() < bytes; ++i) {
        if (i) text += QStringLiteral(",\n");
        text += QStringLiteral(R"({"@type": "Product", "name": "Keyboard %1-%2", "description": "Quiet keys and a long cable", )"
                               R"("image": "https://example.com/k%1.png", "sku": "K%1", )"
                               R"("offers": {"@type": "Offer", "price": "79.99", "priceCurrency": "USD"}})")
                    .arg(i)
                    .arg(variant);
    }
    text += QStringLiteral("\n]}");
    return text;
}

// An article whose description makes the text about 200 KB.
QString bigArticle(int variant) {
    JSONLDForm form = JSONLDSchema::sampleForm(JSONLDType::article);
    std::string description = "Variant " + std::to_string(variant) + ". ";
    while (description.size() < 198'000) description += "A paragraph of the article's summary. ";
    form.values["description"] = description;
    return QString::fromStdString(JSONLDSchema::generate(form, false));
}

// A FAQ page of about 200 KB: some 1,300 questions.
QString bigFAQ(int variant) {
    JSONLDForm form;
    form.type = JSONLDType::faqPage;
    std::size_t bytes = 0;
    for (int i = 0; bytes < 140'000; ++i) {
        JSONLDListItem item{"Question " + std::to_string(i) + " of variant " + std::to_string(variant) + "?",
                            "An answer of a sentence or two, as such pages hold."};
        bytes += item.name.size() + item.text.size() + 80;
        form.items.push_back(std::move(item));
    }
    return QString::fromStdString(JSONLDSchema::generate(form, false));
}

void paste200KB(benchmark::State& bench, const QString (&texts)[2]) {
    Screen s;
    int i = 0;
    for (auto _ : bench) {
        const auto start = Clock::now();
        s.io().setInput(texts[i++ % 2]);
        s.screen->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        s.settle();
    }
    bench.counters["bytes"] = double(texts[0].toUtf8().size());
    bench.counters["formEntries"] = double(s.view->builder().model().items.size());
}

void BM_SchemaPaste200KBFAQ(benchmark::State& bench) {
    const QString texts[2] = {bigFAQ(0), bigFAQ(1)};
    paste200KB(bench, texts);
}

// The worst case: one paragraph of 198 KB, laid out whole by the description
// field and the code pane.
void BM_SchemaPaste200KBOneParagraph(benchmark::State& bench) {
    const QString texts[2] = {bigArticle(0), bigArticle(1)};
    paste200KB(bench, texts);
}

void BM_SchemaFieldKeystroke(benchmark::State& bench) {
    Screen s;
    QLineEdit* headline = s.field("headline");
    const QString words = QStringLiteral("faster builds and smaller apps ");
    int i = 0;
    for (auto _ : bench) {
        const QString ch = words.mid(i++ % words.size(), 1);
        const auto start = Clock::now();
        AppBenchSupport::typeKey(headline, Qt::Key_A, ch);
        s.screen->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        if (headline->text().size() > 100) headline->clear();
        s.settle();
    }
}

void BM_SchemaTypeSwitch(benchmark::State& bench) {
    Screen s;
    const auto cases = JSONLDType::allCases();
    std::size_t i = 0;
    for (auto _ : bench) {
        const JSONLDType type = cases[++i % cases.size()];
        const auto start = Clock::now();
        s.view->chooseType(type);
        s.screen->repaint();
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        s.settle();
    }
}

void validate1MB(benchmark::State& bench, Screen& s) {
    const QString texts[2] = {graph(1'000'000, 0), graph(1'000'000, 1)};
    AppBenchSupport::StallProbe probe;
    double longest = 0;
    int i = 0;
    for (auto _ : bench) {
        probe.reset();
        const auto start = Clock::now();
        s.io().setInput(texts[i++ % 2]);
        AppBenchSupport::spinUntil([&] { return !s.view->working(); }, std::chrono::seconds(30));
        bench.SetIterationTime(AppBenchSupport::msSince(start) / 1000);
        longest = std::max(longest, probe.longest());
    }
    bench.counters["longestStallMs"] = longest;
    bench.counters["issues"] = s.view->report() ? double(s.view->report()->issues.size()) : -1;
}

void BM_SchemaValidate1MBAfterWait(benchmark::State& bench) {
    Screen s(0ms);
    validate1MB(bench, s);
}

void BM_SchemaValidate1MBWithWait(benchmark::State& bench) {
    Screen s;
    validate1MB(bench, s);
}

void BM_JSONLDScreenFirstFrame(benchmark::State& bench) {
    Store store;
    AppBenchSupport::measureSwitchFirstFrame(bench, store.model, store.defaults, Tool::jsonLD);
}

}  // namespace

BENCHMARK(BM_SchemaFieldKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(80);
BENCHMARK(BM_SchemaPaste200KBFAQ)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SchemaPaste200KBOneParagraph)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SchemaTypeSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SchemaValidate1MBAfterWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SchemaValidate1MBWithWait)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_JSONLDScreenFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv) { return AppBenchSupport::runBenchmarks(argc, argv); }
