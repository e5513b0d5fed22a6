// The JSON-LD reader: pasted JSON-LD (bare, in a script element, an array
// of nodes or an @graph document) back into the form, and the document
// steps the validator shares with it.

#include <algorithm>
#include <cmath>
#include <limits>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/WebDocs/JSONLDSchema.h"

namespace tinkerdesk::JSONLDSchema {

namespace {

// Returns the offset of the last match, or npos. The length check comes first because the unsigned
// subtraction below would wrap for a text shorter than the needle.
std::size_t rfindInsensitive(std::string_view text, std::string_view lowerNeedle) noexcept {
    if (text.size() < lowerNeedle.size()) return std::string_view::npos;
    // Starts one past the last offset where the needle fits, since the condition decrements before
    // the body runs: 12 characters against a needle of 9 give 4, so offset 3 is tried first and 0
    // last.
    for (std::size_t start = text.size() - lowerNeedle.size() + 1; start-- > 0;)
        if (ASCII::startsWithIgnoringCase(text.substr(start), lowerNeedle)) return start;
    return std::string_view::npos;
}

// The nodes one non-array value stands for.
void appendObjectNodes(const JSONValue& value, std::vector<JSONValue>& nodes) {
    // Strings, numbers, booleans and null add no node, which lets documentNodes pass in whatever
    // it meets that isn't an array.
    if (!value.isObject()) return;
    const JSONValue* graph = member(value, "@graph");
    // An @graph that isn't an array doesn't count as a wrapper: the object itself is then the
    // node.
    if (!graph || !graph->isArray()) {
        nodes.push_back(value);
        return;
    }
    const JSONValue* context = member(value, "@context");
    // With an @graph array only its object elements become nodes. The wrapper's other members, an
    // @type of its own included, are left out, and an element's own @graph isn't opened.
    for (const JSONValue& element : graph->elements()) {
        if (!element.isObject()) continue;
        // An element's own @context wins over the wrapper's. Without one, the wrapper's is added
        // to a copy, because the node is later looked at without its wrapper.
        if (!context || member(element, "@context")) {
            nodes.push_back(element);
            continue;
        }
        const JSONValue::MemberSpan members = element.members();
        JSONValue::Members copy(members.begin(), members.end());
        copy.push_back(JSONMember{JSONText("@context"), *context});
        nodes.push_back(JSONValue::object(std::move(copy)));
    }
}

std::optional<std::int64_t> integerText(std::string_view text) noexcept {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Reached by empty text and by a lone sign, neither of which is a number.
    if (text.empty()) return std::nullopt;
    // Accumulated as a negative number so that the most negative value fits.
    std::int64_t value = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Tests before multiplying, as signed overflow is undefined. Division rounds toward zero,
        // so the bound is exact: with value at -922337203685477580, digit 8 gives a bound of
        // -922337203685477580 and passes, landing on the lowest value, while digit 9 gives
        // -922337203685477579 and is refused.
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 is refused while
        // -9223372036854775808 is accepted.
        if (value == lowest) return std::nullopt;
        value = -value;
    }
    return value;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (k > 0) out += separator;
        out += parts[k];
    }
    return out;
}

std::optional<JSONValue> optionalMember(const JSONValue& object, std::string_view key) {
    if (const JSONValue* found = member(object, key)) return *found;
    return std::nullopt;
}

std::string textOrEmpty(const std::optional<JSONValue>& value) { return text(value).value_or(std::string()); }

// Turns the list property of a node into form items. A single value outside an array is read as a
// list of one, and a missing property gives no items.
std::vector<JSONLDListItem> readItems(const JSONValue& node, JSONLDListKind kind) {
    std::vector<JSONValue> list;
    if (const JSONValue* property = member(node, kind.property())) {
        if (property->isArray()) {
            const JSONValue::ElementSpan elements = property->elements();
            list.assign(elements.begin(), elements.end());
        } else {
            list.push_back(*property);
        }
    }
    // Crumbs are put in the order of their position, not of the text. A missing or unreadable
    // position counts as 0, and the stable sort keeps ties as written: positions 2, none, 1 come
    // out as none, 1, 2.
    if (kind == JSONLDListKind::breadcrumb) {
        std::vector<std::pair<std::int64_t, JSONValue>> keyed;
        keyed.reserve(list.size());
        // std::move is only a cast here; the element is moved from inside emplace_back, after both
        // arguments are evaluated, so its position can still be read.
        for (JSONValue& element : list)
            keyed.emplace_back(integer(optionalMember(element, "position")).value_or(0), std::move(element));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        list.clear();
        for (auto& [position, element] : keyed) list.push_back(std::move(element));
    }
    std::vector<JSONLDListItem> items;
    for (const JSONValue& element : list) {
        // A bare string becomes an item with that text and an empty name, whatever the list kind.
        if (const auto string = element.stringValue()) {
            items.push_back({std::string(), std::string(*string)});
            continue;
        }
        if (!element.isObject()) continue;
        JSONLDListItem item;
        switch (kind.value) {
            case JSONLDListKind::steps:
                item.name = textOrEmpty(optionalMember(element, "name"));
                item.text = textOrEmpty(optionalMember(element, "text"));
                break;
            // The crumb's item may be a plain string or an object, whose @id then supplies the
            // text.
            case JSONLDListKind::breadcrumb: {
                const JSONValue* target = member(element, "item");
                if (target && target->isString()) {
                    item.text = std::string(*target->stringValue());
                } else if (target && target->isObject()) {
                    item.text = textOrEmpty(optionalMember(*target, "@id"));
                }
                // The crumb's own name goes first, even when it is an empty string; the name
                // inside the item object is used only if text finds nothing here.
                if (auto name = text(optionalMember(element, "name"))) {
                    item.name = std::move(*name);
                } else if (target && target->isObject()) {
                    item.name = textOrEmpty(optionalMember(*target, "name"));
                }
                break;
            }
            case JSONLDListKind::faq: {
                item.name = textOrEmpty(optionalMember(element, "name"));
                const JSONValue* answer = member(element, "acceptedAnswer");
                if (answer && answer->isObject()) item.text = textOrEmpty(optionalMember(*answer, "text"));
                break;
            }
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

const JSONValue* member(const JSONValue& object, std::string_view key) {
    // Returning null for non-objects lets callers look up members without checking the kind first.
    if (!object.isObject()) return nullptr;
    // Keys are nearly always written exactly as looked for: a byte comparison
    // settles those without the equivalence test of the general lookup.
    for (const JSONMember& m : object.members())
        if (m.key.view() == key) return &m.value;
    return object.find(key);
}

Expected<JSONValue, WebPackError> loadJSON(std::string_view input) {
    std::string_view text = Unicode::trimmed(input);
    if (text.empty()) return Unexpected(WebPackError("Paste JSON-LD or fill in the form."));
    // The opening tag ends at the first '>', whatever attributes it has.
    if (ASCII::startsWithIgnoringCase(text, "<script")) {
        const std::size_t close = text.find('>');
        if (close == std::string_view::npos) return Unexpected(WebPackError("Unclosed <script> tag."));
        text.remove_prefix(close + 1);
        // Searching for the last closing tag keeps a "</script>" inside a JSON string from cutting
        // the text short. Whatever follows that tag is dropped, and a missing one is tolerated.
        if (const std::size_t end = rfindInsensitive(text, "</script>"); end != std::string_view::npos)
            text = text.substr(0, end);
    }
    auto parsed = JSONParser::parse(text);
    if (!parsed) {
        std::string description = parsed.error().description();
        if (description.empty()) description = "invalid JSON";
        return Unexpected(WebPackError("Not valid JSON: " + description));
    }
    return std::move(*parsed);
}

std::vector<JSONValue> documentNodes(const JSONValue& document) {
    std::vector<JSONValue> nodes;
    // Arrays are flattened at any depth with an explicit stack, so deep
    // nesting never reaches the call stack.
    std::vector<std::pair<const JSONValue*, std::size_t>> arrays;
    // The stack holds pointers into the document, which must stay unchanged during the walk; the
    // nodes collected are copies. Document order is kept: [A, [B, C], D] gives A, B, C, D.
    auto take = [&](const JSONValue& value) {
        if (value.isArray()) {
            arrays.emplace_back(&value, 0);
        } else {
            appendObjectNodes(value, nodes);
        }
    };
    take(document);
    while (!arrays.empty()) {
        const JSONValue* array = arrays.back().first;
        const std::size_t next = arrays.back().second;
        const JSONValue::ElementSpan elements = array->elements();
        if (next == elements.size()) {
            arrays.pop_back();
            continue;
        }
        // The index is advanced before take, which may push onto the stack and reallocate it; a
        // reference to the top entry held across that call would dangle.
        arrays.back().second = next + 1;
        take(elements[next]);
    }
    return nodes;
}

std::vector<std::string> types(const JSONValue& node) {
    std::vector<std::string> out;
    const JSONValue* type = member(node, "@type");
    if (!type) return out;
    if (const auto single = type->stringValue()) {
        out.emplace_back(*single);
    } else if (type->isArray()) {
        for (const JSONValue& element : type->elements())
            if (const auto text = element.stringValue()) out.emplace_back(*text);
    }
    return out;
}

// Names are tried in written order and the first that resolves decides, so an unknown name ahead
// of a known one does no harm.
std::optional<JSONLDType> recognisedType(const JSONValue& node) {
    for (const std::string& name : types(node))
        if (auto type = JSONLDType::resolve(name)) return type;
    return std::nullopt;
}

namespace {

// One step of a walk: into the first element of an array, then to the
// member of an object.
const JSONValue* step(const JSONValue* current, std::string_view segment) {
    // Only one array level is opened: for [[{...}]] the first element is itself an array, and the
    // step fails.
    if (current->isArray()) {
        const JSONValue::ElementSpan elements = current->elements();
        if (elements.empty()) return nullptr;
        current = &elements.front();
    }
    if (!current->isObject()) return nullptr;
    return member(*current, segment);
}

}  // namespace

// An empty path gives a copy of the node itself.
std::optional<JSONValue> value(std::span<const std::string_view> path, const JSONValue& node) {
    const JSONValue* current = &node;
    for (const std::string_view segment : path)
        if (!(current = step(current, segment))) return std::nullopt;
    return *current;
}

const JSONValue* valueAt(std::string_view key, const JSONValue& node) {
    const JSONValue* current = &node;
    std::size_t start = 0;
    while (start <= key.size()) {
        // Without a further dot, find returns npos and min turns it into the key's end. For
        // "offers.price" the segments are 0 to 6 and 7 to 12; start then becomes 13 and the loop
        // ends.
        const std::size_t dot = std::min(key.find('.', start), key.size());
        // The dot > start test skips empty segments, so "a..b" reads like "a.b" and an empty key
        // returns the node.
        if (dot > start && !(current = step(current, key.substr(start, dot - start)))) return nullptr;
        start = dot + 1;
    }
    return current;
}

std::optional<std::string> text(const std::optional<JSONValue>& value) {
    if (!value) return std::nullopt;
    const JSONValue& v = *value;
    switch (v.kind()) {
        case JSONValueKind::null: return std::nullopt;
        case JSONValueKind::string: return std::string(*v.stringValue());
        case JSONValueKind::boolean: return std::string(*v.boolValue() ? "true" : "false");
        case JSONValueKind::number: {
            const std::optional<double> number = v.doubleValue();
            // A number that yields no double keeps its own text instead of being lost.
            if (!number) return std::string(v.text());
            return WebDocsSupport::fmt(*number, 6);
        }
        // The first of these keys that is present decides, even if its value has no text: {"url":
        // null, "name": "X"} gives nothing.
        case JSONValueKind::object:
            for (const std::string_view key : {"url", "@id", "name"})
                if (const JSONValue* found = member(v, key)) return text(*found);
            return std::nullopt;
        case JSONValueKind::array: {
            const JSONValue::ElementSpan elements = v.elements();
            if (elements.empty()) return std::nullopt;
            // Only the first element counts, so [null, "x"] gives nothing.
            return text(elements.front());
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> integer(const std::optional<JSONValue>& value) {
    if (!value) return std::nullopt;
    if (const auto flag = value->boolValue()) return *flag ? 1 : 0;
    if (value->isNumber()) {
        const std::optional<double> number = value->doubleValue();
        if (!number || !std::isfinite(*number)) return std::nullopt;
        const double whole = std::trunc(*number);
        // Doubles from -2^63 up to (not including) 2^63 convert exactly.
        if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
        return static_cast<std::int64_t>(whole);
    }
    if (const auto string = value->stringValue()) return integerText(*string);
    return std::nullopt;
}

Expected<JSONLDForm, WebPackError> parseForm(std::string_view input) {
    if (auto message = ToolLimits::tooLargeMessage(input, inputLimit)) return Unexpected(WebPackError(*message));
    auto document = loadJSON(input);
    if (!document) return Unexpected(std::move(document).error());
    const std::vector<JSONValue> nodes = documentNodes(*document);
    // Points into nodes, which therefore must not change until the form is filled.
    const JSONValue* chosen = nullptr;
    std::optional<JSONLDType> type;
    for (const JSONValue& node : nodes) {
        type = recognisedType(node);
        if (type) {
            chosen = &node;
            break;
        }
    }
    if (!chosen) {
        // Three failures are told apart: no object at all, objects without any type name, and type
        // names of which none is recognised.
        if (nodes.empty())
            return Unexpected(WebPackError("JSON-LD must be an object, an array of objects or an @graph."));
        std::vector<std::string> found;
        for (const JSONValue& node : nodes)
            for (std::string& name : types(node)) found.push_back(std::move(name));
        if (found.empty()) return Unexpected(WebPackError("No @type found."));
        return Unexpected(WebPackError("@type " + joined(found, ", ") + " isn't one of the generator's types."));
    }
    JSONLDForm form;
    form.type = *type;
    for (const JSONLDField& field : fields(*type)) {
        const JSONValue* at = valueAt(field.key, *chosen);
        const std::optional<JSONValue> found = at ? std::optional<JSONValue>(*at) : std::nullopt;
        // Only list fields take every element: ["a", null, "b"] becomes "a, b". An array in
        // another kind of field goes through text below, which reads its first element.
        if (field.kind == JSONLDField::Kind::list && found && found->isArray()) {
            std::vector<std::string> texts;
            for (const JSONValue& element : found->elements())
                if (auto t = text(element)) texts.push_back(std::move(*t));
            if (!texts.empty()) form.values.emplace(std::string(field.key), joined(texts, ", "));
            continue;
        }
        // Empty text isn't stored, so the key stays absent from the form.
        if (auto t = text(found); t && !t->empty()) form.values.emplace(std::string(field.key), std::move(*t));
    }
    // Types without a list leave items empty.
    if (const auto kind = type->listKind()) form.items = readItems(*chosen, *kind);
    return form;
}

}  // namespace tinkerdesk::JSONLDSchema
