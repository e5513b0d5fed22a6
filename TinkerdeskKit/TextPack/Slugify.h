#pragma once
// Every line of a text as a URL slug ("hello-world") or as a name safe for a
// file on the common desktop file systems, with an ASCII folding of other
// scripts and accented letters shared by both.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Support/EnumTable.h"

namespace tinkerdesk {

enum class SlugStyle : std::uint8_t { url, fileName };

inline constexpr std::array<EnumRow<SlugStyle>, 2> slugStyleTable{{
    {SlugStyle::url, "URL Slug"},
    {SlugStyle::fileName, "File Name"},
}};
inline constexpr std::string_view rawValue(SlugStyle v) noexcept { return enumRawValue(slugStyleTable, v); }
inline constexpr std::optional<SlugStyle> slugStyleFromRawValue(std::string_view t) noexcept {
    return enumFromRawValue(slugStyleTable, t);
}

struct SlugOptions {
    SlugStyle style = SlugStyle::url;
    std::string separator = "-";
    bool lowercase = true;
    bool transliterate = true;
    std::int64_t maxLength = 0;     // 0 or less: no limit
    bool removeStopWords = false;   // URL style
    bool spellSymbols = true;       // URL style: "&" → "and", "@" → "at", ...

    // The keys style, separator, lowercase, transliterate, maxLength,
    // removeStopWords, spellSymbols, in order.
    JSONValue toJSON() const;
    // Nothing unless all seven keys are present with values of their types.
    static std::optional<SlugOptions> fromJSON(const JSONValue& value);

    friend bool operator==(const SlugOptions&, const SlugOptions&) = default;
};

namespace Slugify {

// The longest file name, in UTF-8 bytes and in characters.
inline constexpr std::int64_t maxFileNameLength = 255;

// Each non-blank line (trimmed of spaces and tabs) as a slug or a file name,
// joined with "\n".
std::string apply(std::string_view text, const SlugOptions& options);
std::string slug(std::string_view text, const SlugOptions& options);
// Never empty: "untitled" stands in for a name with nothing left.
std::string fileName(std::string_view text, const SlugOptions& options);
// Other scripts through the Any-Latin transform, then each character folded
// to ASCII where it has an ASCII form (characters without one stay).
std::string transliterate(std::string_view text);

// The replacement of a character from the folding table ("ß" → "ss",
// "Ł" → "L", "—" → "-"), or nothing.
std::optional<std::string_view> transliterationRow(std::string_view character);

}  // namespace Slugify

}  // namespace tinkerdesk

template <>
struct std::hash<tinkerdesk::SlugOptions> {
    std::size_t operator()(const tinkerdesk::SlugOptions& o) const noexcept;
};
