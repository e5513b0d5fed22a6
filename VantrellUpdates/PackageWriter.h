#pragma once
// Writes a download's pieces to its file, in the order given, on a thread of
// its own: a large package arrives in pieces of megabytes, and writing them
// where they arrive would hold up the GUI thread for tens of milliseconds.

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vantrell::updates {

class PackageWriter {
public:
    // Takes an open file. failed is called on context's thread at the first
    // write that fails, with the file's error. context outlives the writer;
    // a call still queued when it goes is dropped.
    PackageWriter(std::unique_ptr<QFile> file, QObject* context, std::function<void(const QString&)> failed);
    // Writes what is queued, closes the file and ends the thread.
    ~PackageWriter();
    PackageWriter(const PackageWriter&) = delete;
    PackageWriter& operator=(const PackageWriter&) = delete;

    // Queued after the pieces before it; nothing is written after a failure.
    void append(QByteArray piece);
    // Once every queued piece is written, closes the file and calls done on
    // context's thread with the first write's error (empty when none failed).
    void close(std::function<void(const QString&)> done);

private:
    void run();

    std::unique_ptr<QFile> file_;
    QObject* context_;
    std::function<void(const QString&)> failed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<QByteArray> pieces_;
    std::function<void(const QString&)> done_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace vantrell::updates
