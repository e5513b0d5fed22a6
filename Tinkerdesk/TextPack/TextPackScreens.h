#pragma once
// The text pack's screen factory: the router asks it first among the pack
// factories for the screen of the selected tool. It answers for the text
// pack tools whose screens exist (the transform screens: reverse, shuffle,
// text to binary, slugify, strip characters, ciphers and Morse) and declines
// every other tool, so the router asks on and, when nobody answers, shows
// the placeholder.
//
// Each screen is built over the tool's PackToolState, kept in the model's
// PackStates as long as the model lives, so the text typed before leaving a
// tool is there again when the user comes back; the options live in the
// defaults store. The find-and-replace rules are the tool's custom model in
// the same PackStates, so they too live as long as the model.

#include <QWidget>

#include "Tinkerdesk/Core/PackStates.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// The tool's screen, owned by the caller; null for a tool the factory does
// not build. GUI thread only.
QWidget* makeTextPackScreen(Tool tool, PackStates& states, QWidget* parent = nullptr);

// Whether the tool is one of the text pack's fifteen.
bool isTextPackTool(Tool tool);

}  // namespace tinkerdesk
