// The mock generator's front end: schema or sample detection, the per-document
// generators, the sample walker and the output.

#include "TinkerdeskKit/JSONPack/JSONMockGenerator.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONMockKeywords.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"

namespace tinkerdesk::JSONMockGenerator {

namespace {

constexpr std::array<std::string_view, 7> typeNames = {"object", "array", "string", "number",
                                                      "integer", "boolean", "null"};

bool isTypeName(std::string_view name) {
    return std::find(typeNames.begin(), typeNames.end(), name) != typeNames.end();
}

// Built on first use and then shared. The views point at string literals, so they stay valid.
// "type" is left out on purpose of the tests in looksLikeSchema, which treat it separately.
const std::unordered_set<std::string_view>& schemaKeywords() {
    static const std::unordered_set<std::string_view> keywords = {
        "$schema", "$defs", "definitions", "properties", "items", "prefixItems", "allOf",
        "anyOf",   "oneOf", "$ref",        "enum",       "const", "required",    "additionalProperties"};
    return keywords;
}

// Names that describe a schema without constraining it, allowed beside
// "properties" when telling a schema from a sample.
constexpr std::array<std::string_view, 4> extraSchemaNames = {"type", "title", "description", "$id"};

// Each document of a call starts from its own state, so document i does not
// depend on how many documents come before it or what they drew.
constexpr std::uint64_t documentStride = 0xD1B54A32D192ED03ull;

// Roughly the compact output a sample-driven document makes: the sample's
// values, and its strings' text (filler sentences grow with their sample).
std::int64_t sampleCost(const JSONValue& sample) {
    std::int64_t cost = 0;
    // An explicit stack, so deep samples do not use up the call stack. The pointers lead into the
    // sample, which stays unchanged during the walk.
    std::vector<const JSONValue*> pending = {&sample};
    while (!pending.empty()) {
        const JSONValue* value = pending.back();
        pending.pop_back();
        cost += valueWeight;
        if (value->isString()) cost += static_cast<std::int64_t>(value->text().size());
        for (const JSONValue& element : value->elements()) pending.push_back(&element);
        for (const JSONMember& m : value->members()) {
            // Names count as well as values: {"a":"xyz"} costs two valueWeight, plus 1 for the key
            // and 3 for the text.
            cost += static_cast<std::int64_t>(m.key.size());
            pending.push_back(&m.value);
        }
    }
    return cost;
}

}  // namespace

// Accepts one type name or a non-empty array made up of type names alone. ["string","null"]
// passes, while "admin", [] and ["string","x"] do not.
bool hasKnownType(const JSONValue& value) {
    const JSONValue* type = keyword(value, "type");
    if (!type) return false;
    if (const auto name = type->stringValue()) return isTypeName(*name);
    if (!type->isArray() || type->elements().empty()) return false;
    for (const JSONValue& element : type->elements()) {
        const auto name = element.stringValue();
        if (!name || !isTypeName(*name)) return false;
    }
    return true;
}

// Tells a schema from sample data by going from the strongest sign to the weakest: a "$schema"
// member, then a known type, then a "properties" object. Whatever matches none of them is taken as
// a sample.
bool looksLikeSchema(const JSONValue& value) {
    if (!value.isObject()) return false;
    if (keyword(value, "$schema")) return true;
    const bool known = hasKnownType(value);
    const auto members = value.members();
    const auto isKeyword = [](const JSONMember& m) { return schemaKeywords().contains(m.key.view()); };
    // Plain records often have a "type" member too, so a known type counts only when it stands
    // alone or beside a schema keyword. {"type":"string"} is a schema;
    // {"type":"string","name":"x"} is a sample.
    if (known && (members.size() == 1 || std::any_of(members.begin(), members.end(), isKeyword))) return true;
    const JSONValue* properties = keyword(value, "properties");
    if (properties && properties->isObject()) {
        // A "type" that names no JSON type points to data, as in {"type":"house","properties":{}}.
        if (!known && keyword(value, "type")) return false;
        // One foreign name is enough to make it a sample: {"properties":{},"price":5} is data.
        return std::all_of(members.begin(), members.end(), [&](const JSONMember& m) {
            return isKeyword(m) || std::find(extraSchemaNames.begin(), extraSchemaNames.end(), m.key.view()) !=
                                       extraSchemaNames.end();
        });
    }
    return false;
}

JSONValue sampleValue(const JSONValue& sample, std::optional<std::string_view> key, Context& context) {
    switch (sample.kind()) {
    case JSONValueKind::object: {
        JSONValue::Members members;
        members.reserve(sample.members().size());
        for (const JSONMember& m : sample.members())
            members.push_back({m.key, sampleValue(m.value, m.key.view(), context)});
        return JSONValue::object(std::move(members));
    }
    case JSONValueKind::array: {
        // Elements have no name of their own, so one is derived from the array's key. The string
        // must outlive the loop, as the calls receive only a view of it.
        const std::optional<std::string> elementKey = itemKey(key);
        JSONValue::Elements elements;
        elements.reserve(sample.elements().size());
        for (const JSONValue& element : sample.elements())
            elements.push_back(sampleValue(element, elementKey ? std::optional<std::string_view>(*elementKey)
                                                               : std::nullopt,
                                           context));
        return JSONValue::array(std::move(elements));
    }
    case JSONValueKind::string: {
        const std::string_view text = sample.text();
        // A recognised format goes before the key's hint, so the new text keeps the sample's
        // format whatever the member is called. The hint comes next, and the sample's own text is
        // the last resort.
        if (const auto format = JSONPackFormats::detect(text)) return JSONValue::string(formatValue(*format, context));
        if (key) {
            if (const auto hinted = context.hints.stringHint(*key).value(context.rng))
                return JSONValue::string(*hinted);
        }
        return JSONValue::string(sampleString(text, context));
    }
    case JSONValueKind::number: {
        const std::string_view text = sample.text();
        // Passed on to both the hinted and the plain draw, so each knows whether the sample was
        // written as an integer.
        const bool isInteger = JSONPackJSON::isIntegerText(text);
        if (key) {
            const JSONPackNumberHint hint = context.hints.numberHint(*key);
            if (auto hinted = JSONPackNumberHints::value(hint, isInteger, context.index, context.rng)) return *hinted;
        }
        return sampleNumber(text, isInteger, context);
    }
    case JSONValueKind::boolean: return JSONValue::boolean(booleanValue(key, context));
    case JSONValueKind::null: return JSONValue::null();
    }
    // Every kind returns inside the switch; this line only gives the function a value on all
    // paths.
    return JSONValue::null();
}

// Parses the text, decides between schema and sample, checks the size where it can be known, draws
// the documents one by one and writes them in one of three layouts. A cancelled token or a failed
// document ends the call with an error and no partial output.
Expected<JSONMockResult, JSONPackError> generate(std::string_view text, const JSONMockOptions& options,
                                                 const CancellationToken& token) {
    const auto cancelled = [] { return Unexpected(JSONPackError(std::string(cancelledMessage))); };
    auto parsed = JSONPackJSON::parse(text);
    if (!parsed) return Unexpected(std::move(parsed).error());
    const JSONValue root = std::move(*parsed);

    bool usedSchema = false;
    switch (options.source) {
    case JSONMockSource::schema: usedSchema = true; break;
    case JSONMockSource::sample: usedSchema = false; break;
    case JSONMockSource::auto_: usedSchema = looksLikeSchema(root); break;
    }
    // true and false are complete JSON Schemas, so they pass. Detection accepts only objects as
    // schemas, so this error arises only when the schema source was chosen explicitly.
    if (usedSchema && !root.isObject() && !root.isBool())
        return Unexpected(JSONPackError("A JSON Schema must be an object (got " +
                                        std::string(JSONPackJSON::typeName(root)) + ")"));

    // A count of zero or less becomes 1, which the division by count and documents.front() below
    // depend on.
    const std::int64_t count = std::clamp<std::int64_t>(options.count, 1, JSONMockOptions::maxCount);
    // One budget for the whole call: each context gets a pointer to this same variable. The sample
    // test divides it instead of multiplying the cost, which cannot overflow: with a budget of
    // 1000 and 3 documents the limit is 333 each, and a cost of 334 is refused.
    std::int64_t budget = maxGeneratedSize;
    // A sample's documents all have the sample's size, so the whole call's
    // size is known before anything is drawn.
    if (!usedSchema && sampleCost(root) > budget / count)
        return Unexpected(JSONPackError(std::string(tooLargeMessage)));

    JSONPackKeyHints hints;
    JSONValue::Elements documents;
    documents.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        if (token.isCancelled()) return cancelled();
        // The cast makes the product unsigned, so it wraps instead of overflowing. Document 0 uses
        // the seed as given.
        Context context{root,  JSONPackRandom(options.seed + static_cast<std::uint64_t>(i) * documentStride),
                        i,     options.includeOptional,
                        hints, &budget,
                        &token};
        if (usedSchema) {
            auto document = schemaValue(root, std::nullopt, 0, context);
            if (!document) {
                // A cancellation may surface as a failed document, so the token is asked first and
                // the caller gets the cancelled message rather than the document's own error.
                if (token.isCancelled()) return cancelled();
                return Unexpected(std::move(document).error());
            }
            documents.push_back(std::move(*document));
        } else {
            documents.push_back(sampleValue(root, std::nullopt, context));
        }
    }

    std::string output;
    // A single document is written pretty and without an array around it, whatever ndjson says.
    if (count == 1) {
        JSONTool::write(documents.front(), output, true, "  ");
    } else if (options.ndjson) {
        for (const JSONValue& document : documents) {
            JSONTool::write(document, output, false, "  ");
            output += '\n';
        }
    } else {
        // The documents are moved away here, so the result below takes its number from count,
        // which is the clamped one.
        JSONTool::write(JSONValue::array(std::move(documents)), output, true, "  ");
    }
    return JSONMockResult{std::move(output), count, usedSchema};
}

}  // namespace tinkerdesk::JSONMockGenerator
