/*
 * Turns a tool id into the widget that shows it, by way of two switches that have to agree. The
 * membership test runs first and turns foreign tools away; the second switch then picks the view
 * class and hands it the state looked up under that same id. Nothing is cached here, so a second
 * call for the same tool constructs a second widget.
 */
#include "Tinkerdesk/TextPack/TextPackScreens.h"

#include "Tinkerdesk/TextPack/CiphersToolView.h"
#include "Tinkerdesk/TextPack/FindReplaceToolView.h"
#include "Tinkerdesk/TextPack/LineFilterToolView.h"
#include "Tinkerdesk/TextPack/LinePrefixToolView.h"
#include "Tinkerdesk/TextPack/MorseToolView.h"
#include "Tinkerdesk/TextPack/ReverseTextToolView.h"
#include "Tinkerdesk/TextPack/ShuffleToolView.h"
#include "Tinkerdesk/TextPack/SlugifyToolView.h"
#include "Tinkerdesk/TextPack/SplitJoinToolView.h"
#include "Tinkerdesk/TextPack/StripCharsToolView.h"
#include "Tinkerdesk/TextPack/TextBinaryToolView.h"
#include "Tinkerdesk/TextPack/TextWrapToolView.h"
#include "Tinkerdesk/TextPack/WhitespaceToolView.h"
#include "Tinkerdesk/TextPack/WordCounterToolView.h"
#include "Tinkerdesk/TextPack/WordFrequencyToolView.h"

namespace tinkerdesk {

bool isTextPackTool(Tool tool) {
    switch (tool) {
    case Tool::wordCounter:
    case Tool::findReplace:
    case Tool::linePrefix:
    case Tool::splitJoin:
    case Tool::whitespace:
    case Tool::lineFilter:
    case Tool::wordFrequency:
    case Tool::reverseText:
    case Tool::shuffleLines:
    case Tool::textBinary:
    case Tool::slugify:
    case Tool::stripChars:
    case Tool::ciphers:
    case Tool::morse:
    case Tool::textWrap: return true;
    default: return false;
    }
}

QWidget* makeTextPackScreen(Tool tool, PackStates& states, QWidget* parent) {
    // Leaving here means a foreign tool never reaches a lookup in states. It also means a new tool
    // needs a case in both switches: with one only below, it is turned away at this line.
    if (!isTextPackTool(tool)) return nullptr;
    switch (tool) {
    case Tool::reverseText: return new ReverseTextToolView(states.state(tool), parent);
    case Tool::shuffleLines: return new ShuffleToolView(states.state(tool), parent);
    case Tool::textBinary: return new TextBinaryToolView(states.state(tool), parent);
    case Tool::slugify: return new SlugifyToolView(states.state(tool), parent);
    case Tool::stripChars: return new StripCharsToolView(states.state(tool), parent);
    case Tool::ciphers: return new CiphersToolView(states.state(tool), parent);
    case Tool::morse: return new MorseToolView(states.state(tool), parent);
    case Tool::textWrap: return new TextWrapToolView(states.state(tool), parent);
    case Tool::lineFilter: return new LineFilterToolView(states.state(tool), parent);
    case Tool::linePrefix: return new LinePrefixToolView(states.state(tool), parent);
    case Tool::splitJoin: return new SplitJoinToolView(states.state(tool), parent);
    case Tool::whitespace: return new WhitespaceToolView(states.state(tool), parent);
    case Tool::wordCounter: return new WordCounterToolView(states.state(tool), parent);
    case Tool::wordFrequency: return new WordFrequencyToolView(states.state(tool), parent);
    // The one view that takes a second state object. Both lookups are constructor arguments, which
    // C++ may evaluate in either order, so neither may rely on the other having run.
    case Tool::findReplace:
        return new FindReplaceToolView(states.state(tool), states.custom<FindReplaceRulesState>(tool), parent);
    // Reached only by a tool that passes the membership test but has no case above; the caller
    // gets the same null as for a foreign tool.
    default: return nullptr;
    }
}

}  // namespace tinkerdesk
