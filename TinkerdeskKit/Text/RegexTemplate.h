#pragma once
// The one replacement-template language of the system, and the replace and
// list operations built on it.
//
//   $0 … $99…   a group by number (as many digits as still name a group)
//   ${n} ${+n}  a group by number;  ${name}  a group by name
//   $$          a dollar sign;  \n \t \r  line feed, tab, carriage return
//   \x          the character x itself (so \$ and \\ are literal)
//   a "$" before anything else, and a trailing "$" or "\", is literal
//
// A template is parsed once against the pattern's groups, so a reference to a
// group that does not exist is reported before any matching, then expanded
// per match.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/Regex.h"
#include "TinkerdeskKit/Text/RegexTool.h"

namespace tinkerdesk {

class RegexTemplate {
public:
    struct Literal {
        std::string text;  // never empty
        friend bool operator==(const Literal&, const Literal&) = default;
    };
    struct Group {
        std::size_t number;  // 0 is the whole match; never above the parsed group count
        friend bool operator==(const Group&, const Group&) = default;
    };
    using Part = std::variant<Literal, Group>;

    RegexTemplate() = default;

    // Parses against a pattern with groupCount capture groups whose names are
    // `names` (entry k − 1 names group k; see RegexTool::groupNames). Fails with
    // an invalidTemplate error naming the first problem in template order.
    static Expected<RegexTemplate, RegexTool::RegexError> parse(std::string_view text, std::size_t groupCount,
                                                                const std::vector<std::optional<std::string>>& names);

    const std::vector<Part>& parts() const noexcept { return parts_; }

    // The expansion for one match found in subject. A group that took no part
    // in the match expands to nothing.
    std::string expand(const RegexMatch& match, std::string_view subject) const;
    void appendExpansion(std::string& out, const RegexMatch& match, std::string_view subject) const;

    friend bool operator==(const RegexTemplate&, const RegexTemplate&) = default;

private:
    explicit RegexTemplate(std::vector<Part> parts) : parts_(std::move(parts)) {}
    std::vector<Part> parts_;
};

namespace RegexTool {

struct RegexReplaceResult {
    std::string output;  // the subject with every match replaced
    std::size_t replacements = 0;
    friend bool operator==(const RegexReplaceResult&, const RegexReplaceResult&) = default;
};

struct RegexListResult {
    std::vector<std::string> items;  // one expansion per match, in subject order
    bool truncated = false;          // more matches existed than the limit
    // The items with a line feed between them (none after the last).
    std::string output() const;
    friend bool operator==(const RegexListResult&, const RegexListResult&) = default;
};

// Replaces every match by the template's expansion. An empty pattern gives
// the subject unchanged (the template is not read). Failures come in a fixed
// order: the pattern, then the template, then the run; nothing partial is
// returned after a time-out or cancellation.
Expected<RegexReplaceResult, RegexFailure> replace(std::string_view pattern, RegexFlags flags, std::string_view subject,
                                                   std::string_view templateText, const RegexBudget& budget);

// One expansion per match, at most `limit` (a negative limit counts as 0).
Expected<RegexListResult, RegexFailure> list(std::string_view pattern, RegexFlags flags, std::string_view subject,
                                             std::string_view templateText, std::int64_t limit,
                                             const RegexBudget& budget);

}  // namespace RegexTool

}  // namespace tinkerdesk
