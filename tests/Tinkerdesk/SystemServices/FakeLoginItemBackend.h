#pragma once
// A login-item backend whose system is a field: registering enables it, and
// a failure can be queued for the next change. For the login item's own
// tests and the settings screens that show its states.

#include <optional>
#include <utility>

#include "Tinkerdesk/SystemServices/LoginItemController.h"

namespace tinkerdesk::testing {

class FakeLoginItemBackend final : public LoginItemBackend {
public:
    struct System {
        LoginItemStatus status = LoginItemStatus::notRegistered;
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
        system_.status = LoginItemStatus::enabled;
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
