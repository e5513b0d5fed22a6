#pragma once
// Reruns one CSV pack tool's engine when the screen's recompute key changes.
// The key holds the document revision (never the text) and the tool's
// options, so an engine runs once per new table or option change; asking
// again with an equal key does nothing. Each run gets a fresh token that the
// next run cancels, inputs above the live threshold wait the quiet period
// first, and only the newest run applies its result (on the GUI thread),
// after which working() goes false.
//
// The screen owns one per engine; destroying it drops the run in progress.

#include <chrono>
#include <concepts>
#include <functional>
#include <optional>
#include <utility>

#include "Tinkerdesk/CSVPack/CSVPackDocument.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"

namespace tinkerdesk {

template <std::equality_comparable Key>
class CSVPackCompute final : public LiveComputeBase {
public:
    explicit CSVPackCompute(QObject* parent = nullptr) : LiveComputeBase(parent) {}
    CSVPackCompute(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent = nullptr)
        : LiveComputeBase(pool, quietPeriod, parent) {}
    ~CSVPackCompute() override { task_.cancel(); }

    // work(const CancellationToken&) runs on the pool over values it has
    // captured; apply(result) runs on the GUI thread for the newest run only.
    template <class Work, class Apply>
        requires std::invocable<Work&, const CancellationToken&>
    void update(const Key& key, std::size_t bytes, Work work, Apply apply) {
        if (key_ && *key_ == key) return;
        key_ = key;
        setWorking(liveComputeWaits(bytes));
        task_.run(bytes, std::move(work), [this, apply = std::move(apply)](auto result) mutable {
            apply(std::move(result));
            setWorking(false);
        });
    }

    // Forgets the key, so the next update runs whatever it is given.
    void invalidate() { key_.reset(); }
    // The next update that starts a run counts its quiet period from then.
    void quietSince(std::chrono::steady_clock::time_point changed) { task_.quietSince(changed); }
    const std::optional<Key>& key() const { return key_; }

private:
    std::optional<Key> key_;
};

// Keeps a CSV pack screen in step: a new table or a change of the screen's
// own choices recomputes and redraws, a run starting or ending redraws. A
// screen whose choices name columns (its state can follow a parse)
// reconciles them with each new parse before anything else sees it. Ends
// with the first recompute and redraw.
template <class State>
void followCSVPackScreen(QObject* screen, CSVPackDocument& doc, State& state, LiveComputeBase* compute,
                         std::function<void()> recompute, std::function<void()> refresh) {
    if constexpr (requires { state.followParse(); })
        QObject::connect(&doc, &CSVPackDocument::revisionChanged, screen, [&state] { state.followParse(); });
    const auto both = [recompute, refresh] {
        recompute();
        refresh();
    };
    QObject::connect(&doc, &CSVPackDocument::changed, screen, both);
    QObject::connect(&state, &State::changed, screen, both);
    QObject::connect(compute, &LiveComputeBase::workingChanged, screen, refresh);
    recompute();
    refresh();
}

}  // namespace tinkerdesk
