// A link handed to the running instance: a later start of the program that
// hands over a link with 100 KB of input, from its start to its exit (goal
// 150 ms; needs a session bus, so run under dbus-run-session), and the link
// carried out in the running instance, from the call to the tool on screen
// with the input in its state (goal 50 ms). Run with
// QT_QPA_PLATFORM=offscreen.

#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "AppBenchSupport.h"
#include "Tinkerdesk/Core/ModelServices.h"
#include "Tinkerdesk/Core/ShellSession.h"
#include "Tinkerdesk/Core/ToolNavigator.h"
#include "Tinkerdesk/ToolInputRegistry.h"
#include "Tinkerdesk/Integrations/AppDelegate.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/ToolDetailView.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

QString hundredKilobyteLink() {
    return QStringLiteral("tinkerdesk://open/json?input=%5B") + QString(99'998, QLatin1Char('1')) +
           QStringLiteral("%5D");
}

void BM_LaterStartHandsOverALinkAndExits(benchmark::State& state) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("no session bus: run under dbus-run-session");
        return;
    }
    std::unique_ptr<InstanceBus> bus = makeSessionInstanceBus();
    int received = 0;
    bus->onOpen = [&](const QStringList&) { ++received; };
    if (bus->claim() != InstanceBus::Claim::owner) {
        state.SkipWithError("another instance holds the name");
        return;
    }
    const QStringList arguments = {hundredKilobyteLink()};
    for (auto _ : state) {
        QProcess process;
        QSignalSpy finished(&process, &QProcess::finished);
        const auto start = std::chrono::steady_clock::now();
        process.start(QStringLiteral(TINKERDESK_APP_BINARY), arguments);
        // The event loop turns meanwhile: this process answers the call.
        if (!AppBenchSupport::spinUntil([&] { return finished.count() > 0; }, std::chrono::seconds(30)) ||
            process.exitCode() != 0) {
            state.SkipWithError("the later start did not hand over");
            return;
        }
        state.SetIterationTime(AppBenchSupport::msSince(start) / 1000.0);
    }
    state.counters["handedOver"] = received;
}
BENCHMARK(BM_LaterStartHandsOverALinkAndExits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_HandedOverLinkToToolShown(benchmark::State& state) {
    AppModel& model = sharedAppModel();
    MainWindowSetup setup;
    setup.shared = &model;
    setup.states = &model;
    setup.defaults = &vantrell::VantrellDefaults::standard();
    auto window = std::make_unique<MainWindow>(setup);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(MainWindow::defaultWidth, MainWindow::defaultHeight);
    window->show();
    sessionOf(model).mainWindowShown();
    AppBenchSupport::spinFor(300);
    const QString link = hundredKilobyteLink();
    const qsizetype inputSize = 100'000;
    for (auto _ : state) {
        navigatorOf(model).navigate(Tool::base64);
        AppBenchSupport::spinFor(50);
        const auto start = std::chrono::steady_clock::now();
        AppDelegate::shared().handleOpen({link});
        const bool shown = AppBenchSupport::spinUntil(
            [&] {
                const std::optional<QString> input = ToolInputRegistry::read(model, Tool::json);
                return window->detail()->tool() == Tool::json && window->detail()->currentScreen() &&
                       window->detail()->currentScreen()->isVisible() && input && input->size() == inputSize;
            },
            std::chrono::seconds(10));
        if (!shown) {
            state.SkipWithError("the tool did not show the input");
            return;
        }
        state.SetIterationTime(AppBenchSupport::msSince(start) / 1000.0);
    }
    sessionOf(model).mainWindowClosed();
}
BENCHMARK(BM_HandedOverLinkToToolShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
}  // namespace tinkerdesk

int main(int argc, char** argv) {
    // The shared model reads and writes the standard settings: a folder of
    // the benchmark's own keeps a user's away.
    QTemporaryDir home;
    setenv("XDG_CONFIG_HOME", qPrintable(home.filePath(QStringLiteral("config"))), 1);
    setenv("XDG_DATA_HOME", qPrintable(home.filePath(QStringLiteral("data"))), 1);
    return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv);
}
