#pragma once
// The base forms (lemmas) of an inflected English word, found the way the
// WordNet database expects: its exception list for irregular forms
// ("mice" → "mouse", "ran" → "run"), the word itself, and the detachment
// rules of each part of speech ("boxes" → "box", "matches" → "match",
// "resized" → "resize", "smaller" → "small"), keeping only forms that the
// database lists.

#include "TinkerdeskKit/Search/WordNetDatabase.h"

#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::WordNetMorphology {

// The lemmas of `word` (lower case, "_" between the words of a phrase) in one
// part of speech, without duplicates: exception-list bases first, then the
// word itself, then the forms the detachment rules give, in rule order.
std::vector<std::string> baseForms(const WordNetDatabase& database, std::string_view word,
                                   WordNetPartOfSpeech partOfSpeech);

}  // namespace tinkerdesk::WordNetMorphology
