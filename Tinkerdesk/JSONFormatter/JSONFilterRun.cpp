#include "Tinkerdesk/JSONFormatter/JSONFilterRun.h"

#include <utility>

#include "Tinkerdesk/JSONFormatter/JSONTreeModel.h"
#include "TinkerdeskKit/JQ/JQ.h"

namespace tinkerdesk {

JSONFilterRun::JSONFilterRun(JSONState& state, JSONTreeModel* tree, QObject* parent)
    : JSONFilterRun(state, tree, LiveComputePool::shared(), largeDocumentWait, parent) {}

JSONFilterRun::JSONFilterRun(JSONState& state, JSONTreeModel* tree, LiveComputePool& pool,
                             std::chrono::milliseconds wait, QObject* parent)
    : QObject(parent), state_(state), tree_(tree), task_(pool, wait, this) {
    wait_.setSingleShot(true);
    wait_.setTimerType(Qt::PreciseTimer);
    wait_.setInterval(wait);
    connect(&wait_, &QTimer::timeout, this, [this] {
        if (!waiting_) return;
        waiting_ = false;
        setFiltering(true);
        runEngine();
    });
    connect(&state_, &JSONState::outputChanged, this, [this] { outputChanged(); });
    connect(&state_, &JSONState::changed, this, [this] { stateChanged(); });
    filterActive_ = state_.filterActive();
    key_ = state_.filterKey();
    start();
}

JSONFilterRun::~JSONFilterRun() {
    wait_.stop();
    task_.cancel();
}

void JSONFilterRun::stateChanged() {
    // Turning the filter off shows the formatted document again; turning it
    // on leaves the tree to the run that the new key starts.
    const bool active = state_.filterActive();
    if (active != filterActive_) {
        filterActive_ = active;
        if (!active) refreshTree();
    }
    JSONState::FilterKey key = state_.filterKey();
    if (key_ && *key_ == key) return;
    key_ = std::move(key);
    start();
}

void JSONFilterRun::outputChanged() {
    // With a filter in force the new generation restarts the run, whose end
    // refreshes the tree; otherwise the tree follows the formatted result,
    // keeping the last valid document while the input does not parse.
    if (state_.filterActive()) return;
    const JSONFormatResult& output = state_.output();
    updateTree(output.value, output.nodeCount, output.error.has_value());
}

void JSONFilterRun::start() {
    wait_.stop();
    waiting_ = false;
    task_.cancel();
    document_.reset();
    if (!state_.filterActive()) {
        setFiltering(false);
        state_.clearFilterResult();
        return;
    }
    generation_ = state_.outputGeneration();
    request_ = state_.filterRequest();
    document_ = state_.output().value;
    if (state_.output().nodeCount >= largeNodeCount) {
        // A key change during the wait stops the timer: no engine work at all.
        waiting_ = true;
        wait_.start();
        return;
    }
    runEngine();
}

void JSONFilterRun::runEngine() {
    if (!document_) return;
    // The wait is already behind us (or not needed), so the task must not
    // add its own: the size measure 0 runs at once.
    task_.run(
        0,
        [request = request_, document = *document_](const CancellationToken& token) {
            // The output is converted here too: a result of megabytes would
            // otherwise be converted on the GUI thread when it is shown.
            return JSONState::Filtered(JSONFilter::apply(request, document, JQLimits::live, &token));
        },
        [this](JSONState::Filtered filtered) { deliver(std::move(filtered)); });
}

void JSONFilterRun::deliver(JSONState::Filtered filtered) {
    // Only the current run's outcome arrives here: the task drops those of
    // superseded runs.
    setFiltering(false);
    if (std::optional<std::string> error = std::move(filtered.outcome.error)) {
        // The last result stays beside the error only while it belongs to
        // the same document; a result of an earlier document would show data
        // that is no longer there.
        if (state_.filteredGeneration() != generation_)
            state_.setFilterResult(JSONFilterOutcome{}, std::move(error), generation_);
        else if (state_.filtered())
            state_.setFilterResult(
                JSONState::Filtered(*state_.filtered(), state_.filteredText(), state_.filteredTextBytes()),
                std::move(error), generation_);
        else
            state_.setFilterResult(std::nullopt, std::move(error), generation_);
        releaseOnPool(std::move(filtered));
    } else {
        state_.setFilterResult(std::move(filtered), std::nullopt, generation_);
    }
    document_.reset();
    refreshTree();
    emit finished();
}

void JSONFilterRun::refreshTree() {
    if (state_.filterActive() && state_.filtered()) {
        const JSONFilterOutcome& filtered = *state_.filtered();
        updateTree(filtered.value, filtered.nodeCount, false);
        return;
    }
    const JSONFormatResult& output = state_.output();
    updateTree(output.value, output.nodeCount, output.error.has_value());
}

void JSONFilterRun::updateTree(const std::optional<JSONValue>& value, std::int64_t nodeCount, bool keepLastValid) {
    if (tree_) tree_->update(value, nodeCount, keepLastValid);
}

void JSONFilterRun::setFiltering(bool filtering) {
    if (filtering_ == filtering) return;
    filtering_ = filtering;
    emit filteringChanged(filtering);
}

}  // namespace tinkerdesk

#include "moc_JSONFilterRun.cpp"
