// The global shortcuts on a real X server and a private session bus: key
// grabs pressed from outside with xdotool, and the desktop portal played by
// a stand-in on the bus that binds what it is asked and emits Activated
// and Deactivated.

#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QGuiApplication>
#include <QMutex>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

#include "Tinkerdesk/Integrations/GlobalShortcuts.h"
#include "Tinkerdesk/Integrations/PortalShortcutBackend.h"
#include "Tinkerdesk/Integrations/X11ShortcutBackend.h"
#include "Tinkerdesk/Settings/ShortcutRecorderRow.h"
#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {
namespace {

// Drives GlobalShortcuts through its two backends and counts which key-up handlers run. For X11,
// xdotool presses real keys against the grabs; for the portal, an object on a second bus
// connection and a thread of its own answers the calls and emits the key signals. Results arrive
// as events, so positive checks poll with QTRY, and several negative ones first wait for a later
// key that does run a handler, which shows the earlier one has been dealt with. Each test starts
// from an empty settings file, so the default keys apply: Ctrl+Alt+B for the quick panel,
// Ctrl+Alt+Shift+B for instant replace.
const QString quickPanel = QStringLiteral("quickPanel");
const QString instantReplace = QStringLiteral("instantReplace");

struct Settings {
    // Declared before the defaults, so the folder exists when the settings file is opened in it
    // and is removed only after the settings are closed.
    QTemporaryDir folder;
    vantrell::VantrellDefaults defaults{
        std::make_unique<QSettings>(folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)};
};

// Counts each name's key-up runs.
struct Counts {
    int quick = 0;
    int replace = 0;
    // The handlers keep a pointer to this object, so it must not move or go away while the
    // shortcuts can still run them.
    void attach(GlobalShortcuts& shortcuts) {
        shortcuts.onKeyUp(quickPanel, [this] { ++quick; });
        shortcuts.onKeyUp(instantReplace, [this] { ++replace; });
    }
};

// ---------------------------------------------------------------------------
// X11 key grabs

bool xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    // False when the program cannot start, takes over ten seconds, crashes or returns an error.
    // True means the keys were sent, not handled: this wait blocks the test's thread, so the
    // application sees them once its event loop turns again, which is why callers go on with QTRY.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

class GlobalShortcutsX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "not on the xcb platform";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is missing (Debian package xdotool), so no key can be pressed from outside";
    }
};

// Counts the key presses the application receives from the X server.
struct KeyPresses final : QAbstractNativeEventFilter {
    int seen = 0;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // The type is checked before the cast, since the message is an xcb event only under that
        // name. The mask drops the top bit, which X sets on events another client sent, so those
        // count as well.
        if (type == "xcb_generic_event_t" &&
            (static_cast<xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++seen;
        // Lets the event go on to the other filters, the backend's among them.
        return false;
    }
};

TEST_F(GlobalShortcutsX11, GrabsRunOnReleaseWithAndWithoutTheLockKeys) {
    Settings settings;
    std::unique_ptr<X11ShortcutBackend> backend = X11ShortcutBackend::make();
    ASSERT_TRUE(backend);
    GlobalShortcuts shortcuts(std::move(backend), QString(), settings.defaults);
    EXPECT_EQ(shortcuts.backendKind(), QStringLiteral("X11"));
    EXPECT_FALSE(shortcuts.isTaken(quickPanel));
    EXPECT_FALSE(shortcuts.isTaken(instantReplace));
    Counts counts;
    counts.attach(shortcuts);

    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    QTRY_COMPARE(counts.quick, 1);
    // The press alone runs nothing: the handler waits for the release. A
    // filter installed after the backend's sees each event just before it,
    // so once the press has been seen the backend has had it too.
    KeyPresses presses;
    QCoreApplication::instance()->installNativeEventFilter(&presses);
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+alt+b")}));
    QTRY_VERIFY(presses.seen > 0);
    // Gives anything the press may have queued a chance to run before the count is read.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeNativeEventFilter(&presses);
    EXPECT_EQ(counts.quick, 1);
    ASSERT_TRUE(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+alt+b")}));
    QTRY_COMPARE(counts.quick, 2);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+b")}));
    QTRY_COMPARE(counts.replace, 1);

    // Num Lock and Caps Lock on do not hide the shortcut.
    for (const char* lock : {"Num_Lock", "Caps_Lock"}) {
        SCOPED_TRACE(lock);
        // Compared with the count so far, so each lock key has to add exactly one run.
        const int before = counts.quick;
        // The lock key goes first to turn the lock on and last to turn it off, so it does not
        // carry over into the next round. A grab in X matches the exact modifier state, and a lock
        // that is on is part of that state, so a grab of Ctrl+Alt+B alone would miss this press.
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(lock), QStringLiteral("ctrl+alt+b"),
                             QString::fromLatin1(lock)}));
        QTRY_COMPARE(counts.quick, before + 1);
    }

    // A held key, repeating for a while, runs once. The instant-replace key
    // pressed after it marks the end: X delivers events in order.
    ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+alt+b"), QStringLiteral("sleep"),
                         QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("ctrl+alt+b")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+b")}));
    QTRY_COMPARE(counts.replace, 2);
    // Five in all: the first press, the split press and release, one for each lock key, and one
    // for the held key. X normally reports auto-repeat as pairs of release and press, so running
    // on every release would give a higher count.
    EXPECT_EQ(counts.quick, 5);

    // Removed, the shortcut no longer reaches the application.
    shortcuts.setShortcut(quickPanel, std::nullopt);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+b")}));
    QTRY_COMPARE(counts.replace, 3);
    // Read only after instant replace has run, so the Ctrl+Alt+B sent before it has had its
    // chance.
    EXPECT_EQ(counts.quick, 5);
}

TEST_F(GlobalShortcutsX11, AShortcutFiresWhileOneOfOurWindowsHasTheFocus) {
    Settings settings;
    GlobalShortcuts shortcuts(X11ShortcutBackend::make(), QString(), settings.defaults);
    Counts counts;
    counts.attach(shortcuts);
    // Our own window under the pointer and holding the focus: the key must
    // still reach the shortcut, not the window.
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString id = QString::number(window.winId());
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("50"),
                         QStringLiteral("50")}));
    // Sets the X input focus directly, which works without a window manager; --sync waits until
    // the focus has moved.
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    QTRY_COMPARE(counts.quick, 1);
}

TEST_F(GlobalShortcutsX11, ARecorderRecordsTheBoundKeysInsteadOfRunningThem) {
    Settings settings;
    GlobalShortcuts shortcuts(X11ShortcutBackend::make(), QString(), settings.defaults);
    Counts counts;
    counts.attach(shortcuts);
    QWidget window;
    window.resize(300, 120);
    // The window owns the recorder and is declared after the registry, so the recorder is gone
    // before the registry it was given.
    auto* recorder = new ShortcutRecorder(shortcuts, quickPanel, &window);
    recorder->setGeometry(20, 20, 200, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString id = QString::number(window.winId());
    ASSERT_TRUE(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}));
    // The server's focus has moved by now, but Qt learns of it from an event that still has to be
    // processed.
    QTRY_VERIFY(window.isActiveWindow());

    // Bound keys typed into the recorder: the quick panel's own, then
    // instant replace's.
    const struct {
        // What xdotool types, beside the combination the quick panel must hold afterwards.
        const char* keys;
        QKeyCombination recorded;
    } recordings[] = {
        {"ctrl+alt+b", QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_B)},
        {"ctrl+alt+shift+b", QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, Qt::Key_B)},
    };
    for (const auto& recording : recordings) {
        SCOPED_TRACE(recording.keys);
        recorder->click();
        ASSERT_TRUE(recorder->isRecording());
        ASSERT_TRUE(xdotool({QStringLiteral("key"), QString::fromLatin1(recording.keys)}));
        QTRY_VERIFY(!recorder->isRecording());
        // In the second round the quick panel ends up with Ctrl+Alt+Shift+B, so keys bound to
        // another action are recorded too.
        EXPECT_EQ(shortcuts.shortcut(quickPanel), recording.recorded);
    }
    // And the quick panel's own again; neither action ran.
    recorder->click();
    // Puts Ctrl+Alt+B back, so that the two actions have different keys again and the counts below
    // can tell them apart.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    QTRY_VERIFY(!recorder->isRecording());
    EXPECT_EQ(counts.quick, 0);
    EXPECT_EQ(counts.replace, 0);

    // Recording over, the grab works again, over our own focused window too.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    QTRY_COMPARE(counts.quick, 1);
    // A recording that is cancelled gives the keys back as well.
    recorder->click();
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!recorder->isRecording());
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+b")}));
    QTRY_COMPARE(counts.replace, 1);
    // Still one: neither the cancelled recording nor a late release from the earlier ones has run
    // the quick panel.
    EXPECT_EQ(counts.quick, 1);
}

TEST_F(GlobalShortcutsX11, AShortcutAnotherClientHoldsIsTaken) {
    // Another program, on a connection of its own, holds Ctrl+Alt+Shift+B.
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> other(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    ASSERT_EQ(xcb_connection_has_error(other.get()), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other.get())).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other.get());
    // The list is allocated for the caller, who frees it, and ends with XCB_NO_SYMBOL; that value
    // in first place means no key gives a "b".
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 'b');
    ASSERT_TRUE(codes && codes[0] != XCB_NO_SYMBOL);
    const std::uint16_t mask = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT;
    // The checked form waits for the server's answer, and null means no error. So the grab is
    // surely in place before the registry below tries the same keys; X then refuses the second
    // client.
    ASSERT_EQ(xcb_request_check(other.get(), xcb_grab_key_checked(other.get(), 1, root, mask, codes[0],
                                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)),
              nullptr);
    std::free(codes);
    xcb_key_symbols_free(symbols);

    // Built only after the foreign grab, because the registry binds its keys while it is
    // constructed.
    Settings settings;
    GlobalShortcuts shortcuts(X11ShortcutBackend::make(), QString(), settings.defaults);
    EXPECT_TRUE(shortcuts.isTaken(instantReplace));
    EXPECT_FALSE(shortcuts.isTaken(quickPanel));
    Counts counts;
    counts.attach(shortcuts);
    // The free one still works.
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+b")}));
    QTRY_COMPARE(counts.quick, 1);

    // Once the other program lets go, binding again takes it.
    other.reset();
    shortcuts.reload();
    EXPECT_FALSE(shortcuts.isTaken(instantReplace));
}

// ---------------------------------------------------------------------------
// The portal

struct FakeShortcut {
    // The id and its options, in the order they travel on the bus.
    QString id;
    QVariantMap options;
};

// Writes the D-Bus structure (sa{sv}): a string, then a map from string to variant. The order of
// the fields is the wire format, so the reading operator below has to match it.
QDBusArgument& operator<<(QDBusArgument& argument, const FakeShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

// Reads the fields in the order they were written; the list in a BindShortcuts call is taken apart
// through this, one element at a time.
const QDBusArgument& operator>>(const QDBusArgument& argument, FakeShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

}  // namespace
}  // namespace tinkerdesk

// The macro specialises a Qt template and so has to stand outside every namespace, which is why
// they are closed above and opened again below. It must also come before the first QVariant that
// holds a FakeShortcut.
Q_DECLARE_METATYPE(tinkerdesk::FakeShortcut)

namespace tinkerdesk {
namespace {

// The stand-in portal, on a connection and thread of its own so the
// application's blocking calls are answered.
class FakePortal final : public QDBusVirtualObject {
public:
    explicit FakePortal(QDBusConnection connection) : connection_(std::move(connection)) {}

    QString introspect(const QString&) const override { return {}; }

    // Runs on the portal's thread. A portal call is answered in two steps: the reply names a
    // request object, and a Response signal from that object carries the results. Returning false
    // leaves the message unhandled, and QtDBus answers the caller with an error.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        const QString member = message.member();
        if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties") && member == QLatin1String("Get")) {
            // Every property reads as an unsigned 1, whichever one was asked for.
            connection_.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
            return true;
        }
        if (message.interface() == QLatin1String("org.freedesktop.portal.Session") && member == QLatin1String("Close")) {
            connection_.send(message.createReply());
            return true;
        }
        if (message.interface() != PortalShortcuts::interface) return false;
        // A sender ":1.42" becomes "1_42": the colon goes and the dot is replaced, because an
        // object path allows no dots. The caller can work out the same path from its own bus name.
        QString sender = message.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QList<QVariant> arguments = message.arguments();
        QVariantMap options;
        QVariantMap results;
        if (member == QLatin1String("CreateSession")) {
            options = qdbus_cast<QVariantMap>(arguments.value(0));
            // The caller's token ends the path, so a session made with another token gets another
            // path.
            const QString session = PortalShortcuts::path + QStringLiteral("/session/") + sender + QLatin1Char('/') +
                                    options.value(QStringLiteral("session_handle_token")).toString();
            results.insert(QStringLiteral("session_handle"), session);
            QMutexLocker lock(&mutex_);
            session_ = session;
        } else if (member == QLatin1String("BindShortcuts")) {
            QList<FakeShortcut> asked;
            // A list of structures arrives still packed as a QDBusArgument; the operators above
            // unpack it.
            arguments.value(1).value<QDBusArgument>() >> asked;
            options = qdbus_cast<QVariantMap>(arguments.value(3));
            QList<FakeShortcut> granted;
            // Held to the end of this branch, so the triggers and the bind count change together:
            // a test that sees the new count also sees the complete triggers.
            QMutexLocker lock(&mutex_);
            // Only the latest request is kept, so an id missing from it is missing from triggers()
            // too.
            triggers_.clear();
            for (const FakeShortcut& shortcut : asked) {
                // Noted before the refusal is looked at, so tests can read what was asked for even
                // when it is not granted.
                triggers_.insert(shortcut.id, shortcut.options.value(QStringLiteral("preferred_trigger")).toString());
                // A refusal is only an absence from the granted list; the call as a whole still
                // succeeds.
                if (refused_.contains(shortcut.id)) continue;
                FakeShortcut bound = shortcut;
                // A desktop that lets the user pick says what it bound.
                if (descriptions_.contains(shortcut.id))
                    bound.options.insert(QStringLiteral("trigger_description"), descriptions_.value(shortcut.id));
                granted.push_back(bound);
            }
            ++binds_;
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(granted));
        } else {
            return false;
        }
        // With the sender above and a token "t" the path ends in "/request/1_42/t". The caller
        // chose the token, so it can listen there before it makes the call.
        const QString request = PortalShortcuts::path + QStringLiteral("/request/") + sender + QLatin1Char('/') +
                                options.value(QStringLiteral("handle_token")).toString();
        // The reply with the request's path goes out before the signal from that path.
        connection_.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response =
            QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // A response code of 0 means success in the portal's protocol; the results follow it.
        response << uint(0) << results;
        connection_.send(response);
        return true;
    }

    // Plays a key going down or up, with "Activated" or "Deactivated" as the member. Called from
    // the test's thread, it takes the session as an argument so that a test can also name one that
    // is not the application's.
    void emitKey(const QString& member, const QString& id, const QString& session) {
        QDBusMessage signal = QDBusMessage::createSignal(PortalShortcuts::path, PortalShortcuts::interface, member);
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1234) << QVariantMap();
        connection_.send(signal);
    }

    QString session() const { QMutexLocker lock(&mutex_); return session_; }
    QMap<QString, QString> triggers() const { QMutexLocker lock(&mutex_); return triggers_; }
    int binds() const { QMutexLocker lock(&mutex_); return binds_; }
    // Takes effect at the next BindShortcuts, so it has to be called before the registry that
    // should feel it is built.
    void refuse(const QString& id) { QMutexLocker lock(&mutex_); refused_ << id; }
    void describe(const QString& id, const QString& description) {
        QMutexLocker lock(&mutex_);
        descriptions_.insert(id, description);
    }

private:
    QDBusConnection connection_;
    // Guards the fields below, which the portal's thread and the test's thread both use; mutable
    // so that the const readers can lock it.
    mutable QMutex mutex_;
    QString session_;
    QMap<QString, QString> triggers_;
    QStringList refused_;
    QMap<QString, QString> descriptions_;
    int binds_ = 0;
};

class GlobalShortcutsPortal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDBusConnection::sessionBus().isConnected()) GTEST_SKIP() << "no session bus";
        // Both the structure and its list must be known to QtDBus before either can be sent in a
        // message.
        qDBusRegisterMetaType<FakeShortcut>();
        qDBusRegisterMetaType<QList<FakeShortcut>>();
        thread_.start();
        // A connection of its own gives the portal its own bus name, so calls and signals really
        // cross the bus.
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")));
        ASSERT_TRUE(connection_->isConnected());
        portal_ = std::make_unique<FakePortal>(*connection_);
        // Moved before it is registered, so its calls are handled on the other thread. On the
        // test's thread they would wait for the very loop that a blocking call from the
        // application holds up.
        portal_->moveToThread(&thread_);
        // SubPath also brings in calls to the paths below, such as Close on a session.
        ASSERT_TRUE(connection_->registerVirtualObject(PortalShortcuts::path, portal_.get(), QDBusConnection::SubPath));
        // The name comes last: whoever finds the service finds an object ready to answer. It fails
        // if another process already owns the name, hence the private bus.
        ASSERT_TRUE(connection_->registerService(PortalShortcuts::service));
    }
    void TearDown() override {
        // Null when SetUp skipped, since TearDown runs even then.
        if (connection_) {
            connection_->unregisterService(PortalShortcuts::service);
            connection_->unregisterObject(PortalShortcuts::path, QDBusConnection::UnregisterTree);
        }
        // The object is withdrawn first, then its thread ends, and only then is the portal
        // destroyed, so no call can be running in it at that moment.
        thread_.quit();
        thread_.wait();
        portal_.reset();
        // Gives up the connection's name; otherwise connectToBus in the next test would return
        // this same connection.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    QThread thread_;
    std::unique_ptr<QDBusConnection> connection_;
    std::unique_ptr<FakePortal> portal_;
};

TEST_F(GlobalShortcutsPortal, BindsThroughTheSessionAndRunsOnDeactivated) {
    EXPECT_TRUE(PortalShortcuts::offered(QDBusConnection::sessionBus()));
    Settings settings;
    GlobalShortcuts shortcuts(std::make_unique<PortalShortcutBackend>(QDBusConnection::sessionBus()), QString(),
                              settings.defaults);
    EXPECT_EQ(shortcuts.backendKind(), QStringLiteral("portal"));
    // Binding takes several messages, so it is not finished when the constructor returns.
    QTRY_COMPARE(portal_->binds(), 1);
    const QMap<QString, QString> triggers = portal_->triggers();
    EXPECT_EQ(triggers.value(quickPanel), QStringLiteral("CTRL+ALT+b"));
    EXPECT_EQ(triggers.value(instantReplace), QStringLiteral("CTRL+ALT+SHIFT+b"));
    // An id that is not asked for is left out of the request altogether, not sent with an empty
    // trigger.
    EXPECT_FALSE(triggers.contains(QStringLiteral("compactOverlay")));
    Counts counts;
    counts.attach(shortcuts);
    // Read after the bind, when the session surely exists.
    const QString session = portal_->session();

    portal_->emitKey(QStringLiteral("Activated"), quickPanel, session);
    // Another application's session: not ours.
    portal_->emitKey(QStringLiteral("Activated"), instantReplace, session + QStringLiteral("x"));
    // A full press and release, so only the foreign session can be what keeps instant replace from
    // running: the count below must be one, not two.
    portal_->emitKey(QStringLiteral("Deactivated"), instantReplace, session + QStringLiteral("x"));
    // Ours, as the mark that everything before has arrived.
    portal_->emitKey(QStringLiteral("Activated"), instantReplace, session);
    portal_->emitKey(QStringLiteral("Deactivated"), instantReplace, session);
    QTRY_COMPARE(counts.replace, 1);
    EXPECT_EQ(counts.quick, 0) << "Activated alone runs nothing";
    // The release that belongs to the Activated sent first; now the handler runs.
    portal_->emitKey(QStringLiteral("Deactivated"), quickPanel, session);
    QTRY_COMPARE(counts.quick, 1);
}

TEST_F(GlobalShortcutsPortal, AShortcutTheDesktopLeavesOutIsTaken) {
    // Set before the registry is built, so that its first bind already meets the refusal.
    portal_->refuse(instantReplace);
    Settings settings;
    GlobalShortcuts shortcuts(std::make_unique<PortalShortcutBackend>(QDBusConnection::sessionBus()), QString(),
                              settings.defaults);
    QTRY_VERIFY(shortcuts.isTaken(instantReplace));
    EXPECT_FALSE(shortcuts.isTaken(quickPanel));
    // One refused shortcut does not make the whole backend unavailable.
    EXPECT_TRUE(shortcuts.unavailableReason().isEmpty());
    // A change binds again, in a new session.
    const QString first = portal_->session();
    shortcuts.setShortcut(instantReplace, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_R));
    // Waits for the second bind before the session is compared, since the new session is created
    // ahead of it.
    QTRY_COMPARE(portal_->binds(), 2);
    EXPECT_NE(portal_->session(), first);
    EXPECT_EQ(portal_->triggers().value(instantReplace), QStringLiteral("CTRL+ALT+r"));
}

TEST_F(GlobalShortcutsPortal, TheDesktopsOwnTriggerReachesTheRegistry) {
    // Sent back as the trigger_description of the granted shortcut, though Ctrl+Alt+B was asked
    // for.
    portal_->describe(quickPanel, QStringLiteral("Super+B"));
    Settings settings;
    GlobalShortcuts shortcuts(std::make_unique<PortalShortcutBackend>(QDBusConnection::sessionBus()), QString(),
                              settings.defaults);
    QTRY_COMPARE(shortcuts.grantedTrigger(quickPanel), QStringLiteral("Super+B"));
    // Needs no wait of its own: one response carries both shortcuts, and the line above has seen
    // it arrive.
    EXPECT_TRUE(shortcuts.grantedTrigger(instantReplace).isEmpty()) << "granted as asked, with no description";
}

}  // namespace
}  // namespace tinkerdesk
