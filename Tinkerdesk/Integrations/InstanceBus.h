#pragma once
// One running instance per session: the first interactive start owns the
// application's name on the session bus and answers the desktop's
// application interface (Activate, Open); a later start hands its links and
// files to it and ends. Starts that render snapshots, report their start-up
// or run another requested mode never take part, and without a session bus
// every start runs alone.
//
// The bus is a seam: the real one speaks Qt DBus, the test double keeps the
// name in memory, so the hand-over rule is tested without a bus.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace tinkerdesk {

class InstanceBus {
public:
    static inline const QString serviceName = QStringLiteral("app.vantrell.tinkerdesk");
    static inline const QString objectPath = QStringLiteral("/app/vantrell/tinkerdesk");
    static inline const QString interfaceName = QStringLiteral("org.freedesktop.Application");

    enum class Claim {
        owner,  // this start now answers for the session
        taken,  // another instance answers
        alone,  // there is no bus to ask
    };

    virtual ~InstanceBus() = default;
    // Tries to own the name; the owner's calls arrive through the handlers.
    virtual Claim claim() = 0;
    // Hands the links and files (none: just bring the instance forward) to
    // the owner; false when no owner took them. Each is the text of a URI
    // (see urisFromArguments), not a parsed URL: a link that a URL parser
    // refuses still reaches the owner, which says why it cannot follow it.
    virtual bool handOver(const QStringList& uris) = 0;
    // The object exported at objectPath once this start owns the name, to
    // which further interfaces are added as adaptors (its children); nothing
    // otherwise, and always nothing without a bus.
    virtual QObject* exportedObject() { return nullptr; }

    // What a later start sent to the owner (GUI thread).
    std::function<void(const QStringList&)> onOpen;
    std::function<void()> onActivate;
};

// The session bus, through Qt DBus.
std::unique_ptr<InstanceBus> makeSessionInstanceBus();

// Several "processes" in one: the name is held in the shared hub.
class InstanceBusDouble final : public InstanceBus {
public:
    struct Hub {
        bool present = true;  // false: no bus
        InstanceBusDouble* owner = nullptr;
    };
    explicit InstanceBusDouble(std::shared_ptr<Hub> hub) : hub_(std::move(hub)) {}
    ~InstanceBusDouble() override;
    Claim claim() override;
    bool handOver(const QStringList& uris) override;
    // Held by the owner, as on the bus.
    QObject* exportedObject() override { return hub_->owner == this ? &exported_ : nullptr; }

private:
    std::shared_ptr<Hub> hub_;
    QObject exported_;
};

namespace InstanceHandOver {
// Whether a start with these arguments (the first is the program) takes part:
// only a plain interactive start, without "-Key value" settings or modes.
bool takesPart(const QStringList& arguments);
// The links and files the arguments name, in order, as URI texts:
// tinkerdesk: links exactly as given (QUrl refuses some that the link
// parser must still see, to say what is wrong with them), "file:" URLs as
// given, and paths made absolute against the working folder, as file URLs.
QStringList urisFromArguments(const QStringList& arguments);

enum class Outcome { runs, handedOver };
// Claims the name, or hands the URIs to the instance that holds it. When
// the owner went away before taking them, the name is claimed again, and
// failing that this start runs alone.
Outcome start(InstanceBus& bus, const QStringList& uris);
}  // namespace InstanceHandOver

}  // namespace tinkerdesk
