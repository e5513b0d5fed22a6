#pragma once
// The detector's base rules, the general shapes (certificates, curl commands,
// tokens, JSON, colours, numbers, identifiers, markup, SQL, Base64, YAML,
// CSV, escapes, web code, Markdown), in their fixed order, each
// adding its detections with a fixed confidence and a one-line reason. The
// pack rules follow them (PackRanking.h). Order matters: ranking is a stable
// sort by confidence, so among equals the earlier rule wins.
//
// Internal to the detector (ToolDetector and the files it is split into).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Detection/Detection.h"
#include "TinkerdeskKit/Detection/DetectorScan.h"
#include "TinkerdeskKit/Detection/ToolDetector.h"

namespace tinkerdesk::ToolDetector {

// What rank derives once from the trimmed text, for every rule to read.
struct Examined {
    std::string_view text;
    std::string lower;
    bool singleLine = true;
    bool lineBreak = false;  // any line break of the line-splitting set, not only LF
    bool hasWhitespace = false;
    std::string_view first;
    Instant now;
    const CharacterCount* characters = nullptr;
};

// Runs one rule; a rule that fails in an unforeseen way (a recogniser,
// converter or decoder throwing) only says nothing.
template <class Rule>
void guarded(Rule&& rule) {
    try {
        rule();
    } catch (...) {
    }
}

// Appends a detection of the examined text.
inline void add(std::vector<Detection>& out, const Examined& e, DetectionKind kind, Tool tool, double confidence,
                std::string reason) {
    out.emplace_back(kind, tool, confidence, std::move(reason), std::string(e.text));
}

// Appends the base rules' detections in rule order; a rule that fails in an
// unforeseen way adds nothing.
void baseRules(std::vector<Detection>& out, const Examined& e);

}  // namespace tinkerdesk::ToolDetector
