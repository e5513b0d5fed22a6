#pragma once
// The item model the JSON outline's tree view shows: the rows under the zoom
// root of a JSONTreeModel's document, built lazily from JSONTreeNodes, in
// three columns (Key, Value, Type). It also keeps the outline's expansion as
// a set of index paths across reloads and works out which rows a reload must
// expand (the default two levels for a new document, or the kept expansion
// filtered against the new one) and which rows a reveal walks through; the
// view applies these plans and reports its own expansions back.
//
// Every QModelIndex points at a JSONTreeNode owned here; a reload that starts
// a new document generation replaces the whole tree of nodes, between
// beginResetModel and endResetModel. GUI thread only.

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

    // MARK: QAbstractItemModel

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // MARK: Nodes and paths

    // The node of the whole document, and the node whose children are the
    // top-level rows (the zoom root, or the document's node).
    const JSONTreeNode* rootNode() const { return rootNode_.get(); }
    const JSONTreeNode* displayRoot() const { return displayRoot_; }
    // The tree model generation the nodes were built from; -1 before the
    // first reload.
    std::int64_t displayedGeneration() const { return displayedGeneration_; }

    const JSONTreeNode* node(const QModelIndex& index) const;
    // The row of an index path in the given column: invalid for a path that
    // is not strictly below the display root or leads nowhere.
    QModelIndex index(const JSONIndexPath& path, int column = keyColumn) const;
    // The index path of a row; nullopt for the invalid index.
    std::optional<JSONIndexPath> path(const QModelIndex& index) const;
    // The depth of a row below the display root (top-level rows are 0).
    int level(const QModelIndex& index) const;

    // MARK: Reloading and expansion

    // Brings the rows in line with the tree model: new nodes when its
    // generation moved, the zoom root's children as the top level (a reset
    // in every case), and the expansion to apply. The kept expansion becomes
    // the plan's paths.
    ReloadPlan reload();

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
    QModelIndex indexOf(const JSONTreeNode* node, int column) const;
    bool isBelowDisplayRoot(const JSONIndexPath& path) const;

    QPointer<JSONTreeModel> tree_;
    std::unique_ptr<JSONTreeNode> rootNode_;
    const JSONTreeNode* displayRoot_ = nullptr;
    std::int64_t displayedGeneration_ = -1;
    JSONIndexPathSet expanded_;
};

}  // namespace tinkerdesk
