/*
 * Collects the base forms of a word by trying candidates and keeping those the database lists for
 * the part of speech. Exception-list bases, the word itself and the results of the suffix rules
 * pass through one filter, which drops empty, repeated and unlisted forms, so the order of trial
 * is the order of the result.
 */
#include "TinkerdeskKit/Search/WordNetMorphology.h"

#include <algorithm>
#include <span>

namespace tinkerdesk::WordNetMorphology {

namespace {

struct Detachment {
    std::string_view suffix;
    std::string_view ending;
};

// The inflectional endings of each part of speech and what replaces them.
// Adverbs do not inflect.
constexpr std::array<Detachment, 8> nounRules{{
    {"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"},
}};
// A suffix may stand twice with different endings because spelling alone does not decide:
// "resized" yields both "resize" and "resiz", and the database lookup settles it.
constexpr std::array<Detachment, 8> verbRules{{
    {"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""},
}};
constexpr std::array<Detachment, 4> adjectiveRules{{
    {"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"},
}};

std::span<const Detachment> rulesOf(WordNetPartOfSpeech partOfSpeech) noexcept {
    switch (partOfSpeech) {
    case WordNetPartOfSpeech::noun: return nounRules;
    case WordNetPartOfSpeech::verb: return verbRules;
    case WordNetPartOfSpeech::adjective: return adjectiveRules;
    case WordNetPartOfSpeech::adverb: break;
    }
    return {};
}

}  // namespace

std::vector<std::string> baseForms(const WordNetDatabase& database, std::string_view word,
                                   WordNetPartOfSpeech partOfSpeech) {
    std::vector<std::string> forms;
    auto add = [&](std::string form) {
        if (form.empty() || std::find(forms.begin(), forms.end(), form) != forms.end()) return;
        if (database.contains(form, partOfSpeech)) forms.push_back(std::move(form));
    };
    for (const std::string_view base : database.exceptionBases(word, partOfSpeech)) add(std::string(base));
    add(std::string(word));
    // Several rules can match one word, so the loop runs to the end: the noun "boxes" gives
    // "boxe", then "box".
    for (const Detachment& rule : rulesOf(partOfSpeech)) {
        if (!word.ends_with(rule.suffix)) continue;
        // A rule never strips a word down to nothing ("s" is not the plural of "").
        if (word.size() == rule.suffix.size() && rule.ending.empty()) continue;
        // "men" is all suffix but has an ending, so it gets here and becomes "man".
        std::string form(word.substr(0, word.size() - rule.suffix.size()));
        form += rule.ending;
        add(std::move(form));
    }
    return forms;
}

}  // namespace tinkerdesk::WordNetMorphology
