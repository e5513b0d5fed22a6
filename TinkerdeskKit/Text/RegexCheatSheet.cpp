/*
 * Holds a table of regex syntax entries and works out the edit that puts one of them into a text
 * field. build() fills the table through two small factories, and sections() keeps the single
 * copy. Entry::insertion then combines an entry with the field's text and selection into a range,
 * a replacement and the next selection. Ranges count UTF-16 code units while the strings are byte
 * strings, so lengths are converted before they are added to a location.
 */
#include "TinkerdeskKit/Text/RegexCheatSheet.h"

#include <algorithm>

#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::RegexCheatSheet {

namespace {

// An entry that inserts its own token.
Entry token(std::string display, std::string summary, Target target = Target::pattern) {
    // The copy has to come first: the braces below are evaluated left to right, so display is
    // already moved from when the third field is set.
    std::string before = display;
    return Entry{std::move(display), std::move(summary), std::move(before), {}, std::nullopt, target};
}

// An entry that inserts before + selection + after.
Entry wrap(std::string display, std::string summary, std::string before, std::string after,
           std::optional<std::string> placeholder = std::nullopt, Target target = Target::pattern) {
    // The placeholder takes effect only if it occurs in before; otherwise insertion() places the
    // caret as if none were given.
    return Entry{std::move(display), std::move(summary), std::move(before), std::move(after), std::move(placeholder),
                 target};
}

std::vector<Section> build() {
    const Target tmpl = Target::replacementTemplate;
    return {
        {"Character classes",
         {
             token(".", "Any character except newline"),
             token("\\d", "Digit"),
             token("\\D", "Not a digit"),
             token("\\w", "Word character [A-Za-z0-9_]"),
             token("\\W", "Not a word character"),
             token("\\s", "Whitespace"),
             token("\\S", "Not whitespace"),
             wrap("[abc]", "Any of a, b or c", "[", "]"),
             wrap("[^abc]", "None of a, b or c", "[^", "]"),
             token("[a-z]", "Range a to z"),
             token("\\p{L}", "Any Unicode letter"),
         }},
        {"Anchors",
         {
             token("^", "Start of string (of line with m)"),
             token("$", "End of string (of line with m)"),
             token("\\b", "Word boundary"),
             token("\\B", "Not a word boundary"),
             token("\\A", "Start of input"),
             token("\\z", "End of input"),
         }},
        {"Quantifiers",
         {
             token("*", "0 or more"),
             token("+", "1 or more"),
             token("?", "0 or 1"),
             wrap("{n}", "Exactly n", "{n}", "", "n"),
             wrap("{n,}", "n or more", "{n,}", "", "n"),
             wrap("{n,m}", "Between n and m", "{n,m}", "", "n,m"),
             token("*?", "0 or more, lazy"),
             token("+?", "1 or more, lazy"),
             token("*+", "0 or more, possessive"),
         }},
        {"Groups",
         {
             wrap("(…)", "Capturing group", "(", ")"),
             wrap("(?:…)", "Non-capturing group", "(?:", ")"),
             wrap("(?<name>…)", "Named group", "(?<name>", ")", "name"),
             wrap("(?>…)", "Atomic group", "(?>", ")"),
             token("\\1", "Back-reference to group 1"),
             wrap("\\k<name>", "Back-reference to a named group", "\\k<name>", "", "name"),
             wrap("a|b", "a or b", "|", ""),
         }},
        {"Lookaround",
         {
             wrap("(?=…)", "Followed by", "(?=", ")"),
             wrap("(?!…)", "Not followed by", "(?!", ")"),
             wrap("(?<=…)", "Preceded by", "(?<=", ")"),
             wrap("(?<!…)", "Not preceded by", "(?<!", ")"),
         }},
        {"Escapes",
         {
             token("\\.", "Literal dot"),
             token("\\t", "Tab"),
             token("\\n", "Newline"),
             wrap("\\x{263A}", "Code point by hex value", "\\x{263A}", "", "263A"),
             wrap("\\Q…\\E", "Quote everything in between", "\\Q", "\\E"),
         }},
        {"Inline flags",
         {
             token("(?i)", "Ignore case"),
             token("(?m)", "Multiline anchors"),
             token("(?s)", "Dot matches newline"),
             token("(?x)", "Ignore whitespace and comments"),
         }},
        {"Replacement template",
         {
             token("$0", "Whole match", tmpl),
             token("$1", "Group 1", tmpl),
             wrap("${name}", "Named group", "${name}", "", "name", tmpl),
             token("\\n", "Newline", tmpl),
             token("\\t", "Tab", tmpl),
             token("\\$", "Literal $", tmpl),
         }},
    };
}

// Signed, so the result can be added to the locations in TextRange without mixing signedness.
std::int64_t units(std::string_view text) { return static_cast<std::int64_t>(Unicode::utf16Length(text)); }

}  // namespace

const std::vector<Section>& sections() {
    // A function-local static is initialised once even when several threads make the first call,
    // and the returned reference stays valid until program exit.
    static const std::vector<Section> all = build();
    return all;
}

// With before "(" and after ")", the text "abc" and selection {1, 1} give range {1, 1},
// replacement "(b)" and selection {4, 0}, a caret just after the closing parenthesis.
Insertion Entry::insertion(std::string_view text, TextRange selection) const {
    const std::u16string field = Unicode::toUTF16(text);
    const std::int64_t size = static_cast<std::int64_t>(field.size());
    // The location is clamped first so that size - location below cannot be negative. For five
    // units, {9, 3} becomes {5, 0} and {3, 10} becomes {3, 2}.
    const std::int64_t location = std::clamp<std::int64_t>(selection.location, 0, size);
    const std::int64_t length = std::clamp<std::int64_t>(selection.length, 0, size - location);
    // The cut is made in the UTF-16 copy because the selection counts its units, not bytes; the
    // clamping keeps substr from throwing.
    const std::string selected = Unicode::fromUTF16(
        std::u16string_view(field).substr(static_cast<std::size_t>(location), static_cast<std::size_t>(length)));

    Insertion result;
    result.range = TextRange{location, length};
    result.replacement = before + selected + after;
    // A missing placeholder and one not found in before both end as npos, so one test below covers
    // both. The first occurrence counts.
    const std::size_t found = placeholder ? before.find(*placeholder) : std::string::npos;
    if (found != std::string::npos) {
        // For "(?<name>" inserted at location 2, "name" is found at 3, so the selection is {5, 4}
        // and typing replaces the name.
        result.selection = TextRange{location + units(std::string_view(before).substr(0, found)), units(*placeholder)};
    } else if (length == 0 && !after.empty()) {
        // Nothing was selected, so the caret goes between the two pieces, ready for the content.
        result.selection = TextRange{location + units(before), 0};
    } else {
        // Text was wrapped, or there is no closing piece: the caret goes behind everything
        // inserted.
        result.selection = TextRange{location + units(result.replacement), 0};
    }
    return result;
}

}  // namespace tinkerdesk::RegexCheatSheet
