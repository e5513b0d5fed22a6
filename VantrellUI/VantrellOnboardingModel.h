#pragma once
// What the standard onboarding view shows: the application's own texts and
// highlights, and the system permissions it explains, kept current by a
// probe the application supplies (the kit knows no particular permission).

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace vantrell {

class VantrellOnboardingModel;

enum class VantrellOnboardingPermissionState { granted, notYet, askedOnFirstUse };

namespace VantrellOnboardingPermissionStates {
// Only a permission not yet granted offers its action; one the system asks
// for on first use never does.
bool showsAction(VantrellOnboardingPermissionState state, bool hasAction);
}  // namespace VantrellOnboardingPermissionStates

struct VantrellOnboardingPermission {
    using Action = std::function<void(VantrellOnboardingModel&)>;

    QString id;
    QString title;
    QString detail;
    QString systemImage;
    VantrellOnboardingPermissionState state = VantrellOnboardingPermissionState::notYet;
    std::optional<QString> actionTitle;
    // Runs on the GUI thread with the model when the row's button is pressed.
    Action action;

    // Whether the row offers its action button.
    bool isPending() const;
};

// The rows that still offer an action button.
int vantrellOnboardingPendingCount(const std::vector<VantrellOnboardingPermission>& permissions);

struct VantrellOnboardingHighlight {
    QString systemImage;
    QString text;
    // The text identifies the item, so one content's texts are distinct.
    const QString& id() const { return text; }
};

struct VantrellOnboardingContent {
    // Makes a fresh widget each time a page that shows it is built.
    using ViewFactory = std::function<QWidget*()>;

    QString appName;
    QString tagline;
    std::vector<VantrellOnboardingHighlight> highlights;
    QString permissionsIntro;
    std::optional<QString> tip;
    // Shown on the closing page.
    ViewFactory finalPageAccessory;
    // Takes the place of the application's icon on the welcome page.
    ViewFactory illustration;
};

class VantrellOnboardingModel final : public QObject {
    Q_OBJECT

public:
    using Probe = std::function<std::vector<VantrellOnboardingPermission>()>;

    static constexpr int pageCount = 3;

    // Probes at once (so the probe must not use the model), and again each
    // time the application becomes active.
    explicit VantrellOnboardingModel(Probe probe, QObject* parent = nullptr);
    // Fixed rows for previews: no probe, the page clamped to 0…2.
    VantrellOnboardingModel(int page, std::vector<VantrellOnboardingPermission> permissions, QObject* parent = nullptr);

    int page() const { return page_; }
    // Announces the change even when the page is the same.
    void setPage(int page);
    const std::vector<VantrellOnboardingPermission>& permissions() const { return permissions_; }
    int pendingCount() const { return vantrellOnboardingPendingCount(permissions_); }

    // Opens a settings address of the desktop; text that is not an address opens nothing.
    static void openSystemSettings(const QString& address);

public slots:
    // Replaces every row with the probe's answer; without a probe nothing happens.
    void refresh();
    void appDidBecomeActive();
    // One refresh on the next turn of the event loop.
    void refreshSoon();

signals:
    void changed();

private:
    int page_ = 0;
    std::vector<VantrellOnboardingPermission> permissions_;
    Probe probe_;
};

}  // namespace vantrell
