#pragma once
// The JSON screen's live filter: reruns the filter bar's JSONPath or jq
// expression over the latest parsed document whenever the document or the
// request changes, writes the outcome into the state's filtered/filterError/
// filteredGeneration, and keeps the tree model showing either the filter
// result or the formatted document.
//
// A run is keyed by the state's filterKey(): a new formatting result (even an
// equal one) or any change of language, expression, raw output, output style,
// indent or key sorting cancels the current run and starts another. A large
// document (largeNodeCount nodes or more) first waits largeDocumentWait, so
// that typing over it costs one engine call, and only then raises filtering();
// smaller ones are filtered at once and never raise it. The engine runs on the
// tool computation pool under JQLimits::live with a token that the next run
// cancels; a superseded run's outcome is dropped. A failed run keeps the last
// good result only when it belongs to the same document.
//
// The screen owns one over its state and its tree model; destroying it
// cancels the run in progress. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <optional>

#include "Tinkerdesk/JSONFormatter/JSONState.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

class JSONTreeModel;

class JSONFilterRun final : public QObject {
    Q_OBJECT

public:
    // A formatting result of this many nodes or more is large.
    static constexpr std::int64_t largeNodeCount = 50'001;
    static constexpr std::chrono::milliseconds largeDocumentWait{150};

    // Starts the first run at once. tree may be nullptr (no tree shown); the
    // state and the tree must outlive the run.
    JSONFilterRun(JSONState& state, JSONTreeModel* tree, QObject* parent = nullptr);
    // The same on another pool and with another wait (tests).
    JSONFilterRun(JSONState& state, JSONTreeModel* tree, LiveComputePool& pool, std::chrono::milliseconds wait,
                  QObject* parent = nullptr);
    ~JSONFilterRun() override;

    // True while a run over a large document has passed its wait and not
    // finished: the filter bar shows it as busy.
    bool filtering() const { return filtering_; }
    // A run is waiting or its engine is computing.
    bool isPending() const { return waiting_ || task_.isPending(); }

    // Brings the tree up to date with what the screen shows: the filter
    // result while a filter is in force and has one, else the formatted
    // document (keeping the last valid tree, marked stale, when the document
    // does not parse).
    void refreshTree();

signals:
    void filteringChanged(bool filtering);
    // A run wrote its outcome into the state (after the tree was refreshed).
    void finished();

private:
    void stateChanged();
    void outputChanged();
    void start();
    void runEngine();
    void deliver(JSONState::Filtered filtered);
    void setFiltering(bool filtering);
    void updateTree(const std::optional<JSONValue>& value, std::int64_t nodeCount, bool keepLastValid);

    JSONState& state_;
    QPointer<JSONTreeModel> tree_;
    LiveComputeTask task_;
    QTimer wait_;
    bool waiting_ = false;
    bool filtering_ = false;
    bool filterActive_ = false;  // the last value the filter-active handler saw
    std::optional<JSONState::FilterKey> key_;
    // The captured snapshot of the current run.
    std::int64_t generation_ = 0;
    JSONFilterRequest request_;
    std::optional<JSONValue> document_;
};

}  // namespace tinkerdesk
