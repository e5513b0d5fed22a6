#pragma once
// The item model the JSON outline's tree view shows: the rows under the zoom
// root of a JSONTreeModel's document, built lazily from JSONTreeNodes, in
// three columns (Key, Value, Type). It also keeps the outline's expansion as
// a set of index paths across reloads and works out which rows a reload must
// expand (the default two levels for a new document, or the kept expansion
// filtered against the new one) and which rows a reveal walks through; the
// view applies these plans and reports its own expansions back.
//
// Every QModelIndex points at the JSONTreeNode of its parent row (the display
// root for the top level) and names its row by position, so laying out a
// level of many thousands of rows builds no node: the rows read their
// values through the parent. A new document generation under the same zoom
// root is taken in place: the built nodes are rebound to the values their
// paths name in the new document, a level whose count changed gains or loses
// rows at its end, and every built level reports its rows changed. The rows
// then read as a freshly built model would, while the view keeps its
// layout, expansion, selection and scroll position. A first document, a
// change of zoom root or the end of the document reset the model instead.
// GUI thread only.

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "Tinkerdesk/JSONFormatter/JSONTreeNode.h"

namespace tinkerdesk {

class JSONOutlineItemModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Column : int { keyColumn = 0, valueColumn = 1, typeColumn = 2, columnCount_ = 3 };

    enum Role : int {
        // JSONValueKind of the row's value, as int (the type chip's colour).
        kindRole = Qt::UserRole + 1,
        // The number of members or elements (qint64).
        childCountRole,
        // The row's index path (QList<qint64>).
        pathRole,
        // The row is one of the find hits (bool).
        hitRole,
        // The row is an object member, named by a key; false for array
        // elements (the key column's colour).
        namedByKeyRole,
        // The row's value is a string, number, Boolean or null (bool): such
        // rows highlight the query in the value column and can be previewed.
        scalarRole,
        // Where the find query shows in the cell's display text, as UTF-16
        // start and length pairs flattened into a QList<int>: the key column
        // of a hit, and the value column of a hit on a scalar; empty
        // otherwise.
        highlightRole,
    };

    // The outline's columns: identifier, title, width, minimum and maximum
    // width (0 for none).
    struct ColumnSpec {
        const char* identifier;
        const char* title;
        int width;
        int minimumWidth;
        int maximumWidth;
    };
    static const ColumnSpec& columnSpec(int column);

    // Documents with more nodes than this get no default expansion.
    static constexpr std::int64_t defaultExpansionNodeLimit = 60000;
    // Characters of a value shown in the value column.
    static constexpr std::int64_t previewLength = 200;

    // What revealing a path asks of the view: expand these rows, then select
    // (and scroll to) target when the walk reached it.
    struct RevealPlan {
        std::vector<JSONIndexPath> expand;
        std::optional<JSONIndexPath> target;
    };

    // What a reload asks of the view, in order: clear the selection, expand
    // these rows (parents before children), then walk to the tree model's
    // selection and select it without scrolling.
    struct ReloadPlan {
        bool rebuilt = false;  // a new generation replaced every node
        // The rows were brought up to date in place (no reset): the view's
        // expansion and selection still stand, and expand is empty.
        bool incremental = false;
        std::vector<JSONIndexPath> expand;
        std::optional<RevealPlan> selection;
    };

    explicit JSONOutlineItemModel(JSONTreeModel& tree, QObject* parent = nullptr);
    ~JSONOutlineItemModel() override;

    JSONTreeModel* treeModel() const { return tree_; }

    // Every place query (trimmed of white space) occurs in text ignoring case
    // and diacritics, from the start, each search resuming after the last
    // match: UTF-16 start and length pairs, flattened.
    static QList<int> highlightRanges(const QString& text, const QString& query);

    // --- QAbstractItemModel

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // --- Nodes and paths

    // The node of the whole document, and the node whose children are the
    // top-level rows (the zoom root, or the document's node).
    const JSONTreeNode* rootNode() const { return rootNode_.get(); }
    const JSONTreeNode* displayRoot() const { return displayRoot_; }
    // The tree model generation the nodes were built from; -1 before the
    // first reload.
    std::int64_t displayedGeneration() const { return displayedGeneration_; }

    // The row's node, built when it was not yet.
    const JSONTreeNode* node(const QModelIndex& index) const;
    // The row's node when it has been built, else nullptr.
    const JSONTreeNode* builtNode(const QModelIndex& index) const;
    // The row of an index path in the given column: invalid for a path that
    // is not strictly below the display root or leads nowhere.
    QModelIndex index(const JSONIndexPath& path, int column = keyColumn) const;
    // The index path of a row; nullopt for the invalid index.
    std::optional<JSONIndexPath> path(const QModelIndex& index) const;
    // The depth of a row below the display root (top-level rows are 0).
    int level(const QModelIndex& index) const;

    // --- Reloading and expansion

    // Brings the rows in line with the tree model: the zoom root's children
    // as the top level, updated in place for a new generation under the same
    // zoom root, else new nodes (when the generation moved) and a reset; and
    // the expansion to apply. The kept expansion becomes the plan's paths.
    ReloadPlan reload();
    // The open rows an update in place is about to turn into scalars, for
    // the view to close before reload(): a view cannot close a row once it
    // has no children, and would show it open again if it became a
    // container once more. Empty unless the tree model's generation moved.
    std::vector<JSONIndexPath> rowsToClose() const;

    // The expanded rows' paths, kept across reloads (paths outside the zoom
    // stay until a reload finds they no longer name a container).
    const JSONIndexPathSet& expanded() const { return expanded_; }
    // The view reports its expansions; collapsing keeps the descendants'
    // state, as the view itself does.
    void noteExpanded(const QModelIndex& index);
    void noteCollapsed(const QModelIndex& index);
    void noteExpanded(const JSONIndexPath& path) { expanded_.insert(path); }
    void noteCollapsed(const JSONIndexPath& path) { expanded_.erase(path); }

    // The walk that shows path: every node on the way below the zoom root
    // except the last is expanded; the target is present when the walk
    // reached it.
    RevealPlan revealPlan(const JSONIndexPath& path) const;

    // The default expansion for a display root: its children that have
    // children and, inside those, their children that have children; nothing
    // above defaultExpansionNodeLimit nodes.
    static std::vector<JSONIndexPath> defaultExpansion(const JSONTreeNode& displayRoot, std::int64_t nodeCount);
    // The kept expansion against a new document: the paths that still name
    // an object or array, shortest first (parents before children), and of
    // those the ones strictly below zoom that lead to a node, to expand.
    struct Restored {
        JSONIndexPathSet kept;
        std::vector<JSONIndexPath> expand;
    };
    static Restored restoreExpansion(const JSONIndexPathSet& expanded, const JSONValue& root,
                                     const JSONIndexPath& zoom, const JSONTreeNode& displayRoot);

private:
    // The node whose child the row is (what the index points at).
    const JSONTreeNode* parentNode(const QModelIndex& index) const;
    // The row's value, read through its parent without building its node.
    const JSONValue* rowValue(const QModelIndex& index) const;
    QModelIndex indexOf(const JSONTreeNode* node, int column) const;
    bool isBelowDisplayRoot(const JSONIndexPath& path) const;
    // A new generation under the zoom root shown now: reload() updates the
    // rows in place.
    bool updatesInPlace() const;
    // Rebinds every built node to the new document, emitting the row
    // changes of the levels at or below the display root; the values the
    // nodes held go to released.
    void refreshInPlace(const JSONValue& root, std::vector<JSONValue>& released);

    QPointer<JSONTreeModel> tree_;
    std::unique_ptr<JSONTreeNode> rootNode_;
    const JSONTreeNode* displayRoot_ = nullptr;
    std::int64_t displayedGeneration_ = -1;
    JSONIndexPathSet expanded_;
};

}  // namespace tinkerdesk
