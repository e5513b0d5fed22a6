#include "Tinkerdesk/JSONFormatter/JSONOutlineView.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

#include "Tinkerdesk/JSONFormatter/JSONOutlineCommands.h"
#include "Tinkerdesk/JSONFormatter/JSONOutlineDelegates.h"
#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "VantrellUI/VantrellDefaults.h"
#include "VantrellUI/VantrellThemeStore.h"
#include "VantrellUI/VantrellTypography.h"

namespace tinkerdesk {

namespace {

namespace Type = vantrell::VantrellType;
using Column = JSONOutlineItemModel::Column;

// The drawn selection's inset from the viewport's sides.
constexpr int selectionInset = 2;
// Opacity of the tertiary text colour behind a selection without focus.
constexpr float unfocusedSelectionOpacity = 0.16f;

}  // namespace

// --- View

JSONOutlineView::JSONOutlineView(JSONTreeModel& model, QWidget* parent)
    : JSONOutlineView(model, vantrell::VantrellDefaults::standard(), parent) {}

JSONOutlineView::JSONOutlineView(JSONTreeModel& model, vantrell::VantrellDefaults& defaults, QWidget* parent)
    : QTreeView(parent),
      items_(new JSONOutlineItemModel(model, this)),
      coordinator_(new JSONOutlineCoordinator(model, *items_, defaults, this)),
      menu_(new QMenu(this)) {
    build();
    connect(coordinator_, &JSONOutlineCoordinator::noted, this, &JSONOutlineView::noted);
    coordinator_->attach(this);
}

JSONOutlineView::~JSONOutlineView() {
    // The coordinator goes first, so no signal of the view's own teardown
    // reaches the tree model.
    onCommand_ = nullptr;
    delete std::exchange(coordinator_, nullptr);
}

void JSONOutlineView::build() {
    setModel(items_);
    auto* text = new JSONTreeTextDelegate(this);
    setItemDelegateForColumn(Column::keyColumn, text);
    setItemDelegateForColumn(Column::valueColumn, text);
    setItemDelegateForColumn(Column::typeColumn, new JSONTypeChipDelegate(this));

    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    // The accent band shows the focus; no focus frame on top of it.
    setAllColumnsShowFocus(false);
    setIndentation(indentationPerLevel);
    setExpandsOnDoubleClick(false);
    setAnimated(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setAccessibleName(QStringLiteral("JSON tree"));
    // Clear: the pane's editor box shows through.
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);

    QHeaderView* columns = header();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setFont(Type::font(Type::Style::caption));
    columns->setMinimumSectionSize(JSONOutlineItemModel::columnSpec(Column::typeColumn).minimumWidth);
    for (int column = 0; column < JSONOutlineItemModel::columnCount_; ++column) {
        columns->setSectionResizeMode(column, QHeaderView::Interactive);
        columns->resizeSection(column, JSONOutlineItemModel::columnSpec(column).width);
    }
    connect(columns, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Every column keeps its own limits (the header knows only one
        // minimum for all).
        const JSONOutlineItemModel::ColumnSpec& spec = JSONOutlineItemModel::columnSpec(column);
        const int limited = std::max(spec.minimumWidth, spec.maximumWidth > 0 ? std::min(size, spec.maximumWidth) : size);
        if (limited != size) header()->resizeSection(column, limited);
        // A Value column the user sized stays as sized; the other two give
        // it what they leave.
        if (column != Column::valueColumn) fitValueColumn();
    });

    menu_->setObjectName(QStringLiteral("json.outlineMenu"));
}

void JSONOutlineView::fitValueColumn() {
    // The Value column takes the width the other two leave, never less than
    // its minimum; the user can still widen it past the view.
    const int rest = viewport()->width() - header()->sectionSize(Column::keyColumn) -
                     header()->sectionSize(Column::typeColumn);
    const int minimum = JSONOutlineItemModel::columnSpec(Column::valueColumn).minimumWidth;
    header()->resizeSection(Column::valueColumn, std::max(minimum, rest));
}

std::optional<JSONOutlineView::Command> JSONOutlineView::shortcutCommand(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers != Qt::ControlModifier) return std::nullopt;
    switch (key) {
    case Qt::Key_B: return Command::zoomIn;
    case Qt::Key_Z: return Command::zoomOut;
    case Qt::Key_F: return Command::find;
    case Qt::Key_Y: return Command::quickLook;
    default: return std::nullopt;
    }
}

QModelIndex JSONOutlineView::selectedRow() const {
    if (!selectionModel()) return {};
    const QModelIndexList rows = selectionModel()->selectedRows(Column::keyColumn);
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

void JSONOutlineView::buildContextMenu(const QPoint& viewportPosition) {
    const QModelIndex index = indexAt(viewportPosition);
    if (coordinator_) coordinator_->buildMenu(*menu_, index.isValid() ? index.siblingAtColumn(Column::keyColumn) : index);
}

bool JSONOutlineView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Keys are claimed here, before the window's shortcuts see them, but
        // only when a command acts; the rest go on to the window (Ctrl+Z with
        // nothing to zoom out of reaches Undo).
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            key->accept();
            return true;
        }
        if (const std::optional<Command> command = shortcutCommand(key->key(), key->modifiers())) {
            const bool handled = onCommand_ && onCommand_(*command);
            triedKey_ = TriedKey{key->key(), key->modifiers(), handled};
            if (handled) {
                key->accept();
                return true;
            }
        }
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // The selection's emphasis follows the focus.
        viewport()->update();
        break;
    default: break;
    }
    return QTreeView::event(event);
}

void JSONOutlineView::resizeEvent(QResizeEvent* event) {
    // Called for the viewport's resizes as well as the view's own: the
    // viewport narrows without the view changing size when the vertical
    // scroller appears, and the columns must then fit the narrower width.
    QTreeView::resizeEvent(event);
    fitValueColumn();
}

void JSONOutlineView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->matches(QKeySequence::Copy)) {
        // The outline's copy is always the selected value; its default copy
        // of the cell text never runs.
        triedKey_.reset();
        if (onCommand_) onCommand_(Command::copyValue);
        event->accept();
        return;
    }
    if (const std::optional<Command> command = shortcutCommand(key, modifiers)) {
        bool handled;
        if (triedKey_ && triedKey_->key == key && triedKey_->modifiers == modifiers) {
            handled = triedKey_->handled;
        } else {
            handled = onCommand_ && onCommand_(*command);
        }
        triedKey_.reset();
        if (handled) {
            event->accept();
            return;
        }
        QTreeView::keyPressEvent(event);
        return;
    }
    triedKey_.reset();
    constexpr Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (key == Qt::Key_Space && !(modifiers & held) && onCommand_ && onCommand_(Command::quickLook)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void JSONOutlineView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    // A double click on the disclosure triangle is two clicks on it, which
    // the tree view handles itself.
    const bool onTriangle = index.isValid() && index.column() == Column::keyColumn &&
                            position.x() < visualRect(index).left();
    if (!onTriangle && coordinator_) coordinator_->doubleClicked(index);
    QTreeView::mouseDoubleClickEvent(event);
}

void JSONOutlineView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint position = event->pos();
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The menu key opens the menu of the selected row, beside it.
        const QRect row = visualRect(selectedRow());
        if (!row.isValid()) {
            event->accept();
            return;
        }
        position = row.center();
        global = viewport()->mapToGlobal(QPoint(row.left(), row.bottom()));
    }
    buildContextMenu(position);
    if (!menu_->isEmpty()) menu_->popup(global);
    event->accept();
}

void JSONOutlineView::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    // Cells resolve their colours at every paint: a new palette needs only
    // a repaint, never a reload.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) viewport()->update();
}

void JSONOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent())) {
        const bool emphasized = hasFocus() && isActiveWindow();
        QColor fill = emphasized ? palette().color(QPalette::Active, QPalette::Highlight)
                                 : vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textTertiary, this);
        if (!emphasized) fill.setAlphaF(unfocusedSelectionOpacity);
        const QRectF band(selectionInset, option.rect.top(), viewport()->width() - 2 * selectionInset,
                          option.rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(band, JSONOutlineStyle::selectionRadius, JSONOutlineStyle::selectionRadius);
        painter->restore();
    }
    // The style would fill the indentation of a selected row once more with
    // its own highlight; the band above is the whole selection.
    QStyleOptionViewItem plain = option;
    plain.palette.setBrush(QPalette::Highlight, Qt::transparent);
    QTreeView::drawRow(painter, plain, index);
}

void JSONOutlineView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    // Only the disclosure chevron: no branch lines, and the selection band
    // is already under the whole row.
    if (!items_->hasChildren(index.siblingAtColumn(Column::keyColumn))) return;
    const QRect slot(rect.right() + 1 - indentationPerLevel, rect.top(), indentationPerLevel, rect.height());
    const QPointF centre = QRectF(slot).center();
    const bool open = isExpanded(index);
    const bool selectedAndFocused =
        selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent()) && hasFocus() && isActiveWindow();
    const QColor color = selectedAndFocused
                             ? palette().color(QPalette::Active, QPalette::HighlightedText)
                             : vantrell::VantrellThemeColor::resolve(vantrell::VantrellThemeToken::textSecondary, this);
    QPainterPath chevron;
    if (open) {
        chevron.moveTo(centre + QPointF(-3.5, -1.75));
        chevron.lineTo(centre + QPointF(0, 1.75));
        chevron.lineTo(centre + QPointF(3.5, -1.75));
    } else {
        chevron.moveTo(centre + QPointF(-1.75, -3.5));
        chevron.lineTo(centre + QPointF(1.75, 0));
        chevron.lineTo(centre + QPointF(-1.75, 3.5));
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(chevron);
    painter->restore();
}

// --- Coordinator

JSONOutlineCoordinator::JSONOutlineCoordinator(JSONTreeModel& model, JSONOutlineItemModel& items,
                                               vantrell::VantrellDefaults& defaults, QObject* parent)
    : QObject(parent), model_(&model), items_(&items), defaults_(&defaults) {}

JSONOutlineCoordinator::~JSONOutlineCoordinator() {
    if (model_ && model_->driver() == this) model_->setDriver(nullptr);
    if (previewPopover_) previewPopover_->close();
    if (outline_) {
        outline_->setOnCommand(nullptr);
        outline_->disconnect(this);
        if (outline_->selectionModel()) outline_->selectionModel()->disconnect(this);
    }
}

void JSONOutlineCoordinator::attach(JSONOutlineView* view) {
    outline_ = view;
    if (!view) return;
    QPointer<JSONOutlineCoordinator> self(this);
    view->setOnCommand([self](JSONOutlineView::Command command) { return self ? self->handle(command) : false; });
    connect(view, &QTreeView::expanded, this, [this](const QModelIndex& index) { items_->noteExpanded(index); });
    connect(view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        items_->noteCollapsed(index);
        keepSelectionVisible();
    });
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &JSONOutlineCoordinator::onSelectionChanged);
    if (model_) model_->setDriver(this);
    reload();
}

void JSONOutlineCoordinator::reload() {
    if (!outline_ || !model_) return;
    reloading_ = true;
    // After a reset the view has forgotten its rows, expansion and
    // selection, which the plan then puts back by path. After an update in
    // place they still stand; only rows that stopped being containers close.
    for (const JSONIndexPath& path : items_->rowsToClose()) outline_->collapse(items_->index(path));
    const JSONOutlineItemModel::ReloadPlan plan = items_->reload();
    if (!plan.incremental) outline_->clearSelection();
    for (const JSONIndexPath& path : plan.expand) {
        const QModelIndex row = items_->index(path);
        if (row.isValid()) outline_->expand(row);
    }
    if (plan.selection) applyReveal(*plan.selection, false);
    reloading_ = false;
}

void JSONOutlineCoordinator::refreshVisibleRows() {
    // Cells read the hits at paint time, so repainting the visible rows is
    // the whole refresh.
    if (outline_) outline_->viewport()->update();
}

void JSONOutlineCoordinator::reveal(const JSONIndexPath& path) {
    if (!outline_) return;
    if (!path.empty()) {
        select(path, true);
        return;
    }
    outline_->clearSelection();
    if (items_->rowCount() > 0) outline_->scrollTo(items_->index(0, Column::keyColumn));
}

void JSONOutlineCoordinator::expandAll() {
    if (!outline_) return;
    outline_->expandAll();
    noteExpandedBelow(QModelIndex());
}

void JSONOutlineCoordinator::noteExpandedBelow(const QModelIndex& root) {
    // The tree view opens a whole subtree in one pass without announcing
    // each row; the kept expansion learns them here.
    std::vector<QModelIndex> pending{root};
    while (!pending.empty()) {
        const QModelIndex index = pending.back();
        pending.pop_back();
        if (!items_->hasChildren(index)) continue;
        if (index.isValid()) items_->noteExpanded(index);
        const int count = items_->rowCount(index);
        for (int row = 0; row < count; ++row) pending.push_back(items_->index(row, Column::keyColumn, index));
    }
}

void JSONOutlineCoordinator::collapseAll() {
    if (!outline_) return;
    outline_->collapseAll();
    keepSelectionVisible();
    // Everything below the zoom root closed; paths outside the zoom stay.
    const JSONTreeNode* root = items_->displayRoot();
    if (!root) return;
    std::vector<JSONIndexPath> closed;
    for (const JSONIndexPath& path : items_->expanded()) {
        if (path.size() > root->path().size() && startsWith(path, root->path())) closed.push_back(path);
    }
    for (const JSONIndexPath& path : closed) items_->noteCollapsed(path);
}

void JSONOutlineCoordinator::keepSelectionVisible() {
    if (!outline_ || reloading_) return;
    const QModelIndex selected = outline_->selectedRow();
    // The highest collapsed ancestor is the row that now stands for it.
    QModelIndex shown;
    for (QModelIndex above = selected.parent(); above.isValid(); above = above.parent()) {
        if (!outline_->isExpanded(above)) shown = above;
    }
    if (!shown.isValid()) return;
    outline_->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void JSONOutlineCoordinator::focusOutline() {
    if (outline_ && outline_->window()) outline_->setFocus(Qt::OtherFocusReason);
}

void JSONOutlineCoordinator::select(const JSONIndexPath& path, bool scroll) {
    if (!outline_ || !items_->displayRoot()) return;
    applyReveal(items_->revealPlan(path), scroll);
}

void JSONOutlineCoordinator::applyReveal(const JSONOutlineItemModel::RevealPlan& plan, bool scroll) {
    for (const JSONIndexPath& path : plan.expand) {
        const QModelIndex row = items_->index(path);
        if (row.isValid()) outline_->expand(row);
    }
    if (!plan.target) return;
    const QModelIndex row = items_->index(*plan.target);
    if (!row.isValid()) return;
    if (outline_->selectedRow() != row) {
        // A new current row scrolls itself into view when the view
        // auto-scrolls; a reload's reselection must leave the view where the
        // user had scrolled it.
        const bool autoScroll = outline_->hasAutoScroll();
        outline_->setAutoScroll(false);
        outline_->selectionModel()->setCurrentIndex(row,
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        outline_->setAutoScroll(autoScroll);
    }
    if (scroll) outline_->scrollTo(row);
}

void JSONOutlineCoordinator::onSelectionChanged() {
    if (reloading_ || !model_ || !outline_) return;
    model_->outlineSelectionChanged(items_->path(outline_->selectedRow()));
}

void JSONOutlineCoordinator::doubleClicked(const QModelIndex& index) {
    if (!outline_ || !index.isValid()) return;
    const QModelIndex row = index.siblingAtColumn(Column::keyColumn);
    const JSONTreeNode* node = items_->node(row);
    if (!node || node->childCount() == 0) return;
    outline_->setExpanded(row, !outline_->isExpanded(row));
}

JSONPathNotation JSONOutlineCoordinator::notation() const { return JSONState::pathNotation(*defaults_); }

void JSONOutlineCoordinator::note(const QString& text) {
    if (!text.isEmpty()) emit noted(text);
}

}  // namespace tinkerdesk

#include "moc_JSONOutlineView.cpp"
