#pragma once
// The names other libraries know a Qt locale by, for the tools that format
// through them.

#include <string>

class QLocale;

namespace tinkerdesk::LocaleNames {

// The ICU locale name of a Qt locale ("en_US"; the C locale is "en_US_POSIX",
// which writes as C does).
std::string icuLocaleName(const QLocale& locale);

}  // namespace tinkerdesk::LocaleNames
