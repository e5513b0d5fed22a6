#pragma once
// HTML fragments as JSX to paste into a React-style component: attribute
// names become their JSX properties, inline styles become style objects,
// void and self-closed elements are written self-closed, the characters JSX
// reserves in text are escaped, comments become JSX comments, script and
// style content become template literals, form controls get their
// uncontrolled default properties, elements left open are closed (with a
// warning), and several top-level nodes are wrapped in a fragment.
//
// The content of pre and textarea elements is read again as markup, piece
// within piece; each piece is tokenized once, and unmatched end tags are
// decided from a count of open elements per name, so the work stays linear
// however deep the nesting.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

struct JSXOutcome {
    std::string output;
    std::optional<SourceError> error = std::nullopt;
    // Only on success, when elements had to be closed automatically.
    std::optional<std::string> warning = std::nullopt;

    static const JSXOutcome& empty() {
        static const JSXOutcome value{};
        return value;
    }
    friend bool operator==(const JSXOutcome&, const JSXOutcome&) = default;
};

// The text as a double-quoted JavaScript string literal, quotes included.
std::string escapeJSString(std::string_view text);

namespace HTMLToJSX {

inline constexpr std::int64_t maxInputBytes = 2'000'000;

struct Attribute {
    std::string name;                  // as written
    std::optional<std::string> value;  // absent without "="; references left as written
    friend bool operator==(const Attribute&, const Attribute&) = default;
};

struct Tag {
    std::string name;
    std::vector<Attribute> attributes;
    friend bool operator==(const Tag&, const Tag&) = default;
};

JSXOutcome convert(std::string_view html);

// The body of a JSX style object for a CSS declaration list, without braces:
// "key: value" entries joined with ", ".
std::string styleObject(std::string_view css);

// The steps a tag passes through, public for their tests.
Tag parseTag(std::string_view tagText);
std::string jsxTagName(std::string_view name);
std::string jsxAttributeName(std::string_view name);
std::string jsxAttributeValue(std::string_view value);
std::string jsxText(std::string_view text);
std::string camelCased(std::string_view text, std::string_view separators);
std::vector<std::string> styleDeclarations(std::string_view css);
std::string styleKey(std::string_view property);

}  // namespace HTMLToJSX

}  // namespace tinkerdesk
