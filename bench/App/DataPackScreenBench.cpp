// The data converter screen, measured as the user meets it (wall-clock, GUI
// thread; run with QT_QPA_PLATFORM=offscreen):
// - a switch of a main window to each of the ten converters until its first
//   frame is drawn (cold, then the median and 90th percentile warm); these
//   run first, so that the cold figure is the process's first build;
// - a keystroke on a 1 MB input until the result is published and shown,
//   for each converter in each direction: through the real screen, whose
//   runs wait 150 ms above 32,000 bytes, and through the run alone with no
//   wait, which shows the converter and the trips between threads;
// - the direction watcher's GUI time on a 2 MB paste;
// - "Open Plist…" on a 14 MB binary property list until it is converted,
//   and a conversion with a 20 MB output until it is shown, each with the
//   longest GUI stall on the way.

#include <benchmark/benchmark.h>

#include "bench/App/AppBenchSupport.h"
#include "bench/App/SwitchFirstFrame.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Tinkerdesk/Core/ModelStates.h"
#include "Tinkerdesk/DataPack/DataPackConverterView.h"
#include "Tinkerdesk/DataPack/DataPackInputs.h"
#include "Tinkerdesk/DataPack/DataPackModel.h"
#include "Tinkerdesk/DataPack/DataPackPlistFiles.h"
#include "Tinkerdesk/Editor/EditorFileCommands.h"
#include "Tinkerdesk/LiveCompute/LiveUTF8.h"
#include "Tinkerdesk/Core/PackStates.h"
#include "VantrellUI/VantrellDefaults.h"

namespace {

using namespace tinkerdesk;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

template <class Done>
bool spinUntil(Done done) {
    return AppBenchSupport::spinUntil(done, std::chrono::seconds(60));
}

// ---------------------------------------------------------------------------
// Inputs

std::string record(int i) {
    return R"({"id":)" + std::to_string(i) + R"(,"name":"item )" + std::to_string(i) + R"(","price":)" +
           std::to_string(i % 997) + R"(.25,"active":true,"city":"London"})";
}

// Records as a JSON document the tool reads: flat records in an array for
// the table and TOON tools, named sections for INI, one root member
// elsewhere.
std::string jsonRecords(Tool tool, int count) {
    std::string text;
    if (tool == Tool::iniJson) {
        text = "{";
        for (int i = 0; i < count; ++i) {
            if (i) text += ',';
            text += "\"section" + std::to_string(i) + "\":" + record(i);
        }
        return text + "}";
    }
    const bool array = tool == Tool::markdownTable || tool == Tool::jsonToon;
    text = array ? "[" : (tool == Tool::xmlJson ? "{\"root\":{\"item\":[" : "{\"items\":[");
    for (int i = 0; i < count; ++i) {
        if (i) text += ',';
        text += record(i);
    }
    return text + (array ? "]" : (tool == Tool::xmlJson ? "]}}" : "]}"));
}

std::string htmlRecords(int count) {
    std::string text = "<html><body>";
    for (int i = 0; i < count; ++i)
        text += "<h2>Item " + std::to_string(i) + "</h2><p>Some <strong>bold</strong> text and a <a href=\"https://example.com/" +
                std::to_string(i) + "\">link</a>.</p><ul><li>one</li><li>two</li></ul>";
    return text + "</body></html>";
}

// The direction in which the tool reads JSON, when it has one.
std::optional<DataDirection> jsonReading(Tool tool) {
    switch (tool) {
    case Tool::htmlMarkdown: return std::nullopt;
    case Tool::jsonToon:
    case Tool::markdownTable:
    case Tool::jsonQuery: return DataDirection::forward;
    default: return DataDirection::reverse;
    }
}

// The tool's input of about `bytes` in the direction, made by converting
// records with the tool itself where the input is not JSON.
std::string inputFor(Tool tool, DataDirection direction, std::size_t bytes) {
    const DataPackSettings settings;
    const auto make = [&](int count) -> std::string {
        const std::optional<DataDirection> reading = jsonReading(tool);
        if (!reading) {
            const std::string html = htmlRecords(count);
            if (direction == DataDirection::forward) return html;
            return DataPackConverter::convert(tool, DataDirection::forward, html, settings).output;
        }
        const std::string json = jsonRecords(tool, count);
        if (direction == *reading) return json;
        return DataPackConverter::convert(tool, *reading, json, settings).output;
    };
    const std::string small = make(200);
    if (small.empty()) return {};
    const int count = static_cast<int>(200.0 * double(bytes) / double(small.size())) + 1;
    return make(count);
}

// ---------------------------------------------------------------------------
// Tool switch

void BM_SwitchFirstFrame(benchmark::State& bench, Tool tool) {
    AppBenchSupport::ScratchModel scratch;
    AppBenchSupport::measureSwitchFirstFrame(bench, scratch.model, scratch.defaults, tool);
}

// ---------------------------------------------------------------------------
// Keystrokes

// Types one character at the end and takes it away again, timing each
// change until its result is published. The text is written into the
// tool's state, so the screen's input editor takes it as a change from
// outside (a whole-text replacement), which costs more than a typed key.
void keystrokes(benchmark::State& bench, PackToolState& pack, DataPackModel& model, DataPackConversion& run,
                const QString& base) {
    QString typed = base + QLatin1Char(' ');
    int published = 0;
    QObject::connect(&run, &DataPackConversion::published, [&] { ++published; });
    pack.setInput(base);
    int seen = published;
    if (!spinUntil([&] { return published != seen && !run.isPending(); })) {
        bench.SkipWithError("no result");
        return;
    }
    if (model.output().error) {
        bench.SkipWithError(model.output().error->message.c_str());
        return;
    }
    bool flip = false;
    int errors = 0;
    for (auto _ : bench) {
        seen = published;
        const auto start = Clock::now();
        pack.setInput(flip ? base : typed);
        if (!spinUntil([&] { return published != seen && !run.isPending(); })) {
            bench.SkipWithError("no result");
            return;
        }
        bench.SetIterationTime(since(start) / 1000);
        if (model.output().error) ++errors;
        flip = !flip;
    }
    bench.counters["input_MB"] = double(LiveUTF8::utf8Size(base)) / 1e6;
    bench.counters["errors"] = errors;
}

void BM_Keystroke(benchmark::State& bench, Tool tool, DataDirection direction) {
    const QString base = QString::fromStdString(inputFor(tool, direction, 1'000'000));
    if (base.isEmpty()) {
        bench.SkipWithError("no input");
        return;
    }
    PackStates states;
    DataPackModel& model = states.custom<DataPackModel>(tool);
    model.setDirection(direction);
    DataPackConverterView view(tool, states.state(tool), model);
    view.resize(1000, 700);
    view.show();
    QCoreApplication::processEvents();
    // The watcher would follow the paste; the figure is for the direction asked.
    model.setSkipDetection(true);
    keystrokes(bench, states.state(tool), model, view.conversion(), base);
    view.hide();
    LiveComputePool::shared().waitForDone();
}

void BM_KeystrokeNoWait(benchmark::State& bench, Tool tool, DataDirection direction) {
    const QString base = QString::fromStdString(inputFor(tool, direction, 1'000'000));
    if (base.isEmpty()) {
        bench.SkipWithError("no input");
        return;
    }
    LiveComputePool pool;
    PackToolState pack;
    DataPackModel model;
    model.setDirection(direction);
    DataPackConversion run(tool, pack, model, pool, std::chrono::milliseconds(0));
    keystrokes(bench, pack, model, run, base);
    pool.waitForDone();
}

// ---------------------------------------------------------------------------
// The watcher on a 2 MB paste

void BM_DetectOnPaste(benchmark::State& bench, Tool tool) {
    const QString json = QString::fromStdString(jsonRecords(tool, 26'000));
    const QString html = QString::fromStdString(htmlRecords(12'000));
    DataPackModel model;
    DataPackInputWatcher watcher;
    watcher.reset(QString(), model);
    bool flip = false;
    for (auto _ : bench) {
        const QString& text = flip ? html : json;
        const auto start = Clock::now();
        watcher.inputChanged(tool, model, text);
        bench.SetIterationTime(since(start) / 1000);
        flip = !flip;
    }
    bench.counters["paste_MB"] = double(json.size()) / 1e6;
}

// ---------------------------------------------------------------------------
// Large files and outputs

class BenchDialogs final : public DataPackPlistFiles::Dialogs {
public:
    QString path;
    void chooseOpen(QWidget*, std::function<void(const QString&)> completion) override { completion(path); }
    void chooseSave(QWidget*, const QString&, std::function<void(const QString&)>) override {}
};

// A binary property list of about 14 MB: long strings in an array.
QByteArray binaryPlist() {
    std::string json = "{\"items\":[";
    const std::string filler(1000, 'x');
    for (int i = 0; i < 14'000; ++i) json += (i ? ",\"" : "\"") + std::to_string(i) + filler + "\"";
    json += "]}";
    DataPackSettings settings;
    settings.plist.output = PlistOutputFormat::binaryBase64;
    const std::string base64 = DataPackConverter::convert(Tool::plistJson, DataDirection::reverse, json, settings).output;
    return QByteArray::fromBase64(QByteArray::fromStdString(base64));
}

void BM_OpenBinaryPlist14MB(benchmark::State& bench) {
    QTemporaryDir dir;
    BenchDialogs dialogs;
    DataPackPlistFiles::setDialogs(&dialogs);
    dialogs.path = dir.filePath(QStringLiteral("large.plist"));
    const QByteArray bytes = binaryPlist();
    {
        QFile file(dialogs.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            bench.SkipWithError("cannot write the file");
            return;
        }
    }
    double stall = 0;
    for (auto _ : bench) {
        PackStates states;
        DataPackModel& model = states.custom<DataPackModel>(Tool::plistJson);
        DataPackConverterView view(Tool::plistJson, states.state(Tool::plistJson), model);
        view.resize(1000, 700);
        view.show();
        AppBenchSupport::spinFor(100);
        int published = 0;
        QObject::connect(&view.conversion(), &DataPackConversion::published, [&] { ++published; });
        AppBenchSupport::StallProbe probe;
        probe.reset();
        const auto start = Clock::now();
        view.openPropertyList();
        if (!spinUntil([&] { return published > 0 && !view.conversion().isPending() && !model.output().output.empty(); })) {
            bench.SkipWithError("not converted");
            break;
        }
        AppBenchSupport::spinFor(200);  // the output's layout after it arrives
        bench.SetIterationTime(since(start) / 1000);
        stall = std::max(stall, probe.longest());
        if (model.output().error) bench.SkipWithError(model.output().error->message.c_str());
        bench.counters["file_MB"] = double(bytes.size()) / 1e6;
        bench.counters["output_MB"] = double(model.output().output.size()) / 1e6;
        view.hide();
        LiveComputePool::shared().waitForDone();
    }
    bench.counters["longest_stall_ms"] = stall;
    DataPackPlistFiles::setDialogs(nullptr);
}

void BM_Output20MBShown(benchmark::State& bench) {
    // XML records whose JSON is past 20 MB.
    std::string xml = "<root>";
    for (int i = 0; xml.size() < 13'500'000; ++i)
        xml += "<item id=\"" + std::to_string(i) + "\"><name>item</name><price>12.5</price><tag>a</tag></item>";
    xml += "</root>";
    const QString input = QString::fromStdString(xml);
    double stall = 0;
    for (auto _ : bench) {
        PackStates states;
        DataPackModel& model = states.custom<DataPackModel>(Tool::xmlJson);
        DataPackConverterView view(Tool::xmlJson, states.state(Tool::xmlJson), model);
        view.resize(1000, 700);
        view.show();
        AppBenchSupport::spinFor(100);
        int published = 0;
        QObject::connect(&view.conversion(), &DataPackConversion::published, [&] { ++published; });
        model.setSkipDetection(true);
        AppBenchSupport::StallProbe probe;
        probe.reset();
        const auto start = Clock::now();
        states.state(Tool::xmlJson).setInput(input);
        if (!spinUntil([&] { return published > 0 && !view.conversion().isPending(); })) {
            bench.SkipWithError("not converted");
            break;
        }
        AppBenchSupport::spinFor(200);
        bench.SetIterationTime(since(start) / 1000);
        stall = std::max(stall, probe.longest());
        if (model.output().error) bench.SkipWithError(model.output().error->message.c_str());
        bench.counters["output_MB"] = double(model.output().output.size()) / 1e6;
        view.hide();
        LiveComputePool::shared().waitForDone();
    }
    bench.counters["longest_stall_ms"] = stall;
}

// ---------------------------------------------------------------------------

const char* shortName(Tool tool) {
    static std::string names[DataPackConverter::tools.size()];
    for (std::size_t i = 0; i < DataPackConverter::tools.size(); ++i)
        if (DataPackConverter::tools[i] == tool) return (names[i] = std::string(rawValue(tool))).c_str();
    return "?";
}

const bool registered = [] {
    for (Tool tool : DataPackConverter::tools)
        benchmark::RegisterBenchmark((std::string("BM_SwitchFirstFrame/") + shortName(tool)).c_str(),
                                     [tool](benchmark::State& s) { BM_SwitchFirstFrame(s, tool); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(21);
    for (Tool tool : DataPackConverter::tools)
        for (DataDirection direction : allDataDirections) {
            const std::string suffix = std::string(shortName(tool)) + "/" + std::string(rawValue(direction));
            benchmark::RegisterBenchmark(("BM_Keystroke/" + suffix).c_str(),
                                         [tool, direction](benchmark::State& s) { BM_Keystroke(s, tool, direction); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
            benchmark::RegisterBenchmark(("BM_KeystrokeNoWait/" + suffix).c_str(),
                                         [tool, direction](benchmark::State& s) { BM_KeystrokeNoWait(s, tool, direction); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(10);
        }
    for (Tool tool : DataPackConverter::tools)
        benchmark::RegisterBenchmark((std::string("BM_DetectOnPaste/") + shortName(tool)).c_str(),
                                     [tool](benchmark::State& s) { BM_DetectOnPaste(s, tool); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    benchmark::RegisterBenchmark("BM_OpenBinaryPlist14MB", BM_OpenBinaryPlist14MB)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("BM_Output20MBShown", BM_Output20MBShown)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }

