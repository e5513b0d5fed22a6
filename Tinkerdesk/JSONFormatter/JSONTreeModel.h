#pragma once
// The tree browser's model: the document on screen (or the last valid one,
// marked stale, once the input stopped parsing), the zoom root with the
// history of earlier ones, the selection, and the find query with its hits
// and the hit last stepped to. The formatter screen owns one and feeds it
// every new document; the tree pane, its bars and the outline read and drive
// it. The model tells the outline what to do through a JSONOutlineDriver.
//
// Every node is named by an index path: the child positions from the document
// root (an object member by its position in document order, never by its key;
// an array element by its index; the empty path is the root). Paths compare
// element by element with a proper prefix first, which is document order, so
// std::vector's own ordering is the order used here.
//
// GUI thread only. The find search runs on the tool computation pool over a
// copy of the document; only the newest search is ever applied.

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/JSON/JSONTree.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

class LiveComputePool;
class LiveComputeTask;

using JSONIndexPath = std::vector<std::int64_t>;

struct JSONIndexPathHash {
    std::size_t operator()(const JSONIndexPath& path) const noexcept;
};
using JSONIndexPathSet = std::unordered_set<JSONIndexPath, JSONIndexPathHash>;

// Whether path begins with every entry of prefix (a path starts with itself).
bool startsWith(const JSONIndexPath& path, const JSONIndexPath& prefix) noexcept;

// What a copy from the tree takes.
enum class JSONTreeCopyKind : std::uint8_t { path, value, key };

// How the model drives the outline. The outline's coordinator implements it
// and registers itself with setDriver; the model holds it weakly.
class JSONOutlineDriver {
public:
    virtual ~JSONOutlineDriver() = default;

    // Brings the outline in line with the model: takes a new generation in
    // (in place when the zoom root stayed, else by rebuilding its nodes),
    // shows zoomPath as the root, restores expansion and re-selects
    // selectedPath.
    virtual void reload() = 0;
    // Redraws the visible rows (the hit highlighting changed).
    virtual void refreshVisibleRows() = 0;
    // A non-empty path: expands its ancestors below the zoom root, selects its
    // row and scrolls to it. The empty path: clears the selection and scrolls
    // to the first row when there is one.
    virtual void reveal(const JSONIndexPath& path) = 0;
    virtual void expandAll() = 0;
    virtual void collapseAll() = 0;
    // Gives the outline the keyboard focus.
    virtual void focusOutline() = 0;
};

class JSONTreeModel final : public QObject {
    Q_OBJECT

public:
    // Documents with more nodes than this wait searchTypingDelay before a
    // search started by typing runs.
    static constexpr std::int64_t searchDelayNodeCount = 20000;
    static constexpr std::chrono::milliseconds searchTypingDelay{150};
    static constexpr std::int64_t searchMaxHits = JSONTreeSearch::defaultMaxHits;

    explicit JSONTreeModel(QObject* parent = nullptr);
    // Searches on the given pool with the given typing delay (tests).
    JSONTreeModel(LiveComputePool& pool, std::chrono::milliseconds typingDelay, QObject* parent = nullptr);
    ~JSONTreeModel() override;

    // --- State

    // The document shown; nullopt when there is none.
    const std::optional<JSONValue>& root() const { return root_; }
    // root is the last valid document, kept after the input became invalid.
    bool isStale() const { return isStale_; }
    std::int64_t nodeCount() const { return nodeCount_; }
    // Moves on every rebuild; the outline rebuilds its nodes only when it
    // differs from the generation it last showed.
    std::int64_t generation() const { return generation_; }
    // The outline applies its default expansion at the next rebuild.
    bool wantsDefaultExpansion() const { return wantsDefaultExpansion_; }

    // The node shown as the outline's root; empty for the whole document.
    const JSONIndexPath& zoomPath() const { return zoomPath_; }
    // Earlier zoom paths, most recent last.
    const std::vector<JSONIndexPath>& zoomHistory() const { return zoomHistory_; }
    // nullopt when nothing is selected.
    const std::optional<JSONIndexPath>& selectedPath() const { return selectedPath_; }

    const QString& query() const { return query_; }
    // A different query restarts the search (held back while typing in a
    // large document); the same query does nothing.
    void setQuery(const QString& query);
    // Hits in document order.
    const std::vector<JSONTreeHit>& hits() const { return hits_; }
    // The search stopped at searchMaxHits.
    bool hitsTruncated() const { return hitsTruncated_; }
    // Position in hits of the hit last stepped to.
    std::optional<std::int64_t> currentHit() const { return currentHit_; }
    // A search is scheduled or running.
    bool searching() const { return searching_; }
    // The paths of all hits, for highlighting rows.
    const JSONIndexPathSet& hitPaths() const { return hitPaths_; }
    bool isHit(const JSONIndexPath& path) const { return hitPaths_.contains(path); }
    // Each increment asks the pane to open the find bar and focus its field.
    std::int64_t findFocusRequest() const { return findFocusRequest_; }
    void requestFindFocus();

    // The find bar's counter: "Searching…", "No matches", "1 match",
    // "12 matches", "3 of 12", "10000+ matches".
    QString findStatus() const;

    // --- Driver

    // Registers the outline's coordinator; the model forgets it when the
    // coordinator is destroyed. Pass nullptr to unregister.
    template <class Driver>
        requires std::derived_from<Driver, QObject> && std::derived_from<Driver, JSONOutlineDriver>
    void setDriver(Driver* driver) {
        driverObject_ = driver;
        driver_ = driver;
    }
    void setDriver(std::nullptr_t) {
        driverObject_ = nullptr;
        driver_ = nullptr;
    }
    // The registered driver while it is alive, else nullptr.
    JSONOutlineDriver* driver() const { return driverObject_ ? driver_ : nullptr; }

    // --- Operations

    // Feeds the output the screen shows. keepLastValid (the output carries an
    // error) with no value keeps the current document, marked stale; no value
    // otherwise empties the model. Every other call is a rebuild: the
    // generation moves, a zoom or selection that no longer resolves is
    // dropped, the outline reloads and the query runs at once on the new
    // document.
    void update(std::optional<JSONValue> value, std::int64_t nodeCount, bool keepLastValid);

    // Zooms into the container at path (the selection when nullopt); the
    // root, scalars, missing nodes and the current zoom change nothing.
    void zoomInto(const std::optional<JSONIndexPath>& path = std::nullopt);
    // Back to the previous zoom root (the document root when that is not an
    // ancestor of the current one).
    void zoomOut();
    // Back to target, when it is the document root or a proper ancestor of
    // the zoom root.
    void zoomOutTo(const JSONIndexPath& target);
    // path lies strictly below the zoom root.
    bool isInsideZoom(const JSONIndexPath& path) const;

    // Selects path (leaving a zoom it is outside of), reveals it and focuses
    // the outline. The empty path clears the selection.
    void selectAndReveal(const JSONIndexPath& path);
    // The outline's selection changed (not during its own reloads).
    void outlineSelectionChanged(const std::optional<JSONIndexPath>& path);

    // Copies the path, value or key at path and returns the note to show:
    // "Copied path", "Copied value", "Copied key", or empty when nothing was
    // copied.
    QString copy(JSONTreeCopyKind kind, const JSONIndexPath& path, JSONPathNotation notation);
    // The texts copy() puts on the clipboard; nullopt for a value that does
    // not resolve.
    std::string pathText(const JSONIndexPath& path, JSONPathNotation notation) const;
    std::optional<std::string> valueText(const JSONIndexPath& path) const;
    std::string keyText(const JSONIndexPath& path) const;

    // Restarts the search of the current query: at once when immediate or the
    // document is small, else after the typing delay.
    void scheduleSearch(bool immediate);
    void applySearchResult(std::vector<JSONTreeHit> hits, bool truncated);
    // Steps to the next hit (the previous one when backward), wrapping
    // around, and selects and reveals it without focusing the outline.
    void stepHit(bool backward);

signals:
    void changed();

private:
    // Leaves the zoom: empties zoomPath and its history and reloads.
    void leaveZoom();
    void reloadDriver();
    void revealDriver(const JSONIndexPath& path);
    bool resolvesToContainer(const JSONIndexPath& path) const;

    std::optional<JSONValue> root_;
    bool isStale_ = false;
    std::int64_t nodeCount_ = 0;
    std::int64_t generation_ = 0;
    bool wantsDefaultExpansion_ = true;
    JSONIndexPath zoomPath_;
    std::vector<JSONIndexPath> zoomHistory_;
    std::optional<JSONIndexPath> selectedPath_;
    QString query_;
    std::vector<JSONTreeHit> hits_;
    bool hitsTruncated_ = false;
    std::optional<std::int64_t> currentHit_;
    bool searching_ = false;
    JSONIndexPathSet hitPaths_;
    std::int64_t findFocusRequest_ = 0;

    std::unique_ptr<LiveComputeTask> searchTask_;
    QPointer<QObject> driverObject_;
    JSONOutlineDriver* driver_ = nullptr;
};

}  // namespace tinkerdesk
