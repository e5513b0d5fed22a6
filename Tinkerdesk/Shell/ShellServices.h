#pragma once
// The services of the application model that the window shell calls, in one
// place: copying text to the clipboard and the "New" badges. The shell's
// widgets call these instead of reaching into each service themselves.

#include <QString>

#include <optional>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {
class NewBadgeStore;
}

namespace tinkerdesk::ShellServices {

// "tinkerdesk://open/<identifier>", with the query item "input" holding the
// text when one is given.
QString toolLink(Tool tool, const std::optional<QString>& input = std::nullopt);

// Copies text, with the concealed marker when asked; false when the
// clipboard did not take it.
bool copyText(const QString& text, bool concealed);
bool isSensitive(const QString& text);

// The process's badge store; made at start-up, before any window.
NewBadgeStore& badgeStore();
bool isNew(Tool tool);
bool hasUnseenNewTools();
void turnOffNewBadges();
// The tool was shown in the key window: its badge goes.
void markSeen(Tool tool);

}  // namespace tinkerdesk::ShellServices
