/*
 * The first request for a pattern compiles the whole source table under a once-flag, and later
 * requests read the same process-wide array. PatternID is the index into both arrays, and
 * matches() reaches its expression through pattern().
 */
#include "TinkerdeskKit/Detection/DetectorPatterns.h"

#include <array>
#include <mutex>
#include <utility>

#include "TinkerdeskKit/Detection/ToolDetector.h"

namespace tinkerdesk::ToolDetector {

namespace {

// Entries must stand in the order of PatternID. The enum's count fixes the size, so an entry left
// out still builds: the later ones shift down and the last source is empty.
constexpr std::array<std::string_view, static_cast<std::size_t>(PatternID::count)> patternSources = {
    R"(\\(?:[ntr"\\/]|u[0-9a-fA-F]{4}|x[0-9a-fA-F]{2}))",
    R"(^\$2[abxy]?\$\d\d\$[./A-Za-z0-9]{53}$)",
    R"(^[A-Za-z_"][^:\n]*\[\d+[|\t]?\](\{[^}]*\})?:)",
    R"(^\??[^=&\s/]+=[^&\s]*(&[^=&\s]+=[^&\s]*)+$)",
    R"((?m)^\s*\[{1,2}[A-Za-z0-9_."' -]+\]{1,2}\s*$)",
    R"((?m)^\s*[A-Za-z0-9_."-]+\s*=\s*\S)",
    R"((?m)^\s*[A-Za-z0-9_."-]+\s*=\s*("|'|\[|\{|true\b|false\b|[0-9+-]))",
    R"(^(background(-image)?\s*:\s*)?(repeating-)?(linear|radial|conic)-gradient\()",
    R"(^((-webkit-)?(transition|animation)(-timing-function)?\s*:\s*[^;]*?)?cubic-bezier\()",
    R"(^(-webkit-|-moz-)?box-shadow\s*:)",
    R"(^\d{1,3}(\.\d{1,3}){3}/\d{1,2}$)",
    R"(^[0-9A-Fa-f:.]+/\d{1,3}$)",
    R"(^(export\s+)?[A-Z_][A-Z0-9_]*=)",
};

}  // namespace

const std::optional<Regex>& pattern(PatternID id) {
    static std::once_flag once;
    static std::array<std::optional<Regex>, static_cast<std::size_t>(PatternID::count)> compiled;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < patternSources.size(); ++i) {
            auto regex = Regex::compile(patternSources[i]);
            // A failed compile leaves its slot empty and the loop goes on, so the other patterns
            // still work.
            if (regex) compiled[i] = std::move(*regex);
        }
    });
    return compiled[static_cast<std::size_t>(id)];
}

bool matches(PatternID id, std::string_view subject) {
    const auto& regex = pattern(id);
    if (!regex) return false;
    auto result = regex->firstMatch(subject, RegexRunLimits::within(patternDeadline));
    return result.status == RegexStatus::completed && result.match;
}

}  // namespace tinkerdesk::ToolDetector
