/*
 * Compares two JSON documents and reports the differences as readable lines, a JSON Patch or a
 * merge patch. A walk with an explicit stack goes down pairs of values: object members are matched
 * by normalized key, array elements by an alignment that yields index edits, and unequal leaves
 * become changes. Changes come out in the order in which they must be applied, because each array
 * index assumes that the earlier edits have been made. The merge patch is built by a separate walk
 * over objects alone, with a stack of its own. The top-level comparison parses both texts, runs
 * the change walk once and renders the chosen form.
 */
#include "TinkerdeskKit/JSON/JSONCompare.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

namespace {

using JSONPatch::maxLCSCells;

// These names are used in both directions, to show an output form and to look one up from its
// text, so the two stay in step through this table.
constexpr std::array<EnumRow<JSONPatchOutput>, 3> outputNames = {{
    {JSONPatchOutput::changes, "Changes"},
    {JSONPatchOutput::jsonPatch, "JSON Patch"},
    {JSONPatchOutput::mergePatch, "Merge Patch"},
}};

// Used for matching keys only, so an "é" written as one code point pairs with one written as "e"
// plus a combining accent. ASCII text is already in NFC and skips the conversion. Paths are built
// from the member's own spelling instead.
std::string nfcKey(std::string_view key) { return Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key); }

// Canonical text in NFC, so that canonical equality is byte equality.
std::string comparableText(const JSONValue& value) {
    std::string text = JSONPatch::canonical(value);
    if (!Unicode::isASCII(text)) text = Unicode::nfc(text);
    return text;
}

// Values of different kinds where one is a container never share a canonical
// text, so their canonical forms need not be built.
bool sameJSON(const JSONValue& a, const JSONValue& b) {
    // Two scalars of different kinds still go on to JSONPatch::equal, as this shortcut decides
    // only where a container is involved.
    if (a.kind() != b.kind() && (a.isContainer() || b.isContainer())) return false;
    return JSONPatch::equal(a, b);
}

std::string indexToken(std::int64_t index) {
    // A 64-bit integer needs at most 20 characters, sign included. to_chars writes no terminating
    // null, so the token is appended by its end pointer.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    std::string token(1, '/');
    token.append(digits, end);
    return token;
}

// Only the key is escaped; the slash in front is the separator between tokens and has to stay
// bare.
std::string keyToken(std::string_view key) { return "/" + JSONPatch::escape(key); }

// The walk's paths as tokens that point at their parent, so that going down a
// level costs one token rather than a copy of the whole path; full texts are
// made only for the changes reported.
class PathTable {
public:
    static constexpr std::size_t root = 0;

    // Node 0 is the root, its own parent with an empty token. It must exist before any child is
    // added, since text stops climbing when it reaches index 0.
    PathTable() { nodes_.push_back({root, {}}); }

    // Returns an index rather than a pointer or reference, because nodes_ may reallocate as it
    // grows while the indices held in pending work stay good.
    std::size_t child(std::size_t parent, std::string token) {
        nodes_.push_back({parent, std::move(token)});
        return nodes_.size() - 1;
    }

    // Climbs from the node to the root collecting tokens, then joins them in reverse. With
    // "/items" under the root and "/3" under that, the result is "/items/3"; the root itself gives
    // the empty path, which in a JSON Patch means the whole document.
    std::string text(std::size_t node) const {
        std::vector<const std::string*> tokens;
        std::size_t length = 0;
        for (std::size_t n = node; n != root; n = nodes_[n].parent) {
            tokens.push_back(&nodes_[n].token);
            length += nodes_[n].token.size();
        }
        std::string out;
        out.reserve(length);
        for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) out += **it;
        return out;
    }

private:
    struct Node {
        std::size_t parent;
        std::string token;
    };
    std::vector<Node> nodes_;
};

// --- Array alignment

enum class Step : std::uint8_t { keep, remove, insert };

// Gives each distinct text a small number, so the table compares integers.
std::vector<std::uint32_t> identify(const std::vector<std::string>& a, std::size_t aFrom, std::size_t aCount,
                                    const std::vector<std::string>& b, std::size_t bFrom, std::size_t bCount,
                                    std::vector<std::uint32_t>& bIds) {
    // The keys are views into the strings of a and b, which is enough because the map does not
    // outlive this call.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    ids.reserve(aCount + bCount);
    auto id = [&](const std::string& text) {
        // The new number is the map's size before the insertion, so numbers run 0, 1, 2 in order
        // of first sight. A text seen before keeps its number, and sharing one map between both
        // sides is what makes equal numbers mean equal texts.
        return ids.try_emplace(text, static_cast<std::uint32_t>(ids.size())).first->second;
    };
    std::vector<std::uint32_t> aIds(aCount);
    for (std::size_t i = 0; i < aCount; ++i) aIds[i] = id(a[aFrom + i]);
    bIds.resize(bCount);
    for (std::size_t j = 0; j < bCount; ++j) bIds[j] = id(b[bFrom + j]);
    return aIds;
}

// The table of common-subsequence lengths of every pair of suffixes. A count
// never exceeds the shorter middle, which v × u <= maxLCSCells keeps at 2,000,
// so 16-bit cells hold it in half the memory. Every cell but the last row and
// column is written before it is read, so only those are zeroed.
std::vector<Step> alignByLCS(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    using Count = std::uint16_t;
    // If v × u is at most 65535², the smaller of the two is at most 65535, and that smaller one
    // bounds every count.
    static_assert(maxLCSCells <= std::int64_t{65535} * 65535, "counts must fit a cell");
    const std::size_t v = a.size();
    const std::size_t u = b.size();
    const std::size_t width = u + 1;
    // Plain new leaves the cells uninitialized; the two loops below zero the borders that the
    // first computed row and column read.
    const std::unique_ptr<Count[]> table(new Count[(v + 1) * width]);
    auto at = [&](std::size_t i, std::size_t j) -> Count& { return table[i * width + j]; };
    for (std::size_t j = 0; j <= u; ++j) at(v, j) = 0;
    for (std::size_t i = 0; i < v; ++i) at(i, u) = 0;
    // A match's count, T[i+1][j+1] + 1, is never below its neighbours, so a
    // row is a running maximum from the right over values that depend only on
    // the row below: one vectorisable pass, then a one-operation scan.
    for (std::size_t i = v; i-- > 0;) {
        Count* row = &at(i, 0);
        const Count* below = &at(i + 1, 0);
        const std::uint32_t element = a[i];
        for (std::size_t j = 0; j < u; ++j) {
            // Branch-free select, so the pass vectorises.
            const auto match = static_cast<Count>(-static_cast<int>(b[j] == element));
            // match is all ones or all zeros, so this takes the diagonal count plus one on a match
            // and the count below otherwise. For a = [1, 2] and b = [2, 1], the row for 2 becomes
            // 1, 0, 0, and the row for 1 becomes 1, 1, 0 after the scan.
            row[j] = static_cast<Count>((below[j] & ~match) | (static_cast<Count>(below[j + 1] + 1) & match));
        }
        Count running = 0;
        // Scanning right to left brings in the right-hand neighbour, which the first pass left out
        // so that its cells would not depend on each other.
        for (std::size_t j = u; j-- > 0;) {
            running = std::max(running, row[j]);
            row[j] = running;
        }
    }
    std::vector<Step> steps;
    steps.reserve(v + u);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < v || j < u) {
        // Taking a match at once never shortens the result, because its count is at least that of
        // either neighbour.
        if (i < v && j < u && a[i] == b[j]) {
            steps.push_back(Step::keep);
            ++i;
            ++j;
        } else if (j == u) {
            steps.push_back(Step::remove);
            ++i;
        } else if (i == v) {
            steps.push_back(Step::insert);
            ++j;
        } else if (at(i, j + 1) >= at(i + 1, j)) {
            // On a tie the insertion goes first, which keeps the output deterministic. For a = [1,
            // 2] and b = [2, 1] both choices count 1, so the steps are insert, keep, remove.
            steps.push_back(Step::insert);
            ++j;
        } else {
            steps.push_back(Step::remove);
            ++i;
        }
    }
    return steps;
}

// The fallback when the table would be too large or one side is empty. It compares nothing: t-th
// old and new elements are paired as remove plus insert, which arrayEdits turns into
// substitutions, and the surplus of the longer side follows. Pairs that happen to be equal yield
// no change later, in pair or expand.
std::vector<Step> alignByPosition(std::size_t v, std::size_t u) {
    std::vector<Step> steps;
    steps.reserve(v + u);
    const std::size_t paired = std::min(v, u);
    for (std::size_t t = 0; t < paired; ++t) {
        steps.push_back(Step::remove);
        steps.push_back(Step::insert);
    }
    for (std::size_t t = paired; t < v; ++t) steps.push_back(Step::remove);
    for (std::size_t t = paired; t < u; ++t) steps.push_back(Step::insert);
    return steps;
}

// --- The change walk

struct DiffWork {
    std::size_t path;  // in the walk's PathTable
    JSONValue oldValue;
    JSONValue newValue;
    bool throughArray;
};

// A finished change that waits on the stack instead of going straight to the result, so that it
// keeps its place among sibling pairs whose inner changes are not known yet.
struct EmitWork {
    JSONPatch::Change change;
    bool throughArray;
};

using Work = std::variant<DiffWork, EmitWork>;

// The third field of the operation, from, stays empty in all three emit helpers, since the walk
// produces only add, remove and replace.
EmitWork emitAdd(std::string path, const JSONValue& value, bool throughArray) {
    return {{{JSONPatchOp::add, std::move(path), std::nullopt, value}, std::nullopt}, throughArray};
}

// The removed value is kept beside the operation rather than in it: changeLine shows it, while the
// JSON Patch output drops it.
EmitWork emitRemove(std::string path, const JSONValue& old, bool throughArray) {
    return {{{JSONPatchOp::remove, std::move(path), std::nullopt, std::nullopt}, old}, throughArray};
}

EmitWork emitReplace(std::string path, const JSONValue& old, const JSONValue& value, bool throughArray) {
    return {{{JSONPatchOp::replace, std::move(path), std::nullopt, value}, old}, throughArray};
}

// The pair rule: containers of one kind are compared inside, anything else
// replaced when different.
void pair(std::vector<Work>& pending, const PathTable& paths, std::size_t path, const JSONValue& x, const JSONValue& y,
          bool throughArray) {
    // Equal containers are queued as well; expanding them simply yields no changes. The path text
    // is built only in the other branch, once a difference is certain.
    if ((x.isObject() && y.isObject()) || (x.isArray() && y.isArray())) {
        pending.push_back(DiffWork{path, x, y, throughArray});
    } else if (!sameJSON(x, y)) {
        pending.push_back(emitReplace(paths.text(path), x, y, throughArray));
    }
}

struct WalkResult {
    std::vector<JSONPatch::Change> changes;
    // Known during the walk: a change is positional exactly when an array pair
    // lies on its path, and every pair on a path is the pair of values that
    // following its tokens reaches in each document.
    bool positional = false;
};

// Splits one pair into its direct child work, appended to pending in the order the changes must
// appear. It never goes deeper itself; walk puts the results on its stack and comes back for
// nested pairs.
void expand(const DiffWork& work, std::vector<Work>& pending, PathTable& paths) {
    const JSONValue& a = work.oldValue;
    const JSONValue& b = work.newValue;
    if (a.isArray() && b.isArray()) {
        for (JSONPatch::ArrayEdit& edit : JSONPatch::arrayEdits(a.elements(), b.elements())) {
            // The index already allows for the edits before it in this array, so these items must
            // not be reordered.
            const std::size_t path = paths.child(work.path, indexToken(edit.index));
            switch (edit.kind) {
            case JSONPatch::ArrayEdit::Kind::add: pending.push_back(emitAdd(paths.text(path), edit.newValue, true)); break;
            case JSONPatch::ArrayEdit::Kind::remove:
                pending.push_back(emitRemove(paths.text(path), edit.oldValue, true));
                break;
            case JSONPatch::ArrayEdit::Kind::substitute:
                pair(pending, paths, path, edit.oldValue, edit.newValue, true);
                break;
            }
        }
        return;
    }
    if (a.isObject() && b.isObject()) {
        // A repeated key counts once, with its last value, so that each key has a single value to
        // compare.
        const JSONValue::Members left = uniqueMembersKeepingLast(a.members());
        const JSONValue::Members right = uniqueMembersKeepingLast(b.members());
        std::unordered_map<std::string, std::size_t> rightIndex;
        rightIndex.reserve(right.size());
        for (std::size_t j = 0; j < right.size(); ++j) rightIndex.emplace(nfcKey(right[j].key.view()), j);
        std::unordered_set<std::string> leftKeys;
        leftKeys.reserve(left.size());
        // Old members come first, in their own order, as comparisons or removals; additions follow
        // in the new document's order. Going from {"a":1,"b":2} to {"b":3,"c":4} gives remove /a,
        // replace /b, add /c.
        for (const JSONMember& member : left) {
            std::string key = nfcKey(member.key.view());
            const auto it = rightIndex.find(key);
            if (it != rightIndex.end()) {
                // The path uses the old document's spelling of the key, as that is the document
                // the patch is applied to. A difference in normalization alone is therefore not
                // reported.
                pair(pending, paths, paths.child(work.path, keyToken(member.key.view())), member.value,
                     right[it->second].value, work.throughArray);
            } else {
                pending.push_back(emitRemove(paths.text(paths.child(work.path, keyToken(member.key.view()))),
                                             member.value, work.throughArray));
            }
            leftKeys.insert(std::move(key));
        }
        for (const JSONMember& member : right) {
            if (!leftKeys.contains(nfcKey(member.key.view()))) {
                pending.push_back(emitAdd(paths.text(paths.child(work.path, keyToken(member.key.view()))),
                                          member.value, work.throughArray));
            }
        }
        return;
    }
    // Reached only for the root pair, since pair queues nothing but two objects or two arrays.
    if (!sameJSON(a, b)) pending.push_back(emitReplace(paths.text(work.path), a, b, work.throughArray));
}

WalkResult walk(const JSONValue& oldValue, const JSONValue& newValue) {
    WalkResult result;
    PathTable paths;
    std::vector<Work> stack;
    stack.push_back(DiffWork{PathTable::root, oldValue, newValue, false});
    std::vector<Work> pending;
    while (!stack.empty()) {
        // The item is moved off the stack before it is handled, so the references into it survive
        // the pushes below.
        Work work = std::move(stack.back());
        stack.pop_back();
        if (EmitWork* emit = std::get_if<EmitWork>(&work)) {
            result.positional = result.positional || emit->throughArray;
            result.changes.push_back(std::move(emit->change));
            continue;
        }
        const DiffWork& diff = std::get<DiffWork>(work);
        // Identical storage is identical JSON: common when one side was derived
        // from the other, and it spares the canonical texts of large subtrees.
        if (diff.oldValue.sharesStorageWith(diff.newValue)) continue;
        pending.clear();
        expand(diff, pending, paths);
        // Pushing in reverse makes the first pending item the next one popped. All changes inside
        // an element are thus emitted before its later siblings are touched, which keeps the array
        // indices valid when the patch is applied in sequence.
        for (auto it = pending.rbegin(); it != pending.rend(); ++it) stack.push_back(std::move(*it));
    }
    return result;
}

// --- Merge patch generation

struct MergeItem {
    JSONText key;
    std::optional<JSONValue> oldValue;
    std::optional<JSONValue> newValue;
};

// One object pair in progress: next is the first item not yet handled and entries is the patch
// object so far. Only the root frame has no key.
struct MergeFrame {
    std::optional<std::string> key;
    std::vector<MergeItem> work;
    std::size_t next = 0;
    JSONValue::Members entries;
};

std::vector<MergeItem> mergeWork(const JSONValue& oldObject, const JSONValue& newObject) {
    const JSONValue::Members olds = uniqueMembersKeepingLast(oldObject.members());
    const JSONValue::Members news = uniqueMembersKeepingLast(newObject.members());
    std::unordered_map<std::string, std::size_t> oldIndex;
    oldIndex.reserve(olds.size());
    for (std::size_t i = 0; i < olds.size(); ++i) oldIndex.emplace(nfcKey(olds[i].key.view()), i);
    std::unordered_set<std::string> newKeys;
    newKeys.reserve(news.size());
    std::vector<MergeItem> work;
    work.reserve(olds.size() + news.size());
    for (const JSONMember& member : news) {
        std::string key = nfcKey(member.key.view());
        const auto it = oldIndex.find(key);
        std::optional<JSONValue> old;
        if (it != oldIndex.end()) old = olds[it->second].value;
        work.push_back({member.key, std::move(old), member.value});
        newKeys.insert(std::move(key));
    }
    for (const JSONMember& member : olds) {
        // Keys found only in the old object go last, so their null entries follow the new
        // document's members in the patch.
        if (!newKeys.contains(nfcKey(member.key.view()))) work.push_back({member.key, member.value, std::nullopt});
    }
    return work;
}

// --- Text forms

std::string compactText(const JSONValue& value) { return JSONTool::serialize(value, false, JSONIndent::twoSpaces, false); }

// Text of up to 80 characters is unchanged. Anything longer keeps 79 and gains an ellipsis, so 81
// characters also come out as 80.
std::string cutToEighty(std::string text) {
    if (Unicode::characterCount(text) <= 80) return text;
    text.resize(Unicode::byteOffsetOfCharacter(text, 79));
    text += "\u2026";
    return text;
}

// The compact text of a value as the change list shows it. A large value is
// first written only up to a bounded prefix: when that prefix already holds
// well over 80 characters the cut is known without writing the whole value.
std::string shownValue(const JSONValue& value) {
    constexpr std::int64_t prefixBytes = 1024;
    std::string text;
    const bool cut = JSONTool::write(value, text, false, "", 0, false, prefixBytes);
    if (!cut) return cutToEighty(std::move(text));
    // Only the first prefixBytes bytes are sure to match the whole text; the
    // last characters of that prefix may be incomplete, hence the margin.
    text.resize(std::min<std::size_t>(text.size(), prefixBytes));
    // A prefix of 1,024 ASCII bytes passes easily. Only text averaging more than about 12 bytes a
    // character falls short, and it is then written in full and cut exactly.
    if (Unicode::characterCount(text) >= 84) {
        text.resize(Unicode::byteOffsetOfCharacter(text, 79));
        text += "\u2026";
        return text;
    }
    return cutToEighty(compactText(value));
}

}  // namespace

std::string_view rawValue(JSONPatchOutput output) noexcept { return enumRawValue(outputNames, output); }

std::optional<JSONPatchOutput> jsonPatchOutput(std::string_view rawValue) noexcept {
    return enumFromRawValue(outputNames, rawValue);
}

namespace JSONPatch {

std::vector<ArrayEdit> arrayEdits(JSONValue::ElementSpan oldElements, JSONValue::ElementSpan newElements) {
    const std::size_t aSize = oldElements.size();
    const std::size_t bSize = newElements.size();
    std::vector<std::string> a(aSize);
    std::vector<std::string> b(bSize);
    // Each element's text is built once here, so trimming and alignment compare strings without
    // visiting the values again.
    for (std::size_t i = 0; i < aSize; ++i) a[i] = comparableText(oldElements[i]);
    for (std::size_t j = 0; j < bSize; ++j) b[j] = comparableText(newElements[j]);

    const std::size_t shorter = std::min(aSize, bSize);
    std::size_t p = 0;
    while (p < shorter && a[p] == b[p]) ++p;
    // The bound keeps the common suffix from overlapping the prefix. For [1, 1] and [1, 1, 1] the
    // prefix takes 2, the suffix gets none, and one addition at index 2 remains.
    std::size_t s = 0;
    while (s < shorter - p && a[aSize - 1 - s] == b[bSize - 1 - s]) ++s;
    const std::size_t v = aSize - p - s;
    const std::size_t u = bSize - p - s;

    std::vector<Step> steps;
    // The product is taken in 64 bits. Only the middle left after trimming counts towards the
    // limit, so long arrays with a small local change still get a real alignment.
    if (v > 0 && u > 0 && static_cast<std::uint64_t>(v) * u <= static_cast<std::uint64_t>(maxLCSCells)) {
        std::vector<std::uint32_t> bIds;
        const std::vector<std::uint32_t> aIds = identify(a, p, v, b, p, u, bIds);
        steps = alignByLCS(aIds, bIds);
    } else {
        steps = alignByPosition(v, u);
    }

    std::vector<ArrayEdit> edits;
    // i and k are positions in the old and new arrays, while w is the position in the array as it
    // stands after the edits so far. All three start behind the common prefix.
    std::size_t i = p;
    std::size_t k = p;
    std::int64_t w = static_cast<std::int64_t>(p);
    for (std::size_t at = 0; at < steps.size();) {
        if (steps[at] == Step::keep) {
            ++i;
            ++k;
            ++w;
            ++at;
            continue;
        }
        std::size_t m = 0;
        std::size_t l = 0;
        // A run of steps between two keeps is only counted, so the order of removals and
        // insertions within it does not matter.
        while (at < steps.size() && steps[at] != Step::keep) {
            if (steps[at] == Step::remove) ++m;
            else ++l;
            ++at;
        }
        const std::size_t n = std::min(m, l);
        // From [a, b, c, d] to [a, x, d] the run has m = 2 and l = 1, giving a substitution of b
        // by x at 1 and a removal of c at 2.
        for (std::size_t t = 0; t < n; ++t) {
            edits.push_back({ArrayEdit::Kind::substitute, w++, oldElements[i + t], newElements[k + t]});
        }
        // w stays put, because each removal shifts the next element into the same index. An
        // addition does occupy an index, so the following loop advances w.
        for (std::size_t t = n; t < m; ++t) edits.push_back({ArrayEdit::Kind::remove, w, oldElements[i + t], {}});
        for (std::size_t t = n; t < l; ++t) edits.push_back({ArrayEdit::Kind::add, w++, {}, newElements[k + t]});
        i += m;
        k += l;
    }
    return edits;
}

std::vector<Change> changes(const JSONValue& oldValue, const JSONValue& newValue) {
    return walk(oldValue, newValue).changes;
}

std::vector<JSONPatchOperation> diff(const JSONValue& oldValue, const JSONValue& newValue) {
    std::vector<Change> found = changes(oldValue, newValue);
    std::vector<JSONPatchOperation> out;
    out.reserve(found.size());
    for (Change& change : found) out.push_back(std::move(change.operation));
    return out;
}

// Builds the patch depth first: members of two objects are compared inside, while arrays and other
// values are set whole when different. From {"a":1,"b":{"x":1,"y":2}} to {"b":{"x":1,"y":3},"c":4}
// it gives {"b":{"y":3},"c":4,"a":null}.
JSONValue mergePatch(const JSONValue& oldValue, const JSONValue& newValue) {
    if (!oldValue.isObject() || !newValue.isObject()) return newValue;
    std::vector<MergeFrame> stack;
    stack.push_back({std::nullopt, mergeWork(oldValue, newValue), 0, {}});
    for (;;) {
        MergeFrame& top = stack.back();
        if (top.next < top.work.size()) {
            // next moves on before a child frame is pushed, so the parent resumes with the
            // following item.
            MergeItem& item = top.work[top.next++];
            if (!item.newValue) {
                // In a merge patch, null tells the receiver to delete the key.
                top.entries.push_back({item.key, JSONValue::null()});
            } else if (item.oldValue && item.oldValue->isObject() && item.newValue->isObject()) {
                MergeFrame child{std::string(item.key.view()), mergeWork(*item.oldValue, *item.newValue), 0, {}};
                stack.push_back(std::move(child));  // top and item are not used past this point
            } else if (!item.oldValue || !sameJSON(*item.oldValue, *item.newValue)) {
                top.entries.push_back({item.key, *item.newValue});
            }
            continue;
        }
        // The entries and the key are moved out before pop_back destroys the frame that top refers
        // to.
        JSONValue finished = JSONValue::object(std::move(top.entries));
        std::optional<std::string> key = std::move(top.key);
        stack.pop_back();
        if (stack.empty()) return finished;
        // An empty child patch means the two nested objects are equal, so it is left out. The root
        // is returned above even when empty.
        if (!finished.members().empty()) stack.back().entries.push_back({JSONText(*key), std::move(finished)});
    }
}

bool mergePatchIsLossy(const JSONValue& value) {
    if (!value.isObject()) return false;
    std::vector<const JSONValue*> stack{&value};
    while (!stack.empty()) {
        const JSONValue* object = stack.back();
        stack.pop_back();
        for (const JSONMember& member : object->members()) {
            if (member.value.isNull()) return true;
            // Arrays are not searched: a merge patch sets them whole, so nulls inside them are
            // kept.
            if (member.value.isObject()) stack.push_back(&member.value);
        }
    }
    return false;
}

std::string serialize(const std::vector<JSONPatchOperation>& operations) {
    if (operations.empty()) return "[]";
    std::string out = "[\n";
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const JSONPatchOperation& operation = operations[i];
        if (i > 0) out += ",\n";
        out += "  { \"op\": \"";
        out += rawValue(operation.op);
        out += "\", \"path\": ";
        JSONTool::appendQuoted(out, operation.path);
        if (operation.from) {
            out += ", \"from\": ";
            JSONTool::appendQuoted(out, *operation.from);
        }
        // This tests whether a value is present, not what it is, so adding a JSON null still
        // writes "value": null.
        if (operation.value) {
            out += ", \"value\": ";
            JSONTool::write(*operation.value, out, false, "", 0, false);
        }
        out += " }";
    }
    out += "\n]";
    return out;
}

std::string changeLine(const Change& change) {
    const JSONPatchOperation& operation = change.operation;
    // Only a change to the whole document has an empty path; a member whose key is the empty
    // string has the path "/".
    const std::string_view path = operation.path.empty() ? std::string_view("(root)") : operation.path;
    std::string line;
    switch (operation.op) {
    case JSONPatchOp::add:
        line = "+ ";
        line += path;
        line += "  ";
        line += shownValue(operation.value.value_or(JSONValue()));
        break;
    case JSONPatchOp::remove:
        line = "\u2212 ";
        line += path;
        line += "  ";
        line += shownValue(change.old.value_or(JSONValue()));
        break;
    // Replacements land here and show both sides, as in "~ /b  2 → 3".
    default:
        line = "~ ";
        line += path;
        line += "  ";
        line += shownValue(change.old.value_or(JSONValue()));
        line += " \u2192 ";
        line += shownValue(operation.value.value_or(JSONValue()));
        break;
    }
    return line;
}

// Each side is read independently, so errors on both are reported together. A blank side gives
// neither a value nor an error, and the outcome is returned before any comparison fields are set.
JSONCompareOutcome compare(std::string_view left, std::string_view right, JSONPatchOutput output) {
    JSONCompareOutcome outcome;
    std::optional<JSONValue> leftValue;
    std::optional<JSONValue> rightValue;
    if (!Unicode::isBlank(left)) {
        Expected<JSONValue, SourceError> read = parseInput(left);
        if (read) leftValue = std::move(read).value();
        else outcome.leftError = std::move(read).error();
    }
    if (!Unicode::isBlank(right)) {
        Expected<JSONValue, SourceError> read = parseInput(right);
        if (read) rightValue = std::move(read).value();
        else outcome.rightError = std::move(read).error();
    }
    if (!leftValue || !rightValue) return outcome;

    WalkResult result = walk(*leftValue, *rightValue);
    outcome.changeCount = static_cast<std::int64_t>(result.changes.size());
    outcome.same = result.changes.empty();
    outcome.positional = result.positional;
    switch (output) {
    case JSONPatchOutput::changes:
        for (std::size_t i = 0; i < result.changes.size(); ++i) {
            if (i > 0) outcome.output.push_back('\n');
            outcome.output += changeLine(result.changes[i]);
        }
        break;
    case JSONPatchOutput::jsonPatch: {
        std::vector<JSONPatchOperation> operations;
        operations.reserve(result.changes.size());
        // The operations are moved out of the changes, which is fine because the count and flags
        // have been taken already and nothing reads the changes again.
        for (Change& change : result.changes) operations.push_back(std::move(change.operation));
        outcome.output = serialize(operations);
        break;
    }
    case JSONPatchOutput::mergePatch:
        // Needed for documents that are not both objects: for 5 and 5, mergePatch would return 5
        // instead of an empty patch.
        if (result.changes.empty()) {
            outcome.output = "{}";
            break;
        }
        outcome.output = JSONTool::serialize(mergePatch(*leftValue, *rightValue), true, JSONIndent::twoSpaces, false);
        if (mergePatchIsLossy(*rightValue)) outcome.note = "Merge patches can't set a value to null";
        break;
    }
    return outcome;
}

}  // namespace JSONPatch

}  // namespace tinkerdesk
