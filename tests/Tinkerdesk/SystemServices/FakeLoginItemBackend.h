#pragma once
// A login-item backend whose system is a field: registering moves it to the
// state the fake's approval rule gives, and a failure can be queued for the
// next change. For the login item's own tests and the settings screens that
// show its states (the approval row exists only over this fake on Linux).

#include <optional>
#include <utility>

#include "Tinkerdesk/SystemServices/LoginItemController.h"

namespace tinkerdesk::testing {

class FakeLoginItemBackend final : public LoginItemBackend {
public:
    struct System {
        LoginItemStatus status = LoginItemStatus::notRegistered;
        // Registering leaves the item waiting for the user's approval.
        bool asksForApproval = false;
        // The next change fails with this sentence and changes nothing.
        std::optional<QString> failure;
        int registrations = 0;
        int unregistrations = 0;
    };

    explicit FakeLoginItemBackend(System& system) : system_(system) {}

    LoginItemStatus status() override { return system_.status; }
    Expected<void, QString> registerItem() override {
        ++system_.registrations;
        if (auto failure = std::exchange(system_.failure, std::nullopt)) return Unexpected(*failure);
        system_.status = system_.asksForApproval ? LoginItemStatus::requiresApproval : LoginItemStatus::enabled;
        return {};
    }
    Expected<void, QString> unregisterItem() override {
        ++system_.unregistrations;
        if (auto failure = std::exchange(system_.failure, std::nullopt)) return Unexpected(*failure);
        system_.status = LoginItemStatus::notRegistered;
        return {};
    }

private:
    System& system_;
};

}  // namespace tinkerdesk::testing
