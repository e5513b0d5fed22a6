// The real tray item over a StatusNotifierItem host of the test's own on the
// private session bus: a watcher that takes the item's registration, then
// host calls that read the tooltip and the exported menu, choose items and
// click the icon. A desktop's real tray, and the X11 tray without a
// watcher, are tried by hand.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../EventLoopWaits.h"
#include "Tinkerdesk/Integrations/StatusItemController.h"
#include "Tinkerdesk/Integrations/TraySeam.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// The watcher half of a tray host. It lives on a thread and a bus
// connection of its own, so the item's blocking calls to it are answered
// while the GUI thread waits.
class FakeWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)

public:
    QStringList items() const {
        QMutexLocker lock(&mutex_);
        return items_;
    }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    // An item names its bus name, or only its path on the caller's name.
    void RegisterStatusNotifierItem(const QString& service, const QDBusMessage& message) {
        QMutexLocker lock(&mutex_);
        items_.push_back(service.startsWith(QLatin1Char('/')) ? message.service() + service : service);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex mutex_;
    QStringList items_;
};

// Started once, before anything in the process asks whether there is a
// tray: the platform decides that once.
FakeWatcher& watcher() {
    static FakeWatcher* instance = [] {
        auto* thread = new QThread;
        thread->start();
        auto* made = new FakeWatcher;
        made->moveToThread(thread);
        // Registered from its own thread, where the bus relays its signals.
        QMetaObject::invokeMethod(
            made,
            [made] {
                QDBusConnection connection =
                    QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakeTrayHost"));
                connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), made,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties |
                                              QDBusConnection::ExportAllSignals);
                connection.registerService(watcherService);
            },
            Qt::BlockingQueuedConnection);
        return made;
    }();
    return *instance;
}

// A call to the item, answered while the event loop runs (the item lives on
// the GUI thread).
QDBusMessage callAndWait(const QDBusMessage& call) {
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
    auto watcher = std::make_unique<QDBusPendingCallWatcher>(pending);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(watcher->isFinished(), 10000); }();
    return watcher->reply();
}

struct ItemAddress {
    QString service;
    QString path = QStringLiteral("/StatusNotifierItem");
};

ItemAddress parse(const QString& registered) {
    const qsizetype slash = registered.indexOf(QLatin1Char('/'));
    if (slash < 0) return {registered};
    return {registered.left(slash), registered.mid(slash)};
}

QVariant property(const ItemAddress& item, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(item.service, item.path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << itemInterface << name;
    const QDBusMessage reply = callAndWait(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// The tooltip's title and text (its icon name and pixmaps are skipped).
QStringList toolTipTexts(const QVariant& value) {
    const auto argument = value.value<QDBusArgument>();
    QString icon, title, text;
    argument.beginStructure();
    argument >> icon;
    argument.beginArray();
    while (!argument.atEnd()) {
        int width = 0, height = 0;
        QByteArray bytes;
        argument.beginStructure();
        argument >> width >> height >> bytes;
        argument.endStructure();
    }
    argument.endArray();
    argument >> title >> text;
    argument.endStructure();
    return {title, text};
}

// A dbusmenu label as a host shows it: "_" marks the mnemonic, "__" is an
// underscore.
QString shownLabel(const QString& label) {
    QString shown;
    for (qsizetype index = 0; index < label.size(); ++index) {
        if (label[index] == QLatin1Char('_') && index + 1 < label.size()) ++index;
        shown += label[index];
    }
    return shown;
}

struct MenuEntry {
    int id = 0;
    QString label;
    // The label as sent, in the protocol's marks.
    QString wire;
    bool separator = false;
    bool enabled = true;
};

// The top level of a dbusmenu layout: (id, properties, children).
std::vector<MenuEntry> topLevel(const QDBusArgument& layout) {
    std::vector<MenuEntry> entries;
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const auto childArgument = child.variant().value<QDBusArgument>();
        MenuEntry entry;
        QVariantMap childProperties;
        childArgument.beginStructure();
        childArgument >> entry.id >> childProperties;
        childArgument.endStructure();
        if (childProperties.value(QStringLiteral("visible"), true).toBool()) {
            entry.separator = childProperties.value(QStringLiteral("type")).toString() == QLatin1String("separator");
            entry.wire = childProperties.value(QStringLiteral("label")).toString();
            entry.label = shownLabel(entry.wire);
            entry.enabled = childProperties.value(QStringLiteral("enabled"), true).toBool();
            entries.push_back(entry);
        }
    }
    layout.endArray();
    layout.endStructure();
    return entries;
}

struct TrayFixture {
    std::unique_ptr<StatusItemController> controller;
    std::vector<std::string> calls;
    bool previous = false;

    TrayFixture() {
        StatusMenuActions actions;
        actions.instantReplace = [this] { calls.push_back("replace"); };
        actions.hasPreviousClipboard = [this] { return previous; };
        actions.restorePrevious = [this] { calls.push_back("restore"); };
        actions.toggleOverlay = [this] { calls.push_back("overlay"); };
        actions.openMainWindow = [this] { calls.push_back("open"); };
        actions.quit = [this] { calls.push_back("quit"); };
        controller = std::make_unique<StatusItemController>(std::make_unique<SystemTray>(), std::move(actions),
                                                            vantrell::VantrellDefaults::standard());
    }
};

QDBusMessage menuCall(const ItemAddress& item, const QString& menuPath, const QString& method) {
    return QDBusMessage::createMethodCall(item.service, menuPath, menuInterface, method);
}

std::vector<MenuEntry> layout(const ItemAddress& item, const QString& menuPath) {
    // A host announces the menu before it reads it, as when it opens.
    QDBusMessage aboutToShow = menuCall(item, menuPath, QStringLiteral("AboutToShow"));
    aboutToShow << 0;
    callAndWait(aboutToShow);
    QDBusMessage get = menuCall(item, menuPath, QStringLiteral("GetLayout"));
    get << 0 << -1 << QStringList();
    const QDBusMessage reply = callAndWait(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) {
        ADD_FAILURE() << "GetLayout: " << reply.errorMessage().toStdString();
        return {};
    }
    return topLevel(reply.arguments().at(1).value<QDBusArgument>());
}

TEST(TrayX11, TheItemExportsItsTooltipAndMenuAndAnswersClicks) {
    watcher();
    TrayFixture f;
    f.controller->update();
    ASSERT_TRUE(f.controller->isShown()) << f.controller->unavailableReason().toStdString();
    QTRY_VERIFY_WITH_TIMEOUT(!watcher().items().isEmpty(), 10000);
    const ItemAddress item = parse(watcher().items().last());

    const QStringList tip = toolTipTexts(property(item, QStringLiteral("ToolTip")));
    EXPECT_TRUE(tip.contains(StatusItemText::toolTip)) << tip.join(QStringLiteral(" | ")).toStdString();

    const QString menuPath = property(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    ASSERT_FALSE(menuPath.isEmpty());
    std::vector<MenuEntry> entries = layout(item, menuPath);
    std::vector<QString> labels;
    for (const MenuEntry& entry : entries) labels.push_back(entry.separator ? QStringLiteral("---") : entry.label);
    // The ampersand is shown as written, not taken as a mnemonic marker.
    const std::vector<QString> expected = {"Detect & Replace Clipboard", "Quick Panel…", "Compact Overlay", "---",
                                           "Open Tinkerdesk", "Check for Updates…", "Quit Tinkerdesk"};
    EXPECT_EQ(labels, expected);
    // As sent: the ampersand is no mnemonic mark; Qt's exporter turns only
    // the first "&" into "_", so the item's mnemonic is its first letter.
    std::vector<QString> wires;
    for (const MenuEntry& entry : entries) wires.push_back(entry.separator ? QStringLiteral("---") : entry.wire);
    const std::vector<QString> expectedWires = {"_Detect & Replace Clipboard", "Quick Panel…", "Compact Overlay", "---",
                                                "Open Tinkerdesk", "Check for Updates…", "Quit Tinkerdesk"};
    EXPECT_EQ(wires, expectedWires);
    const auto updates = std::find_if(entries.begin(), entries.end(),
                                      [](const MenuEntry& entry) { return entry.label == "Check for Updates…"; });
    ASSERT_NE(updates, entries.end());
    EXPECT_FALSE(updates->enabled);

    // Made anew when shown again: the restore item appears.
    f.previous = true;
    entries = layout(item, menuPath);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[1].label, "Restore Previous Clipboard");

    const std::pair<QString, std::string> chosen[] = {{"Restore Previous Clipboard", "restore"},
                                                      {"Compact Overlay", "overlay"}};
    for (const auto& [label, call] : chosen) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const MenuEntry& e) { return e.label == label; });
        ASSERT_NE(entry, entries.end());
        f.calls.clear();
        QDBusMessage event = menuCall(item, menuPath, QStringLiteral("Event"));
        event << entry->id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        callAndWait(event);
        QTRY_COMPARE_WITH_TIMEOUT(f.calls, std::vector<std::string>{call}, 5000);
    }

    // A middle click (the host's secondary activation) replaces at once.
    f.calls.clear();
    QDBusMessage secondary = QDBusMessage::createMethodCall(item.service, item.path, itemInterface,
                                                            QStringLiteral("SecondaryActivate"));
    secondary << 10 << 10;
    callAndWait(secondary);
    QTRY_COMPARE_WITH_TIMEOUT(f.calls, std::vector<std::string>{"replace"}, 5000);

    // A left click opens the menu at the pointer.
    QDBusMessage activate =
        QDBusMessage::createMethodCall(item.service, item.path, itemInterface, QStringLiteral("Activate"));
    activate << 10 << 10;
    callAndWait(activate);
    QTRY_VERIFY_WITH_TIMEOUT(f.controller->trayMenu()->isVisible(), 5000);
    f.controller->trayMenu()->hide();
    EXPECT_EQ(f.calls, std::vector<std::string>{"replace"});
}

}  // namespace
}  // namespace tinkerdesk

#include "TrayX11Tests.moc"
