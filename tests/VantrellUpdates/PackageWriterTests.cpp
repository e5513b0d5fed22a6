// The download's writer: pieces land in the file in the order given, the
// outcome comes back on the caller's thread once the file is closed, and a
// failed write is said once, then nothing more is written.

#include <gtest/gtest.h>

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <optional>

#include "VantrellUpdates/PackageWriter.h"

namespace vantrell::updates {
namespace {

struct Outcome {
    QStringList failures;
    std::optional<QString> done;
    bool doneOnCallerThread = false;
};

// Writes the pieces through a writer to the opened file and waits for its end.
Outcome writeThrough(std::unique_ptr<QFile> file, const QList<QByteArray>& pieces) {
    QObject context;
    Outcome outcome;
    {
        PackageWriter writer(std::move(file), &context,
                             [&](const QString& error) { outcome.failures << error; });
        for (const QByteArray& piece : pieces) writer.append(piece);
        writer.close([&](const QString& error) {
            outcome.done = error;
            outcome.doneOnCallerThread = QThread::currentThread() == context.thread();
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.done.has_value(); }, 10000));
    }
    return outcome;
}

TEST(PackageWriter, WritesThePiecesInOrderThenSaysItClosedTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("p.deb"));
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::WriteOnly | QIODevice::NewOnly));
    // Small pieces and ones larger than the file's buffer, and an empty one.
    const QList<QByteArray> pieces = {"!<arch>\n", QByteArray(3 << 20, 'a'), QByteArray(), "b", QByteArray(70000, 'c')};
    const Outcome outcome = writeThrough(std::move(file), pieces);
    EXPECT_EQ(outcome.done, QString());
    EXPECT_TRUE(outcome.doneOnCallerThread);
    EXPECT_TRUE(outcome.failures.isEmpty());
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), pieces.join());
}

TEST(PackageWriter, AFailedWriteIsSaidOnceAndInTheEnd) {
    // Every write to this device fails as a full disk does.
    auto file = std::make_unique<QFile>(QStringLiteral("/dev/full"));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) GTEST_SKIP() << "no writable /dev/full here";
    const Outcome outcome = writeThrough(std::move(file), {QByteArray(1 << 20, 'a'), QByteArray(1 << 20, 'b')});
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_FALSE(outcome.failures.first().isEmpty());
    EXPECT_EQ(outcome.done, outcome.failures.first());
    EXPECT_TRUE(outcome.doneOnCallerThread);
}

}  // namespace
}  // namespace vantrell::updates
