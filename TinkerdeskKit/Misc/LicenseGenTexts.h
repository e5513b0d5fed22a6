#pragma once
// The licence texts exactly as their stewards publish them, with their line
// breaks and a final line break (Apache's ends without one: the generator
// adds it after filling in the copyright line). The GPL, LGPL, MPL, Apache
// and CC0 texts are compiled in from the distribution's copies of the
// published files; the short ones are written here.

#include <string_view>

namespace tinkerdesk::LicenseGenTexts {

std::string_view mitPermission();  // "Permission is hereby granted, free of charge" to the end
std::string_view apache2();        // begins with an empty line, as published
std::string_view gpl3();
std::string_view lgpl3();
std::string_view mpl2();
std::string_view bsdConditions();  // the paragraph with clauses 1 and 2
std::string_view bsdClause3();
std::string_view bsdDisclaimer();
std::string_view iscPermission();  // the form with "and/or distribute"
std::string_view unlicense();
std::string_view cc0();

}  // namespace tinkerdesk::LicenseGenTexts
