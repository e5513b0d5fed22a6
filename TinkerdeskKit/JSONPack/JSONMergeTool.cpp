/*
 * Deep-merges JSON documents as a fold from the left: the value so far meets the next document,
 * and the outcome is the left side of the following step. Each step runs its own Merger, which
 * walks the two values with a stack of frames, one for each pair of objects, or of arrays merged
 * by index, still in progress. Pairs that need no descent are settled at once. The conflict list
 * and its total are handed through all steps by reference, so ids and the listing limit span the
 * whole fold. Sorting and writing happen once, at the end.
 */
#include "TinkerdeskKit/JSONPack/JSONMergeTool.h"

#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

const std::array<EnumRow<JSONMergeArrayStrategy>, 4>& jsonMergeArrayStrategyTable() noexcept {
    static constexpr std::array<EnumRow<JSONMergeArrayStrategy>, 4> table = {{
        {JSONMergeArrayStrategy::replace, "Replace"},
        {JSONMergeArrayStrategy::concat, "Concatenate"},
        {JSONMergeArrayStrategy::byIndex, "Merge by Index"},
        {JSONMergeArrayStrategy::unique, "Unique"},
    }};
    return table;
}

namespace JSONMergeTool {

namespace {

// Keys match under canonical equivalence, as everywhere in the JSON model.
std::string composed(std::string_view key) { return Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key); }

// Serves one step of the fold. The options, conflict list and total are held by reference and must
// outlive it. start either returns a finished value or pushes a frame, advance works on the top
// frame, and run moves finished children into their parents.
class Merger {
public:
    Merger(std::int64_t document, const JSONMergeOptions& options, std::vector<JSONMergeConflict>& conflicts,
           std::int64_t& total)
        : document_(document), options_(options), conflicts_(conflicts), total_(total) {}

    // Depth first with an explicit stack of the object and by-index merges in
    // progress, so that deep documents cost heap rather than call stack.
    JSONValue run(const JSONValue& merged, const JSONValue& later, const std::string& path) {
        prefix_ = path;
        // The root has an empty step, so its path is the prefix alone. A pair settled without a
        // frame returns here, which is why the loop can rely on a non-empty stack.
        if (auto done = start(merged, later, std::string())) return std::move(*done);
        std::optional<JSONValue> finished;
        for (;;) {
            Frame& top = stack_.back();
            if (finished) {
                // The top frame is now the parent of the child just popped. Merging {"a":{"x":1}}
                // with {"a":{"y":2}} pushes a frame for a; its result {"x":1,"y":2} is stored
                // under the root frame's pendingKey "a".
                top.store(std::move(*finished));
                finished.reset();
            }
            if (advance(top)) continue;  // a child merge was pushed
            // top is still valid here: advance returns false only when it has pushed nothing.
            // After a push the loop fetches the top again.
            JSONValue built = top.build();
            stack_.pop_back();
            if (stack_.empty()) return built;
            finished = std::move(built);
        }
    }

private:
    // A merge that can be paused. next and the pending key or index survive while a child frame is
    // worked on, so advance resumes just after the member or element that led to the child.
    struct Frame {
        bool isObject = true;
        JSONValue later;
        std::string step;  // this value's pointer step below its parent ("/key", "/3")
        std::size_t next = 0;  // the later value's member or element to handle next
        // Objects: the key order (original texts) and the values by composed key.
        std::vector<JSONText> order;
        // Holds exactly one entry for each key in order. build looks keys up without checking, so
        // adding or deleting a key must change both.
        std::unordered_map<std::string, JSONValue> values;
        std::string pendingKey;  // composed key of the child being merged
        // By index: the elements so far.
        JSONValue::Elements elements;
        std::size_t pendingIndex = 0;

        void store(JSONValue value) {
            // Only the value changes; the key keeps its place in order.
            if (isObject) values[pendingKey] = std::move(value);
            else elements[pendingIndex] = std::move(value);
        }

        JSONValue build() {
            if (!isObject) return JSONValue::array(std::move(elements));
            JSONValue::Members members;
            members.reserve(order.size());
            for (JSONText& key : order) {
                // The lookup needs the key's text, so it comes before the key is moved out.
                const auto found = values.find(composed(key.view()));
                members.push_back({std::move(key), found->second});
            }
            return JSONValue::object(std::move(members));
        }
    };

    // A conflict at the value reached by step below the merges in progress.
    // Paths are put together only for listed conflicts, so deep documents do
    // not keep a full path per level.
    void record(const std::string& step, const JSONValue& old, const JSONValue* replacement) {
        // Counted before the limit is tested, so the total stays exact when the list is full.
        ++total_;
        if (static_cast<std::int64_t>(conflicts_.size()) >= maxListedConflicts) return;
        std::string path = prefix_;
        // The frames run from outermost to innermost. With an empty prefix, frames with steps ""
        // and "/user", and step "/name", the path is "/user/name".
        for (const Frame& frame : stack_) path += frame.step;
        path += step;
        conflicts_.push_back({static_cast<std::int64_t>(conflicts_.size()), path, document_,
                              JSONPackJSON::preview(old, previewLength),
                              replacement ? JSONPackJSON::preview(*replacement, previewLength) : "(removed)"});
    }

    JSONValue replaced(const JSONValue& merged, const JSONValue& later, const std::string& step) {
        // Values that are equal in meaning are no conflict, yet the later one is still what is
        // returned.
        if (!JSONPackJSON::semanticEquals(merged, later)) record(step, merged, &later);
        return later;
    }

    // The merge of a pair, when it needs no descent; otherwise pushes a frame.
    std::optional<JSONValue> start(const JSONValue& merged, const JSONValue& later, std::string step) {
        // The frame starts with the earlier members only; the later ones are applied one at a time
        // by advance.
        if (merged.isObject() && later.isObject()) {
            Frame frame;
            frame.later = later;
            frame.step = std::move(step);
            for (const JSONMember& member : merged.members()) {
                // A repeated key keeps its first value and its first place.
                if (frame.values.try_emplace(composed(member.key.view()), member.value).second)
                    frame.order.push_back(member.key);
            }
            stack_.push_back(std::move(frame));
            return std::nullopt;
        }
        if (merged.isArray() && later.isArray()) {
            switch (options_.arrays) {
            case JSONMergeArrayStrategy::replace: return replaced(merged, later, step);
            // Nothing is replaced when arrays are concatenated or made unique, so neither case
            // records a conflict.
            case JSONMergeArrayStrategy::concat: {
                JSONValue::Elements joined(merged.elements().begin(), merged.elements().end());
                joined.insert(joined.end(), later.elements().begin(), later.elements().end());
                return JSONValue::array(std::move(joined));
            }
            case JSONMergeArrayStrategy::unique: {
                JSONValue::Elements joined;
                std::unordered_set<std::string> seen;
                // One set serves both sides, so repeats within the earlier array go too: [1,1] and
                // [2,1] give [1,2].
                for (const JSONValue* side : {&merged, &later})
                    for (const JSONValue& element : side->elements())
                        if (seen.insert(JSONPackJSON::canonicalKey(element)).second) joined.push_back(element);
                return JSONValue::array(std::move(joined));
            }
            case JSONMergeArrayStrategy::byIndex: {
                Frame frame;
                frame.isObject = false;
                frame.later = later;
                frame.step = std::move(step);
                // Starting from all earlier elements keeps those beyond the later array's end:
                // [1,2,3] merged with [9] gives [9,2,3] and one conflict at /0.
                frame.elements.assign(merged.elements().begin(), merged.elements().end());
                stack_.push_back(std::move(frame));
                return std::nullopt;
            }
            }
        }
        // Scalars and pairs of different kinds end here: the later value wins whole.
        return replaced(merged, later, step);
    }

    // Handles the frame's next members or elements; true when it pushed the
    // frame of a child merge, false when the frame is complete.
    bool advance(Frame& frame) {
        if (!frame.isObject) {
            const JSONValue::ElementSpan later = frame.later.elements();
            while (frame.next < later.size()) {
                // next moves on before any descent; otherwise the same element would be merged
                // again after the child returns.
                const std::size_t i = frame.next++;
                if (i >= frame.elements.size()) {
                    // Here i equals the current size, so appending puts the element at its own
                    // index. Surplus elements are not conflicts.
                    frame.elements.push_back(later[i]);
                    continue;
                }
                // Set before start, because run needs it to store the child's result. nullDeletes
                // plays no part for elements: [1,2] merged with [null] gives [null,2].
                frame.pendingIndex = i;
                const JSONValue current = frame.elements[i];
                // start may grow the stack and move this frame: touch it only before.
                auto done = start(current, later[i], "/" + Numbers::integerText(static_cast<std::int64_t>(i)));
                if (!done) return true;
                // start pushed nothing, so the top of the stack is still this frame.
                stack_[stack_.size() - 1].elements[i] = std::move(*done);
            }
            return false;
        }
        const JSONValue::MemberSpan later = frame.later.members();
        while (frame.next < later.size()) {
            const JSONMember& member = later[frame.next++];
            // The composed key is for lookups only; the pointer step is built from the later
            // document's own spelling, with pointer escapes.
            std::string key = composed(member.key.view());
            std::string step = "/" + JSONPackPointer::escape(member.key.view());
            const auto present = frame.values.find(key);
            if (member.value.isNull() && options_.nullDeletes) {
                if (present != frame.values.end()) {
                    // The old value is previewed before it is erased. A null for a key that is not
                    // there adds nothing and is no conflict.
                    record(step, present->second, nullptr);
                    frame.values.erase(present);
                    // order holds the original spellings, so each has to be composed before it can
                    // be compared. If the key is set again later, it goes to the end.
                    std::erase_if(frame.order, [&](const JSONText& k) { return composed(k.view()) == key; });
                }
                continue;
            }
            // A new key takes the later value whole, with no descent and no conflict, so nulls
            // nested inside that value stay.
            if (present == frame.values.end()) {
                frame.order.push_back(member.key);
                frame.values.emplace(std::move(key), member.value);
                continue;
            }
            // Set before start, since a pushed child leaves this function at once and its result
            // is stored under this key.
            frame.pendingKey = key;
            const JSONValue current = present->second;
            auto done = start(current, member.value, std::move(step));
            if (!done) return true;
            stack_[stack_.size() - 1].values[key] = std::move(*done);
        }
        return false;
    }

    std::int64_t document_;
    const JSONMergeOptions& options_;
    std::vector<JSONMergeConflict>& conflicts_;
    std::int64_t& total_;
    std::string prefix_;  // the path the whole merge starts at
    std::vector<Frame> stack_;
};

}  // namespace

JSONValue mergeValue(const JSONValue& merged, const JSONValue& later, const std::string& path, std::int64_t document,
                     const JSONMergeOptions& options, std::vector<JSONMergeConflict>& conflicts, std::int64_t& total) {
    return Merger(document, options, conflicts, total).run(merged, later, path);
}

JSONMergeResult merge(const std::vector<JSONValue>& documents, const JSONMergeOptions& options) {
    JSONMergeResult result;
    result.documentCount = static_cast<std::int64_t>(documents.size());
    JSONValue merged = documents.empty() ? JSONValue() : documents.front();
    // Documents are numbered from 1 and the first is the starting value, so documents[1] is
    // reported as document 2. A single document skips the loop and is just written out.
    for (std::size_t k = 1; k < documents.size(); ++k)
        merged = mergeValue(merged, documents[k], std::string(), static_cast<std::int64_t>(k + 1), options,
                            result.conflicts, result.conflictTotal);
    // Sorting waits until the fold is over, so conflicts are listed in the order in which members
    // were met, not in sorted order.
    if (options.sortKeys) merged = merged.sortedKeys();
    result.output = JSONTool::serialize(merged, true, JSONIndent::twoSpaces);
    return result;
}

Expected<JSONMergeResult, JSONPackError> merge(std::string_view input, std::string_view secondary,
                                               const JSONMergeOptions& options) {
    const std::optional<std::string_view> baseLabel =
        secondary.empty() ? std::nullopt : std::optional<std::string_view>("Base");
    auto documents = JSONPackJSON::parseDocuments(input, baseLabel);
    if (!documents) return Unexpected(std::move(documents).error());
    if (!Unicode::isBlank(secondary)) {
        auto overlay = JSONPackJSON::parseDocuments(secondary, "Overlay");
        if (!overlay) return Unexpected(std::move(overlay).error());
        // Overlay documents go after the base ones, so they win. With two base documents, the
        // first overlay document is number 3.
        documents->insert(documents->end(), std::make_move_iterator(overlay->begin()),
                          std::make_move_iterator(overlay->end()));
    }
    // Checked on the joined list, so two documents in the base text are enough without an overlay.
    if (documents->size() < 2)
        return Unexpected(
            JSONPackError("Add a second document: paste it in Overlay, or separate documents with a --- line"));
    return merge(*documents, options);
}

}  // namespace JSONMergeTool

}  // namespace tinkerdesk
