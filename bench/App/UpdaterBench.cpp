// The updater's costs:
// - reading a 500-item (about 1 MB) feed, as the engine does off the GUI
//   thread (goal: at most 10 ms);
// - verifying a 100 MB package's Ed25519 signature over the mapped file,
//   against `sha512sum` on the same file, warm in the page cache (goal: at
//   most 1.2 times its time; Ed25519's cost is one SHA-512 pass). The
//   counter "vs_sha512sum" is the ratio of the medians;
// - a chosen check against the tests' local TLS server, from the request to
//   the session's end, a new TLS connection each time (goal: at most 50 ms).

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <algorithm>
#include <vector>

#include "AppBenchSupport.h"
#include "tests/Network/LocalHTTPServer.h"
#include "VantrellUpdates/UpdateFeed.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdater.h"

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
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const bool valid = VantrellUpdateEngine::verifyPackage(path, publicKey, signature);
        const double verify = msSince(start);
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

}  // namespace

BENCHMARK(BM_UpdateCheckLocal)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_UpdateFeedRead500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_UpdateVerify100MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

int main(int argc, char** argv) { return tinkerdesk::AppBenchSupport::runBenchmarks(argc, argv); }
