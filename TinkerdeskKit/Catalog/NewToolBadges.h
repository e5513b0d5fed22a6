#pragma once
// Whether a tool shows a "new" badge in the sidebar and home grid: badges can
// be switched off as a whole, and each new tool loses its badge once opened.
// The application keeps one value in its settings as a JSON object
// {"enabled": bool, "seen": [tool identifiers]}.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Catalog/ToolCoding.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"

namespace tinkerdesk {

struct NewToolBadges {
    bool enabled = false;
    std::set<Tool> seen;  // new tools the user has opened

    NewToolBadges() = default;
    NewToolBadges(bool enabled, std::set<Tool> seen) : enabled(enabled), seen(std::move(seen)) {}

    // The value for settings that hold none yet: a new user sees no badges,
    // an upgrading user sees every new tool badged.
    static NewToolBadges initial(bool isUpgrade) { return NewToolBadges(isUpgrade, {}); }

    // Badges are on, the tool is new in this version and not opened yet.
    bool isNew(Tool tool) const;
    // The badged tools in catalogue order; empty while badges are off.
    std::vector<Tool> unseen() const;
    // Records that a new tool was opened; false when nothing changed (badges
    // off, already seen, or a tool that is not new).
    bool markSeen(Tool tool);
    // Switches badges off for good, keeping the record of seen tools.
    void markAllSeen() { enabled = false; }

    friend bool operator==(const NewToolBadges&, const NewToolBadges&) = default;
};

// {"enabled": …, "seen": […]} with the identifiers in code-point order, so
// equal values always encode to the same text.
JSONValue toJSON(const NewToolBadges& badges);
std::string encodeJSON(const NewToolBadges& badges);

// Tolerant reading, so that an old or hand-edited setting still loads: a
// missing or mistyped "enabled" is false, a missing or mistyped "seen" is
// empty, and identifiers of no known tool are dropped. Only a value that is
// not an object is refused (the caller then starts from a fresh value).
Expected<NewToolBadges, CatalogDecodingError> newToolBadgesFromJSON(const JSONValue& value);
Expected<NewToolBadges, CatalogDecodingError> decodeNewToolBadges(std::string_view jsonText);

}  // namespace tinkerdesk
