#pragma once
// Global shortcuts through the desktop portal's GlobalShortcuts interface:
// one session holds every shortcut, each with its description and the
// preferred trigger; the desktop may let the user change the trigger. A
// shortcut the desktop leaves out of the bound list counts as taken.
// Activated is the press, Deactivated the release. It cannot let go of
// its shortcuts while a recorder records: the desktop holds them, and
// closing the session to bind again later may ask the user each time.

#include "Tinkerdesk/Integrations/ShortcutBackend.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <memory>

namespace tinkerdesk {

namespace PortalShortcuts {
inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
// The trigger in the portal's form: "CTRL+ALT+b".
QString trigger(QKeyCombination combination);
// Whether the bus's portal offers global shortcuts (it answers for the
// interface's version).
bool offered(const QDBusConnection& bus);
}  // namespace PortalShortcuts

class PortalShortcutBackend final : public ShortcutBackend {
    Q_OBJECT
public:
    explicit PortalShortcutBackend(QDBusConnection bus, QObject* parent = nullptr);
    ~PortalShortcutBackend() override;

    QString kind() const override { return QStringLiteral("portal"); }
    void bind(const std::vector<ShortcutBinding>& bindings) override;
    QString grantedTrigger(const QString& name) const override { return granted_.value(name); }

private slots:
    void onResponse(uint response, const QVariantMap& results);
    // Activated (pressed) and Deactivated (released) for our session only.
    void onShortcutSignal(const QDBusMessage& message);

private:
    enum class Step { none, creating, binding };
    QString requestPath(const QString& token) const;
    void await(Step step, const QString& token);
    void sendBind();
    void fail(const QString& reason);
    void closeSession();

    QDBusConnection bus_;
    std::vector<ShortcutBinding> wanted_;
    QString session_;
    // The bound list's "trigger_description" of each name.
    QMap<QString, QString> granted_;
    QString pendingPath_;
    Step step_ = Step::none;
    int tokenCount_ = 0;
};

}  // namespace tinkerdesk
