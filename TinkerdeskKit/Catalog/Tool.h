#pragma once
// The closed vocabulary of tools and their sidebar categories. A tool's raw
// identifier is a persisted format (layouts, history, links, badges, archives),
// so the identifiers are written and compared exactly as they stand here.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tinkerdesk {

// Declaration order is the catalogue order: the default sidebar and home grid
// order, the order within each category and the tie-break of every search.
// Positions 0-40 are core tools, 41-121 pack tools.
enum class Tool : unsigned char {
    json, base64, url, jwt, hash, uuid, timestamp, regex,
    numberBase, jsonTypes, jsonPath, yaml, diff, listCompare, html, color,
    textCase, lines, cron, lorem, qrCode, sql, xml, web,
    csv, jsonTable, curl, markdown, stringInspector, escape, certificate, permissions,
    hex, base64Image, password, gzip, pipeline, scripts, htmlPreview, markupToCode,
    jsonPatch, wordCounter, findReplace, linePrefix, splitJoin, whitespace, lineFilter, wordFrequency,
    reverseText, shuffleLines, textBinary, slugify, stripChars, ciphers, morse, textWrap,
    xmlJson, tomlJson, plistJson, iniJson, phpJson, phpSerialize, jsonToon, markdownTable,
    htmlMarkdown, jsonQuery, jsonFlatten, jsonMerge, jsonSchema, jsonSchemaValidate, jsonStringify, jsonMock,
    jsonLines, fakeData, csvColumns, csvDedupe, csvMerge, csvSplit, csvStats, csvToSQL,
    csvValidate, csvPivot, csvSortFilter, cssGradient, boxShadow, flexbox, cssGrid, cubicBezier,
    cssUnits, metaTags, jsonLD, scssFormat, colorShades, imageConvert, imageResize, imageCompress,
    exif, imagePalette, appIcon, svgRaster, placeholderImage, bcrypt, totp, keyPair,
    aes, baseN, punycode, cidr, userAgent, httpStatus, mimeTypes, timezone,
    dateCalc, duration, dataSize, romanNumerals, numberWords, semver, randomPicker, asciiTable,
    gitignore, licenseGen,
};

inline constexpr std::size_t toolCount = 122;
// Positions 0-40 hold the core tools, whose presentation is fixed in tables;
// the pack tools after them are described by their pack's catalogue.
inline constexpr std::size_t coreToolCount = 41;

// Raw value = case name; compared case-sensitively.
std::string_view rawValue(Tool tool) noexcept;
std::optional<Tool> toolFromRawValue(std::string_view text) noexcept;
// All tools in catalogue order.
std::span<const Tool> allTools() noexcept;
// The tool's position in catalogue order (0-121).
inline constexpr std::size_t catalogIndex(Tool tool) noexcept { return static_cast<std::size_t>(tool); }

// Sidebar groups. The raw value is the display title, which is also the id
// and the encoded form.
enum class ToolCategory : unsigned char {
    format, data, csv, convert, encode, text, lines, inspect, numbers, generate, security, network, web, image,
    automate,
};

inline constexpr std::size_t toolCategoryCount = 15;

std::string_view rawValue(ToolCategory category) noexcept;
inline std::string_view title(ToolCategory category) noexcept { return rawValue(category); }
std::optional<ToolCategory> toolCategoryFromRawValue(std::string_view text) noexcept;
std::span<const ToolCategory> allToolCategories() noexcept;
// The symbol image name of the category.
std::string_view symbol(ToolCategory category) noexcept;

// A tool's ready-made input.
struct ToolSample {
    std::string input;
    // The second input (a pattern, a query, the other side); absent differs from empty.
    std::optional<std::string> secondary;
    // The input is in the tool's encoded form, so a two-way tool loads it decoding.
    bool encoded = false;

    ToolSample() = default;
    explicit ToolSample(std::string input, std::optional<std::string> secondary = std::nullopt, bool encoded = false)
        : input(std::move(input)), secondary(std::move(secondary)), encoded(encoded) {}
    friend bool operator==(const ToolSample&, const ToolSample&) = default;
};

// The catalogue entry of a pack tool.
struct ToolPackSpec {
    std::string title;
    std::string subtitle;
    std::string symbol;
    ToolCategory category = ToolCategory::format;
    std::vector<std::string> keywords;  // lower-case search words
    std::vector<std::string> phrases;   // plain-language search phrases (intent phrases)
    std::optional<ToolSample> sample;
    bool hasInput = true;
    friend bool operator==(const ToolPackSpec&, const ToolPackSpec&) = default;
};

// Each pack catalogue answers only for its own pack's tools. The registry asks
// them in this order: Text, Data, JSON, CSV, Web, Image, Security, Misc.
namespace ToolPacks {
std::optional<ToolPackSpec> textPackSpec(Tool tool);
std::optional<ToolPackSpec> dataSpec(Tool tool);
std::optional<ToolPackSpec> jsonPackSpec(Tool tool);
std::optional<ToolPackSpec> csvSpec(Tool tool);
std::optional<ToolPackSpec> webSpec(Tool tool);
std::optional<ToolPackSpec> imageSpec(Tool tool);
std::optional<ToolPackSpec> securitySpec(Tool tool);
std::optional<ToolPackSpec> miscSpec(Tool tool);

// Every tool some pack catalogue describes, in catalogue order (the 81 tools
// from wordCounter to licenseGen). The registry behind it is built once, on
// first use from any thread, by asking the catalogues above in their order.
std::span<const Tool> tools();
}  // namespace ToolPacks

// Presentation and catalogue membership. Core tools read fixed tables, pack
// tools their pack spec; every function is total and never fails.
std::string_view title(Tool tool);
std::string_view subtitle(Tool tool);
std::string_view symbol(Tool tool);
std::span<const std::string> keywords(Tool tool);
// The final category (after the catalogue overrides) and the one before them.
ToolCategory category(Tool tool);
ToolCategory baseCategory(Tool tool);
// The tools of a category in catalogue order.
std::span<const Tool> tools(ToolCategory category);
// The simple filter of tool lists as the user types: the query, trimmed of
// horizontal white space (never of line breaks) and lower-cased, is looked
// for in the lower-cased title, then the lower-cased subtitle, then each
// keyword. An empty query matches every tool.
bool matches(Tool tool, std::string_view search);
// The tools that match the query, in catalogue order.
std::vector<Tool> toolsFiltered(std::string_view query);
// 1-9 for the first nine tools, nothing for the rest.
std::optional<int> shortcutNumber(Tool tool) noexcept;
std::optional<Tool> toolForShortcut(int number) noexcept;
// Plain-language phrases that describe what a user wants of the tool.
std::span<const std::string> intentPhrases(Tool tool);
// The pack spec of a pack tool; nothing for a core tool.
const ToolPackSpec* packSpec(Tool tool);
bool isPackTool(Tool tool);
std::optional<ToolSample> sample(Tool tool);

}  // namespace tinkerdesk
