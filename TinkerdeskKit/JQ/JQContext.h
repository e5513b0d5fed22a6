#pragma once
// The state of one jq run and the signals that carry control flow.
//
// Ending a generator early and raising a catchable jq error happen once per
// element in ordinary programs (`first(f)`, `.[]?`, `try`), so they are not
// C++ exceptions: every evaluation call and every consumer returns a
// JQStatus, and the callers pass a status that is not ok straight back up.
// Only what ends a whole run (limits, time-out, cancellation, undefined
// variables) is thrown, as JQAbort.
//
// Signals:
// - thrown: a catchable jq error; its value waits in JQContext::thrownValue
//   until a try, `?` or `//` takes it, or the run ends with it.
// - stop(id): a consumer has seen enough; only the code that took id from
//   nextStopID() ends it, everything else passes it on.
// - downstream: the output wrapper of a protected expression (try, `?`, `//`)
//   marks a signal that its consumer raised, so that the protected
//   expression does not handle what happened after it. Wrappers nest, so the
//   mark is a count; the construct that installed a wrapper takes one off.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "TinkerdeskKit/JQ/JQ.h"
#include "TinkerdeskKit/JQ/JQError.h"
#include "TinkerdeskKit/JSON/JSONValue.h"

namespace tinkerdesk {

class CancellationToken;

// A non-owning reference to a callable, for consumers: binding a lambda costs
// two pointers and no allocation. The callable must outlive the reference
// (pass lambdas straight to the call that uses them).
template <class Signature>
class JQFunctionRef;

template <class R, class... Args>
class JQFunctionRef<R(Args...)> {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, JQFunctionRef> && std::is_invocable_r_v<R, F&, Args...>)
    JQFunctionRef(F&& f) noexcept  // NOLINT: implicit by design
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* object, Args&&... args) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
          }) {}

    // Arguments pass by reference all the way to the callable: a value
    // argument is copied only when the caller gives an lvalue, and moved
    // once, into the callable's parameter, when that takes it by value.
    template <class... A>
        requires(sizeof...(A) == sizeof...(Args))
    R operator()(A&&... args) const {
        return call_(object_, pass<Args>(std::forward<A>(args))...);
    }

private:
    // An rvalue of the parameter's own type goes through as it is; anything
    // else becomes a temporary of that type (a copy of an lvalue).
    template <class T, class A>
    static decltype(auto) pass(A&& a) {
        if constexpr (std::is_reference_v<T>) {
            return std::forward<A>(a);
        } else if constexpr (std::is_same_v<std::remove_cvref_t<A>, T> && !std::is_lvalue_reference_v<A> &&
                             !std::is_const_v<std::remove_reference_t<A>>) {
            return static_cast<T&&>(a);
        } else {
            return T(std::forward<A>(a));
        }
    }

    void* object_;
    R (*call_)(void*, Args&&...);
};

// What every evaluation call and consumer returns. 16 bytes, returned in
// registers.
class JQStatus {
public:
    enum class Kind : std::uint8_t { ok, thrown, stop };

    constexpr JQStatus() noexcept = default;
    static constexpr JQStatus ok() noexcept { return {}; }
    // A catchable error whose value the caller has put in thrownValue.
    static constexpr JQStatus thrown() noexcept { return JQStatus(Kind::thrown, 0, 0); }
    static constexpr JQStatus stop(std::int64_t id) noexcept { return JQStatus(Kind::stop, 0, id); }

    constexpr bool isOK() const noexcept { return kind_ == Kind::ok; }
    constexpr Kind kind() const noexcept { return kind_; }
    // Raised by a consumer of some protected expression still to be unwound.
    constexpr bool isDownstream() const noexcept { return depth_ > 0; }
    constexpr std::uint32_t downstreamDepth() const noexcept { return depth_; }
    // A catchable error raised here (not by a consumer of a protected expression).
    constexpr bool isThrown() const noexcept { return kind_ == Kind::thrown && depth_ == 0; }
    // The stop with this identifier, raised here.
    constexpr bool isStop(std::int64_t id) const noexcept { return kind_ == Kind::stop && depth_ == 0 && id_ == id; }
    constexpr std::int64_t stopID() const noexcept { return id_; }

    // The output wrapper's mark, and the installer's unmarking.
    constexpr JQStatus wrapped() const noexcept { return isOK() ? *this : JQStatus(kind_, depth_ + 1, id_); }
    constexpr JQStatus unwrapped() const noexcept { return depth_ == 0 ? *this : JQStatus(kind_, depth_ - 1, id_); }

    friend constexpr bool operator==(const JQStatus&, const JQStatus&) = default;

private:
    constexpr JQStatus(Kind kind, std::uint32_t depth, std::int64_t id) noexcept : kind_(kind), depth_(depth), id_(id) {}
    Kind kind_ = Kind::ok;
    std::uint32_t depth_ = 0;
    std::int64_t id_ = 0;
};

// Passes a status that is not ok back to the caller.
#define JQ_TRY(expression)                                  \
    do {                                                    \
        const ::tinkerdesk::JQStatus jqStatus_ = (expression); \
        if (!jqStatus_.isOK()) return jqStatus_;            \
    } while (0)

// A catchable jq error as a record (the value of a thrown status), for code
// that has to carry one outside a run.
struct JQThrow {
    JSONValue value;
};

// The fatal signal: ends the whole run with its error; nothing inside the run
// catches it. Thrown as a C++ exception.
struct JQAbort {
    JQError error;
    explicit JQAbort(std::string message) : error(std::move(message)) {}
    explicit JQAbort(JQError e) : error(std::move(e)) {}
};

// Stop identifier of the run's result cap.
inline constexpr std::int64_t jqResultCapStopID = -1;

// The deepest nesting a value built during a run may reach. Deeper values are
// refused when they are built, so that no recursive operation on them
// (comparison, printing, sorting) can run out of stack.
inline constexpr int jqMaxBuiltDepth = 10'000;

// The depth and size of a value.
struct JQValueShape {
    int depth = 1;
    std::uint64_t nodes = 1;
};

class JQContext {
public:
    JQContext(const JQLimits& limits, const CancellationToken* token);
    ~JQContext();
    JQContext(const JQContext&) = delete;
    JQContext& operator=(const JQContext&) = delete;

    const JQLimits limits;
    const CancellationToken* const token;
    const std::uint64_t deadline;  // monotonic nanoseconds after which the run stops
    std::int64_t steps = 0;
    std::int64_t stopIDs = 0;

    // The value of the catchable error in flight (see JQStatus::thrown).
    JSONValue thrownValue;

    // An input that the next node evaluated may take over instead of copying,
    // because its owner (a reduce or foreach state, a pipe's intermediate
    // value) has no further use for it. JQ::eval takes the permission when it
    // starts a node and passes it only to the operand that reads the input
    // last; it lets `reduce … (.; .[$k] = $v)` and `.[] |= . + 1` change
    // values in place instead of copying them once per step.
    const JSONValue* stealable = nullptr;

    // Counts one step; every 256th runs checkDeadline().
    void tick() {
        if ((steps++ & 255) == 255) checkDeadline();
    }
    // Counts count steps (at most 256) at once, checking the deadline just
    // when one of them would have.
    void tick(int count) {
        const std::int64_t before = steps;
        steps += count;
        if ((before & 255) + count > 255) checkDeadline();
    }
    // Counts units of work done inside one step: a builtin or an operator
    // looping over a large value (merging objects, copying members, joining
    // text) reports about one unit per member, element or 64 bytes, and the
    // deadline is looked at once per workQuantum units, so that no single
    // step of the run goes on long unchecked.
    void work(std::uint64_t units) {
        work_ += units;
        if (work_ >= workQuantum) {
            work_ = 0;
            checkDeadline();
        }
    }
    static constexpr std::uint64_t workQuantum = 4096;
    // The innermost run alive on this thread, or null: the value operations
    // that take no context report their work to it.
    static JQContext* onThisThread() noexcept;
    // Throws JQAbort "Cancelled" or the time-limit message when due.
    void checkDeadline() const;
    std::int64_t nextStopID() noexcept { return ++stopIDs; }

    // Raises a catchable error carrying value, or a message string.
    JQStatus raise(JSONValue value) {
        thrownValue = std::move(value);
        return JQStatus::thrown();
    }
    JQStatus raise(std::string_view message) { return raise(JSONValue::string(message)); }
    JQStatus raise(const std::string& message) { return raise(std::string_view(message)); }
    JQStatus raise(const char* message) { return raise(std::string_view(message)); }
    // Takes the value of the error in flight.
    JSONValue takeThrown() noexcept { return std::move(thrownValue); }

    // "The filter took longer than 2 s and was stopped".
    std::string timeLimitMessage() const;

    // Throws JQAbort "A value is nested more than 10,000 levels deep" when
    // value, wrapped in extraLevels more containers, would be deeper than
    // jqMaxBuiltDepth. Called wherever a run builds a container around
    // values; scalars cost nothing, and the depths of large or deep values
    // are remembered for the run so that loops that wrap a value again and
    // again stay linear.
    // Values are also refused, with "A value grew too large", when they hold
    // more than ten times maxCollected values in all (a part referred to
    // twice counts twice), so that building [., .] again and again cannot
    // make a value too large to compare or print.
    void checkNesting(const JSONValue& value, int extraLevels = 0);

    // Nesting depth and node count of value (shared parts counted each time
    // they occur), measured at most until depthLimit or nodeLimit is passed.
    // paced: long walks look at the deadline and the token (JQAbort).
    JQValueShape measure(const JSONValue& value, int depthLimit, std::uint64_t nodeLimit, bool paced = true);
    // The most nodes a value built during the run may hold: ten times
    // maxCollected, plus the size of the run's input when a value is larger
    // than that (so that any input may be wrapped or passed through).
    std::uint64_t sizeCap(std::uint64_t needed = 0);

    // The input of the run (set by the run entry), measured only when a
    // value outgrows the plain cap.
    const JSONValue* runInput = nullptr;

private:
    JQContext* const enclosing_;
    std::uint64_t work_ = 0;
    struct NestingCache;
    std::unique_ptr<NestingCache> nestingCache_;
    std::optional<std::uint64_t> inputNodes_;
};

// Reports units of work to the run on this thread, if there is one (see
// JQContext::work); may throw its JQAbort.
class JQWorkMeter {
public:
    JQWorkMeter() noexcept : run_(JQContext::onThisThread()) {}
    void operator()(std::uint64_t units) const {
        if (run_ != nullptr) run_->work(units);
    }

private:
    JQContext* run_;
};

// "A value is nested more than 10,000 levels deep".
std::string jqNestingMessage();
// "A value grew too large".
std::string jqValueSizeMessage();

}  // namespace tinkerdesk
