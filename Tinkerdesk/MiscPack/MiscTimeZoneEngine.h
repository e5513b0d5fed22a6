#pragma once
// The time-zone engine for Qt code. The planner's field `slots` is also a
// Qt keyword macro, so the engine is included with the macro set aside, and
// Qt code reaches the field through plannerSlots.

#pragma push_macro("slots")
#undef slots
#include "TinkerdeskKit/Misc/MiscTimeZone.h"

namespace tinkerdesk {

inline const std::vector<TimestampInstant>& plannerSlots(const TimeZonePlanner& planner) { return planner.slots; }
inline std::vector<TimestampInstant>& plannerSlots(TimeZonePlanner& planner) { return planner.slots; }

}  // namespace tinkerdesk
#pragma pop_macro("slots")
