/*
 * Combines a master switch with the set of opened tools to decide which tools carry a badge, and
 * converts that pair to and from JSON. isNew answers for one tool, unseen walks the pack tools,
 * and markSeen is the only function here that adds to the set of an existing value. Encoding and
 * decoding each go through a JSONValue, so the text functions add only the serializing or parsing
 * step.
 */
#include "TinkerdeskKit/Catalog/NewToolBadges.h"

#include <algorithm>
#include <optional>

#include "TinkerdeskKit/Catalog/ToolCatalog.h"
#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSON/JSONWriter.h"

namespace tinkerdesk {

bool NewToolBadges::isNew(Tool tool) const {
    return enabled && !seen.contains(tool) && ToolCatalog::isNewInThisVersion(tool);
}

std::vector<Tool> NewToolBadges::unseen() const {
    std::vector<Tool> result;
    if (!enabled) return result;
    // Candidates come from the pack list without asking isNewInThisVersion, so this agrees with
    // isNew only while both sources name the same tools.
    for (const Tool tool : ToolPacks::tools())
        if (!seen.contains(tool)) result.push_back(tool);
    return result;
}

bool NewToolBadges::markSeen(Tool tool) {
    // All the checks come before the insert, so true means the set really grew by one.
    if (!enabled || seen.contains(tool)) return false;
    // Core tools were never new, so recording them would only grow the setting.
    if (!ToolCatalog::isNewInThisVersion(tool)) return false;
    seen.insert(tool);
    return true;
}

JSONValue toJSON(const NewToolBadges& badges) {
    // These views own no text, so what rawValue refers to must outlive the sort and the conversion
    // below. The set iterates in Tool order, which need not match the order of the identifiers.
    std::vector<std::string_view> identifiers;
    identifiers.reserve(badges.seen.size());
    for (const Tool tool : badges.seen) identifiers.push_back(rawValue(tool));
    // Identifiers are ASCII, so byte order is code-point order.
    std::sort(identifiers.begin(), identifiers.end());
    JSONValue::Elements seen;
    seen.reserve(identifiers.size());
    for (const std::string_view identifier : identifiers) seen.push_back(JSONValue::string(identifier));
    JSONValue::Members members;
    members.push_back({"enabled", JSONValue::boolean(badges.enabled)});
    members.push_back({"seen", JSONValue::array(std::move(seen))});
    return JSONValue::object(std::move(members));
}

std::string encodeJSON(const NewToolBadges& badges) { return JSONTool::serialize(toJSON(badges), false); }

Expected<NewToolBadges, CatalogDecodingError> newToolBadgesFromJSON(const JSONValue& value) {
    if (!value.isObject()) {
        return Unexpected(CatalogDecodingError{CatalogDecodingError::Kind::typeMismatch,
                                               "Expected an object for NewToolBadges."});
    }
    // Starts switched off with nothing seen, so a member that is absent or unusable simply leaves
    // its default.
    NewToolBadges badges;
    if (const JSONValue* enabled = value.find("enabled")) badges.enabled = enabled->boolValue().value_or(false);
    if (const JSONValue* seen = value.find("seen"); seen && seen->isArray()) {
        const JSONValue::ElementSpan elements = seen->elements();
        // "An array of strings": one element of another kind spoils the list.
        const bool allStrings =
            std::all_of(elements.begin(), elements.end(), [](const JSONValue& e) { return e.isString(); });
        // For {"enabled": true, "seen": ["x", 3]} the switch stays on but the set stays empty.
        // Repeated identifiers collapse in the set.
        if (allStrings) {
            for (const JSONValue& element : elements)
                if (const std::optional<Tool> tool = toolFromRawValue(element.text())) badges.seen.insert(*tool);
        }
    }
    return badges;
}

Expected<NewToolBadges, CatalogDecodingError> decodeNewToolBadges(std::string_view jsonText) {
    auto parsed = JSONTool::parse(jsonText);
    // Unparsable text gives notJSON with the parser's own message, while valid JSON such as []
    // gives typeMismatch from the next step.
    if (!parsed) {
        return Unexpected(CatalogDecodingError{CatalogDecodingError::Kind::notJSON, parsed.error().description()});
    }
    return newToolBadgesFromJSON(*parsed);
}

}  // namespace tinkerdesk
