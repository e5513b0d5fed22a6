#pragma once
// How many times this thread has gone to the tz database (its index, a
// zone's file, the localtime file), from a cache or not: lets a screen's
// tests see that its GUI thread leaves the database to the pool. Counted
// by TimeZone.cpp.

#include <cstdint>

namespace tinkerdesk {

std::uint64_t timeZoneDatabaseUsesOnThisThread() noexcept;

}  // namespace tinkerdesk
