#include "Tinkerdesk/CSVPack/CSVPackRelease.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>

namespace tinkerdesk {

namespace {

// One thread: deletions only free memory, and they should not compete with
// the engines for the cores. Its destruction at exit waits for the last ones.
struct ReleasePool {
    QThreadPool pool;
    ReleasePool() { pool.setMaxThreadCount(1); }
};

QThreadPool& releasePool() {
    static ReleasePool held;
    return held.pool;
}

}  // namespace

void releaseCSVPackValue(std::function<void()> deletion) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        deletion();
        return;
    }
    releasePool().start(std::move(deletion));
}

void waitForCSVPackReleases() { releasePool().waitForDone(); }

}  // namespace tinkerdesk
