#pragma once
// The .gitignore generator: 48 built-in templates for operating systems,
// editors, languages and tools, a search over their ids, names and aliases,
// and the combination of chosen templates into one .gitignore text, one
// section a template, with patterns an earlier section already has left out
// on request. The template texts are excerpts of github/gitignore (CC0-1.0).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk {

struct GitignoreTemplate {
    // Declared in display order, which is also the order of the groups.
    enum class Kind : std::uint8_t { os, editor, language, tool };

    std::string id;  // lower case, unique in the table
    std::string name;
    Kind kind = Kind::os;
    std::vector<std::string> aliases;  // lower case
    std::string body;  // "#" comments and patterns, no final line feed
    friend bool operator==(const GitignoreTemplate&, const GitignoreTemplate&) = default;
};

inline constexpr std::array<GitignoreTemplate::Kind, 4> allGitignoreKinds = {
    GitignoreTemplate::Kind::os, GitignoreTemplate::Kind::editor, GitignoreTemplate::Kind::language,
    GitignoreTemplate::Kind::tool};

// The display text ("Editors & IDEs"), which is also the stored value.
std::string_view rawValue(GitignoreTemplate::Kind kind) noexcept;
// Exactly one of the four display texts; case-sensitive.
std::optional<GitignoreTemplate::Kind> gitignoreKind(std::string_view rawValue) noexcept;

struct GitignoreOutput {
    std::string text;
    int duplicatesRemoved = 0;  // pattern lines an earlier section already had
    int patternCount = 0;       // pattern lines written
    friend bool operator==(const GitignoreOutput&, const GitignoreOutput&) = default;
};

namespace Gitignore {

inline constexpr std::string_view collection = "github/gitignore";

// Built on first use and shared read-only.
const std::vector<GitignoreTemplate>& templates();
// The id must match exactly; aliases are not consulted.
std::optional<GitignoreTemplate> templateFor(std::string_view id);
// Matches on id or name first, then on aliases, each group in table order; an
// empty query (after trimming) gives the whole table.
std::vector<GitignoreTemplate> search(std::string_view query);
// Unknown ids are skipped. Negated patterns ("!…") are never left out.
GitignoreOutput combine(const std::vector<std::string>& ids, bool dedupe, bool header);
// The same over templates given directly (the table's or others).
GitignoreOutput combineTemplates(const std::vector<GitignoreTemplate>& chosen, bool dedupe, bool header);

}  // namespace Gitignore

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::GitignoreTemplate> {
    std::size_t operator()(const tinkerdesk::GitignoreTemplate& value) const noexcept;
};
