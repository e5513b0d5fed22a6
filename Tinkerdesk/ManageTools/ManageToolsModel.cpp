/*
 * Shows the sidebar layout as a two-level tree of categories and tools, and turns checks, pins and
 * drags into layout edits. The order of the rows is cached in rows_, while check and pin are read
 * from the store's layout on request. An edit never touches rows_: it changes a copy of the layout
 * and hands it to the store, whose layoutChanged signal leads to refresh, which reorders the cache
 * and tells the views. A drag travels as bytes written by mimeData and read by readDrop, and ends
 * in the same kind of edit through move.
 */
#include "Tinkerdesk/ManageTools/ManageToolsModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include <algorithm>

#include "Tinkerdesk/Core/SidebarLayoutStore.h"
#include "Tinkerdesk/ManageTools/ManageToolsText.h"
#include "Tinkerdesk/Foundation/ShellSymbols.h"

namespace tinkerdesk {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Category rows have the internal id 0; a tool row's is its category's
// position plus one.
constexpr quintptr categoryId = 0;

}  // namespace

// Fills rows_ in the order of allToolCategories, and refresh does the same: a category's place in
// that list is its index into rows_, its top-level row number and the base of its tools' internal
// id. The store is held by reference and must outlive the model.
ManageToolsModel::ManageToolsModel(SidebarLayoutStore& model, QObject* parent) : QAbstractItemModel(parent), model_(model) {
    for (ToolCategory category : allToolCategories()) rows_.push_back(ManageToolsText::rows(model_.layout(), category));
    connect(&model_, &SidebarLayoutStore::layoutChanged, this, &ManageToolsModel::refresh);
}

// Expects a category that is in the list; one that is not would give the list's size, one past the
// last valid position of rows_.
int ManageToolsModel::categoryPosition(ToolCategory category) const {
    const auto categories = allToolCategories();
    return static_cast<int>(std::find(categories.begin(), categories.end(), category) - categories.begin());
}

// The reference is into the cache, which refresh replaces when the order changes, so it must not
// be kept across an edit.
const std::vector<Tool>& ManageToolsModel::rows(ToolCategory category) const {
    return rows_[static_cast<std::size_t>(categoryPosition(category))];
}

QModelIndex ManageToolsModel::index(ToolCategory category) const {
    return createIndex(categoryPosition(category), 0, categoryId);
}

// Gives an invalid index for a tool its category does not list. The fifth tool of the category at
// position 2 gets row 4 and internal id 3.
QModelIndex ManageToolsModel::index(Tool tool) const {
    const int position = categoryPosition(tinkerdesk::category(tool));
    const std::vector<Tool>& list = rows_[static_cast<std::size_t>(position)];
    const auto found = std::find(list.begin(), list.end(), tool);
    if (found == list.end()) return {};
    return createIndex(static_cast<int>(found - list.begin()), 0, static_cast<quintptr>(position + 1));
}

// The test for categoryId has to come before the subtraction: the id is unsigned, so 0 minus 1
// would wrap to a huge position.
std::optional<Tool> ManageToolsModel::tool(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || index.internalId() == categoryId) return std::nullopt;
    const std::vector<Tool>& list = rows_[index.internalId() - 1];
    if (index.row() < 0 || index.row() >= static_cast<int>(list.size())) return std::nullopt;
    return list[static_cast<std::size_t>(index.row())];
}

// A category row carries its position as its row number, a tool row as its internal id less one:
// id 3 means position 2, whatever the tool's row.
std::optional<ToolCategory> ManageToolsModel::category(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return std::nullopt;
    const auto categories = allToolCategories();
    const std::size_t position = index.internalId() == categoryId ? static_cast<std::size_t>(index.row())
                                                                  : static_cast<std::size_t>(index.internalId() - 1);
    if (position >= categories.size()) return std::nullopt;
    return categories[position];
}

// --- Edits

void ManageToolsModel::setShown(Tool tool, bool shown) {
    // Works on a copy, as the edits below do, so the store gets one finished layout through
    // setLayout rather than being changed in place.
    SidebarLayout layout = model_.layout();
    layout.setHidden(tool, !shown);
    model_.setLayout(std::move(layout));
}

void ManageToolsModel::togglePin(Tool tool) {
    SidebarLayout layout = model_.layout();
    layout.togglePin(tool);
    model_.setLayout(std::move(layout));
}

// Both rows and destination count within the category's own list, as in the tree, not over the
// whole sidebar.
void ManageToolsModel::move(ToolCategory category, const SidebarLayout::IndexSet& rows, int destination) {
    SidebarLayout layout = model_.layout();
    layout.move(category, rows, destination);
    model_.setLayout(std::move(layout));
}

void ManageToolsModel::setShowFrequentlyUsed(bool show) {
    SidebarLayout layout = model_.layout();
    layout.showFrequentlyUsed = show;
    model_.setLayout(std::move(layout));
}

void ManageToolsModel::resetLayout() {
    SidebarLayout layout = model_.layout();
    layout.reset();
    model_.setLayout(std::move(layout));
}

// Reached through the store's signal, so it handles edits made here and elsewhere alike. A change
// of order is announced as a layout change, not a reset, because a reset would drop the views'
// selection and current row.
void ManageToolsModel::refresh() {
    std::vector<std::vector<Tool>> updated;
    updated.reserve(rows_.size());
    for (ToolCategory category : allToolCategories()) updated.push_back(ManageToolsText::rows(model_.layout(), category));
    if (updated != rows_) {
        // Rows move only inside their category: the persistent indexes (the
        // selection, the current row) follow their tools.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Read after the signal above, since views may make persistent indexes in answer to it.
        const QModelIndexList before = persistentIndexList();
        std::vector<std::optional<Tool>> tools;
        tools.reserve(static_cast<std::size_t>(before.size()));
        // The tools must be looked up while rows_ still has the old order: once it is replaced,
        // the same row number can name another tool.
        for (const QModelIndex& index : before) tools.push_back(tool(index));
        rows_ = std::move(updated);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const std::optional<Tool>& moved = tools[static_cast<std::size_t>(i)];
            // Only the row number changes; the internal id stays because a tool keeps its
            // category. If the first category goes from A, B, C to B, A, C, an index on A goes
            // from row 0 to row 1 with id 1 throughout. Category rows give no tool and keep their
            // index.
            after.push_back(moved ? createIndex(index(*moved).row(), before[i].column(), before[i].internalId())
                                  : before[i]);
        }
        // Has to precede layoutChanged, on which views read their persistent indexes again.
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    // The check, pin and dimming of any row may have changed.
    for (std::size_t position = 0; position < rows_.size(); ++position) {
        // An empty category has no last row: the range would end at row -1.
        if (rows_[position].empty()) continue;
        const int last = static_cast<int>(rows_[position].size()) - 1;
        // One signal for each category, as a dataChanged range must lie under a single parent. No
        // roles are named, which tells views that all of them may have changed.
        emit dataChanged(createIndex(0, 0, static_cast<quintptr>(position + 1)),
                         createIndex(last, 0, static_cast<quintptr>(position + 1)));
    }
}

// --- Item model

QModelIndex ManageToolsModel::index(int row, int column, const QModelIndex& parent) const {
    // An index exists only for a row that exists, and tool rows have no children. The child's
    // internal id is the parent's row plus one, which is all that parent needs to find the way
    // back.
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) {
        if (row >= static_cast<int>(rows_.size())) return {};
        return createIndex(row, 0, categoryId);
    }
    if (parent.internalId() != categoryId || parent.row() >= static_cast<int>(rows_.size())) return {};
    if (row >= static_cast<int>(rows_[static_cast<std::size_t>(parent.row())].size())) return {};
    return createIndex(row, 0, static_cast<quintptr>(parent.row() + 1));
}

// Computed from the internal id alone, without rows_: a tool with id 3 has the category in row 2
// as its parent.
QModelIndex ManageToolsModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == categoryId) return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, categoryId);
}

// The invalid parent is the root and counts the categories; a tool row counts none.
int ManageToolsModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(rows_.size());
    if (parent.internalId() != categoryId || parent.column() != 0) return 0;
    return static_cast<int>(rows_[static_cast<std::size_t>(parent.row())].size());
}

int ManageToolsModel::columnCount(const QModelIndex&) const { return 1; }

QVariant ManageToolsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const std::optional<Tool> row = tool(index);
    // The tool is tried first because category also answers for tool rows; only an index without a
    // tool gets the section's roles.
    if (!row) {
        const std::optional<ToolCategory> section = category(index);
        if (!section) return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return qt(title(*section));
        case CategoryRole:
            return qt(rawValue(*section));
        default:
            return {};
        }
    }
    // Read from the store at each call, not from rows_. A pin can therefore change without any row
    // moving, which is why refresh emits dataChanged even when the order is the same.
    const SidebarLayout& layout = model_.layout();
    const bool hidden = layout.hidden.count(*row) != 0;
    const bool pinned = layout.isPinned(*row);
    switch (role) {
    case Qt::DisplayRole:
        return qt(title(*row));
    case Qt::CheckStateRole:
        return hidden ? Qt::Unchecked : Qt::Checked;
    case Qt::ToolTipRole:
        return qt(subtitle(*row));
    case Qt::AccessibleTextRole:
        return ManageToolsText::showLabel(*row);
    case Qt::AccessibleDescriptionRole:
        return qt(subtitle(*row)) + QStringLiteral(". ") +
               (pinned ? QStringLiteral("Pinned") : QStringLiteral("Not pinned"));
    case ToolRole:
        return qt(rawValue(*row));
    case SubtitleRole:
        return qt(subtitle(*row));
    case SymbolRole:
        return ShellSymbols::forTool(*row);
    case PinnedRole:
        return pinned;
    case HiddenRole:
        return hidden;
    default:
        return {};
    }
}

// Emits no dataChanged itself; that comes from refresh once the store reports the new layout.
// Category rows and other roles are refused.
bool ManageToolsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const std::optional<Tool> row = tool(index);
    if (!row) return false;
    if (role == Qt::CheckStateRole) {
        setShown(*row, value.toInt() == Qt::Checked);
        return true;
    }
    if (role == PinnedRole) {
        // The layout offers only a toggle, so it is called just when the wanted state differs;
        // otherwise setting true on a pinned tool would unpin it.
        if (value.toBool() != model_.layout().isPinned(*row)) togglePin(*row);
        return true;
    }
    return false;
}

Qt::ItemFlags ManageToolsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const std::optional<Tool> row = tool(index);
    if (!row) return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    // Tool rows lack ItemIsDropEnabled, so Qt's standard views aim a drop above or below them and
    // pass the category as the parent.
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
    // Hidden rows form their category's tail and keep catalogue order.
    if (model_.layout().hidden.count(*row) == 0) result |= Qt::ItemIsDragEnabled;
    return result;
}

// --- Drag and drop

QStringList ManageToolsModel::mimeTypes() const { return {mimeType}; }

// The first tool row met decides the category. Rows 1 and 2 of category 0 selected before a row of
// category 3 give position 0 and the list 1, 2. With no tool row among the indexes the result is
// null, and Qt's views then start no drag. The caller owns the returned object.
QMimeData* ManageToolsModel::mimeData(const QModelIndexList& indexes) const {
    std::optional<ToolCategory> section;
    QList<int> rows;
    for (const QModelIndex& index : indexes) {
        const std::optional<Tool> row = tool(index);
        if (!row) continue;
        const ToolCategory owner = tinkerdesk::category(*row);
        // One category at a time: rows of another are left out.
        if (section && *section != owner) continue;
        section = owner;
        rows.push_back(index.row());
    }
    if (!section) return nullptr;
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    // Position first, then the rows: readDrop takes them out in the same order and types.
    stream << categoryPosition(*section) << rows;
    auto* data = new QMimeData;
    data->setData(mimeType, encoded);
    return data;
}

// Used by both canDropMimeData and dropMimeData, so a drop is accepted by the same test that
// allowed it during the drag. It changes nothing.
std::optional<ManageToolsModel::Drop> ManageToolsModel::readDrop(const QMimeData* data, int row,
                                                                 const QModelIndex& parent) const {
    if (!data || !data->hasFormat(mimeType)) return std::nullopt;
    QByteArray encoded = data->data(mimeType);
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    int position = -1;
    QList<int> rows;
    stream >> position >> rows;
    const auto categories = allToolCategories();
    // Refuses a payload that is cut short or names no category, before the position is used as an
    // index.
    if (stream.status() != QDataStream::Ok || position < 0 || position >= static_cast<int>(categories.size()))
        return std::nullopt;
    const ToolCategory source = categories[static_cast<std::size_t>(position)];
    // A drop between a category's rows names the category and a row; on a
    // row, that row; on the category itself, its end.
    int destination = 0;
    std::optional<ToolCategory> target;
    if (tool(parent)) {
        target = category(parent);
        destination = parent.row();
    } else if (parent.isValid()) {
        target = category(parent);
        // Qt passes row -1 for a drop on the item itself. In a category of five tools that gives
        // destination 5, the end, while a drop between the second and third gives 2.
        destination = row < 0 ? rowCount(parent) : row;
    }
    // A drop on the empty area has an invalid parent and so no target; it is refused like one on
    // another category.
    if (!target || *target != source) return std::nullopt;
    Drop drop{source, {}, destination};
    for (int value : rows) drop.rows.insert(value);
    return drop;
}

bool ManageToolsModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                       const QModelIndex& parent) const {
    return action == Qt::MoveAction && readDrop(data, row, parent).has_value();
}

bool ManageToolsModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                    const QModelIndex& parent) {
    if (action != Qt::MoveAction) return false;
    const std::optional<Drop> drop = readDrop(data, row, parent);
    if (!drop) return false;
    // The layout's move ignores rows past the visible ones and places a drop
    // below them at the end of the visible tools. The view's follow-up
    // removal of the dragged rows finds no removeRows and leaves them.
    move(drop->category, drop->rows, drop->destination);
    return true;
}

// Moving is the one action offered, here and for drops. QAbstractItemModel's default is a copy,
// which canDropMimeData and dropMimeData turn down.
Qt::DropActions ManageToolsModel::supportedDragActions() const { return Qt::MoveAction; }

Qt::DropActions ManageToolsModel::supportedDropActions() const { return Qt::MoveAction; }

}  // namespace tinkerdesk

#include "moc_ManageToolsModel.cpp"
