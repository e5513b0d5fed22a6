#include "Tinkerdesk/JSONFormatter/JSONOutlineItemModel.h"

#include <QList>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

#include "Tinkerdesk/ToolStates/LiveCompute.h"
#include "TinkerdeskKit/JSON/JSONTree.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// Shorter paths first so parents open before their children; equal lengths
// in document order, so a plan reads the same on every run.
bool expansionOrder(const JSONIndexPath& a, const JSONIndexPath& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

const JSONOutlineItemModel::ColumnSpec& JSONOutlineItemModel::columnSpec(int column) {
    static const std::array<ColumnSpec, 3> specs = {{
        {"json.key", "Key", 200, 80, 0},
        {"json.value", "Value", 320, 80, 0},
        {"json.type", "Type", 110, 70, 180},
    }};
    return specs[static_cast<std::size_t>(std::clamp(column, 0, 2))];
}

JSONOutlineItemModel::JSONOutlineItemModel(JSONTreeModel& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(&tree) {}

JSONOutlineItemModel::~JSONOutlineItemModel() = default;

QList<int> JSONOutlineItemModel::highlightRanges(const QString& text, const QString& query) {
    QList<int> ranges;
    const std::string needle(Unicode::trimmed(query.toStdString()));
    if (needle.empty()) return ranges;
    const std::string haystack = text.toStdString();
    // UTF-16 offsets are counted incrementally: matches come in order.
    std::size_t byteCursor = 0;
    int utf16Cursor = 0;
    const auto advance = [&](std::size_t to) {
        utf16Cursor += static_cast<int>(
            QString::fromUtf8(haystack.data() + byteCursor, static_cast<qsizetype>(to - byteCursor)).size());
        byteCursor = to;
    };
    std::size_t from = 0;
    while (from < haystack.size()) {
        const std::optional<Unicode::ByteRange> found =
            Unicode::rangeOfInsensitive(std::string_view(haystack).substr(from), needle);
        if (!found || found->size() == 0) break;
        const std::size_t start = from + found->start;
        const std::size_t end = from + found->end;
        advance(start);
        const int startUtf16 = utf16Cursor;
        advance(end);
        ranges << startUtf16 << utf16Cursor - startUtf16;
        from = end;
    }
    return ranges;
}

// MARK: QAbstractItemModel

const JSONTreeNode* JSONOutlineItemModel::node(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    return static_cast<const JSONTreeNode*>(index.internalPointer());
}

QModelIndex JSONOutlineItemModel::indexOf(const JSONTreeNode* node, int column) const {
    if (!node || node == displayRoot_ || node->path().empty()) return {};
    return createIndex(static_cast<int>(node->path().back()), column, const_cast<JSONTreeNode*>(node));
}

QModelIndex JSONOutlineItemModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= columnCount_ || row < 0) return {};
    if (parent.isValid() && parent.column() != keyColumn) return {};
    const JSONTreeNode* parentNode = parent.isValid() ? node(parent) : displayRoot_;
    if (!parentNode) return {};
    // Asking for a row builds its whole level once; later requests read the
    // cache.
    return indexOf(parentNode->child(row), column);
}

QModelIndex JSONOutlineItemModel::parent(const QModelIndex& child) const {
    const JSONTreeNode* n = node(child);
    if (!n) return {};
    return indexOf(n->parent(), keyColumn);
}

int JSONOutlineItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != keyColumn) return 0;
    const JSONTreeNode* n = parent.isValid() ? node(parent) : displayRoot_;
    // Counted from the value: no node is built until a row is asked for.
    return n ? static_cast<int>(std::min<std::size_t>(n->childCount(), INT_MAX)) : 0;
}

int JSONOutlineItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != keyColumn) return 0;
    return columnCount_;
}

bool JSONOutlineItemModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant JSONOutlineItemModel::data(const QModelIndex& index, int role) const {
    const JSONTreeNode* n = node(index);
    if (!n) return {};
    const JSONValue& value = n->value();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case keyColumn: return qt(JSONTreeFormatting::keyLabel(n->component()));
        case valueColumn: return qt(JSONTreeFormatting::valuePreview(value, previewLength));
        case typeColumn: return qt(JSONTreeFormatting::typeLabel(value));
        default: return {};
        }
    case Qt::AccessibleTextRole:
        return qt(JSONTreeFormatting::accessibilityLabel(n->component(), value, level(index)));
    case kindRole: return static_cast<int>(value.kind());
    case childCountRole: return static_cast<qint64>(value.childCount());
    case pathRole: {
        QList<qint64> list;
        list.reserve(static_cast<qsizetype>(n->path().size()));
        for (const std::int64_t entry : n->path()) list.append(entry);
        return QVariant::fromValue(list);
    }
    case hitRole: return tree_ && tree_->isHit(n->path());
    case namedByKeyRole: return n->component() && n->component()->isKey();
    case scalarRole: return !value.isContainer();
    case highlightRole: {
        if (!tree_ || !tree_->isHit(n->path())) return QVariant::fromValue(QList<int>());
        const bool highlighted =
            index.column() == keyColumn || (index.column() == valueColumn && !value.isContainer());
        if (!highlighted) return QVariant::fromValue(QList<int>());
        return QVariant::fromValue(highlightRanges(data(index, Qt::DisplayRole).toString(), tree_->query()));
    }
    default: return {};
    }
}

QVariant JSONOutlineItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount_) return {};
    if (role == Qt::DisplayRole) return QString::fromLatin1(columnSpec(section).title);
    return {};
}

Qt::ItemFlags JSONOutlineItemModel::flags(const QModelIndex& index) const {
    const JSONTreeNode* n = node(index);
    if (!n) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (n->childCount() == 0) result |= Qt::ItemNeverHasChildren;
    return result;
}

// MARK: Paths

// Rows are named relative to the display root the last reload chose, so the
// rows and the paths agree even before the view has reloaded after a change.
bool JSONOutlineItemModel::isBelowDisplayRoot(const JSONIndexPath& path) const {
    return displayRoot_ && path.size() > displayRoot_->path().size() && startsWith(path, displayRoot_->path());
}

QModelIndex JSONOutlineItemModel::index(const JSONIndexPath& path, int column) const {
    if (!isBelowDisplayRoot(path)) return {};
    return indexOf(displayRoot_->node(path, displayRoot_->path().size()), column);
}

std::optional<JSONIndexPath> JSONOutlineItemModel::path(const QModelIndex& index) const {
    const JSONTreeNode* n = node(index);
    if (!n) return std::nullopt;
    return n->path();
}

int JSONOutlineItemModel::level(const QModelIndex& index) const {
    const JSONTreeNode* n = node(index);
    if (!n || !displayRoot_) return 0;
    return static_cast<int>(n->path().size() - displayRoot_->path().size()) - 1;
}

// MARK: Reloading and expansion

std::vector<JSONIndexPath> JSONOutlineItemModel::defaultExpansion(const JSONTreeNode& displayRoot,
                                                                  std::int64_t nodeCount) {
    std::vector<JSONIndexPath> paths;
    if (nodeCount > defaultExpansionNodeLimit) return paths;
    for (const auto& child : displayRoot.children()) {
        if (child->childCount() == 0) continue;
        paths.push_back(child->path());
        for (const auto& grandchild : child->children()) {
            if (grandchild->childCount() > 0) paths.push_back(grandchild->path());
        }
    }
    return paths;
}

JSONOutlineItemModel::Restored JSONOutlineItemModel::restoreExpansion(const JSONIndexPathSet& expanded,
                                                                      const JSONValue& root,
                                                                      const JSONIndexPath& zoom,
                                                                      const JSONTreeNode& displayRoot) {
    Restored restored;
    std::vector<JSONIndexPath> ordered;
    for (const JSONIndexPath& path : expanded) {
        const std::optional<JSONValue> found = root.value(path);
        if (!found || !found->isContainer()) continue;
        restored.kept.insert(path);
        ordered.push_back(path);
    }
    std::sort(ordered.begin(), ordered.end(), expansionOrder);
    for (JSONIndexPath& path : ordered) {
        if (path.size() <= zoom.size() || !startsWith(path, zoom)) continue;
        if (displayRoot.node(path, zoom.size())) restored.expand.push_back(std::move(path));
    }
    return restored;
}

JSONOutlineItemModel::RevealPlan JSONOutlineItemModel::revealPlan(const JSONIndexPath& path) const {
    RevealPlan plan;
    if (!isBelowDisplayRoot(path)) return plan;
    const JSONTreeNode* current = displayRoot_;
    for (std::size_t i = displayRoot_->path().size(); i < path.size(); ++i) {
        current = current->child(path[i]);
        if (!current) return plan;  // what was walked so far stays expanded
        if (i + 1 < path.size()) plan.expand.push_back(current->path());
    }
    plan.target = path;
    return plan;
}

JSONOutlineItemModel::ReloadPlan JSONOutlineItemModel::reload() {
    ReloadPlan plan;
    if (!tree_) return plan;
    const std::int64_t shown = displayedGeneration_;
    const std::int64_t current = tree_->generation();

    beginResetModel();
    // The nodes of the document shown before are freed off the GUI thread
    // once the reset is over: a new document arrives with every keystroke,
    // and the nodes a large one built take milliseconds to free.
    std::unique_ptr<JSONTreeNode> replaced;
    if (shown != current) {
        const std::optional<JSONValue>& root = tree_->root();
        replaced = std::exchange(rootNode_,
                                 root ? std::make_unique<JSONTreeNode>(std::nullopt, *root, JSONIndexPath{}) : nullptr);
        displayedGeneration_ = current;
        plan.rebuilt = true;
    }
    displayRoot_ = nullptr;
    if (rootNode_) {
        const JSONTreeNode* zoomed = rootNode_->node(tree_->zoomPath());
        displayRoot_ = zoomed ? zoomed : rootNode_.get();
    }
    endResetModel();
    if (replaced) releaseOnPool(std::move(replaced));

    if (!tree_->root() || !displayRoot_) {
        expanded_.clear();
        return plan;
    }
    if (shown == current || (shown != -1 && !tree_->wantsDefaultExpansion())) {
        Restored restored = restoreExpansion(expanded_, *tree_->root(), displayRoot_->path(), *displayRoot_);
        expanded_ = std::move(restored.kept);
        plan.expand = std::move(restored.expand);
    } else {
        plan.expand = defaultExpansion(*displayRoot_, tree_->nodeCount());
        expanded_.clear();
        expanded_.insert(plan.expand.begin(), plan.expand.end());
    }
    if (const std::optional<JSONIndexPath>& selected = tree_->selectedPath()) plan.selection = revealPlan(*selected);
    return plan;
}

void JSONOutlineItemModel::noteExpanded(const QModelIndex& index) {
    if (const JSONTreeNode* n = node(index)) expanded_.insert(n->path());
}

void JSONOutlineItemModel::noteCollapsed(const QModelIndex& index) {
    if (const JSONTreeNode* n = node(index)) expanded_.erase(n->path());
}

}  // namespace tinkerdesk
