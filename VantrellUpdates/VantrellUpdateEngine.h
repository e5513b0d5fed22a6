#pragma once
// The engine behind VantrellUpdater: fetches the feed, picks the newest
// package for this system that is newer than the running version and not
// skipped, shows it through the user driver, downloads it into the cache,
// verifies its Ed25519 signature and only then hands it to the system.
//
// One session at a time: a check, the update's dialog, the download and the
// verification. While a session runs, canCheckForUpdates is false. A
// scheduled check the reminder delegate keeps from the dialog holds its
// update until the next chosen check brings it up.
//
// Network: https only, no redirect to a less safe scheme, the feed at most
// 4 MB, the package at most its declared length. Release builds trust the
// system's certificate store only.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "VantrellUpdates/UpdateEngine.h"
#include "VantrellUpdates/UpdateFeed.h"

class QNetworkAccessManager;
class QNetworkReply;
class QFile;

namespace vantrell {
class VantrellDefaults;
}

namespace vantrell::updates {

class PackageWriter;

// The settings the engine keeps (the archive's prefix rule leaves them out
// of exports).
namespace UpdateSettingKeys {
inline const QString automaticallyChecks = QStringLiteral("vantrell.updates.automaticallyChecks");
inline const QString checkInterval = QStringLiteral("vantrell.updates.checkInterval");  // seconds
inline const QString lastCheck = QStringLiteral("vantrell.updates.lastCheck");          // ISO 8601, UTC
inline const QString skippedVersion = QStringLiteral("vantrell.updates.skippedVersion");
}  // namespace UpdateSettingKeys

enum class UpdateChoice { install, remindLater, skip };

// What the person sees of a session: the update's dialog and the
// download's progress and outcome. Replies may come later, on the GUI thread.
class UpdateUserDriver {
public:
    virtual ~UpdateUserDriver() = default;
    virtual void showUpdateFound(const FeedItem& item, const QString& runningVersion,
                                 std::function<void(UpdateChoice)> reply) = 0;
    // After a chosen check only.
    virtual void showUpToDate(const QString& runningVersion) = 0;
    virtual void showDownloadProgress(qint64 received, qint64 total) = 0;
    virtual void showVerifying() = 0;
    virtual void showInstallStarted(const QString& packagePath) = 0;
    // After a chosen check, or any failure of a download the person asked for.
    virtual void showError(const QString& message) = 0;
    virtual void dismiss() = 0;
};

class VantrellUpdateEngine final : public UpdateEngine {
    Q_OBJECT

public:
    struct Configuration {
        QByteArray publicKey;  // the 32 raw bytes
        QString runningVersion;
        QString os = QStringLiteral("linux");
        QString arch;
        QString cacheDirectory;  // where packages are downloaded
        VantrellDefaults* defaults = nullptr;
        std::chrono::milliseconds transferTimeout{30000};
        // Delay before the first scheduled check after the start.
        std::chrono::milliseconds firstScheduledDelay{60000};
        // Test seam: certificates trusted besides none (release leaves it
        // empty and the system's store alone is used).
        QList<QSslCertificate> extraTrustedCertificates;
        std::function<QDateTime()> now;  // current time, UTC

        // The build's key and version, this system, the standard cache and
        // settings.
        static Configuration forBuild();
    };

    VantrellUpdateEngine(EngineUpdaterDelegate& feed, EngineUserDriverDelegate& driverDelegate,
                         Configuration configuration, QObject* parent = nullptr);
    ~VantrellUpdateEngine() override;

    bool start(QString* error) override;
    bool canCheckForUpdates() const override;
    std::optional<QDateTime> lastUpdateCheckDate() const override;
    void checkForUpdates() override;
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool on) override;

    // A check as the schedule runs it: failures go to the log only.
    void checkInBackground();
    void setUserDriver(std::unique_ptr<UpdateUserDriver> driver);
    UpdateUserDriver* userDriver() const { return driver_.get(); }
    // The package downloaded last (kept until verified or deleted).
    QString packagePath() const { return packagePath_; }

    // The URL's last segment, reduced to letters, digits, ".", "-", "_" and
    // "+", without leading dots: never a path, never "." or "..".
    static QString safeFileName(const QUrl& url);
    // Whether signature is the Ed25519 signature of the whole file at path
    // under the raw 32-byte public key; false when the file cannot be read.
    static bool verifyPackage(const QString& path, const QByteArray& publicKey, const QByteArray& signature);

signals:
    // A session ended; message empty when it ended well or quietly.
    void sessionFinished(const QString& message);

private:
    enum class Phase { idle, checking, showing, holding, downloading, verifying };

    void beginCheck(bool userInitiated);
    void feedArrived(QNetworkReply* reply, bool userInitiated);
    void feedRead(const FeedReadResult& read, bool userInitiated);
    void present(const FeedItem& item);
    void choose(const FeedItem& item, UpdateChoice choice);
    void download(const FeedItem& item);
    void downloadFinished(QNetworkReply* reply, const FeedItem& item);
    void verify(const FeedItem& item);
    void verified(const FeedItem& item, bool valid);
    void fail(const QString& message, bool tell);
    void finish(const QString& message);
    void setPhase(Phase phase);
    void recordCheck();
    void scheduleNext();
    QNetworkReply* get(const QUrl& url);
    std::optional<QString> refusedURL(const QUrl& url) const;

    EngineUpdaterDelegate& feed_;
    EngineUserDriverDelegate& driverDelegate_;
    Configuration configuration_;
    std::unique_ptr<UpdateUserDriver> driver_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QTimer schedule_;
    bool started_ = false;
    std::optional<bool> startResult_;
    QString startError_;
    Phase phase_ = Phase::idle;
    bool sessionUserInitiated_ = false;
    std::optional<FeedItem> held_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<PackageWriter> writer_;
    QString packagePath_;
    qint64 received_ = 0;
    bool overLength_ = false;
    QString networkRefusal_;
};

// What the engine shows when the application gives nothing else: the
// dialog with the two versions, the notes as plain text, and "Install
// Update", "Remind Me Later", "Skip This Version"; then one window for the
// download, the signature check and the outcome (VantrellUpdateProgress).
std::unique_ptr<UpdateUserDriver> makeStandardUserDriver();

}  // namespace vantrell::updates
