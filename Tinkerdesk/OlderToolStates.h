#pragma once
// The states of the tools that are not in a pack, kept like the packs' models
// in the model's PackStates, under their tool. The application model makes
// them all at once, so none is made behind a screen's back on a later read.

namespace vantrell {
class VantrellDefaults;
}

namespace tinkerdesk {

class PackStates;

// Makes each older tool's state in states, one line per tool, in catalogue
// order; the JSON formatter's reads its settings from defaults.
void registerOlderToolStates(PackStates& states, vantrell::VantrellDefaults& defaults);

}  // namespace tinkerdesk
