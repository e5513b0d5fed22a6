#pragma once
// The model's background queues and the way back from them to the GUI
// thread.

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThreadPool>

#include <utility>

#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"

namespace tinkerdesk {

// Runs f on the GUI thread later. The application object outlives every
// model and service, so it is the safe target; f itself checks that what it
// writes to is alive.
template <class F>
void onGuiThread(F&& f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f), Qt::QueuedConnection);
}

// A pool of one thread, so that its jobs run in the order they were queued;
// made once by its user and kept until exit.
inline QThreadPool* makeSerialQueue(const QString& name) {
    auto* made = new QThreadPool;
    made->setMaxThreadCount(1);
    made->setObjectName(name);
    return made;
}

// The pool for the application's own background work (opening files and
// tools, warming indexes, decoding pictures, counting long texts), apart
// from Qt's global pool. Qt's painting splits a large fill or image
// conversion over the global pool and waits for every piece: behind a long
// job there, the window's paint would wait for a thread to come free. First
// asked for on the GUI thread.
inline QThreadPool& backgroundPool() {
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setObjectName(QStringLiteral("Background"));
        handBackArenasOf(*made);
        return made;
    }();
    return *pool;
}

}  // namespace tinkerdesk
