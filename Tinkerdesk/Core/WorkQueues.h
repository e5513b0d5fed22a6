#pragma once
// The model's background queues and the way back from them to the GUI
// thread.

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>
#include <QThreadPool>

#include <utility>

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

}  // namespace tinkerdesk
