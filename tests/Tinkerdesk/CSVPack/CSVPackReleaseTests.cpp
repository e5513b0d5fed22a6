/*
 * Checks on which thread a shared value is deleted: a last release on the GUI thread passes the
 * deletion to another thread, while one made elsewhere deletes on the spot.
 */
#include "Tinkerdesk/CSVPack/CSVPackRelease.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

namespace tinkerdesk {
namespace {

// Records the thread its destructor runs on.
struct Tracked {
    // Atomic because the destructor may store from another thread than the test reads on.
    std::atomic<QThread*>* deletedOn;
    explicit Tracked(std::atomic<QThread*>* on) : deletedOn(on) {}
    ~Tracked() { deletedOn->store(QThread::currentThread()); }
};

TEST(CSVPackRelease, TheLastReleaseOnTheGUIThreadDeletesOnAnotherThread) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ASSERT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    std::atomic<QThread*> deletedOn = nullptr;
    auto value = makeCSVPackShared<const Tracked>(&deletedOn);
    // A second owner, so the first reset deletes nothing.
    auto other = value;
    value.reset();
    other.reset();
    waitForCSVPackReleases();
    ASSERT_NE(deletedOn.load(), nullptr) << "deleted once the release thread ran";
    EXPECT_NE(deletedOn.load(), QThread::currentThread());
}

TEST(CSVPackRelease, TheLastReleaseElsewhereDeletesAtOnce) {
    std::atomic<QThread*> deletedOn = nullptr;
    auto value = makeCSVPackShared<Tracked>(&deletedOn);
    QThread* worker = nullptr;
    std::thread([&, held = std::move(value)]() mutable {
        // Qt also gives a plain std::thread a QThread object; after the join its pointer is
        // compared but not followed.
        worker = QThread::currentThread();
        held.reset();
        EXPECT_EQ(deletedOn.load(), worker) << "deleted in the release itself";
    }).join();
    EXPECT_EQ(deletedOn.load(), worker);
}

}  // namespace
}  // namespace tinkerdesk
