// Array keywords: size bounds, uniqueness, the positional and remaining item
// schemas of both drafts, and "contains" with its bounds.

#include <string>
#include <unordered_map>

#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidation.h"
#include "TinkerdeskKit/Platform/Numbers.h"

namespace tinkerdesk::JSONSchemaValidator {

// Applies the array keywords to one instance array, as the last part of evaluate() for that value.
// Size and uniqueness failures are recorded directly. Item schemas go back through evaluate() one
// level deeper and write to the same list, while "contains" goes through trial(), so elements that
// don't match it leave no issues. The two tuple forms are first reduced to a positional span and
// one remaining schema, which a single loop then applies.
void Validation::checkArrayKeywords(JSONValue::ElementSpan elements, const JSONValue& schema,
                                    const Path& instancePath, const Path& schemaPath,
                                    IssueList& issues, int depth, bool stopAtFirst) {
    const auto n = static_cast<std::int64_t>(elements.size());
    const auto stopping = [&] { return stopAtFirst && !issues.empty(); };
    const std::string got = " (got " + Numbers::integerText(n) + ")";

    if (const auto k = countValue(schemaMember("minItems", schema)); k && n < *k)
        issues.record(instancePath, schemaPath / "minItems", "minItems",
                      "Must have at least " + Numbers::integerText(*k) + " item" + std::string(plural(*k)) + got);
    if (const auto k = countValue(schemaMember("maxItems", schema)); k && n > *k)
        issues.record(instancePath, schemaPath / "maxItems", "maxItems",
                      "Must have at most " + Numbers::integerText(*k) + " item" + std::string(plural(*k)) + got);

    if (const JSONValue* unique = schemaMember("uniqueItems", schema); unique && unique->boolValue() == true) {
        // Keys ignore member order and the written form of numbers, so 1 and
        // 1.0 are duplicates, as are objects listing the same members.
        std::unordered_map<std::string, std::size_t> firstIndex;
        firstIndex.reserve(elements.size());
        for (std::size_t j = 0; j < elements.size(); ++j) {
            // emplace() leaves an existing entry alone, so the map holds the first index of each
            // key. For [1, 2, 1.0] the insert at j = 2 fails and the issue at item 2 says
            // "Duplicate of item 0".
            const auto [found, inserted] = firstIndex.emplace(JSONPackJSON::canonicalKey(elements[j]), j);
            if (!inserted) {
                issues.record(instancePath / j, schemaPath / "uniqueItems", "uniqueItems",
                              "Duplicate of item " + Numbers::integerText(static_cast<std::int64_t>(found->second)));
                // One duplicate is enough for this keyword; the item schemas below still run.
                break;
            }
        }
    }

    // An array "items" is draft-07's tuple form, continued by
    // "additionalItems"; otherwise "prefixItems" and "items" as in 2020-12.
    JSONValue::ElementSpan positional;
    std::string_view positionalKeyword = "prefixItems";
    const JSONValue* remaining = nullptr;
    std::string_view remainingKeyword = "items";
    const JSONValue* items = schemaMember("items", schema);
    // In this form "prefixItems" is not read. Without "additionalItems", remaining stays null and
    // the elements past the tuple go unchecked.
    if (items && items->isArray()) {
        positional = items->elements();
        positionalKeyword = "items";
        remaining = schemaMember("additionalItems", schema);
        remainingKeyword = "additionalItems";
    } else {
        if (const JSONValue* prefix = schemaMember("prefixItems", schema); prefix && prefix->isArray())
            positional = prefix->elements();
        remaining = items;
    }
    if (!positional.empty() || remaining) {
        const Path positionalPath = schemaPath / positionalKeyword;
        const Path remainingPath = schemaPath / remainingKeyword;
        // A false schema is singled out so that a long tail gives one issue rather than one per
        // element. With two positional schemas, "items": false and four elements, index 2 is
        // recorded as "No item is allowed at index 2 (only 2)" and index 3 is not visited. A
        // missing schema or one that is not a boolean compares unequal to false here.
        const bool remainingIsFalse = remaining && remaining->boolValue() == false;
        for (std::size_t j = 0; j < elements.size(); ++j) {
            if (j < positional.size()) {
                evaluate(elements[j], positional[j], instancePath / j, positionalPath / j, issues,
                         depth + 1, stopAtFirst);
            } else if (!remaining) {
                break;
            } else if (remainingIsFalse) {
                issues.record(instancePath / j, remainingPath, remainingKeyword,
                              "No item is allowed at index " + Numbers::integerText(static_cast<std::int64_t>(j)) +
                                  " (only " + Numbers::integerText(static_cast<std::int64_t>(positional.size())) +
                                  ")");
                if (stopping()) return;
                // Leaves only the loop, so "contains" is still checked.
                break;
            } else {
                evaluate(elements[j], *remaining, instancePath / j, remainingPath, issues, depth + 1,
                         stopAtFirst);
            }
            // The list may already hold a size or uniqueness issue from above, in which case a
            // trial leaves after the first element.
            if (stopping()) return;
        }
    }

    const JSONValue* contains = schemaMember("contains", schema);
    if (!contains) return;
    const Path containsPath = schemaPath / "contains";
    std::int64_t matching = 0;
    // No early exit once enough elements match, since "maxContains" and the messages need the full
    // count.
    for (std::size_t j = 0; j < elements.size(); ++j)
        if (trial(elements[j], *contains, instancePath / j, containsPath, depth + 1)) ++matching;
    // "minContains": 0 means "contains" can't fail by itself, and the count then matters only for
    // "maxContains".
    const std::int64_t atLeast = countValue(schemaMember("minContains", schema)).value_or(1);
    if (matching < atLeast) {
        // Falling short of 1 means nothing matched, so this message needs no numbers.
        if (atLeast == 1)
            issues.record(instancePath, containsPath, "contains", "No item matches the \"contains\" schema");
        else
            issues.record(instancePath, containsPath, "contains",
                          "Only " + Numbers::integerText(matching) + " item" + std::string(plural(matching)) +
                              " match \"contains\" (need " + Numbers::integerText(atLeast) + ")");
    }
    // Checked independently of the lower bound: two matches with "minContains" 3 and "maxContains"
    // 1 record both issues.
    if (const auto atMost = countValue(schemaMember("maxContains", schema)); atMost && matching > *atMost)
        issues.record(instancePath, schemaPath / "maxContains", "maxContains",
                      Numbers::integerText(matching) + " items match \"contains\" (at most " +
                          Numbers::integerText(*atMost) + " allowed)");
}

}  // namespace tinkerdesk::JSONSchemaValidator
