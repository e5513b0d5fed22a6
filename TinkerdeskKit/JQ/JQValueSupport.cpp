#include "TinkerdeskKit/JQ/JQValueSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Below this many members a linear scan beats building a hash set.
constexpr std::size_t linearScanLimit = 16;

bool allKeysASCII(JSONValue::MemberSpan members) noexcept {
    return std::all_of(members.begin(), members.end(),
                       [](const JSONMember& member) { return Unicode::isASCII(member.key.view()); });
}

// Views of the distinct keys, first appearance first; valid while the
// members are.
std::vector<std::string_view> distinctKeys(JSONValue::MemberSpan members) {
    std::vector<std::string_view> keys;
    keys.reserve(members.size());
    if (allKeysASCII(members)) {
        // ASCII text is its own canonical form: equal keys are equal bytes.
        if (members.size() <= linearScanLimit) {
            for (const JSONMember& member : members)
                if (std::find(keys.begin(), keys.end(), member.key.view()) == keys.end())
                    keys.push_back(member.key.view());
            return keys;
        }
        std::unordered_set<std::string_view> seen;
        seen.reserve(members.size());
        for (const JSONMember& member : members)
            if (seen.insert(member.key.view()).second) keys.push_back(member.key.view());
        return keys;
    }
    std::unordered_set<std::string> seen;
    seen.reserve(members.size());
    for (const JSONMember& member : members)
        if (seen.insert(Unicode::nfc(member.key.view())).second) keys.push_back(member.key.view());
    return keys;
}

std::vector<std::string_view> sortedDistinctKeys(JSONValue::MemberSpan members) {
    std::vector<std::string_view> keys = distinctKeys(members);
    std::sort(keys.begin(), keys.end(),
              [](std::string_view a, std::string_view b) { return jqCompareStrings(a, b) < 0; });
    return keys;
}

// The value of the last member with key; objects are expected to be small
// enough for a scan from the end.
const JSONValue* lastValue(JSONValue::MemberSpan members, std::string_view key) {
    for (auto member = members.rbegin(); member != members.rend(); ++member)
        if (Unicode::textEquals(member->key.view(), key)) return &member->value;
    return nullptr;
}

int typeRank(const JSONValue& value) noexcept {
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

int compareDoubles(double a, double b) noexcept { return a < b ? -1 : (a > b ? 1 : 0); }

int compareObjects(JSONValue::MemberSpan a, JSONValue::MemberSpan b) {
    const std::vector<std::string_view> keysA = sortedDistinctKeys(a);
    const std::vector<std::string_view> keysB = sortedDistinctKeys(b);
    const std::size_t common = std::min(keysA.size(), keysB.size());
    for (std::size_t k = 0; k < common; ++k)
        if (const int order = jqCompareStrings(keysA[k], keysB[k])) return order;
    if (keysA.size() != keysB.size()) return keysA.size() < keysB.size() ? -1 : 1;
    for (std::string_view key : keysA) {
        const JSONValue* valueA = lastValue(a, key);
        const JSONValue* valueB = lastValue(b, key);
        const JSONValue none;
        if (const int order = jqCompare(valueA ? *valueA : none, valueB ? *valueB : none)) return order;
    }
    return 0;
}

std::vector<std::string> ownedKeys(const std::vector<std::string_view>& keys) {
    return std::vector<std::string>(keys.begin(), keys.end());
}

}  // namespace

int jqCompareStrings(std::string_view a, std::string_view b) noexcept {
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

int jqCompare(const JSONValue& a, const JSONValue& b) {
    const int rankA = typeRank(a);
    const int rankB = typeRank(b);
    if (rankA != rankB) return rankA < rankB ? -1 : 1;
    switch (a.kind()) {
    case JSONValueKind::number: {
        const std::string_view textA = a.text();
        const std::string_view textB = b.text();
        if (textA == textB) return 0;
        return compareDoubles(jqNumberValue(textA), jqNumberValue(textB));
    }
    case JSONValueKind::string: return jqCompareStrings(a.text(), b.text());
    case JSONValueKind::array: {
        const JSONValue::ElementSpan elementsA = a.elements();
        const JSONValue::ElementSpan elementsB = b.elements();
        const std::size_t common = std::min(elementsA.size(), elementsB.size());
        for (std::size_t k = 0; k < common; ++k)
            if (const int order = jqCompare(elementsA[k], elementsB[k])) return order;
        if (elementsA.size() == elementsB.size()) return 0;
        return elementsA.size() < elementsB.size() ? -1 : 1;
    }
    case JSONValueKind::object:
        if (a.sharesStorageWith(b)) return 0;
        return compareObjects(a.members(), b.members());
    case JSONValueKind::boolean:
    case JSONValueKind::null: break;
    }
    return 0;
}

bool jqEqual(const JSONValue& a, const JSONValue& b) { return jqCompare(a, b) == 0; }

JSONValue::Elements jqSorted(JSONValue::Elements values) {
    // Each number's double is read once instead of at every comparison;
    // equal doubles are exactly the numbers jqCompare calls equal.
    struct Entry {
        JSONValue value;
        double number;
    };
    std::vector<Entry> entries;
    entries.reserve(values.size());
    for (JSONValue& value : values) {
        const double number = value.isNumber() ? jqNumberValue(value.text()) : 0.0;
        entries.push_back({std::move(value), number});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.value.isNumber() && b.value.isNumber()) return a.number < b.number;
        return jqCompare(a.value, b.value) < 0;
    });
    for (std::size_t k = 0; k < entries.size(); ++k) values[k] = std::move(entries[k].value);
    return values;
}

std::vector<std::string> jqSortedKeys(JSONValue::MemberSpan members) { return ownedKeys(sortedDistinctKeys(members)); }

std::vector<std::string> jqKeysInOrder(JSONValue::MemberSpan members) { return ownedKeys(distinctKeys(members)); }

JSONValue::Members uniqueMembersKeepingLast(JSONValue::MemberSpan members) {
    JSONValue::Members out;
    out.reserve(members.size());
    std::unordered_map<std::string, std::size_t> position;
    position.reserve(members.size());
    for (const JSONMember& member : members) {
        auto [it, inserted] = position.try_emplace(Unicode::nfc(member.key.view()), out.size());
        if (inserted) out.push_back(member);
        else out[it->second].value = member.value;
    }
    return out;
}

void jqSetMember(JSONValue::Members& members, std::string_view key, JSONValue value) {
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (Unicode::textEquals(member->key.view(), key)) {
            member->value = std::move(value);
            return;
        }
    }
    members.push_back({JSONText(key), std::move(value)});
}

JSONValue jqMergeObjects(JSONValue::MemberSpan left, JSONValue::MemberSpan right, bool deep) {
    JSONValue::Members merged = uniqueMembersKeepingLast(left);
    const JSONValue::Members additions = uniqueMembersKeepingLast(right);
    if (additions.empty()) return JSONValue::object(std::move(merged));

    std::unordered_map<std::string, std::size_t> position;
    position.reserve(merged.size());
    for (std::size_t k = 0; k < merged.size(); ++k) position.emplace(Unicode::nfc(merged[k].key.view()), k);

    // The right side has no repeated keys, so keys appended here are never
    // looked up again.
    for (const JSONMember& member : additions) {
        const auto found = position.find(Unicode::nfc(member.key.view()));
        if (found == position.end()) {
            merged.push_back(member);
            continue;
        }
        JSONValue& target = merged[found->second].value;
        if (deep && target.isObject() && member.value.isObject()) {
            JSONValue inner = jqMergeObjects(target.members(), member.value.members(), true);
            target = std::move(inner);
        } else {
            target = member.value;
        }
    }
    return JSONValue::object(std::move(merged));
}

double jqNumberValue(std::string_view text) { return Numbers::parseDouble(text).value_or(0.0); }

JSONValue jqNumber(double value) {
    if (std::isnan(value)) return JSONValue::null();
    if (std::isinf(value)) return JSONValue::number(value > 0 ? "1.7976931348623157e+308" : "-1.7976931348623157e+308");
    const double magnitude = std::fabs(value);
    if (magnitude < 1e17 && value == std::round(value)) return JSONValue::number(static_cast<std::int64_t>(value));
    char buffer[64];
    const auto format = magnitude >= 1e-4 && magnitude < 1e17 ? std::chars_format::fixed : std::chars_format::scientific;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return JSONValue::number(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

int jqDepth(const JSONValue& value) {
    int deepest = 1;
    std::vector<std::pair<const JSONValue*, int>> work;
    if (value.childCount() > 0) work.emplace_back(&value, 1);
    while (!work.empty()) {
        const JSONValue* container = work.back().first;
        const int depth = work.back().second;
        work.pop_back();
        const auto visit = [&](const JSONValue& child) {
            deepest = std::max(deepest, depth + 1);
            if (child.childCount() > 0) work.emplace_back(&child, depth + 1);
        };
        for (const JSONValue& element : container->elements()) visit(element);
        for (const JSONMember& member : container->members()) visit(member.value);
    }
    return deepest;
}

std::string_view jqTypeName(const JSONValue& value) noexcept {
    switch (value.kind()) {
    case JSONValueKind::object: return "object";
    case JSONValueKind::array: return "array";
    case JSONValueKind::string: return "string";
    case JSONValueKind::number: return "number";
    case JSONValueKind::boolean: return "boolean";
    case JSONValueKind::null: break;
    }
    return "null";
}

std::string jqTypePreview(const JSONValue& value) {
    std::string text(jqTypeName(value));
    text += " (";
    text += JSONTool::compactPreview(value, 11);
    text += ')';
    return text;
}

}  // namespace tinkerdesk
