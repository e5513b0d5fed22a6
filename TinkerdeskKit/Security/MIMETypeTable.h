#pragma once
// The MIME type table itself: our own list of types and their extensions,
// written into the library so that the counts and answers are the same on
// every machine, indexed once per process by type and by extension. The
// queries of MIMETool and the byte sniffer's container checks read it here.

#include <cstddef>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Security/MIMETool.h"

namespace tinkerdesk::MIMETypeTable {

// The entries in table order (sorted by type).
const std::vector<MIMEEntry>& entries();

// All extensions of all entries.
std::size_t extensionCount();

// The entry of a type, compared without ASCII case; null when the table lacks it.
const MIMEEntry* entryForType(std::string_view type);

// The entry one of whose extensions is exactly this (case-sensitive, without
// a dot); null when none is.
const MIMEEntry* entryForExtension(std::string_view extension);

}  // namespace tinkerdesk::MIMETypeTable
