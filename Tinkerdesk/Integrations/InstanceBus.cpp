#include "Tinkerdesk/Integrations/InstanceBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFileInfo>
#include <QVariantMap>

#include "Tinkerdesk/Integrations/InstanceBusAdaptor.h"

namespace tinkerdesk {

namespace {

// A running instance answers at once; one that hangs must not keep the
// later start from giving up and running alone.
constexpr int callTimeoutMs = 5000;

bool isLink(const QString& argument) {
    return argument.startsWith(QLatin1String("tinkerdesk:"), Qt::CaseInsensitive);
}

class SessionInstanceBus final : public InstanceBus {
public:
    SessionInstanceBus() : connection_(QDBusConnection::sessionBus()) {}

    ~SessionInstanceBus() override {
        if (owns_) {
            connection_.unregisterService(serviceName);
            connection_.unregisterObject(objectPath);
        }
    }

    Claim claim() override {
        if (!connection_.isConnected() || !connection_.interface()) return Claim::alone;
        // The object is there before the name, so a start that finds the
        // name always finds someone answering it.
        if (!adaptor_) {
            adaptor_ = std::make_unique<ApplicationInterfaceObject>(*this);
            // Adaptors added later (the text services) are exported too.
            if (!connection_.registerObject(objectPath, adaptor_.get(),
                                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors))
                return Claim::alone;
        }
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            connection_.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
                                                     QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) return Claim::alone;
        if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
            owns_ = true;
            return Claim::owner;
        }
        return Claim::taken;
    }

    bool handOver(const QStringList& uris) override {
        if (!connection_.isConnected()) return false;
        QDBusMessage call;
        if (uris.isEmpty()) {
            call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Activate"));
            call << QVariantMap();
        } else {
            call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Open"));
            call << uris << QVariantMap();
        }
        const QDBusMessage reply = connection_.call(call, QDBus::Block, callTimeoutMs);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    QObject* exportedObject() override { return owns_ ? adaptor_.get() : nullptr; }

private:
    QDBusConnection connection_;
    std::unique_ptr<ApplicationInterfaceObject> adaptor_;
    bool owns_ = false;
};

}  // namespace

ApplicationInterfaceObject::ApplicationInterfaceObject(InstanceBus& bus) : bus_(bus) {}

void ApplicationInterfaceObject::Activate(const QVariantMap& /*platformData*/) {
    // Answered first, as Open is: bringing up a main window can take longer
    // than the later start waits for its answer on a busy machine, and a
    // later start that gets no answer runs as a second instance.
    QMetaObject::invokeMethod(
        this, [this] { if (bus_.onActivate) bus_.onActivate(); }, Qt::QueuedConnection);
}

void ApplicationInterfaceObject::Open(const QStringList& uris, const QVariantMap& /*platformData*/) {
    // Answered first, so the later start ends without waiting for the links
    // (a confirmation may wait for the user). The texts go on as they came.
    QMetaObject::invokeMethod(
        this, [this, uris] { if (bus_.onOpen) bus_.onOpen(uris); }, Qt::QueuedConnection);
}

std::unique_ptr<InstanceBus> makeSessionInstanceBus() { return std::make_unique<SessionInstanceBus>(); }

InstanceBusDouble::~InstanceBusDouble() {
    if (hub_->owner == this) hub_->owner = nullptr;
}

InstanceBus::Claim InstanceBusDouble::claim() {
    if (!hub_->present) return Claim::alone;
    if (hub_->owner && hub_->owner != this) return Claim::taken;
    hub_->owner = this;
    return Claim::owner;
}

bool InstanceBusDouble::handOver(const QStringList& uris) {
    if (!hub_->present || !hub_->owner || hub_->owner == this) return false;
    InstanceBusDouble* owner = hub_->owner;
    if (uris.isEmpty()) {
        if (owner->onActivate) owner->onActivate();
    } else if (owner->onOpen) {
        owner->onOpen(uris);
    }
    return true;
}

namespace InstanceHandOver {

bool takesPart(const QStringList& arguments) {
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // "-Key value" pairs set a mode or a setting for this run only.
        if (argument.size() >= 2 && argument.startsWith(QLatin1Char('-')) && !argument.startsWith(QLatin1String("--")))
            return false;
    }
    return true;
}

QStringList urisFromArguments(const QStringList& arguments) {
    QStringList uris;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument.startsWith(QLatin1String("--"))) continue;
        if (argument.size() >= 2 && argument.startsWith(QLatin1Char('-'))) {
            ++index;  // the setting's value
            continue;
        }
        if (argument.isEmpty()) continue;
        if (isLink(argument) || argument.startsWith(QLatin1String("file:"))) {
            uris << argument;
        } else {
            uris << QString::fromUtf8(QUrl::fromLocalFile(QFileInfo(argument).absoluteFilePath()).toEncoded());
        }
    }
    return uris;
}

Outcome start(InstanceBus& bus, const QStringList& uris) {
    // Twice: the owner may quit between our claim and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        switch (bus.claim()) {
        case InstanceBus::Claim::owner:
        case InstanceBus::Claim::alone:
            return Outcome::runs;
        case InstanceBus::Claim::taken:
            if (bus.handOver(uris)) return Outcome::handedOver;
            break;
        }
    }
    return Outcome::runs;
}

}  // namespace InstanceHandOver

}  // namespace tinkerdesk

#include "moc_InstanceBusAdaptor.cpp"
