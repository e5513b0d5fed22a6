#pragma once
// The update engine's face toward VantrellUpdater, shaped like the calls a
// software-update framework offers: made without starting, started once with
// a result and an error, a flag telling whether a check may start now and the
// last check's date (both announced by signal on the GUI thread), a check on
// demand and the automatic-check setting. The engine asks its two delegates
// for the feed address and how to show a scheduled update.

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace vantrell::updates {

struct FeedItem;

// The updater delegate: where the feed is.
class EngineUpdaterDelegate {
public:
    virtual ~EngineUpdaterDelegate() = default;
    virtual QString feedURLString() const = 0;
};

// What the engine knows about the update it is showing.
struct UpdateState {
    bool userInitiated = false;  // a chosen check, not a scheduled one
};

// The user-driver delegate: whether the engine shows a scheduled update
// itself, and notices about the update the application shows instead.
class EngineUserDriverDelegate {
public:
    virtual ~EngineUserDriverDelegate() = default;
    virtual bool supportsGentleScheduledUpdateReminders() const = 0;
    virtual bool shouldHandleShowingScheduledUpdate(const FeedItem& item, bool immediateFocus) const = 0;
    virtual void willHandleShowingUpdate(bool handleShowingUpdate, const FeedItem& item, const UpdateState& state) = 0;
    virtual void didReceiveUserAttention(const FeedItem& item) = 0;
    virtual void willFinishUpdateSession() = 0;
};

class UpdateEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~UpdateEngine() override = default;

    // False with the reason in error when the engine cannot run (no version,
    // no key, no feed); a second start answers as the first did.
    virtual bool start(QString* error) = 0;
    virtual bool canCheckForUpdates() const = 0;
    virtual std::optional<QDateTime> lastUpdateCheckDate() const = 0;
    virtual void checkForUpdates() = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool on) = 0;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void lastUpdateCheckDateChanged(std::optional<QDateTime> date);
};

}  // namespace vantrell::updates
