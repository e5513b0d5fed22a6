// The application's entry point: names the process, reads the launch
// arguments, runs the start-up sequence and opens the first main window
// (or runs the mode a launch argument asked for). A later start hands its
// links and files to the running instance and ends before any window.

#include <QApplication>
#include <QElapsedTimer>

#include "Tinkerdesk/Core/RecipeBook.h"
#include "Tinkerdesk/Foundation/FontWarmup.h"
#include "Tinkerdesk/Foundation/StartupWrites.h"
#include "Tinkerdesk/Integrations/InstanceBus.h"
#include "Tinkerdesk/Shell/MainWindow.h"
#include "Tinkerdesk/Shell/TerminationSignal.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellStartupReport.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    vantrell::markStartupPhase("main");
    // The fonts are read while the toolkit connects to the display.
    tinkerdesk::FontWarmup fonts;
    tinkerdesk::TinkerdeskApp::prepareProcess();
    QApplication application(argc, argv);
    vantrell::markStartupPhase("toolkit");
    std::unique_ptr<tinkerdesk::InstanceBus> bus;
    if (const QStringList arguments = QCoreApplication::arguments(); tinkerdesk::InstanceHandOver::takesPart(arguments)) {
        bus = tinkerdesk::makeSessionInstanceBus();
        using tinkerdesk::InstanceHandOver::Outcome;
        if (tinkerdesk::InstanceHandOver::start(*bus, tinkerdesk::InstanceHandOver::urisFromArguments(arguments)) ==
            Outcome::handedOver) {
            fonts.toolkitReady(false);
            return 0;
        }
    }
    fonts.toolkitReady(true);
    vantrell::markStartupPhase("instance");
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    tinkerdesk::TinkerdeskApp app(defaults);
    vantrell::markStartupPhase("application");
    app.attachInstanceBus(std::move(bus));
    // A termination quits as Ctrl+Q does, so the windows are remembered.
    tinkerdesk::TerminationSignal termination([&app] { app.quit(); });
    if (!app.startRequestedMode(sinceLaunch)) app.finishLaunching();
    // What the start-up stored (a first launch's first values) is written
    // once the window is up.
    if (const QList<tinkerdesk::MainWindow*> windows = app.mainWindows(); !windows.isEmpty())
        tinkerdesk::holdSettingsWritesUntilFirstFrame(defaults, windows.front());
    vantrell::markStartupPhase("window");
    const int status = QApplication::exec();
    fonts.finish();
    // A recipe save still queued when the last window closed must reach the disk.
    tinkerdesk::RecipeBook::waitForRecipeWrites();
    return status;
}
