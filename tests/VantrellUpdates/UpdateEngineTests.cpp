// The engine end to end against the local TLS server: a signed package is
// fetched, verified and handed to the system; everything else (a tampered
// package, a bad feed, a refused transfer) is deleted, never opened, and
// said after a chosen check.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <openssl/evp.h>

#include "../EventLoopWaits.h"
#include "../Network/LocalHTTPServer.h"
#include "ShownWindows.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellHelp.h"
#include "VantrellUpdates/VantrellUpdateDialog.h"
#include "VantrellUpdates/VantrellUpdateEngine.h"
#include "VantrellUpdates/VantrellUpdateProgress.h"
#include "VantrellUpdates/VantrellUpdater.h"

namespace vantrell::updates {
namespace {

using tinkerdesk::testing::LocalHTTPServer;
using tinkerdesk::testing::ScriptedResponse;
using tinkerdesk::testing::tlsUnavailableReason;

// An Ed25519 key made with OpenSSL directly, so the engine's check is judged
// by an independent signer.
struct SigningKey {
    // Owned by this struct and released in its destructor.
    EVP_PKEY* key = nullptr;
    SigningKey() {
        // A fixed seed gives the same key pair on each run, and Ed25519 adds no randomness when
        // signing, so the same package gets the same signature.
        const unsigned char seed[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
        key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
    }
    ~SigningKey() { EVP_PKEY_free(key); }
    QByteArray publicKey() const {
        QByteArray raw(32, '\0');
        // In and out: the room available going in, the bytes written coming out. A raw Ed25519
        // public key takes exactly 32.
        size_t size = 32;
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &size);
        return raw;
    }
    QByteArray sign(const QByteArray& message) const {
        // An Ed25519 signature is 64 bytes long, whatever the length of the message.
        QByteArray signature(64, '\0');
        size_t size = 64;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        // No digest is named because Ed25519 hashes internally. For the same reason the message is
        // signed in one call, not fed in pieces.
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.constData()), static_cast<size_t>(message.size()));
        EVP_MD_CTX_free(context);
        return signature;
    }
};

// Records what the person would see and answers the dialog as told.
class RecordingDriver final : public UpdateUserDriver {
public:
    // Set before the check starts; the driver gives this answer as soon as an update is shown.
    UpdateChoice answer = UpdateChoice::install;
    QStringList shown;
    QStringList errors;
    int upToDate = 0;
    // Every call in order, the download's counts one after another
    // folded into a single "download".
    QStringList steps;
    // Received and total for each report, unfolded, so tests can follow the counts that steps
    // leaves out.
    std::vector<std::pair<qint64, qint64>> progress;

    void showUpdateFound(const FeedItem& item, const QString& running, std::function<void(UpdateChoice)> reply) override {
        shown << item.displayVersion + QStringLiteral(" over ") + running;
        steps << QStringLiteral("found");
        // Answers inside the call, so the engine gets the choice before its own call to the driver
        // has returned. The standard windows answer later, from the event loop.
        reply(answer);
    }
    void showUpToDate(const QString&) override {
        ++upToDate;
        steps << QStringLiteral("up to date");
    }
    void showDownloadProgress(qint64 received, qint64 total) override {
        progress.emplace_back(received, total);
        // Adds an entry only when the last step was something else: three reports in a row leave
        // one "download", while a report after "verifying" would add another.
        if (steps.isEmpty() || steps.last() != QStringLiteral("download")) steps << QStringLiteral("download");
    }
    void showVerifying() override { steps << QStringLiteral("verifying"); }
    void showInstallStarted(const QString&) override { steps << QStringLiteral("installed"); }
    void showError(const QString& message) override {
        errors << message;
        steps << QStringLiteral("error");
    }
    // Not recorded, so the expected steps need not say when the engine clears the driver.
    void dismiss() override {}
};

// Plays the application's side of scheduled checks. It accepts gentle reminders, decides through
// one flag whether a found update is shown at once or held, and logs what the engine tells it in
// order.
class RecordingDelegate final : public EngineUserDriverDelegate {
public:
    // False makes the engine hold a scheduled find instead of showing it.
    bool showScheduled = true;
    QStringList events;
    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    bool shouldHandleShowingScheduledUpdate(const FeedItem&, bool) const override { return showScheduled; }
    void willHandleShowingUpdate(bool handle, const FeedItem& item, const UpdateState&) override {
        // An update of version 2.0 is logged as "show 2.0" or "hold 2.0".
        events << (handle ? QStringLiteral("show ") : QStringLiteral("hold ")) + item.displayVersion;
    }
    void didReceiveUserAttention(const FeedItem& item) override { events << QStringLiteral("attended ") + item.displayVersion; }
    void willFinishUpdateSession() override { events << QStringLiteral("finished"); }
};

// 24 bytes of header and 5000 of filler, 5024 in all. The tests that change byte 100 therefore
// touch the filler and keep the length.
const QByteArray package = QByteArray("!<arch>\ndebian-binary   ") + QByteArray(5000, 'p');

// Gives each test its own TLS server, temporary folder, settings and signing key, so no state
// passes from one test to the next. A test first scripts the server's feed and package, then makes
// an engine and runs a check; the recording driver, the delegate and the list of opened files hold
// what happened.
class UpdateEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without TLS the test is skipped and its body does not run, so the members set up below
        // may stay empty.
        if (auto reason = tlsUnavailableReason()) GTEST_SKIP() << reason->toStdString();
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(folder.isValid());
        defaults = std::make_unique<VantrellDefaults>(
            std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat));
        // Stands in for the system's package installer: the engine's hand-over ends up in a list
        // and nothing is launched.
        VantrellWorkspace::setOpener([this](const QUrl& url) { opened << url; });
    }
    // The opener refers to this fixture, so it must be taken out before the fixture is destroyed.
    void TearDown() override { VantrellWorkspace::setOpener({}); }

    // The tests never create this folder; the engine has to, with the right permissions.
    QString cacheFolder() const { return folder.filePath(QStringLiteral("cache/Tinkerdesk/Updates")); }

    // The default of 20 seconds is shorter than the 30 the tests wait, so a stalled transfer ends
    // in the engine's own error before the test gives up.
    std::unique_ptr<VantrellUpdateEngine> makeEngine(std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return makeEngineFor(feedDelegate, delegate, timeout);
    }
    std::unique_ptr<VantrellUpdateEngine> makeEngineFor(EngineUpdaterDelegate& feed, EngineUserDriverDelegate& driverDelegate,
                                                        std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        VantrellUpdateEngine::Configuration configuration;
        configuration.publicKey = signer.publicKey();
        configuration.runningVersion = QStringLiteral("1.0");
        configuration.arch = QStringLiteral("amd64");
        configuration.cacheDirectory = cacheFolder();
        // Lent as a plain pointer. The fixture keeps the settings, so they outlive engines made
        // inside a test body.
        configuration.defaults = defaults.get();
        configuration.transferTimeout = timeout;
        // The local server's certificate is added to the trusted ones, since no public authority
        // vouches for it.
        configuration.extraTrustedCertificates = {server.certificate()};
        auto engine = std::make_unique<VantrellUpdateEngine>(feed, driverDelegate, configuration);
        auto recording = std::make_unique<RecordingDriver>();
        // Taken before the move, as the unique pointer is empty afterwards. The engine owns the
        // driver, so this pointer is good only while that engine lives and keeps it, and each new
        // engine replaces it.
        driver = recording.get();
        engine->setUserDriver(std::move(recording));
        return engine;
    }

    QByteArray itemXML(const QByteArray& path, qint64 length, const QByteArray& signature,
                       const QByteArray& version = "2.0") const {
        // Writes the declared length and signature exactly as given, even when they don't fit the
        // package, which is how the refusal tests build their feeds. The system and architecture
        // match the engine's configuration, so the item applies.
        return "<item><title>Tinkerdesk " + version + "</title><vantrell:version>" + version +
               "</vantrell:version><description>Notes</description><enclosure url=\"" + server.url(QString::fromUtf8(path)).toUtf8() +
               "\" length=\"" + QByteArray::number(length) + "\" vantrell:os=\"linux\" vantrell:arch=\"amd64\" " +
               "vantrell:edSignature=\"" + signature.toBase64() + "\"/></item>";
    }
    // Wraps the items in a channel and declares the vantrell prefix; without it their version and
    // signature would belong to no namespace.
    static QByteArray feedOf(const QByteArray& items) {
        return "<?xml version=\"1.0\"?><rss version=\"2.0\" xmlns:vantrell=\"https://vantrell.app/xmlns/updates\">"
               "<channel><title>Tinkerdesk</title>" + items + "</channel></rss>";
    }
    void serveFeed(const QByteArray& document) {
        ScriptedResponse response;
        response.headers = {{"Content-Type", "application/rss+xml"}};
        response.body = document;
        server.route("/appcast.xml", response);
    }
    void servePackage(const QByteArray& path, const QByteArray& body) {
        ScriptedResponse response;
        response.headers = {{"Content-Type", "application/vnd.debian.binary-package"}};
        response.body = body;
        server.route(path, response);
    }

    // Runs one chosen check to the session's end; its message.
    QString checkToTheEnd(VantrellUpdateEngine& engine) {
        QString error;
        EXPECT_TRUE(engine.start(&error)) << error.toStdString();
        // Connected before the check begins, so a session that ends at once is still caught.
        QSignalSpy finished(&engine, &VantrellUpdateEngine::sessionFinished);
        engine.checkForUpdates();
        // wait() sees only signals that come after it is called. The list is looked at first, or a
        // session that ended inside checkForUpdates would cost the full 30 seconds and then fail.
        EXPECT_TRUE(!finished.isEmpty() || finished.wait(30000));
        // An empty message means the session ended without an error, so a session that never ended
        // gets a text of its own and can't pass for a success.
        return finished.isEmpty() ? QStringLiteral("(no end)") : finished.first().first().toString();
    }

    // A folder that doesn't exist also gives an empty list, so this works for sessions that never
    // came to write a file.
    QStringList filesInCache() const { return QDir(cacheFolder()).entryList(QDir::Files); }

    // Declared ahead of feedDelegate, whose initialiser asks the server for its address. Members
    // are built in the order of declaration, so this order has to stay.
    LocalHTTPServer server{LocalHTTPServer::Transport::tls};
    QTemporaryDir folder;
    std::unique_ptr<VantrellDefaults> defaults;
    SigningKey signer;
    FeedURLDelegate feedDelegate{server.url(QStringLiteral("/appcast.xml"))};
    RecordingDelegate delegate;
    // Borrowed from the engine made last; null before the first one.
    RecordingDriver* driver = nullptr;
    QList<QUrl> opened;
};

TEST_F(UpdateEngineTest, ASignedPackageIsVerifiedAndHandedToTheSystem) {
    serveFeed(feedOf(itemXML("/t_2.0_amd64.deb", package.size(), signer.sign(package))));
    servePackage("/t_2.0_amd64.deb", package);
    auto engine = makeEngine();
    QSignalSpy lastCheck(engine.get(), &UpdateEngine::lastUpdateCheckDateChanged);
    EXPECT_EQ(checkToTheEnd(*engine), QString());
    EXPECT_EQ(driver->shown, QStringList{QStringLiteral("2.0 over 1.0")});
    EXPECT_TRUE(driver->errors.isEmpty()) << driver->errors.join(QLatin1Char('\n')).toStdString();
    const QString path = QDir(cacheFolder()).absoluteFilePath(QStringLiteral("t_2.0_amd64.deb"));
    // Exactly one file is opened, from inside the cache and under the name in the feed's address.
    ASSERT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), package);
    // Takes away the owner's read and write bits and expects nothing to remain: no execute bit,
    // and nothing for group or others.
    EXPECT_EQ(saved.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                      QFileDevice::WriteUser),
              QFileDevice::Permissions());
    // Only group and others are tested here, because the owner needs the execute bit to enter a
    // folder.
    EXPECT_EQ(QFileInfo(cacheFolder()).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                   QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // One session moves the date of the last check once, not once for the feed and again for the
    // package.
    EXPECT_EQ(lastCheck.count(), 1);
    EXPECT_TRUE(engine->lastUpdateCheckDate());
    EXPECT_TRUE(engine->canCheckForUpdates());
}

TEST_F(UpdateEngineTest, RefusedPackagesAreDeletedAndNeverOpened) {
    QByteArray tampered = package;
    // The length stays the same, so the size check passes and the signature alone can give the
    // change away.
    tampered[100] = 'X';
    const QByteArray otherFile = QByteArray(package.size(), 'o');
    struct Case {
        const char* name;
        QByteArray served;     // the body the server sends
        qint64 declared;       // the feed's length
        // Usually the true package, so the signature is genuine and the fault lies in what is
        // served. For another file's signature it is the other way round.
        QByteArray signedOver; // what the feed's signature signs
        int status = 200;
        const char* says;      // a piece of the message
    };
    // Against the declared 5024 bytes, the short body has 4000 and the long one 5028. The two
    // error statuses declare the right length, so the refusal must come from the status.
    const std::vector<Case> cases = {
        {"a byte changed", tampered, package.size(), package, 200, "signature does not match"},
        {"another file's signature", package, package.size(), otherFile, 200, "signature does not match"},
        {"shorter than declared", package.left(4000), package.size(), package, 200, "not the"},
        {"longer than declared", package + "more", package.size(), package, 200, "longer than the feed says"},
        {"404", QByteArray("gone"), package.size(), package, 404, "answered 404"},
        {"500", QByteArray("broken"), package.size(), package, 500, "answered 500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveFeed(feedOf(itemXML("/p.deb", c.declared, signer.sign(c.signedOver))));
        ScriptedResponse response;
        response.status = c.status;
        response.body = c.served;
        server.route("/p.deb", response);
        // The cases share one fixture, so the record of the case before has to go.
        opened.clear();
        auto engine = makeEngine();
        const QString message = checkToTheEnd(*engine);
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        // What the person reads and what the session reports are the same sentence, said once.
        EXPECT_EQ(driver->errors, QStringList{message});
        EXPECT_TRUE(opened.isEmpty());
        // Covers partial downloads as well as whole files that failed the check.
        EXPECT_TRUE(filesInCache().isEmpty()) << filesInCache().join(QLatin1Char(' ')).toStdString();
        // A refusal ends the session fully, and another check may start.
        EXPECT_TRUE(engine->canCheckForUpdates());
    }
}

TEST_F(UpdateEngineTest, TheDriverSeesTheDownloadThenTheCheckThenTheOutcome) {
    QByteArray tampered = package;
    tampered[100] = 'X';
    struct Case {
        const char* name;
        QByteArray served;
        int status;
        QStringList steps;
    };
    // The shared beginning: the dialog comes before any transfer, whatever becomes of the package.
    const QStringList found = {QStringLiteral("found")};
    const std::vector<Case> cases = {
        {"signed", package, 200, found + QStringList{"download", "verifying", "installed"}},
        {"a byte changed", tampered, 200, found + QStringList{"download", "verifying", "error"}},
        // Nothing arrived to count or check.
        {"404", QByteArray(), 404, found + QStringList{"error"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveFeed(feedOf(itemXML("/p.deb", package.size(), signer.sign(package))));
        ScriptedResponse response;
        response.status = c.status;
        response.body = c.served;
        server.route("/p.deb", response);
        auto engine = makeEngine();
        checkToTheEnd(*engine);
        EXPECT_EQ(driver->steps, c.steps) << driver->steps.join(QStringLiteral(", ")).toStdString();
        // The counts only grow, against the declared length, up to all of it.
        qint64 last = 0;
        for (const auto& [received, total] : driver->progress) {
            EXPECT_GE(received, last);
            // The total comes from the feed, so it is known from the first report.
            EXPECT_EQ(total, package.size());
            last = received;
        }
        // The 404 case reports no progress at all, so there is no last count to compare.
        if (!driver->progress.empty()) {
            // Holds for the changed package too, because it has the same length as the real one.
            EXPECT_EQ(last, package.size());
        }
    }
}

TEST_F(UpdateEngineTest, TheStandardWindowsFollowARealInstall) {
    QByteArray tampered = package;
    tampered[100] = 'X';
    using Stage = VantrellUpdateProgress::Stage;
    struct Case {
        const char* name;
        QByteArray served;
        Stage outcome;
        // How many files the system is asked to open: one for a good package, none for a refused
        // one.
        qsizetype opened;
    };
    const Case cases[] = {
        {"signed", package, Stage::handedOver, 1},
        {"a byte changed", tampered, Stage::failed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serveFeed(feedOf(itemXML("/p.deb", package.size(), signer.sign(package))));
        servePackage("/p.deb", c.served);
        opened.clear();
        auto engine = makeEngine();
        engine->setUserDriver(makeStandardUserDriver());
        // The recording driver has just been replaced, so the borrowed pointer is dropped and not
        // left pointing at it.
        driver = nullptr;
        // Answers the dialog as a person would, once it is up.
        QTimer person;
        // The timer fires while checkToTheEnd runs the event loop. Ticks before the dialog is up,
        // or after it has gone, find no window and do nothing.
        person.setInterval(5);
        QObject::connect(&person, &QTimer::timeout, [] {
            if (auto* dialog = testing::shownWindow<VantrellUpdateDialog>()) dialog->installButton()->click();
        });
        person.start();
        const QString message = checkToTheEnd(*engine);
        person.stop();
        // The session is over by now, yet the window stays up with the outcome until it is
        // acknowledged.
        VantrellUpdateProgress* window = testing::shownWindow<VantrellUpdateProgress>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->stage(), c.outcome);
        if (c.outcome == Stage::failed) {
            // The window shows the same text the session ended with.
            EXPECT_EQ(window->detailLabel()->text(), message);
        }
        EXPECT_EQ(opened.size(), c.opened);
        engine.reset();
        EXPECT_FALSE(testing::shownWindow<VantrellUpdateProgress>()) << "the engine's end takes its windows along";
    }
}

TEST_F(UpdateEngineTest, ARedirectToHttpIsNotFollowed) {
    // Same host, port and path as before; only the scheme drops to http, so that alone must stop
    // the transfer.
    ScriptedResponse redirect = ScriptedResponse::redirect(
        302, QStringLiteral("http://127.0.0.1:%1/p.deb").arg(server.port()).toUtf8());
    server.route("/p.deb", redirect);
    serveFeed(feedOf(itemXML("/p.deb", package.size(), signer.sign(package))));
    auto engine = makeEngine();
    const QString message = checkToTheEnd(*engine);
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(filesInCache().isEmpty());
    // Only the feed and the first hop reached the server.
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(UpdateEngineTest, DotsInTheNameStayInsideTheCache) {
    // The slashes are percent-encoded, so the last part of the address is one name until it is
    // decoded, and then holds three steps upwards.
    serveFeed(feedOf(itemXML("/pkgs/..%2F..%2F..%2Fevil.deb", package.size(), signer.sign(package))));
    ScriptedResponse response;
    response.body = package;
    // Answers whatever path the engine asks for, so the test doesn't depend on how the escapes are
    // spelled in the request.
    server.setFallback(response);
    auto engine = makeEngine();
    EXPECT_EQ(checkToTheEnd(*engine), QString());
    ASSERT_EQ(opened.size(), 1);
    const QFileInfo file(opened.first().toLocalFile());
    // The file's folder must be the cache itself, neither above it nor a subfolder.
    EXPECT_EQ(file.absolutePath(), QFileInfo(cacheFolder()).absoluteFilePath());
    EXPECT_FALSE(file.fileName().startsWith(QLatin1Char('.')));
    EXPECT_FALSE(file.fileName().contains(QLatin1Char('/')));
}

TEST_F(UpdateEngineTest, SafeFileNames) {
    // Traced for the second case: ..%2F..%2Fx.deb decodes to ../../x.deb, the slashes become
    // underscores, and the leading dots go, leaving _.._x.deb. A name with nothing left, such as
    // "..", falls back to update.deb. Spaces and line breaks also turn into underscores.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("https://h.example/a/tinkerdesk_2.0_amd64.deb"), QStringLiteral("tinkerdesk_2.0_amd64.deb")},
        {QStringLiteral("https://h.example/a/..%2F..%2Fx.deb"), QStringLiteral("_.._x.deb")},
        {QStringLiteral("https://h.example/a/.."), QStringLiteral("update.deb")},
        {QStringLiteral("https://h.example/"), QStringLiteral("update.deb")},
        {QStringLiteral("https://h.example/a/.hidden"), QStringLiteral("hidden")},
        {QStringLiteral("https://h.example/a/na%20me%0A.deb"), QStringLiteral("na_me_.deb")},
    };
    for (const auto& [url, name] : cases) EXPECT_EQ(VantrellUpdateEngine::safeFileName(QUrl(url)), name) << url.toStdString();
}

TEST_F(UpdateEngineTest, BadFeedsAreSaidAfterAChosenCheck) {
    struct Case {
        const char* name;
        ScriptedResponse response;
        bool upToDate;  // read, but nothing applies
    };
    ScriptedResponse notXML;
    notXML.body = "hello";
    // A well-formed document that declares an entity; it is refused as a feed, not read as an
    // empty one.
    ScriptedResponse dtd;
    dtd.body = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaa\">]><rss><channel/></rss>";
    ScriptedResponse notRSS;
    notRSS.body = "<feed><item/></feed>";
    ScriptedResponse missing;
    missing.status = 404;
    ScriptedResponse broken;
    broken.status = 500;
    // The feed itself is fine but its one item can't be used. Such an item is passed over, and the
    // check ends as up to date instead of as an error.
    ScriptedResponse unsigned_;
    unsigned_.body = feedOf("<item><vantrell:version>2.0</vantrell:version><enclosure url=\"" +
                            server.url(QStringLiteral("/p.deb")).toUtf8() +
                            "\" length=\"9\" vantrell:os=\"linux\" vantrell:arch=\"amd64\"/></item>");
    ScriptedResponse httpEnclosure;
    // The scheme is replaced in the item before feedOf wraps it, so the namespace address, which
    // also starts with https, stays intact.
    httpEnclosure.body = feedOf(QByteArray(itemXML("/p.deb", 9, QByteArray(64, 's'))).replace("https://", "http://"));
    ScriptedResponse noVersion;
    // The title still mentions 2.0, so this also shows that a version isn't taken from there.
    noVersion.body = QByteArray(feedOf(itemXML("/p.deb", 9, QByteArray(64, 's')))).replace("<vantrell:version>2.0</vantrell:version>", "");
    ScriptedResponse toHttp = ScriptedResponse::redirect(
        301, QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(server.port()).toUtf8());
    ScriptedResponse huge;
    // One mebibyte over the limit. The server makes up the body, so the test needn't hold it.
    huge.generatedBytes = maximumFeedBytes + 1024 * 1024;
    const std::vector<Case> cases = {
        {"not XML", notXML, false},       {"DTD", dtd, false},          {"not RSS", notRSS, false},
        {"404", missing, false},          {"500", broken, false},
        {"redirect to http", toHttp, false}, {"over 4 MB", huge, false},
        {"no signature", unsigned_, true}, {"http enclosure", httpEnclosure, true},
        {"no version", noVersion, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/appcast.xml", c.response);
        auto engine = makeEngine();
        const QString message = checkToTheEnd(*engine);
        // An empty message and "up to date" go together; each case expects one call to the driver,
        // either that or a single error.
        EXPECT_EQ(message.isEmpty(), c.upToDate) << message.toStdString();
        EXPECT_EQ(driver->upToDate, c.upToDate ? 1 : 0);
        EXPECT_EQ(driver->errors.size(), c.upToDate ? 0 : 1);
        // Each refusal is a whole sentence, with its full stop.
        for (const QString& error : driver->errors) EXPECT_TRUE(error.endsWith(QLatin1Char('.'))) << error.toStdString();
        EXPECT_TRUE(driver->shown.isEmpty());
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(UpdateEngineTest, ASilentServerTimesOut) {
    ScriptedResponse silent;
    silent.neverAnswer = true;
    server.route("/appcast.xml", silent);
    // Short enough for a quick test. The silence must end as an ordinary error, told to the person
    // once.
    auto engine = makeEngine(std::chrono::milliseconds(300));
    EXPECT_FALSE(checkToTheEnd(*engine).isEmpty());
    EXPECT_EQ(driver->errors.size(), 1);
}

TEST_F(UpdateEngineTest, AScheduledCheckFailsQuietly) {
    ScriptedResponse broken;
    broken.status = 500;
    server.route("/appcast.xml", broken);
    auto engine = makeEngine();
    QString error;
    ASSERT_TRUE(engine->start(&error));
    QSignalSpy finished(engine.get(), &VantrellUpdateEngine::sessionFinished);
    engine->checkInBackground();
    ASSERT_TRUE(finished.wait(30000));
    // The session still reports why it failed, though the driver is told nothing, since nobody
    // asked for this check.
    EXPECT_FALSE(finished.first().first().toString().isEmpty());
    EXPECT_TRUE(driver->errors.isEmpty());
}

TEST_F(UpdateEngineTest, AHeldScheduledUpdateComesUpOnTheNextChosenCheck) {
    serveFeed(feedOf(itemXML("/p.deb", package.size(), signer.sign(package))));
    servePackage("/p.deb", package);
    // The delegate declines to show the find, which makes the engine hold it.
    delegate.showScheduled = false;
    auto engine = makeEngine();
    driver->answer = UpdateChoice::remindLater;
    QString error;
    ASSERT_TRUE(engine->start(&error));
    QSignalSpy canCheck(engine.get(), &UpdateEngine::canCheckForUpdatesChanged);
    engine->checkInBackground();
    // Waits for the hold and not for the session's end, because a held update keeps its session
    // open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate.events.contains(QStringLiteral("hold 2.0")); }, 30000));
    EXPECT_TRUE(driver->shown.isEmpty());
    // The open session blocks a new one, yet checkForUpdates below is still accepted and brings up
    // what is held.
    EXPECT_FALSE(engine->canCheckForUpdates());
    const auto requestsBefore = server.requests().size();
    QSignalSpy finished(engine.get(), &VantrellUpdateEngine::sessionFinished);
    engine->checkForUpdates();
    ASSERT_TRUE(!finished.isEmpty() || finished.wait(30000));
    // The held update is shown without fetching the feed again.
    EXPECT_EQ(server.requests().size(), requestsBefore);
    EXPECT_EQ(driver->shown, QStringList{QStringLiteral("2.0 over 1.0")});
    // No "show" appears: the delegate was asked once, at the scheduled find, and the chosen check
    // then counts as attention for the same item.
    EXPECT_EQ(delegate.events, (QStringList{QStringLiteral("hold 2.0"), QStringLiteral("attended 2.0"),
                                            QStringLiteral("finished")}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(engine->canCheckForUpdates());
}

TEST_F(UpdateEngineTest, TheUpdaterAnnouncesAHeldUpdateAndACheckBringsItUp) {
    // No package is served, because the answer is remind later and nothing gets downloaded.
    serveFeed(feedOf(itemXML("/p.deb", package.size(), signer.sign(package), "2.0.1")));
    VantrellUpdater updater([this](EngineUpdaterDelegate& feed, EngineUserDriverDelegate& driverDelegate) {
        auto engine = makeEngineFor(feed, driverDelegate);
        // Set after makeEngineFor, which is what creates the driver.
        driver->answer = UpdateChoice::remindLater;
        return engine;
    });
    // Only the tray icon: no main window shows.
    updater.setRegularActivation([] { return false; });
    updater.start(QUrl(server.url(QStringLiteral("/appcast.xml"))),
                  {{publicKeyInfoKey, QString::fromLatin1(signer.publicKey().toBase64())}});
    ASSERT_TRUE(updater.isRunning()) << updater.disabledReason().value_or(QString()).toStdString();
    // The factory above makes this very type, so the cast needs no check.
    auto* engine = static_cast<VantrellUpdateEngine*>(updater.engine());
    engine->checkInBackground();
    // The pending version is how the updater tells the tray that an update is being held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return updater.pendingUpdateVersion().has_value(); }, 30000));
    EXPECT_EQ(updater.pendingUpdateVersion(), QStringLiteral("2.0.1"));
    EXPECT_EQ(updater.updateMenuTitle(), QStringLiteral("Update Available (2.0.1)\u2026"));
    EXPECT_TRUE(driver->shown.isEmpty());
    deliverPostedEvents();
    // The engine holds the update, so no new check may start; the pending
    // version lets this one go ahead and bring it up.
    EXPECT_FALSE(updater.canCheckForUpdates());
    updater.checkForUpdates();
    // Checked straight after the call without waiting: the item is already at hand, so it is shown
    // and answered within checkForUpdates.
    EXPECT_EQ(driver->shown, QStringList{QStringLiteral("2.0.1 over 1.0")});
    // Bringing the update up settles the announcement, even though the answer was to be reminded
    // later.
    EXPECT_EQ(updater.pendingUpdateVersion(), std::nullopt);
    deliverPostedEvents();
    EXPECT_TRUE(updater.canCheckForUpdates());
    EXPECT_TRUE(updater.lastUpdateCheckDate());
}

TEST_F(UpdateEngineTest, ASkippedVersionIsLeftOutOfScheduledChecks) {
    serveFeed(feedOf(itemXML("/p.deb", package.size(), signer.sign(package))));
    auto engine = makeEngine();
    driver->answer = UpdateChoice::skip;
    EXPECT_EQ(checkToTheEnd(*engine), QString());
    // The skip is kept in the settings, where later checks can find it.
    EXPECT_EQ(defaults->string(UpdateSettingKeys::skippedVersion), QStringLiteral("2.0"));
    QSignalSpy finished(engine.get(), &VantrellUpdateEngine::sessionFinished);
    engine->checkInBackground();
    ASSERT_TRUE(finished.wait(30000));
    // Still the one showing from the chosen check; the scheduled check read the same feed and
    // passed 2.0 over.
    EXPECT_EQ(driver->shown.size(), 1);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UpdateEngineTest, StartNeedsAVersionAKeyAndAnHttpsFeed) {
    struct Case {
        const char* name;
        QString version;
        QByteArray key;
        QString feed;
    };
    const QString feed = server.url(QStringLiteral("/appcast.xml"));
    // Each case breaks one requirement and keeps the other two valid, so a refusal can't come from
    // the wrong cause. The short key is one byte less than the 32 that Ed25519 needs.
    const std::vector<Case> cases = {
        {"no version", QString(), signer.publicKey(), feed},
        {"short key", QStringLiteral("1.0"), QByteArray(31, 'k'), feed},
        {"http feed", QStringLiteral("1.0"), signer.publicKey(), QStringLiteral("http://127.0.0.1/appcast.xml")},
    };
    for (const Case& c : cases) {
        // The engine takes the delegate by reference, so it is declared first and destroyed last.
        FeedURLDelegate feedURL(c.feed);
        VantrellUpdateEngine::Configuration configuration;
        configuration.publicKey = c.key;
        configuration.runningVersion = c.version;
        configuration.defaults = defaults.get();
        VantrellUpdateEngine engine(feedURL, delegate, configuration);
        QString error;
        EXPECT_FALSE(engine.start(&error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_FALSE(engine.canCheckForUpdates()) << c.name;
        // A check on an engine that didn't start must do nothing; the empty request list after the
        // loop proves it for all three cases.
        engine.checkForUpdates();
    }
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace vantrell::updates
