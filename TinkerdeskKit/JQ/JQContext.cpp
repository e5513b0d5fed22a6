#include "TinkerdeskKit/JQ/JQContext.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Support/CancellationToken.h"

namespace tinkerdesk {

namespace {

std::uint64_t monotonicNanoseconds() noexcept {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::uint64_t deadlineFor(double timeLimit) noexcept {
    const std::uint64_t now = monotonicNanoseconds();
    // A negative (or unreadable) limit counts as none at all; one too large
    // for the clock never runs out.
    const double seconds = std::isnan(timeLimit) || timeLimit < 0 ? 0.0 : timeLimit;
    const double nanoseconds = seconds * 1e9;
    const double room = static_cast<double>(std::numeric_limits<std::uint64_t>::max() - now);
    if (nanoseconds >= room) return std::numeric_limits<std::uint64_t>::max();
    return now + static_cast<std::uint64_t>(nanoseconds);
}

// Values at least this deep, or whose walk took at least this many nodes,
// have their depth remembered.
constexpr int rememberedDepth = 64;
constexpr std::size_t rememberedWalk = 4096;
constexpr std::size_t cacheCapacity = 1024;

}  // namespace

// Shapes of values measured during the run, keyed by their storage. Each
// entry keeps its value alive, so its storage cannot be reused for another
// value while the entry exists.
struct JQContext::NestingCache {
    struct Entry {
        JSONValue value;
        JQValueShape shape;
    };
    std::unordered_map<const void*, Entry> entries;
};

namespace {
thread_local JQContext* runOnThisThread = nullptr;
}  // namespace

JQContext::JQContext(const JQLimits& limits, const CancellationToken* token)
    : limits(limits), token(token), deadline(deadlineFor(limits.timeLimit)), enclosing_(runOnThisThread) {
    runOnThisThread = this;
}

JQContext::~JQContext() { runOnThisThread = enclosing_; }

JQContext* JQContext::onThisThread() noexcept { return runOnThisThread; }

void JQContext::checkDeadline() const {
    if (token != nullptr && token->isCancelled()) throw JQAbort("Cancelled");
    if (monotonicNanoseconds() > deadline) throw JQAbort(timeLimitMessage());
}

std::string JQContext::timeLimitMessage() const {
    return "The filter took longer than " + Numbers::grouped(limits.timeLimit) + " s and was stopped";
}

std::string jqNestingMessage() { return "A value is nested more than " + Numbers::grouped(jqMaxBuiltDepth) + " levels deep"; }

std::string jqValueSizeMessage() { return "A value grew too large"; }

std::uint64_t JQContext::sizeCap(std::uint64_t needed) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max() / 4;
    const auto collected = static_cast<std::uint64_t>(std::max<std::int64_t>(limits.maxCollected, 0));
    const std::uint64_t plain = collected > most / 10 ? most : collected * 10;
    if (needed <= plain || runInput == nullptr) return plain;
    if (!inputNodes_) inputNodes_ = measure(*runInput, std::numeric_limits<int>::max(), most, false).nodes;
    return plain + *inputNodes_;
}

JQValueShape JQContext::measure(const JSONValue& value, int depthLimit, std::uint64_t nodeLimit, bool paced) {
    if (!value.isContainer()) return {1, 1};
    if (!nestingCache_) nestingCache_ = std::make_unique<NestingCache>();
    auto& entries = nestingCache_->entries;
    if (const auto found = entries.find(value.storageAddress()); found != entries.end()) return found->second.shape;

    // Depth first over containers; remembered shapes cut the walk short, so
    // a value made of many references to one large part costs one lookup
    // per reference. The walk ends as soon as either limit is passed.
    JQValueShape shape{1, 1};
    std::uint64_t visited = 0;
    std::uint64_t checkedAt = 0;
    std::vector<std::pair<const JSONValue*, int>> work;
    work.emplace_back(&value, 1);
    while (!work.empty()) {
        const JSONValue* const container = work.back().first;
        const int level = work.back().second;
        work.pop_back();
        if (paced && visited - checkedAt >= 65536) {
            checkDeadline();
            checkedAt = visited;
        }
        if (container != &value && !entries.empty()) {
            if (const auto found = entries.find(container->storageAddress()); found != entries.end()) {
                shape.depth = std::max(shape.depth, level - 1 + found->second.shape.depth);
                const std::uint64_t more = found->second.shape.nodes - 1;  // the container itself is counted
                shape.nodes = more > nodeLimit ? nodeLimit + 1 : std::min(shape.nodes + more, nodeLimit + 1);
                if (shape.depth > depthLimit || shape.nodes > nodeLimit) return shape;
                continue;
            }
        }
        const std::size_t children = container->childCount();
        if (children == 0) continue;
        shape.depth = std::max(shape.depth, level + 1);
        shape.nodes += children;
        visited += children;
        if (shape.depth > depthLimit || shape.nodes > nodeLimit) return shape;
        const auto visit = [&](const JSONValue& child) {
            if (child.isContainer() && child.childCount() > 0) work.emplace_back(&child, level + 1);
        };
        for (const JSONValue& element : container->elements()) visit(element);
        for (const JSONMember& member : container->members()) visit(member.value);
    }
    if (shape.depth >= rememberedDepth || visited >= rememberedWalk) {
        if (entries.size() >= cacheCapacity) entries.clear();
        entries.emplace(value.storageAddress(), NestingCache::Entry{value, shape});
    }
    return shape;
}

void JQContext::checkNesting(const JSONValue& value, int extraLevels) {
    if (!value.isContainer()) {
        if (1 + extraLevels > jqMaxBuiltDepth) throw JQAbort(jqNestingMessage());
        return;
    }
    const int allowed = jqMaxBuiltDepth - extraLevels;  // deepest value may have
    if (allowed < 1) throw JQAbort(jqNestingMessage());
    std::uint64_t cap = sizeCap();
    JQValueShape shape = measure(value, allowed, cap);
    if (shape.depth <= allowed && shape.nodes > cap && sizeCap(shape.nodes) > cap) {
        cap = sizeCap(shape.nodes);
        shape = measure(value, allowed, cap);
    }
    if (shape.depth > allowed) throw JQAbort(jqNestingMessage());
    if (shape.nodes > cap) throw JQAbort(jqValueSizeMessage());
}

}  // namespace tinkerdesk
