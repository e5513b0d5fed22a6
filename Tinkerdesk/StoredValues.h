#pragma once
// Where the application keeps its files, how a Boolean setting is read with a
// fallback, and how the stored sidebar layout is read: shared by the
// application model and the subsystems that keep files or flags of their own.

#include <QString>

#include <filesystem>

#include "TinkerdeskKit/Search/SidebarLayout.h"

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

// $XDG_DATA_HOME/Tinkerdesk, or ~/.local/share/Tinkerdesk when XDG_DATA_HOME
// is unset, empty or relative (as the XDG rules say). The command-line
// program uses the same folder. Not created here: the file writers make it.
std::filesystem::path applicationSupportFolder();

// The value of key (a launch argument, the stored value or a registered
// default) when it is a Boolean, else fallback. Settings files and launch
// arguments hold text, so "true"/"false" and "YES"/"NO" (any case) count as
// Booleans; any other text, a number or a missing value gives the fallback.
bool storedBool(const QString& key, bool fallback);
bool storedBool(const vantrell::VantrellDefaults& defaults, const QString& key, bool fallback);

// The layout stored under SidebarLayout::defaultsKey; the default layout when
// nothing is stored or it does not decode (the bad data stays until the next
// save replaces it).
SidebarLayout loadSidebarLayout();
SidebarLayout loadSidebarLayout(const vantrell::VantrellDefaults& defaults);

}  // namespace tinkerdesk
