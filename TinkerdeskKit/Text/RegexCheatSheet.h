#pragma once
// A fixed reference of regular-expression syntax (the runner's pattern syntax
// and the replacement-template syntax), in sections of entries that the regex
// screen inserts into its pattern or template field around the selection.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tinkerdesk::RegexCheatSheet {

enum class Target { pattern, replacementTemplate };

// A text-field range in UTF-16 code units; may come in out of bounds.
struct TextRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct Insertion {
    TextRange range;          // the text to replace
    std::string replacement;  // what to put there
    TextRange selection;      // what to select afterwards, in the new text
    friend bool operator==(const Insertion&, const Insertion&) = default;
};

struct Entry {
    std::string display;  // "…" marks where the selection goes
    std::string summary;
    std::string before;
    std::string after;
    std::optional<std::string> placeholder;  // a piece of `before` selected after inserting
    Target target = Target::pattern;

    // Unique within a section; two sections may share one ("\n" "Newline").
    std::string id() const { return display + summary; }

    // Wraps the (clamped) selection of `text` in before and after.
    Insertion insertion(std::string_view text, TextRange selection) const;

    friend bool operator==(const Entry&, const Entry&) = default;
};

struct Section {
    std::string title;
    std::vector<Entry> entries;
    friend bool operator==(const Section&, const Section&) = default;
};

// Built once, on first use; never changes.
const std::vector<Section>& sections();

}  // namespace tinkerdesk::RegexCheatSheet
