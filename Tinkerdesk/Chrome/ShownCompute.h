#pragma once
// The run of a screen that computes its own result rather than through a
// live tool state: the screen reads a snapshot of everything its engine
// needs, and the run keyed by that snapshot converts it on the computation
// pool and hands the result back to be written into the state. A run starts
// every time the screen is shown (so a screen kept hidden and shown again
// recomputes what it shows) and whenever the state announces a change that
// alters the snapshot; a new run supersedes the one under way, whose result
// is dropped. The working flag follows the live rules: true from the start
// of a run whose size measure is over liveComputeWaitThreshold, false once a
// run delivers. The screen owns the helper; its state must outlive it.

#include <QEvent>
#include <QWidget>

#include <concepts>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

// A result the screen's state replaces or does not take: one of more than
// releaseApartBytes takes milliseconds to free, which happens off the GUI
// thread; a smaller one is freed at once.
inline constexpr std::size_t releaseApartBytes = std::size_t(1) << 16;
template <class T>
void releaseResult(T&& value, std::size_t bytes) {
    if (bytes > releaseApartBytes) releaseOnPool(std::forward<T>(value));
}

template <std::equality_comparable Inputs, class Output>
class ShownCompute final : public LiveComputeBase {
public:
    struct Hooks {
        // Reads the snapshot from the state, on the GUI thread.
        std::function<Inputs()> read;
        // The snapshot's size measure (UTF-8 bytes of the engine's text).
        std::function<std::size_t(const Inputs&)> size;
        // The engine call, on the pool, over a copy of the snapshot.
        std::function<Output(const Inputs&)> compute;
        // Writes a surviving run's result, on the GUI thread.
        std::function<void(Output)> publish;
    };

    ShownCompute(QWidget* screen, Hooks hooks) : LiveComputeBase(screen), hooks_(std::move(hooks)) {
        screen->installEventFilter(this);
    }
    ShownCompute(QWidget* screen, Hooks hooks, LiveComputePool& pool, std::chrono::milliseconds quietPeriod)
        : LiveComputeBase(pool, quietPeriod, screen), hooks_(std::move(hooks)) {
        screen->installEventFilter(this);
    }

    // Connect the state's change announcement here: a change that leaves the
    // snapshot as it was starts nothing.
    void inputsChanged() {
        if (key_ && hooks_.read() == *key_) return;
        start();
    }

    // Starts a run over the current snapshot, superseding any under way.
    void start() {
        Inputs snapshot = hooks_.read();
        const std::size_t size = hooks_.size(snapshot);
        key_ = snapshot;
        setWorking(liveComputeWaits(size));
        task_.run(size, [compute = hooks_.compute, snapshot = std::move(snapshot)] { return compute(snapshot); },
                  [this](Output output) {
                      hooks_.publish(std::move(output));
                      setWorking(false);
                  });
    }

    // The snapshot of the latest run (none before the first).
    const std::optional<Inputs>& key() const { return key_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) start();
        return LiveComputeBase::eventFilter(watched, event);
    }

private:
    Hooks hooks_;
    std::optional<Inputs> key_;
};

}  // namespace tinkerdesk
