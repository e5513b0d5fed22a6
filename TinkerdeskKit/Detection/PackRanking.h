#pragma once
// The pack rules of the detector: what the tool packs added after the base
// rules (security, data, JSON, web, image, text and misc formats), one
// function per pack, run in that fixed order after the base rules. Each rule
// adds at most a few detections with a fixed confidence and a one-line
// reason; order matters, as ranking is a stable sort by confidence.
//
// Internal to the detector (ToolDetector and the files it is split into).

#include <vector>

#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Detection/DetectorRules.h"

namespace tinkerdesk::ToolDetector {

// Appends the pack rules' detections, pack by pack and rule by rule; a rule
// whose converter or decoder fails unexpectedly adds nothing.
void packRules(std::vector<Detection>& out, const Examined& e);

}  // namespace tinkerdesk::ToolDetector
