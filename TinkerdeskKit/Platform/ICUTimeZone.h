#pragma once
// Our tz-database zones as ICU zones, so that ICU calendars compute with the
// installed tzdata rather than ICU's own copy. Only Platform sources include
// this header (it brings in ICU's).
//
// A zone with a fixed offset and no transitions becomes an icu::SimpleTimeZone;
// every other zone a BasicTimeZone that asks our TimeZone for each offset and
// transition. Local times ICU hands in resolve as our DateFormat resolves
// them: a repeated time is its earlier instant, a time in a forward gap is
// read with the offset before the gap.

#include <unicode/basictz.h>

#include <memory>

#include "TinkerdeskKit/Platform/TimeZone.h"

namespace tinkerdesk {

std::unique_ptr<icu::TimeZone> makeICUTimeZone(const TimeZone& zone);

}  // namespace tinkerdesk
