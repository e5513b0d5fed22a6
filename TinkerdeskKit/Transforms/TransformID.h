#pragma once
// The closed vocabulary of text transforms: every step of a pipeline or
// recipe, every "run" link and every command-line verb names one of these.
// A transform's raw value is persisted (recipe files, settings archives,
// links), so the identifiers are written and compared exactly as they stand
// in the table of TransformID.cpp and must never change.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// Declaration order is the picker order within each group, the order in which
// the groups first appear, and the document order (tie-break) of the
// transform search.
enum class TransformID : unsigned char {
    jsonPretty, jsonMinify, jsonSortKeys, jsonPath, jsonToYAML, yamlToJSON, jsonToSwift, jsonToTypeScript,
    jsonToCSV, csvToJSON, base64Encode, base64Decode, base64URLEncode, urlEncode, urlDecode, htmlEncode,
    htmlDecode, escapeBackslash, unescapeBackslash, escapeUnicode, hexEncode, hexDecode, gzipBase64, gunzipBase64,
    jwtPayload, jwtHeader, md5, sha1, sha256, sha512, camel, snake,
    kebab, constant, pascal, title, upper, lower, sortLines, sortLinesDescending,
    dedupeLines, reverseLines, trimLines, removeEmptyLines, numberLines, sqlFormat, sqlMinify, xmlFormat,
    xmlMinify, htmlBeautify, htmlMinify, cssBeautify, cssMinify, jsBeautify, jsMinify, markdownToHTML,
    curlToSwift, curlToFetch, curlToPython, timestampToISO, certificateReport, removeInvisibles, regexReplace,
    regexExtract, replaceText, prefixLines, regexList, linesNotInList, linesInList, slugify, rot13,
    reverseText, cleanWhitespace, stripPunctuation, unwrapText, textToMorse, xmlToJSON, jsonToXML, tomlToJSON,
    jsonToTOML, jsonToTOON, htmlToMarkdown, csvToMarkdownTable, phpUnserialize, jsonFlatten, jsonLinesToArray,
    base32Encode, base32Decode, base58Encode, base58Decode, punycodeEncode, punycodeDecode, jq, script,
};

inline constexpr std::size_t transformCount = 94;
inline constexpr std::size_t transformGroupCount = 10;

// Everything the catalogue knows of one transform; all constant.
struct TransformRow {
    TransformID value;
    std::string_view rawValue;  // the persisted identifier, also the id in lists
    std::string_view title;     // pickers, step lists and summaries
    std::string_view group;     // one of transformGroups()
    // The label of the first (second) argument field; nothing when the
    // transform takes no such argument.
    std::optional<std::string_view> argumentLabel;
    std::optional<std::string_view> argument2Label;
    // The first argument of a new step that is given none; mostly empty.
    std::string_view defaultArgument;
    Tool tool;  // the tool whose screen offers the transform
    // The input is a credential (a token); callers keep it out of history and logs.
    bool handlesSecrets;
    // The output contains text the user typed as an argument, so a link that
    // names the transform must not silently replace the clipboard with it.
    bool insertsArgumentText;
    // The command-line verb: lower-case kebab case, unique, at most 18 characters.
    std::string_view cliName;
};

// All transforms in declaration order (94 entries).
std::span<const TransformID> allTransforms() noexcept;
// The catalogue row of a transform.
const TransformRow& info(TransformID transform) noexcept;
// The position of a transform in declaration order (0-93).
inline constexpr std::size_t catalogIndex(TransformID transform) noexcept {
    return static_cast<std::size_t>(transform);
}

inline std::string_view rawValue(TransformID transform) noexcept { return info(transform).rawValue; }
// Exact, case-sensitive match against the 94 raw values; nothing for any
// other text.
std::optional<TransformID> transformFromRawValue(std::string_view text) noexcept;
// The forgiving lookup of links, the command line and the quick panel:
// lower-cased and reduced to its letters, marks and digits, the name is
// compared with each raw value reduced alike, then with each title, in
// declaration order; nothing when it reduces to nothing or matches none.
// (Defined with the link parser; URLCommand::transform is the same function.)
std::optional<TransformID> transformMatching(std::string_view name);

inline std::string_view title(TransformID transform) noexcept { return info(transform).title; }
inline std::string_view group(TransformID transform) noexcept { return info(transform).group; }
inline std::optional<std::string_view> argumentLabel(TransformID transform) noexcept {
    return info(transform).argumentLabel;
}
inline std::optional<std::string_view> argument2Label(TransformID transform) noexcept {
    return info(transform).argument2Label;
}
inline std::string_view defaultArgument(TransformID transform) noexcept { return info(transform).defaultArgument; }
inline std::string_view cliName(TransformID transform) noexcept { return info(transform).cliName; }
// The transform a command-line word names: its command-line name in any
// letter case, else whatever transformMatching finds for the word as given
// (so "jsonPretty" and "Format JSON" run json-format too).
std::optional<TransformID> transformFromCLIName(std::string_view name);
inline Tool tool(TransformID transform) noexcept { return info(transform).tool; }
inline bool handlesSecrets(TransformID transform) noexcept { return info(transform).handlesSecrets; }
inline bool insertsArgumentText(TransformID transform) noexcept { return info(transform).insertsArgumentText; }
// Whether the transform can run on its input alone: exactly the transforms
// without an argument field.
inline bool runsWithoutArgument(TransformID transform) noexcept {
    return !info(transform).argumentLabel.has_value();
}

// The picker groups, each once, in the order they first occur along
// allTransforms(): "JSON & Data", "Encode & Decode", "Hash", "Case", "Lines",
// "Format Code", "Convert", "Find & Replace", "Text", "Scripts".
std::span<const std::string_view> transformGroups() noexcept;
// The transforms of one group in declaration order; empty for a name that is
// no group.
std::span<const TransformID> transforms(std::string_view group);

}  // namespace tinkerdesk
