#pragma once
// Starting the application at login, and the state the General settings tab
// shows of it. The controller asks a small backend (here the desktop's
// autostart entry) and keeps nothing of its own: what the backend reports is
// the only record, so a change made elsewhere shows after the next refresh.

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>

#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// Where a login item stands with the system.
enum class LoginItemStatus { notRegistered, enabled, notFound };

class LoginItemBackend {
public:
    virtual ~LoginItemBackend() = default;
    virtual LoginItemStatus status() = 0;
    // Each gives the system's sentence when it fails.
    virtual Expected<void, QString> registerItem() = 0;
    virtual Expected<void, QString> unregisterItem() = 0;
};

// The XDG autostart entry (AutostartEntry::location): enabled while the
// entry reads as a file that neither Hidden=true nor
// X-GNOME-Autostart-enabled=false turns off. Registering writes the entry
// atomically, over whatever the desktop left there; unregistering removes
// it. The desktop asks for no approval, so a registered entry is enabled.
class XDGAutostartBackend final : public LoginItemBackend {
public:
    // The entry under the environment's configuration home, starting the
    // running executable.
    XDGAutostartBackend();
    XDGAutostartBackend(std::filesystem::path entry, QString executable);

    const std::filesystem::path& entry() const { return entry_; }

    LoginItemStatus status() override;
    Expected<void, QString> registerItem() override;
    Expected<void, QString> unregisterItem() override;

private:
    std::filesystem::path entry_;
    QString executable_;
};

class LoginItemController final : public QObject {
    Q_OBJECT

public:
    // Over the autostart entry, made on first use.
    static LoginItemController& shared();

    // Reads the backend's state before returning.
    explicit LoginItemController(std::unique_ptr<LoginItemBackend> backend, QObject* parent = nullptr);
    ~LoginItemController() override;

    // Registered.
    bool isEnabled() const { return enabled_; }
    // The last failed change's sentence; cleared as each change starts.
    const std::optional<QString>& errorMessage() const { return errorMessage_; }

    // Reads the backend's status again.
    void refresh();
    // Registers or unregisters, then refreshes, so the state shows what the
    // system now reports rather than what was asked for.
    void setEnabled(bool enabled);

signals:
    // Either value may have changed.
    void changed();

private:
    std::unique_ptr<LoginItemBackend> backend_;
    bool enabled_ = false;
    std::optional<QString> errorMessage_;
};

}  // namespace tinkerdesk
