#pragma once
// The text services and intents other programs call over the session bus,
// as two interfaces on the object the running instance exports at its path
// (app.vantrell.tinkerdesk.Services and app.vantrell.tinkerdesk.Intents,
// described in the introspection files beside this one).
//
// Calls arrive on the GUI thread. Every call but Inspect and Transforms
// takes a delayed reply: its arguments are copied to a worker, which does
// the work and sends the reply; only what shows on screen or goes on the
// clipboard (the inspected tool, the transformed selection, the beep and
// the failure display) comes back to the GUI thread.
// Failures are the error app.vantrell.tinkerdesk.Error carrying the
// sentence the user is shown.

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#include "Tinkerdesk/Integrations/InstantReplaceController.h"
#include "TinkerdeskKit/Intents/ServicesRequests.h"
#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

// One row of Transforms(): a raw value and its title.
struct DBusTransformEntry {
    QString rawValue;
    QString title;
};

// One row of the AppShortcuts property.
struct DBusAppShortcut {
    QString method;
    QString phrase;
    QString shortTitle;
    QString symbol;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusTransformEntry& entry);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusTransformEntry& entry);
QDBusArgument& operator<<(QDBusArgument& argument, const DBusAppShortcut& shortcut);
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusAppShortcut& shortcut);

// What the services reach outside the kit. Each function is called on the
// GUI thread only.
struct SystemServicesEnvironment {
    std::function<std::filesystem::path()> recipesFile;
    std::function<std::filesystem::path()> scriptsFolder;
    std::function<void(const ServicesRequests::InspectPlan&, const QString& text)> showInspection;
    std::function<void()> signalNotRecognised;
    // Puts a transformed selection's replacement on the clipboard and says
    // so; the call is answered once it has run.
    std::function<void(const InstantReplacement&)> replaceSelection;
    // The moment and zone a call is judged against (read on the worker).
    std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
    std::function<TimeZone()> zone = [] { return TimeZone::current(); };
};

namespace SystemServices {

inline const QString errorName = QStringLiteral("app.vantrell.tinkerdesk.Error");
inline const QString servicesInterface = QStringLiteral("app.vantrell.tinkerdesk.Services");
inline const QString intentsInterface = QStringLiteral("app.vantrell.tinkerdesk.Intents");

// Over the shared application model, the beep and the heads-up display.
SystemServicesEnvironment applicationEnvironment();

// Adds both interfaces to `exported`, the object registered on `connection`
// at the application's path with its adaptors exported. The adaptors are its
// children and go with it.
void attach(QObject* exported, SystemServicesEnvironment environment,
            const QDBusConnection& connection = QDBusConnection::sessionBus());

// The pool the services' work runs on (tests and the benchmark wait for it).
QThreadPool& pool();

}  // namespace SystemServices

// The state both adaptors share.
struct SystemServicesShared;

class ServicesAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.vantrell.tinkerdesk.Services")

public:
    ServicesAdaptor(QObject* exported, std::shared_ptr<SystemServicesShared> shared);
    ~ServicesAdaptor() override;

public slots:
    void Inspect(const QString& text, const QDBusMessage& message);
    QString TransformInPlace(const QString& text, const QDBusMessage& message);

private:
    std::shared_ptr<SystemServicesShared> shared_;
};

class IntentsAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.vantrell.tinkerdesk.Intents")
    Q_PROPERTY(QList<tinkerdesk::DBusAppShortcut> AppShortcuts READ appShortcuts)

public:
    IntentsAdaptor(QObject* exported, std::shared_ptr<SystemServicesShared> shared);
    ~IntentsAdaptor() override;

    QList<DBusAppShortcut> appShortcuts() const;

public slots:
    QString TransformText(const QString& text, const QString& transform, const QDBusMessage& message);
    QString DetectAndTransform(const QString& text, const QDBusMessage& message);
    QString RunRecipe(const QString& name, const QString& text, const QDBusMessage& message);
    QList<tinkerdesk::DBusTransformEntry> Transforms();

private:
    std::shared_ptr<SystemServicesShared> shared_;
};

}  // namespace tinkerdesk

Q_DECLARE_METATYPE(tinkerdesk::DBusTransformEntry)
Q_DECLARE_METATYPE(tinkerdesk::DBusAppShortcut)
