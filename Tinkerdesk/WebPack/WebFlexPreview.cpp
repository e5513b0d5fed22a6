/*
 * Turns a flex layout into widget frames and keeps a fixed set of box widgets in step with them.
 * setFlex() stores the layout and the selection, place() runs the solver at the widget's present
 * size and hands the frames out, and a resize runs place() again. The boxes are created once and
 * hidden when unused, so a changed item count makes or destroys no widget. A click only goes out
 * as boxChosen; the highlight moves when the owner answers with setFlex().
 */
#include "Tinkerdesk/WebPack/WebFlexPreview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Foundation/LayoutIntent.h"
#include "Tinkerdesk/WebPack/WebFlexboxText.h"
#include "VantrellUI/VantrellStyle.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;

namespace WebFlexPreviewGeometry {

// The count is held to the table's size before the iterator arithmetic: -3 gives an empty list and
// 20 gives 12 sizes.
std::vector<FlexboxBuilder::Size> naturalSizes(int count) {
    const int n = std::clamp(count, 0, int(naturalSizeTable.size()));
    return {naturalSizeTable.begin(), naturalSizeTable.begin() + n};
}

std::vector<QRectF> boxes(const FlexLayout& layout, QSizeF area) {
    const std::vector<FlexboxBuilder::Rect> rects = FlexboxBuilder::layout(
        layout, area.width(), area.height(), naturalSizes(int(layout.items.size())));
    std::vector<QRectF> out;
    out.reserve(rects.size());
    // A non-finite result becomes 0 before it reaches Qt. Extents also lose their negative part,
    // while offsets keep theirs, since a box may start left of or above the container.
    const auto extent = [](double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; };
    const auto offset = [](double v) { return std::isfinite(v) ? v : 0.0; };
    for (const FlexboxBuilder::Rect& r : rects)
        out.emplace_back(offset(r.x), offset(r.y), extent(r.width), extent(r.height));
    return out;
}

// The shade repeats every five boxes: index 7 gives 0.35 + 0.04 × 2 = 0.43, and index 5 gives
// 0.35, the same as index 0.
double fillOpacity(int index, int selected) {
    if (index == selected) return 0.85;
    return 0.35 + 0.04 * (index % 5);
}

// Searches backwards because later siblings are stacked above earlier ones in Qt. A frame of zero
// width or height contains no point, so it is passed over.
int boxAt(const std::vector<QRectF>& boxes, QPointF point) {
    for (int i = int(boxes.size()) - 1; i >= 0; --i)
        if (boxes[std::size_t(i)].contains(point)) return i;
    return -1;
}

}  // namespace WebFlexPreviewGeometry

namespace {

// A box reads as "Item 3", a button that carries the selected state.
class FlexBoxAccessible final : public QAccessibleWidget {
public:
    explicit FlexBoxAccessible(WebFlexBox* box) : QAccessibleWidget(box, QAccessible::Button) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = static_cast<WebFlexBox*>(widget())->isSelected();
        return s;
    }
};

// Returning nullptr for other objects lets Qt go on to its other accessibility factories.
QAccessibleInterface* flexBoxFactory(const QString&, QObject* object) {
    if (auto* box = qobject_cast<WebFlexBox*>(object)) return new FlexBoxAccessible(box);
    return nullptr;
}

}  // namespace

WebFlexBox::WebFlexBox(int index, QWidget* parent) : QAbstractButton(parent), index_(index) {
    // A function-local static runs its initializer once, so the factory is installed with the
    // first box and not again for each one.
    static const bool installed = [] {
        QAccessible::installFactory(flexBoxFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Placed by the flex solver, not a layout; boxes it puts past the
    // container's edges are cut there on purpose.
    LayoutIntent::markFloats(this);
    setText(QString::number(index + 1));
    setAccessibleName(WebFlexboxText::itemTitle(index));
}

void WebFlexBox::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
    // The event names which state flag changed, not its new value; a screen reader gets that from
    // FlexBoxAccessible::state(), so selected_ must be set before this point.
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void WebFlexBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = ChromeStyle::accent();
    const qreal lineWidth = selected_ ? 2 : 1;
    const QRectF outer = QRectF(rect());
    // A stroke is centred on its path, so the outline is inset by half its width to stay inside
    // the widget. The corner radius shrinks by the same amount: 3 for a selected box, 3.5 for the
    // others.
    const QRectF inner = outer.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    QColor fill = accent;
    // A box knows only its own selection, so it passes its own index for selected and -1, which
    // matches no box, for unselected.
    fill.setAlphaF(float(WebFlexPreviewGeometry::fillOpacity(index_, selected_ ? index_ : -1)));
    QPainterPath shape;
    shape.addRoundedRect(outer, 4, 4);
    painter.fillPath(shape, fill);
    painter.setFont(vantrell::VantrellType::spec(vantrell::VantrellType::Style::monoSmall).font());
    painter.setPen(selected_ ? QColor(Qt::white) : ChromeStyle::textColor(this));
    painter.drawText(outer, Qt::AlignCenter, text());
    painter.setPen(QPen(selected_ ? accent : ChromeStyle::hairline(this), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner, std::max(0.0, 4 - lineWidth / 2), std::max(0.0, 4 - lineWidth / 2));
    if (hasFocus()) {
        painter.setPen(QPen(vantrell::VantrellStyle::focusRingColor(palette()), vantrell::VantrellStyle::focusRingWidth));
        painter.drawRoundedRect(outer.adjusted(3, 3, -3, -3), 2, 2);
    }
}

WebFlexPreview::WebFlexPreview(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Flex preview"));
    for (int i = 0; i < FlexLayout::maxItems; ++i) {
        auto* box = new WebFlexBox(i, this);
        box->hide();
        connect(box, &QAbstractButton::clicked, this, [this, i] { emit boxChosen(i); });
        boxes_[std::size_t(i)] = box;
    }
    place();
}

WebFlexBox* WebFlexPreview::box(int index) const {
    if (index < 0 || index >= FlexLayout::maxItems) return nullptr;
    return boxes_[std::size_t(index)];
}

// The solver runs only if the layout changed; a new selection alone just updates the highlights.
// Both fields are stored first because place() reads them. A selection outside the boxes leaves
// none highlighted.
void WebFlexPreview::setFlex(const FlexLayout& layout, int selected) {
    if (layout == layout_ && selected == selected_) return;
    const bool moved = !(layout == layout_);
    layout_ = layout;
    selected_ = selected;
    if (moved) place();
    for (int i = 0; i < FlexLayout::maxItems; ++i) {
        WebFlexBox* b = boxes_[std::size_t(i)];
        b->setSelected(i == selected_);
        if (i < int(layout_.items.size()))
            b->setToolTip(WebFlexboxText::boxHelp(i, layout_.items[std::size_t(i)]).toHtmlEscaped());
    }
}

void WebFlexPreview::place() {
    const std::vector<QRectF> frames = WebFlexPreviewGeometry::boxes(layout_, QSizeF(size()));
    for (int i = 0; i < FlexLayout::maxItems; ++i) {
        WebFlexBox* b = boxes_[std::size_t(i)];
        if (i >= int(frames.size())) {
            b->hide();
            continue;
        }
        const QRectF& f = frames[std::size_t(i)];
        // Boxes the solver puts partly outside are cut at the edges by the
        // parent's clipping of its children.
        const QRect r(int(std::floor(f.x())), int(std::floor(f.y())), int(std::lround(f.width())),
                      int(std::lround(f.height())));
        b->setGeometry(r);
        b->setSelected(i == selected_);
        // The basis is free-form text and Qt tooltips render text that looks like markup, so the
        // help is escaped.
        b->setToolTip(WebFlexboxText::boxHelp(i, layout_.items[std::size_t(i)]).toHtmlEscaped());
        b->setVisible(r.width() > 0 && r.height() > 0);
    }
    update();
}

void WebFlexPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void WebFlexPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(ChromeStyle::themed(VantrellThemeToken::textTertiary, this), 1);
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset centres the 1-pixel pen inside the edge. Child widgets paint after
    // their parent, so the boxes cover this outline.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
}

}  // namespace tinkerdesk

#include "moc_WebFlexPreview.cpp"
