/*
 * Puts the settings' writes on hold and arranges three ways to let them go: the window's first
 * frame, its destruction and the application's quit. All three run one release lambda, which
 * reaches the defaults through a guarded pointer.
 */
#include "Tinkerdesk/Foundation/StartupWrites.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellStartupReport.h"

namespace tinkerdesk {

void holdSettingsWritesUntilFirstFrame(vantrell::VantrellDefaults& defaults, QWidget* window) {
    if (!window) return;
    defaults.holdWrites();
    QPointer<vantrell::VantrellDefaults> held(&defaults);
    const auto release = [held] {
        if (held) held->releaseWrites();
    };
    // A turn later still: whatever else waited on that frame comes first.
    vantrell::whenFirstFrameDrawn(window, [held, release] {
        if (held) QTimer::singleShot(0, held, release);
    });
    // With defaults as the context object, Qt drops these connections if it is destroyed first.
    QObject::connect(window, &QObject::destroyed, &defaults, release);
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, &defaults, release);
}

}  // namespace tinkerdesk
