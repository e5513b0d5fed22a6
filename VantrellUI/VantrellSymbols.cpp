#include "VantrellUI/VantrellSymbols.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTextStream>
#include <QThread>

#include <atomic>
#include <mutex>
#include <optional>

namespace vantrell::VantrellSymbols {
namespace {

struct Row {
    QString icon;
    // The icon's outline filled with the colour too: the design's solid
    // variants where the line icon set has only the outline.
    bool filled = false;
};

const QHash<QString, Row>& table() {
    static const QHash<QString, Row> rows = [] {
        QHash<QString, Row> result;
        QFile file(QStringLiteral(":/vantrell/symbols.tsv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const auto columns = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
            if (columns.size() >= 2)
                result.insert(columns[0].trimmed(),
                              {columns[1].trimmed(), columns.size() >= 3 && columns[2].trimmed() == QLatin1String("filled")});
        }
        return result;
    }();
    return rows;
}

const char* strokeWidth(Weight weight) {
    switch (weight) {
    case Weight::regular: return "1.75";
    case Weight::medium: return "2";
    case Weight::semibold: return "2.25";
    case Weight::bold: return "2.5";
    }
    return "2";
}

void warnOnce(const QString& symbolName) {
    static std::mutex lock;
    static QSet<QString> warned;
    std::lock_guard guard(lock);
    if (!warned.contains(symbolName)) {
        warned.insert(symbolName);
        qWarning("VantrellSymbols: no icon for symbol \"%s\"", qPrintable(symbolName));
    }
}

// The SVG text with its stroke colour and width set, so the renderer draws
// the tinted icon directly instead of tinting a black one afterwards.
QByteArray tintedSVG(const QString& path, const QColor& color, Weight weight, bool filled) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray svg = file.readAll();
    if (filled) svg.replace("fill=\"none\"", "fill=\"currentColor\"");
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    svg.replace("stroke-width=\"2\"", QByteArray("stroke-width=\"") + strokeWidth(weight) + "\"");
    if (color.alphaF() < 1.0) {
        svg.replace("<svg", QByteArray("<svg opacity=\"") + QByteArray::number(color.alphaF()) + "\"");
    }
    return svg;
}

}  // namespace

namespace {
std::atomic<int> renders{0};
}  // namespace

bool has(const QString& symbolName) { return table().contains(symbolName); }

QString resourcePath(const QString& symbolName) {
    const auto it = table().constFind(symbolName);
    if (it == table().constEnd()) return {};
    return QStringLiteral(":/vantrell/icons/") + it->icon + QStringLiteral(".svg");
}

namespace {

// A drawn symbol is known by everything that changes its pixels.
struct DrawnKey {
    QString name;
    int pixels = 0;
    QRgb argb = 0;
    Weight weight = Weight::regular;
    qreal ratio = 1;

    bool operator==(const DrawnKey&) const = default;
};

size_t qHash(const DrawnKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.name, key.pixels, key.argb, static_cast<int>(key.weight), key.ratio);
}

// The symbols drawn so far, apart from the shared pixmap cache: the home
// cards' and the editors' pictures filled that cache and pushed the small
// symbols out, so the sidebar and the pane buttons parsed and drew the same
// SVGs again on every switch. A few kilobytes each; past the bound (a
// theme's worth many times over) the whole set is let go and redrawn on use.
class DrawnSymbols {
public:
    std::optional<QPixmap> find(const DrawnKey& key) const {
        const auto it = pixmaps_.constFind(key);
        if (it == pixmaps_.constEnd()) return std::nullopt;
        return *it;
    }

    void insert(DrawnKey key, const QPixmap& pixmap) {
        const qint64 bytes = qint64(key.pixels) * key.pixels * 4;
        if (bytes_ + bytes > boundBytes) clear();
        bytes_ += bytes;
        pixmaps_.insert(std::move(key), pixmap);
    }

    void clear() {
        pixmaps_.clear();
        bytes_ = 0;
    }

    int count() const { return static_cast<int>(pixmaps_.size()); }

private:
    static constexpr qint64 boundBytes = 8 * 1024 * 1024;
    QHash<DrawnKey, QPixmap> pixmaps_;
    qint64 bytes_ = 0;
};

DrawnSymbols& drawnSymbols() {
    static DrawnSymbols symbols;
    return symbols;
}

// Pixmaps belong to the GUI thread; a symbol asked for elsewhere is drawn
// every time.
bool onGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QPixmap render(const QString& symbolName, int pixels, const QColor& color, Weight weight, qreal devicePixelRatio) {
    renders.fetch_add(1, std::memory_order_relaxed);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QString path = resourcePath(symbolName);
    if (path.isEmpty()) {
        warnOnce(symbolName);
    } else {
        QSvgRenderer renderer(tintedSVG(path, color, weight, table().value(symbolName).filled));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

}  // namespace

QPixmap pixmap(const QString& symbolName, int size, const QColor& color, Weight weight, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    if (!onGuiThread()) return render(symbolName, pixels, color, weight, devicePixelRatio);
    DrawnKey key{symbolName, pixels, color.rgba(), weight, devicePixelRatio};
    if (std::optional<QPixmap> drawn = drawnSymbols().find(key)) return *drawn;
    QPixmap result = render(symbolName, pixels, color, weight, devicePixelRatio);
    drawnSymbols().insert(std::move(key), result);
    return result;
}

void clearDrawnSymbols() {
    if (onGuiThread()) drawnSymbols().clear();
}

int drawnSymbolCount() { return onGuiThread() ? drawnSymbols().count() : 0; }

namespace {

// Draws the symbol at the size a view asks for, when it asks: an icon made
// for a button that shows it at one size no longer renders four sizes in two
// modes up front (each an SVG parse), and no longer crowds the pixmap cache
// that the other icons are drawn from.
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString symbolName, QColor color, Weight weight)
        : name_(std::move(symbolName)), color_(color), weight_(weight) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = qMax(1, qMin(size.width(), size.height()));
        QColor color = color_;
        if (mode == QIcon::Disabled) color.setAlphaF(color_.alphaF() * 0.4);
        QPixmap drawn = VantrellSymbols::pixmap(name_, side, color, weight_);
        // Active and selected look as the style makes them from the normal one.
        if ((mode == QIcon::Active || mode == QIcon::Selected) && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = qMin(size.width(), size.height());
        return {side, side};
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48)};
    }

    QIconEngine* clone() const override { return new SymbolIconEngine(name_, color_, weight_); }
    QString key() const override { return QStringLiteral("vantrell-symbol"); }

private:
    QString name_;
    QColor color_;
    Weight weight_;
};

}  // namespace

QIcon icon(const QString& symbolName, const QColor& color, Weight weight) {
    return QIcon(new SymbolIconEngine(symbolName, color, weight));
}

int renderedPixmaps() { return renders.load(std::memory_order_relaxed); }

}  // namespace vantrell::VantrellSymbols
