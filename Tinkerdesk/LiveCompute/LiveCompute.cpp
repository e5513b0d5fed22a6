#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/LiveCompute/ReleaseTrim.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <utility>

namespace tinkerdesk {

LiveComputePool& LiveComputePool::shared() {
    // A child of the application, so it goes (waiting for the engines still
    // running) while the event loop's objects still exist.
    static QPointer<LiveComputePool> instance;
    if (!instance) {
        Q_ASSERT(QCoreApplication::instance());
        Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
        instance = new LiveComputePool(QCoreApplication::instance());
    }
    return *instance;
}

LiveComputePool::LiveComputePool(QObject* parent) : QObject(parent) {
    pool_.setObjectName(QStringLiteral("Tool computation"));
    // Engine calls of one tool overlap only when inputs change faster than
    // the engine finishes; a thread per core keeps the newest from queueing.
    pool_.setMaxThreadCount(qMax(2, QThread::idealThreadCount()));
    // Parsers of deep documents recurse: give every engine thread room.
    pool_.setStackSize(8u * 1024u * 1024u);
    handBackArenasOf(pool_);
}

LiveComputePool::~LiveComputePool() {
    // Work not started yet would only be dropped on arrival; running work
    // must end before the object its results travel through goes away.
    pool_.clear();
    pool_.waitForDone();
}

LiveComputeTask::LiveComputeTask(QObject* parent)
    : LiveComputeTask(LiveComputePool::shared(), liveComputeQuietPeriod, parent) {}

LiveComputeTask::LiveComputeTask(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent)
    : QObject(parent), pool_(&pool), quietPeriod_(quietPeriod) {
    quietTimer_.setSingleShot(true);
    quietTimer_.setTimerType(Qt::PreciseTimer);
    connect(&quietTimer_, &QTimer::timeout, this, [this] {
        auto job = std::move(waitingJob_);
        waitingJob_.reset();
        if (job) pool_->pool().start(*job);
    });
}

LiveComputeTask::~LiveComputeTask() { cancel(); }

quint64 LiveComputeTask::beginRun(CancellationTokenPtr token) {
    cancel();
    ++generation_;
    pending_ = true;
    token_ = std::move(token);
    return generation_;
}

void LiveComputeTask::cancel() {
    quietTimer_.stop();
    // A waiting job holds its inputs, often the last copy of the text a
    // keystroke has just replaced: freed here, a pasted document's pages
    // were unmapped on the GUI thread at every key.
    if (waitingJob_) releaseInBackground([job = std::exchange(waitingJob_, nullptr)]() mutable { job.reset(); });
    if (token_) token_->cancel();
    token_.reset();
    pending_ = false;
}

void LiveComputeTask::schedule(std::size_t size, std::shared_ptr<std::function<void()>> job) {
    const auto since = std::exchange(quietSince_, std::nullopt);
    if (liveComputeWaits(size)) {
        waitingJob_ = std::move(job);
        auto wait = quietPeriod_;
        if (since) {
            const auto passed =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - *since);
            wait = std::max(std::chrono::milliseconds(0), quietPeriod_ - passed);
        }
        quietTimer_.start(wait);
    } else {
        pool_->pool().start(*job);
    }
}

}  // namespace tinkerdesk

#include "moc_LiveCompute.cpp"
