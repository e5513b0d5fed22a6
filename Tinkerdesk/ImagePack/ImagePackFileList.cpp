/*
 * Keeps a list of rows in step with a shared image batch and paints each row straight from the
 * batch's items. The batch holds the images and the selection; the model keeps only a copy of the
 * ids in row order, so that it can tell how the rows changed and send the matching model signals.
 * When the batch reports a change, the model syncs first, then the list starts or stops the
 * spinner and moves the view's current row. Presses, arrow keys and menu actions go the other way:
 * they call the batch, and the rows follow its changed signal.
 */
#include "Tinkerdesk/ImagePack/ImagePackFileList.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

#include "Tinkerdesk/Chrome/ChromeStyle.h"
#include "Tinkerdesk/Chrome/PaneHeader.h"
#include "Tinkerdesk/Chrome/StatusChips.h"
#include "Tinkerdesk/ImagePack/ImagePackBatch.h"
#include "Tinkerdesk/ImagePack/ImagePackControls.h"
#include "Tinkerdesk/ImagePack/ImagePackDrop.h"
#include "Tinkerdesk/ImagePack/ImagePackText.h"
#include "VantrellUI/VantrellSymbols.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

using vantrell::VantrellThemeToken;
namespace VantrellType = vantrell::VantrellType;

namespace {

// Layout, size hint and painting all measure with this font, so a change here moves the text and
// the row height together.
QFont nameFont() { return VantrellType::font(VantrellType::Style::body); }

QFont detailFont() {
    return VantrellType::spec(VantrellType::Style::subheadline).tabular(true).font();
}

bool isDark(const QWidget* widget) { return vantrell::VantrellEnvironment::isDark(widget); }

}  // namespace

// --- Model

ImageFileListModel::ImageFileListModel(ImageBatchState& batch, QObject* parent)
    : QAbstractListModel(parent), batch_(&batch) {
    connect(&batch, &ImageBatchState::changed, this, &ImageFileListModel::sync);
    for (const ImageBatchItem& item : batch.items()) ids_.push_back(item.id);
}

void ImageFileListModel::setShowsOutput(bool shows) {
    if (shows == showsOutput_) return;
    showsOutput_ = shows;
    // The flag changes the size text and the accessible text of every row, so the whole range is
    // reported. The last index is inclusive, and an empty list has none.
    if (!ids_.empty()) emit dataChanged(index(0), index(static_cast<int>(ids_.size()) - 1));
}

// The bounds come from the batch, not from ids_, because the batch may already have changed while
// ids_ still holds the rows of the last sync. The pointer refers to the batch's own item, so use
// it at once and don't keep it across a change.
const ImageBatchItem* ImageFileListModel::itemAt(int row) const {
    if (!batch_ || row < 0 || row >= static_cast<int>(batch_->items().size())) return nullptr;
    return &batch_->items()[static_cast<std::size_t>(row)];
}

// Searches the ids of the last sync, so the result is a row the view already knows, or -1 when the
// id isn't among them.
int ImageFileListModel::rowOf(const QUuid& id) const {
    const auto found = std::find(ids_.begin(), ids_.end(), id);
    return found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin());
}

bool ImageFileListModel::isSelected(int row) const {
    const ImageBatchItem* item = itemAt(row);
    const ImageBatchItem* selected = batch_ ? batch_->selectedItem() : nullptr;
    return item && selected && item->id == selected->id;
}

int ImageFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ids_.size());
}

QVariant ImageFileListModel::data(const QModelIndex& index, int role) const {
    const ImageBatchItem* item = itemAt(index.row());
    if (!item || index.parent().isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: return item->name;
    case Qt::AccessibleTextRole: return ImagePackText::rowAccessibleName(*item, showsOutput_);
    case IdRole: return item->id;
    case SelectedRole: return isSelected(index.row());
    case DetailRole: return ImagePackText::rowDetail(*item);
    case SizeTextRole: return ImagePackText::rowSizeText(*item, showsOutput_);
    default: return {};
    }
}

// Picks the mildest signal that fits: a repaint for the same ids, an insert for ids added at the
// end, a reset for a removal or a new order. ids_ may change only between the begin and end calls,
// since rowCount() reads it.
void ImageFileListModel::sync() {
    std::vector<QUuid> now;
    if (batch_) {
        now.reserve(batch_->items().size());
        for (const ImageBatchItem& item : batch_->items()) now.push_back(item.id);
    }
    if (now == ids_) {
        if (!ids_.empty()) emit dataChanged(index(0), index(static_cast<int>(ids_.size()) - 1));
        return;
    }
    // Appends (the common change while images arrive) keep the rows above.
    if (now.size() > ids_.size() && std::equal(ids_.begin(), ids_.end(), now.begin())) {
        // From 3 ids to 5, rows 3 and 4 are inserted. An empty list comes this way too, as its
        // zero ids match any beginning.
        beginInsertRows(QModelIndex(), static_cast<int>(ids_.size()), static_cast<int>(now.size()) - 1);
        ids_ = std::move(now);
        endInsertRows();
        // Older rows may have changed as well, so they are repainted; a single row can only be the
        // new one.
        if (ids_.size() > 1) emit dataChanged(index(0), index(static_cast<int>(ids_.size()) - 1));
        return;
    }
    beginResetModel();
    ids_ = std::move(now);
    endResetModel();
}

// --- Delegate

ImageFileRowDelegate::ImageFileRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Places the thumbnail from the left, the size text and status mark from the right, and gives the
// name and detail what is left. In a row 300 wide with a size text of 50, the thumbnail spans 8 to
// 40, the size 242 to 292, the status 222 to 234 and the text 48 to 214. The status keeps its
// place even with nothing drawn there, so names don't shift as work starts and ends.
ImageFileRowDelegate::Layout ImageFileRowDelegate::layout(const QStyleOptionViewItem& option,
                                                          const QString& sizeText) const {
    Layout out;
    out.row = QRectF(option.rect).adjusted(0, rowGap / 2.0, 0, -rowGap / 2.0);
    const QRectF inner = out.row.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    out.thumb = QRectF(inner.left(), inner.center().y() - thumbSide / 2.0, thumbSide, thumbSide);
    const qreal sizeWidth = QFontMetricsF(detailFont()).horizontalAdvance(sizeText);
    out.size = QRectF(inner.right() - sizeWidth, inner.top(), sizeWidth, inner.height());
    out.status = QRectF(out.size.left() - spacing - statusSide, inner.center().y() - statusSide / 2.0, statusSide,
                        statusSide);
    const qreal textLeft = out.thumb.right() + spacing;
    const qreal textRight = out.status.left() - spacing;
    const qreal nameHeight = QFontMetricsF(nameFont()).height();
    const qreal detailHeight = QFontMetricsF(detailFont()).height();
    const qreal top = inner.center().y() - (nameHeight + 2 + detailHeight) / 2.0;
    // In a very narrow row the right edge falls left of the left one; the width then stops at 0
    // instead of going negative.
    out.name = QRectF(textLeft, top, std::max<qreal>(0, textRight - textLeft), nameHeight);
    out.detail = QRectF(textLeft, top + nameHeight + 2, out.name.width(), detailHeight);
    return out;
}

// Must agree with layout(). With text heights of 17 and 14 the two lines take 33, more than the
// thumbnail's 32, and the row is 33 + 8 + 2 = 43 high. Neither argument is read, so all rows get
// one height, which setUniformItemSizes relies on.
QSize ImageFileRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int text = static_cast<int>(std::ceil(QFontMetricsF(nameFont()).height() + 2 +
                                                QFontMetricsF(detailFont()).height()));
    return {200, std::max(thumbSide, text) + 2 * verticalPadding + rowGap};
}

void ImageFileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The cast needs the list's own model: behind a proxy model it gives null and the row stays
    // blank.
    const auto* model = qobject_cast<const ImageFileListModel*>(index.model());
    const ImageBatchItem* item = model ? model->itemAt(index.row()) : nullptr;
    if (!item) return;
    const QWidget* context = option.widget;
    const bool selected = model->isSelected(index.row());
    const bool hovering = option.state.testFlag(QStyle::State_MouseOver);
    const QString sizeText = ImagePackText::rowSizeText(*item, model->showsOutput());
    const Layout parts = layout(option, sizeText);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QColor fill = RowHighlight::fill(selected, hovering, context);
    if (fill.alpha() > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(parts.row, ChromeHighlight::cornerRadius, ChromeHighlight::cornerRadius);
    }

    ImageThumb::paint(*painter, parts.thumb, item->thumbnail ? &item->thumbnail->image : nullptr, context);

    const QColor primary = ChromeStyle::themed(VantrellThemeToken::text, context);
    const QColor secondary = HintForeground::color(context);
    painter->setFont(nameFont());
    painter->setPen(primary);
    painter->drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(nameFont()).elidedText(item->name, Qt::ElideMiddle, static_cast<int>(parts.name.width())));
    painter->setFont(detailFont());
    painter->setPen(secondary);
    const QString detail = ImagePackText::rowDetail(*item);
    painter->drawText(parts.detail, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(detailFont()).elidedText(detail, Qt::ElideRight, static_cast<int>(parts.detail.width())));
    painter->drawText(parts.size, Qt::AlignRight | Qt::AlignVCenter, sizeText);

    // Work in progress hides an earlier error, and helpEvent() keeps to the same order for its
    // tooltip.
    if (item->working) {
        const QPointF centre = parts.status.center();
        const qreal outer = statusSide / 2.0 - 0.5;
        const qreal inner = outer * 0.45;
        QColor spoke = ChromeStyle::themed(VantrellThemeToken::textSecondary, context);
        for (int n = 0; n < 8; ++n) {
            // Age 0 is the brightest spoke, and the + 8 keeps the remainder from going negative.
            // At step 2, spoke 2 has age 0 and full opacity, spoke 1 has age 1 and 0.89, and spoke
            // 3 has age 7 and 0.23, so a fading tail follows the head.
            const int age = (spinnerStep_ - n + 8) % 8;
            spoke.setAlphaF(static_cast<float>(1.0 - age * 0.11));
            painter->setPen(QPen(spoke, 1.5, Qt::SolidLine, Qt::RoundCap));
            painter->save();
            painter->translate(centre);
            painter->rotate(n * 45.0);
            painter->drawLine(QPointF(0, -inner), QPointF(0, -outer));
            painter->restore();
        }
    } else if (item->error) {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap mark = vantrell::VantrellSymbols::pixmap(QStringLiteral("exclamationmark.triangle.fill"), statusSide,
                                                               ChromeStyle::systemRed(isDark(context)),
                                                               vantrell::VantrellSymbols::Weight::regular, ratio);
        // The source rectangle is in the pixmap's own pixels and the target in painter units, so a
        // mark rendered larger for a dense screen still fits the status square.
        painter->drawPixmap(parts.status, mark, QRectF(QPointF(0, 0), mark.size()));
    }
    painter->restore();
}

bool ImageFileRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) {
    const auto* model = qobject_cast<const ImageFileListModel*>(index.model());
    const ImageBatchItem* item = model ? model->itemAt(index.row()) : nullptr;
    if (!item || event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    // Built from the same option and size text as in paint(), so the spots that answer match what
    // is drawn.
    const Layout parts = layout(option, ImagePackText::rowSizeText(*item, model->showsOutput()));
    QString tip;
    if (item->error && !item->working && parts.status.adjusted(-2, -2, 2, 2).contains(event->pos())) tip = *item->error;
    else if (parts.name.contains(event->pos())) tip = item->name;
    // Away from those spots an earlier tooltip is taken down, and the event still counts as
    // handled.
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), tip.toHtmlEscaped(), view->viewport());
    return true;
}

// --- List

ImageFileList::ImageFileList(ImageBatchState& batch, bool showsOutput, QWidget* parent)
    : QWidget(parent),
      batch_(&batch),
      view_(new QListView(this)),
      model_(new ImageFileListModel(batch, this)),
      delegate_(new ImageFileRowDelegate(this)),
      target_(nullptr) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(view_);
    model_->setShowsOutput(showsOutput);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->setUniformItemSizes(true);
    // The view selects nothing itself: the batch holds the selection, and the delegate paints it
    // from there.
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setMouseTracking(true);
    view_->viewport()->setAttribute(Qt::WA_Hover);
    // View and viewport stay unfilled so that the panel drawn by paintEvent() shows through.
    view_->viewport()->setAutoFillBackground(false);
    view_->setAutoFillBackground(false);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->setAccessibleName(ImagePackText::listAccessibleName);
    // Key presses go to the view, not to this widget, so they have to be caught there.
    view_->installEventFilter(this);
    setAccessibleName(ImagePackText::listAccessibleName);

    // The callback repaints the frame, whose colours depend on isTargeted().
    target_ = new ImageDropTarget(*view_->viewport(), batch, [this](bool) { update(); });

    connect(view_, &QListView::pressed, this, [this](const QModelIndex& index) {
        if (!batch_ || !index.isValid()) return;
        batch_->setSelection(index.data(ImageFileListModel::IdRole).toUuid());
    });
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = view_->indexAt(at);
        if (!index.isValid()) return;
        QMenu* menu = makeRowMenu(index.data(ImageFileListModel::IdRole).toUuid(), this);
        // As a child of the list, a closed menu would otherwise stay in memory until the list
        // goes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->viewport()->mapToGlobal(at));
    });
    // Eight steps of 100 ms make one turn in 0.8 s. The delegate only stores the step, so the
    // viewport must be repainted for it to show.
    spinner_.setInterval(100);
    connect(&spinner_, &QTimer::timeout, this, [this] {
        spinnerStep_ = (spinnerStep_ + 1) % 8;
        delegate_->setSpinnerStep(spinnerStep_);
        view_->viewport()->update();
    });
    // Runs after the model's sync(), because the model connected to this signal first and Qt calls
    // slots in the order of connection. refresh() looks rows up in the synced ids, so keep the
    // model's creation ahead of this line.
    connect(&batch, &ImageBatchState::changed, this, &ImageFileList::refresh);
    refresh();
}

bool ImageFileList::isTargeted() const { return target_ && target_->isTargeted(); }

// The actions hold the id and a weak batch pointer, not a row or an item, since rows may move and
// the batch may go away while the menu is open. The enabled states are taken once, as the menu is
// built; an unknown id disables export and show.
QMenu* ImageFileList::makeRowMenu(const QUuid& id, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const ImageBatchItem* item = batch_ ? batch_->item(id) : nullptr;
    const QPointer<ImageBatchState> weak(batch_);
    QAction* exportAction = menu->addAction(ImagePackText::exportItem, menu, [weak, id] {
        if (weak) weak->exportItem(id);
    });
    exportAction->setEnabled(item && !item->outputs.empty());
    QAction* show = menu->addAction(ImagePackText::showInFileManager, menu, [weak, id] {
        if (weak) weak->reveal(id);
    });
    show->setEnabled(item && item->url.has_value());
    menu->addSeparator();
    menu->addAction(ImagePackText::removeItem, menu, [weak, id] {
        if (weak) weak->remove(id);
    });
    return menu;
}

void ImageFileList::removeSelected() {
    if (!batch_) return;
    if (const ImageBatchItem* selected = batch_->selectedItem()) batch_->remove(selected->id);
}

void ImageFileList::refresh() {
    bool working = false;
    if (batch_)
        working = std::any_of(batch_->items().begin(), batch_->items().end(),
                              [](const ImageBatchItem& item) { return item.working; });
    // Calling start() on a running timer begins its interval anew, so frequent changes could hold
    // the spinner still; it is called only when work begins.
    if (working && !spinner_.isActive()) spinner_.start();
    else if (!working && spinner_.isActive()) spinner_.stop();
    if (const ImageBatchItem* selected = batch_ ? batch_->selectedItem() : nullptr) {
        const int row = model_->rowOf(selected->id);
        if (row >= 0 && view_->currentIndex().row() != row) {
            // NoUpdate moves the current row without making a view selection. A model reset clears
            // the current index, and this sets it again.
            view_->selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
        }
    }
}

bool ImageFileList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Delete) || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
            removeSelected();
            // Returning true keeps the view from handling the same key as well.
            return true;
        }
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && batch_ && !batch_->items().empty()) {
            // Arrow keys move the selection, as clicking does.
            const ImageBatchItem* selected = batch_->selectedItem();
            int row = selected ? model_->rowOf(selected->id) : 0;
            // Stops at the ends instead of wrapping: with 3 rows, Down on row 2 gives 3, which is
            // clamped back to 2.
            row = std::clamp(row + (key->key() == Qt::Key_Up ? -1 : 1), 0, model_->rowCount() - 1);
            batch_->setSelection(batch_->items()[static_cast<std::size_t>(row)].id);
            view_->scrollTo(model_->index(row));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ImageFileList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const bool targeted = isTargeted();
    // Half a unit in from the edge, the pen of width 1 isn't cut off by the widget's bounds.
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(targeted ? ChromeStyle::themed(VantrellThemeToken::accent, this) : ChromeStyle::hairline(this), 1));
    painter.setBrush(targeted ? ChromeStyle::themed(VantrellThemeToken::accent, this, 0.06)
                              : ChromeStyle::themed(VantrellThemeToken::surface, this, 0.65));
    painter.drawRoundedRect(bounds, radius, radius);
}

}  // namespace tinkerdesk

#include "moc_ImagePackFileList.cpp"
