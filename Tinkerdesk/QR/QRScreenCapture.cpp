#include "Tinkerdesk/QR/QRScreenCapture.h"

#include <QApplication>
#include <QBuffer>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"

namespace tinkerdesk {

namespace {

constexpr const char* requestInterface = "org.freedesktop.portal.Request";
// An X11 grab made before the window manager has unmapped the hidden windows
// would show them; a quarter of a second covers the desktops tried.
constexpr int unmapWaitMilliseconds = 250;

// The portal answers with a Response signal on the request's own path.
void listen(const QString& connection, const QString& path, QObject* receiver, bool on) {
    QDBusConnection bus(connection);
    const QString interface = QString::fromLatin1(requestInterface);
    if (on) bus.connect(QString(), path, interface, QStringLiteral("Response"), receiver, SLOT(response(uint, QVariantMap)));
    else bus.disconnect(QString(), path, interface, QStringLiteral("Response"), receiver, SLOT(response(uint, QVariantMap)));
}

bool isX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

Bytes pngBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const auto* begin = reinterpret_cast<const Byte*>(data.constData());
    return Bytes(begin, begin + data.size());
}

}  // namespace

// --- Windows

namespace ScreenCaptureWindows {

std::vector<Hidden> hideAll() {
    std::vector<Hidden> hidden;
    QWidget* active = QApplication::activeWindow();
    // pos() is the frame's place, geometry() the client's inside it.
    if (active && active->isVisible()) hidden.push_back({active, active->pos(), active->geometry().topLeft()});
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == active || !window->isVisible() || window->windowType() == Qt::ToolTip) continue;
        hidden.push_back({window, window->pos(), window->geometry().topLeft()});
    }
    for (const Hidden& entry : hidden) entry.window->hide();
    return hidden;
}

namespace {

// Keeps a window where it stood while the window manager takes it back. A
// manager that places a window as it maps (centred, or where it fits)
// answers the mapping with a place of its own; and once the window has been
// unmapped a while the toolkit no longer knows its frame, so the frame's
// place is taken for the client's and the window comes back a title bar
// higher. Each time the window moves, its client is put back where it stood,
// by moving the frame by what is wrong: right under either kind of manager,
// those that place the frame and those that place the client. It lets go
// once the client reads at its place, after a few tries, at the next hide,
// or after a moment.
class PlaceHolder final : public QObject {
public:
    PlaceHolder(QWidget* window, QPoint client) : QObject(window), window_(window), client_(client) {
        window->installEventFilter(this);
        QTimer::singleShot(holdMilliseconds, this, [this] { deleteLater(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) return false;
        if (event->type() == QEvent::Hide) {
            deleteLater();
        } else if (event->type() == QEvent::Move && window_->isVisible()) {
            const QPoint wrong = client_ - window_->geometry().topLeft();
            if (wrong.isNull() || ++tries_ > maximumTries) deleteLater();
            else window_->move(window_->pos() + wrong);
        }
        return false;
    }

private:
    static constexpr int maximumTries = 3;
    static constexpr int holdMilliseconds = 2000;
    QWidget* window_;
    QPoint client_;
    int tries_ = 0;
};

}  // namespace

void restore(const std::vector<Hidden>& windows) {
    for (const Hidden& entry : windows) {
        if (!entry.window) continue;
        // Placed before it maps, so the window manager is told where it
        // goes, and held there against the place it answers with. While the
        // toolkit still knows the frame, the frame is placed; once it has
        // seen the window unframed, a frame's place would be taken for the
        // client's, so the client is placed, where the manager frames it.
        QWidget* window = entry.window;
        const bool wasFramed = entry.framePosition != entry.clientPosition;
        if (wasFramed && window->frameGeometry() == window->geometry())
            window->setGeometry(QRect(entry.clientPosition, window->size()));
        else
            window->move(entry.framePosition);
        window->show();
        new PlaceHolder(window, entry.clientPosition);
    }
    for (const Hidden& entry : windows) {
        if (!entry.window) continue;
        entry.window->raise();
        entry.window->activateWindow();
        break;
    }
}

}  // namespace ScreenCaptureWindows

// --- The portal

PortalScreenCapture::PortalScreenCapture(QString connectionName, bool hideWindows)
    : connectionName_(std::move(connectionName)), hideWindows_(hideWindows) {}

bool PortalScreenCapture::offered(const QString& connectionName) {
    QDBusConnection bus(connectionName);
    if (!bus.isConnected()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QString::fromLatin1(interface) << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    const QVariant version = reply.arguments().constFirst().value<QDBusVariant>().variant();
    bool ok = false;
    const uint value = version.toUInt(&ok);
    return ok && value >= minimumVersion;
}

ScreenCaptureOutcome PortalScreenCapture::outcome(uint response, const QVariantMap& results) {
    if (response == 2) return ScreenCaptureOutcome::needsPermission();
    if (response != 0) return ScreenCaptureOutcome::cancelled();
    const QUrl uri(results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile() || uri.toLocalFile().isEmpty()) return ScreenCaptureOutcome::cancelled();
    return ScreenCaptureOutcome::imageFile(uri.toLocalFile());
}

void PortalScreenCapture::capture(std::function<void(ScreenCaptureOutcome)> done) {
    if (done_) return;  // one capture at a time
    done_ = std::move(done);
    const QString token = QStringLiteral("tinkerdesk%1").arg(QRandomGenerator::global()->generate());
    QDBusConnection bus(connectionName_);
    QString sender = bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char('_'));
    // Listening before asking: the answer may come before the call returns.
    requestPath_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    listen(connectionName_, requestPath_, this, true);
    if (hideWindows_) hidden_ = ScreenCaptureWindows::hideAll();

    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                                       QString::fromLatin1(interface), QStringLiteral("Screenshot"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("interactive"), true);
    options.insert(QStringLiteral("modal"), true);
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 10 * 60 * 1000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        if (reply.isError()) {
            finish(ScreenCaptureOutcome::cancelled());
            return;
        }
        // Older portals answer on a path of their own choosing.
        const QString handle = reply.value().path();
        if (!done_ || handle == requestPath_) return;
        listen(connectionName_, requestPath_, this, false);
        requestPath_ = handle;
        listen(connectionName_, requestPath_, this, true);
    });
}

void PortalScreenCapture::response(uint code, const QVariantMap& results) { finish(outcome(code, results)); }

void PortalScreenCapture::finish(ScreenCaptureOutcome outcome) {
    if (!done_) return;
    listen(connectionName_, requestPath_, this, false);
    ScreenCaptureWindows::restore(hidden_);
    hidden_.clear();
    auto done = std::move(done_);
    done_ = nullptr;
    done(std::move(outcome));
}

// --- X11

void X11ScreenCapture::capture(std::function<void(ScreenCaptureOutcome)> done) {
    struct Run {
        std::vector<ScreenCaptureWindows::Hidden> hidden;
        std::vector<QPointer<CaptureOverlay>> overlays;
        std::function<void(ScreenCaptureOutcome)> done;
        bool finished = false;
    };
    auto run = std::make_shared<Run>();
    run->done = std::move(done);
    run->hidden = ScreenCaptureWindows::hideAll();
    const auto finish = [run](ScreenCaptureOutcome outcome) {
        if (run->finished) return;
        run->finished = true;
        for (const QPointer<CaptureOverlay>& overlay : run->overlays)
            if (overlay) overlay->close();
        ScreenCaptureWindows::restore(run->hidden);
        run->done(std::move(outcome));
    };
    QTimer::singleShot(unmapWaitMilliseconds, qApp, [run, finish] {
        for (QScreen* screen : QGuiApplication::screens()) {
            const QImage frozen = screen->grabWindow(0).toImage();
            if (frozen.isNull()) continue;
            auto* overlay = new CaptureOverlay(frozen, screen->geometry());
            run->overlays.emplace_back(overlay);
            QObject::connect(overlay, &CaptureOverlay::taken, overlay,
                             [finish](const QImage& region) { finish(ScreenCaptureOutcome::image(pngBytes(region))); });
            QObject::connect(overlay, &CaptureOverlay::cancelled, overlay,
                             [finish] { finish(ScreenCaptureOutcome::cancelled()); });
            overlay->show();
            overlay->raise();
            overlay->activateWindow();
        }
        if (run->overlays.empty()) finish(ScreenCaptureOutcome::cancelled());
    });
}

// --- The overlay

CaptureOverlay::CaptureOverlay(QImage frozen, QRect screenGeometry) : frozen_(std::move(frozen)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint | Qt::Tool);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(screenGeometry);
}

QRect CaptureOverlay::pixelRegion(QPoint from, QPoint to, QSize widgetSize, QSize imageSize) {
    if (widgetSize.isEmpty() || imageSize.isEmpty()) return {};
    const double sx = double(imageSize.width()) / widgetSize.width();
    const double sy = double(imageSize.height()) / widgetSize.height();
    // Both corners are inside the drag, whichever way it went.
    const QRect points(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                       QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    const QRect pixels(QPoint(int(std::floor(points.left() * sx)), int(std::floor(points.top() * sy))),
                       QPoint(int(std::ceil((points.right() + 1) * sx)) - 1, int(std::ceil((points.bottom() + 1) * sy)) - 1));
    return pixels.intersected(QRect(QPoint(0, 0), imageSize));
}

void CaptureOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(rect(), frozen_);
    painter.fillRect(rect(), QColor(0, 0, 0, 90));
    if (!dragging_) return;
    const QRect region(QPoint(std::min(from_.x(), to_.x()), std::min(from_.y(), to_.y())),
                       QPoint(std::max(from_.x(), to_.x()), std::max(from_.y(), to_.y())));
    const QRect pixels = pixelRegion(from_, to_, size(), frozen_.size());
    painter.drawImage(region, frozen_, pixels);
    painter.setPen(QPen(ChromeStyle::accent(), 1));
    painter.drawRect(region.adjusted(0, 0, -1, -1));
}

void CaptureOverlay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        emit cancelled();
        return;
    }
    from_ = to_ = event->position().toPoint();
    dragging_ = true;
    update();
}

void CaptureOverlay::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    to_ = event->position().toPoint();
    update();
}

void CaptureOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    to_ = event->position().toPoint();
    const QRect pixels = pixelRegion(from_, to_, size(), frozen_.size());
    // A click without a drag selects nothing.
    if (pixels.width() < 4 || pixels.height() < 4) {
        emit cancelled();
        return;
    }
    emit taken(frozen_.copy(pixels));
}

void CaptureOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- Choosing the route

// Asks the session bus for the portal's version without waiting (a portal
// started on demand can take a while), and captures through the portal once
// it has answered yes, through X11 otherwise.
class SystemScreenCapture final : public ScreenCapture, public std::enable_shared_from_this<SystemScreenCapture> {
public:
    void probe() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        QDBusMessage get = QDBusMessage::createMethodCall(
            QString::fromLatin1(PortalScreenCapture::service), QString::fromLatin1(PortalScreenCapture::path),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QString::fromLatin1(PortalScreenCapture::interface) << QStringLiteral("version");
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, 5000), qApp);
        std::weak_ptr<SystemScreenCapture> self = weak_from_this();
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, qApp, [self](QDBusPendingCallWatcher* call) {
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            auto capture = self.lock();
            if (!capture || reply.isError()) return;
            bool ok = false;
            const uint version = reply.value().variant().toUInt(&ok);
            if (!ok || version < PortalScreenCapture::minimumVersion) return;
            capture->portal_ = std::make_unique<PortalScreenCapture>(QDBusConnection::sessionBus().name());
            capture->availabilityChanged();
        });
    }

    bool available() const override { return portal_ || isX11(); }

    void capture(std::function<void(ScreenCaptureOutcome)> done) override {
        if (portal_) return portal_->capture(std::move(done));
        if (isX11()) return x11_.capture(std::move(done));
        done(ScreenCaptureOutcome::cancelled());
    }

private:
    std::unique_ptr<PortalScreenCapture> portal_;
    X11ScreenCapture x11_;
};

std::shared_ptr<ScreenCapture> makeSystemScreenCapture() {
    auto capture = std::make_shared<SystemScreenCapture>();
    capture->probe();
    return capture;
}

}  // namespace tinkerdesk

#include "moc_QRScreenCapture.cpp"
