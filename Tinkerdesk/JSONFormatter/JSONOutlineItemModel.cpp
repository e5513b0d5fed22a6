#include "Tinkerdesk/JSONFormatter/JSONOutlineItemModel.h"

#include <QList>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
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

// Whether two values read the same byte for byte, at every depth: the same
// kinds, texts, keys and counts. Rows whose values are the same show the
// same cells, so an update in place reports only the rows where they
// differ. Bytes rather than canonical equivalence: two equivalent texts
// spelled differently show differently. Walked with a list, as a document
// built by a filter can be deeper than the stack allows; pending is the
// caller's, so that comparing the rows of a large level allocates once.
using ValuePairs = std::vector<std::pair<const JSONValue*, const JSONValue*>>;
bool sameBytes(const JSONValue& first, const JSONValue& second, ValuePairs& pending) {
    pending.clear();
    pending.emplace_back(&first, &second);
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->kind() != b->kind()) return false;
        switch (a->kind()) {
        case JSONValueKind::object: {
            const JSONValue::MemberSpan left = a->members();
            const JSONValue::MemberSpan right = b->members();
            if (left.size() != right.size()) return false;
            for (std::size_t i = 0; i < left.size(); ++i) {
                if (left[i].key.view() != right[i].key.view()) return false;
                pending.emplace_back(&left[i].value, &right[i].value);
            }
            break;
        }
        case JSONValueKind::array: {
            const JSONValue::ElementSpan left = a->elements();
            const JSONValue::ElementSpan right = b->elements();
            if (left.size() != right.size()) return false;
            for (std::size_t i = 0; i < left.size(); ++i) pending.emplace_back(&left[i], &right[i]);
            break;
        }
        case JSONValueKind::boolean:
            if (a->boolValue() != b->boolValue()) return false;
            break;
        case JSONValueKind::string:
        case JSONValueKind::number:
            if (a->text() != b->text()) return false;
            break;
        default: break;
        }
    }
    return true;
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

// --- QAbstractItemModel

const JSONTreeNode* JSONOutlineItemModel::parentNode(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return nullptr;
    return static_cast<const JSONTreeNode*>(index.internalPointer());
}

const JSONTreeNode* JSONOutlineItemModel::node(const QModelIndex& index) const {
    const JSONTreeNode* above = parentNode(index);
    return above ? above->child(index.row()) : nullptr;
}

const JSONTreeNode* JSONOutlineItemModel::builtNode(const QModelIndex& index) const {
    const JSONTreeNode* above = parentNode(index);
    return above ? above->builtChild(index.row()) : nullptr;
}

const JSONValue* JSONOutlineItemModel::rowValue(const QModelIndex& index) const {
    const JSONTreeNode* above = parentNode(index);
    if (!above) return nullptr;
    // A built row answers from its own node: during an update in place its
    // rows change when the node is rebound, which is when the view is told.
    if (const JSONTreeNode* built = above->builtChild(index.row())) return &built->value();
    return above->childValue(index.row());
}

QModelIndex JSONOutlineItemModel::indexOf(const JSONTreeNode* node, int column) const {
    if (!node || node == displayRoot_ || node->path().empty() || !node->parent()) return {};
    return createIndex(static_cast<int>(node->path().back()), column, const_cast<JSONTreeNode*>(node->parent()));
}

QModelIndex JSONOutlineItemModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= columnCount_ || row < 0) return {};
    if (parent.isValid() && parent.column() != keyColumn) return {};
    // The parent row's node is built (a row that shows children is one the
    // user opened); the row itself is only a position under it.
    const JSONTreeNode* above = parent.isValid() ? node(parent) : displayRoot_;
    if (!above || static_cast<std::size_t>(row) >= above->childCount()) return {};
    return createIndex(row, column, const_cast<JSONTreeNode*>(above));
}

QModelIndex JSONOutlineItemModel::parent(const QModelIndex& child) const {
    return indexOf(parentNode(child), keyColumn);
}

int JSONOutlineItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != keyColumn) return 0;
    const JSONValue* value = parent.isValid() ? rowValue(parent) : (displayRoot_ ? &displayRoot_->value() : nullptr);
    // Counted from the value: no node is built until a row is asked for.
    return value ? static_cast<int>(std::min<std::size_t>(value->childCount(), INT_MAX)) : 0;
}

int JSONOutlineItemModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != keyColumn) return 0;
    return columnCount_;
}

bool JSONOutlineItemModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant JSONOutlineItemModel::data(const QModelIndex& index, int role) const {
    const JSONTreeNode* above = parentNode(index);
    const JSONValue* found = rowValue(index);
    if (!found) return {};
    const JSONValue& value = *found;
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case keyColumn: return qt(JSONTreeFormatting::keyLabel(above->childComponent(row)));
        case valueColumn: return qt(JSONTreeFormatting::valuePreview(value, previewLength));
        case typeColumn: return qt(JSONTreeFormatting::typeLabel(value));
        default: return {};
        }
    case Qt::AccessibleTextRole:
        return qt(JSONTreeFormatting::accessibilityLabel(above->childComponent(row), value, level(index)));
    case kindRole: return static_cast<int>(value.kind());
    case childCountRole: return static_cast<qint64>(value.childCount());
    case pathRole: {
        QList<qint64> list;
        list.reserve(static_cast<qsizetype>(above->path().size() + 1));
        for (const std::int64_t entry : above->path()) list.append(entry);
        list.append(row);
        return QVariant::fromValue(list);
    }
    case hitRole: return tree_ && tree_->isHit(above->childPath(row));
    case namedByKeyRole: return above->value().isObject();
    case scalarRole: return !value.isContainer();
    case highlightRole: {
        if (!tree_ || !tree_->isHit(above->childPath(row))) return QVariant::fromValue(QList<int>());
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
    // Asked of every row the view lays out: read through the parent.
    const JSONValue* value = rowValue(index);
    if (!value) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (value->childCount() == 0) result |= Qt::ItemNeverHasChildren;
    return result;
}

// --- Paths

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
    const JSONTreeNode* above = parentNode(index);
    if (!above || !above->childValue(index.row())) return std::nullopt;
    return above->childPath(index.row());
}

int JSONOutlineItemModel::level(const QModelIndex& index) const {
    const JSONTreeNode* above = parentNode(index);
    if (!above || !displayRoot_) return 0;
    return static_cast<int>(above->path().size() - displayRoot_->path().size());
}

// --- Reloading and expansion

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

void JSONOutlineItemModel::refreshInPlace(const JSONValue& root, std::vector<JSONValue>& released) {
    // Walked with a list rather than recursion: a revealed path can build a
    // chain of nodes thousands deep.
    struct Pending {
        JSONTreeNode* node;
        JSONValue value;
        std::optional<JSONPathComponent> component;
    };
    const JSONIndexPath& top = displayRoot_->path();
    // The walk tells the view of changes among a row's children only if
    // the row has a node. The rows the view opened have one already (laying
    // out their children built it); this makes sure of it for every open
    // row, shown or hidden under a closed parent.
    for (const JSONIndexPath& path : expanded_) {
        if (path.size() > top.size() && startsWith(path, top)) displayRoot_->node(path, top.size());
    }
    std::vector<Pending> pending;
    pending.push_back({rootNode_.get(), root, std::nullopt});
    ValuePairs compared;
    while (!pending.empty()) {
        Pending next = std::move(pending.back());
        pending.pop_back();
        JSONTreeNode& node = *next.node;
        // Only the display root and the nodes below it have rows.
        const bool hasRows = startsWith(node.path(), top);
        const QModelIndex parent = indexOf(&node, keyColumn);
        const auto before = static_cast<int>(std::min<std::size_t>(node.childCount(), INT_MAX));
        const auto after = static_cast<int>(std::min<std::size_t>(next.value.childCount(), INT_MAX));
        // Positions name the rows, so a level that changed size gains or
        // loses its last rows; of the rows before them, those whose values
        // differ report changed data.
        JSONValue previous;
        if (hasRows && after < before) {
            beginRemoveRows(parent, after, before - 1);
            previous = node.rebind(std::move(next.value), std::move(next.component));
            endRemoveRows();
        } else if (hasRows && after > before) {
            beginInsertRows(parent, before, after - 1);
            previous = node.rebind(std::move(next.value), std::move(next.component));
            endInsertRows();
        } else {
            previous = node.rebind(std::move(next.value), std::move(next.component));
        }
        if (hasRows) {
            // An array element and an object member differ in their key
            // cells even with the same value.
            const bool kindChanged = previous.kind() != node.value().kind();
            const bool objects = previous.isObject() && node.value().isObject();
            const JSONTreeNode was(std::nullopt, previous, {});
            const int kept = std::min(before, after);
            int changedFrom = -1;
            for (int row = 0; row <= kept; ++row) {
                bool changed = false;
                if (row < kept) {
                    const auto at = static_cast<std::size_t>(row);
                    changed = kindChanged || !sameBytes(*was.childValue(row), *node.childValue(row), compared) ||
                              (objects && previous.members()[at].key.view() != node.value().members()[at].key.view());
                }
                if (changed && changedFrom < 0) changedFrom = row;
                if (!changed && changedFrom >= 0) {
                    emit dataChanged(index(changedFrom, keyColumn, parent), index(row - 1, typeColumn, parent));
                    changedFrom = -1;
                }
            }
        }
        released.push_back(std::move(previous));
        node.forEachBuiltChild([&](JSONTreeNode& child) {
            const std::int64_t position = child.path().back();
            pending.push_back({&child, *node.childValue(position), node.childComponent(position)});
        });
    }
}

bool JSONOutlineItemModel::updatesInPlace() const {
    if (!tree_ || !tree_->root() || !rootNode_ || !displayRoot_) return false;
    const std::int64_t shown = displayedGeneration_;
    return shown != -1 && shown != tree_->generation() && !tree_->wantsDefaultExpansion() &&
           displayRoot_->path() == tree_->zoomPath();
}

std::vector<JSONIndexPath> JSONOutlineItemModel::rowsToClose() const {
    std::vector<JSONIndexPath> paths;
    if (!updatesInPlace()) return paths;
    const JSONValue& root = *tree_->root();
    for (const JSONIndexPath& path : expanded_) {
        const std::optional<JSONValue> found = root.value(path);
        if (found && !found->isContainer() && index(path).isValid()) paths.push_back(path);
    }
    std::sort(paths.begin(), paths.end(), expansionOrder);
    return paths;
}

JSONOutlineItemModel::ReloadPlan JSONOutlineItemModel::reload() {
    ReloadPlan plan;
    if (!tree_) return plan;
    const std::int64_t shown = displayedGeneration_;
    const std::int64_t current = tree_->generation();
    const std::optional<JSONValue>& root = tree_->root();

    // A new document under the zoom root shown now keeps the rows: after
    // each keystroke a reset would have the view lay out every row of the
    // shown levels again (an array of many thousands is as many rows).
    if (updatesInPlace()) {
        std::vector<JSONValue> released;
        refreshInPlace(*root, released);
        displayedGeneration_ = current;
        // The values the nodes held can be the last hold on the previous
        // document, which takes milliseconds to free.
        releaseOnPool(std::move(released));
        plan.incremental = true;
        // The view keeps its open rows (an emptied container's too), so the
        // plan opens nothing: expanding every kept row again would cost a
        // search of the view's rows each. The kept paths are those that
        // still name containers, as after a rebuild.
        std::erase_if(expanded_, [&](const JSONIndexPath& path) {
            const std::optional<JSONValue> found = root->value(path);
            return !found || !found->isContainer();
        });
        if (const std::optional<JSONIndexPath>& selected = tree_->selectedPath()) plan.selection = revealPlan(*selected);
        return plan;
    }

    beginResetModel();
    // The nodes of the document shown before are freed off the GUI thread
    // once the reset is over: they hold the previous document.
    std::unique_ptr<JSONTreeNode> replaced;
    if (shown != current) {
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

    if (!root || !displayRoot_) {
        expanded_.clear();
        return plan;
    }
    if (shown == current || (shown != -1 && !tree_->wantsDefaultExpansion())) {
        Restored restored = restoreExpansion(expanded_, *root, displayRoot_->path(), *displayRoot_);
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

#include "moc_JSONOutlineItemModel.cpp"
