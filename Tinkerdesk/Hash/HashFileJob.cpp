/*
 * Runs a file hash on a detached thread and brings its reports back through the GUI thread's event
 * queue. Starting a run gives it a fresh cancel flag and the next generation number; the flag
 * stops the reading, while the number filters reports that are already queued when the run is
 * cancelled or replaced. The worker works from its own copies and shared pointers and leaves the
 * job's fields alone, so these need no lock. Nothing joins a worker.
 */
#include "Tinkerdesk/Hash/HashFileJob.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace tinkerdesk {

namespace {

// Raised in start() before the thread exists and lowered after the outcome is posted, so zero
// means the completions are queued, not that they have been delivered.
std::atomic<int> workers{0};

// The GUI-thread object the workers' reports travel through. It is never
// destroyed, so a worker that outlives every job still has somewhere to post.
QObject* relay() {
    static QObject* const object = new QObject;
    return object;
}

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// relay() is called here so that its object is made on the thread that constructs the job. Made
// first by a worker, it would belong to that worker's thread, which has no event loop to deliver
// the queued calls.
HashFileJob::HashFileJob(QObject* parent) : QObject(parent) { relay(); }

HashFileJob::~HashFileJob() { flag_->cancel(); }

int HashFileJob::liveWorkers() { return workers.load(); }

void HashFileJob::select(const QUrl& url) {
    // Comes before the fields are reset, because cancelling a run sets wasCancelled_, which must
    // end up false here. Listeners then get changed() twice, first with the old file.
    cancel();
    url_ = url;
    const QFileInfo info(url.toLocalFile());
    size_ = info.exists() ? static_cast<std::int64_t>(info.size()) : 0;
    result_.reset();
    error_.reset();
    wasCancelled_ = false;
    parameters_.reset();
    progress_ = 0;
    emit changed();
}

void HashFileJob::clear() {
    cancel();
    url_.reset();
    size_ = 0;
    result_.reset();
    error_.reset();
    wasCancelled_ = false;
    parameters_.reset();
    progress_ = 0;
    emit changed();
}

void HashFileJob::cancel() {
    // Without this check an idle job would be marked as cancelled and would lose the progress of
    // its finished run.
    if (!isRunning_) return;
    flag_->cancel();
    // The flag cannot reach reports already in the queue; the new number makes them stale.
    ++generation_;
    isRunning_ = false;
    wasCancelled_ = true;
    progress_ = 0;
    emit changed();
}

void HashFileJob::fail(const QString& message, HashFileParameters parameters) {
    cancel();
    parameters_ = std::move(parameters);
    wasCancelled_ = false;
    result_.reset();
    error_ = message;
    emit changed();
}

void HashFileJob::start(const QUrl& url, HashAlgorithm algorithm, std::optional<Bytes> hmacKey,
                        HashFileParameters parameters) {
    // Whatever run used the old flag stops at its next chunk, running or not.
    flag_->cancel();
    // The flag has no way back to unset, and the old worker still holds it.
    flag_ = std::make_shared<HashCancelFlag>();
    const std::int64_t generation = ++generation_;
    parameters_ = parameters;
    isRunning_ = true;
    result_.reset();
    error_.reset();
    wasCancelled_ = false;
    progress_ = 0;
    emit changed();

    const auto started = std::chrono::steady_clock::now();
    ++workers;
    std::thread([path = std::filesystem::path(url.toLocalFile().toStdString()), algorithm, key = std::move(hmacKey),
                 flag = flag_, job = WeakJobRef(this), generation, started, parameters = std::move(parameters)]() mutable {
        auto progress = progressHandler(flag, [job, generation](double fraction) {
            QMetaObject::invokeMethod(
                relay(), [job, generation, fraction] { if (job) job->publishProgress(generation, fraction); },
                Qt::QueuedConnection);
        });
        auto outcome = HashTool::hashRegularFile(path, algorithm, key, chunkSize, progress);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        QMetaObject::invokeMethod(
            relay(),
            [job, generation, outcome = std::move(outcome), parameters = std::move(parameters), seconds] {
                if (job) job->finish(generation, outcome, parameters, seconds);
            },
            Qt::QueuedConnection);
        --workers;
    }).detach();
}

HashTool::HashProgress HashFileJob::progressHandler(std::shared_ptr<HashCancelFlag> flag,
                                                    std::function<void(double)> report) {
    return [flag = std::move(flag), report = std::move(report), last = 0.0](std::int64_t done,
                                                                           std::int64_t total) mutable {
        if (flag->isCancelled()) return false;
        // A file that grows while it is read can give more bytes than the total, hence the cap.
        const double fraction = total >= 1 ? std::min(1.0, double(done) / double(total)) : 0.0;
        // With 1000 bytes in total, 4 read gives 0.004 and is skipped, 6 gives 0.006 and is
        // reported, and 9 is skipped again because it is 0.003 further on. The last stretch may go
        // unreported; finish() sets 1.0 itself.
        if (fraction - last < progressStep) return true;
        last = fraction;
        report(fraction);
        return true;
    };
}

void HashFileJob::publishProgress(std::int64_t generation, double fraction) {
    if (generation != generation_) return;
    progress_ = fraction;
    ++progressUpdates_;
    emit changed();
}

void HashFileJob::finish(std::int64_t generation, Expected<Bytes, HashTool::HashError> outcome,
                         HashFileParameters parameters, double seconds) {
    if (generation != generation_) return;
    isRunning_ = false;
    if (!outcome) {
        error_ = qt(outcome.error().message);
    } else {
        progress_ = 1.0;
        result_ = Result{std::move(*outcome), std::move(parameters), seconds};
    }
    emit changed();
}

}  // namespace tinkerdesk

#include "moc_HashFileJob.cpp"
