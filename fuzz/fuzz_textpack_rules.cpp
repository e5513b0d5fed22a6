// Find-and-replace rules from arbitrary bytes: as rule lines and as the
// stored JSON form. Reading never crashes; rules that were read write back
// and read again to themselves; applying them (under a small budget) gives
// one count and error slot per rule and highlights that are sorted,
// non-empty, apart from each other and inside the output.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/TextPack/FindReplace.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkResult(const FindReplaceResult& result, std::size_t rules) {
    check(result.counts.size() == rules && result.errors.size() == rules);
    check(result.highlights.size() <= FindReplace::highlightLimit);
    const std::size_t units = Unicode::utf16Length(result.output);
    std::size_t previousEnd = 0;
    for (std::size_t i = 0; i < result.highlights.size(); ++i) {
        const auto& range = result.highlights[i];
        check(range.start < range.end && range.end <= units);
        if (i > 0) check(range.start > previousEnd);
        previousEnd = range.end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Rules and the text they run over are split at the first NUL byte.
    const std::size_t split = input.find('\0');
    const std::string_view rulesText = input.substr(0, split);
    const std::string_view subject = split == std::string_view::npos ? rulesText : input.substr(split + 1);

    std::vector<FindReplaceRule> rules = FindReplace::parseRules(rulesText);
    for (const FindReplaceRule& rule : rules) check(rule.enabled && rule.preserveCase != rule.isRegex);

    if (Expected<JSONValue, JSONParseError> json = JSONTool::parse(rulesText)) {
        Expected<std::vector<FindReplaceRule>, std::string> read = findReplaceRulesFromJSON(*json);
        if (!read && json->isObject()) {
            Expected<FindReplaceRule, std::string> one = FindReplaceRule::fromJSON(*json);
            if (one) read = std::vector<FindReplaceRule>{*one};
        }
        if (read) {
            const auto again = findReplaceRulesFromJSON(findReplaceRulesToJSON(*read));
            check(again && *again == *read);
            rules.insert(rules.end(), read->begin(), read->end());
        } else {
            check(!read.error().empty());
        }
    }
    if (rules.size() > 8) rules.resize(8);
    checkResult(FindReplace::apply(subject, rules, nullptr, 0.05), rules.size());
    return 0;
}
