// The file job over real files in a temporary folder: results with their
// parameters, the state table (select, clear, cancel, fail, superseded
// starts), the file side of the state (effective HMAC, forced and repeated
// starts, the digest text), special and vanishing files, a file that grows
// while it is read, and a released job that stops its worker.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Tinkerdesk/Hash/HashState.h"

namespace tinkerdesk {
namespace {

using A = HashAlgorithm;

class HashFileJobTest : public ::testing::Test {
protected:
    QUrl write(const QString& name, const std::string& content) {
        const QString path = dir_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << content;
        return QUrl::fromLocalFile(path);
    }
    // A sparse file: large, but read from memory, so only a stopped worker
    // ends soon.
    QUrl sparse(const QString& name, std::int64_t size) {
        const QString path = dir_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary).close();
        std::filesystem::resize_file(path.toStdString(), static_cast<std::uintmax_t>(size));
        return QUrl::fromLocalFile(path);
    }
    static void waitForIdle(const HashFileJob& job) { QTRY_VERIFY_WITH_TIMEOUT(!job.isRunning(), 10000); }
    static void waitForWorkers() { QTRY_COMPARE_WITH_TIMEOUT(HashFileJob::liveWorkers(), 0, 10000); }
    void TearDown() override { waitForWorkers(); }

    QTemporaryDir dir_;
};

TEST_F(HashFileJobTest, HashesTheSelectedFileWithTheStatesParameters) {
    HashState state;
    const QUrl url = write(QStringLiteral("abc.txt"), "abc");
    state.file().select(url);
    EXPECT_EQ(state.file().size(), 3);
    EXPECT_EQ(state.file().parameters(), std::nullopt);
    state.startFileHash(false);
    EXPECT_TRUE(state.file().isRunning());
    EXPECT_EQ(state.fileDigestText(), std::nullopt);
    waitForIdle(state.file());
    ASSERT_TRUE(state.file().result());
    EXPECT_EQ(state.file().progress(), 1.0);
    EXPECT_EQ(state.file().result()->parameters, state.fileParameters());
    EXPECT_GE(state.file().result()->seconds, 0);
    EXPECT_EQ(state.fileDigestText(),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    // Only the format changed: the digest is written anew, nothing runs.
    const auto generation = state.file().generation();
    state.setFormat(HashOutputFormat::hexUpper);
    state.startFileHash(false);
    EXPECT_EQ(state.file().generation(), generation);
    EXPECT_EQ(state.fileDigestText(),
              QStringLiteral("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
}

TEST_F(HashFileJobTest, EffectiveHMACAndKeyTextDecideTheParameters) {
    HashState state;
    const QUrl url = write(QStringLiteral("fox"), "The quick brown fox");
    state.file().select(url);
    state.setHMAC(true);
    state.setHMACKey(QStringLiteral("key"));
    EXPECT_TRUE(state.fileParameters().hmac);
    state.startFileHash(false);
    waitForIdle(state.file());
    ASSERT_TRUE(state.fileDigestText());
    EXPECT_EQ(state.file().result()->digest, *HashTool::hmac(bytesOf("key"), bytesOf("The quick brown fox"), A::sha256));

    // CRC32 has no HMAC: the plain checksum, and no result until it ran.
    state.setAlgorithm(A::crc32);
    EXPECT_FALSE(state.fileParameters().hmac);
    EXPECT_EQ(state.fileDigestText(), std::nullopt);
    state.startFileHash(false);
    waitForIdle(state.file());
    EXPECT_EQ(state.file().result()->digest, *HashTool::digest(bytesOf("The quick brown fox"), A::crc32));

    // The key text is a parameter even where it is not used.
    const auto generation = state.file().generation();
    state.setHMACKey(QStringLiteral("other"));
    EXPECT_EQ(state.fileDigestText(), std::nullopt);
    state.startFileHash(false);
    EXPECT_EQ(state.file().generation(), generation + 1);
    waitForIdle(state.file());
    EXPECT_EQ(state.file().result()->digest, *HashTool::digest(bytesOf("The quick brown fox"), A::crc32));
}

TEST_F(HashFileJobTest, RepeatedRequestsRunOnlyWhenForced) {
    HashState state;
    state.file().select(write(QStringLiteral("a"), "a"));
    // An undecodable key fails before reading and is not retried by itself.
    state.setHMAC(true);
    state.setHMACKeyEncoding(SecretEncoding::base64);
    state.setHMACKey(QStringLiteral("@@@@"));
    state.startFileHash(false);
    EXPECT_EQ(state.file().error(), QStringLiteral("The key is not valid Base64."));
    EXPECT_FALSE(state.file().isRunning());
    EXPECT_EQ(state.file().parameters(), state.fileParameters());
    const auto generation = state.file().generation();
    state.startFileHash(false);
    EXPECT_EQ(state.file().generation(), generation);
    state.setHMACKey(QStringLiteral("a2V5"));
    state.startFileHash(false);
    EXPECT_TRUE(state.file().isRunning());
    waitForIdle(state.file());
    const auto done = state.file().generation();
    state.startFileHash(false);
    EXPECT_EQ(state.file().generation(), done);
    state.startFileHash(true);
    EXPECT_EQ(state.file().generation(), done + 1);
    waitForIdle(state.file());
    EXPECT_EQ(state.file().result()->digest, *HashTool::hmac(bytesOf("key"), bytesOf("a"), A::sha256));
}

TEST_F(HashFileJobTest, StateTable) {
    HashFileJob job;
    const QUrl big = sparse(QStringLiteral("big"), std::int64_t(8) << 30);
    HashFileParameters first{big, A::sha256, false, {}, SecretEncoding::utf8};
    HashFileParameters second = first;
    second.algorithm = A::md5;

    // Cancel stops a run and keeps its parameters; not running, it does nothing.
    job.select(big);
    EXPECT_EQ(job.size(), std::int64_t(8) << 30);
    job.cancel();
    EXPECT_FALSE(job.wasCancelled());
    job.start(big, A::sha256, std::nullopt, first);
    const auto started = job.generation();
    job.cancel();
    EXPECT_EQ(job.generation(), started + 1);
    EXPECT_FALSE(job.isRunning());
    EXPECT_TRUE(job.wasCancelled());
    EXPECT_EQ(job.progress(), 0);
    EXPECT_EQ(job.parameters(), first);
    waitForWorkers();
    QCoreApplication::processEvents();
    EXPECT_EQ(job.result(), std::nullopt);
    EXPECT_TRUE(job.wasCancelled());

    // Two starts in a row: only the second one's outcome shows.
    const QUrl small = write(QStringLiteral("small"), "abc");
    HashFileParameters third{small, A::sha1, false, {}, SecretEncoding::utf8};
    job.start(big, A::sha256, std::nullopt, second);
    job.start(small, A::sha1, std::nullopt, third);
    waitForIdle(job);
    waitForWorkers();
    QCoreApplication::processEvents();
    ASSERT_TRUE(job.result());
    EXPECT_EQ(job.result()->parameters, third);
    EXPECT_EQ(job.result()->digest, *HashTool::digest(bytesOf("abc"), A::sha1));

    // fail cancels a run and records its parameters; select and clear reset.
    job.start(big, A::sha256, std::nullopt, first);
    job.fail(QStringLiteral("No."), second);
    EXPECT_FALSE(job.isRunning());
    EXPECT_FALSE(job.wasCancelled());
    EXPECT_EQ(job.error(), QStringLiteral("No."));
    EXPECT_EQ(job.result(), std::nullopt);
    EXPECT_EQ(job.parameters(), second);
    job.select(small);
    EXPECT_EQ(job.parameters(), std::nullopt);
    EXPECT_EQ(job.error(), std::nullopt);
    EXPECT_EQ(job.size(), 3);
    job.clear();
    EXPECT_EQ(job.url(), std::nullopt);
    EXPECT_EQ(job.size(), 0);
}

TEST_F(HashFileJobTest, SpecialEmptyAndVanishedFiles) {
    const QString pipe = dir_.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString removed = dir_.filePath(QStringLiteral("gone"));
    const struct {
        QUrl url;
        std::optional<QString> error;
    } cases[] = {
        // A pipe without a writer: refused, never waited on.
        {QUrl::fromLocalFile(pipe), QStringLiteral("Only regular files can be hashed. Choose a file.")},
        {QUrl::fromLocalFile(dir_.path()), QStringLiteral("Only regular files can be hashed. Choose a file.")},
        {QUrl::fromLocalFile(removed),
         QString::fromUtf8("The file \u201cgone\u201d couldn\u2019t be opened (No such file or directory).")},
        {write(QStringLiteral("empty"), ""), std::nullopt},
    };
    for (const auto& c : cases) {
        HashState state;
        state.file().select(c.url);
        state.startFileHash(false);
        waitForIdle(state.file());
        EXPECT_EQ(state.file().error(), c.error) << c.url.toString().toStdString();
        if (!c.error) {
            EXPECT_EQ(state.file().progress(), 1.0);
            EXPECT_EQ(state.file().progressUpdates(), 0);
            EXPECT_EQ(state.fileDigestText(),
                      QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        }
    }
}

TEST_F(HashFileJobTest, UnreadableFilesShowTheSystemMessage) {
    // A regular file whose first read fails: this process's memory at address 0.
    HashState state;
    state.file().select(QUrl::fromLocalFile(QStringLiteral("/proc/self/mem")));
    state.startFileHash(false);
    waitForIdle(state.file());
    EXPECT_EQ(state.file().error(),
              QString::fromUtf8("The file \u201cmem\u201d couldn\u2019t be read (Input/output error)."));
    EXPECT_EQ(state.file().result(), std::nullopt);

    if (::geteuid() == 0) GTEST_SKIP() << "the superuser opens files whatever their permissions";
    const QUrl url = write(QStringLiteral("locked"), "secret");
    ::chmod(url.toLocalFile().toLocal8Bit().constData(), 0);
    state.file().select(url);
    state.startFileHash(false);
    waitForIdle(state.file());
    EXPECT_EQ(state.file().error(),
              QString::fromUtf8("The file \u201clocked\u201d couldn\u2019t be opened (Permission denied)."));
}

TEST_F(HashFileJobTest, ProgressStepsAreCappedAndSparse) {
    // A file that grows while it is read reads more than its size said.
    const QUrl url = write(QStringLiteral("growing"), std::string(4096, 'x'));
    std::vector<double> reported;
    bool grown = false;
    auto flag = std::make_shared<HashCancelFlag>();
    const auto handler = HashFileJob::progressHandler(flag, [&](double f) { reported.push_back(f); });
    const auto digest = HashTool::hashRegularFile(url.toLocalFile().toStdString(), A::sha256, std::nullopt, 1024,
                                                  [&](std::int64_t done, std::int64_t total) {
                                                      if (!grown) {
                                                          std::ofstream(url.toLocalFile().toStdString(),
                                                                        std::ios::app) << std::string(4096, 'y');
                                                          grown = true;
                                                      }
                                                      return handler(done, total);
                                                  });
    ASSERT_TRUE(digest);
    EXPECT_EQ(*digest, *HashTool::digest(bytesOf(std::string(4096, 'x') + std::string(4096, 'y')), A::sha256));
    EXPECT_EQ(reported, (std::vector<double>{0.25, 0.5, 0.75, 1.0}));

    // A run of many small chunks reports at most about 200 values, and none
    // without a size; a set flag stops it.
    reported.clear();
    const auto many = HashFileJob::progressHandler(flag = std::make_shared<HashCancelFlag>(),
                                                   [&](double f) { reported.push_back(f); });
    for (std::int64_t done = 1; done <= 100000; ++done) ASSERT_TRUE(many(done, 100000));
    EXPECT_LE(reported.size(), 201u);
    EXPECT_GE(reported.size(), 199u);
    for (std::size_t i = 1; i < reported.size(); ++i) EXPECT_GE(reported[i] - reported[i - 1], 0.005 - 1e-12);
    reported.clear();
    EXPECT_TRUE(many(10, 0));
    EXPECT_TRUE(reported.empty());
    flag->cancel();
    EXPECT_FALSE(many(100000, 100000));
}

TEST_F(HashFileJobTest, AReleasedJobStopsItsWorker) {
    const QUrl big = sparse(QStringLiteral("big"), std::int64_t(64) << 30);
    auto job = std::make_unique<HashFileJob>();
    job->select(big);
    job->start(big, A::sha256, std::nullopt, {big, A::sha256, false, {}, SecretEncoding::utf8});
    EXPECT_EQ(HashFileJob::liveWorkers(), 1);
    job.reset();
    // Reading 64 GiB would take a minute; a stopped worker returns within a chunk.
    QTRY_COMPARE_WITH_TIMEOUT(HashFileJob::liveWorkers(), 0, 5000);
}

}  // namespace
}  // namespace tinkerdesk
