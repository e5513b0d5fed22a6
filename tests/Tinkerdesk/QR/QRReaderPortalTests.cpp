// The portal route of the screen capture, on a session bus of the test's own
// (dbus-run-session) against a fake portal that answers with a file, with 1
// (cancelled) and with 2 (refused).

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "../../EventLoopWaits.h"
#include "Tinkerdesk/QR/QRReaderState.h"
#include "Tinkerdesk/QR/QRScreenCapture.h"

namespace tinkerdesk {

// Lives on a thread of its own, so that the reader's calls, made from the
// GUI thread, are answered while it waits.
class FakeScreenshotPortal final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)

public:
    explicit FakeScreenshotPortal(QDBusConnection bus) : bus_(std::move(bus)) {}
    // Reaches the bus as a D-Bus property, because the object is registered with
    // ExportAllProperties.
    uint version() const { return 2; }

    // The response code for the next request, set by the test on the GUI thread and read on the
    // portal's thread, hence atomic. 0 sends the file, 1 means cancelled and 2 refused.
    std::atomic<uint> answer{0};
    std::atomic<int> calls{0};
    QString file;  // set before the thread runs
    // Guards lastOptions, a map that the portal's thread writes and the test reads.
    std::mutex mutex;
    QVariantMap lastOptions;

public slots:
    // Follows the portal's two-step protocol: the call returns a request handle at once, and the
    // outcome arrives later as a Response signal on that handle's path.
    QDBusObjectPath Screenshot(const QString& parentWindow, const QVariantMap& options, const QDBusMessage& message) {
        Q_UNUSED(parentWindow);
        {
            std::lock_guard lock(mutex);
            lastOptions = options;
        }
        ++calls;
        // The handle is predictable from the caller's bus name and token, so a caller can
        // subscribe before it calls. A sender ":1.42" with token "abc" becomes
        // ".../request/1_42/abc".
        QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                   .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // Read once, so that the code sent and the choice to include a uri agree even if the test
        // changes the answer meanwhile.
        const uint code = answer;
        QVariantMap results;
        if (code == 0) results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(file).toString());
        // Queued so that it runs after this slot has returned. The method reply carrying the
        // handle then goes out before the signal, as a caller expects.
        QMetaObject::invokeMethod(
            this,
            [this, handle, code, results] {
                QDBusMessage signal = QDBusMessage::createSignal(handle, QStringLiteral("org.freedesktop.portal.Request"),
                                                                 QStringLiteral("Response"));
                // The order and types form the signal's signature: an unsigned code, then a map of
                // results.
                signal << code << results;
                bus_.send(signal);
            },
            Qt::QueuedConnection);
        return QDBusObjectPath(handle);
    }

private:
    QDBusConnection bus_;
};

namespace {

// A private bus for the test's lifetime: dbus-run-session runs a shell that
// prints the bus address and waits on its input; closing it ends the bus.
struct PrivateBus {
    QProcess session;
    QString address;

    PrivateBus() {
        // Every early return leaves `address` empty, which the test takes as the sign to skip.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()) return;
        session.start(QStringLiteral("dbus-run-session"),
                      {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat >/dev/null")});
        if (!session.waitForStarted(10000)) return;
        // Waits up to about ten seconds, in steps of 100 ms, for the one line the shell prints. If
        // none comes, readLine() gives nothing and the address stays empty.
        for (int i = 0; i < 100 && !session.canReadLine(); ++i) session.waitForReadyRead(100);
        address = QString::fromUtf8(session.readLine()).trimmed();
    }
    ~PrivateBus() {
        // Closing the input gives `cat` its end of file; it exits, and dbus-run-session takes the
        // bus down with it. Killing is the fallback if that takes over ten seconds.
        session.closeWriteChannel();
        if (!session.waitForFinished(10000)) {
            session.kill();
            session.waitForFinished(5000);
        }
    }
};

TEST(QRReaderPortal, TheReaderCapturesThroughThePortalAndTakesEachAnswer) {
    // Declared first so that it is destroyed last, after the objects that use connections to this
    // bus.
    PrivateBus bus;
    if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-run-session is needed for a private session bus";
    QDBusConnection portalSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("qr-portal-side"));
    QDBusConnection readerSide = QDBusConnection::connectToBus(bus.address, QStringLiteral("qr-reader-side"));
    ASSERT_TRUE(portalSide.isConnected());
    ASSERT_TRUE(readerSide.isConnected());

    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("Screenshot.png"));
    // A copy in a temporary folder, so that the later check that the reader leaves the file alone
    // does not put the fixture itself at risk.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TINKERDESK_FIXTURES "/qr/level-M.png"), picture));

    QThread thread;
    auto* portal = new FakeScreenshotPortal(portalSide);
    portal->file = picture;
    // The portal has no parent, which moveToThread() requires. Its deletion is tied to the
    // thread's finished signal, so no other owner may delete it.
    portal->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, portal, &QObject::deleteLater);
    thread.start();
    ASSERT_TRUE(portalSide.registerService(QString::fromLatin1(PortalScreenCapture::service)));
    ASSERT_TRUE(portalSide.registerObject(QString::fromLatin1(PortalScreenCapture::path), portal,
                                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));

    EXPECT_TRUE(PortalScreenCapture::offered(readerSide.name()));
    QDBusConnection nobody = QDBusConnection::connectToBus(bus.address, QStringLiteral("qr-nobody"));
    // The name is given up briefly to test the answer without a portal, asked over a connection
    // not used before, and claimed again because the captures below need it.
    portalSide.unregisterService(QString::fromLatin1(PortalScreenCapture::service));
    EXPECT_FALSE(PortalScreenCapture::offered(nobody.name())) << "no portal on the bus";
    ASSERT_TRUE(portalSide.registerService(QString::fromLatin1(PortalScreenCapture::service)));

    QRReaderState state;
    state.setScreenCapture(std::make_shared<PortalScreenCapture>(readerSide.name(), false));
    QSignalSpy published(&state, &QRReaderState::published);

    portal->answer = 0;
    state.captureFromScreen();
    QTRY_COMPARE_WITH_TIMEOUT(published.count(), 1, 10000);
    ASSERT_EQ(state.results().size(), 1u);
    EXPECT_EQ(state.results()[0].code.payload, "https://example.com/level-M");
    EXPECT_TRUE(QFile::exists(picture)) << "the portal's file is read, not removed";
    {
        // Held in its own block: the portal's slot takes the same mutex, so keeping it locked
        // would stall the next request.
        std::lock_guard lock(portal->mutex);
        EXPECT_EQ(portal->lastOptions.value(QStringLiteral("interactive")).toBool(), true);
        EXPECT_FALSE(portal->lastOptions.value(QStringLiteral("handle_token")).toString().isEmpty());
    }

    // Cancelled: nothing changes.
    portal->answer = 1;
    const qint64 generation = state.generation();
    state.captureFromScreen();
    // The count rises before the answer is sent, so reaching 2 proves that the request arrived but
    // not that its answer did. The loop below gives the answer time to be handled and stops early
    // if the generation changes, which then fails the check.
    QTRY_COMPARE_WITH_TIMEOUT(portal->calls.load(), 2, 10000);
    for (int i = 0; i < 20 && state.generation() == generation; ++i) deliverPostedEvents();
    EXPECT_EQ(state.generation(), generation);
    EXPECT_EQ(state.status(), QRReaderState::Status::done());

    // Refused: the permission state, the results kept.
    portal->answer = 2;
    state.captureFromScreen();
    QTRY_COMPARE_WITH_TIMEOUT(state.status(), QRReaderState::Status::needsPermission(), 10000);
    EXPECT_EQ(state.results().size(), 1u);

    // Teardown order matters: the object leaves the bus before its thread stops, so no call can
    // reach a deleted portal. wait() then sees the thread out before the connections are dropped.
    portalSide.unregisterObject(QString::fromLatin1(PortalScreenCapture::path));
    thread.quit();
    thread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("qr-portal-side"));
    QDBusConnection::disconnectFromBus(QStringLiteral("qr-reader-side"));
    QDBusConnection::disconnectFromBus(QStringLiteral("qr-nobody"));
}

TEST(QRReaderPortal, AnswersBecomeOutcomes) {
    using K = ScreenCaptureOutcome::Kind;
    const QVariantMap file{{QStringLiteral("uri"), QStringLiteral("file:///tmp/Screenshot%20one.png")}};
    EXPECT_EQ(PortalScreenCapture::outcome(0, file).kind, K::image);
    // The uri is decoded into a local path: "%20" becomes a space.
    EXPECT_EQ(PortalScreenCapture::outcome(0, file).file, QStringLiteral("/tmp/Screenshot one.png"));
    // Success without a usable local file, whether the uri is absent or is a web address as in the
    // next case, counts as cancelled, so no image outcome comes without a file.
    EXPECT_EQ(PortalScreenCapture::outcome(0, {}).kind, K::cancelled) << "no file named";
    EXPECT_EQ(PortalScreenCapture::outcome(0, {{QStringLiteral("uri"), QStringLiteral("https://x/y.png")}}).kind,
              K::cancelled);
    // The code decides before the results do: a file sent along with 1 is ignored. An unknown code
    // such as 3 is also taken as cancelled.
    EXPECT_EQ(PortalScreenCapture::outcome(1, file).kind, K::cancelled);
    EXPECT_EQ(PortalScreenCapture::outcome(2, {}).kind, K::needsPermission);
    EXPECT_EQ(PortalScreenCapture::outcome(3, {}).kind, K::cancelled);
}

TEST(QRReaderCaptureOverlay, DragsBecomePixelRegionsOfTheFrozenScreen) {
    struct Case {
        QPoint from, to;
        QSize widget, image;
        QRect expected;
    };
    // Both ends of a drag are included, so 10 to 19 covers 19 - 10 + 1 = 10 pixels. The region is
    // scaled by image over widget size: at 200 over 100 those 10 become 20, starting at 20. A drag
    // ending at 150 is cut at the last pixel, 99, leaving 90 to 99.
    const Case cases[] = {
        {{10, 10}, {19, 29}, {100, 100}, {100, 100}, QRect(10, 10, 10, 20)},
        {{19, 29}, {10, 10}, {100, 100}, {100, 100}, QRect(10, 10, 10, 20)},  // dragged up and left
        {{10, 10}, {19, 19}, {100, 100}, {200, 200}, QRect(20, 20, 20, 20)},  // a 2× screen
        {{90, 90}, {150, 150}, {100, 100}, {100, 100}, QRect(90, 90, 10, 10)},  // clipped at the edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptureOverlay::pixelRegion(c.from, c.to, c.widget, c.image), c.expected)
            << c.from.x() << "," << c.from.y();
}

}  // namespace
}  // namespace tinkerdesk

#include "QRReaderPortalTests.moc"
