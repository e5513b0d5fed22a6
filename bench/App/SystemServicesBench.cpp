// The text services and intents over the session bus (run under
// dbus-run-session, with QT_QPA_PLATFORM=offscreen): this process owns the
// application's name with the services attached, and calls them from a
// second connection.
//
// The floor under TransformText: a bare echo on the same connection, which
// takes the same megabyte and answers at once, from the GUI thread, with a
// reply as long as TransformText's (BM_EchoPrettyReply1MBOverBus), or with
// its argument (BM_Echo1MBOverBus). What TransformText takes beyond it and
// the in-process apply is the services' own overhead.
//
// Goals: TransformText (jsonPretty) of 1 MB within the in-process
// TransformRunner::apply of the same text + 10 ms, and at most half of
// `python3 -m json.tool` on it; DetectAndTransform of a 1 KB JWT within 5 ms;
// Inspect of 1 MB of JSON to the tool chosen within 100 ms; four 1 MB calls
// at once, and TransformInPlace of 1,000,000 bytes of minified JSON, never
// stall the GUI thread over 16 ms (the counter guiStallMs).

#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppBenchSupport.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/SystemServices/SystemServicesBus.h"
#include "TinkerdeskKit/Transforms/TransformRunner.h"

namespace tinkerdesk {
namespace {

using AppBenchSupport::msSince;
using AppBenchSupport::spinUntil;

// A bare method on the same connection: no copy, no conversion, no worker.
class EchoObject final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "bench.tinkerdesk.Echo")
public:
    // What Answer returns. It is filled before the timed loop, so that a call does no more than
    // hand over a string already made.
    QString reply;
public slots:
    QString Echo(const QString& text) { return text; }
    // The text goes unused but has to be a parameter, so that the megabyte still crosses the bus
    // on its way in.
    QString Answer(const QString& text) {
        Q_UNUSED(text);
        return reply;
    }
};

const QString echoPath = QStringLiteral("/bench/echo");
// Has to equal the D-Bus Interface class info of EchoObject: Qt exports the slots under that name,
// and message() compares with this one to find the object's path.
const QString echoInterface = QStringLiteral("bench.tinkerdesk.Echo");

// The owner of the name with the services, and a client connection, made once.
struct Host {
    std::unique_ptr<InstanceBus> bus;
    // A connection apart from the session bus one that holds the name, so that calls go out to the
    // bus daemon and come back as another program's would.
    std::unique_ptr<QDBusConnection> client;
    // Held by value in a Host that is not deleted, so the pointer given to registerObject stays
    // good until the process ends.
    EchoObject echo;
    // Raised by the showInspection callback; BM_Inspect1MBToToolChosen watches it to see when a
    // call has got that far.
    int inspections = 0;

    // The static keeps the outcome of the first call, null included: after a failure later
    // benchmarks skip at once and the name is not claimed again.
    static Host* shared() {
        static Host* host = [] {
            if (!QDBusConnection::sessionBus().isConnected()) return static_cast<Host*>(nullptr);
            auto* made = new Host;
            made->bus = makeSessionInstanceBus();
            // Without the name the calls below would go to whichever process does own it, and the
            // figures would be that process's.
            if (made->bus->claim() != InstanceBus::Claim::owner) return static_cast<Host*>(nullptr);
            SystemServicesEnvironment environment;
            environment.recipesFile = [] { return std::filesystem::path(); };
            environment.scriptsFolder = [] { return std::filesystem::path(); };
            // Shows nothing and only counts, so the time measured ends where a window would begin.
            // The raw pointer is good for as long as the callback lives, since the Host is not
            // deleted.
            environment.showInspection = [made](const ServicesRequests::InspectPlan&, const QString&) {
                ++made->inspections;
            };
            environment.signalNotRecognised = [] {};
            SystemServices::attach(made->bus->exportedObject(), std::move(environment));
            // The echo shares the service name with the services and differs in path and
            // interface, so both take the same way through the bus.
            QDBusConnection::sessionBus().registerObject(echoPath, &made->echo, QDBusConnection::ExportAllSlots);
            made->client = std::make_unique<QDBusConnection>(
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("bench-client")));
            return made;
        }();
        return host;
    }

    // The interface decides the path: echoInterface goes to /bench/echo, and any other interface
    // to the object the services are attached to.
    QDBusMessage message(const QString& interface, const QString& method, const QVariantList& arguments) const {
        const QString path = interface == echoInterface ? echoPath : InstanceBus::objectPath;
        QDBusMessage call = QDBusMessage::createMethodCall(InstanceBus::serviceName, path, interface, method);
        call.setArguments(arguments);
        return call;
    }
    // Calls and waits, the event loop turning; false when no reply came.
    bool callAll(const std::vector<QDBusMessage>& calls, bool expectError = false) const {
        // Every call is sent before the first wait, so several calls are under way together.
        // BM_FourTransformText1MBAtOnce relies on this.
        std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers;
        for (const QDBusMessage& call : calls)
            watchers.push_back(std::make_unique<QDBusPendingCallWatcher>(client->asyncCall(call, 60000)));
        // The objects called live in this same process and need its event loop to answer. A
        // blocking wait here would hold up the very replies it waits for.
        const bool done = spinUntil(
            [&] {
                for (const auto& watcher : watchers)
                    if (!watcher->isFinished()) return false;
                return true;
            },
            std::chrono::seconds(60));
        if (!done) return false;
        // An error reply also finishes a watcher, so being finished is not enough. Each reply must
        // be of the expected kind: with expectError set, an ordinary reply makes the result false.
        for (const auto& watcher : watchers)
            if (watcher->isError() != expectError) return false;
        return true;
    }
};

// SkipWithError only marks the run as skipped and does not leave the function, so a caller has to
// return when it gets null.
Host* hostOrSkip(benchmark::State& state) {
    Host* host = Host::shared();
    if (!host) state.SkipWithError("no session bus of our own: run under dbus-run-session");
    return host;
}

// Built on the first call and kept, so the in-process run, the bus calls and python3 all work on
// the same text.
const std::string& megabyte() {
    static const std::string text = AppBenchSupport::jsonRecords(1'000'000);
    return text;
}

void BM_InProcessApplyJsonPretty1MB(benchmark::State& state) {
    const PipelineStep step(UUID::random(), TransformID::jsonPretty);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto output = TransformRunner::apply(step, megabyte(), std::chrono::system_clock::now());
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(output);
        // The library takes seconds and msSince gives milliseconds: 12 ms is passed on as 0.012.
        // With UseManualTime this value is the one reported.
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_InProcessApplyJsonPretty1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_TransformTextJsonPretty1MBOverBus(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    // Converted once, ahead of the loop, so that the change from UTF-8 to UTF-16 is not counted as
    // part of the call.
    const QString text = QString::fromStdString(megabyte());
    AppBenchSupport::StallProbe probe;
    double stall = 0;
    for (auto _ : state) {
        // Clears what the probe saw before, so longest() below speaks of this iteration alone; the
        // maximum over the iterations becomes guiStallMs.
        probe.reset();
        const auto start = std::chrono::steady_clock::now();
        if (!host->callAll({host->message(SystemServices::intentsInterface, QStringLiteral("TransformText"),
                                          {text, QString()})})) {
            state.SkipWithError("no reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
        stall = std::max(stall, probe.longest());
    }
    state.counters["guiStallMs"] = stall;
}
BENCHMARK(BM_TransformTextJsonPretty1MBOverBus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The floor: the megabyte in, TransformText's reply out, nothing between.
void BM_EchoPrettyReply1MBOverBus(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    const QString text = QString::fromStdString(megabyte());
    const PipelineStep step(UUID::random(), TransformID::jsonPretty);
    // The reply is worked out in process before any timing. A failed transform gives no value, and
    // the run is skipped rather than timed with a reply of the wrong length.
    const auto pretty = TransformRunner::apply(step, megabyte(), std::chrono::system_clock::now());
    if (!pretty) {
        state.SkipWithError("the text did not format");
        return;
    }
    host->echo.reply = QString::fromStdString(*pretty);
    state.counters["replyBytes"] = static_cast<double>(pretty->size());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!host->callAll({host->message(echoInterface, QStringLiteral("Answer"), {text})})) {
            state.SkipWithError("no reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_EchoPrettyReply1MBOverBus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The reply is as long as the argument, where Answer's is as long as the formatted text. The gap
// between the two benchmarks is the price of the different reply length.
void BM_Echo1MBOverBus(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    const QString text = QString::fromStdString(megabyte());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!host->callAll({host->message(echoInterface, QStringLiteral("Echo"), {text})})) {
            state.SkipWithError("no reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_Echo1MBOverBus)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// The bus's own share: the same megabyte sent, refused at once with a
// short error (an unknown transform), so no work and no long reply.
void BM_OneMegabyteArgumentRefused(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    const QString text = QString::fromStdString(megabyte());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The final true asks callAll for an error reply. If the transform name were accepted, the
        // run would be skipped instead of reporting the time of real work as the bus's share.
        if (!host->callAll({host->message(SystemServices::intentsInterface, QStringLiteral("TransformText"),
                                          {text, QStringLiteral("nope")})},
                           true)) {
            state.SkipWithError("no error reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_OneMegabyteArgumentRefused)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_PythonJsonTool1MB(benchmark::State& state) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        state.SkipWithError("python3 is missing");
        return;
    }
    // Removed from disk by its destructor, so it has to outlive the loop in which python3 opens it
    // by name.
    QTemporaryFile file;
    if (!file.open()) {
        state.SkipWithError("no temporary file");
        return;
    }
    file.write(megabyte().data(), static_cast<qint64>(megabyte().size()));
    // python3 reads the file through its own handle and would miss whatever was still in this
    // object's buffer.
    file.flush();
    for (auto _ : state) {
        QProcess process;
        // Taken before the start, so the figure covers launching the process and the interpreter
        // as well as reading, formatting and passing back the output.
        const auto start = std::chrono::steady_clock::now();
        process.start(python, {QStringLiteral("-m"), QStringLiteral("json.tool"), file.fileName()});
        // While it waits, QProcess also collects the child's output. Otherwise a child writing a
        // megabyte would stop at a full pipe and not finish.
        process.waitForFinished(60000);
        process.readAllStandardOutput();
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_PythonJsonTool1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Three base64url parts joined by dots. The 27 byte header gives 36 characters, the 727 byte
// payload 970 and the 32 byte last part 43; with two dots that makes 1051.
QString kilobyteJWT() {
    const auto part = [](const QByteArray& json) {
        // A JWT uses the URL alphabet and leaves out the padding, so plain base64 would not give a
        // well-formed token.
        return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    };
    const QByteArray payload = R"({"sub":"1234567890","name":")" + QByteArray(680, 'x') + R"(","iat":1516239022})";
    return part(R"({"alg":"HS256","typ":"JWT"})") + QLatin1Char('.') + part(payload) + QLatin1Char('.') +
           part(QByteArray(32, '\x5a'));
}

void BM_DetectAndTransformJWT1KB(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    const QString token = kilobyteJWT();
    state.counters["bytes"] = static_cast<double>(token.size());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!host->callAll({host->message(SystemServices::intentsInterface, QStringLiteral("DetectAndTransform"),
                                          {token})})) {
            state.SkipWithError("no reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_DetectAndTransformJWT1KB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_Inspect1MBToToolChosen(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    const QString text = AppBenchSupport::megabyteJSON();
    for (auto _ : state) {
        // The counter is shared by all runs and does not go back to zero, so each iteration waits
        // for a rise above its own starting value.
        const int before = host->inspections;
        const auto start = std::chrono::steady_clock::now();
        // The pending reply is dropped on purpose of the measurement: the clock stops at the
        // showInspection callback, not when the caller is answered.
        host->client->asyncCall(host->message(SystemServices::servicesInterface, QStringLiteral("Inspect"), {text}));
        if (!spinUntil([&] { return host->inspections > before; }, std::chrono::seconds(30))) {
            state.SkipWithError("the tool was not chosen");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
    }
}
BENCHMARK(BM_Inspect1MBToToolChosen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_FourTransformText1MBAtOnce(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    const QString text = QString::fromStdString(megabyte());
    // Built once outside the timing and sent four times; each send is a call of its own with its
    // own reply.
    const QDBusMessage call =
        host->message(SystemServices::intentsInterface, QStringLiteral("TransformText"), {text, QString()});
    AppBenchSupport::StallProbe probe;
    double stall = 0;
    for (auto _ : state) {
        probe.reset();
        const auto start = std::chrono::steady_clock::now();
        // Returns when the last of the four has answered, so the iteration time is that of the
        // whole batch, not of one call.
        if (!host->callAll({call, call, call, call})) {
            state.SkipWithError("no reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
        stall = std::max(stall, probe.longest());
    }
    state.counters["guiStallMs"] = stall;
}
BENCHMARK(BM_FourTransformText1MBAtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TransformInPlaceMinified1MB(benchmark::State& state) {
    Host* host = hostOrSkip(state);
    if (!host) return;
    // 1,000,000 bytes, no spaces: the largest text the instant conversion examines.
    std::string minified = AppBenchSupport::jsonRecords(999'900);
    while (minified.back() == ' ') minified.pop_back();
    // Opens the array again so that one more element, a string of padding, can bring the text to
    // the exact size.
    minified.pop_back();  // the closing bracket
    minified += ",\"";
    // The 2 leaves room for the closing quote and bracket. With 999,950 bytes so far, 48 letters
    // make 999,998 and the ending makes 1,000,000. The text so far must not exceed 999,998 bytes,
    // as the unsigned subtraction would wrap round to a huge length.
    minified += std::string(1'000'000 - minified.size() - 2, 'a');
    minified += "\"]";
    const QString text = QString::fromStdString(minified);
    // Counted on the UTF-8 string, not on the QString, whose size is in UTF-16 units.
    state.counters["bytes"] = static_cast<double>(minified.size());
    AppBenchSupport::StallProbe probe;
    double stall = 0;
    for (auto _ : state) {
        probe.reset();
        const auto start = std::chrono::steady_clock::now();
        if (!host->callAll({host->message(SystemServices::servicesInterface, QStringLiteral("TransformInPlace"),
                                          {text})})) {
            state.SkipWithError("no converted reply");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000.0);
        stall = std::max(stall, probe.longest());
    }
    state.counters["guiStallMs"] = stall;
}
BENCHMARK(BM_TransformInPlaceMinified1MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tinkerdesk

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Set before runBenchmarks, so that configuration and data paths looked up from then on lie in
    // the temporary folder and not in the user's own. The last argument replaces a value already
    // set, and setenv copies the text, so the temporary behind qPrintable may go. The folder lasts
    // until main returns.
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv);
}

#include "SystemServicesBench.moc"
