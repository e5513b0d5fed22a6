/*
 * Turns new documents, zoom steps, selections and query edits into model state, then informs views
 * through changed() and the outline through the registered driver. Nodes are named by position, so
 * update() tests the zoom and the selection against the new tree and drops what no longer
 * resolves. State is written before changed() is emitted, since connected slots may read the model
 * back at once. Query edits and new documents meet in scheduleSearch(), which cancels the earlier
 * search, gives the pool its own copy of the document and ends in applySearchResult(). stepHit()
 * relies on the hits being in document order.
 */
#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "Tinkerdesk/Foundation/Pasteboard.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {

std::size_t JSONIndexPathHash::operator()(const JSONIndexPath& path) const noexcept {
    // FNV-1a over the entries: paths are short and their entries small.
    std::size_t hash = 14695981039346656037ULL;
    for (const std::int64_t entry : path) {
        hash ^= static_cast<std::size_t>(entry) + 0x9E3779B97F4A7C15ULL;
        hash *= 1099511628211ULL;
    }
    return hash ^ path.size();
}

// The size test has to come first: std::equal reads prefix.size() entries from path and would run
// past the end of a shorter one. {2,0,5} starts with {2,0}, and every path starts with the empty
// one.
bool startsWith(const JSONIndexPath& path, const JSONIndexPath& prefix) noexcept {
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

namespace {

// White space and line breaks at both ends, Unicode's included.
QString trimmedQuery(const QString& query) { return query.trimmed(); }

}  // namespace

JSONTreeModel::JSONTreeModel(QObject* parent)
    : QObject(parent), searchTask_(std::make_unique<LiveComputeTask>()) {}

JSONTreeModel::JSONTreeModel(LiveComputePool& pool, std::chrono::milliseconds typingDelay, QObject* parent)
    : QObject(parent), searchTask_(std::make_unique<LiveComputeTask>(pool, typingDelay)) {}

// Defaulted here and not in the header, where LiveComputeTask is just declared: unique_ptr needs
// the complete type to delete it.
JSONTreeModel::~JSONTreeModel() = default;

// --- State

void JSONTreeModel::setQuery(const QString& query) {
    if (query == query_) return;
    query_ = query;
    emit changed();
    scheduleSearch(false);
}

void JSONTreeModel::requestFindFocus() {
    // A counter and not a flag, so a second request is still a visible change when the first was
    // never reset.
    ++findFocusRequest_;
    emit changed();
}

QString JSONTreeModel::findStatus() const {
    // Tested before the hits, which still belong to the previous search while a new one is
    // pending.
    if (searching_) return QStringLiteral("Searching…");
    if (hits_.empty()) return QStringLiteral("No matches");
    QString count = QString::number(hits_.size());
    if (hitsTruncated_) count += QLatin1Char('+');
    if (!currentHit_) {
        if (hits_.size() == 1) return QStringLiteral("1 match");
        return count + QStringLiteral(" matches");
    }
    // currentHit_ counts from 0 and the text from 1: position 2 among 12 hits reads "3 of 12".
    return QString::number(*currentHit_ + 1) + QStringLiteral(" of ") + count;
}

// --- Driver calls

void JSONTreeModel::reloadDriver() {
    if (JSONOutlineDriver* d = driver()) d->reload();
}

void JSONTreeModel::revealDriver(const JSONIndexPath& path) {
    if (JSONOutlineDriver* d = driver()) d->reveal(path);
}

bool JSONTreeModel::resolvesToContainer(const JSONIndexPath& path) const {
    if (!root_) return false;
    const std::optional<JSONValue> node = root_->value(path);
    return node && node->isContainer();
}

// Does not emit changed(): the callers go on to set the new selection and then emit once for both.
void JSONTreeModel::leaveZoom() {
    zoomPath_.clear();
    zoomHistory_.clear();
    reloadDriver();
}

// --- Document

void JSONTreeModel::update(std::optional<JSONValue> value, std::int64_t nodeCount, bool keepLastValid) {
    // A replaced document is freed off the GUI thread: it can hold millions
    // of nodes, and a new one arrives with every keystroke.
    if (value) {
        // Has to be read before the exchange below fills root_. It is true just for a document
        // that follows an empty model, so later edits leave the user's expansion alone.
        wantsDefaultExpansion_ = !root_.has_value();
        releaseOnPool(std::exchange(root_, std::move(value)));
        nodeCount_ = nodeCount;
        isStale_ = false;
    } else if (keepLastValid && root_) {
        // The input stopped parsing: the last good tree stays on screen as it
        // was, zoom, selection and hits included.
        isStale_ = true;
        // Returns before the generation moves, so there is no reload and no new search for a tree
        // that did not change.
        emit changed();
        return;
    } else {
        if (root_) releaseOnPool(std::exchange(root_, std::nullopt));
        nodeCount_ = 0;
        isStale_ = false;
        wantsDefaultExpansion_ = true;
    }
    // Moves before reloadDriver(), because the outline compares generations to decide whether it
    // has to take in a new tree.
    ++generation_;
    // The test is by position, not by key: zoom {2} survives as long as the third child is a
    // container, even if it now has another name. The selection below may also rest on a scalar,
    // so there it is enough that the path resolves.
    if (!zoomPath_.empty() && !resolvesToContainer(zoomPath_)) {
        zoomPath_.clear();
        zoomHistory_.clear();
    }
    if (selectedPath_ && (!root_ || !root_->value(*selectedPath_))) selectedPath_.reset();
    emit changed();
    reloadDriver();
    scheduleSearch(true);
}

// --- Zoom

void JSONTreeModel::zoomInto(const std::optional<JSONIndexPath>& path) {
    // Binds to one of the two optionals without copying the path.
    const std::optional<JSONIndexPath>& target = path ? path : selectedPath_;
    if (!target || target->empty()) return;
    if (!resolvesToContainer(*target)) return;
    if (*target == zoomPath_) return;
    // The whole document is recorded too, as the empty path: zooming into {2} and then {2,0}
    // leaves the history as {}, {2}.
    zoomHistory_.push_back(zoomPath_);
    zoomPath_ = *target;
    emit changed();
    reloadDriver();
}

void JSONTreeModel::zoomOut() {
    if (zoomPath_.empty()) return;
    JSONIndexPath previous;
    if (!zoomHistory_.empty()) {
        previous = std::move(zoomHistory_.back());
        zoomHistory_.pop_back();
    }
    // zoomInto() accepts any container, so the previous zoom need not be an ancestor. Going from
    // {1} straight to {2} and then out gives the whole document, not {1}.
    if (!startsWith(zoomPath_, previous)) previous.clear();
    zoomPath_ = std::move(previous);
    emit changed();
    reloadDriver();
    if (selectedPath_) revealDriver(*selectedPath_);
}

void JSONTreeModel::zoomOutTo(const JSONIndexPath& target) {
    if (!startsWith(zoomPath_, target) || zoomPath_ == target) return;
    // Keeps just the proper ancestors of target, so that a later zoomOut() still moves upwards.
    // With history {}, {2}, {2,0} and target {2}, only {} remains; an empty target clears the
    // history.
    std::erase_if(zoomHistory_, [&](const JSONIndexPath& entry) {
        return !(entry.size() < target.size() && startsWith(target, entry));
    });
    zoomPath_ = target;
    emit changed();
    reloadDriver();
    if (selectedPath_) revealDriver(*selectedPath_);
}

bool JSONTreeModel::isInsideZoom(const JSONIndexPath& path) const {
    // Strictly longer, because the zoom root itself has no row beneath itself: with zoom {2},
    // {2,0} is inside and {2} is not.
    return path.size() > zoomPath_.size() && startsWith(path, zoomPath_);
}

// --- Selection

void JSONTreeModel::selectAndReveal(const JSONIndexPath& path) {
    // The zoom has to go before the reveal, which expands ancestors below the zoom root and could
    // not reach a row outside it. Without a zoom the empty path also counts as not inside, hence
    // the second test.
    if (!isInsideZoom(path) && !zoomPath_.empty()) leaveZoom();
    if (path.empty()) selectedPath_.reset();
    else selectedPath_ = path;
    emit changed();
    revealDriver(path);
    if (JSONOutlineDriver* d = driver()) d->focusOutline();
}

void JSONTreeModel::outlineSelectionChanged(const std::optional<JSONIndexPath>& path) {
    // A report of the path the model already holds ends here. stepHit() stores its path before
    // revealing it, so such an echo does not clear currentHit_.
    if (path == selectedPath_) return;
    selectedPath_ = path;
    if (currentHit_ && *currentHit_ >= 0 && *currentHit_ < static_cast<std::int64_t>(hits_.size())) {
        const JSONTreeHit& hit = hits_[static_cast<std::size_t>(*currentHit_)];
        // The position in the hits lasts only while the selection rests on that hit; afterwards
        // stepHit() starts from the selection.
        if (!path || *path != hit.indexPath) currentHit_.reset();
    } else {
        currentHit_.reset();
    }
    emit changed();
}

// --- Copying

std::string JSONTreeModel::pathText(const JSONIndexPath& path, JSONPathNotation notation) const {
    // Stays empty without a document or for a path that does not resolve, and is then formatted
    // like the path of the root.
    JSONPath components;
    if (root_) {
        if (std::optional<JSONPath> found = root_->components(path)) components = std::move(*found);
    }
    return format(notation, components);
}

std::optional<std::string> JSONTreeModel::valueText(const JSONIndexPath& path) const {
    if (!root_) return std::nullopt;
    const std::optional<JSONValue> node = root_->value(path);
    if (!node) return std::nullopt;
    // A string is copied as its bare text, without quotes or escapes; other values are serialized
    // as JSON.
    if (const std::optional<std::string_view> text = node->stringValue()) return std::string(*text);
    return JSONTool::serialize(*node, true, JSONIndent::twoSpaces, false);
}

std::string JSONTreeModel::keyText(const JSONIndexPath& path) const {
    std::optional<JSONPath> components;
    if (root_) components = root_->components(path);
    // The root has no name, so it gives "$", as does a path that does not resolve. An array
    // element gives its index: the third one yields "2".
    if (!components || components->empty()) return "$";
    const JSONPathComponent& last = components->back();
    if (last.isKey()) return last.keyValue();
    return std::to_string(last.indexValue());
}

QString JSONTreeModel::copy(JSONTreeCopyKind kind, const JSONIndexPath& path, JSONPathNotation notation) {
    std::string text;
    QString note;
    switch (kind) {
    case JSONTreeCopyKind::path:
        text = pathText(path, notation);
        note = QStringLiteral("Copied path");
        break;
    case JSONTreeCopyKind::value: {
        std::optional<std::string> value = valueText(path);
        if (!value) return {};
        text = std::move(*value);
        note = QStringLiteral("Copied value");
        break;
    }
    case JSONTreeCopyKind::key:
        text = keyText(path);
        note = QStringLiteral("Copied key");
        break;
    }
    const QString copied = QString::fromStdString(text);
    // A copy the clipboard did not take shows no note: the user would
    // otherwise paste something else believing it was this.
    if (!Pasteboard::copy(copied, Pasteboard::isSensitive(copied), false)) return {};
    return note;
}

// --- Find

void JSONTreeModel::scheduleSearch(bool immediate) {
    // Cancelled before the early return too, so that an older search cannot bring back hits after
    // the query was emptied.
    searchTask_->cancel();
    const QString trimmed = trimmedQuery(query_);
    if (!root_ || trimmed.isEmpty()) {
        // Cleared before applySearchResult() emits changed(), or findStatus() would still report a
        // search to the slots.
        searching_ = false;
        applySearchResult({}, false);
        return;
    }
    searching_ = true;
    emit changed();
    // Exactly 20000 nodes still run at once; 20001 wait, and only when the call came from typing.
    const bool waits = !immediate && nodeCount_ > searchDelayNodeCount;
    // The task's timing rule is a size threshold: a size above it waits for
    // the quiet period, a size of 0 runs at once.
    const std::size_t size = waits ? liveComputeWaitThreshold + 1 : 0;
    // The job captures its own query text and document, so it reads no member of the model while
    // the GUI thread replaces them.
    searchTask_->run(
        size,
        [query = trimmed.toStdString(), document = *root_] {
            return JSONTreeSearch::search(query, document, searchMaxHits);
        },
        [self = QPointer<JSONTreeModel>(this)](JSONTreeSearchResult result) {
            // The model may have been destroyed while the search ran; the QPointer is null then.
            if (!self) return;
            self->searching_ = false;
            self->applySearchResult(std::move(result.hits), result.truncated);
        });
}

void JSONTreeModel::applySearchResult(std::vector<JSONTreeHit> hits, bool truncated) {
    // No hits before and none now leaves every row's highlighting as it
    // was: a search of an empty query runs with every new document, and
    // repainting the whole outline for it would cost each keystroke a frame.
    const bool highlightingChanged = !hits_.empty() || !hits.empty();
    hits_ = std::move(hits);
    hitsTruncated_ = truncated;
    hitPaths_.clear();
    hitPaths_.reserve(hits_.size());
    for (const JSONTreeHit& hit : hits_) hitPaths_.insert(hit.indexPath);
    // The old position pointed into the replaced list and would name an unrelated hit in the new
    // one.
    currentHit_.reset();
    emit changed();
    if (!highlightingChanged) return;
    if (JSONOutlineDriver* d = driver()) d->refreshVisibleRows();
}

void JSONTreeModel::stepHit(bool backward) {
    if (hits_.empty()) return;
    const auto n = static_cast<std::int64_t>(hits_.size());
    std::int64_t target = 0;
    if (currentHit_) {
        // Adding n keeps the left side from going negative, where % would give a negative result:
        // from 0 among 12 hits, backward gives (0 + 12 - 1) % 12 = 11, and forward from 11 gives
        // 0.
        target = backward ? (*currentHit_ + n - 1) % n : (*currentHit_ + 1) % n;
    } else if (selectedPath_) {
        const JSONIndexPath& selection = *selectedPath_;
        if (backward) {
            // The last hit strictly before the selection, in document order.
            const auto it = std::lower_bound(hits_.begin(), hits_.end(), selection,
                                             [](const JSONTreeHit& hit, const JSONIndexPath& p) { return hit.indexPath < p; });
            // With hits {0}, {2}, {5} and selection {2}, lower_bound stops at 1 and the target is
            // 0. From {0} nothing lies before, so it wraps to 2.
            target = it == hits_.begin() ? n - 1 : static_cast<std::int64_t>(it - hits_.begin()) - 1;
        } else {
            // The first hit at the selection or after it.
            const auto it = std::lower_bound(hits_.begin(), hits_.end(), selection,
                                             [](const JSONTreeHit& hit, const JSONIndexPath& p) { return hit.indexPath < p; });
            // With the same hits, selection {2} gives 1, the selected hit itself, and {6} lies
            // past the end and wraps to 0.
            target = it == hits_.end() ? 0 : static_cast<std::int64_t>(it - hits_.begin());
        }
    } else {
        target = backward ? n - 1 : 0;
    }
    currentHit_ = target;
    // A copy, so the path stays valid for the reveal even if a slot on changed() replaces the
    // hits.
    const JSONIndexPath path = hits_[static_cast<std::size_t>(target)].indexPath;
    // The search covers the whole document, so a hit can lie outside the zoom.
    if (!isInsideZoom(path) && !zoomPath_.empty()) leaveZoom();
    selectedPath_ = path;
    emit changed();
    revealDriver(path);
}

}  // namespace tinkerdesk

#include "moc_JSONTreeModel.cpp"
