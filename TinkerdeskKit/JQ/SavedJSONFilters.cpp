/*
 * Keeps a short list of saved filters in recency order and converts it to and from JSON text. The
 * list operations take the list by value and return the new one, so a caller must keep the result
 * and pass it to save for it to last. Loading and saving only join the JSON conversion to the
 * store under one key.
 */
#include "TinkerdeskKit/JQ/SavedJSONFilters.h"

#include <algorithm>
#include <utility>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

// Neither raw value contains U+001F, so the first one ends the kind and two filters share an id
// exactly when they are equal. The std::hash specialization relies on this.
std::string SavedJSONFilter::id() const {
    std::string text(rawValue(kind));
    text += '\x1F';
    text += expression;
    return text;
}

namespace SavedJSONFilters {

std::vector<SavedJSONFilter> adding(const SavedJSONFilter& filter, std::vector<SavedJSONFilter> list) {
    const std::string_view trimmed = Unicode::trimmed(filter.expression);
    if (trimmed.empty()) return list;
    SavedJSONFilter entry{filter.kind, std::string(trimmed)};
    // Erasing first turns a repeated save into a move to the front: saving B into [A, B] gives [B,
    // A].
    std::erase(list, entry);
    list.insert(list.begin(), std::move(entry));
    // A full list of 30 grows to 31 by the insert and loses its last entry, the one saved longest
    // ago.
    if (list.size() > maxCount) list.resize(maxCount);
    return list;
}

std::vector<SavedJSONFilter> removing(const SavedJSONFilter& filter, std::vector<SavedJSONFilter> list) {
    std::erase(list, filter);
    return list;
}

std::vector<SavedJSONFilter> decode(const std::optional<std::string>& data) {
    if (!data) return {};
    const auto parsed = JSONTool::parse(*data);
    if (!parsed || !parsed->isArray()) return {};
    std::vector<SavedJSONFilter> list;
    for (const JSONValue& element : parsed->elements()) {
        // Both pointers lead into parsed, which outlives the loop; the expression is copied into
        // the list before parsed goes away.
        const JSONValue* kindValue = element.find("kind");
        const JSONValue* expression = element.find("expression");
        if (!kindValue || !expression || !kindValue->isString() || !expression->isString()) return {};
        const std::optional<JSONFilterKind> kind = jsonFilterKind(kindValue->text());
        if (!kind) return {};
        // Every element is checked, those past the limit too: a bad one
        // anywhere discards the whole list.
        if (list.size() < maxCount) list.push_back({*kind, std::string(expression->text())});
    }
    return list;
}

std::string encode(const std::vector<SavedJSONFilter>& list) {
    std::string out = "[";
    for (const SavedJSONFilter& filter : list) {
        // Only the opening bracket is present before the first entry, so a length above 1 means a
        // comma is due.
        if (out.size() > 1) out += ',';
        out += R"({"kind":)";
        JSONTool::appendQuoted(out, rawValue(filter.kind));
        out += R"(,"expression":)";
        JSONTool::appendQuoted(out, Unicode::validUTF8(filter.expression));
        out += '}';
    }
    out += ']';
    return out;
}

std::vector<SavedJSONFilter> load(const SavedJSONFilterStore& store) { return decode(store.text(settingsKey)); }

void save(const std::vector<SavedJSONFilter>& list, SavedJSONFilterStore& store) {
    store.setText(settingsKey, encode(list));
}

}  // namespace SavedJSONFilters

}  // namespace tinkerdesk
