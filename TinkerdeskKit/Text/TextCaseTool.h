#pragma once
// Naming-style conversion of identifiers and phrases.

#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::TextCaseTool {

// Splits text into words the way programmers read identifiers: anything that
// is not a letter or a number separates words and is dropped; inside a run,
// a word also ends at a camel hump ("fooBar" → foo, Bar), at the end of an
// acronym ("XMLParser" → XML, Parser) and after digits that follow lower-case
// text or precede a capitalised word ("version2Update" → version2, Update;
// "V1Beta" → V1, Beta; "A1B2" stays whole). Works on characters (grapheme
// clusters), so accents and other marks stay with their letters.
std::vector<std::string> words(std::string_view text);

}  // namespace tinkerdesk::TextCaseTool
