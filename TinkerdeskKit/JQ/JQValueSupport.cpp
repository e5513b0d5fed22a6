/*
 * Orders, compares, sorts and merges JSON values by jq's rules, and converts between number texts
 * and doubles. jqCompare ranks two values by kind and descends into arrays and, through
 * compareObjects, into objects; jqEqual and jqSorted rest on the same order. Whatever deals with
 * keys first asks allKeysASCII whether raw bytes can serve as key identity or whether NFC copies
 * are needed. Collapsing duplicates and merging share collapseInto, which keeps a list of members
 * and an index of their positions in step. The internal helpers hand around views and pointers
 * that borrow from the caller's members, while the public functions return values of their own.
 */
#include "TinkerdeskKit/JQ/JQValueSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "TinkerdeskKit/JQ/JQContext.h"
#include "TinkerdeskKit/JQ/JQKeyIndex.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

namespace {

// Below this many members a linear scan beats building a hash set.
constexpr std::size_t linearScanLimit = 16;

// True for an empty object as well, which then takes the plain byte path.
bool allKeysASCII(JSONValue::MemberSpan members) noexcept {
    return std::all_of(members.begin(), members.end(),
                       [](const JSONMember& member) { return Unicode::isASCII(member.key.view()); });
}

// Views of the distinct keys, first appearance first; valid while the
// members are.
std::vector<std::string_view> distinctKeys(JSONValue::MemberSpan members) {
    std::vector<std::string_view> keys;
    keys.reserve(members.size());
    const JQWorkMeter meter;
    if (allKeysASCII(members)) {
        // ASCII text is its own canonical form: equal keys are equal bytes.
        if (members.size() <= linearScanLimit) {
            // With at most 16 members this costs no more than 0+1+…+15 = 120 key comparisons and
            // needs no index.
            for (const JSONMember& member : members)
                if (std::find(keys.begin(), keys.end(), member.key.view()) == keys.end())
                    keys.push_back(member.key.view());
            return keys;
        }
        JQ::KeyIndex<std::string_view> seen(members.size());
        for (const JSONMember& member : members) {
            meter(1);
            if (seen.tryEmplace(member.key.view(), 0).second) keys.push_back(member.key.view());
        }
        return keys;
    }
    JQ::KeyIndex<std::string> seen(members.size());
    for (const JSONMember& member : members) {
        meter(1);
        // The index holds the composed form, but the view pushed is the key as written. An é
        // written as one code point and a later one written as e plus a combining accent therefore
        // give one entry, in the first spelling.
        if (seen.tryEmplace(Unicode::nfc(member.key.view()), 0).second) keys.push_back(member.key.view());
    }
    return keys;
}

// The result borrows from members just as distinctKeys does. Duplicates are gone before the sort,
// so its order does not depend on how often a key was repeated.
std::vector<std::string_view> sortedDistinctKeys(JSONValue::MemberSpan members) {
    std::vector<std::string_view> keys = distinctKeys(members);
    const JQWorkMeter meter;
    std::sort(keys.begin(), keys.end(), [&meter](std::string_view a, std::string_view b) {
        meter(1);
        return jqCompareStrings(a, b) < 0;
    });
    return keys;
}

// The value of the last member with each of keys (distinct keys of members),
// in the order of keys. Small objects are scanned from the end; larger ones
// are looked up by key, so that comparing large objects stays linear.
std::vector<const JSONValue*> lastValues(JSONValue::MemberSpan members, const std::vector<std::string_view>& keys) {
    std::vector<const JSONValue*> values;
    values.reserve(keys.size());
    if (members.size() <= linearScanLimit) {
        for (const std::string_view key : keys) {
            const JSONValue* found = nullptr;
            // Walking backwards and stopping at the first match finds the last member with the
            // key, the one whose value counts.
            for (auto member = members.rbegin(); member != members.rend() && found == nullptr; ++member)
                if (Unicode::textEquals(member->key.view(), key)) found = &member->value;
            values.push_back(found);
        }
        return values;
    }
    const JQWorkMeter meter;
    const auto valueAt = [&](const std::size_t* position) {
        // Turns an index hit into a pointer into members, and a miss into nullptr, which callers
        // must expect.
        return position == nullptr ? nullptr : &members[*position].value;
    };
    if (allKeysASCII(members)) {
        JQ::KeyIndex<std::string_view> last(members.size());
        for (std::size_t i = 0; i < members.size(); ++i) {
            meter(1);
            // tryEmplace leaves an existing entry alone, so the assignment is what makes the last
            // position win: for the keys a, b, a the entry of a goes from 0 to 2.
            last.tryEmplace(members[i].key.view(), i).first = i;
        }
        for (const std::string_view key : keys) {
            // A key of other text can still compose to plain ASCII (the
            // Kelvin sign is K).
            values.push_back(valueAt(Unicode::isASCII(key) ? last.find(key) : last.find(Unicode::nfc(key))));
        }
        return values;
    }
    JQ::KeyIndex<std::string> last(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        meter(1);
        last.tryEmplace(Unicode::nfc(members[i].key.view()), i).first = i;
    }
    for (const std::string_view key : keys) values.push_back(valueAt(last.find(Unicode::nfc(key))));
    return values;
}

// false and true have ranks of their own, so two values of equal rank that are boolean are also
// equal.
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

// Gives 0 when neither side is smaller, so -0.0 and 0.0 tie.
int compareDoubles(double a, double b) noexcept { return a < b ? -1 : (a > b ? 1 : 0); }

int compareObjects(JSONValue::MemberSpan a, JSONValue::MemberSpan b) {
    const std::vector<std::string_view> keysA = sortedDistinctKeys(a);
    const std::vector<std::string_view> keysB = sortedDistinctKeys(b);
    const std::size_t common = std::min(keysA.size(), keysB.size());
    // Keys decide before the number of keys does: {"b":1} sorts after {"a":1,"c":1}, because b is
    // greater than a at the first position.
    for (std::size_t k = 0; k < common; ++k)
        if (const int order = jqCompareStrings(keysA[k], keysB[k])) return order;
    // One key list is a prefix of the other here, and the shorter comes first whatever the values:
    // {"a":9} sorts before {"a":1,"b":0}.
    if (keysA.size() != keysB.size()) return keysA.size() < keysB.size() ? -1 : 1;
    const std::vector<const JSONValue*> valuesA = lastValues(a, keysA);
    // keysA serves for b too, since both key lists have been found identical by now. Sharing one
    // list lines the two value lists up by position.
    const std::vector<const JSONValue*> valuesB = lastValues(b, keysA);
    const JSONValue none;
    for (std::size_t k = 0; k < keysA.size(); ++k)
        if (const int order = jqCompare(valuesA[k] ? *valuesA[k] : none, valuesB[k] ? *valuesB[k] : none)) return order;
    return 0;
}

// Copies the texts so that the result can outlive the members the views point into.
std::vector<std::string> ownedKeys(const std::vector<std::string_view>& keys) {
    return std::vector<std::string>(keys.begin(), keys.end());
}

}  // namespace

int jqCompareStrings(std::string_view a, std::string_view b) noexcept {
    const int order = a.compare(b);
    // compare promises only a sign, so the result is reduced to -1, 0 or 1: 7 becomes 1 - 0 and -3
    // becomes 0 - 1.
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
        // Identical texts are equal without being parsed. Different texts such as 1.0 and 1e0
        // still tie below if they read as the same double.
        if (textA == textB) return 0;
        return compareDoubles(jqNumberValue(textA), jqNumberValue(textB));
    }
    case JSONValueKind::string: return jqCompareStrings(a.text(), b.text());
    case JSONValueKind::array: {
        const JSONValue::ElementSpan elementsA = a.elements();
        const JSONValue::ElementSpan elementsB = b.elements();
        const std::size_t common = std::min(elementsA.size(), elementsB.size());
        const JQWorkMeter meter;
        for (std::size_t k = 0; k < common; ++k) {
            // The first differing pair decides, before length is considered: [2] sorts after
            // [1,5], while [1,2] sorts before [1,2,0].
            if (const int order = jqCompare(elementsA[k], elementsB[k])) return order;
            meter(1);
        }
        if (elementsA.size() == elementsB.size()) return 0;
        return elementsA.size() < elementsB.size() ? -1 : 1;
    }
    case JSONValueKind::object:
        // Two values on the same storage are equal, which spares collecting and sorting the keys
        // of both.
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
        // The 0.0 given to other kinds is a filler: the comparator reads number only when both
        // entries are numbers.
        const double number = value.isNumber() ? jqNumberValue(value.text()) : 0.0;
        entries.push_back({std::move(value), number});
    }
    const JQWorkMeter meter;
    // The sort has to be stable for ties to keep their input order: 3, 1.0, 1 becomes 1.0, 1, 3.
    std::stable_sort(entries.begin(), entries.end(), [&meter](const Entry& a, const Entry& b) {
        meter(1);
        if (a.value.isNumber() && b.value.isNumber()) return a.number < b.number;
        return jqCompare(a.value, b.value) < 0;
    });
    // The moved-from slots of values are filled again in sorted order, so no second result vector
    // is needed.
    for (std::size_t k = 0; k < entries.size(); ++k) values[k] = std::move(entries[k].value);
    return values;
}

std::vector<std::string> jqSortedKeys(JSONValue::MemberSpan members) { return ownedKeys(sortedDistinctKeys(members)); }

std::vector<std::string> jqKeysInOrder(JSONValue::MemberSpan members) { return ownedKeys(distinctKeys(members)); }

namespace {

// Collapses members into out (each key once, at its first position, with its
// last value), position mapping each key of out, in the form key() gives,
// to its index; keys seen before in out are updated in place.
template <class Key, class KeyOf>
void collapseInto(JSONValue::Members& out, JQ::KeyIndex<Key>& position, JSONValue::MemberSpan members, KeyOf keyOf,
                  const JQWorkMeter& meter) {
    for (const JSONMember& member : members) {
        meter(1);
        // out.size() is taken before the push, so it is the index the new member will get. For
        // a:1, b:2, a:3 the entries are a at 0 and b at 1; the third member finds 0 and only
        // overwrites that value, leaving the key as first spelled.
        const auto [at, inserted] = position.tryEmplace(keyOf(member.key.view()), out.size());
        if (inserted) out.push_back(member);
        else out[at].value = member.value;
    }
}

}  // namespace

JSONValue::Members uniqueMembersKeepingLast(JSONValue::MemberSpan members) {
    JSONValue::Members out;
    out.reserve(members.size());
    const JQWorkMeter meter;
    // ASCII text is its own canonical form, so such keys are looked up as
    // they are, without making a composed copy of each.
    if (allKeysASCII(members)) {
        JQ::KeyIndex<std::string_view> position(members.size());
        // The index keys are views into members, not into out, so they stay valid while out grows.
        collapseInto(out, position, members, [](std::string_view key) { return key; }, meter);
        return out;
    }
    JQ::KeyIndex<std::string> position(members.size());
    collapseInto(out, position, members, [](std::string_view key) { return Unicode::nfc(key); }, meter);
    return out;
}

// A linear scan from the end. Earlier duplicates stay untouched: setting a to 3 in a:1, a:2 gives
// a:1, a:3, which reads as 3 wherever the last value counts.
void jqSetMember(JSONValue::Members& members, std::string_view key, JSONValue value) {
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (Unicode::textEquals(member->key.view(), key)) {
            member->value = std::move(value);
            return;
        }
    }
    members.push_back({JSONText(key), std::move(value)});
}

namespace {

// With deep set, {"a":{"x":1},"b":2} and {"a":{"y":3},"b":null} give {"a":{"x":1,"y":3},"b":null}:
// a is merged because both sides are objects, and b is replaced even by null. Values taken from
// one side alone are carried over as they are, without collapsing duplicates inside them.
template <class Key, class KeyOf>
JSONValue mergeObjects(JSONValue::MemberSpan left, JSONValue::MemberSpan right, bool deep, KeyOf keyOf) {
    const JQWorkMeter meter;
    JSONValue::Members merged;
    merged.reserve(left.size() + right.size());
    // Keys of the left side only: the right side is collapsed first, so keys
    // appended from it are never looked up again.
    JQ::KeyIndex<Key> position(left.size());
    collapseInto(merged, position, left, keyOf, meter);
    const JSONValue::Members additions = uniqueMembersKeepingLast(right);
    for (const JSONMember& member : additions) {
        meter(1);
        const std::size_t* found = position.find(keyOf(member.key.view()));
        if (found == nullptr) {
            merged.push_back(member);
            continue;
        }
        // This reference points into merged, so nothing may be appended to merged while it is in
        // use.
        JSONValue& target = merged[*found].value;
        if (deep && target.isObject() && member.value.isObject()) {
            // The merge reads spans that belong to target, so its result must be complete before
            // target is overwritten. Recursion goes one call deeper for each level at which both
            // sides hold an object.
            JSONValue inner = jqMergeObjects(target.members(), member.value.members(), true);
            target = std::move(inner);
        } else {
            target = member.value;
        }
    }
    return JSONValue::object(std::move(merged));
}

}  // namespace

JSONValue jqMergeObjects(JSONValue::MemberSpan left, JSONValue::MemberSpan right, bool deep) {
    // Both sides must be ASCII for the byte path. If only one is, a key on the other side may
    // still compose to one of its keys, so both are looked up in NFC.
    if (allKeysASCII(left) && allKeysASCII(right))
        return mergeObjects<std::string_view>(left, right, deep, [](std::string_view key) { return key; });
    return mergeObjects<std::string>(left, right, deep, [](std::string_view key) { return Unicode::nfc(key); });
}

double jqNumberValue(std::string_view text) { return Numbers::parseDouble(text).value_or(0.0); }

JSONValue jqNumber(double value) {
    if (std::isnan(value)) return JSONValue::null();
    // JSON has no infinity, so the largest finite double is written, with the sign kept.
    if (std::isinf(value)) return JSONValue::number(value > 0 ? "1.7976931348623157e+308" : "-1.7976931348623157e+308");
    const double magnitude = std::fabs(value);
    // The magnitude test comes first because converting a double outside the int64 range is
    // undefined; below 1e17 a whole value converts exactly. The conversion also drops the sign of
    // -0.0.
    if (magnitude < 1e17 && value == std::round(value)) return JSONValue::number(static_cast<std::int64_t>(value));
    char buffer[64];
    // What remains is either a fraction or at least 1e17 in magnitude. 0.5 is written in fixed
    // form, while 0.00001 and 1e17 fall outside the range and get an exponent.
    const auto format = magnitude >= 1e-4 && magnitude < 1e17 ? std::chars_format::fixed : std::chars_format::scientific;
    // Without a precision to_chars writes the shortest text that reads back as the same double. In
    // the form chosen here that is at most 24 characters, sign and exponent included, so the
    // buffer suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return JSONValue::number(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// A scalar child counts as a level: [1] gives 2 and [[1]] gives 3, while [[]] gives 2 because the
// empty inner array has nothing below it.
int jqDepth(const JSONValue& value) {
    int deepest = 1;
    std::vector<std::pair<const JSONValue*, int>> work;
    if (value.childCount() > 0) work.emplace_back(&value, 1);
    while (!work.empty()) {
        // The entry is copied out before the pop, because visit pushes onto the same vector and
        // may reallocate it. The pointers themselves lead into value, which does not change here.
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
