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

// Depths of values measured during the run, keyed by their storage. Each
// entry keeps its value alive, so its storage cannot be reused for another
// value while the entry exists.
struct JQContext::NestingCache {
    struct Entry {
        JSONValue value;
        int depth;
    };
    std::unordered_map<const void*, Entry> entries;
};

JQContext::JQContext(const JQLimits& limits, const CancellationToken* token)
    : limits(limits), token(token), deadline(deadlineFor(limits.timeLimit)) {}

JQContext::~JQContext() = default;

void JQContext::checkDeadline() const {
    if (token != nullptr && token->isCancelled()) throw JQAbort("Cancelled");
    if (monotonicNanoseconds() > deadline) throw JQAbort(timeLimitMessage());
}

std::string JQContext::timeLimitMessage() const {
    return "The filter took longer than " + Numbers::grouped(limits.timeLimit) + " s and was stopped";
}

std::string jqNestingMessage() { return "A value is nested more than " + Numbers::grouped(jqMaxBuiltDepth) + " levels deep"; }

std::optional<int> JQContext::knownDepth(const JSONValue& value) const {
    if (!value.isContainer() || !nestingCache_) return std::nullopt;
    const auto found = nestingCache_->entries.find(value.storageAddress());
    if (found == nestingCache_->entries.end()) return std::nullopt;
    return found->second.depth;
}

void JQContext::checkNesting(const JSONValue& value, int extraLevels) {
    if (!value.isContainer()) {
        if (1 + extraLevels > jqMaxBuiltDepth) throw JQAbort(jqNestingMessage());
        return;
    }
    const int allowed = jqMaxBuiltDepth - extraLevels;  // deepest value may have
    if (allowed < 1) throw JQAbort(jqNestingMessage());
    if (!nestingCache_) nestingCache_ = std::make_unique<NestingCache>();
    auto& entries = nestingCache_->entries;
    if (const auto found = entries.find(value.storageAddress()); found != entries.end()) {
        if (found->second.depth > allowed) throw JQAbort(jqNestingMessage());
        return;
    }

    // Depth first over containers, with remembered depths cutting the walk short.
    int deepest = 1;
    std::size_t visited = 0;
    std::size_t checkedAt = 0;
    std::vector<std::pair<const JSONValue*, int>> work;
    work.emplace_back(&value, 1);
    while (!work.empty()) {
        const JSONValue* const container = work.back().first;
        const int level = work.back().second;
        work.pop_back();
        if (visited - checkedAt >= 65536) {
            checkDeadline();
            checkedAt = visited;
        }
        if (container != &value && !entries.empty()) {
            if (const auto found = entries.find(container->storageAddress()); found != entries.end()) {
                deepest = std::max(deepest, level - 1 + found->second.depth);
                if (deepest > allowed) throw JQAbort(jqNestingMessage());
                continue;
            }
        }
        const auto visit = [&](const JSONValue& child) {
            if (!child.isContainer() || child.childCount() == 0) {
                deepest = std::max(deepest, level + 1);
                return;
            }
            work.emplace_back(&child, level + 1);
        };
        if (container->childCount() == 0) continue;
        deepest = std::max(deepest, level + 1);
        if (deepest > allowed) throw JQAbort(jqNestingMessage());
        for (const JSONValue& element : container->elements()) visit(element);
        for (const JSONMember& member : container->members()) visit(member.value);
        visited += container->childCount();
    }
    if (deepest > allowed) throw JQAbort(jqNestingMessage());
    if (deepest >= rememberedDepth || visited >= rememberedWalk) {
        if (entries.size() >= cacheCapacity) entries.clear();
        entries.emplace(value.storageAddress(), NestingCache::Entry{value, deepest});
    }
}

}  // namespace tinkerdesk
