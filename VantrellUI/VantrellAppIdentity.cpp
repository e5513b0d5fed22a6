#include "VantrellUI/VantrellAppIdentity.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <mutex>

#include "VantrellUI/VantrellAccent.h"
#include "VantrellUI/VantrellSymbols.h"

namespace vantrell::VantrellAppIdentity {

namespace {

// The one process-wide record the application writes at start-up.
struct Identity {
    std::mutex lock;
    std::optional<QString> appID;
    std::optional<QString> appName;
    QString build;
    QString copyright;
};

// The static is built on the first call, which the language makes thread-safe; callers still have
// to take the lock before they touch the fields.
Identity& identity() {
    static Identity shared;
    return shared;
}

std::optional<QString> nonEmpty(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

void registerApp(const QString& appID, const QString& appName) {
    Identity& id = identity();
    const std::lock_guard guard(id.lock);
    id.appID = appID;
    id.appName = appName;
}

QString appID() {
    Identity& id = identity();
    const std::lock_guard guard(id.lock);
    // Only an id that was never registered falls back to the application name; a registered empty
    // id is returned as it is.
    return id.appID.value_or(QCoreApplication::applicationName().toLower());
}

QString appName() {
    Identity& id = identity();
    const std::lock_guard guard(id.lock);
    return id.appName.value_or(QCoreApplication::applicationName());
}

void registerBundleDetails(const QString& build, const QString& copyright) {
    Identity& id = identity();
    const std::lock_guard guard(id.lock);
    id.build = build;
    id.copyright = copyright;
}

VantrellBundleInfo bundleInfo() {
    Identity& id = identity();
    const std::lock_guard guard(id.lock);
    return {nonEmpty(QCoreApplication::applicationVersion()), nonEmpty(id.build), nonEmpty(id.copyright)};
}

QPixmap icon(int size, qreal devicePixelRatio) {
    const QIcon own = QGuiApplication::windowIcon();
    if (!own.isNull()) {
        // An icon can be set and still yield no pixmap, in which case the painted tile below is
        // used.
        QPixmap pixmap = own.pixmap(QSize(size, size), devicePixelRatio);
        if (!pixmap.isNull()) return pixmap;
    }
    // Allocated in device pixels but drawn in logical ones: size 64 at ratio 2 gives 128 × 128
    // pixels, while the geometry below stays in units of size.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile keeps the margin and corner proportions of desktop app icons.
    const qreal margin = size * 0.08;
    // For size 100 the margin is 8, the tile 84 wide, the corner radius 18.9 and the glyph 42,
    // drawn from 50 − 21 = 29 both ways.
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    const VantrellAccent& accent = VantrellAccent::tinkerdesk();
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, accent.light);
    fill.setColorAt(1, accent.dark);
    QPainterPath shape;
    shape.addRoundedRect(tile, tile.width() * 0.225, tile.width() * 0.225);
    painter.fillPath(shape, fill);
    const int glyph = qRound(tile.width() * 0.5);
    const QPixmap symbol = VantrellSymbols::pixmap(QStringLiteral("square.grid.2x2"), glyph, Qt::white,
                                                   VantrellSymbols::Weight::semibold, devicePixelRatio);
    painter.drawPixmap(QPointF(tile.center().x() - glyph / 2.0, tile.center().y() - glyph / 2.0), symbol);
    return pixmap;
}

}  // namespace vantrell::VantrellAppIdentity

namespace vantrell {

VantrellAppIconView::VantrellAppIconView(int size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size, size);
    setAccessibleName(QString());
}

void VantrellAppIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), VantrellAppIdentity::icon(width(), devicePixelRatioF()));
}

}  // namespace vantrell

#include "moc_VantrellAppIdentity.cpp"
