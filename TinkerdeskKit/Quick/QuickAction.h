#pragma once
// The quick panel's actions and its one-screen answer: which tool produced
// it, a heading, the output text, a few labelled facts and possibly a message
// saying what went wrong.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Catalog/QuickDetail.h"
#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

// In panel order. The raw value is the display title, which is also the id;
// `auto` is a keyword here, so that case is autoDetect.
enum class QuickAction : std::uint8_t {
    autoDetect, jsonPretty, jsonMinify, base64Encode, base64Decode, urlEncode, urlDecode, htmlEncode, htmlDecode,
    sha256, md5, camel, snake, kebab, constant, title, upper, lower, sortLines, dedupeLines, reverseLines,
    trimLines, yamlToJSON, jsonToYAML, jsonToSwift, jsonToTypeScript,
};

inline constexpr std::size_t quickActionCount = 26;

// All actions in panel order.
std::span<const QuickAction> allQuickActions() noexcept;
// "Format JSON", "Auto-detect"…
std::string_view rawValue(QuickAction action) noexcept;
inline std::string_view id(QuickAction action) noexcept { return rawValue(action); }
// Exactly one of the 26 titles; case names ("jsonPretty") are not titles.
std::optional<QuickAction> quickActionFromRawValue(std::string_view title) noexcept;
// The tool the panel can open the input in; auto-detect has none of its own.
std::optional<Tool> tool(QuickAction action) noexcept;

struct QuickResult {
    Tool tool = Tool::json;            // the tool that made it, which the panel can open
    std::string title;                 // the heading
    std::string output;                // may be empty, for example when error is set
    std::vector<QuickDetail> details;  // in display order, often none
    std::optional<std::string> error;  // a user-facing message

    friend bool operator==(const QuickResult&, const QuickResult&) = default;
};

}  // namespace tinkerdesk
