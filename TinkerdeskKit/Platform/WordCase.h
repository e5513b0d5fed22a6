#pragma once
// Word-wise capitalisation by ICU's word breaks.

#include <string>
#include <string_view>

namespace tinkerdesk {

// Every word's first letter upper-cased and the rest lower-cased, words found
// by ICU's word breaks in the root locale, so each side of a hyphen is a word
// ("day-of-month" → "Day-Of-Month").
std::string titleCased(std::string_view text);

}  // namespace tinkerdesk
