#include "VantrellUI/VantrellSymbols.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTextStream>

#include <atomic>
#include <mutex>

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

QPixmap pixmap(const QString& symbolName, int size, const QColor& color, Weight weight, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    // Built in one pass: this runs for every symbol of every frame, and the
    // cache hit that usually follows costs less than four arg() passes.
    const QString key = QStringLiteral("vantrell-symbol:") + symbolName + QLatin1Char(':') + QString::number(pixels) +
                        QLatin1Char(':') + color.name(QColor::HexArgb) + QLatin1Char(':') +
                        QString::number(static_cast<int>(weight));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;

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
    QPixmapCache::insert(key, result);
    return result;
}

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
