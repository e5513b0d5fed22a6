#include "Tinkerdesk/Shell/WindowRestoration.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

#include <algorithm>

#include "VantrellUI/VantrellDefaults.h"

namespace tinkerdesk {

namespace {

const QString toolField = QStringLiteral("selectedTool");
const QString xField = QStringLiteral("x");
const QString yField = QStringLiteral("y");
const QString widthField = QStringLiteral("width");
const QString heightField = QStringLiteral("height");
const QString maximizedField = QStringLiteral("maximized");
const QString screenField = QStringLiteral("screen");

// A field the settings file may hold as text: only whole numbers count.
std::optional<int> wholeNumber(const QVariantMap& map, const QString& field) {
    bool ok = false;
    const int value = map.value(field).toString().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

}  // namespace

std::optional<WindowRestoration> WindowRestoration::load(const vantrell::VantrellDefaults& defaults) {
    const QVariant stored = defaults.value(defaultsKey);
    if (!stored.canConvert<QVariantMap>()) return std::nullopt;
    const QVariantMap map = stored.toMap();
    WindowRestoration record;
    record.selectedTool = map.value(toolField).toString();
    const auto x = wholeNumber(map, xField), y = wholeNumber(map, yField);
    const auto width = wholeNumber(map, widthField), height = wholeNumber(map, heightField);
    if (x && y && width && height && *width > 0 && *height > 0) record.frame = QRect(*x, *y, *width, *height);
    const QString maximized = map.value(maximizedField).toString();
    record.maximized = maximized.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    record.screen = map.value(screenField).toString();
    if (record.selectedTool.isEmpty() && !record.frame.isValid()) return std::nullopt;
    return record;
}

void WindowRestoration::save(vantrell::VantrellDefaults& defaults) const {
    QVariantMap map;
    map.insert(toolField, selectedTool);
    if (frame.isValid()) {
        map.insert(xField, frame.x());
        map.insert(yField, frame.y());
        map.insert(widthField, frame.width());
        map.insert(heightField, frame.height());
    }
    map.insert(maximizedField, maximized);
    map.insert(screenField, screen);
    defaults.setValue(defaultsKey, map);
}

QRect restoredFrame(const QRect& frame, const QString& screen, const QList<ScreenArea>& screens,
                    const QSize& minimum) {
    if (screens.isEmpty() || !frame.isValid()) return frame;
    auto target = std::find_if(screens.begin(), screens.end(), [&](const ScreenArea& area) {
        return !screen.isEmpty() && area.name == screen;
    });
    if (target == screens.end())
        target = std::max_element(screens.begin(), screens.end(), [&](const ScreenArea& a, const ScreenArea& b) {
            return overlap(frame, a.available) < overlap(frame, b.available);
        });
    const QRect area = target->available;
    const QSize size(std::max(std::min(frame.width(), area.width()), minimum.width()),
                     std::max(std::min(frame.height(), area.height()), minimum.height()));
    // A frame larger than the area (the least size does not fit) keeps its
    // top-left corner on the area, where the title bar can be reached.
    const int x = std::max(std::min(frame.x(), area.x() + area.width() - size.width()), area.x());
    const int y = std::max(std::min(frame.y(), area.y() + area.height() - size.height()), area.y());
    return QRect(QPoint(x, y), size);
}

QRect restoredFrame(const QRect& frame, const QString& screen, const QSize& minimum) {
    QList<ScreenArea> screens;
    for (const QScreen* each : QGuiApplication::screens()) screens.push_back({each->name(), each->availableGeometry()});
    return restoredFrame(frame, screen, screens, minimum);
}

}  // namespace tinkerdesk
