/*
 * Paints the stops under a track and turns presses, drags and assistive actions into proposed
 * edits. Input never changes the widget's own gradient: a handler edits a copy, emits edited or
 * selectionChosen, and the bar shows the result once setGradient is called with it. setGradient
 * also recomputes the list of drawn handles, which painting and the accessible children share. One
 * set of geometry functions serves drawing, hit testing and the accessible rectangles, so a handle
 * is hit where it is seen.
 */
#include "Tinkerdesk/WebPack/WebGradientStopBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/Checkerboard.h"
#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/WebPack/WebGradientEdits.h"
#include "Tinkerdesk/WebPack/WebGradientSwatch.h"
#include "Tinkerdesk/WebPack/WebGradientText.h"

namespace tinkerdesk {

namespace G = WebStopBarGeometry;

namespace WebStopBarGeometry {

// The floor of 1 matters because the result is a divisor in clickPercent and dragPercent. A 240
// wide bar gives 228, one narrower than its margins gives 1. NaN needs its own test, since
// std::max would return it.
double usableWidth(double available) {
    if (std::isnan(available)) return 1;
    return std::max(available - 2 * margin, 1.0);
}

QRectF track(double w) { return {margin, 0, w, trackHeight}; }

// With w at 228, a stop at 25 is centred at x = 6 + 57 = 63.
QPointF handleCentre(double position, double w) {
    const double p = std::isnan(position) ? 0 : std::clamp(position, 0.0, 100.0);
    return {margin + p / 100 * w, handleCentreY};
}

double clickPercent(double trackX, double w) { return WebGradientEdits::wholePercent(trackX / w * 100); }

double dragPercent(double barX, double w) {
    // The pointer may leave the bar during a drag. At x = 0 and w = 228 the raw result is about
    // -2.6, rounded to -3 and then held at 0.
    const double p = std::round((barX - margin) / w * 100);
    return std::isnan(p) ? 0 : std::clamp(p, 0.0, 100.0);
}

std::vector<int> drawnHandles(int count, int selected) {
    const int shown = std::min(count, maxHandles);
    std::vector<int> out;
    out.reserve(std::size_t(shown) + 1);
    for (int i = 0; i < shown; ++i) out.push_back(i);
    // A selected handle within the limit is already listed, so it is added only from beyond it.
    // With 1000 stops and 700 selected, the list is 0 to 399 followed by 700, which is then drawn
    // last and hit first.
    if (selected >= shown && selected < count) out.push_back(selected);
    return out;
}

int handleAt(const CSSGradient& gradient, int selected, double w, QPointF point) {
    const std::vector<int> drawn = drawnHandles(int(gradient.stops.size()), selected);
    const double r = handleDiameter / 2;
    // Walks against the drawing order so that, where circles overlap, the one painted on top wins.
    // Comparing squared distances avoids a square root, and a point exactly on the rim counts as a
    // hit.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const QPointF c = handleCentre(gradient.stops[std::size_t(*it)].position, w);
        const QPointF d = point - c;
        if (d.x() * d.x() + d.y() * d.y() <= r * r) return *it;
    }
    return -1;
}

}  // namespace WebStopBarGeometry

namespace {

// One handle as an adjustable element of the bar: its label names the stop
// and its colour, its value the position; increase and decrease nudge it by
// one percent, the default action selects it.
class StopHandleAccessible final : public QAccessibleInterface,
                                   public QAccessibleValueInterface,
                                   public QAccessibleActionInterface {
public:
    // The element stores an index, not a stop, so it describes whichever stop currently has that
    // index. The bar is held by QPointer, which turns null if the widget is destroyed while the
    // element still exists.
    StopHandleAccessible(WebGradientStopBar* bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && inside(); }
    // No QObject stands behind a handle, which is why handleInterface has to register the element
    // itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return bar_ ? QAccessible::queryAccessibleInterface(bar_) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = bar_->selected() == index_;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const CSSGradientStop& stop = bar_->gradient().stops[std::size_t(index_)];
        switch (t) {
            case QAccessible::Name: return WebGradientText::handleAccessibleName(index_, stop);
            case QAccessible::Value: return WebGradientText::handleAccessibleValue(stop);
            case QAccessible::Description: return WebGradientText::handleToolTip(stop);
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Accessible rectangles are in screen coordinates: the centre is mapped through the bar, then
    // widened by 7 pixels on each side.
    QRect rect() const override {
        if (!isValid()) return {};
        const QPointF c = G::handleCentre(bar_->gradient().stops[std::size_t(index_)].position, bar_->usableWidth());
        const int r = int(G::handleDiameter / 2);
        const QPoint global = bar_->mapToGlobal(c.toPoint());
        return {global.x() - r, global.y() - r, 2 * r, 2 * r};
    }
    // The static_casts are needed because each base class sits at its own address within the
    // object, and a plain conversion of this to void* would not adjust for that.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QVariant currentValue() const override {
        return isValid() ? QVariant(bar_->gradient().stops[std::size_t(index_)].position) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

    QStringList actionNames() const override {
        return {increaseAction(), decreaseAction(), pressAction()};
    }
    void doAction(const QString& name) override {
        if (!isValid()) return;
        // Actions go through the bar, which emits its signals just as for the mouse; the element
        // changes no state itself.
        if (name == increaseAction()) bar_->nudgeHandle(index_, 1);
        else if (name == decreaseAction()) bar_->nudgeHandle(index_, -1);
        else if (name == pressAction()) bar_->selectHandle(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

private:
    bool inside() const { return index_ >= 0 && std::size_t(index_) < bar_->gradient().stops.size(); }

    QPointer<WebGradientStopBar> bar_;
    int index_;
};

// Child numbers are places in the drawn list, not stop indices. The two part ways when a selected
// stop beyond the limit is appended: child 400 may be stop 700. Both child and indexOfChild
// translate between them.
class StopBarAccessible final : public QAccessibleWidget {
public:
    explicit StopBarAccessible(WebGradientStopBar* bar) : QAccessibleWidget(bar, QAccessible::Grouping) {}
    WebGradientStopBar* bar() const { return static_cast<WebGradientStopBar*>(widget()); }
    int childCount() const override { return int(bar()->exposedHandles().size()); }
    QAccessibleInterface* child(int i) const override {
        const auto& drawn = bar()->exposedHandles();
        if (i < 0 || std::size_t(i) >= drawn.size()) return nullptr;
        return bar()->handleInterface(drawn[std::size_t(i)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* handle = dynamic_cast<const StopHandleAccessible*>(child);
        if (!handle) return -1;
        const auto& drawn = bar()->exposedHandles();
        const auto it = std::find(drawn.begin(), drawn.end(), handle->index());
        return it == drawn.end() ? -1 : int(it - drawn.begin());
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Colour stops");
        return QAccessibleWidget::text(t);
    }
};

// Returning nullptr for other objects lets Qt go on to ask its other accessibility factories.
QAccessibleInterface* stopBarFactory(const QString&, QObject* object) {
    if (auto* bar = qobject_cast<WebGradientStopBar*>(object)) return new StopBarAccessible(bar);
    return nullptr;
}

}  // namespace

WebGradientStopBar::WebGradientStopBar(QWidget* parent) : QWidget(parent) {
    // A function-local static is initialised once, so the first bar installs the factory and later
    // ones reuse it.
    static const bool installed = [] {
        QAccessible::installFactory(stopBarFactory);
        return true;
    }();
    (void)installed;
    // Without tracking, move events would arrive only while a button is held, and hovering could
    // not update the tool tip.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(G::height));
}

// The handle elements have no QObject whose destruction would clear them from Qt's accessibility
// cache, so the bar has to remove them.
WebGradientStopBar::~WebGradientStopBar() { dropHandleInterfaces(); }

QSize WebGradientStopBar::sizeHint() const { return {240, int(G::height)}; }
QSize WebGradientStopBar::minimumSizeHint() const { return {60, int(G::height)}; }

void WebGradientStopBar::dropHandleInterfaces() {
    // Deleting goes through the cache by id, which unregisters the element and frees it; the
    // stored pointers dangle from then on, hence the clear below.
    for (QAccessibleInterface* i : interfaces_)
        if (i) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
    interfaces_.clear();
}

// Elements are created on first request and kept in a vector indexed by stop, with null in slots
// not yet asked for. Asking again returns the same element, so its accessible id stays stable.
QAccessibleInterface* WebGradientStopBar::handleInterface(int index) {
    if (std::find(drawn_.begin(), drawn_.end(), index) == drawn_.end()) return nullptr;
    if (std::size_t(index) >= interfaces_.size()) interfaces_.resize(std::size_t(index) + 1, nullptr);
    // The reference is taken after the resize, which could otherwise move the storage from under
    // it.
    QAccessibleInterface*& slot = interfaces_[std::size_t(index)];
    if (!slot) {
        slot = new StopHandleAccessible(this, index);
        QAccessible::registerAccessibleInterface(slot);
    }
    return slot;
}

// Emits nothing, so a screen that answers edited by calling this does not start a loop.
void WebGradientStopBar::setGradient(const CSSGradient& gradient, int selected) {
    if (gradient == gradient_ && selected == selected_) return;
    const std::size_t before = gradient_.stops.size();
    gradient_ = gradient;
    selected_ = selected;
    // Recomputed for a selection change too, because a selected stop beyond the limit belongs to
    // the list.
    drawn_ = G::drawnHandles(int(gradient_.stops.size()), selected_);
    // Handles past the end are gone; their elements go with them.
    if (gradient_.stops.size() < before && interfaces_.size() > gradient_.stops.size()) {
        // Going from five stops to three drops slots 3 and 4; elements of lower indices live on
        // and report the new stops.
        for (std::size_t i = gradient_.stops.size(); i < interfaces_.size(); ++i)
            if (interfaces_[i]) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(interfaces_[i]));
        interfaces_.resize(gradient_.stops.size());
    }
    update();
}

void WebGradientStopBar::selectHandle(int index) {
    if (index < 0 || std::size_t(index) >= gradient_.stops.size()) return;
    // The bar's own selection stays as it was until setGradient brings the new one.
    emit selectionChosen(index);
}

void WebGradientStopBar::nudgeHandle(int index, int direction) {
    CSSGradient g = gradient_;
    if (!WebGradientEdits::nudgeStop(g, index, direction)) return;
    // Passes the current selection along, so nudging an unselected handle does not select it.
    emit edited(g, selected_);
}

void WebGradientStopBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const double w = usableWidth();
    const QPointF at = event->position();
    // Handles cover y from 23 to 37 and the track ends at 20, so a press can mean one or the other
    // but not both.
    const int handle = G::handleAt(gradient_, selected_, w, at);
    if (handle >= 0) {
        dragging_ = handle;
        CSSGradient g = gradient_;
        // The handle jumps to the pointer at once, with no grab offset kept. With w at 228 and a
        // stop at 25 (centre x = 63), a press at 67 moves it to 27, while a press at 63 leaves it
        // at 25 and only selects it.
        WebGradientEdits::dragStop(g, handle, G::dragPercent(at.x(), w));
        if (g == gradient_) emit selectionChosen(handle);
        else emit edited(g, handle);
        return;
    }
    if (G::track(w).contains(at)) {
        CSSGradient g = gradient_;
        // The margin is taken off because clickPercent counts from the track's left edge. No drag
        // begins here, so moving on with the button held does not carry the new stop along.
        const int added = WebGradientEdits::addStop(g, G::clickPercent(at.x() - G::margin, w));
        emit edited(g, added);
    }
}

void WebGradientStopBar::mouseMoveEvent(QMouseEvent* event) {
    const double w = usableWidth();
    if (dragging_ < 0) {
        const int hover = G::handleAt(gradient_, selected_, w, event->position());
        setToolTip(hover >= 0 ? WebGradientText::handleToolTip(gradient_.stops[std::size_t(hover)]).toHtmlEscaped()
                              : QString());
        return;
    }
    CSSGradient g = gradient_;
    // Fails if the stops shrank during the drag and the dragged index no longer exists; the move
    // is then ignored.
    if (!WebGradientEdits::dragStop(g, dragging_, G::dragPercent(event->position().x(), w))) return;
    // Positions are whole percents, so pointer moves within the same percent emit nothing once the
    // dragged handle is the selected one.
    if (g == gradient_ && selected_ == dragging_) return;
    emit edited(g, dragging_);
}

void WebGradientStopBar::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing any button ends the drag, not just the left one.
    dragging_ = -1;
    QWidget::mouseReleaseEvent(event);
}

void WebGradientStopBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = usableWidth();
    const QRectF track = G::track(w);
    QPainterPath trackShape;
    trackShape.addRoundedRect(track, G::trackRadius, G::trackRadius);

    // The clip and the translation apply to the track's filling alone; without the restore they
    // would cut off and shift the handles.
    painter.save();
    painter.setClipPath(trackShape);
    painter.translate(track.topLeft());
    QColor tile = ChromeStyle::textColor(this);
    tile.setAlphaF(0.06f);
    Checkerboard::paint(painter, track.size(), G::cell, tile);
    CSSGradient plain = gradient_;
    // Repetition is off here as in sampleColor, so a stop added by a click takes the colour seen
    // at that place.
    plain.repeating = false;
    QLinearGradient line(0, 0, track.width(), 0);
    line.setStops(WebSwatchPaint::qtStops(CSSGradientBuilder::renderStops(plain)));
    painter.fillRect(QRectF(QPointF(0, 0), track.size()), line);
    painter.restore();
    painter.setPen(QPen(ChromeStyle::hairline(this), 1));
    painter.setBrush(Qt::NoBrush);
    // The half pixel inset puts a one pixel pen, centred on its path, wholly inside the track.
    painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), G::trackRadius - 0.5, G::trackRadius - 0.5);

    QColor rim = ChromeStyle::textColor(this);
    rim.setAlphaF(0.35f);
    const QColor accent = ChromeStyle::accent();
    const qreal r = G::handleDiameter / 2;
    for (const int i : drawn_) {
        const CSSGradientStop& stop = gradient_.stops[std::size_t(i)];
        const QPointF c = G::handleCentre(stop.position, w);
        painter.setPen(Qt::NoPen);
        // The white disc lies under the stop's colour, so a translucent colour blends with white
        // and not with the widget's background.
        painter.setBrush(Qt::white);
        painter.drawEllipse(c, r, r);
        painter.setBrush(WebSwatchPaint::qColor(stop.color));
        painter.drawEllipse(c, r, r);
        const qreal lineWidth = i == selected_ ? 2.5 : 1;
        painter.setPen(QPen(i == selected_ ? accent : rim, lineWidth));
        painter.setBrush(Qt::NoBrush);
        // Insetting by half the pen keeps the outer edge at 7 for both rings: radius 5.75 with the
        // 2.5 pen, 6.5 with the 1 pen. That edge matches the hit circle.
        painter.drawEllipse(c, r - lineWidth / 2, r - lineWidth / 2);
    }
}

}  // namespace tinkerdesk

#include "moc_WebGradientStopBar.cpp"
