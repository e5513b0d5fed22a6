// Replacement templates from arbitrary bytes: parsing never crashes or hangs;
// a parsed template keeps its invariants (merged, non-empty literals; group
// numbers within the count) and expands against a fixed match; a rejected
// one gives one of the template messages, located inside the template.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/RegexTemplate.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::string_view subject = "xacdefghijklz";

struct Fixture {
    Regex regex;
    RegexMatch match;
    std::vector<std::optional<std::string>> names;
};

const Fixture& fixture() {
    // Twelve groups, the second of which takes no part in the match.
    static const Fixture f = [] {
        Regex regex = RegexTool::compile("(a)(b)?(c)(d)(e)(f)(g)(h)(i)(j)(?<kay>k)(?<ell>l)", {}).value();
        RegexMatch match = *regex.firstMatch(subject).match;
        std::vector<std::optional<std::string>> names = RegexTool::groupNames(regex);
        return Fixture{std::move(regex), std::move(match), std::move(names)};
    }();
    return f;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 4096) return 0;
    const Fixture& f = fixture();
    // The first byte picks how many groups the template is parsed against.
    const std::size_t groupCount = data[0] % 13;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    auto parsed = RegexTemplate::parse(text, groupCount, f.names);
    if (!parsed) {
        const RegexTool::RegexError& error = parsed.error();
        check(error.kind() == RegexTool::RegexError::Kind::invalidTemplate);
        const std::string& message = error.description();
        check(message == "Unclosed ${ in template" || message == "Empty ${} in template" ||
              startsWith(message, "Template refers to group "));
        check(error.utf16Offset().has_value() && *error.utf16Offset() < Unicode::utf16Length(text) + 1);
        return 0;
    }

    std::string reference;
    bool previousLiteral = false;
    for (const RegexTemplate::Part& part : parsed->parts()) {
        if (const auto* literal = std::get_if<RegexTemplate::Literal>(&part)) {
            check(!literal->text.empty());
            check(!previousLiteral);
            previousLiteral = true;
            reference += literal->text;
        } else {
            const std::size_t number = std::get<RegexTemplate::Group>(part).number;
            check(number <= groupCount);
            previousLiteral = false;
            reference += f.match.text(subject, number);
        }
    }
    check(parsed->expand(f.match, subject) == reference);

    // The same template through replace, against the full pattern.
    auto replaced = RegexTool::replace(f.regex.pattern(), {}, subject, text, RegexTool::RegexBudget(5.0, nullptr));
    if (replaced) check(replaced->replacements == 1);
    return 0;
}
