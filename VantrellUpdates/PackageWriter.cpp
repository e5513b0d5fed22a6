/*
 * Passes pieces from the calling thread to a writer thread through a queue guarded by mutex_.
 * append and close only change that shared state and wake the thread; run takes pieces out under
 * the lock, writes them outside it, and posts outcomes to context_'s event loop. The destructor
 * joins the thread, so it blocks until the queue is drained.
 */
#include "VantrellUpdates/PackageWriter.h"

#include <QMetaObject>

namespace vantrell::updates {

// thread_ is declared last, so the mutex, queue and flags are already constructed when run starts
// using them.
PackageWriter::PackageWriter(std::unique_ptr<QFile> file, QObject* context,
                             std::function<void(const QString&)> failed)
    : file_(std::move(file)), context_(context), failed_(std::move(failed)), thread_([this] { run(); }) {}

PackageWriter::~PackageWriter() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PackageWriter::append(QByteArray piece) {
    if (piece.isEmpty()) return;
    {
        std::lock_guard lock(mutex_);
        pieces_.push_back(std::move(piece));
    }
    wake_.notify_one();
}

void PackageWriter::close(std::function<void(const QString&)> done) {
    {
        std::lock_guard lock(mutex_);
        done_ = std::move(done);
        closing_ = true;
    }
    wake_.notify_one();
}

void PackageWriter::run() {
    QString error;
    std::function<void(const QString&)> done;
    for (;;) {
        QByteArray piece;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !pieces_.empty(); });
            // closing_ alone does not end the loop: pieces queued before it are still taken out
            // first.
            if (pieces_.empty()) {
                done = std::move(done_);
                break;
            }
            piece = std::move(pieces_.front());
            pieces_.pop_front();
        }
        // After a failed write the remaining pieces are still dequeued but dropped, so the loop
        // can reach its end.
        if (!error.isEmpty()) continue;
        if (file_->write(piece) != piece.size()) {
            error = file_->errorString();
            if (error.isEmpty()) error = QStringLiteral("a write was cut short");
            if (failed_)
                QMetaObject::invokeMethod(context_, [failed = failed_, error] { failed(error); }, Qt::QueuedConnection);
        }
    }
    // A full disk may only show when the buffered rest is flushed.
    if (!file_->flush() && error.isEmpty()) error = file_->errorString();
    file_->close();
    if (done) QMetaObject::invokeMethod(context_, [done, error] { done(error); }, Qt::QueuedConnection);
}

}  // namespace vantrell::updates
