/*
 * Evaluates JSONPath queries over a JSON value and prepares the results for display. run() screens
 * the document and expression texts, query() parses the expression, and an Evaluator carries a
 * list of nodes from segment to segment, each output becoming the next input. Nodes point into the
 * document, and their paths are chains of links turned into components at the end. Work is counted
 * through charge(), which raises a shared stop flag when the step budget is spent or the token is
 * cancelled; the loops watch that flag. Filters run sub-queries through the same segment code and
 * the same step count.
 */
#include "TinkerdeskKit/JSON/JSONPathTool.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONPathParser.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// Meant for limits, so a factor of zero or less gives 0 and a product too large gives the maximum.
// The division tests for overflow beforehand, because signed overflow is undefined.
std::int64_t saturatingMultiply(std::int64_t a, std::int64_t b) noexcept {
    if (a <= 0 || b <= 0) return 0;
    if (a > int64Max / b) return int64Max;
    return a * b;
}

// The longest 64-bit value, the minimum, takes 20 characters, so the buffer is large enough.
std::string decimal(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The slice's element indices for an array of length n, in selection order.
// Stepping stops before it would leave the 64-bit range.
template <class F>
void forEachSliceIndex(const PathSelector::Slice& slice, std::int64_t n, F&& visit) {
    const std::int64_t step = slice.step.value_or(1);
    // A step of 0 selects nothing; the loops below would never advance with it.
    if (n == 0 || step == 0) return;
    if (step > 0) {
        std::int64_t start = slice.start.value_or(0);
        std::int64_t end = slice.end.value_or(n);
        // Negative bounds count from the end. With n = 5, "[-2:]" starts at 3 and visits 3 and 4.
        if (start < 0) start += n;
        if (end < 0) end += n;
        // Bounds outside the array are pulled in, not refused. With n = 5, "[-9:2]" has start -4,
        // which becomes 0, and visits 0 and 1.
        const std::int64_t lower = std::clamp<std::int64_t>(start, 0, n);
        const std::int64_t upper = std::clamp<std::int64_t>(end, 0, n);
        for (std::int64_t i = lower; i < upper;) {
            if (!visit(i)) return;
            // Written as a subtraction so that the test itself cannot overflow, however large the
            // step is.
            if (i > int64Max - step) return;
            i += step;
        }
        return;
    }
    // Going down, the missing start is the last element. With n = 3, "[::-1]" begins at 2 with
    // bound -1 and visits 2, 1, 0.
    std::int64_t start = slice.start.value_or(n - 1);
    if (start < 0) start += n;
    // A start before the first element leaves nothing to visit on the way down, while the forward
    // case clamps it to 0.
    if (start < 0) return;
    const std::int64_t first = std::min(start, n - 1);
    // The run goes down to 0 inclusive when the end is absent or still
    // negative; otherwise it stays above the (clamped) end.
    std::int64_t bound = -1;
    if (slice.end) {
        std::int64_t end = *slice.end;
        if (end < 0) end += n;
        // The end is exclusive here too: with n = 5, "[3:0:-1]" visits 3, 2, 1.
        if (end >= 0) bound = std::min(end, n - 1);
    }
    // The minimum cannot be negated in 64 bits. The maximum serves equally well, because either
    // step leaves the array after one element.
    const std::int64_t magnitude = step == std::numeric_limits<std::int64_t>::min() ? int64Max : -step;
    for (std::int64_t i = first; i > bound;) {
        if (!visit(i)) return;
        if (i < std::numeric_limits<std::int64_t>::min() + magnitude) return;
        i -= magnitude;
    }
}

// One step of a path as the evaluator stores it: a key views text owned by the
// document or by the query, both of which outlive the evaluation.
struct PathLink {
    std::int64_t parent;  // index of the parent link, or noLink for the root
    std::string_view key;
    std::int64_t index;
    // Tells which of key and index holds the step; extend() leaves the other one blank.
    bool isKey;
};

// No valid position in links_ is negative. The same value marks nodes whose path was not asked
// for.
constexpr std::int64_t noLink = -1;

// A selected value inside the document, not owned, with the link that ends its path.
struct Node {
    const JSONValue* value;
    std::int64_t link;
};

// Serves one run: counters, links and the stop flag are not reset. It keeps references to the root
// and the token, so both must outlive it.
class Evaluator {
public:
    Evaluator(const JSONValue& root, const JSONPathLimits& limits, const CancellationToken& cancellation)
        : root_(root), limits_(limits), cancellation_(cancellation) {
        // Negative limits become 0. run() casts maxMatches to an unsigned type, where a negative
        // number would turn into a huge one.
        limits_.maxMatches = std::max<std::int64_t>(limits_.maxMatches, 0);
        limits_.nodeBudget = std::max<std::int64_t>(limits_.nodeBudget, 0);
        limits_.stepBudget = std::max<std::int64_t>(limits_.stepBudget, 0);
    }

    JSONPathEvaluation run(const JSONPathQuery& query) {
        // Evaluation starts from the root alone, so a query without segments yields the root
        // itself with an empty path.
        std::vector<Node> current{{&root_, noLink}};
        bool stoppedEarly = false;
        for (const PathSegment& segment : query.segments) {
            std::vector<Node> next;
            stoppedEarly = applySegment(segment, current, next, true, 0);
            current = std::move(next);
            if (stoppedEarly) break;
        }
        JSONPathEvaluation evaluation;
        // Components are built only for matches that are kept, so surplus nodes cost no path
        // building.
        const std::size_t kept = std::min<std::size_t>(current.size(), static_cast<std::size_t>(limits_.maxMatches));
        evaluation.result.matches.reserve(kept);
        for (std::size_t i = 0; i < kept; ++i) {
            evaluation.result.matches.push_back(
                JSONPathMatch{components(current[i].link), *current[i].value, static_cast<std::int64_t>(i)});
        }
        // Set for each way of losing matches: the node budget, the step budget, cancellation, or
        // the cut at maxMatches. With 12 nodes and a maximum of 10, ten are kept and this is true.
        evaluation.result.truncated = stoppedEarly || current.size() > kept;
        evaluation.steps = steps_;
        evaluation.outOfSteps = outOfSteps_;
        evaluation.cancelled = cancelled_;
        return evaluation;
    }

private:
    // --- Work accounting

    // Adds work; once the step budget is spent or the token is cancelled,
    // stopped_ is set and every loop unwinds at its next check.
    void charge(std::int64_t steps) {
        steps_ += steps;
        // Spending the budget exactly is allowed; the first step beyond it stops the run.
        if (steps_ > limits_.stepBudget) {
            outOfSteps_ = stopped_ = true;
            return;
        }
        // The token is asked again only after cancellationPollInterval further steps. One large
        // charge may span several intervals but asks once.
        untilPoll_ -= steps;
        if (untilPoll_ <= 0) {
            untilPoll_ = JSONPathTool::cancellationPollInterval;
            if (cancellation_.isCancelled()) cancelled_ = stopped_ = true;
        }
    }

    // --- Paths

    std::int64_t extend(std::int64_t parent, std::string_view key, bool withPaths) {
        if (!withPaths) return noLink;
        // Links are only appended, so an index stays valid when the vector grows, which a pointer
        // would not. Nodes under one parent share its chain and add one link each.
        links_.push_back(PathLink{parent, key, 0, true});
        return static_cast<std::int64_t>(links_.size()) - 1;
    }
    // The counterpart for array elements. Callers that walk children generically pass on whichever
    // step they get, and its type picks the overload.
    std::int64_t extend(std::int64_t parent, std::int64_t index, bool withPaths) {
        if (!withPaths) return noLink;
        links_.push_back(PathLink{parent, {}, index, false});
        return static_cast<std::int64_t>(links_.size()) - 1;
    }

    // Follows parents from the selected node up to the root, so the steps arrive backwards: for
    // $.a[2] first 2, then "a". noLink gives an empty path.
    std::vector<JSONPathComponent> components(std::int64_t link) const {
        std::vector<JSONPathComponent> path;
        for (std::int64_t l = link; l != noLink; l = links_[static_cast<std::size_t>(l)].parent) {
            const PathLink& step = links_[static_cast<std::size_t>(l)];
            // Copies the key text, so the finished path no longer depends on the document or the
            // query.
            path.push_back(step.isKey ? JSONPathComponent::key(std::string(step.key))
                                      : JSONPathComponent::index(step.index));
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    // --- Segments

    // A descendant walk keeps its position per level; a level's path link is
    // made only when something below it is selected, so walking past nodes
    // costs no path storage.
    struct Frame {
        const JSONValue* value;
        // Also tells whether this level has been visited: it is 0 only before the first child is
        // looked at.
        std::size_t nextChild;
        std::int64_t link;  // noLink until needed (or for the walk's start node)
        std::string_view key;
        std::int64_t index;
        bool isKey;
    };

    // Returns the link for a level of the walk, creating those still absent above it.
    std::int64_t frameLink(std::vector<Frame>& frames, std::size_t level, bool withPaths) {
        if (!withPaths) return noLink;
        std::size_t first = level;
        while (first > 0 && frames[first].link == noLink) --first;
        // Starts below the nearest level that has a link, or below the walk's start node, and
        // fills in downwards. Later matches under the same levels reuse these links, so each level
        // gets at most one.
        for (std::size_t k = first + 1; k <= level; ++k) {
            Frame& f = frames[k];
            f.link = f.isKey ? extend(frames[k - 1].link, f.key, true) : extend(frames[k - 1].link, f.index, true);
        }
        return frames[level].link;
    }

    // Applies one segment to every input node, appending to output. Returns
    // true when evaluation must stop here: the output went over the node
    // budget, the step budget ran out or the token was cancelled. With
    // enough > 0 it also stops once the output holds that many nodes (a
    // sub-query's last segment, where more nodes cannot change the answer).
    bool applySegment(const PathSegment& segment, const std::vector<Node>& input, std::vector<Node>& output,
                      bool withPaths, std::size_t enough) {
        // Exactly nodeBudget nodes are still within the budget. The test runs after a container's
        // selectors are done, so one wide container can carry the output past it.
        const auto overBudget = [&] {
            return static_cast<std::int64_t>(output.size()) > limits_.nodeBudget;
        };
        // Having enough nodes is a success, so it leads to a false return, unlike the forced
        // stops.
        const auto satisfied = [&] { return enough > 0 && output.size() >= enough; };
        for (const Node& node : input) {
            if (!segment.descendant) {
                charge(1);
                if (stopped_) return true;
                // The parent link is passed as a function because the descendant case below
                // creates it only on demand.
                applySelectors(segment.selectors, *node.value, [&] { return node.link; }, output, withPaths, enough);
                if (stopped_ || overBudget()) return true;
                if (satisfied()) return false;
                continue;
            }
            // An explicit stack replaces recursion, so the depth of the document does not use up
            // the call stack. Input nodes are walked separately and results are not merged: when
            // one input lies inside another, the nodes below it can be selected twice.
            std::vector<Frame> frames;
            frames.push_back(Frame{node.value, 0, node.link, {}, 0, false});
            // Scalars select nothing, so only containers are visited.
            for (;;) {
                const std::size_t level = frames.size() - 1;
                // A container's selectors run before its children are entered, which puts matches
                // nearer the top ahead of those in its subtree.
                if (frames[level].nextChild == 0) {
                    charge(1);
                    if (stopped_) return true;
                    applySelectors(segment.selectors, *frames[level].value,
                                   [&] { return frameLink(frames, level, withPaths); }, output, withPaths, enough);
                    if (stopped_ || overBudget()) return true;
                    if (satisfied()) return false;
                }
                // This reference dies when a frame is pushed. For that reason nextChild is
                // advanced before the push, and the loops leave right after it without touching
                // top again.
                Frame& top = frames[level];
                const JSONValue& value = *top.value;
                bool descended = false;
                if (value.isArray()) {
                    JSONValue::ElementSpan elements = value.elements();
                    while (top.nextChild < elements.size()) {
                        const std::size_t i = top.nextChild++;
                        // Scalar children are not entered, but the selectors applied to this
                        // container can still select them.
                        if (elements[i].isContainer()) {
                            frames.push_back(Frame{&elements[i], 0, noLink, {}, static_cast<std::int64_t>(i), false});
                            descended = true;
                            break;
                        }
                    }
                } else {
                    JSONValue::MemberSpan members = value.members();
                    while (top.nextChild < members.size()) {
                        const std::size_t i = top.nextChild++;
                        if (members[i].value.isContainer()) {
                            frames.push_back(Frame{&members[i].value, 0, noLink, members[i].key.view(), 0, true});
                            descended = true;
                            break;
                        }
                    }
                }
                // A new level is visited at the top of the loop (its
                // nextChild is still 0); a level returned to is not.
                if (descended) continue;
                // No container is left among this level's children, so the walk resumes in the
                // parent at its saved nextChild.
                frames.pop_back();
                if (frames.empty()) break;
            }
        }
        return false;
    }

    // --- Selectors

    template <class ParentLink>
    void applySelectors(const std::vector<PathSelector>& selectors, const JSONValue& value, ParentLink&& parentLink,
                        std::vector<Node>& output, bool withPaths, std::size_t enough) {
        // Names, indexes, wildcards and filters all pick children, and a scalar has none.
        if (!value.isContainer()) return;
        const auto full = [&] { return enough > 0 && output.size() >= enough; };
        // Selectors append in written order without removing duplicates, so "$[0,0]" gives the
        // first element twice.
        for (const PathSelector& selector : selectors) {
            if (stopped_ || full()) return;
            std::visit(
                [&](const auto& s) {
                    using S = std::decay_t<decltype(s)>;
                    if constexpr (std::is_same_v<S, PathSelector::Name>) {
                        if (const JSONValue* found = findMember(value, s.name)) {
                            charge(1);
                            // The path step views the name as the query spells it, which may
                            // differ in bytes from an equivalent key in the document.
                            output.push_back(Node{found, extend(parentLink(), std::string_view(s.name), withPaths)});
                        }
                    } else if constexpr (std::is_same_v<S, PathSelector::Index>) {
                        if (!value.isArray()) return;
                        const auto n = static_cast<std::int64_t>(value.elements().size());
                        std::int64_t i = s.index;
                        // With three elements, -1 becomes 2 and is selected, while -4 becomes -1
                        // and selects nothing.
                        if (i < 0) i += n;
                        if (i < 0 || i >= n) return;
                        charge(1);
                        output.push_back(Node{&value.elements()[static_cast<std::size_t>(i)],
                                              extend(parentLink(), i, withPaths)});
                    } else if constexpr (std::is_same_v<S, PathSelector::Slice>) {
                        if (!value.isArray()) return;
                        JSONValue::ElementSpan elements = value.elements();
                        forEachSliceIndex(s, static_cast<std::int64_t>(elements.size()), [&](std::int64_t i) {
                            charge(1);
                            output.push_back(Node{&elements[static_cast<std::size_t>(i)],
                                                  extend(parentLink(), i, withPaths)});
                            // Returning false ends the slice, so a long array is not walked on
                            // after a stop or once enough nodes are there.
                            return !stopped_ && !full();
                        });
                    } else if constexpr (std::is_same_v<S, PathSelector::Wildcard>) {
                        forEachChild(value, [&](const JSONValue& child, const auto& step) {
                            charge(1);
                            output.push_back(Node{&child, extend(parentLink(), step, withPaths)});
                            return !stopped_ && !full();
                        });
                    } else {
                        const FilterExpr& expression = *s.expression;
                        // "@" in the expression stands for the child under test, not for the
                        // container.
                        forEachChild(value, [&](const JSONValue& child, const auto& step) {
                            charge(1);
                            if (stopped_) return false;
                            const bool keep = test(expression, child);
                            // An interrupted test has no meaningful result, so the child is
                            // dropped before keep is looked at.
                            if (stopped_) return false;
                            if (keep) output.push_back(Node{&child, extend(parentLink(), step, withPaths)});
                            return !full();
                        });
                    }
                },
                selector.value);
        }
    }

    // Calls f(child, key) for each member or f(child, index) for each element,
    // in document order, while f returns true.
    template <class F>
    static void forEachChild(const JSONValue& value, F&& f) {
        // Scalars have no children, so f is not called for them.
        if (value.isArray()) {
            JSONValue::ElementSpan elements = value.elements();
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (!f(elements[i], static_cast<std::int64_t>(i))) return;
            }
        } else if (value.isObject()) {
            for (const JSONMember& member : value.members()) {
                if (!f(member.value, member.key.view())) return;
            }
        }
    }

    // The first member whose key is canonically equivalent to key, charging
    // the members looked at, so that lookups in wide objects count as work.
    const JSONValue* findMember(const JSONValue& object, std::string_view key) {
        if (!object.isObject()) return nullptr;
        // Computed once for the whole scan, since it does not depend on the member.
        const bool asciiKey = Unicode::isASCII(key);
        std::int64_t looked = 0;
        const JSONValue* found = nullptr;
        for (const JSONMember& member : object.members()) {
            ++looked;
            const std::string_view k = member.key.view();
            // Equal bytes settle most lookups cheaply. The Unicode comparison is needed only if at
            // least one side is not ASCII: two different ASCII texts are never equivalent, whereas
            // a composed "é" and an "e" with a combining accent are.
            if (k == key || (!(asciiKey && Unicode::isASCII(k)) && Unicode::textEquals(k, key))) {
                found = &member.value;
                break;
            }
        }
        charge(looked);
        // Null may mean "stopped" as well as "absent", so a caller that draws conclusions from
        // absence must look at stopped_.
        return stopped_ ? nullptr : found;
    }

    // --- Filters

    // Filter expressions nest only as deep as the parser allows, so this
    // recursion (through sub-queries, which may hold filters) is bounded.
    bool test(const FilterExpr& expression, const JSONValue& current) {
        return std::visit(
            [&](const auto& e) -> bool {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, FilterExpr::Or>) {
                    for (const FilterExpr& part : e.parts) {
                        // The first part that holds decides, and later parts cost no steps.
                        if (test(part, current)) return true;
                        if (stopped_) return false;
                    }
                    return false;
                } else if constexpr (std::is_same_v<E, FilterExpr::And>) {
                    for (const FilterExpr& part : e.parts) {
                        if (!test(part, current) || stopped_) return false;
                    }
                    return true;
                } else if constexpr (std::is_same_v<E, FilterExpr::Not>) {
                    const bool inner = test(*e.operand, current);
                    // An interrupted inner test returns false, which a plain negation would turn
                    // into a match.
                    return !stopped_ && !inner;
                } else if constexpr (std::is_same_v<E, FilterExpr::Exists>) {
                    // One node is enough to prove existence, and its value plays no part: "@.a"
                    // holds for a member "a" that is null or false.
                    return !subQuery(e.query, current, 1).empty();
                } else {
                    const JSONValue* left = operandValue(e.left, current);
                    // After a stop the operand may be null for want of steps, which must not be
                    // taken for a query that selected nothing.
                    if (stopped_) return false;
                    const JSONValue* right = operandValue(e.right, current);
                    if (stopped_) return false;
                    return compare(left, e.op, right);
                }
            },
            expression.value);
    }

    // A sub-query from the root ($) or the candidate (@), without paths. It
    // shares the query's step budget; over its own node budget it stops with
    // what it has, which is not reported as truncation.
    std::vector<Node> subQuery(const JSONPathQuery& query, const JSONValue& current, std::size_t enough) {
        std::vector<Node> nodes{{query.absolute ? &root_ : &current, noLink}};
        for (std::size_t i = 0; i < query.segments.size(); ++i) {
            // Only the last segment may end early. Cutting an earlier one short could drop the
            // very node that leads to a match.
            const bool last = i + 1 == query.segments.size();
            std::vector<Node> next;
            const bool stop = applySegment(query.segments[i], nodes, next, false, last ? enough : 0);
            nodes = std::move(next);
            if (stop) break;
        }
        return nodes;
    }

    // The operand's value; nullptr for "nothing" (a query that selects no
    // node or several).
    const JSONValue* operandValue(const FilterOperand& operand, const JSONValue& current) {
        // The pointer leads into the query itself, which stays alive during evaluation.
        if (const auto* literal = std::get_if<JSONValue>(&operand.value)) return literal;
        // Two nodes already show that the query is not singular, so the search goes no further.
        // The value returned belongs to the document, not to the local list.
        const std::vector<Node> nodes = subQuery(std::get<JSONPathQuery>(operand.value), current, 2);
        if (nodes.size() != 1) return nullptr;
        return nodes.front().value;
    }

    // Only equality and "less" are computed; the other operators are combined from them, with ">"
    // swapping its sides. Values of different kinds are unordered, so both 1 < "a" and 1 >= "a"
    // are false. After a stop "!=" can yield true, but the filter loop discards that result.
    bool compare(const JSONValue* a, CompareOp op, const JSONValue* b) {
        switch (op) {
        case CompareOp::eq: return filterEqual(a, b);
        case CompareOp::ne: return !filterEqual(a, b);
        case CompareOp::lt: return filterLess(a, b);
        case CompareOp::le: return filterLess(a, b) || filterEqual(a, b);
        case CompareOp::gt: return filterLess(b, a);
        case CompareOp::ge: return filterLess(b, a) || filterEqual(a, b);
        }
        return false;
    }

    static bool numbersEqual(const JSONValue& a, const JSONValue& b) {
        // Identical text needs no conversion. Otherwise the values are compared as doubles, so 1,
        // 1.0 and 1e0 are equal, and so are long integers that round to the same double.
        if (a.text() == b.text()) return true;
        const std::optional<double> x = Numbers::parseDouble(a.text());
        const std::optional<double> y = Numbers::parseDouble(b.text());
        return x && y && *x == *y;
    }

    // Filter equality: arrays by position, objects by key regardless of
    // member order, numbers by value, everything else as JSON values. Nested
    // values are compared from an explicit list of pairs, since documents may
    // be deeper than the call stack allows; all pairs must be equal.
    bool filterEqual(const JSONValue* a, const JSONValue* b) {
        // Two operands that select nothing are equal, so "@.a == @.b" holds when both members are
        // absent. A JSON null is a value and differs from nothing.
        if (!a || !b) return !a && !b;
        std::vector<std::pair<const JSONValue*, const JSONValue*>> pairs{{a, b}};
        while (!pairs.empty()) {
            // The pair is copied out before it is popped, since a reference to it would dangle.
            const auto [x, y] = pairs.back();
            pairs.pop_back();
            // Each compared pair counts as a step, so comparing large values draws on the same
            // budget as walking them.
            charge(1);
            if (stopped_) return false;
            if (x->kind() != y->kind()) return false;
            switch (x->kind()) {
            case JSONValueKind::array: {
                JSONValue::ElementSpan xs = x->elements();
                JSONValue::ElementSpan ys = y->elements();
                // Comparing lengths first also makes indexing ys in the loop valid.
                if (xs.size() != ys.size()) return false;
                for (std::size_t i = 0; i < xs.size(); ++i) pairs.emplace_back(&xs[i], &ys[i]);
                break;
            }
            case JSONValueKind::object: {
                if (x->members().size() != y->members().size()) return false;
                for (const JSONMember& member : x->members()) {
                    // The lookup uses the same key equivalence as name selectors and charges for
                    // the members it passes.
                    const JSONValue* other = findMember(*y, member.key.view());
                    if (!other) return false;
                    pairs.emplace_back(&member.value, other);
                }
                break;
            }
            case JSONValueKind::number:
                if (!numbersEqual(*x, *y)) return false;
                break;
            default:
                if (!(*x == *y)) return false;
                break;
            }
        }
        return true;
    }

    // Filter order: strings by their scalars (UTF-8 byte order is scalar
    // order), numbers by value; nothing else is ordered.
    static bool filterLess(const JSONValue* a, const JSONValue* b) {
        if (!a || !b || a->kind() != b->kind()) return false;
        if (a->isString()) return a->text() < b->text();
        if (a->isNumber()) {
            const std::optional<double> x = a->doubleValue();
            const std::optional<double> y = b->doubleValue();
            // A number that cannot be converted is unordered, so the comparison is false in both
            // directions.
            return x && y && *x < *y;
        }
        return false;
    }

    const JSONValue& root_;
    // A copy of the caller's limits, because the constructor clamps it.
    JSONPathLimits limits_;
    const CancellationToken& cancellation_;
    // Shared by all segments of the main query. Sub-queries run without paths and add nothing
    // here.
    std::vector<PathLink> links_;
    std::int64_t steps_ = 0;
    std::int64_t untilPoll_ = 0;  // the first step looks at the token
    // Once set it stays set, which lets the nested loops unwind one after another.
    bool stopped_ = false;
    bool outOfSteps_ = false;
    bool cancelled_ = false;
};

}  // namespace

// Equal components have the same kind and payload, so they hash alike, as operator== requires. The
// discriminator enters the sum and the XOR, so that the key "1" and the index 1 are mixed
// differently.
std::size_t JSONPathComponentHash::operator()(const JSONPathComponent& component) const noexcept {
    const std::size_t discriminator = component.isKey() ? 0 : 1;
    const std::size_t payload = component.isKey() ? std::hash<std::string>{}(component.keyValue())
                                                  : std::hash<std::int64_t>{}(component.indexValue());
    return (discriminator * 0x9E3779B97F4A7C15ull) ^ (payload + 0x9E3779B97F4A7C15ull + (discriminator << 6));
}

std::string JSONPathMatch::path() const { return JSONPathTool::normalizedPath(components); }

std::string JSONPathMatch::preview(std::int64_t maxLength) const { return JSONTool::preview(value, maxLength); }

// A negative maximum keeps no matches, though the node budget still does not drop below its
// minimum.
JSONPathLimits JSONPathLimits::forMaxMatches(std::int64_t maxMatches) noexcept {
    return JSONPathLimits{std::max<std::int64_t>(maxMatches, 0), JSONPathTool::nodeBudget(maxMatches),
                          JSONPathTool::stepBudget(maxMatches)};
}

namespace JSONPathTool {

// The minimum leaves small requests room for intermediate nodes, which may far outnumber the final
// matches.
std::int64_t nodeBudget(std::int64_t maxMatches) noexcept {
    return std::max(minimumNodeBudget, saturatingMultiply(maxMatches, nodeBudgetPerMatch));
}

// Grows with the node budget and stays at the 64-bit maximum when the product would overflow.
std::int64_t stepBudget(std::int64_t maxMatches) noexcept {
    return saturatingMultiply(nodeBudget(maxMatches), stepsPerBudgetNode);
}

JSONPathEvaluation evaluate(const JSONPathQuery& query, const JSONValue& root, const JSONPathLimits& limits,
                            const CancellationToken& cancellation) {
    // A new Evaluator for each call, as its counters and stop flag belong to one run.
    Evaluator evaluator(root, limits, cancellation);
    return evaluator.run(query);
}

Expected<JSONPathResult, JSONPathError> query(std::string_view expression, const JSONValue& root,
                                              std::int64_t maxMatches, const CancellationToken& cancellation) {
    Expected<JSONPathQuery, JSONPathError> parsed = JSONPathParser::parse(expression);
    if (!parsed) return Unexpected(std::move(parsed).error());
    // parsed lives until evaluation is over, which the key views in the path links need. Only the
    // result is passed on: callers see an early stop as truncation, without the step count or the
    // cause.
    return evaluate(*parsed, root, JSONPathLimits::forMaxMatches(maxMatches), cancellation).result;
}

JSONPathOutcome run(std::string_view expression, std::string_view document, std::int64_t maxMatches,
                    std::int64_t limit, const CancellationToken& cancellation) {
    // The order of the checks decides which message appears. A blank document wins over
    // everything, size is tested before parsing, and the expression is looked at only once the
    // document has parsed.
    if (Unicode::isBlank(document)) return {JSONPathOutcome::Empty{}};
    if (std::optional<std::string> tooLarge = ToolLimits::tooLargeMessage(document, limit)) {
        return {JSONPathOutcome::DocumentError{std::move(*tooLarge)}};
    }
    Expected<JSONValue, JSONParseError> parsed = JSONTool::parse(document);
    if (!parsed) {
        const JSONParseError& error = parsed.error();
        return {JSONPathOutcome::DocumentError{"Line " + decimal(error.line) + ", column " + decimal(error.column) +
                                               ": " + error.message}};
    }
    // Positions in expression errors count from the trimmed text: two spaces followed by "$["
    // reports the bracket at position 2.
    const std::string_view trimmed = Unicode::trimmed(expression);
    if (trimmed.empty()) return {JSONPathOutcome::ExpressionError{std::string(emptyExpressionMessage)}};
    Expected<JSONPathResult, JSONPathError> result = query(trimmed, *parsed, maxMatches, cancellation);
    if (!result) return {JSONPathOutcome::ExpressionError{result.error().description()}};
    return {std::move(*result)};
}

// Collects the values in match order, without their paths; no matches give an empty array.
std::string valuesJSON(const JSONPathResult& result, JSONIndent indent) {
    JSONValue::Elements values;
    values.reserve(result.matches.size());
    for (const JSONPathMatch& match : result.matches) values.push_back(match.value);
    return JSONTool::serialize(JSONValue::array(std::move(values)), true, indent, false);
}

// A key "a" followed by index 2 gives $['a'][2], and no components give "$". The parser's quoted
// strings accept every escape written here, so a path can be read back as an expression.
std::string normalizedPath(const std::vector<JSONPathComponent>& components) {
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string out = "$";
    for (const JSONPathComponent& component : components) {
        if (component.isIndex()) {
            out += '[';
            out += decimal(component.indexValue());
            out += ']';
            continue;
        }
        out += "['";
        // Only ASCII needs escaping, so bytes of longer scalars pass through.
        for (const char ch : component.keyValue()) {
            // Where char is signed, bytes from 0x80 up would be negative and pass the
            // control-character test below.
            const auto c = static_cast<unsigned char>(ch);
            switch (c) {
            case '\b': out += "\\b"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\f': out += "\\f"; break;
            case '\r': out += "\\r"; break;
            case '\'': out += "\\'"; break;
            case '\\': out += "\\\\"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hexDigits[c >> 4];
                    out += hexDigits[c & 0xF];
                } else {
                    out += ch;
                }
            }
        }
        out += "']";
    }
    return out;
}

}  // namespace JSONPathTool

}  // namespace tinkerdesk
