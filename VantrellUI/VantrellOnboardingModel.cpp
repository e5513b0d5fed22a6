/*
 * Keeps the current onboarding page and the permission rows, and emits changed() when either is
 * set again. Rows come from the probe at construction, on activation of the application and on
 * request, or stay fixed when there is no probe.
 */
#include "VantrellUI/VantrellOnboardingModel.h"

#include <QGuiApplication>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "VantrellUI/VantrellHelp.h"

namespace vantrell {

namespace VantrellOnboardingPermissionStates {
bool showsAction(VantrellOnboardingPermissionState state, bool hasAction) {
    return hasAction && state == VantrellOnboardingPermissionState::notYet;
}
}  // namespace VantrellOnboardingPermissionStates

bool VantrellOnboardingPermission::isPending() const {
    // A title without a closure, or a closure without a title, leaves the row not pending even
    // while its state is notYet.
    return actionTitle && action && VantrellOnboardingPermissionStates::showsAction(state, true);
}

int vantrellOnboardingPendingCount(const std::vector<VantrellOnboardingPermission>& permissions) {
    return static_cast<int>(std::count_if(permissions.begin(), permissions.end(),
                                          [](const VantrellOnboardingPermission& p) { return p.isPending(); }));
}

VantrellOnboardingModel::VantrellOnboardingModel(Probe probe, QObject* parent)
    : QObject(parent), probe_(std::move(probe)) {
    if (probe_) permissions_ = probe_();
    // The cast gives null without a GUI application, and then only explicit calls refresh the
    // rows.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) appDidBecomeActive();
        });
    }
}

VantrellOnboardingModel::VantrellOnboardingModel(int page, std::vector<VantrellOnboardingPermission> permissions,
                                                 QObject* parent)
    : QObject(parent), page_(std::clamp(page, 0, pageCount - 1)), permissions_(std::move(permissions)) {}

void VantrellOnboardingModel::setPage(int page) {
    page_ = page;
    emit changed();
}

void VantrellOnboardingModel::refresh() {
    if (!probe_) return;
    permissions_ = probe_();
    emit changed();
}

void VantrellOnboardingModel::appDidBecomeActive() { refresh(); }

// With the model as context, a refresh still waiting is dropped if the model is destroyed first.
void VantrellOnboardingModel::refreshSoon() { QTimer::singleShot(0, this, &VantrellOnboardingModel::refresh); }

void VantrellOnboardingModel::openSystemSettings(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    // Plain text such as "display" parses as a relative address with no scheme, so it stops here.
    if (address.trimmed().isEmpty() || !url.isValid() || url.scheme().isEmpty()) return;
    VantrellWorkspace::open(url);
}

}  // namespace vantrell

#include "moc_VantrellOnboardingModel.cpp"
