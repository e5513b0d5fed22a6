#pragma once
// How the Qt tests wait. A test that expects something
// to happen waits for it (QTest::qWaitFor, QTRY_VERIFY, QSignalSpy::wait),
// which returns as soon as it holds. Only two kinds of test have to let the
// event loop run for a set time, and name that time here so that it reads as
// what it is: one that checks that something does NOT happen within a period,
// and one whose subject is time itself (a second copy a second after the
// first, keystrokes typed faster than a quiet period). The helpers are outside
// any namespace so that the kit's tests and the application's call them alike.

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

#include "Tinkerdesk/Core/WorkQueues.h"

// Runs the event loop for `ms` milliseconds: to check that nothing arrives
// within them (a timer that must not fire, a run that must not publish, a
// delivery that must find nothing), the period being longer than the delay
// ruled out; or to let the time pass that the behaviour under test is about.
// Never a guess at how long something takes to happen.
inline void processEventsFor(int ms) { QTest::qWait(ms); }

// Delivers the events already posted, and the ones their handlers post in
// turn, a few rounds deep, without waiting on the clock: what a result handed
// back to the GUI thread, or a step a screen defers to the event loop, needs
// to arrive once the work behind it has finished.
inline void deliverPostedEvents() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Waits until the shown widget's window is exposed and the layout and polish
// requests its showing posted have been delivered: what a snapshot or a
// geometry check of a just-shown screen needs.
inline bool waitUntilShown(QWidget* widget) {
    if (!QTest::qWaitForWindowExposed(widget)) return false;
    deliverPostedEvents();
    return true;
}

// Lets the work handed to the application's background pool and Qt's global
// one (file reads and writes, the model's opens) finish and what it hands
// back arrive, a few hops deep: a read hands its text on to a decode, the
// decode to an open. After it, whatever such work would have done it has
// done, so a test can check what did not happen.
inline void finishBackgroundWork() {
    for (int hop = 0; hop < 4; ++hop) {
        tinkerdesk::backgroundPool().waitForDone();
        QThreadPool::globalInstance()->waitForDone();
        deliverPostedEvents();
    }
}
