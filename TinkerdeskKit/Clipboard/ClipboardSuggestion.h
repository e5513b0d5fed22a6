#pragma once
// What the clipboard looks like, as the older clipboard model names it: one
// of thirteen kinds, the tool that opens it and the (trimmed) text. The
// detector's richer Detection maps onto it for the callers that still speak
// this model.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"

namespace tinkerdesk {

struct ClipboardSuggestion {
    // Raw value = case name.
    enum class Kind : std::uint8_t {
        jwt, json, unixTimestamp, dateString, url, percentEncoded, base64, hexNumber, binaryNumber, color, cron,
        htmlEntities, yaml,
    };

    Kind kind = Kind::json;
    Tool tool = Tool::json;
    std::string text;

    // The kind's noun phrase ("a JWT").
    std::string_view description() const noexcept;
    // "Clipboard looks like <description> — open <tool title>".
    std::string message() const;

    // Texts compare under canonical equivalence, like every text the user gave.
    friend bool operator==(const ClipboardSuggestion& a, const ClipboardSuggestion& b);
};

inline constexpr std::size_t clipboardSuggestionKindCount = 13;

std::string_view rawValue(ClipboardSuggestion::Kind kind) noexcept;
std::optional<ClipboardSuggestion::Kind> clipboardSuggestionKindFromRawValue(std::string_view text) noexcept;
// The thirteen kinds in declaration order.
std::span<const ClipboardSuggestion::Kind> allClipboardSuggestionKinds() noexcept;
// The noun phrase that follows "Detected " in quick-action titles ("a JWT",
// "URL-encoded text").
std::string_view phrase(ClipboardSuggestion::Kind kind) noexcept;
// The tool that opens a text of the kind.
Tool toolFor(ClipboardSuggestion::Kind kind) noexcept;

}  // namespace tinkerdesk
