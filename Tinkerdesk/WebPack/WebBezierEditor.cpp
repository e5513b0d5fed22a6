/*
 * Maps a cubic timing curve to widget pixels and back, paints it, and turns pointer drags, arrow
 * keys and accessibility actions on two child handles into writes through a binding. The WebBezier
 * functions hold the arithmetic and no state; the editor adds the inset and owns the binding.
 * Handles keep no curve of their own: they call dragHandle() or adjustHandle(), which write and
 * then call refresh() to read the curve back and move both handles. Without a setter in the
 * binding the writes do nothing, and without a getter the ease curve is shown.
 */
#include "Tinkerdesk/WebPack/WebBezierEditor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/WebPack/WebEasingText.h"
#include "VantrellUI/VantrellStyle.h"

namespace tinkerdesk {

namespace WebBezier {

namespace {
// std::round takes halves away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double roundTwo(double value) { return std::round(value * 100) / 100; }
}  // namespace

double Geometry::x(double value) const { return originX + value * side; }

double Geometry::y(double value) const {
    // NaN needs its own test, since std::min(value, 1.25) would hand it on and the pixel position
    // would be NaN too.
    if (value < -0.25 || std::isnan(value)) return originY + plotHeight;
    // Screen y grows downwards, so larger values land higher. With originY 0 and plotHeight 300,
    // value 1.25 is at 0, value 1 at 50, value 0 at 250 and -0.25 at 300.
    return originY + plotHeight * (1.25 - std::min(value, 1.25)) / 1.5;
}

QRectF Geometry::unitSquare() const { return QRectF(QPointF(x(0), y(1)), QSizeF(side, y(0) - y(1))); }

// Takes the largest plot that fits. An area of 240 by 300 gives side min(240, 200) = 200,
// plotHeight 300, originX 20 and originY 0. A negative size counts as zero and gives a plot of
// side 0.
Geometry geometry(QSizeF area) {
    Geometry g;
    const double w = std::max(0.0, area.width());
    const double h = std::max(0.0, area.height());
    g.side = std::min(w, h / 1.5);
    g.plotHeight = 1.5 * g.side;
    g.originX = (w - g.side) * 0.5;
    g.originY = (h - g.plotHeight) * 0.5;
    return g;
}

QPointF handleCentre(const Geometry& geometry, const CubicBezierCurve& curve, int handle) {
    return handle == 1 ? geometry.point(curve.x1, curve.y1) : geometry.point(curve.x2, curve.y2);
}

int handleAt(const Geometry& geometry, const CubicBezierCurve& curve, QPointF location) {
    // hitSide is 14 + 2 * 6 = 26, so the radius is 13; a location exactly on the circle still
    // counts as a hit.
    const qreal radius = hitSide / 2;
    for (const int handle : {2, 1}) {
        const QPointF d = location - handleCentre(geometry, curve, handle);
        if (d.x() * d.x() + d.y() * d.y() <= radius * radius) return handle;
    }
    return 0;
}

double dragX(const Geometry& geometry, double lx) {
    const double x = (lx - geometry.originX) / geometry.side;
    // A plot of side 0 divides by zero here: 0/0 is NaN and gives 0, while an infinite result is
    // clamped to 0 or 1 by its sign.
    if (std::isnan(x) || x < 0) return 0;
    return roundTwo(std::min(x, 1.0));
}

double dragY(const Geometry& geometry, double ly) {
    // Inverts Geometry::y without its edge limits. With originY 0 and plotHeight 300, ly 50 gives
    // 1, and ly -150, above the plot, gives 2. A drag can therefore go on changing the value after
    // the drawn handle has stopped at the edge.
    const double y = (ly - geometry.originY) / geometry.plotHeight * -1.5 + 1.25;
    if (std::isnan(y) || y < -1) return -1;
    return roundTwo(std::min(y, 2.0));
}

CubicBezierCurve dragged(const CubicBezierCurve& curve, int handle, const Geometry& geometry, QPointF location) {
    CubicBezierCurve next = curve;
    (handle == 1 ? next.x1 : next.x2) = dragX(geometry, location.x());
    (handle == 1 ? next.y1 : next.y2) = dragY(geometry, location.y());
    return next;
}

// Rounding after the addition keeps repeated steps of 0.05 on two decimals instead of letting
// binary error build up. Near the bound the step is cut short: 1.98 + 0.05 gives 2.
double adjusted(double value, double delta) {
    const double next = value + delta;
    if (std::isnan(next) || next < -1) return -1;
    return roundTwo(std::min(next, 2.0));
}

}  // namespace WebBezier

namespace {

// A handle speaks as an adjustable element: its label, its value and the
// increase and decrease actions, and its vertical field, the one they step,
// as the number of a slider (the Linux bridge drops the value change of a
// slider without one, so a screen reader never heard the handle move).
class HandleAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit HandleAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Slider) {}

    // Qt finds the value interface by asking here; inheriting it is not enough. Without this
    // branch the handle would have a slider's role but no number.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override {
        auto* handle = static_cast<WebBezierHandle*>(widget());
        const CubicBezierCurve c = handle->editor()->curve();
        return handle->index() == 1 ? c.y1 : c.y2;
    }
    // The absolute value is turned into a difference so that it takes the same path as the arrow
    // keys, with the same clamping and rounding: a request for 0.5 at 0.1 passes a delta of 0.4.
    void setCurrentValue(const QVariant& value) override {
        auto* handle = static_cast<WebBezierHandle*>(widget());
        handle->editor()->adjustHandle(handle->index(), value.toDouble() - currentValue().toDouble());
    }
    QVariant minimumValue() const override { return -1.0; }
    QVariant maximumValue() const override { return 2.0; }
    QVariant minimumStepSize() const override { return WebBezier::adjustStep; }

    // The spoken value comes from valueText() and covers both coordinates, while currentValue()
    // reports the vertical one alone.
    QString text(QAccessible::Text t) const override {
        auto* handle = static_cast<WebBezierHandle*>(widget());
        switch (t) {
        case QAccessible::Name: return WebEasingText::handleLabel(handle->index());
        case QAccessible::Value: return handle->valueText();
        default: return QAccessibleWidget::text(t);
        }
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    void doAction(const QString& name) override {
        auto* handle = static_cast<WebBezierHandle*>(widget());
        if (name == QAccessibleActionInterface::increaseAction()) handle->increment();
        else if (name == QAccessibleActionInterface::decreaseAction()) handle->decrement();
    }
};

// Qt calls this with the meta-object's class name, namespace included. If the class or namespace
// is renamed, the string must follow, or the handle falls back to Qt's generic interface without
// an error.
QAccessibleInterface* handleAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("tinkerdesk::WebBezierHandle") && object && object->isWidgetType())
        return new HandleAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void installHandleAccessibility() {
    // A function-local static runs its initialiser once, so further editors do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(handleAccessibleFactory);
        return true;
    }();
    (void)installed;
}

QPen strokePen(const QColor& color, qreal width, Qt::PenCapStyle cap = Qt::FlatCap) {
    QPen pen(color, width, Qt::SolidLine, cap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

}  // namespace

WebBezierEditor::WebBezierEditor(WebBinding<CubicBezierCurve> curve, QWidget* parent)
    : QWidget(parent), curve_(std::move(curve)) {
    // Done before the handles exist, so a request for a handle's accessible interface already
    // finds the factory.
    installHandleAccessibility();
    setAttribute(Qt::WA_NoSystemBackground);
    handles_[0] = new WebBezierHandle(this, 1);
    handles_[1] = new WebBezierHandle(this, 2);
    // Where the handles overlap, handle 2 gets the press; handleAt() tests 2 before 1 to agree
    // with this stacking.
    handles_[1]->raise();
    refresh();
}

// The plot is fitted to the area inside the inset and then shifted by it. A widget of 240 by 300
// with inset 30 leaves 180 by 240, so side is 160, originX 10 + 30 = 40 and originY 30. An inset
// wider than half the widget leaves an area of 0 rather than a negative one.
WebBezier::Geometry WebBezierEditor::geometry() const {
    const QSizeF area(std::max(0, width() - 2 * inset_), std::max(0, height() - 2 * inset_));
    WebBezier::Geometry g = WebBezier::geometry(area);
    g.originX += inset_;
    g.originY += inset_;
    return g;
}

void WebBezierEditor::setInset(int inset) {
    inset_ = std::max(0, inset);
    refresh();
}

CubicBezierCurve WebBezierEditor::curve() const { return curve_.get ? curve_.get() : CubicBezierCurve::ease; }

void WebBezierEditor::dragHandle(int handle, QPointF location) {
    if (!curve_.set) return;
    const WebBezier::Geometry g = geometry();
    // Both target values are computed before the first write, so what that write causes cannot
    // shift the vertical result.
    const CubicBezierCurve target = WebBezier::dragged(curve(), handle, g, location);
    // The horizontal field first, then the vertical one, each a whole curve.
    CubicBezierCurve step = curve();
    (handle == 1 ? step.x1 : step.x2) = handle == 1 ? target.x1 : target.x2;
    curve_.set(step);
    // Read again rather than reused, so the second write carries whatever the binding now holds
    // for the other fields.
    step = curve();
    (handle == 1 ? step.y1 : step.y2) = handle == 1 ? target.y1 : target.y2;
    curve_.set(step);
    refresh();
}

void WebBezierEditor::adjustHandle(int handle, double delta) {
    if (!curve_.set) return;
    CubicBezierCurve next = curve();
    double& field = handle == 1 ? next.y1 : next.y2;
    field = WebBezier::adjusted(field, delta);
    curve_.set(next);
    refresh();
}

// Reads the binding and never writes it, so it may follow a change from either side. It has to run
// after anything that moves the plot or the curve, as the handles are placed by pixel geometry and
// not by a layout.
void WebBezierEditor::refresh() {
    const WebBezier::Geometry g = geometry();
    const CubicBezierCurve c = curve();
    for (int i = 1; i <= 2; ++i) {
        const QPointF centre = WebBezier::handleCentre(g, c, i);
        const int side = int(WebBezier::hitSide);
        // The handle's centre goes on the control point: a centre at x 100.4 gives a left edge of
        // 87.4, rounded to 87.
        handles_[std::size_t(i - 1)]->setGeometry(int(std::lround(centre.x() - side / 2.0)),
                                                  int(std::lround(centre.y() - side / 2.0)), side, side);
        handles_[std::size_t(i - 1)]->refresh();
    }
    update();
}

// Drawn from back to front: square, dashed diagonal, arms, curve. The handles are child widgets,
// so they appear above all of it.
void WebBezierEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const WebBezier::Geometry g = geometry();
    const CubicBezierCurve c = curve();
    const QColor secondary = ChromeStyle::themed(vantrell::VantrellThemeToken::textSecondary, this);

    painter.setPen(strokePen(ChromeStyle::hairline(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(g.unitSquare());

    QColor reference = secondary;
    reference.setAlphaF(float(reference.alphaF() * 0.35));
    QPen dashed = strokePen(reference, 1);
    // Dash lengths count in pen widths, so with a pen of width 1 these are 4 pixels on and 4 off.
    dashed.setDashPattern({4, 4});
    painter.setPen(dashed);
    painter.drawLine(g.start(), g.end());

    const QPointF p1 = WebBezier::handleCentre(g, c, 1);
    const QPointF p2 = WebBezier::handleCentre(g, c, 2);
    QPainterPath arms;
    arms.moveTo(g.start());
    arms.lineTo(p1);
    arms.moveTo(g.end());
    arms.lineTo(p2);
    painter.setPen(strokePen(secondary, 1));
    painter.drawPath(arms);

    QPainterPath curvePath;
    curvePath.moveTo(g.start());
    // p1 and p2 come from handleCentre(), as the handles' positions do, so curve, arms and handles
    // still agree when a vertical value is drawn at the plot's edge.
    curvePath.cubicTo(p1, p2, g.end());
    painter.setPen(strokePen(ChromeStyle::accent(), 2.5, Qt::RoundCap));
    painter.drawPath(curvePath);
}

void WebBezierEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void WebBezierEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (ChromeStyle::isRestyle(event)) update();
}

WebBezierHandle::WebBezierHandle(WebBezierEditor* editor, int index)
    : QWidget(editor), editor_(editor), index_(index) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::OpenHandCursor);
    // Placed on its control point, over the curve and the other handle.
    LayoutIntent::markFloats(this);
    setAccessibleName(WebEasingText::handleLabel(index));
}

QString WebBezierHandle::valueText() const {
    const CubicBezierCurve c = editor_->curve();
    return index_ == 1 ? WebEasingText::handleValue(c.x1, c.y1) : WebEasingText::handleValue(c.x2, c.y2);
}

void WebBezierHandle::refresh() {
    const CubicBezierCurve c = editor_->curve();
    const QString help = index_ == 1 ? WebEasingText::handleHelp(1, c.x1, c.y1) : WebEasingText::handleHelp(2, c.x2, c.y2);
    // The tooltip doubles as the record of what was last announced: assistive tools hear of a
    // change when this text changes, not at each refresh. It is escaped because Qt tooltips may
    // read text as rich text, and the comparison must use the same escaped form or it could report
    // a change that did not happen.
    if (const QString escaped = help.toHtmlEscaped(); toolTip() != escaped) {
        setToolTip(escaped);
        QAccessibleValueChangeEvent changed(this, valueText());
        QAccessible::updateAccessibility(&changed);
    }
    update();
}

void WebBezierHandle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The radii are 7 for the disc, 4.5 for the white centre and 10 for the focus ring, within the
    // 13 pixels from the centre to the widget's edge.
    const qreal r = WebBezier::handleDiameter / 2;
    if (hasFocus()) {
        painter.setPen(QPen(vantrell::VantrellStyle::focusRingColor(palette()), vantrell::VantrellStyle::focusRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r + 3, r + 3);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChromeStyle::accent());
    painter.drawEllipse(centre, r, r);
    painter.setBrush(Qt::white);
    const qreal inner = r - WebBezier::handleBorder;
    painter.drawEllipse(centre, inner, inner);
}

void WebBezierHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    setCursor(Qt::ClosedHandCursor);
    setFocus(Qt::MouseFocusReason);
    // A press already writes the curve, bringing the control point to the pointer. The position is
    // mapped to the editor because the handle moves during the drag, so its own coordinates would
    // shift under a still pointer.
    editor_->dragHandle(index_, mapTo(editor_, event->position()));
}

void WebBezierHandle::mouseMoveEvent(QMouseEvent* event) {
    // Qt keeps sending moves to the widget that was pressed, so the drag goes on outside the
    // handle's small square.
    if (!dragging_) return QWidget::mouseMoveEvent(event);
    editor_->dragHandle(index_, mapTo(editor_, event->position()));
}

void WebBezierHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

void WebBezierHandle::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up: increment(); return;
    case Qt::Key_Down: decrement(); return;
    // Other keys go to QWidget, which leaves them unaccepted so that the parent can have them,
    // while the two arrows stop here.
    default: QWidget::keyPressEvent(event);
    }
}

void WebBezierHandle::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The focus ring is drawn in paintEvent(), so gaining or losing focus has to ask for a
    // repaint.
    update();
}

void WebBezierHandle::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace tinkerdesk

#include "moc_WebBezierEditor.cpp"
