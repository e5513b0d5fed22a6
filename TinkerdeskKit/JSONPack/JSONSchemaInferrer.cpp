/*
 * Builds a schema in two phases. Observer walks the samples and adds up, in one flat list of
 * nodes, what each position held; samples share the root node, so their observations merge.
 * schemaOf then turns the finished nodes into schemas from the last to the first, using typeOf and
 * enumOf for the keywords. Both infer overloads end in makeResult, which runs the phases in that
 * order and puts "$schema" in front.
 */
#include "TinkerdeskKit/JSONPack/JSONSchemaInferrer.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/JSONPack/JSONPackFormat.h"
#include "TinkerdeskKit/JSONPack/JSONPackJSON.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

const std::array<JSONSchemaDraftRow, 2>& jsonSchemaDraftTable() noexcept {
    // Static storage keeps the returned reference valid for the whole run.
    static constexpr std::array<JSONSchemaDraftRow, 2> table = {{
        {JSONSchemaDraft::draft2020, "2020-12", "https://json-schema.org/draft/2020-12/schema"},
        {JSONSchemaDraft::draft07, "Draft-07", "http://json-schema.org/draft-07/schema#"},
    }};
    return table;
}

std::string_view rawValue(JSONSchemaDraft draft) noexcept { return enumRawValue(jsonSchemaDraftTable(), draft); }

std::optional<JSONSchemaDraft> jsonSchemaDraft(std::string_view rawValue) noexcept {
    return enumFromRawValue(jsonSchemaDraftTable(), rawValue);
}

std::string_view uri(JSONSchemaDraft draft) noexcept { return enumEntry(jsonSchemaDraftTable(), draft).uri; }

namespace JSONSchemaInferrer {

namespace {

// Keys and strings are the same under canonical equivalence, as everywhere
// in the JSON model; the first spelling seen is the one written.
std::string identity(std::string_view text) { return Unicode::isASCII(text) ? std::string(text) : Unicode::nfc(text); }

// The observations at one position of the sample tree. Nodes live in one
// list and refer to their children by index, so a tree of any depth is
// built, read and dropped without recursion.
struct Node {
    // Each value raises count and one of the kind counters below. The elements of [3, 3.5, null]
    // leave count 3, integers 1, numbers 1 and nulls 1 in their shared node.
    std::int64_t count = 0;
    std::int64_t nulls = 0;
    std::int64_t bools = 0;
    std::int64_t integers = 0;
    std::int64_t numbers = 0;
    std::int64_t strings = 0;
    std::int64_t arrays = 0;
    std::int64_t objects = 0;

    struct Property {
        std::string key;  // as first seen
        // Index into the observer's node list. An index survives the list's growth, where a
        // pointer would not.
        std::size_t node = 0;
        // Compared with the node's objects counter to decide whether the key is required.
        std::int64_t objectsHolding = 0;
        // The last object observation that held the key, so a key repeated
        // inside one object counts once.
        std::uint64_t lastObject = 0;
    };
    std::vector<Property> properties;  // in first-seen order
    // Maps a key's normalized form to its position in properties, not to a node index.
    std::unordered_map<std::string, std::size_t> propertyIndex;

    // Stays unset while only empty arrays have been seen here, and then no "items" is written.
    std::optional<std::size_t> items;

    struct StringValue {
        std::string text;  // as first seen
        std::int64_t count = 0;
    };
    // Keyed by the normalized form, so two canonically equivalent spellings count as one distinct
    // value.
    std::unordered_map<std::string, StringValue> stringValues;
    bool tooManyStrings = false;

    std::optional<JSONPackFormat> format;
    // Once set it stays set. It is needed beside format because an empty format alone could mean
    // either no string yet or strings that disagree.
    bool formatBroken = false;
};

class Observer {
public:
    // Node 0 is the root and exists before any sample, so schemaOf has a front element even when
    // there are no samples.
    Observer() { nodes_.emplace_back(); }

    // Records value and everything below it, each value at its position, in
    // the document order a recursive walk would take.
    void observe(const JSONValue& sample) {
        work_.emplace_back(0, &sample);
        while (!work_.empty()) {
            // The pair is copied, not referenced: pop_back ends the stored one, and observeOne
            // pushes more work onto the same list.
            const auto [index, value] = work_.back();
            work_.pop_back();
            observeOne(index, *value);
        }
    }

    std::vector<Node>& nodes() { return nodes_; }

private:
    // Growing the list may move every node, so a Node reference held across this call would
    // dangle. Callers index nodes_ again afterwards.
    std::size_t newNode() {
        nodes_.emplace_back();
        return nodes_.size() - 1;
    }

    // Adds no nodes, so the reference passed in stays valid throughout.
    void observeString(Node& node, std::string_view text) {
        ++node.strings;
        if (!node.tooManyStrings) {
            auto [entry, inserted] = node.stringValues.try_emplace(identity(text));
            if (inserted) entry->second.text = std::string(text);
            ++entry->second.count;
            // The 65th distinct string ends tracking and frees the map. The flag then makes enumOf
            // give nothing, rather than an enum from partial counts.
            if (node.stringValues.size() > maxTrackedStrings) {
                node.tooManyStrings = true;
                node.stringValues = {};
            }
        }
        if (!node.formatBroken) {
            const std::optional<JSONPackFormat> detected = JSONPackFormats::detect(text);
            // The first string sets the format and each later one must match it. A string with no
            // detected format breaks the agreement too, even if it comes first.
            if (detected && (!node.format || *node.format == *detected)) {
                node.format = detected;
            } else {
                node.format.reset();
                node.formatBroken = true;
            }
        }
    }

    void observeOne(std::size_t index, const JSONValue& value) {
        ++nodes_[index].count;
        switch (value.kind()) {
        case JSONValueKind::null: ++nodes_[index].nulls; break;
        case JSONValueKind::boolean: ++nodes_[index].bools; break;
        case JSONValueKind::number:
            if (JSONPackJSON::isIntegerText(value.text())) ++nodes_[index].integers;
            else ++nodes_[index].numbers;
            break;
        case JSONValueKind::string: observeString(nodes_[index], value.text()); break;
        case JSONValueKind::array: {
            ++nodes_[index].arrays;
            const JSONValue::ElementSpan elements = value.elements();
            if (elements.empty()) break;
            // All arrays at a position share one node for their elements.
            if (!nodes_[index].items) {
                const std::size_t items = newNode();
                nodes_[index].items = items;
            }
            const std::size_t items = *nodes_[index].items;
            // Pushed last to first because work is taken from the back: for [a, b] the list
            // receives b, then a, and a is observed first.
            for (std::size_t i = elements.size(); i-- > 0;) work_.emplace_back(items, &elements[i]);
            break;
        }
        case JSONValueKind::object: {
            ++nodes_[index].objects;
            // Numbers start at 1, so a new property's lastObject of 0 matches no object.
            const std::uint64_t object = ++objectObservations_;
            // Marks where this object's members begin, so that the reversal below leaves work
            // queued earlier in place.
            const std::size_t firstPending = work_.size();
            for (const JSONMember& member : value.members()) {
                const std::string_view key = member.key.view();
                std::string keyIdentity = identity(key);
                const auto found = nodes_[index].propertyIndex.find(keyIdentity);
                std::size_t property;
                if (found == nodes_[index].propertyIndex.end()) {
                    const std::size_t child = newNode();
                    // The reference is taken only after newNode, which may have moved the nodes.
                    Node& node = nodes_[index];
                    property = node.properties.size();
                    node.properties.push_back({std::string(key), child, 0, 0});
                    node.propertyIndex.emplace(std::move(keyIdentity), property);
                } else {
                    property = found->second;
                }
                Node::Property& entry = nodes_[index].properties[property];
                // In {"a": 1, "a": 2} only the 1 is observed and objectsHolding rises once, so it
                // cannot exceed the number of objects.
                if (entry.lastObject == object) continue;  // only the first of a repeated key counts
                entry.lastObject = object;
                ++entry.objectsHolding;
                work_.emplace_back(entry.node, &member.value);
            }
            // Members are taken from the list in member order.
            std::reverse(work_.begin() + static_cast<std::ptrdiff_t>(firstPending), work_.end());
            break;
        }
        }
    }

    std::vector<Node> nodes_;
    std::vector<std::pair<std::size_t, const JSONValue*>> work_;
    std::uint64_t objectObservations_ = 0;
};

JSONValue typeOf(const Node& node) {
    std::vector<JSONValue> names;
    if (node.objects > 0) names.push_back(JSONValue::string("object"));
    if (node.arrays > 0) names.push_back(JSONValue::string("array"));
    if (node.strings > 0) names.push_back(JSONValue::string("string"));
    if (node.numbers > 0) names.push_back(JSONValue::string("number"));
    else if (node.integers > 0) names.push_back(JSONValue::string("integer"));
    if (node.bools > 0) names.push_back(JSONValue::string("boolean"));
    if (node.nulls > 0) names.push_back(JSONValue::string("null"));
    if (names.size() == 1) return names.front();
    return JSONValue::array(std::move(names));
}

std::optional<JSONValue> enumOf(const Node& node, const JSONSchemaInferOptions& options) {
    if (!options.enums || node.tooManyStrings) return std::nullopt;
    // An "enum" constrains every value at the position, so it is written only
    // where the position held nothing but strings and nulls; listing the
    // strings beside numbers or objects would reject the samples themselves.
    if (node.integers + node.numbers + node.bools + node.arrays + node.objects > 0) return std::nullopt;
    // With "a", "b", "a" there are 2 distinct values among 3 strings, so an enum is possible; "a",
    // "b" gives 2 among 2 and none.
    const auto distinct = static_cast<std::int64_t>(node.stringValues.size());
    // At least one value must repeat, or the strings are as likely free text.
    if (distinct < 1 || distinct > options.maxEnumValues || distinct >= node.strings) return std::nullopt;
    // The views point into node.stringValues, which must stay unchanged until the values are
    // built.
    std::vector<std::string_view> texts;
    texts.reserve(node.stringValues.size());
    for (const auto& [key, value] : node.stringValues) texts.push_back(value.text);
    // Map order is unspecified; sorting gives the same samples the same output.
    std::sort(texts.begin(), texts.end(), [](std::string_view a, std::string_view b) { return Unicode::textLess(a, b); });
    std::vector<JSONValue> values;
    values.reserve(texts.size() + 1);
    for (std::string_view text : texts) values.push_back(JSONValue::string(text));
    // Null must be listed, or the enum would reject the nulls that "type" allows. It does not
    // count towards maxEnumValues.
    if (node.nulls > 0) values.push_back(JSONValue::null());
    return JSONValue::array(std::move(values));
}

// The schema of every node, children before parents: a child is always
// created after its parent, so the nodes are taken from the last one back.
JSONValue schemaOf(std::vector<Node>& nodes, const JSONSchemaInferOptions& options, std::int64_t& propertyCount) {
    std::vector<JSONValue> schemas(nodes.size());
    for (std::size_t i = nodes.size(); i-- > 0;) {
        const Node& node = nodes[i];
        JSONValue::Members members;
        // Only the root can have a count of 0, when there are no samples; its schema is then an
        // empty object.
        if (node.count > 0) members.push_back({"type", typeOf(node)});
        if (node.strings > 0) {
            // An agreed format takes precedence, and enumOf is not asked. Unlike "enum", "format"
            // leaves non-string values alone, so it may stand at a position of mixed types.
            if (options.formats && !node.formatBroken && node.format) {
                members.push_back({"format", JSONValue::string(rawValue(*node.format))});
            } else if (auto values = enumOf(node, options)) {
                members.push_back({"enum", std::move(*values)});
            }
        }
        if (node.objects > 0) {
            // Adds this node's distinct keys to a running total: {"a": {"b": 1}} gives 1 for the
            // root and 1 for "a", 2 in all.
            propertyCount += static_cast<std::int64_t>(node.properties.size());
            JSONValue::Members properties;
            properties.reserve(node.properties.size());
            // Each child node has exactly one parent, so its finished schema can be moved out
            // instead of copied.
            for (const Node::Property& property : node.properties)
                properties.push_back({property.key, std::move(schemas[property.node])});
            members.push_back({"properties", JSONValue::object(std::move(properties))});
            if (options.required) {
                std::vector<JSONValue> required;
                // From {"a": 1, "b": 2} and {"a": 3}, "a" was held by 2 of 2 objects and "b" by 1
                // of 2, so only "a" is listed.
                for (const Node::Property& property : node.properties)
                    if (property.objectsHolding == node.objects) required.push_back(JSONValue::string(property.key));
                if (!required.empty()) members.push_back({"required", JSONValue::array(std::move(required))});
            }
            if (options.strict) members.push_back({"additionalProperties", JSONValue::boolean(false)});
        }
        if (node.arrays > 0 && node.items) members.push_back({"items", std::move(schemas[*node.items])});
        schemas[i] = JSONValue::object(std::move(members));
    }
    return std::move(schemas.front());
}

JSONSchemaInferResult makeResult(const std::vector<JSONValue>& samples, const JSONSchemaInferOptions& options) {
    Observer observer;
    for (const JSONValue& sample : samples) observer.observe(sample);

    JSONSchemaInferResult result;
    // Must follow the observation of all samples, as the counts are final only then. propertyCount
    // starts at 0 in the new result and is added to here.
    const JSONValue root = schemaOf(observer.nodes(), options, result.propertyCount);
    JSONValue::Members members;
    members.reserve(root.members().size() + 1);
    members.push_back({"$schema", JSONValue::string(uri(options.draft))});
    for (const JSONMember& member : root.members()) members.push_back(member);
    result.schema = JSONValue::object(std::move(members));
    result.output = JSONTool::serialize(result.schema, true, JSONIndent::twoSpaces);
    result.sampleCount = static_cast<std::int64_t>(samples.size());
    return result;
}

}  // namespace

Expected<JSONSchemaInferResult, JSONPackError> infer(std::string_view text, const JSONSchemaInferOptions& options) {
    auto documents = JSONPackJSON::parseDocuments(text);
    if (!documents) return Unexpected(std::move(documents).error());
    // With the option on, [1, 2] is two samples and gives type "integer"; otherwise it is one
    // sample of type "array". An empty array, or an array followed by another document, is not
    // unpacked.
    if (options.arrayAsSamples && documents->size() == 1 && documents->front().isArray() &&
        !documents->front().elements().empty()) {
        const JSONValue::ElementSpan elements = documents->front().elements();
        return makeResult(std::vector<JSONValue>(elements.begin(), elements.end()), options);
    }
    return makeResult(*documents, options);
}

JSONSchemaInferResult infer(const std::vector<JSONValue>& samples, const JSONSchemaInferOptions& options) {
    return makeResult(samples, options);
}

}  // namespace JSONSchemaInferrer

}  // namespace tinkerdesk
