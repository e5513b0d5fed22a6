/*
 * Shows a box shadow's layers as rows and turns clicks, arrow keys and the context menu into
 * signals, without editing the shadow itself. The list hands each new shadow and selected index to
 * its model, which reports the rows that differ, and the delegate paints them from the model's
 * roles. The view's current row is copied from the given selection, and mirroring_ keeps that
 * copying from being reported as a user's choice. The list's height follows the row count, so the
 * model has to be updated before the height is fitted.
 */
#include "Tinkerdesk/WebPack/WebShadowLayerList.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/WebPack/WebBuilderControls.h"
#include "Tinkerdesk/WebPack/WebShadowEdits.h"
#include "Tinkerdesk/WebPack/WebShadowText.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace Text = WebShadowText;
namespace Type = vantrell::VantrellType;

void WebShadowLayerModel::setShadow(const BoxShadow& shadow, int selected) {
    if (shadow.layers.size() != shadow_.layers.size()) {
        beginResetModel();
        shadow_ = shadow;
        selected_ = selected;
        endResetModel();
        return;
    }
    // The rows from the first to the last difference go out as one range. If only the selection
    // moves, from row 1 to row 4, first is 1 and last is 4, and rows 2 and 3 are repainted too.
    // Without a difference first stays -1 and nothing is emitted.
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < shadow.layers.size(); ++i) {
        const bool wasSelected = int(i) == selected_;
        const bool isSelected = int(i) == selected;
        if (shadow.layers[i] == shadow_.layers[i] && wasSelected == isSelected) continue;
        if (first < 0) first = int(i);
        last = int(i);
    }
    // The loop compares with the old values, so they are replaced only after it, and before
    // dataChanged makes the view read them.
    shadow_ = shadow;
    selected_ = selected;
    if (first >= 0) emit dataChanged(index(first), index(last));
}

// A flat list has no children, so a valid parent gets 0. The cap keeps a huge size_t count from
// wrapping in the int.
int WebShadowLayerModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(std::min<std::size_t>(shadow_.layers.size(), INT32_MAX));
}

QVariant WebShadowLayerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const BoxShadowLayer& layer = shadow_.layers[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return Text::layerValue(layer);
    case Qt::AccessibleTextRole: return Text::layerAccessibleName(index.row(), layer);
    case colorRole: return webColor(layer.color);
    case selectedRole: return index.row() == selected_;
    default: return {};
    }
}

void WebShadowLayerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QWidget* widget = option.widget;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The bottom rowSpacing pixels stay unpainted and form the gap between rows; sizeHint() adds
    // the same amount.
    const QRect row = option.rect.adjusted(0, 0, 0, -rowSpacing);
    const bool selected = index.data(WebShadowLayerModel::selectedRole).toBool();
    const bool hovering = (option.state & QStyle::State_MouseOver) != 0;
    if (selected || hovering) {
        QPainterPath back;
        back.addRoundedRect(QRectF(row), 5, 5);
        painter->fillPath(back, RowHighlight::fill(selected, hovering, widget));
    }
    const QRectF swatch(row.left() + padding, row.top() + (row.height() - swatchSize) / 2.0, swatchSize, swatchSize);
    QPainterPath shape;
    shape.addRoundedRect(swatch, 3, 3);
    // The square fills below would otherwise stick out past the swatch's rounded corners.
    painter->setClipPath(shape);
    // 4-point checks so that transparency shows under the colour.
    const QColor text = ChromeStyle::textColor(widget);
    QColor check = text;
    check.setAlphaF(0.06f);
    painter->fillRect(swatch, ChromeStyle::textBackground(widget));
    // 14 / 4 + 1 gives 4 squares a side, 16 px in all; the clip cuts off the 2 px beyond the
    // swatch.
    for (int y = 0; y < swatchSize / 4 + 1; ++y)
        for (int x = 0; x < swatchSize / 4 + 1; ++x)
            if ((x + y) % 2 == 0) painter->fillRect(QRectF(swatch.left() + x * 4, swatch.top() + y * 4, 4, 4), check);
    painter->fillRect(swatch, index.data(WebShadowLayerModel::colorRole).value<QColor>());
    // The label lies outside the swatch, so it would not show with the clip still on.
    painter->setClipping(false);
    painter->setPen(QPen(ChromeStyle::hairline(widget), 1));
    painter->setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1 px stroke inside the swatch's edge.
    painter->drawRoundedRect(swatch.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);

    const QFont font = Type::font(Type::Style::monoSmall);
    painter->setFont(font);
    painter->setPen(text);
    // In a row from x 0 to 199 the swatch ends at 4 + 14 = 18, the label starts at 26 and is 199 -
    // 4 - 18 - 8 = 169 wide.
    const QRect label(int(swatch.right()) + spacing, row.top(), row.right() - padding - int(swatch.right()) - spacing,
                      row.height());
    const QString value = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                        label.width());
    painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, value);
    painter->restore();
}

// The height depends on the font alone, which setUniformItemSizes() and rowHeight() rely on. A 16
// px text gives 16 + 2 * 4 + 2 = 26.
QSize WebShadowLayerDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int text = QFontMetrics(Type::font(Type::Style::monoSmall)).height();
    return QSize(120, std::max(swatchSize, text) + 2 * padding + rowSpacing);
}

WebShadowLayerList::WebShadowLayerList(QWidget* parent) : QListView(parent), model_(new WebShadowLayerModel(this)) {
    setModel(model_);
    setItemDelegate(new WebShadowLayerDelegate(this));
    setUniformItemSizes(true);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    // The selection model mirrors the screen's selection, so assistive
    // technologies read the selected row and the arrow keys move it.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAccessibleName(QStringLiteral("Layers"));
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A click on the row that is already current changes no current index, so it is reported here.
    // A click on another row arrives through both connections, and receivers must accept the same
    // row twice.
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit rowChosen(index.row());
    });
    // setModel() creates the selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& index) {
        if (index.isValid() && !mirroring_) emit rowChosen(index.row());
    });
    fitHeight();
}

int WebShadowLayerList::rowHeight() const {
    return WebShadowLayerDelegate(nullptr).sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
}

void WebShadowLayerList::setShadow(const BoxShadow& shadow, int selected) {
    // Has to be read before the model takes the new shadow, or the two counts would always match.
    const bool resized = shadow.layers.size() != model_->shadow().layers.size();
    model_->setShadow(shadow, selected);
    if (resized) fitHeight();
    mirroring_ = true;
    // An index outside the layers gives an invalid QModelIndex, and the selection is cleared
    // instead.
    const QModelIndex row = model_->index(selected);
    if (row.isValid()) selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    else selectionModel()->clear();
    mirroring_ = false;
}

// 15 layers get the height of 12 rows and scroll; none hides the list, as after construction.
void WebShadowLayerList::fitHeight() {
    const int rows = std::clamp(model_->rowCount(), 0, visibleRows);
    setFixedHeight(rows * rowHeight());
    setVisible(rows > 0);
}

// Returns null when the row is no layer, as with the -1 that indexAt() gives for empty space. The
// actions capture the row number, so they ask for that row even if the selection moves meanwhile.
QMenu* WebShadowLayerList::makeContextMenu(int row, QWidget* parent) {
    const BoxShadow& shadow = model_->shadow();
    if (!WebShadowEdits::isSelected(shadow, row)) return nullptr;
    const int count = int(std::min<std::size_t>(shadow.layers.size(), INT32_MAX));
    auto* menu = new QMenu(parent);
    menu->addAction(QStringLiteral("Duplicate"), this, [this, row] { emit duplicateRequested(row); })
        ->setEnabled(WebShadowEdits::canAdd(shadow));
    menu->addAction(QStringLiteral("Move Up"), this, [this, row] { emit moveRequested(row, -1); })->setEnabled(row > 0);
    menu->addAction(QStringLiteral("Move Down"), this, [this, row] { emit moveRequested(row, 1); })
        ->setEnabled(row + 1 < count);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Delete"), this, [this, row] { emit deleteRequested(row); });
    return menu;
}

void WebShadowLayerList::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = makeContextMenu(indexAt(event->pos()).row(), this);
    if (!menu) return;
    // popup() returns before anything is chosen, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void WebShadowLayerList::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    // The delegate reads its colours while painting, so a repaint is enough to take up a new
    // style.
    if (ChromeStyle::isRestyle(event)) viewport()->update();
}

}  // namespace tinkerdesk

#include "moc_WebShadowLayerList.cpp"
