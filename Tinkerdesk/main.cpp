// The application's entry point: names the process, reads the launch
// arguments, runs the start-up sequence and opens the first main window
// (or runs the mode a launch argument asked for).

#include <QApplication>
#include <QElapsedTimer>

#include "Tinkerdesk/AppModel.h"
#include "Tinkerdesk/HTMLPreview/HTMLPreviewScheme.h"
#include "Tinkerdesk/Shell/TinkerdeskApp.h"
#include "VantrellUI/VantrellDefaults.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceLaunch;
    sinceLaunch.start();
    tinkerdesk::TinkerdeskApp::prepareProcess();
    // The web engine learns of the preview's scheme before the application exists.
    tinkerdesk::HTMLPreviewScheme::registerBeforeApplication();
    QApplication application(argc, argv);
    vantrell::VantrellDefaults& defaults = vantrell::VantrellDefaults::standard();
    tinkerdesk::TinkerdeskApp app(defaults);
    if (!app.startRequestedMode(sinceLaunch)) app.openMainWindow();
    const int status = QApplication::exec();
    // A recipe save still queued when the last window closed must reach the disk.
    tinkerdesk::AppModel::waitForRecipeWrites();
    return status;
}
