#pragma once
// The time-zone engine's header, for Qt code: its planner has a member named
// like Qt's "slots" keyword macro, which would turn the member into nothing
// wherever a Qt header came first. Include this instead of the engine's
// header in the application.

#pragma push_macro("slots")
#undef slots
#include "TinkerdeskKit/Misc/MiscTimeZone.h"
#pragma pop_macro("slots")
