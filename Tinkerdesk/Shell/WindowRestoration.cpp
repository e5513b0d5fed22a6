/*
 * Stores the main windows as one nested settings value and fits a stored frame to the screens
 * present now. Saving turns each record into a map, with the front window's map on the outside and
 * the others in a list inside it; loading reverses this and drops what does not read.
 * restoredFrame() is separate from the storage: it picks a screen first, then limits the size,
 * then the position, which depends on that size.
 */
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
const QString independentField = QStringLiteral("independent");
const QString behindField = QStringLiteral("behind");

// A stored Boolean turns into the text "true", so it and a text value in any case both match.
// Anything else, such as "1" or a missing field, reads as false.
bool isTrue(const QVariant& value) { return value.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

// A field the settings file may hold as text: only whole numbers count.
std::optional<int> wholeNumber(const QVariantMap& map, const QString& field) {
    // A missing field becomes an empty text, which fails to parse and so gives nothing rather than
    // 0.
    bool ok = false;
    const int value = map.value(field).toString().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

qint64 overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    // Multiplied in 64 bits, so large areas do not overflow an int.
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

std::optional<WindowRestoration> fromMap(const QVariantMap& map) {
    WindowRestoration record;
    record.selectedTool = map.value(toolField).toString();
    const auto x = wholeNumber(map, xField), y = wholeNumber(map, yField);
    const auto width = wholeNumber(map, widthField), height = wholeNumber(map, heightField);
    // All four numbers must read and the size must be positive; otherwise the frame stays invalid
    // as a whole, never half filled.
    if (x && y && width && height && *width > 0 && *height > 0) record.frame = QRect(*x, *y, *width, *height);
    record.maximized = isTrue(map.value(maximizedField));
    record.screen = map.value(screenField).toString();
    record.independent = isTrue(map.value(independentField));
    // Either a selection or a frame is enough for a record; a map with neither is refused.
    if (record.selectedTool.isEmpty() && !record.frame.isValid()) return std::nullopt;
    return record;
}

QVariantMap toMap(const WindowRestoration& record) {
    QVariantMap map;
    map.insert(toolField, record.selectedTool);
    // An invalid frame is left out, so that fromMap() finds no frame again instead of a made-up
    // one.
    if (record.frame.isValid()) {
        map.insert(xField, record.frame.x());
        map.insert(yField, record.frame.y());
        map.insert(widthField, record.frame.width());
        map.insert(heightField, record.frame.height());
    }
    map.insert(maximizedField, record.maximized);
    map.insert(screenField, record.screen);
    if (record.independent) map.insert(independentField, true);
    return map;
}

}  // namespace

std::optional<WindowRestoration> WindowRestoration::load(const vantrell::VantrellDefaults& defaults) {
    const QVariant stored = defaults.value(defaultsKey);
    if (!stored.canConvert<QVariantMap>()) return std::nullopt;
    return fromMap(stored.toMap());
}

void WindowRestoration::save(vantrell::VantrellDefaults& defaults) const { saveAll(defaults, {*this}); }

QList<WindowRestoration> WindowRestoration::loadAll(const vantrell::VantrellDefaults& defaults) {
    const QVariant stored = defaults.value(defaultsKey);
    if (!stored.canConvert<QVariantMap>()) return {};
    const QVariantMap front = stored.toMap();
    QList<WindowRestoration> windows;
    // A window behind that does not read is left out; the others still come.
    for (const QVariant& each : front.value(behindField).toList())
        if (const auto record = fromMap(each.toMap())) windows.push_back(*record);
    // The front window goes last to keep the order from back to front. If it does not read, the
    // windows behind it are dropped as well.
    if (const auto record = fromMap(front)) windows.push_back(*record);
    else windows.clear();
    return windows;
}

void WindowRestoration::saveAll(vantrell::VantrellDefaults& defaults, const QList<WindowRestoration>& windows) {
    // An empty list leaves the stored record untouched rather than erasing it.
    if (windows.isEmpty()) return;
    QVariantMap front = toMap(windows.back());
    QVariantList behind;
    // For windows A, B, C from back to front, C is the outer map and the list holds A and B. A
    // single window writes no list.
    for (qsizetype index = 0; index + 1 < windows.size(); ++index) behind.push_back(toMap(windows[index]));
    if (!behind.isEmpty()) front.insert(behindField, behind);
    defaults.setValue(defaultsKey, front);
}

QRect restoredFrame(const QRect& frame, const QString& screen, const QList<ScreenArea>& screens,
                    const QSize& minimum) {
    // Past this point there is at least one screen, so the search below always ends on an element
    // that can be read.
    if (screens.isEmpty() || !frame.isValid()) return frame;
    auto target = std::find_if(screens.begin(), screens.end(), [&](const ScreenArea& area) {
        return !screen.isEmpty() && area.name == screen;
    });
    if (target == screens.end())
        target = std::max_element(screens.begin(), screens.end(), [&](const ScreenArea& a, const ScreenArea& b) {
            // Of equal overlaps the first screen wins, so a frame that touches none of them goes
            // to the first.
            return overlap(frame, a.available) < overlap(frame, b.available);
        });
    const QRect area = target->available;
    // With an area of 1920 by 1040 at 0,0 and a minimum of 800 by 600, a frame of 3000 by 900 at
    // 500,300 becomes 1920 by 900. Its x is then held to 1920 - 1920 = 0 and its y to 1040 - 900 =
    // 140, so it ends at 0,140.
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
