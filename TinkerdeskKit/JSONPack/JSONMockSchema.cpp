// The mock generator's schema walker: references, combinators, enumerations,
// types, objects and arrays. Strings, numbers and Booleans are made by the
// leaves (JSONMockScalars.cpp).

#include <algorithm>
#include <set>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/FakeValues.h"
#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"
#include "TinkerdeskKit/JSONPack/JSONMockKeywords.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONMockGenerator {

namespace {

// A schema reached deeper than this generates null, which ends the branch
// of a cyclic reference.
constexpr std::int64_t maxDepth = 12;
// Limits the drawn length of an array, even below a larger minItems. A tuple without a schema for
// further items is as long as its list instead.
constexpr std::int64_t maxArrayLength = 50;

// A member that is an array with at least one element; any other value
// counts as absent.
JSONValue::ElementSpan nonEmptyArray(const JSONValue& schema, std::string_view key) {
    const JSONValue* value = keyword(schema, key);
    if (!value || !value->isArray()) return {};
    return value->elements();
}

std::optional<std::int64_t> count(const JSONValue& schema, std::string_view key) {
    return JSONSchemaValidator::countValue(keyword(schema, key));
}

// The walk returns this for a cancelled call too, because spend answers false for both; only the
// token tells them apart.
JSONPackError tooLarge() { return JSONPackError(std::string(tooLargeMessage)); }

// Takes units from the call's budget; false when they are not there.
bool spend(Context& context, std::int64_t units) {
    // Asked on every charge, so a cancelled walk stops at its next value. This comes before the
    // budget test because a call without a budget can be cancelled too.
    if (context.token && context.token->isCancelled()) {
        if (context.budget) *context.budget = 0;
        return false;
    }
    if (!context.budget) return true;
    // A refused charge empties the budget as well. With 5 units left, a request for 8 fails, and a
    // later one for 3 then fails too instead of letting the walk go on with small values.
    if (units > *context.budget) {
        *context.budget = 0;
        return false;
    }
    *context.budget -= units;
    return true;
}

// A value copied from the schema costs what it will print as.
Expected<JSONValue, JSONPackError> copied(const JSONValue& value, Context& context) {
    // Measured and paid before the copy is made. This comes on top of the valueWeight schemaValue
    // has already taken: the constant "abc" prints as 5 characters with its quotes and costs 13 in
    // all.
    const auto size = static_cast<std::int64_t>(JSONTool::writtenSize(value, false, ""));
    if (!spend(context, size)) return Unexpected(tooLarge());
    return value;
}

// The view points into the caller's string, so key must outlive its use; arrayValue holds its
// element key for the whole loop.
std::optional<std::string_view> viewOf(const std::optional<std::string>& key) {
    if (!key) return std::nullopt;
    return std::string_view(*key);
}

}  // namespace

// Drops every member of that name, not just the first. A second one left behind would be the one
// keyword() finds on the next step, and a combinator would be applied again.
JSONValue removing(std::string_view key, const JSONValue& value) {
    if (!value.isObject()) return value;
    JSONValue::Members kept;
    for (const JSONMember& m : value.members())
        if (m.key.view() != key) kept.push_back(m);
    return JSONValue::object(std::move(kept));
}

namespace {

// mergeSchemas with the member to leave out optional.
JSONValue merged(const JSONValue& base, const JSONValue& overlay, std::optional<std::string_view> drop) {
    // A side that is not an object has no members to merge, so the other is returned whole, with
    // drop still in it. Callers that must be rid of that member therefore also use removing.
    if (!base.isObject()) return overlay;
    if (!overlay.isObject()) return base;

    const auto combined = [&](std::string_view name, const JSONValue& mine, const JSONValue& theirs) -> JSONValue {
        if (name == "required" && mine.isArray() && theirs.isArray()) {
            JSONValue::Elements united(mine.elements().begin(), mine.elements().end());
            // ["a", "b"] and ["b", "c"] give ["a", "b", "c"]. Names are compared with the base's
            // list alone; a repeat within the overlay's own list stays and vanishes in
            // objectValue's set.
            for (const JSONValue& element : theirs.elements())
                if (std::find(mine.elements().begin(), mine.elements().end(), element) == mine.elements().end())
                    united.push_back(element);
            return JSONValue::array(std::move(united));
        }
        if (name == "properties" && mine.isObject() && theirs.isObject()) {
            JSONValue::Members properties;
            // The base's own properties come first, then all of the overlay's: {id, name} with
            // {name, age} gives id, name, age, with the overlay's name. objectValue draws and
            // writes in this order, so changing it changes the output for a seed.
            for (const JSONMember& m : mine.members())
                if (!theirs.find(m.key.view())) properties.push_back(m);
            for (const JSONMember& m : theirs.members()) properties.push_back(m);
            return JSONValue::object(std::move(properties));
        }
        return theirs;
    };

    JSONValue::Members members;
    for (const JSONMember& m : base.members()) {
        if (drop && m.key.view() == *drop) continue;
        const JSONValue* theirs = overlay.find(m.key.view());
        members.push_back({m.key, theirs ? combined(m.key.view(), m.value, *theirs) : m.value});
    }
    for (const JSONMember& m : overlay.members()) {
        // Members on both sides were already written in the first pass, at the base's position.
        if ((drop && m.key.view() == *drop) || base.find(m.key.view())) continue;
        members.push_back(m);
    }
    return JSONValue::object(std::move(members));
}

}  // namespace

JSONValue mergeSchemas(const JSONValue& base, const JSONValue& overlay, std::string_view drop) {
    return merged(base, overlay, drop);
}

// A single name is returned as it stands and without a draw, even an unknown one, which
// schemaValue turns into null. Inference from keywords makes no draw either.
std::string schemaType(const JSONValue& schema, Context& context) {
    const JSONValue* type = keyword(schema, "type");
    if (type && type->isString()) return std::string(type->text());
    if (type && type->isArray()) {
        std::vector<std::string_view> rest;
        bool nullable = false;
        for (const JSONValue& element : type->elements()) {
            const auto name = element.stringValue();
            if (!name) continue;
            if (*name == "null") {
                nullable = true;
            } else {
                rest.push_back(*name);
            }
        }
        // The chance is drawn only when "null" is listed. ["string", "null"] takes one draw for it
        // and, unless null wins, a second for the pick among the remaining names, here just
        // "string".
        if (nullable && context.rng.unit() < 0.15) return "null";
        // Reached with "null" alone, and also with a list that is empty or holds no strings.
        if (rest.empty()) return "null";
        const auto pick = context.rng.integer(0, static_cast<std::int64_t>(rest.size()) - 1);
        return std::string(rest[static_cast<std::size_t>(pick)]);
    }
    const auto hasAny = [&](std::initializer_list<std::string_view> keys) {
        return std::any_of(keys.begin(), keys.end(), [&](std::string_view key) { return keyword(schema, key); });
    };
    // The first group that matches decides, so a schema with both "properties" and "minLength" is
    // an object. A lone "minimum" gives "number" and so a value with decimals; an integer has to
    // be named by "type".
    if (hasAny({"properties", "additionalProperties", "required"})) return "object";
    if (hasAny({"items", "prefixItems"})) return "array";
    if (hasAny({"minLength", "maxLength", "pattern", "format"})) return "string";
    if (hasAny({"minimum", "maximum", "multipleOf"})) return "number";
    return "string";
}

// The keywords are tried in a fixed order and the first that applies makes the value: $ref, const,
// enum, examples (half the time), allOf, oneOf, anyOf, then the type. References and combinators
// do not generate themselves: they build a merged schema and call this function again one level
// deeper, with the same key so that its hints still apply.
Expected<JSONValue, JSONPackError> schemaValue(const JSONValue& schema, std::optional<std::string_view> key,
                                               std::int64_t depth, Context& context) {
    // Depth 12 still generates and 13 gives null. A root that is just {"$ref": "#"} is entered at
    // depths 0 to 12, pays 13 times 8 = 104 units, and ends as null.
    if (depth > maxDepth) return JSONValue::null();
    if (!spend(context, valueWeight)) return Unexpected(tooLarge());
    if (schema.isBool()) {
        // A false schema admits no value, so null takes its place; true admits anything and gets a
        // handle word.
        if (!*schema.boolValue()) return JSONValue::null();
        return JSONValue::string(context.rng.pick(FakeValues::handleWords));
    }
    if (!schema.isObject()) return JSONValue::null();

    if (const JSONValue* ref = keyword(schema, "$ref"); ref && ref->isString()) {
        const std::string_view reference = ref->text();
        std::optional<JSONValue> target;
        // Resolved against the whole document, not the schema at hand. Any reference that does not
        // start with "#" leaves target empty and fails below.
        if (reference.starts_with("#")) target = JSONPackPointer::resolve(reference, context.root);
        if (!target)
            return Unexpected(JSONPackError("Can't resolve $ref \"" + std::string(reference) +
                                            "\" (only local refs like #/$defs/name are supported)"));
        // The siblings of the reference override its target. The target's
        // own "$ref" stays, so that a reference to a reference is followed
        // (each step one level deeper) rather than lost.
        return schemaValue(merged(*target, removing("$ref", schema), std::nullopt), key, depth + 1, context);
    }
    if (const JSONValue* constant = keyword(schema, "const")) return copied(*constant, context);
    if (const auto choices = nonEmptyArray(schema, "enum"); !choices.empty()) {
        const auto pick = context.rng.integer(0, static_cast<std::int64_t>(choices.size()) - 1);
        return copied(choices[static_cast<std::size_t>(pick)], context);
    }
    if (const auto examples = nonEmptyArray(schema, "examples"); !examples.empty()) {
        // The coin is tossed only when there are examples. On the other half the walk goes on with
        // the keywords below, so documents mix given and generated values.
        if (context.rng.unit() < 0.5) {
            const auto pick = context.rng.integer(0, static_cast<std::int64_t>(examples.size()) - 1);
            return copied(examples[static_cast<std::size_t>(pick)], context);
        }
    }
    if (const auto parts = nonEmptyArray(schema, "allOf"); !parts.empty()) {
        // The parts are read from schema while this copy is rewritten, since merging drops "allOf"
        // from it. Later parts override earlier ones and the schema's own members, apart from the
        // united "required" and "properties".
        JSONValue accumulated = schema;
        for (const JSONValue& part : parts) {
            // A referenced part stands for its target whole; members written
            // beside that reference are not used.
            JSONValue resolved = part;
            if (const JSONValue* ref = keyword(part, "$ref"); ref && ref->isString()) {
                // A reference that does not resolve stays in the part, so the merged schema
                // carries its "$ref" into the call below, where it is handled like any other.
                if (auto target = JSONPackPointer::resolve(ref->text(), context.root)) resolved = std::move(*target);
            }
            accumulated = mergeSchemas(accumulated, resolved, "allOf");
        }
        // Needed although the merge drops "allOf": with a part that is just true, the merge
        // returns the schema unchanged, and without this the call would meet the same "allOf"
        // again until the depth limit.
        return schemaValue(removing("allOf", accumulated), key, depth + 1, context);
    }
    // One combinator is settled per call. When a schema has both, "oneOf" goes first, and "anyOf"
    // stays in the merged schema for the next, deeper call.
    for (const std::string_view combinator : {std::string_view("oneOf"), std::string_view("anyOf")}) {
        const auto alternatives = nonEmptyArray(schema, combinator);
        if (alternatives.empty()) continue;
        const auto pick = context.rng.integer(0, static_cast<std::int64_t>(alternatives.size()) - 1);
        const JSONValue& alternative = alternatives[static_cast<std::size_t>(pick)];
        // The combinator is taken out before merging for the same reason as in allOf: an
        // alternative of true returns the base as it is.
        const JSONValue chosen = mergeSchemas(removing(combinator, schema), alternative, combinator);
        return schemaValue(chosen, key, depth + 1, context);
    }

    const std::string type = schemaType(schema, context);
    if (type == "object") return objectValue(schema, depth, context);
    if (type == "array") return arrayValue(schema, key, depth, context);
    if (type == "string") {
        // Padding to minLength is the one leaf whose size the schema sets.
        if (!spend(context, count(schema, "minLength").value_or(0))) return Unexpected(tooLarge());
        return JSONValue::string(stringValue(schema, key, context));
    }
    if (type == "integer" || type == "number") return numberValue(schema, key, type == "integer", context);
    if (type == "boolean") return JSONValue::boolean(booleanValue(key, context));
    // Covers the type "null" and any name that is not matched above.
    return JSONValue::null();
}

// Members are made in three passes: the listed properties in schema order, required names still
// missing in byte order, then fillers up to minProperties. The first value that fails ends the
// object and is returned as the error.
Expected<JSONValue, JSONPackError> objectValue(const JSONValue& schema, std::int64_t depth, Context& context) {
    std::set<std::string> required;
    if (const JSONValue* list = keyword(schema, "required"))
        for (const JSONValue& element : list->elements())
            if (const auto name = element.stringValue()) required.emplace(*name);

    JSONValue::Members members;
    const auto isMember = [&](std::string_view name) {
        return std::any_of(members.begin(), members.end(), [&](const JSONMember& m) { return m.key.view() == name; });
    };
    if (const JSONValue* properties = keyword(schema, "properties"); properties && properties->isObject()) {
        for (const JSONMember& property : properties->members()) {
            // A skipped property is not walked, so it costs no draw and no budget, and an optional
            // property that refers back to its parent ends the recursion here.
            if (!context.includeOptional && !required.contains(std::string(property.key.view()))) continue;
            auto value = schemaValue(property.value, property.key.view(), depth + 1, context);
            if (!value) return value;
            members.push_back({property.key, std::move(*value)});
        }
    }

    // Required names without a property schema take additionalProperties, or
    // anything (a handle word) when it is absent. std::set orders UTF-8 text
    // by its bytes, which is the order of its scalars.
    const JSONValue* additional = keyword(schema, "additionalProperties");
    // A named value, so that extra can refer to either schema without copying a large
    // additionalProperties.
    const JSONValue anything = JSONValue::boolean(true);
    const JSONValue& extra = additional ? *additional : anything;
    for (const std::string& name : required) {
        if (isMember(name)) continue;
        auto value = schemaValue(extra, std::string_view(name), depth + 1, context);
        if (!value) return value;
        members.push_back({JSONText(name), std::move(*value)});
    }

    // With one member so far, minProperties 3 adds key1 and key2. From a full budget the test
    // below allows 16,000,000 / 8 = 2,000,000 new members, so a count of 3,000,000 fails at once.
    if (const auto atLeast = count(schema, "minProperties")) {
        // Every added member costs at least a value; a count the budget
        // cannot pay for fails before the members are built.
        if (context.budget && *atLeast - static_cast<std::int64_t>(members.size()) > *context.budget / valueWeight)
            return Unexpected(tooLarge());
        for (std::int64_t i = 1; static_cast<std::int64_t>(members.size()) < *atLeast; ++i) {
            auto value = schemaValue(extra, std::nullopt, depth + 1, context);
            if (!value) return value;
            members.push_back({JSONText("key" + std::to_string(i)), std::move(*value)});
        }
    }
    return JSONValue::object(std::move(members));
}

Expected<JSONValue, JSONPackError> arrayValue(const JSONValue& schema, std::optional<std::string_view> key,
                                              std::int64_t depth, Context& context) {
    JSONValue::ElementSpan prefix;
    if (const JSONValue* prefixItems = keyword(schema, "prefixItems"); prefixItems && prefixItems->isArray())
        prefix = prefixItems->elements();
    const JSONValue* items = keyword(schema, "items");
    const JSONValue* itemSchema = items;
    if (items && items->isArray()) {
        // The older tuple form: a list of item schemas, then additionalItems.
        prefix = items->elements();
        itemSchema = keyword(schema, "additionalItems");
    }
    // False forbids further elements, which is the same here as having no schema for them.
    if (itemSchema && itemSchema->isBool() && !*itemSchema->boolValue()) itemSchema = nullptr;

    const auto prefixLength = static_cast<std::int64_t>(prefix.size());
    const std::optional<std::int64_t> minItems = count(schema, "minItems");
    const std::optional<std::int64_t> maxItems = count(schema, "maxItems");
    // Without minItems the default length gives way to a smaller maxItems,
    // so that "maxItems": 0 gives an empty array.
    std::int64_t lo = minItems.value_or(prefix.empty() ? 1 : prefixLength);
    if (!minItems && maxItems) lo = std::min(lo, *maxItems);
    // Traced: no length keywords give 1 ... 3; minItems 2 with maxItems 100 is cut to 2 ... 7 by
    // lo + 5; minItems 10 gives exactly 10; maxItems below minItems gives way to minItems.
    const std::int64_t hi = maxItems.value_or(prefix.empty() ? std::max<std::int64_t>(3, lo)
                                                             : std::max(prefixLength, lo));
    const std::int64_t cap = std::min({std::max(hi, lo), lo + 5, maxArrayLength});
    std::int64_t wanted = context.rng.integer(std::min(lo, cap), cap);
    // Keeps the loop within the prefix, where itemSchema is not dereferenced; a larger count would
    // read through a null pointer. An array with neither items nor prefix is therefore empty.
    if (!itemSchema) wanted = prefixLength;

    const std::optional<std::string> elementKey = itemKey(key);
    const JSONValue* uniqueItems = keyword(schema, "uniqueItems");
    const bool unique = uniqueItems && *uniqueItems == JSONValue::boolean(true);

    JSONValue::Elements elements;
    std::set<std::string> seen;
    // The tries are limited because unique values can run out: an enum of two with three wanted
    // ends after 30 tries with two elements.
    for (std::int64_t attempts = 0; static_cast<std::int64_t>(elements.size()) < wanted && attempts < wanted * 10;
         ++attempts) {
        // Taken from the elements kept, not from the tries, so a rejected duplicate is drawn again
        // from the schema of the same position.
        const auto position = static_cast<std::int64_t>(elements.size());
        const JSONValue& elementSchema =
            position < prefixLength ? prefix[static_cast<std::size_t>(position)] : *itemSchema;
        auto value = schemaValue(elementSchema, viewOf(elementKey), depth + 1, context);
        if (!value) return value;
        if (unique && !seen.insert(JSONPackJSON::canonicalKey(*value)).second) continue;
        elements.push_back(std::move(*value));
    }
    return JSONValue::array(std::move(elements));
}

std::optional<std::string> itemKey(std::optional<std::string_view> key) {
    if (!key) return std::nullopt;
    // Tested before the plain "s", which "ies" also ends with; the other way round "categories"
    // would give "categorie".
    if (key->ends_with("ies")) return std::string(key->substr(0, key->size() - 3)) + "y";
    if (key->ends_with("s") && Unicode::characterCount(*key) >= 4) return std::string(key->substr(0, key->size() - 1));
    return std::string(*key);
}

}  // namespace tinkerdesk::JSONMockGenerator
