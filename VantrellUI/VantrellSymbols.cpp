#include "VantrellUI/VantrellSymbols.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>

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

bool has(const QString& symbolName) { return table().contains(symbolName); }

QString resourcePath(const QString& symbolName) {
    const auto it = table().constFind(symbolName);
    if (it == table().constEnd()) return {};
    return QStringLiteral(":/vantrell/icons/") + it->icon + QStringLiteral(".svg");
}

QPixmap pixmap(const QString& symbolName, int size, const QColor& color, Weight weight, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    const QString key = QStringLiteral("vantrell-symbol:%1:%2:%3:%4")
                            .arg(symbolName)
                            .arg(pixels)
                            .arg(color.name(QColor::HexArgb))
                            .arg(static_cast<int>(weight));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return cached;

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

QIcon icon(const QString& symbolName, const QColor& color, Weight weight) {
    QIcon result;
    QColor disabled = color;
    disabled.setAlphaF(color.alphaF() * 0.4);
    for (int size : {16, 24, 32, 48}) {
        result.addPixmap(pixmap(symbolName, size, color, weight), QIcon::Normal);
        result.addPixmap(pixmap(symbolName, size, disabled, weight), QIcon::Disabled);
    }
    return result;
}

}  // namespace vantrell::VantrellSymbols
