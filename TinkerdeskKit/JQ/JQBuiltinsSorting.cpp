// The array builtins that order, group, deduplicate and pick extremes by the
// jq order of values (sort, sort_by, group_by, unique, unique_by, min, max,
// min_by, max_by), reverse and transpose, and the containment tests
// contains and inside.
//
// Every sort is stable: elements whose keys compare equal keep their input
// order, which is what makes group_by's groups and unique's survivors the
// first ones in the input. The key of an element under a closure f is the
// list of all outputs of f on it, evaluated once per element; keys compare
// output by output and then by length, as arrays do.

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TinkerdeskKit/JQ/JQBuiltins.h"
#include "TinkerdeskKit/JQ/JQContainment.h"
#include "TinkerdeskKit/JQ/JQValueOps.h"
#include "TinkerdeskKit/JQ/JQValueSupport.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// ---------------------------------------------------------------------------
// Keys

// One value of a key, read once before sorting: comparisons of numbers and
// strings, by far the most common keys, then need no number parsing and no
// call into the general order.
struct SortValue {
    int rank;       // null, false, true, numbers, strings, arrays, objects
    double number;  // numbers
    const JSONValue* value;
};

int rankOf(const JSONValue& value) noexcept {
    switch (value.kind()) {
    case JSONValueKind::null: return 0;
    case JSONValueKind::boolean: return *value.boolValue() ? 2 : 1;
    case JSONValueKind::number: return 3;
    case JSONValueKind::string: return 4;
    case JSONValueKind::array: return 5;
    case JSONValueKind::object: return 6;
    }
    return 0;
}

SortValue sortValue(const JSONValue& value) {
    return {rankOf(value), value.isNumber() ? JQ::doubleValue(value) : 0.0, &value};
}

// The order of jqCompare. Two numbers are equal exactly when their doubles
// are (identical texts read alike), so the doubles decide alone.
int compareValues(const SortValue& a, const SortValue& b) {
    if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
    switch (a.rank) {
    case 3: return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case 4: return jqCompareStrings(a.value->text(), b.value->text());
    case 5:
    case 6:
        // One value repeated many times (`[range(n) | $big]`) is common, and
        // its parts would otherwise be compared all the way down.
        if (a.value->sharesStorageWith(*b.value)) return 0;
        return jqCompare(*a.value, *b.value);
    default: return 0;
    }
}

// The keys of the elements of one array, all outputs of all elements in one
// list: element i's key is values[starts[i]] up to values[starts[i + 1]].
class Keys {
public:
    std::size_t count() const noexcept { return starts_.empty() ? 0 : starts_.size() - 1; }

    // Evaluates f once on every element. A closure may have many outputs per
    // element; beyond one per element they count against the run's cap on
    // collected values.
    // With copies, every element is also copied into it while its key is
    // made: the element was just read, and taking the reference then is
    // much cheaper than when the output is built, by which time a large
    // array's elements have left the processor's caches.
    JQStatus compute(const JQCall& call, JSONValue::ElementSpan elements, JSONValue::Elements* copies = nullptr) {
        JQContext& context = call.context;
        const std::int64_t limit =
            std::max<std::int64_t>(context.limits.maxCollected, static_cast<std::int64_t>(elements.size()));
        owned_.reserve(elements.size());
        starts_.reserve(elements.size() + 1);
        starts_.push_back(0);
        if (copies != nullptr) copies->reserve(elements.size());
        for (const JSONValue& element : elements) {
            JQ_TRY(JQ::eval(*call.arguments[0], element, call.env, context, [&](JSONValue&& key) {
                JQ::appendValue(owned_, std::move(key), limit);
                return JQStatus::ok();
            }));
            starts_.push_back(owned_.size());
            if (copies != nullptr) copies->push_back(element);
        }
        read();
        return JQStatus::ok();
    }

    // Every element its own key (sort, unique, min, max).
    void ofElements(JSONValue::ElementSpan elements) {
        values_.reserve(elements.size());
        starts_.resize(elements.size() + 1);
        std::iota(starts_.begin(), starts_.end(), std::size_t{0});
        for (const JSONValue& element : elements) values_.push_back(sortValue(element));
    }

    // Element by element, then the shorter key first. Every comparison is a
    // step of the run, so that sorting large values meets the deadline.
    int compare(std::size_t i, std::size_t j, JQContext& context) const {
        if (!ranks_.empty()) return ranks_[i] < ranks_[j] ? -1 : (ranks_[i] > ranks_[j] ? 1 : 0);
        context.tick();
        const std::size_t startI = starts_[i], countI = starts_[i + 1] - startI;
        const std::size_t startJ = starts_[j], countJ = starts_[j + 1] - startJ;
        const std::size_t common = std::min(countI, countJ);
        for (std::size_t k = 0; k < common; ++k)
            if (const int order = compareValues(values_[startI + k], values_[startJ + k])) return order;
        return countI == countJ ? 0 : (countI < countJ ? -1 : 1);
    }

    // The element positions in key order, equal keys in input order.
    std::vector<std::size_t> sortedOrder(JQContext& context) {
        std::vector<std::size_t> order(count());
        if (rankScalarKeys(context)) {
            // Counting sort by rank: linear, and stable by construction.
            std::vector<std::size_t> next(distinctKeys_ + 1, 0);
            for (const std::uint32_t rank : ranks_) ++next[rank + 1];
            std::partial_sum(next.begin(), next.end(), next.begin());
            for (std::size_t i = 0; i < ranks_.size(); ++i) order[next[ranks_[i]]++] = i;
            return order;
        }
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t i, std::size_t j) { return compare(i, j, context) < 0; });
        return order;
    }

private:
    void read() {
        values_.reserve(owned_.size());
        for (const JSONValue& key : owned_) values_.push_back(sortValue(key));
    }

    // A key that is one scalar, as a hash-map key: equal exactly when the
    // jq order calls the two equal (numbers by value, strings by bytes).
    struct ScalarKey {
        const SortValue* value;
        friend bool operator==(const ScalarKey& a, const ScalarKey& b) noexcept {
            if (a.value->rank != b.value->rank) return false;
            if (a.value->rank == 3) return a.value->number == b.value->number;
            if (a.value->rank == 4) return a.value->value->text() == b.value->value->text();
            return true;
        }
    };
    struct ScalarKeyHash {
        std::size_t operator()(const ScalarKey& key) const noexcept {
            const SortValue& v = *key.value;
            std::size_t hash = static_cast<std::size_t>(v.rank) * 0x9E3779B97F4A7C15ull;
            // 0 and -0 are one number.
            if (v.rank == 3) hash ^= std::hash<double>{}(v.number == 0 ? 0.0 : v.number);
            if (v.rank == 4) hash ^= std::hash<std::string_view>{}(v.value->text());
            return hash;
        }
    };

    // When every key is one scalar and few keys are distinct (group_by on a
    // field, unique of repeated values), the distinct keys are found with a
    // hash map and sorted alone, and every element gets the rank of its key:
    // sorting then costs a pass over the elements instead of a comparison
    // sort of all of them. Keys that are mostly distinct are left to the
    // comparison sort, for which the hash map would be extra work.
    bool rankScalarKeys(JQContext& context) {
        const std::size_t n = count();
        if (values_.size() != n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (starts_[i + 1] - starts_[i] != 1 || values_[i].rank > 4) return false;
        constexpr std::size_t probe = 1024;
        std::unordered_map<ScalarKey, std::uint32_t, ScalarKeyHash> ids;
        std::vector<std::uint32_t> idOf(n);
        std::vector<std::size_t> representative;
        for (std::size_t i = 0; i < n; ++i) {
            context.tick();
            const auto [found, added] = ids.try_emplace(ScalarKey{&values_[i]}, representative.size());
            if (added) representative.push_back(i);
            idOf[i] = found->second;
            if (i + 1 == probe && representative.size() * 2 > probe) return false;
        }
        std::vector<std::uint32_t> byKey(representative.size());
        std::iota(byKey.begin(), byKey.end(), std::uint32_t{0});
        std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) {
            context.tick();
            return compareValues(values_[representative[a]], values_[representative[b]]) < 0;
        });
        std::vector<std::uint32_t> rankOfID(byKey.size());
        for (std::size_t r = 0; r < byKey.size(); ++r) rankOfID[byKey[r]] = static_cast<std::uint32_t>(r);
        ranks_.resize(n);
        for (std::size_t i = 0; i < n; ++i) ranks_[i] = rankOfID[idOf[i]];
        distinctKeys_ = byKey.size();
        return true;
    }

    JSONValue::Elements owned_;
    std::vector<SortValue> values_;
    std::vector<std::size_t> starts_;
    // Set by rankScalarKeys: the rank of each element's key among the distinct keys.
    std::vector<std::uint32_t> ranks_;
    std::size_t distinctKeys_ = 0;
};

JSONValue elementsInOrder(JSONValue::ElementSpan elements, const std::vector<std::size_t>& order) {
    JSONValue::Elements sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(elements[i]);
    return JSONValue::array(std::move(sorted));
}

JSONValue elementsInOrder(JSONValue::Elements& copies, const std::vector<std::size_t>& order) {
    JSONValue::Elements sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) sorted.push_back(std::move(copies[i]));
    return JSONValue::array(std::move(sorted));
}

// ---------------------------------------------------------------------------
// Sorting and grouping

JQStatus builtinSort(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "sorted", call.context, elements));
    Keys keys;
    keys.ofElements(elements);
    return emit(elementsInOrder(elements, keys.sortedOrder(call.context)));
}

JQStatus builtinSortBy(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "sorted", call.context, elements));
    Keys keys;
    JSONValue::Elements copies;
    JQ_TRY(keys.compute(call, elements, &copies));
    return emit(elementsInOrder(copies, keys.sortedOrder(call.context)));
}

// Runs of equal keys in key order, each as its element positions in input
// order; firstOnly keeps one position per run.
std::vector<std::vector<std::size_t>> runsOfEqualKeys(Keys& keys, JQContext& context, bool firstOnly) {
    const std::vector<std::size_t> order = keys.sortedOrder(context);
    std::vector<std::vector<std::size_t>> runs;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const bool startsRun = k == 0 || keys.compare(order[k - 1], order[k], context) != 0;
        if (startsRun) runs.emplace_back();
        if (startsRun || !firstOnly) runs.back().push_back(order[k]);
    }
    return runs;
}

JQStatus builtinGroupBy(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "grouped", call.context, elements));
    Keys keys;
    JSONValue::Elements copies;
    JQ_TRY(keys.compute(call, elements, &copies));
    JSONValue::Elements groups;
    for (const std::vector<std::size_t>& run : runsOfEqualKeys(keys, call.context, false))
        groups.push_back(elementsInOrder(copies, run));
    return emit(JSONValue::array(std::move(groups)));
}

JQStatus builtinUniqueBy(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "grouped", call.context, elements));
    Keys keys;
    JQ_TRY(keys.compute(call, elements));
    JSONValue::Elements firsts;
    for (const std::vector<std::size_t>& run : runsOfEqualKeys(keys, call.context, true))
        firsts.push_back(elements[run.front()]);
    return emit(JSONValue::array(std::move(firsts)));
}

JQStatus builtinUnique(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "sorted", call.context, elements));
    Keys keys;
    keys.ofElements(elements);
    JSONValue::Elements kept;
    for (const std::vector<std::size_t>& run : runsOfEqualKeys(keys, call.context, true))
        kept.push_back(elements[run.front()]);
    return emit(JSONValue::array(std::move(kept)));
}

// ---------------------------------------------------------------------------
// Extremes

// The least key wins at its first occurrence, the greatest at its last.
JQStatus pickExtreme(const JQCall& call, JSONValue::ElementSpan elements, const Keys& keys, JQEmit emit) {
    if (elements.empty()) return emit(JSONValue::null());
    const bool least = call.name == "min" || call.name == "min_by";
    std::size_t pick = 0;
    for (std::size_t i = 1; i < elements.size(); ++i) {
        const int order = keys.compare(i, pick, call.context);
        if (least ? order < 0 : order >= 0) pick = i;
    }
    return emit(elements[pick]);
}

JQStatus builtinExtreme(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, call.name == "min" ? "minimised" : "maximised", call.context, elements));
    Keys keys;
    keys.ofElements(elements);
    return pickExtreme(call, elements, keys, emit);
}

JQStatus builtinExtremeBy(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan elements;
    JQ_TRY(JQ::expectArray(call.input, "iterated over", call.context, elements));
    Keys keys;
    JQ_TRY(keys.compute(call, elements));
    return pickExtreme(call, elements, keys, emit);
}

// ---------------------------------------------------------------------------
// Reversal and transposition

JQStatus builtinReverse(const JQCall& call, JQEmit emit) {
    const JSONValue& input = call.input;
    if (input.isArray()) {
        const JSONValue::ElementSpan elements = input.elements();
        call.context.work(elements.size() / 4);
        return emit(JSONValue::array(JSONValue::Elements(elements.rbegin(), elements.rend())));
    }
    if (input.isString()) {
        const std::string_view text = input.text();
        std::string reversed;
        reversed.reserve(text.size());
        std::size_t end = text.size();
        call.context.work(text.size() / 16);
        while (end > 0) {
            const Unicode::DecodedScalar scalar = Unicode::decodeScalarBefore(text, end);
            end -= scalar.length;
            reversed += text.substr(end, scalar.length);
        }
        return emit(JSONValue::string(reversed));
    }
    if (input.isNull()) return emit(JSONValue::array());
    return call.context.raise("Cannot reverse " + valueDescription(input));
}

JQStatus builtinTranspose(const JQCall& call, JQEmit emit) {
    JSONValue::ElementSpan rows;
    JQ_TRY(JQ::expectArray(call.input, "transposed", call.context, rows));
    std::size_t width = 0;
    std::size_t cells = 0;
    for (const JSONValue& row : rows) {
        if (!row.isArray() && !row.isNull())
            return call.context.raise("Cannot index " + std::string(jqTypeName(row)) + " with number");
        width = std::max(width, row.childCount());
        cells += row.childCount();
    }
    // Short rows are padded with null: one long row among many short ones
    // would otherwise ask for rows × width values from a small input.
    const std::int64_t limit = std::max<std::int64_t>(call.context.limits.maxCollected, static_cast<std::int64_t>(cells));
    if (static_cast<double>(width) * static_cast<double>(rows.size()) > static_cast<double>(limit))
        throw JQAbort(JQ::tooManyValuesMessage(limit));
    JSONValue::Elements columns;
    columns.reserve(width);
    for (std::size_t i = 0; i < width; ++i) {
        JSONValue::Elements column;
        column.reserve(rows.size());
        call.context.work(rows.size());
        for (const JSONValue& row : rows) {
            const JSONValue::ElementSpan entries = row.elements();
            column.push_back(i < entries.size() ? entries[i] : JSONValue::null());
        }
        columns.push_back(JSONValue::array(std::move(column)));
    }
    return emit(JSONValue::array(std::move(columns)));
}

// ---------------------------------------------------------------------------
// Containment

// Whether b occurs in a as a run of whole characters, under canonical
// equivalence: "é" written as e and a combining accent contains the
// precomposed "é", and contains neither "e" nor the accent alone.
bool textContains(std::string_view a, std::string_view b) {
    if (b.empty()) return true;
    if (Unicode::isASCII(a) && Unicode::isASCII(b)) {
        // In ASCII text every byte is a character, except CR LF, which is one.
        const auto isBoundary = [&](std::size_t at) {
            return at == 0 || at == a.size() || a[at - 1] != '\r' || a[at] != '\n';
        };
        for (std::size_t at = a.find(b); at != std::string_view::npos; at = a.find(b, at + 1))
            if (isBoundary(at) && isBoundary(at + b.size())) return true;
        return false;
    }
    const std::string text = Unicode::nfc(a);
    const std::string part = Unicode::nfc(b);
    if (part.empty()) return true;
    const std::vector<std::size_t> boundaries = Unicode::characterBoundaries(text);
    const auto isBoundary = [&](std::size_t at) {
        return std::binary_search(boundaries.begin(), boundaries.end(), at);
    };
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        if (isBoundary(at) && isBoundary(at + part.size())) return true;
    return false;
}

// Containment below the top level: a value of another type is simply not
// contained (the 1 in [1,[2,3]] does not contain [3], its neighbour does).
bool containsValue(const JSONValue& a, const JSONValue& b, JQContext& context) {
    context.tick();
    if (a.isArray() && b.isArray()) {
        const JSONValue::ElementSpan inA = a.elements();
        for (const JSONValue& wanted : b.elements()) {
            const bool found = std::any_of(inA.begin(), inA.end(), [&](const JSONValue& candidate) {
                return containsValue(candidate, wanted, context);
            });
            if (!found) return false;
        }
        return true;
    }
    if (a.isString() && b.isString()) return textContains(a.text(), b.text());
    if (a.isObject() && b.isObject()) {
        for (const JSONMember& member : uniqueMembersKeepingLast(b.members())) {
            const JSONValue* value = JQ::lastMember(a, member.key.view());
            if (value == nullptr || !containsValue(*value, member.value, context)) return false;
        }
        return true;
    }
    if (jqTypeName(a) != jqTypeName(b)) return false;
    return jqCompare(a, b) == 0;
}

}  // namespace

namespace JQ {

JQStatus contains(const JSONValue& a, const JSONValue& b, JQContext& context, bool& out) {
    if (jqTypeName(a) != jqTypeName(b))
        return context.raise(valueDescription(a) + " and " + valueDescription(b) +
                             " cannot have their containment checked");
    out = containsValue(a, b, context);
    return JQStatus::ok();
}

}  // namespace JQ

namespace {

JQStatus builtinContainment(const JQCall& call, JQEmit emit) {
    const bool reversed = call.name == "inside";
    return JQ::forEachArgumentCombination(call.arguments, call.input, call.env, call.context,
                                          [&](std::span<const JSONValue> values) -> JQStatus {
                                              const JSONValue& a = reversed ? values[0] : call.input;
                                              const JSONValue& b = reversed ? call.input : values[0];
                                              bool result;
                                              JQ_TRY(JQ::contains(a, b, call.context, result));
                                              return emit(JSONValue::boolean(result));
                                          });
}

}  // namespace

void registerSortingBuiltins(JQBuiltinRegistry& registry) {
    registry.add("sort", 0, builtinSort);
    registry.add("sort_by", 1, builtinSortBy);
    registry.add("group_by", 1, builtinGroupBy);
    registry.add("unique_by", 1, builtinUniqueBy);
    registry.add("unique", 0, builtinUnique);
    registry.add("min", 0, builtinExtreme);
    registry.add("max", 0, builtinExtreme);
    registry.add("min_by", 1, builtinExtremeBy);
    registry.add("max_by", 1, builtinExtremeBy);
    registry.add("reverse", 0, builtinReverse);
    registry.add("transpose", 0, builtinTranspose);
    registry.add("contains", 1, builtinContainment);
    registry.add("inside", 1, builtinContainment);
}

}  // namespace tinkerdesk
