#pragma once
// Unicode character data by scalar: names, general category and script,
// from ICU's tables. Used where a tool explains what a text is made of.

#include <string>
#include <string_view>

namespace tinkerdesk::UnicodeNames {

// The character's name ("LATIN SMALL LETTER E WITH ACUTE", algorithmic names
// such as "CJK UNIFIED IDEOGRAPH-4E00" included); empty when it has none
// (controls, private use, unassigned code points, surrogates).
std::string name(char32_t scalar);

// The formal alias that corrects a misnamed character; empty when there is none.
std::string nameAlias(char32_t scalar);

// The two-letter general category ("Lu", "Nd", "Cn"); "Cn" for values beyond
// the code space.
std::string_view generalCategory(char32_t scalar);

// The long name of the script ("Latin", "Common", "Unknown").
std::string scriptName(char32_t scalar);

}  // namespace tinkerdesk::UnicodeNames
