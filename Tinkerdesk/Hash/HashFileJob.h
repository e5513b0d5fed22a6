#pragma once
// The hash tool's file side: one file of any size hashed in the background
// with one algorithm (or its HMAC), with progress, cancellation and the last
// result kept with the parameters it was computed from.
//
// Each run has its own worker thread, so a file of many gigabytes never holds
// a thread of the tool pool, and its own cancel flag, so a new run can never
// be stopped by the previous one's cancellation. Progress and completion come
// back to the GUI thread queued and carry their run's generation; a report of
// a run that was cancelled or superseded, or whose job is gone, is dropped.
// The worker reaches its job only through a weak reference, and a job that
// goes away sets its run's flag, so the worker stops at its next chunk.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "TinkerdeskKit/Encoding/HashTool.h"
#include "TinkerdeskKit/Encoding/SecretEncoding.h"

namespace tinkerdesk {

// Everything a file digest depends on.
struct HashFileParameters {
    std::optional<QUrl> url;
    HashAlgorithm algorithm = HashAlgorithm::sha256;
    bool hmac = false;  // the switch is on and the algorithm has an HMAC
    QString key;        // as typed, carried whether or not hmac is true
    SecretEncoding keyEncoding = SecretEncoding::utf8;

    friend bool operator==(const HashFileParameters&, const HashFileParameters&) = default;
};

// A run's stop request: set on the GUI thread, read by the worker after each
// chunk, both under the lock.
class HashCancelFlag final {
public:
    void cancel() {
        const std::lock_guard<std::mutex> guard(lock_);
        cancelled_ = true;
    }
    bool isCancelled() const {
        const std::lock_guard<std::mutex> guard(lock_);
        return cancelled_;
    }

private:
    mutable std::mutex lock_;
    bool cancelled_ = false;
};

class HashFileJob;
// What a worker holds of its job: never a strong reference, read only on
// the GUI thread.
using WeakJobRef = QPointer<HashFileJob>;

class HashFileJob final : public QObject {
    Q_OBJECT

public:
    struct Result {
        Bytes digest;
        HashFileParameters parameters;
        double seconds = 0;  // from the start of the run to the end of hashing

        friend bool operator==(const Result&, const Result&) = default;
    };

    // Reads are this large; progress moves in steps of at least this much.
    static constexpr std::size_t chunkSize = HashTool::fileChunkSize;
    static constexpr double progressStep = 0.005;

    explicit HashFileJob(QObject* parent = nullptr);
    // Stops the running worker at its next chunk.
    ~HashFileJob() override;

    // --- Published: every change emits changed().
    const std::optional<QUrl>& url() const { return url_; }
    std::int64_t size() const { return size_; }
    double progress() const { return progress_; }
    bool isRunning() const { return isRunning_; }
    const std::optional<Result>& result() const { return result_; }
    const std::optional<QString>& error() const { return error_; }
    bool wasCancelled() const { return wasCancelled_; }

    // --- Plain.
    // The parameters of the last run started, or of the last request that
    // failed before reading; absent after select and clear.
    const std::optional<HashFileParameters>& parameters() const { return parameters_; }
    std::int64_t generation() const { return generation_; }
    // Progress values published so far, over the job's life.
    int progressUpdates() const { return progressUpdates_; }

    // Cancels a running run, then records the file and its size (0 when the
    // file system gives none) and clears the last outcome and parameters.
    void select(const QUrl& url);
    // Cancels a running run and empties the job.
    void clear();
    // Stops the running run; nothing when none runs. The parameters stay, so
    // the same request is not started again by itself.
    void cancel();
    // Supersedes whatever ran and starts a run over the file.
    void start(const QUrl& url, HashAlgorithm algorithm, std::optional<Bytes> hmacKey, HashFileParameters parameters);
    // A failure found before reading (an undecodable key, a folder).
    void fail(const QString& message, HashFileParameters parameters);

    // Workers of every job that have not returned yet (tests, benchmarks).
    static int liveWorkers();

    // A run's progress function: false once the flag is set; otherwise
    // report receives the fraction read (capped at 1, 0 without a size)
    // whenever it moved by at least progressStep since the last report.
    static HashTool::HashProgress progressHandler(std::shared_ptr<HashCancelFlag> flag,
                                                  std::function<void(double)> report);

signals:
    void changed();

private:
    void finish(std::int64_t generation, Expected<Bytes, HashTool::HashError> outcome, HashFileParameters parameters,
                double seconds);
    void publishProgress(std::int64_t generation, double fraction);

    std::optional<QUrl> url_;
    std::int64_t size_ = 0;
    double progress_ = 0;
    bool isRunning_ = false;
    std::optional<Result> result_;
    std::optional<QString> error_;
    bool wasCancelled_ = false;
    std::optional<HashFileParameters> parameters_;
    std::shared_ptr<HashCancelFlag> flag_ = std::make_shared<HashCancelFlag>();
    std::int64_t generation_ = 0;
    int progressUpdates_ = 0;
};

}  // namespace tinkerdesk
