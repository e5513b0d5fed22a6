#pragma once
// Batch find and replace: an ordered list of rules, each applied to the text
// the rules before it produced. Rules find literal text (optionally as whole
// words and keeping the letter case of what they replace) or a regular
// expression with a replacement template. Each rule runs under its own time
// budget; the run as a whole watches a cancellation token. The result tells
// per rule how many matches were replaced or why the rule failed, and which
// ranges of the output (UTF-16 code units) replacements wrote.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/UUID.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {

struct FindReplaceRule {
    UUID id;
    std::string find;       // the text to find, or the pattern when isRegex
    std::string replace;    // the replacement, or a template ("$1") when isRegex
    bool isRegex;
    bool caseSensitive;
    bool wholeWord;         // no letter, number or "_" directly before or after a match
    bool enabled;
    bool preserveCase;      // copy the letter case of the replaced text

    // An object with all eight keys: id (upper-case UUID text), find,
    // replace, isRegex, caseSensitive, wholeWord, enabled, preserveCase.
    JSONValue toJSON() const;
    // Reads tolerantly: a missing or null key takes its default (a new random
    // id, empty texts, enabled on, every other flag off); unknown keys are
    // ignored. A value of another type, or an id that is no UUID, fails with
    // a sentence saying which key.
    static Expected<FindReplaceRule, std::string> fromJSON(const JSONValue& value);

    friend bool operator==(const FindReplaceRule&, const FindReplaceRule&) = default;
};

// A list of rules as a JSON array, in list order; reading fails when the
// value is no array or any element fails.
JSONValue findReplaceRulesToJSON(const std::vector<FindReplaceRule>& rules);
Expected<std::vector<FindReplaceRule>, std::string> findReplaceRulesFromJSON(const JSONValue& value);

struct FindReplaceResult {
    std::string output;
    std::vector<std::int64_t> counts;               // per rule: matches replaced
    std::vector<std::optional<std::string>> errors;  // per rule: why it failed
    // Output ranges written by replacements, in UTF-16 code units: sorted,
    // non-empty, neither overlapping nor touching.
    std::vector<RegexTool::RegexRange> highlights;
    bool cancelled = false;

    std::int64_t total() const noexcept;
    static const FindReplaceResult& empty();

    friend bool operator==(const FindReplaceResult&, const FindReplaceResult&) = default;
};

namespace FindReplace {

// The most highlight ranges a finished run returns.
inline constexpr std::size_t highlightLimit = 20'000;

// The most highlight ranges carried from one rule to the next. Past it the
// ranges further on are dropped as the scan goes, so a rule with millions of
// matches keeps its memory bounded; the first highlightLimit ranges stay
// exact unless later rules merge away more than the margin between the two.
inline constexpr std::size_t highlightsKept = 2 * highlightLimit;

inline constexpr std::string_view invalidRuleMessage = "Invalid rule";

// Runs the enabled rules with a find text, in order. `seconds` is each rule's
// budget (negative or NaN counts as 0). A rule that fails or times out
// changes nothing and the run goes on; a cancelled run returns the state
// before the rule in progress, with cancelled set. Never throws.
FindReplaceResult apply(std::string_view input, const std::vector<FindReplaceRule>& rules,
                        const CancellationToken* token, double seconds);

// Rules from lines "find → replace" (or "find -> replace"): the first arrow
// separates, nothing is trimmed; "/pattern/" as the find part makes a regex
// rule. Literal rules preserve case, regex rules do not; every rule gets a
// new random id. Lines without an arrow are skipped.
std::vector<FindReplaceRule> parseRules(std::string_view text);

// r with the letter case of m: upper-cased when m has two or more letters,
// all upper case; its first character upper-cased when m's first letter is;
// otherwise unchanged (nothing is ever lower-cased).
std::string preserveCase(std::string_view replacement, std::string_view matched);

}  // namespace FindReplace

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::FindReplaceRule> {
    std::size_t operator()(const tinkerdesk::FindReplaceRule& rule) const noexcept;
};
