#pragma once
// The object the running instance exports at its path: the desktop's
// application interface. ActivateAction is not offered (the application
// has no named actions).

#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace tinkerdesk {

class InstanceBus;

class ApplicationInterfaceObject final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationInterfaceObject(InstanceBus& bus);

public slots:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);

private:
    InstanceBus& bus_;
};

}  // namespace tinkerdesk
