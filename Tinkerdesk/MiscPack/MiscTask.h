#pragma once
// The Misc pack's one keyed background run, shared by the screens whose
// engines take long on large input (the version check, the Unicode search).
// A run is identified by a key (a plain value of everything its compute
// reads); asking for the key the current run already has starts nothing,
// and a new key supersedes the current run. The timing rule is the live
// computation's: a size measure above 32,000 waits 150 ms first, and the
// "working" flag is raised for exactly those runs. The compute runs on the
// tool computation pool over its own copy of the key; only the newest run
// delivers, on the GUI thread.

#include <QObject>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

// One run through task: working(size > 32,000) at once when given; then the
// compute of the key on the pool (after the quiet period for a large size);
// when the run is still the newest, into(value) and then working(false). A
// superseded run touches neither. A compute that takes a cancellation token
// as its second argument sees it cancelled once the run is superseded.
template <class Key, class Compute, class Into>
void runMiscTask(LiveComputeTask& task, Key key, std::size_t size, std::function<void(bool)> working, Into into,
                 Compute compute) {
    if (working) working(liveComputeWaits(size));
    if constexpr (std::invocable<Compute&, const Key&, const CancellationToken&>) {
        using Value = std::decay_t<std::invoke_result_t<Compute&, const Key&, const CancellationToken&>>;
        task.run(
            size,
            [key = std::move(key), compute = std::move(compute)](const CancellationToken& token) mutable {
                return compute(key, token);
            },
            [into = std::move(into), working = std::move(working)](Value value) mutable {
                into(std::move(value));
                if (working) working(false);
            });
    } else {
        using Value = std::decay_t<std::invoke_result_t<Compute&, const Key&>>;
        task.run(
            size, [key = std::move(key), compute = std::move(compute)]() mutable { return compute(key); },
            [into = std::move(into), working = std::move(working)](Value value) mutable {
                into(std::move(value));
                if (working) working(false);
            });
    }
}

// A screen's keyed runner: it owns the task and remembers the key of the
// current run, so the screen asks on every refresh and only a changed key
// starts a run. Destroying it (with its screen) drops whatever is running.
template <std::equality_comparable Key>
class MiscKeyedRunner final {
public:
    MiscKeyedRunner() = default;
    // Runs on the given pool with another quiet period (tests).
    MiscKeyedRunner(LiveComputePool& pool, std::chrono::milliseconds quietPeriod) : task_(pool, quietPeriod) {}

    // True when a run was started.
    template <class Compute, class Into>
    bool request(Key key, std::size_t size, std::function<void(bool)> working, Into into, Compute compute) {
        if (key_ && *key_ == key) return false;
        key_ = key;
        runMiscTask(task_, std::move(key), size, std::move(working), std::move(into), std::move(compute));
        return true;
    }

    // Forgets the key, so the next request runs whatever it asks for.
    void reset() {
        key_.reset();
        task_.cancel();
    }

    const std::optional<Key>& key() const { return key_; }
    const LiveComputeTask& task() const { return task_; }
    LiveComputeTask& task() { return task_; }

private:
    LiveComputeTask task_;
    std::optional<Key> key_;
};

}  // namespace tinkerdesk
