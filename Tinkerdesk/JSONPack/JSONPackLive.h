#pragma once
// How a JSON pack screen computes: the outcome of one engine run, the live
// helper that reruns the engine as the user types, and the wiring of that
// helper to a view and its state. The controls the screens show live in
// Chrome/ (PackOptionsMenu, PackFields, PackIssueList), shared with the
// other packs.
//
// The live helper follows the screen's PackToolState and its own state
// object. Their change signals are gathered until the end of the event-loop
// turn, so a step that changes several things at once (a swap sets the mode
// and then the text) costs one snapshot and one engine run. Texts enter a
// snapshot as a JSONPackText, compared by the owner's revision counter rather
// than by content, and are turned into UTF-8 only inside the run, on the pool.

#include <QObject>
#include <QString>

#include <chrono>
#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Tinkerdesk/Core/PackStates.h"
#include "Tinkerdesk/Foundation/BlankText.h"
#include "Tinkerdesk/LiveCompute/LiveCompute.h"
#include "TinkerdeskKit/JSONPack/JSONPackError.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

// An engine's value, or its failure, or neither (before the first run and
// for a blank input).
template <class Value>
struct JSONPackOutcome {
    std::optional<Value> value;
    std::optional<JSONPackError> error;

    bool isEmpty() const { return !value && !error; }

    friend bool operator==(const JSONPackOutcome&, const JSONPackOutcome&)
        requires std::equality_comparable<Value>
    = default;
};

// A text of a live snapshot: the text itself (shared, not copied) and the
// revision of its owner's counter, which alone decides equality, so a
// keystroke in a megabyte compares two integers on the GUI thread.
struct JSONPackText {
    quint64 revision = 0;
    QString text;

    friend bool operator==(const JSONPackText& a, const JSONPackText& b) { return a.revision == b.revision; }
};

namespace JSONPackLive {

using BlankText::isBlank;

// The shape of a screen's compute over one text: a blank text gives the
// empty outcome without calling run; otherwise run() (answering
// Expected<Value, JSONPackError>) decides it, and any other exception it
// throws becomes an error with its description at line 0, column 0.
template <class Value, class Run>
JSONPackOutcome<Value> outcomeOf(const QString& text, Run&& run) {
    JSONPackOutcome<Value> out;
    if (isBlank(text)) return out;
    try {
        auto result = run();
        if (result) out.value = std::move(*result);
        else out.error = std::move(result).error();
    } catch (const std::exception& failure) {
        out.error = JSONPackError(failure.what());
    }
    return out;
}

// The same with an engine taking the untrimmed text as UTF-8.
template <class Engine>
auto outcome(const QString& text, Engine&& engine) {
    using Result = std::decay_t<std::invoke_result_t<Engine&, std::string_view>>;
    return outcomeOf<typename Result::value_type>(text, [&]() -> Result {
        const QByteArray utf8 = text.toUtf8();
        return engine(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    });
}

// The size measure of a run: the text's UTF-8 byte count up to the live
// threshold, and past it the unit count, which is over it whatever the
// characters: a pasted document is not walked on the GUI thread to learn
// that it waits.
qint64 bytes(const QString& text);

}  // namespace JSONPackLive

// Keeps a JSON pack screen's result following its inputs. The screen makes
// one in its constructor (it then owns it) and tells it which objects to
// follow; the helper takes a snapshot at the end of each event-loop turn in
// which one of them announced a change, and starts a run only when the
// snapshot differs from the last one. Runs follow the live rules: over
// liveComputeWaitThreshold bytes the working flag rises at once and the
// engine waits the quiet period; a run of that size or less clears the flag
// left by a superseded large run; a published result clears it too.
template <class Inputs, class Value>
    requires std::equality_comparable<Inputs> && std::copy_constructible<Inputs>
class JSONPackLiveModifier final : public LiveComputeBase {
public:
    using Snapshot = std::function<Inputs()>;
    using Bytes = std::function<qint64(const Inputs&)>;
    using Compute = std::function<Value(const Inputs&)>;
    using TokenCompute = std::function<Value(const Inputs&, const CancellationToken&)>;
    using Apply = std::function<void(Value)>;

    // compute takes the snapshot, or the snapshot and the run's token (an
    // engine that stops when asked; a superseded run's token is cancelled).
    // The first run starts at once.
    template <class F>
    JSONPackLiveModifier(Snapshot inputs, Bytes bytes, F compute, Apply apply, QObject* parent)
        : LiveComputeBase(parent), inputs_(std::move(inputs)), bytes_(std::move(bytes)),
          compute_(makeCompute(std::move(compute))), apply_(std::move(apply)) {
        start();
    }
    // The same on another pool with another quiet period (tests).
    template <class F>
    JSONPackLiveModifier(Snapshot inputs, Bytes bytes, F compute, Apply apply, LiveComputePool& pool,
                         std::chrono::milliseconds quietPeriod, QObject* parent)
        : LiveComputeBase(pool, quietPeriod, parent), inputs_(std::move(inputs)), bytes_(std::move(bytes)),
          compute_(makeCompute(std::move(compute))), apply_(std::move(apply)) {
        start();
    }

    // Follows an object's change signal.
    template <class Sender, class Signal>
    void follow(Sender* sender, Signal signal) {
        QObject::connect(sender, signal, this, [this] { changeAnnounced(); });
    }

    // Takes the snapshot now instead of at the end of the turn.
    void check() {
        queued_ = false;
        Inputs snapshot = inputs_();
        if (key_ && snapshot == *key_) return;
        start(std::move(snapshot));
    }

    // A change waits for the end of the turn, or a run may still publish.
    bool isPending() const { return queued_ || task_.isPending(); }
    // The snapshot of the latest run.
    const std::optional<Inputs>& key() const { return key_; }
    // Runs started so far.
    quint64 runs() const { return task_.generation(); }

private:
    using AnyCompute = std::variant<Compute, TokenCompute>;

    template <class F>
    static AnyCompute makeCompute(F compute) {
        if constexpr (std::is_invocable_v<F&, const Inputs&, const CancellationToken&>)
            return AnyCompute(std::in_place_index<1>, TokenCompute(std::move(compute)));
        else
            return AnyCompute(std::in_place_index<0>, Compute(std::move(compute)));
    }

    void changeAnnounced() {
        if (queued_) return;
        queued_ = true;
        QMetaObject::invokeMethod(this, [this] { if (queued_) check(); }, Qt::QueuedConnection);
    }

    void start() { start(inputs_()); }

    void start(Inputs snapshot) {
        const qint64 size = bytes_(snapshot);
        const std::size_t measure = size > 0 ? static_cast<std::size_t>(size) : 0;
        key_ = snapshot;
        setWorking(liveComputeWaits(measure));
        auto publish = [this](Value value) {
            apply_(std::move(value));
            setWorking(false);
        };
        if (compute_.index() == 1) {
            task_.run(measure,
                      [compute = std::get<1>(compute_), snapshot = std::move(snapshot)](const CancellationToken& token) {
                          return compute(snapshot, token);
                      },
                      std::move(publish));
        } else {
            task_.run(measure, [compute = std::get<0>(compute_), snapshot = std::move(snapshot)] { return compute(snapshot); },
                      std::move(publish));
        }
    }

    Snapshot inputs_;
    Bytes bytes_;
    AnyCompute compute_;
    Apply apply_;
    std::optional<Inputs> key_;
    bool queued_ = false;
};

namespace JSONPackLive {

// Makes the view's live helper follow the tool's texts and the view's own
// state, and the view refresh when the state or the working flag changes.
template <class View, class State>
void followLive(typename View::Live* live, View* view, PackToolState& io, State& state) {
    live->follow(&io, &PackToolState::changed);
    live->follow(&state, &State::changed);
    QObject::connect(live, &LiveComputeBase::workingChanged, view, &View::refresh);
    QObject::connect(&state, &State::changed, view, &View::refresh);
}

// The view's live helper, following as above; apply (a member of the state)
// stores the result.
template <class View, class State, class Snapshot, class Bytes, class Compute, class Apply>
typename View::Live* makeLive(View* view, PackToolState& io, State& state, Snapshot snapshot, Bytes bytes,
                              Compute compute, Apply apply) {
    auto* live = new typename View::Live(
        std::move(snapshot), std::move(bytes), std::move(compute),
        [&state, apply](typename State::Output output) { std::invoke(apply, state, std::move(output)); }, view);
    followLive(live, view, io, state);
    return live;
}

// The live helper of a view over one text: the snapshot takes the tool's
// input through the state and the run's size is the text's UTF-8 size.
template <class View, class State, class Compute, class Apply>
typename View::Live* makeTextLive(View* view, PackToolState& io, State& state, Compute compute, Apply apply) {
    return makeLive(
        view, io, state, [&io, &state] { return state.inputs({io.inputRevision(), io.input()}); },
        [](const typename State::Inputs& inputs) { return JSONPackLive::bytes(inputs.text.text); },
        std::move(compute), apply);
}

// The live helper of a view over the tool's two texts: the snapshot takes
// both through the state; bytes measures a snapshot.
template <class View, class State, class Bytes, class Compute, class Apply>
typename View::Live* makeTwoTextLive(View* view, PackToolState& io, State& state, Bytes bytes, Compute compute,
                                     Apply apply) {
    return makeLive(
        view, io, state,
        [&io, &state] {
            return state.inputs({io.inputRevision(), io.input()}, {io.secondaryRevision(), io.secondary()});
        },
        std::move(bytes), std::move(compute), apply);
}

}  // namespace JSONPackLive

}  // namespace tinkerdesk
