// The run, the walk over schema nodes with boolean schemas, "$ref" and the
// applicators, anchors and references, and the time budget of pattern tests.
// The keyword checks by instance kind live in the sibling files.

#include "TinkerdeskKit/JSONPack/JSONSchemaValidator.h"

#include <array>

#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/JSONPack/JSONPackPointer.h"
#include "TinkerdeskKit/JSONPack/JSONSchemaValidation.h"
#include "TinkerdeskKit/Platform/Numbers.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::JSONSchemaValidator {

// Checks an instance against a schema by a recursive walk that carries a path into each of the two
// and appends failures to an issue list. The entry points lead to validateWithStepBudget(), which
// collects anchors, calls evaluate() on the two roots and turns a halt or a pattern time-out into
// an error. evaluate() calls itself for subschemas whose issues count and uses trial() where only
// pass or fail matters. All of this shares one Validation object, so the step count, pattern time,
// caches and active references span the whole run, trials included.
std::string Path::str() const {
    std::vector<const Path*> steps;
    const Path* start = this;
    // The chain leads from the last step back to the start, so the nodes are gathered in reverse
    // and written out backwards below. Only a start node has no parent.
    for (; start->kind_ != Kind::start; start = start->parent_) steps.push_back(start);
    // The start text is copied as it is, since a reference target is already escaped. Path("#") /
    // "properties" / "a/b" gives "#/properties/a~1b".
    std::string out(start->text_);
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        out += '/';
        if ((*step)->kind_ == Kind::index) out += Numbers::integerText(static_cast<std::int64_t>((*step)->index_));
        else if ((*step)->text_.find_first_of("~/") == std::string_view::npos) out += (*step)->text_;
        else out += JSONPackPointer::escape((*step)->text_);
    }
    return out;
}

// NFC leaves ASCII unchanged, so such keys skip it. "é" as one character or as "e" with a
// combining accent gives one identity.
std::string keyIdentity(std::string_view key) {
    return Unicode::isASCII(key) ? std::string(key) : Unicode::nfc(key);
}

std::optional<std::string> draftLabel(std::string_view schemaURI) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> drafts = {{
        {"2020-12", "2020-12"},
        {"2019-09", "2019-09"},
        {"draft-07", "Draft-07"},
        {"draft-06", "Draft-06"},
        {"draft-04", "Draft-04"},
    }};
    // The first table entry found anywhere in the text wins, so a text ending in
    // "draft-07/schema#" gives "Draft-07".
    for (const auto& [needle, label] : drafts)
        if (schemaURI.find(needle) != std::string_view::npos) return std::string(label);
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Anchors and references

void Validation::collectAnchors(const JSONValue& node, const Path& path, int depth) {
    if (depth > maxAnchorDepth) return;
    if (node.isArray()) {
        const JSONValue::ElementSpan elements = node.elements();
        for (std::size_t i = 0; i < elements.size(); ++i) collectAnchors(elements[i], path / i, depth + 1);
        return;
    }
    if (!node.isObject()) return;
    // A node is visited before its members, and members in order, so when a name is declared twice
    // the declaration met last replaces the earlier one.
    if (const JSONValue* anchor = schemaMember("$anchor", node); anchor && anchor->isString())
        anchors.insert_or_assign("#" + std::string(anchor->text()), std::make_pair(node, path.str()));
    if (const JSONValue* id = schemaMember("$id", node); id && id->isString()) {
        // The plain-name fragment form of draft-07: "$id": "#name".
        const std::string_view text = id->text();
        if (text.size() > 1 && text.front() == '#') anchors.insert_or_assign(std::string(text), std::make_pair(node, path.str()));
    }
    for (const JSONMember& member : node.members()) {
        // Values under these keys are data, not schemas: an "$anchor" inside
        // an example declares nothing.
        const std::string_view key = member.key.view();
        if (key == "enum" || key == "const" || key == "examples" || key == "default") continue;
        collectAnchors(member.value, path / key, depth + 1);
    }
}

std::optional<std::pair<JSONValue, std::string>> Validation::resolveRef(std::string_view ref) const {
    const auto local = [this](std::string_view fragment) -> std::optional<std::pair<JSONValue, std::string>> {
        if (fragment == "#") return std::make_pair(root, std::string("#"));
        if (fragment.starts_with("#/")) {
            if (auto target = JSONPackPointer::resolve(fragment, root))
                return std::make_pair(std::move(*target), std::string(fragment));
            return std::nullopt;
        }
        // What is left is a plain name such as "#item", the form of key collectAnchors() stores.
        const auto found = anchors.find(std::string(fragment));
        if (found == anchors.end()) return std::nullopt;
        return found->second;
    };
    if (ref.starts_with('#')) return local(ref);

    // An absolute reference that names this very document by its "$id".
    const JSONValue* id = schemaMember("$id", root);
    if (!id || !id->isString()) return std::nullopt;
    const std::size_t hash = ref.find('#');
    // With "$id" "order.json", the reference "order.json#/$defs/a" is cut at the "#" and resolved
    // as "#/$defs/a". The names are compared byte for byte.
    if (hash != std::string_view::npos && ref.substr(0, hash) == id->text()) return local(ref.substr(hash));
    if (ref == id->text()) return std::make_pair(root, std::string("#"));
    return std::nullopt;
}

const Validation::ResolvedRef& Validation::resolvedRef(const JSONValue& refMember) {
    // Failures are stored too, so an unresolvable reference is worked out once. The reference
    // returned stays valid while the map grows, because unordered_map does not move its elements;
    // evaluate() relies on this, holding the target through its recursion.
    auto found = resolvedRefs.find(&refMember);
    if (found == resolvedRefs.end()) {
        ResolvedRef resolved{resolveRef(refMember.text()), 0};
        // Numbers follow the target's path, not the reference text: an anchor "#a" declared at
        // "#/$defs/a" and the pointer "#/$defs/a" share one number, so the cycle check sees one
        // target. New paths get 0, 1, 2 and so on; an unresolved reference keeps 0, which
        // evaluate() does not read.
        if (resolved.target)
            resolved.targetID = targetIDs.try_emplace(resolved.target->second, targetIDs.size()).first->second;
        found = resolvedRefs.emplace(&refMember, std::move(resolved)).first;
    }
    return found->second;
}

// ---------------------------------------------------------------------------
// Patterns

const Regex* Validation::compiledPattern(std::string_view pattern) {
    // A pattern that fails to compile gets an empty entry, so it is tried once per run. The
    // pointer handed out leads into the map, whose elements stay in place as it grows.
    auto found = regexCache.find(std::string(pattern));
    if (found == regexCache.end()) {
        std::optional<Regex> compiled;
        if (auto regex = RegexTool::compile(pattern, RegexTool::RegexFlags())) compiled = std::move(*regex);
        found = regexCache.emplace(std::string(pattern), std::move(compiled)).first;
    }
    return found->second ? &*found->second : nullptr;
}

bool Validation::regexMatches(const Regex& regex, std::string_view text) {
    if (regexTimedOut) return false;
    auto match = RegexTool::firstMatch(regex, text, regexDeadline.budget());
    // The outer failure means the search did not finish; an empty inner value means it finished
    // without a match. Whatever a caller records from this false is dropped, because
    // validateWithStepBudget() returns an error once the flag is set.
    if (!match) {
        regexTimedOut = true;
        return false;
    }
    return match->has_value();
}

// ---------------------------------------------------------------------------
// The walk

bool Validation::trial(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                       const Path& schemaPath, int depth) {
    // The list has to be a fresh one: with stopAtFirst on, a caller's list that already held an
    // issue would end the trial early and read as a failure.
    IssueList scratch = IssueList::counting();
    evaluate(instance, schema, instancePath, schemaPath, scratch, depth, true);
    return scratch.empty();
}

void Validation::evaluate(const JSONValue& instance, const JSONValue& schema, const Path& instancePath,
                          const Path& schemaPath, IssueList& issues, int depth, bool stopAtFirst) {
    // Comes first so that trials and boolean schemas count as well. After a halt nothing is
    // recorded here, so a trial reads as passed; such outcomes mean nothing, and
    // validateWithStepBudget() answers with an error instead of the list.
    if (!step()) return;
    // The root is depth 0, so depth 64 is still evaluated and depth 65 records this issue instead
    // of recursing further.
    if (depth > maxEvaluationDepth) {
        issues.record(instancePath, schemaPath / "$ref", "$ref",
                      "The document or schema nests more than 64 levels deep");
        return;
    }
    if (schema.isBool()) {
        if (!*schema.boolValue())
            issues.record(instancePath, schemaPath, "false", "No value is allowed here (schema is false)");
        return;
    }
    if (!schema.isObject()) return;
    const auto stopping = [&] { return stopAtFirst && !issues.empty(); };

    // "$ref" does not replace its neighbours: after the target, the other keywords of this object
    // are checked too.
    if (const JSONValue* refMember = schemaMember("$ref", schema); refMember && refMember->isString()) {
        const std::string_view ref = refMember->text();
        const ResolvedRef& resolved = resolvedRef(*refMember);
        if (const auto& target = resolved.target) {
            // The schema {"$ref": "#"} enters the root at depth 0, meets the same pair at depth 1
            // and is recorded as circular there. A recursive schema that first moves to a child
            // value has a different address in its pair and goes on.
            const std::pair<std::size_t, const void*> key{resolved.targetID, &instance};
            if (activeRefs.contains(key)) {
                issues.record(instancePath, schemaPath / "$ref", "$ref",
                              "Circular $ref \"" + std::string(ref) + "\" never reaches a constraint");
            } else {
                activeRefs.insert(key);
                // The schema path starts afresh at the target, so issues name where the failing
                // keyword stands. The pair is removed afterwards because the same target may
                // rightly be applied to this value again, for example by two members of one
                // "allOf".
                evaluate(instance, target->first, instancePath, Path(target->second), issues, depth + 1, stopAtFirst);
                activeRefs.erase(key);
            }
        } else {
            issues.record(instancePath, schemaPath / "$ref", "$ref",
                          "Can't resolve $ref \"" + std::string(ref) +
                              "\" (only local refs like #/$defs/name are supported)");
        }
        if (stopping()) return;
    }

    // These need no subschemas, so a trial that fails on one of them returns before the
    // applicators below cost any steps.
    checkType(instance, schema, instancePath, schemaPath, issues);
    if (stopping()) return;
    checkEnum(instance, schema, instancePath, schemaPath, issues);
    if (stopping()) return;
    checkConst(instance, schema, instancePath, schemaPath, issues);
    if (stopping()) return;

    if (const JSONValue* allOf = schemaMember("allOf", schema); allOf && allOf->isArray()) {
        const Path path = schemaPath / "allOf";
        const JSONValue::ElementSpan members = allOf->elements();
        for (std::size_t i = 0; i < members.size(); ++i) {
            evaluate(instance, members[i], instancePath, path / i, issues, depth + 1, stopAtFirst);
            if (stopping()) return;
        }
    }

    if (const JSONValue* anyOf = schemaMember("anyOf", schema); anyOf && anyOf->isArray()) {
        const Path path = schemaPath / "anyOf";
        const JSONValue::ElementSpan members = anyOf->elements();
        bool matched = false;
        // The first member that passes ends the search. Members' own issues stay in their trials,
        // so a failure is one issue at "anyOf"; an empty array has no passing member and fails
        // too.
        for (std::size_t i = 0; i < members.size() && !matched; ++i)
            matched = trial(instance, members[i], instancePath, path / i, depth + 1);
        if (!matched)
            issues.record(instancePath, path, "anyOf",
                          "Doesn't match any of the " + Numbers::integerText(static_cast<std::int64_t>(members.size())) +
                              " anyOf schemas");
        if (stopping()) return;
    }

    if (const JSONValue* oneOf = schemaMember("oneOf", schema); oneOf && oneOf->isArray()) {
        const Path path = schemaPath / "oneOf";
        const JSONValue::ElementSpan members = oneOf->elements();
        int passing = 0;
        // A second pass already decides the failure, so later members are not tried. passing ends
        // as 0, 1 or 2, and only 1 records nothing.
        for (std::size_t i = 0; i < members.size() && passing < 2; ++i)
            if (trial(instance, members[i], instancePath, path / i, depth + 1)) ++passing;
        if (passing == 2)
            issues.record(instancePath, path, "oneOf", "Matches more than one oneOf schema (exactly one required)");
        else if (passing == 0)
            issues.record(instancePath, path, "oneOf",
                          "Doesn't match any of the " + Numbers::integerText(static_cast<std::int64_t>(members.size())) +
                              " oneOf schemas");
        if (stopping()) return;
    }

    if (const JSONValue* notSchema = schemaMember("not", schema)) {
        const Path path = schemaPath / "not";
        if (trial(instance, *notSchema, instancePath, path, depth + 1))
            issues.record(instancePath, path, "not", "Must not match the \"not\" schema");
        if (stopping()) return;
    }

    if (const JSONValue* ifSchema = schemaMember("if", schema)) {
        // The outcome of "if" only picks the branch and is no issue itself. Without "if", neither
        // "then" nor "else" is read.
        if (trial(instance, *ifSchema, instancePath, schemaPath / "if", depth + 1)) {
            if (const JSONValue* thenSchema = schemaMember("then", schema))
                evaluate(instance, *thenSchema, instancePath, schemaPath / "then", issues, depth + 1,
                         stopAtFirst);
        } else if (const JSONValue* elseSchema = schemaMember("else", schema)) {
            evaluate(instance, *elseSchema, instancePath, schemaPath / "else", issues, depth + 1,
                     stopAtFirst);
        }
        if (stopping()) return;
    }

    switch (instance.kind()) {
    case JSONValueKind::string:
        checkStringKeywords(instance.text(), schema, instancePath, schemaPath, issues);
        break;
    case JSONValueKind::number:
        checkNumberKeywords(instance.text(), schema, instancePath, schemaPath, issues);
        break;
    case JSONValueKind::array:
        checkArrayKeywords(instance.elements(), schema, instancePath, schemaPath, issues, depth, stopAtFirst);
        break;
    case JSONValueKind::object:
        checkObjectKeywords(instance, schema, instancePath, schemaPath, issues, depth, stopAtFirst);
        break;
    case JSONValueKind::boolean:
    case JSONValueKind::null: break;
    }
}

// ---------------------------------------------------------------------------
// Entry points

Expected<JSONSchemaValidateResult, JSONPackError> validate(const JSONValue& instance, const JSONValue& schema,
                                                           const JSONSchemaValidateOptions& options,
                                                           double regexSeconds, const CancellationToken& token) {
    return validateWithStepBudget(instance, schema, options, regexSeconds, token, maxEvaluationSteps);
}

Expected<JSONSchemaValidateResult, JSONPackError> validateWithStepBudget(
    const JSONValue& instance, const JSONValue& schema, const JSONSchemaValidateOptions& options,
    double regexSeconds, const CancellationToken& token, std::int64_t maxSteps) {
    if (!schema.isObject() && !schema.isBool())
        return Unexpected(JSONPackError("Schema must be an object or a boolean (got " +
                                        std::string(JSONPackJSON::typeName(schema)) + ")"));

    Validation run(schema, options, regexSeconds, token);
    run.maxSteps = maxSteps;
    if (const JSONValue* uri = schemaMember("$schema", schema); uri && uri->isString())
        run.declaredDraft = draftLabel(uri->text());
    // Has to finish before evaluate() starts: a reference to an anchor not yet collected would be
    // stored as unresolved for the rest of the run.
    run.collectAnchors(schema, Path("#"), 0);

    IssueList issues;
    run.evaluate(instance, schema, Path(""), Path("#"), issues, 0, false);
    // A cancel also stops a pattern search, which then reads as a time-out.
    if (run.halted == Validation::Halt::cancelled || token.isCancelled())
        return Unexpected(JSONPackError(std::string(cancelledMessage)));
    // After a halt or a time-out the list is incomplete or misleading, so these returns come
    // before any result is built from it.
    if (run.halted == Validation::Halt::budget) return Unexpected(JSONPackError(std::string(tooMuchWorkMessage)));
    if (run.regexTimedOut) return Unexpected(JSONPackError("A schema pattern timed out (catastrophic backtracking?)"));

    JSONSchemaValidateResult result;
    result.issueTotal = issues.total();
    result.issues = std::move(issues.listed());
    for (std::size_t i = 0; i < result.issues.size(); ++i) result.issues[i].id = static_cast<std::int64_t>(i);
    result.declaredDraft = std::move(run.declaredDraft);
    return result;
}

Expected<JSONSchemaValidateResult, JSONPackError> validate(std::string_view instance, std::string_view schema,
                                                           const JSONSchemaValidateOptions& options,
                                                           double regexSeconds, const CancellationToken& token) {
    auto schemaValue = JSONPackJSON::parse(schema, "Schema");
    if (!schemaValue) return Unexpected(std::move(schemaValue).error());
    auto instanceValue = JSONPackJSON::parse(instance, "Instance");
    if (!instanceValue) return Unexpected(std::move(instanceValue).error());
    // Both parsed values live until this call returns, which the walk needs because its paths and
    // map keys point into them. The result holds strings of its own.
    return validate(*instanceValue, *schemaValue, options, regexSeconds, token);
}

}  // namespace tinkerdesk::JSONSchemaValidator
