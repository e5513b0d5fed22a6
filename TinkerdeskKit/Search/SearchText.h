#pragma once
// The words of search. One tokeniser serves the indexed texts and the typed
// queries alike, so a document word and a query word meet exactly when both
// reduce to the same token. The reduction is deliberately small: lower-casing,
// splitting at everything that is neither a letter nor a number, dropping
// filler words, mapping the members of a few word groups to one word, and a
// plain plural rule. Accents are kept and camel case is not split.

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tinkerdesk::SearchText {

// Lower-case words that carry no search meaning ("the", "to", "tool", ...).
const std::unordered_set<std::string>& stopWords();

// Groups of words that count as one search word; the first word of each
// group is its canonical form. No word is in two groups, none is a stop word.
std::span<const std::vector<std::string_view>> wordGroups();

// Every member of every group, the canonical word included, mapped to its
// group's canonical word.
const std::unordered_map<std::string, std::string>& canonicalWords();

// The words of a text, in text order, duplicates kept. The text is lower-cased
// (full Unicode mapping) and split at every character whose first scalar is
// neither alphabetic nor numeric. With keepStopWords false, stop words are
// dropped (tested before normalising); with normalized true every word goes
// through normalize. Words come out in canonically composed form, so texts
// that differ only in how an accent is encoded give the same words.
std::vector<std::string> tokens(std::string_view text, bool keepStopWords = false, bool normalized = true);

// One lower-cased word reduced to its search form: a group member becomes its
// canonical word; otherwise a simple plural is dropped ("libraries" →
// "library", "formats" → "format"; words under 4 characters and words ending
// in "ss", "us" or "is" are kept) and the result is looked up once more.
std::string normalize(std::string_view word);

// The word pieces of a text as views into it, split at every character whose
// first scalar is neither alphabetic nor numeric; empty pieces are dropped.
// No case mapping is done here.
std::vector<std::string_view> words(std::string_view text);

}  // namespace tinkerdesk::SearchText
