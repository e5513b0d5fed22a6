/*
 * Draws the grid and turns left-button drags into edits of the layout it holds. Press and move
 * events go through paintAt, which finds the cell, asks WebGridEdits::paint for the edited layout,
 * stores it and emits it. Drawing, hit testing and the accessible rectangles all start from
 * geometry() at the current widget size, so they stay in step. For assistive technology the widget
 * is a table whose children are the cells, numbered row by row and created when first asked for.
 */
#include "Tinkerdesk/WebPack/WebGridPreview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <vector>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/WebPack/WebGridText.h"
#include "VantrellUI/VantrellSystemColors.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Colors = vantrell::VantrellSystemColors;
using vantrell::VantrellThemeToken;

// One painted cell as assistive technology sees it: a cell of the preview's
// table with its place and area name.
class GridCellAccessible final : public QAccessibleInterface {
public:
    GridCellAccessible(WebGridPreview* preview, int index) : preview_(preview), index_(index) {}

    // A cell object outlives layout changes, so its index can fall out of range. Index 5 is valid
    // in a grid of 3 columns and 2 rows, but not once a row is removed.
    bool isValid() const override { return preview_ != nullptr && index_ < cellCount(); }
    // No QObject stands behind a cell, so the factory cannot create it; the table registers each
    // one by hand.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return preview_ ? preview_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(preview_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        const int columns = std::max<int>(1, static_cast<int>(preview_->gridLayout().columns.size()));
        // With 3 columns, index 5 is row 1, column 2.
        return WebGridText::cellAccessibleName(preview_->gridLayout(), index_ / columns, index_ % columns);
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Accessible rectangles are in screen coordinates, so the cell's place in the widget is mapped
    // to global. A cell that no longer exists gives an empty rectangle.
    QRect rect() const override {
        if (!isValid()) return {};
        const auto g = preview_->geometry();
        const int columns = std::max<int>(1, static_cast<int>(g.widths.size()));
        const auto c = static_cast<std::size_t>(index_ % columns);
        const auto r = static_cast<std::size_t>(index_ / columns);
        if (c >= g.widths.size() || r >= g.heights.size()) return {};
        const QRect local(QPoint(int(g.xs[c]), int(g.ys[r])), QSize(int(g.widths[c]), int(g.heights[r])));
        return QRect(preview_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override { return {}; }

private:
    // Dereferences preview_ without a check, so callers must test it first, as isValid does.
    int cellCount() const {
        return static_cast<int>(preview_->gridLayout().columns.size() * preview_->gridLayout().rows.size());
    }
    // Becomes null when the widget is destroyed, which lets a cell still held by a client report
    // itself invalid.
    QPointer<WebGridPreview> preview_;
    int index_;
};

class GridPreviewAccessible final : public QAccessibleWidget {
public:
    explicit GridPreviewAccessible(WebGridPreview* preview) : QAccessibleWidget(preview, QAccessible::Table) {}
    // The cells were registered without a QObject, so nothing else removes them when the table
    // goes away; deleting by id also frees the interface.
    ~GridPreviewAccessible() override {
        for (const auto id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return WebGridText::previewAccessibleLabel(preview()->gridLayout());
        return QAccessibleWidget::text(t);
    }
    int childCount() const override {
        return static_cast<int>(preview()->gridLayout().columns.size() * preview()->gridLayout().rows.size());
    }
    // Creates every missing cell up to the index, so position i in ids_ always holds cell i:
    // asking for 5 first creates 0 to 5. The list never shrinks, and after the grid gets smaller
    // the range check hides the surplus until it grows again.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (static_cast<int>(ids_.size()) <= index) {
            auto* cell = new GridCellAccessible(preview(), static_cast<int>(ids_.size()));
            ids_.push_back(QAccessible::registerAccessibleInterface(cell));
        }
        return QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(index)]);
    }
    // Compares only with cells already created, since a client can't hold one that child has not
    // handed out.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < ids_.size(); ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    // Takes screen coordinates. A point in a gap or outside the tracks has no child; otherwise row
    // 1, column 2 of a 3-column grid becomes child 5.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = preview()->mapFromGlobal(QPoint(x, y));
        const auto g = preview()->geometry();
        const auto cell = WebGridEdits::cellAt(g, local.x(), local.y());
        if (!cell) return nullptr;
        return child(cell->row * std::max<int>(1, static_cast<int>(g.widths.size())) + cell->column);
    }

private:
    WebGridPreview* preview() const { return static_cast<WebGridPreview*>(widget()); }
    // Mutable because child is const in Qt's interface but fills this list on demand.
    mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* gridPreviewFactory(const QString&, QObject* object) {
    if (auto* preview = qobject_cast<WebGridPreview*>(object)) return new GridPreviewAccessible(preview);
    // Null tells Qt that this factory does not handle the object, so it goes on to the others.
    return nullptr;
}

}  // namespace

WebGridPreview::WebGridPreview(QWidget* parent) : QWidget(parent) {
    // A function-local static runs its initializer once, so the factory is installed with the
    // first preview and not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(gridPreviewFactory);
        return true;
    }();
    (void)installed;
    layout_ = CSSGridLayout::defaultLayout();
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFont(vantrell::VantrellType::font(vantrell::VantrellType::Style::monoSmall));
    setAccessibleName(WebGridText::previewAccessibleLabel(layout_));
}

// Does not emit painted, so an owner that passes the layout back in response to that signal causes
// no loop; the equality test also spares the repaint.
void WebGridPreview::setGridLayout(const CSSGridLayout& layout) {
    if (layout == layout_) return;
    layout_ = layout;
    layoutChanged();
}

void WebGridPreview::setBrush(const std::string& brush) { brush_ = brush; }

void WebGridPreview::layoutChanged() {
    setAccessibleName(WebGridText::previewAccessibleLabel(layout_));
    update();
}

// Computed afresh on each call, so a resize leaves nothing stale.
WebGridEdits::Geometry WebGridPreview::geometry() const {
    return WebGridEdits::geometry(layout_, width(), height());
}

QColor WebGridPreview::areaColor(int paletteIndex, bool dark) {
    if (paletteIndex < 0) return Colors::color(vantrell::VantrellSystemColor::gray, dark);
    return Colors::color(Colors::huePalette()[static_cast<std::size_t>(paletteIndex % 12)], dark);
}

bool WebGridPreview::paintAt(QPointF point) {
    const auto cell = WebGridEdits::cellAt(geometry(), point.x(), point.y());
    if (!cell) return false;
    auto next = WebGridEdits::paint(layout_, *cell, brush_);
    if (!next) return false;
    // The new layout is stored before the signal goes out, so a slot that reads gridLayout already
    // sees the stroke.
    layout_ = std::move(*next);
    layoutChanged();
    emit painted(layout_);
    return true;
}

QSize WebGridPreview::sizeHint() const { return {320, 240}; }
QSize WebGridPreview::minimumSizeHint() const { return {120, 96}; }

void WebGridPreview::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // Set even when the press lands in a gap or changes nothing, so a drag begun there still
    // paints the cells it reaches.
    dragging_ = true;
    paintAt(event->position());
}

void WebGridPreview::mouseMoveEvent(QMouseEvent* event) {
    // The button test covers a release that never reached this widget: dragging_ may still be set,
    // but a move without the left button paints nothing.
    if (dragging_ && (event->buttons() & Qt::LeftButton)) paintAt(event->position());
}

void WebGridPreview::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void WebGridPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = vantrell::VantrellEnvironment::isDark(this);
    const auto g = geometry();

    QPen cellPen(ChromeStyle::themed(VantrellThemeToken::textTertiary, this));
    cellPen.setWidthF(1);
    // Dash lengths are in units of the pen width, so at width 1 this is 3 on, 3 off.
    cellPen.setDashPattern({3, 3});
    painter.setPen(cellPen);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t r = 0; r < g.heights.size(); ++r) {
        for (std::size_t c = 0; c < g.widths.size(); ++c) {
            const QRectF cell(g.xs[c], g.ys[r], std::max(0.0, g.widths[c]), std::max(0.0, g.heights[r]));
            // The border lies inside the cell, half a pen in from each edge.
            painter.drawRoundedRect(cell.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
    }

    const QFontMetricsF metrics(font());
    const QColor red = ChromeStyle::systemRed(dark);
    // Overlays come after the cells, and their translucent fill lets the dashed borders show
    // through.
    for (const auto& overlay : WebGridEdits::overlays(layout_, g)) {
        const QColor color = areaColor(overlay.paletteIndex, dark);
        const QRectF box(overlay.x, overlay.y, overlay.width, overlay.height);
        QColor fill = color;
        fill.setAlphaF(0.28f);
        // An area that is not a rectangle gets an opaque red border, twice as wide, around its
        // whole bounding box, which can also cover cells of other areas.
        QColor border = overlay.isRectangle ? color : red;
        if (overlay.isRectangle) border.setAlphaF(0.7f);
        const qreal width = overlay.isRectangle ? 1 : 2;
        QPen pen(border);
        pen.setWidthF(width);
        painter.setPen(pen);
        painter.setBrush(fill);
        // Inset by half the pen so the stroke stays inside the box: 0.5 for the normal border, 1
        // for the red one.
        painter.drawRoundedRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), 4, 4);

        const QString name = QString::fromStdString(overlay.name);
        const QRectF textBox = box.adjusted(4, 4, -4, -4);
        // A box 8 or less wide or high has no room inside the margins; it keeps its fill and
        // border but shows no name.
        if (textBox.width() <= 0 || textBox.height() <= 0) continue;
        painter.setPen(ChromeStyle::themed(VantrellThemeToken::text, this));
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine,
                         metrics.elidedText(name, Qt::ElideRight, textBox.width()));
    }
}

}  // namespace tinkerdesk

#include "moc_WebGridPreview.cpp"
