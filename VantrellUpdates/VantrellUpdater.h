#pragma once
// The one observable object the application's menus and settings see for
// updates. It decides whether updates can be offered at all (a well-formed
// https feed address and a 32-byte Ed25519 key in the build's information),
// makes and starts the update engine with two delegates of its own, mirrors
// the engine's check-possible flag and last-check date, keeps the version of
// a scheduled update the engine left for the application to announce, and
// offers a check now and the automatic-check setting.
//
// Every member belongs to the GUI thread. Each property's signal fires after
// the value changed, and only when it did.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include "VantrellUpdates/UpdateEngine.h"

namespace vantrell::updates {

class VantrellUpdater;

// The build's information entries the updater reads.
inline const QString feedURLInfoKey = QStringLiteral("VantrellUpdatesFeedURL");
inline const QString publicKeyInfoKey = QStringLiteral("VantrellUpdatesPublicKey");

// The build's information: the two entries from the build's cache variables.
QVariantMap buildInformation();
// The one version every program of the project carries.
QString buildVersion();

// The outcome of checking the configuration.
struct UpdaterSetup {
    struct Ready {
        QUrl feedURL;
        friend bool operator==(const Ready&, const Ready&) = default;
    };
    struct Disabled {
        QString reason;
        friend bool operator==(const Disabled&, const Disabled&) = default;
    };
    std::variant<Ready, Disabled> value;

    static UpdaterSetup ready(QUrl feedURL) { return {Ready{std::move(feedURL)}}; }
    static UpdaterSetup disabled(QString reason) { return {Disabled{std::move(reason)}}; }
    bool isReady() const { return std::holds_alternative<Ready>(value); }
    friend bool operator==(const UpdaterSetup&, const UpdaterSetup&) = default;

    // First failing rule wins: a feed URL (the one passed, else the
    // information's entry), https with a host, a key entry that is a string,
    // and that string decoding to 32 bytes.
    static UpdaterSetup resolve(const QVariantMap& info, const std::optional<QUrl>& feedURL);
};

namespace VantrellUpdateFeed {
// The update server's root, an https URL whose path is "/updates/".
const QUrl& defaultBase();
// base/slug/appcast.xml for a slug of lower-case ASCII letters, digits and
// "-" that does not start with "-"; none for anything else.
std::optional<QUrl> url(const QString& slug, const QUrl& base = defaultBase());
}  // namespace VantrellUpdateFeed

// "Update Available (2.1)…", or "Update Available…" for a blank version.
QString updateAvailableTitle(const QString& version);

// Answers the engine's question for the feed address.
class FeedURLDelegate final : public EngineUpdaterDelegate {
public:
    explicit FeedURLDelegate(QString feedURLString) : feedURLString_(std::move(feedURLString)) {}
    QString feedURLString() const override { return feedURLString_; }

private:
    QString feedURLString_;
};

// Decides whether the engine shows a scheduled update itself and, when it
// does not, keeps its version on the owner for the menus to announce.
class GentleReminderDelegate final : public EngineUserDriverDelegate {
public:
    explicit GentleReminderDelegate(VantrellUpdater* owner) : owner_(owner) {}

    bool supportsGentleScheduledUpdateReminders() const override { return true; }
    bool shouldHandleShowingScheduledUpdate(const FeedItem& item, bool immediateFocus) const override;
    void willHandleShowingUpdate(bool handleShowingUpdate, const FeedItem& item, const UpdateState& state) override;
    void didReceiveUserAttention(const FeedItem& item) override;
    void willFinishUpdateSession() override;

private:
    QPointer<VantrellUpdater> owner_;
};

class VantrellUpdater final : public QObject {
    Q_OBJECT

public:
    // Makes the engine, handed the two delegates; the real one unless a
    // test gives its own.
    using EngineFactory = std::function<std::unique_ptr<UpdateEngine>(EngineUpdaterDelegate&,
                                                                      EngineUserDriverDelegate&)>;
    // Whether the application shows a main window (the regular activation
    // policy); with only the tray icon a scheduled update is left to it.
    using RegularActivation = std::function<bool()>;

    // The process's updater, made on first use.
    static VantrellUpdater& shared();
    // Starts the shared updater with the build's information.
    static VantrellUpdater& start(const std::optional<QUrl>& feedURL);

    explicit VantrellUpdater(EngineFactory factory = {}, QObject* parent = nullptr);
    ~VantrellUpdater() override;

    // Never fails to the caller: outcomes land in isRunning and disabledReason.
    void start(const std::optional<QUrl>& feedURL, const QVariantMap& info);
    void checkForUpdates();

    bool canCheckForUpdates() const { return canCheckForUpdates_; }
    std::optional<QDateTime> lastUpdateCheckDate() const { return lastUpdateCheckDate_; }
    std::optional<QString> pendingUpdateVersion() const { return pendingUpdateVersion_; }
    bool isRunning() const { return isRunning_; }
    std::optional<QString> disabledReason() const { return disabledReason_; }
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    // None while no update is pending, else its "Update Available (…)…".
    std::optional<QString> updateMenuTitle() const;

    void setRegularActivation(RegularActivation regular) { regularActivation_ = std::move(regular); }
    bool runsWithRegularActivation() const;
    void setPendingUpdateVersion(std::optional<QString> version);
    UpdateEngine* engine() const { return controller_.get(); }

signals:
    void canCheckForUpdatesChanged();
    void lastUpdateCheckDateChanged();
    void pendingUpdateVersionChanged();
    void isRunningChanged();
    void disabledReasonChanged();
    void automaticallyChecksForUpdatesChanged();

private:
    void setCanCheckForUpdates(bool canCheck);
    void setLastUpdateCheckDate(std::optional<QDateTime> date);
    void setDisabledReason(std::optional<QString> reason);

    EngineFactory factory_;
    RegularActivation regularActivation_;
    bool canCheckForUpdates_ = false;
    std::optional<QDateTime> lastUpdateCheckDate_;
    std::optional<QString> pendingUpdateVersion_;
    bool isRunning_ = false;
    std::optional<QString> disabledReason_ = QStringLiteral("Updater not started.");
    std::unique_ptr<FeedURLDelegate> feedDelegate_;
    std::unique_ptr<GentleReminderDelegate> reminderDelegate_;
    std::unique_ptr<UpdateEngine> controller_;
};

}  // namespace vantrell::updates
