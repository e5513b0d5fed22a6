#pragma once
// Live computation: when an engine call runs, where it runs and whether its
// result may still be shown.
//
// Every tool follows the same rules. An input of up to liveComputeWaitThreshold
// UTF-8 bytes is computed at once on every change, so typing feels immediate;
// a larger one first waits liveComputeQuietPeriod, and a newer input during the
// wait supersedes it, so a burst of edits to a large document costs one engine
// call. The engine always runs on the tool computation pool, never on the GUI
// thread, over its own copy of the inputs. A run that was superseded (or whose
// owner went away) while its engine ran lets the engine finish and drops what
// it computed: only the newest run publishes.
//
// LiveComputeTask is one caller's run in progress (the model or the screen
// owns it); LiveCompute<State> is the helper a tool screen owns to keep its
// state's output up to date and to drive the screen's "working" flag.

#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "Tinkerdesk/LiveCompute/BackgroundRelease.h"

#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

// Inputs of more bytes than this wait for a quiet period before they run.
inline constexpr std::size_t liveComputeWaitThreshold = 32000;
inline constexpr std::chrono::milliseconds liveComputeQuietPeriod{150};

// Whether an input of this size measure waits before its engine runs.
constexpr bool liveComputeWaits(std::size_t size) noexcept { return size > liveComputeWaitThreshold; }

// The one pool on which tool engines run, and the GUI-thread object through
// which their results come back. Made on first use on the GUI thread and
// destroyed with the application, after the engines still running finish.
class LiveComputePool final : public QObject {
    Q_OBJECT

public:
    static LiveComputePool& shared();

    explicit LiveComputePool(QObject* parent = nullptr);
    ~LiveComputePool() override;

    QThreadPool& pool() { return pool_; }
    // Blocks until every engine call started so far has finished (tests, quit).
    void waitForDone() { pool_.waitForDone(); }

private:
    QThreadPool pool_;
};

// One caller's live computation: at most one run is current at a time, and a
// new run supersedes the current one. Destroying the task supersedes its run
// too, so a screen that goes away receives nothing.
class LiveComputeTask final : public QObject {
    Q_OBJECT

public:
    explicit LiveComputeTask(QObject* parent = nullptr);
    // Runs on the given pool instead of the shared one, with another quiet
    // period (tests keep the rules and shorten nothing else).
    LiveComputeTask(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent = nullptr);
    ~LiveComputeTask() override;

    // Starts a run of work (a function without arguments returning T) for an
    // input of the given size measure, superseding the current run. When the
    // run survives, deliver(T) is called on the GUI thread with the value;
    // a superseded run calls nothing at all, and its value is freed through
    // releaseInBackground. A T that is itself optional is delivered as it
    // is, so "no result" and "an absent result" stay apart.
    //
    // A run that waits (size above the threshold) and is superseded during
    // the wait never calls work. A run that does not wait calls work even if
    // it is superseded at once: the engine starts as soon as it is asked.
    template <class Work, class Deliver>
        requires std::invocable<Work&>
    void run(std::size_t size, Work work, Deliver deliver);

    // The same for an engine that stops early when asked: work receives a
    // fresh token for this run, which is cancelled when the run is
    // superseded; a value whose token was cancelled is never delivered.
    template <class Work, class Deliver>
        requires std::invocable<Work&, const CancellationToken&>
    void run(std::size_t size, Work work, Deliver deliver);

    // Supersedes the current run without starting another.
    void cancel();

    // The next run asked for counts its quiet period from this moment, when
    // its input changed, instead of from when it is asked for: work derived
    // from that change in between (a suggestion made from a new table) does
    // not add its time to the wait. A moment a whole period ago or longer
    // starts that run at once. Only the next run uses it.
    void quietSince(std::chrono::steady_clock::time_point changed) { quietSince_ = changed; }

    // A run is waiting or computing and may still deliver.
    bool isPending() const { return pending_; }
    // Counts the runs started; the current run's number.
    quint64 generation() const { return generation_; }

private:
    // Supersedes the current run and returns the new run's number.
    quint64 beginRun(CancellationTokenPtr token);
    // Hands the job to the pool now, or after the quiet period for a size
    // that waits (a newer run stops the wait and drops the job).
    void schedule(std::size_t size, std::shared_ptr<std::function<void()>> job);
    bool accepts(quint64 generation) const { return pending_ && generation == generation_; }
    void settle() { pending_ = false; }

    template <class T, class Deliver>
    static void post(LiveComputePool* pool, QPointer<LiveComputeTask> task, quint64 generation,
                     CancellationTokenPtr token, T value, std::shared_ptr<Deliver> deliver);

    LiveComputePool* pool_;
    std::chrono::milliseconds quietPeriod_;
    std::optional<std::chrono::steady_clock::time_point> quietSince_;
    QTimer quietTimer_;
    std::shared_ptr<std::function<void()>> waitingJob_;
    CancellationTokenPtr token_;
    quint64 generation_ = 0;
    bool pending_ = false;
};

// What a tool state offers the live machinery: a QObject that announces every
// change with changed(), an equality-comparable snapshot of everything its
// engine reads, the size measure that selects the timing rule (UTF-8 bytes of
// the text the engine reads; the sum of both texts for a tool with two), the
// output it shows, and a pure compute over the snapshot that runs on the pool
// and therefore touches no state object. Engine failures are part of Output.
template <class State>
concept LiveToolBase = std::derived_from<State, QObject> && std::equality_comparable<typename State::Inputs> &&
                       std::copy_constructible<typename State::Inputs> && requires(State& state, const State& constState) {
                           typename State::Output;
                           { constState.inputs() } -> std::convertible_to<typename State::Inputs>;
                           { constState.inputSize() } -> std::convertible_to<std::size_t>;
                           state.setOutput(std::declval<typename State::Output>());
                           &State::changed;
                       };

template <class State>
concept LiveTool = LiveToolBase<State> && requires(const typename State::Inputs& inputs) {
    { State::compute(inputs) } -> std::convertible_to<typename State::Output>;
};

// The same contract with an engine that polls a cancellation token.
template <class State>
concept CancellableLiveTool = LiveToolBase<State> &&
                              requires(const typename State::Inputs& inputs, const CancellationToken& token) {
                                  { State::compute(inputs, token) } -> std::convertible_to<typename State::Output>;
                              };

// The part of the screen helper that does not depend on the state type.
class LiveComputeBase : public QObject {
    Q_OBJECT

public:
    // True while a run of an input above the threshold has not published.
    bool working() const { return working_; }
    // The task through which the runs go (tests look at its generation).
    const LiveComputeTask& task() const { return task_; }

signals:
    void workingChanged(bool working);

protected:
    explicit LiveComputeBase(QObject* parent) : QObject(parent), task_(this) {}
    LiveComputeBase(LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent)
        : QObject(parent), task_(pool, quietPeriod, this) {}

    void setWorking(bool working) {
        if (working_ == working) return;
        working_ = working;
        emit workingChanged(working);
    }

    LiveComputeTask task_;

private:
    bool working_ = false;
};

// Keeps a tool state's output following its inputs while a screen shows it.
// The screen makes one over its state and owns it, so it lives exactly as long
// as the screen: it starts a run on the current inputs when made, a new run
// whenever the state announces a change that alters its inputs (re-assigning
// an option to the value it has starts none), and publishes nothing once the
// screen is gone. The state must outlive the helper.
template <class State>
    requires LiveTool<State> || CancellableLiveTool<State>
class LiveCompute final : public LiveComputeBase {
public:
    using Inputs = typename State::Inputs;

    explicit LiveCompute(State& state, QObject* parent = nullptr) : LiveComputeBase(parent), state_(state) {
        connect(&state, &State::changed, this, [this] { stateChanged(); });
        start();
    }
    LiveCompute(State& state, LiveComputePool& pool, std::chrono::milliseconds quietPeriod, QObject* parent = nullptr)
        : LiveComputeBase(pool, quietPeriod, parent), state_(state) {
        connect(&state, &State::changed, this, [this] { stateChanged(); });
        start();
    }

private:
    void stateChanged() {
        // The inputs are read once a change: with a pasted 64 MB text each
        // read is a copy of it, and the copies and the comparison were most
        // of what a paste held the window for.
        auto inputs = std::make_shared<const Inputs>(state_.inputs());
        if (key_ && *inputs == *key_) return;
        start(std::move(inputs));
    }

    void start() { start(std::make_shared<const Inputs>(state_.inputs())); }

    // The run and the key share one snapshot.
    void start(std::shared_ptr<const Inputs> snapshot) {
        const std::size_t size = state_.inputSize();
        key_ = snapshot;
        setWorking(liveComputeWaits(size));
        auto publish = [this](typename State::Output output) {
            // The state announces the new output even when it equals the old.
            state_.setOutput(std::move(output));
            setWorking(false);
        };
        if constexpr (CancellableLiveTool<State>) {
            task_.run(size, [snapshot = std::move(snapshot)](const CancellationToken& token) {
                return typename State::Output(State::compute(*snapshot, token));
            }, std::move(publish));
        } else {
            task_.run(size, [snapshot = std::move(snapshot)] { return typename State::Output(State::compute(*snapshot)); },
                      std::move(publish));
        }
    }

    State& state_;
    // What the last run was started with; released with the run's copy once
    // a later change replaces both.
    std::shared_ptr<const Inputs> key_;
};

// What a screen calls once, in its constructor, over its state: the helper,
// owned by the screen. The screen shows its busy indicator from the helper's
// working() and workingChanged().
template <class State>
    requires LiveTool<State> || CancellableLiveTool<State>
LiveCompute<State>* liveCompute(State& state, QObject* screen) {
    return new LiveCompute<State>(state, screen);
}

// --- Template implementation.

template <class T, class Deliver>
void LiveComputeTask::post(LiveComputePool* pool, QPointer<LiveComputeTask> task, quint64 generation,
                           CancellationTokenPtr token, T value, std::shared_ptr<Deliver> deliver) {
    // This runs on a pool thread, where the task may be gone already. The
    // pool object is not, so the value travels through it, and the task is
    // looked for on the GUI thread.
    auto boxed = std::make_shared<T>(std::move(value));
    QMetaObject::invokeMethod(
        pool,
        [task = std::move(task), generation, token = std::move(token), boxed = std::move(boxed),
         deliver = std::move(deliver)]() mutable {
            if (!task || !task->accepts(generation) || (token && token->isCancelled())) {
                // A value nobody takes can be a parsed document of megabytes;
                // it was made off the GUI thread, and goes there too.
                releaseInBackground([dropped = std::move(boxed)]() mutable { dropped.reset(); });
                return;
            }
            task->settle();
            (*deliver)(std::move(*boxed));
        },
        Qt::QueuedConnection);
}

template <class Work, class Deliver>
    requires std::invocable<Work&>
void LiveComputeTask::run(std::size_t size, Work work, Deliver deliver) {
    using T = std::decay_t<std::invoke_result_t<Work&>>;
    static_assert(!std::is_void_v<T>, "a live computation returns a value");
    const quint64 generation = beginRun(nullptr);
    auto job = std::make_shared<std::function<void()>>(
        [pool = pool_, task = QPointer<LiveComputeTask>(this), generation,
         work = std::make_shared<Work>(std::move(work)),
         deliver = std::make_shared<Deliver>(std::move(deliver))]() mutable {
            T value = (*work)();
            post<T>(pool, std::move(task), generation, nullptr, std::move(value), std::move(deliver));
        });
    schedule(size, std::move(job));
}

template <class Work, class Deliver>
    requires std::invocable<Work&, const CancellationToken&>
void LiveComputeTask::run(std::size_t size, Work work, Deliver deliver) {
    using T = std::decay_t<std::invoke_result_t<Work&, const CancellationToken&>>;
    static_assert(!std::is_void_v<T>, "a live computation returns a value");
    auto token = std::make_shared<CancellationToken>();
    const quint64 generation = beginRun(token);
    auto job = std::make_shared<std::function<void()>>(
        [pool = pool_, task = QPointer<LiveComputeTask>(this), generation, token,
         work = std::make_shared<Work>(std::move(work)),
         deliver = std::make_shared<Deliver>(std::move(deliver))]() mutable {
            T value = (*work)(*token);
            post<T>(pool, std::move(task), generation, token, std::move(value), std::move(deliver));
        });
    schedule(size, std::move(job));
}

}  // namespace tinkerdesk
