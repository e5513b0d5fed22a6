// The updater's costs:
// - reading a 500-item (about 1 MB) feed, as the engine does off the GUI
//   thread (goal: at most 10 ms);
// - verifying a 100 MB package's Ed25519 signature over the mapped file,
//   against `sha512sum` on the same file, warm in the page cache (goal: at
//   most 1.2 times its time; Ed25519's cost is one SHA-512 pass). The
//   counter "vs_sha512sum" is the ratio of the medians;
// - a chosen check against the tests' local TLS server, from the request to
//   the session's end, a new TLS connection each time (goal: at most 50 ms);
// - the GUI thread's longest stall in each stage of a whole session against
//   the local TLS server, served from a thread of its own: the check, the
//   download of a 100 MB package and its verification (goal: none over
//   16 ms). The counters are the longest gap between the ticks of a 1 ms
//   timer on the GUI thread in each stage, in ms, and for a comparison the
//   longest over half a second with nothing to do ("idle_stall_ms"); also
//   how many gaps of the three stages, all iterations, were over 16 ms;
// - the verification's memory: the peak resident memory it adds (the
//   counter "verify_peak_rss_delta_mb" of the verify benchmark; goal: at
//   most the file and 16 MB).

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AppBenchSupport.h"
#include "tests/Network/LocalHTTPServer.h"
#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdater.h"
#include "VantrellUI/VantrellHelp.h"

using namespace vantrell::updates;
using tinkerdesk::AppBenchSupport::msSince;

namespace {

QByteArray feedOf500() {
    QByteArray document = "<?xml version=\"1.0\"?><rss version=\"2.0\" "
                          "xmlns:vantrell=\"https://vantrell.app/xmlns/updates\"><channel><title>Tinkerdesk</title>";
    const QByteArray signature = QByteArray(64, 's').toBase64();
    const QByteArray notes = QByteArray("Fixes and improvements. ").repeated(66);
    const char* arches[] = {"amd64", "arm64"};
    for (int i = 0; i < 500; ++i) {
        const QByteArray version = "1." + QByteArray::number(i / 10) + "." + QByteArray::number(i % 10);
        document += "<item><title>Tinkerdesk " + version + "</title><vantrell:version>" + version +
                    "</vantrell:version><description>" + notes +
                    "</description><pubDate>Tue, 29 Dec 2026 09:00:00 +0000</pubDate><enclosure url=\"https://vantrell.app/updates/tinkerdesk/tinkerdesk_" +
                    version + "_" + arches[i % 2] + ".deb\" length=\"12345678\" vantrell:os=\"linux\" vantrell:arch=\"" +
                    arches[i % 2] + "\" vantrell:edSignature=\"" + signature + "\"/></item>\n";
    }
    return document + "</channel></rss>";
}

void BM_UpdateFeedRead500(benchmark::State& state) {
    const QByteArray document = feedOf500();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const FeedReadResult result = readFeed(document);
        const auto chosen = newestApplicableItem(result.items, QStringLiteral("linux"), QStringLiteral("amd64"),
                                                 QStringLiteral("1.0"), QString());
        state.SetIterationTime(msSince(start) / 1000.0);
        if (result.items.size() != 500 || !chosen) state.SkipWithError("the feed was not read whole");
    }
    state.counters["feed_bytes"] = static_cast<double>(document.size());
}

// A line of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 if unknown.
double statusMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return 0;
}

// Sets the peak resident memory back to the current one (Linux 4.0 on);
// false where that is refused.
bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// A package of bytes from a multiplicative hash, and its Ed25519 signature
// and public key from OpenSSL itself.
struct SignedPackage {
    QByteArray content;
    QByteArray publicKey{32, '\0'};
    QByteArray signature{64, '\0'};

    explicit SignedPackage(qsizetype size) : content(size, '\0') {
        for (qsizetype i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 2654435761u) >> 13);
        const unsigned char seed[32] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
        EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
        size_t publicSize = 32;
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &publicSize);
        size_t signatureSize = 64;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &signatureSize,
                       reinterpret_cast<const unsigned char*>(content.constData()), static_cast<size_t>(content.size()));
        EVP_MD_CTX_free(context);
        EVP_PKEY_free(key);
    }
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_UpdateVerify100MB(benchmark::State& state) {
    const QString sha512sum = QStandardPaths::findExecutable(QStringLiteral("sha512sum"));
    if (sha512sum.isEmpty()) {
        state.SkipWithError("sha512sum is missing (coreutils)");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package.deb"));
    QByteArray content(100 * 1000 * 1000, '\0');
    for (qsizetype i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 2654435761u) >> 13);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
            state.SkipWithError("the package could not be written");
            return;
        }
    }
    const unsigned char seed[32] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
    QByteArray publicKey(32, '\0');
    size_t publicSize = 32;
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(publicKey.data()), &publicSize);
    QByteArray signature(64, '\0');
    size_t signatureSize = 64;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
    EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &signatureSize,
                   reinterpret_cast<const unsigned char*>(content.constData()), static_cast<size_t>(content.size()));
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    content = QByteArray();

    std::vector<double> verifyMs;
    std::vector<double> shaMs;
    double peakDelta = 0;
    bool peakKnown = true;
    for (auto _ : state) {
        peakKnown = resetPeakMemory() && peakKnown;
        const double before = statusMB("VmRSS");
        auto start = std::chrono::steady_clock::now();
        const bool valid = VantrellUpdateEngine::verifyPackage(path, publicKey, signature);
        const double verify = msSince(start);
        peakDelta = std::max(peakDelta, statusMB("VmHWM") - before);
        state.SetIterationTime(verify / 1000.0);
        if (!valid) state.SkipWithError("the signature did not verify");
        verifyMs.push_back(verify);
        start = std::chrono::steady_clock::now();
        QProcess process;
        process.start(sha512sum, {path});
        process.waitForFinished(-1);
        shaMs.push_back(msSince(start));
    }
    state.counters["verify_ms"] = median(verifyMs);
    state.counters["sha512sum_ms"] = median(shaMs);
    state.counters["vs_sha512sum"] = median(verifyMs) / median(shaMs);
    // The mapped file's pages count as resident while they are read.
    if (peakKnown) state.counters["verify_peak_rss_delta_mb"] = peakDelta;
}

class QuietDelegate final : public EngineUserDriverDelegate {
public:
    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    bool shouldHandleShowingScheduledUpdate(const FeedItem&, bool) const override { return true; }
    void willHandleShowingUpdate(bool, const FeedItem&, const UpdateState&) override {}
    void didReceiveUserAttention(const FeedItem&) override {}
    void willFinishUpdateSession() override {}
};

void BM_UpdateCheckLocal(benchmark::State& state) {
    using tinkerdesk::testing::LocalHTTPServer;
    if (auto reason = tinkerdesk::testing::tlsUnavailableReason()) {
        state.SkipWithError(reason->toStdString().c_str());
        return;
    }
    LocalHTTPServer server(LocalHTTPServer::Transport::tls);
    tinkerdesk::testing::ScriptedResponse feed;
    // The 500 items (1 MB), every one older than the running version: the check ends
    // up to date.
    feed.body = feedOf500().replace("<vantrell:version>1.", "<vantrell:version>0.");
    server.route("/appcast.xml", feed);
    tinkerdesk::AppBenchSupport::ScratchSettings settings;
    FeedURLDelegate feedURL(server.url(QStringLiteral("/appcast.xml")));
    QuietDelegate delegate;
    VantrellUpdateEngine::Configuration configuration;
    configuration.publicKey = QByteArray::fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    configuration.runningVersion = QStringLiteral("1.0");
    configuration.arch = QStringLiteral("amd64");
    configuration.defaults = &settings.defaults;
    configuration.extraTrustedCertificates = {server.certificate()};
    VantrellUpdateEngine engine(feedURL, delegate, configuration);
    QString error;
    if (!engine.start(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        std::optional<QString> message;
        const auto connection = QObject::connect(&engine, &VantrellUpdateEngine::sessionFinished,
                                                 [&](const QString& text) { message = text; });
        const auto start = std::chrono::steady_clock::now();
        engine.checkForUpdates();
        const bool ended =
            tinkerdesk::AppBenchSupport::spinUntil([&] { return message.has_value(); }, std::chrono::seconds(30));
        state.SetIterationTime(msSince(start) / 1000.0);
        QObject::disconnect(connection);
        if (!ended || !message->isEmpty()) state.SkipWithError("the check failed");
    }
    state.counters["feed_bytes"] = static_cast<double>(feed.body.size());
}

// Installs every update it is shown; the stages follow its calls (the
// check's stage runs until the dialog's answer).
class StagedDriver final : public UpdateUserDriver {
public:
    enum Stage { checking, downloading, verifying, done };
    Stage stage = checking;
    QString error;
    // A person's click a moment after the dialog shows, so the work the
    // check left for the event loop (the settings' deferred write of the
    // check's time) is done before the download, as it is in the program.
    void showUpdateFound(const FeedItem&, const QString&, std::function<void(UpdateChoice)> reply) override {
        QTimer::singleShot(300, [this, reply] {
            stage = downloading;
            reply(UpdateChoice::install);
        });
    }
    void showUpToDate(const QString&) override { stage = done; }
    void showDownloadProgress(qint64, qint64) override {}
    void showVerifying() override { stage = verifying; }
    void showInstallStarted(const QString&) override { stage = done; }
    void showError(const QString& message) override {
        error = message;
        stage = done;
    }
    void dismiss() override {}
};

// The longest gap between the ticks of a 1 ms timer on the GUI thread,
// kept for the stage the driver was in when the gap ended.
class StageStalls {
public:
    explicit StageStalls(const StagedDriver& driver) : driver_(driver) {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        clock_.start();
        timer_.start();
    }
    void reset() {
        std::fill(std::begin(longest_), std::end(longest_), 0);
        std::fill(std::begin(over16_), std::end(over16_), 0);
        last_ = clock_.nsecsElapsed();
    }
    void tick() {
        const qint64 now = clock_.nsecsElapsed();
        qint64& longest = longest_[driver_.stage];
        longest = std::max(longest, now - last_);
        if (now - last_ > 16'000'000) ++over16_[driver_.stage];
        last_ = now;
    }
    double longestMs(StagedDriver::Stage stage) const { return double(longest_[stage]) / 1e6; }
    int over16(StagedDriver::Stage stage) const { return over16_[stage]; }

private:
    const StagedDriver& driver_;
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_[4] = {};
    int over16_[4] = {};
};

// The tests' TLS server on a thread of its own, so its encryption of the
// package is not counted as the GUI thread's.
class ServerThread {
public:
    using LocalHTTPServer = tinkerdesk::testing::LocalHTTPServer;
    ServerThread() {
        thread_.start();
        run([this] { server_ = std::make_unique<LocalHTTPServer>(LocalHTTPServer::Transport::tls); });
    }
    ~ServerThread() {
        run([this] { server_.reset(); });
        thread_.quit();
        thread_.wait();
    }
    void run(const std::function<void()>& work) {
        QObject context;
        context.moveToThread(&thread_);
        QMetaObject::invokeMethod(&context, work, Qt::BlockingQueuedConnection);
    }
    LocalHTTPServer& server() { return *server_; }

private:
    QThread thread_;
    std::unique_ptr<LocalHTTPServer> server_;
};

void BM_UpdateSessionStalls100MB(benchmark::State& state) {
    if (auto reason = tinkerdesk::testing::tlsUnavailableReason()) {
        state.SkipWithError(reason->toStdString().c_str());
        return;
    }
    const SignedPackage package(100 * 1000 * 1000);
    ServerThread thread;
    ServerThread::LocalHTTPServer& server = thread.server();
    const QString packageURL = server.url(QStringLiteral("/tinkerdesk_2.0_amd64.deb"));
    thread.run([&] {
        tinkerdesk::testing::ScriptedResponse feed;
        feed.body = "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:vantrell=\"https://vantrell.app/xmlns/updates\">"
                    "<channel><title>Tinkerdesk</title><item><title>Tinkerdesk 2.0</title>"
                    "<vantrell:version>2.0</vantrell:version><description>Notes</description><enclosure url=\"" +
                    packageURL.toUtf8() + "\" length=\"" + QByteArray::number(package.content.size()) +
                    "\" vantrell:os=\"linux\" vantrell:arch=\"amd64\" vantrell:edSignature=\"" +
                    package.signature.toBase64() + "\"/></item></channel></rss>";
        server.route("/appcast.xml", feed);
        tinkerdesk::testing::ScriptedResponse body;
        body.headers = {{"Content-Type", "application/vnd.debian.binary-package"}};
        body.body = package.content;
        server.route("/tinkerdesk_2.0_amd64.deb", body);
    });
    QList<QUrl> opened;
    vantrell::VantrellWorkspace::setOpener([&](const QUrl& url) { opened << url; });
    QTemporaryDir cache;
    tinkerdesk::AppBenchSupport::ScratchSettings settings;
    FeedURLDelegate feedURL(server.url(QStringLiteral("/appcast.xml")));
    QuietDelegate delegate;
    VantrellUpdateEngine::Configuration configuration;
    configuration.publicKey = package.publicKey;
    configuration.runningVersion = QStringLiteral("1.0");
    configuration.arch = QStringLiteral("amd64");
    configuration.cacheDirectory = cache.filePath(QStringLiteral("Updates"));
    configuration.defaults = &settings.defaults;
    configuration.extraTrustedCertificates = {server.certificate()};
    configuration.transferTimeout = std::chrono::seconds(120);
    VantrellUpdateEngine engine(feedURL, delegate, configuration);
    auto owned = std::make_unique<StagedDriver>();
    StagedDriver& driver = *owned;
    engine.setUserDriver(std::move(owned));
    QString error;
    if (!engine.start(&error)) {
        state.SkipWithError(error.toStdString().c_str());
        vantrell::VantrellWorkspace::setOpener({});
        return;
    }
    double idle = 0, check = 0, download = 0, verify = 0;
    int over16 = 0;
    for (auto _ : state) {
        driver.stage = StagedDriver::done;
        driver.error.clear();
        opened.clear();
        std::optional<QString> message;
        const auto connection = QObject::connect(&engine, &VantrellUpdateEngine::sessionFinished,
                                                 [&](const QString& text) { message = text; });
        StageStalls stalls(driver);
        QCoreApplication::processEvents();
        // The machine's own noise: the same probe with nothing to do.
        stalls.reset();
        tinkerdesk::AppBenchSupport::spinFor(500);
        idle = std::max(idle, stalls.longestMs(StagedDriver::done));
        driver.stage = StagedDriver::checking;
        stalls.reset();
        const auto start = std::chrono::steady_clock::now();
        engine.checkForUpdates();
        const bool ended =
            tinkerdesk::AppBenchSupport::spinUntil([&] { return message.has_value(); }, std::chrono::seconds(300));
        state.SetIterationTime(msSince(start) / 1000.0);
        stalls.tick();
        QObject::disconnect(connection);
        check = std::max(check, stalls.longestMs(StagedDriver::checking));
        download = std::max(download, stalls.longestMs(StagedDriver::downloading));
        verify = std::max(verify, stalls.longestMs(StagedDriver::verifying));
        over16 += stalls.over16(StagedDriver::checking) + stalls.over16(StagedDriver::downloading) +
                  stalls.over16(StagedDriver::verifying);
        if (!ended || !message->isEmpty() || opened.size() != 1) {
            state.SkipWithError(("the session did not end with the package opened: " +
                                 (message ? *message : driver.error).toStdString())
                                    .c_str());
            break;
        }
        QFile::remove(engine.packagePath());
    }
    vantrell::VantrellWorkspace::setOpener({});
    state.counters["idle_stall_ms"] = idle;
    state.counters["check_stall_ms"] = check;
    state.counters["download_stall_ms"] = download;
    state.counters["verify_stall_ms"] = verify;
    state.counters["stalls_over_16ms"] = over16;
    state.counters["package_bytes"] = static_cast<double>(package.content.size());
}

}  // namespace

BENCHMARK(BM_UpdateSessionStalls100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UpdateCheckLocal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_UpdateFeedRead500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_UpdateVerify100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
