// Object keywords: size bounds, required members, the dependency keywords of
// both drafts, the member schemas and "propertyNames".

#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/JSONPack/JSONSchemaValidation.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONSchemaValidator {

namespace {

// Completes "propert", so a bound of 1 reads "1 property", while 0 and 2 read "0 properties" and
// "2 properties".
std::string_view propertyEnding(std::int64_t count) { return count == 1 ? "y" : "ies"; }

// Up to and including this many members, a key lookup scans the object and no set is allocated.
constexpr std::size_t smallObjectMembers = 16;

}  // namespace

// Builds the name-to-schema map on the first request and returns the cached one afterwards. The
// key is the storage address, so the schema must stay alive and unmoved for as long as
// propertyMaps is in use. The map holds pointers into that schema, not copies.
const PropertyMap& Validation::propertyMap(const JSONValue& properties) {
    auto [entry, inserted] = propertyMaps.try_emplace(properties.storageAddress());
    if (inserted) {
        // A name given twice keeps the later schema.
        for (const JSONMember& property : properties.members())
            entry->second.insert_or_assign(keyIdentity(property.key.view()), &property.value);
    }
    return entry->second;
}

void Validation::checkObjectKeywords(const JSONValue& object, const JSONValue& schema,
                                     const Path& instancePath, const Path& schemaPath,
                                     IssueList& issues, int depth, bool stopAtFirst) {
    const JSONValue::MemberSpan members = object.members();
    const auto n = static_cast<std::int64_t>(members.size());
    // Looks at the whole list, so an issue that was already there when the call began counts as
    // well as one recorded here.
    const auto stopping = [&] { return stopAtFirst && !issues.empty(); };

    if (const auto k = countValue(schemaMember("minProperties", schema)); k && n < *k)
        issues.record(instancePath, schemaPath / "minProperties", "minProperties",
                      "Must have at least " + Numbers::integerText(*k) + " propert" + std::string(propertyEnding(*k)) +
                          " (got " + Numbers::integerText(n) + ")");
    if (const auto k = countValue(schemaMember("maxProperties", schema)); k && n > *k)
        issues.record(instancePath, schemaPath / "maxProperties", "maxProperties",
                      "Must have at most " + Numbers::integerText(*k) + " propert" + std::string(propertyEnding(*k)) +
                          " (got " + Numbers::integerText(n) + ")");

    // Small objects answer by a scan; larger ones build the key set once.
    std::optional<std::unordered_set<std::string>> keys;
    // Both branches have to agree on when two keys are equal: the set compares keyIdentity forms,
    // so it must give the same answer as object.find. The set is built on the first lookup that
    // needs it and shared by the required and dependency checks below.
    const auto present = [&](std::string_view key) {
        if (members.size() <= smallObjectMembers) return object.find(key) != nullptr;
        if (!keys) {
            keys.emplace();
            keys->reserve(members.size());
            for (const JSONMember& member : members) keys->insert(keyIdentity(member.key.view()));
        }
        return keys->contains(keyIdentity(key));
    };

    // A "required" that is not an array is ignored, as are entries in it that are not strings.
    // Each missing name gets an issue of its own.
    if (const JSONValue* required = schemaMember("required", schema); required && required->isArray()) {
        for (const JSONValue& name : required->elements())
            if (name.isString() && !present(name.text()))
                issues.record(instancePath, schemaPath / "required", "required",
                              "Missing required property \"" + std::string(name.text()) + "\"");
    }

    // Draft-07's "dependencies" holds both kinds: name lists go with
    // "dependentRequired", schemas with "dependentSchemas".
    const JSONValue* dependentRequired = schemaMember("dependentRequired", schema);
    const JSONValue* dependencies = schemaMember("dependencies", schema);
    const Path dependentRequiredPath = schemaPath / "dependentRequired";
    // Either pointer may be null, which the first test in the loop skips. Issues from both sources
    // are filed under the "dependentRequired" path.
    for (const JSONValue* source : {dependentRequired, dependencies}) {
        if (!source || !source->isObject()) continue;
        for (const JSONMember& dependency : source->members()) {
            // With {"card": ["address"]}, an object that has "card" but no "address" gets one
            // issue; an object without "card" is not checked against the list at all.
            if (!dependency.value.isArray() || !present(dependency.key.view())) continue;
            for (const JSONValue& name : dependency.value.elements())
                if (name.isString() && !present(name.text()))
                    issues.record(instancePath, dependentRequiredPath, "dependentRequired",
                                  "Property \"" + std::string(name.text()) + "\" is required when \"" +
                                      std::string(dependency.key.view()) + "\" is present");
        }
    }
    if (const JSONValue* dependentSchemas = schemaMember("dependentSchemas", schema);
        dependentSchemas && dependentSchemas->isObject()) {
        // These schemas apply to the object as a whole, not to the member that triggers them, so
        // the instance path stays the same and only the schema path grows.
        const Path path = schemaPath / "dependentSchemas";
        for (const JSONMember& dependency : dependentSchemas->members())
            if (present(dependency.key.view()))
                evaluate(object, dependency.value, instancePath, path / dependency.key.view(), issues,
                         depth + 1, stopAtFirst);
    }
    if (dependencies && dependencies->isObject()) {
        const Path path = schemaPath / "dependencies";
        // Arrays were handled above as name lists. Everything else, Boolean schemas included, is
        // evaluated as a schema.
        for (const JSONMember& dependency : dependencies->members())
            if (!dependency.value.isArray() && present(dependency.key.view()))
                evaluate(object, dependency.value, instancePath, path / dependency.key.view(), issues,
                         depth + 1, stopAtFirst);
    }
    // Leaves before patterns are compiled and members visited, since one issue is enough for a
    // caller that only wants to know whether the object fails.
    if (stopping()) return;

    // Stays null when "properties" is absent or not an object. The pointer is held across the
    // evaluate calls below, so entries of propertyMaps must keep their place if those calls add
    // more maps.
    const PropertyMap* propertySchemas = nullptr;
    if (const JSONValue* properties = schemaMember("properties", schema); properties && properties->isObject())
        propertySchemas = &propertyMap(*properties);

    // One "patternProperties" entry, prepared once and tried against each member. It borrows
    // everything: the pattern text and the schema belong to the schema document, and regex is null
    // when the pattern did not compile.
    struct PatternProperty {
        std::string_view pattern;
        const Regex* regex;
        const JSONValue* schema;
    };
    std::vector<PatternProperty> patterns;
    const Path patternPropertiesPath = schemaPath / "patternProperties";
    if (const JSONValue* patternProperties = schemaMember("patternProperties", schema);
        patternProperties && patternProperties->isObject()) {
        for (const JSONMember& property : patternProperties->members()) {
            const std::string_view pattern = property.key.view();
            // An invalid pattern is reported here, once per object instead of once per member. It
            // is still stored, and the member loop passes over its null regex.
            const Regex* regex = compiledPattern(pattern);
            if (!regex)
                issues.record(instancePath, patternPropertiesPath, "patternProperties",
                              "Schema pattern " + std::string(pattern) + " is not a valid regular expression");
            patterns.push_back({pattern, regex, &property.value});
        }
    }

    const JSONValue* additional = schemaMember("additionalProperties", schema);
    const Path additionalPath = schemaPath / "additionalProperties";
    const JSONValue* propertyNames = schemaMember("propertyNames", schema);
    const Path propertyNamesPath = schemaPath / "propertyNames";
    for (const JSONMember& member : members) {
        const std::string_view key = member.key.view();
        const Path memberPath = instancePath / key;
        // Set by "properties" and by matching patterns alike. A member can be checked by both, and
        // "additionalProperties" applies only when neither claimed it.
        bool matched = false;
        if (propertySchemas && !propertySchemas->empty()) {
            // An ASCII key is looked up as it stands, which relies on keyIdentity leaving ASCII
            // unchanged; other keys must go through it because the map is filled with its results.
            const auto found = Unicode::isASCII(key) ? propertySchemas->find(key) : propertySchemas->find(keyIdentity(key));
            if (found != propertySchemas->end()) {
                evaluate(member.value, *found->second, memberPath, schemaPath / "properties" / key,
                         issues, depth + 1, stopAtFirst);
                matched = true;
            }
        }
        for (const PatternProperty& pattern : patterns) {
            if (regexTimedOut) break;
            if (!pattern.regex || !regexMatches(*pattern.regex, key)) continue;
            evaluate(member.value, *pattern.schema, memberPath, patternPropertiesPath / pattern.pattern,
                     issues, depth + 1, stopAtFirst);
            matched = true;
        }
        if (!matched && additional) {
            // The comparison is with an optional, so an object schema, which has no Boolean value,
            // does not equal false and goes to evaluate. Only a literal false gives the short "is
            // not allowed" message.
            if (additional->boolValue() == false)
                issues.record(memberPath, additionalPath, "additionalProperties",
                              "Property \"" + std::string(key) + "\" is not allowed");
            else
                evaluate(member.value, *additional, memberPath, additionalPath, issues, depth + 1, stopAtFirst);
        }
        // The name itself becomes a string value and is tested against the schema. The outcome is
        // a plain yes or no, so a bad name adds one issue here whatever the number of rules it
        // breaks. This runs for matched members too.
        if (propertyNames && !trial(JSONValue::string(key), *propertyNames, memberPath, propertyNamesPath, depth + 1))
            issues.record(memberPath, propertyNamesPath, "propertyNames",
                          "Property name \"" + std::string(key) + "\" doesn't match propertyNames");
        // Tested once per member, so one member can still add several issues, for instance from
        // its value and from its name.
        if (stopping()) return;
    }
}

}  // namespace tinkerdesk::JSONSchemaValidator
