#pragma once
// What a piece of text looks like and which tool should open it. The
// detector ranks Detection values best first; previews, links, the command
// line, the clipboard strip and the instant transforms consume them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Clipboard/ClipboardSuggestion.h"

namespace tinkerdesk {

// The kinds of content the detector names. Raw value = case name, stable and
// stored; the declaration order is part of the contract (the instant
// transforms dispatch on it).
enum class DetectionKind : std::uint8_t {
    certificate, curl, jwt, base64Image, gzip, json, jsonTable, color, cron, unixTimestamp, hexNumber,
    binaryNumber, url, xml, htmlDocument, permissions, percentEncoded, dateString, sql, invisibles, base64,
    hexText, htmlEntities, yaml, csv, escaped, css, javascript, markdown, plainNumber, uniqueID, qrImage, toml,
    ini, plist, phpSerialized, phpArray, dotenv, toon, queryString, ndjson, jsonString, bcrypt, otpauth,
    opensslEncrypted, cidr, punycode, userAgent, isoDuration, semver, romanNumeral, dataSize, morse, binaryText,
    cssGradient, cubicBezier, boxShadow, jsonLD, svg,
};

inline constexpr std::size_t detectionKindCount = 59;

std::string_view rawValue(DetectionKind kind) noexcept;
// Exact, case-sensitive match against the 59 raw values.
std::optional<DetectionKind> detectionKindFromRawValue(std::string_view text) noexcept;
std::span<const DetectionKind> allDetectionKinds() noexcept;
// The short noun phrase shown in pills, menus and command-line output.
std::string_view label(DetectionKind kind) noexcept;
// The same-named kind of the older clipboard model, for the 13 kinds it knows.
std::optional<ClipboardSuggestion::Kind> legacy(DetectionKind kind) noexcept;

struct Detection {
    DetectionKind kind = DetectionKind::json;
    Tool tool = Tool::json;
    double confidence = 0;  // 0…1, fixed per rule; higher is surer
    std::string reason;     // one line for the user, naming the evidence
    std::string text;       // the examined text, trimmed at both ends

    Detection() = default;
    Detection(DetectionKind kind, Tool tool, double confidence, std::string reason, std::string text)
        : kind(kind), tool(tool), confidence(confidence), reason(std::move(reason)), text(std::move(text)) {}

    // "<kind>-<tool>": list rows key on it, so detections that differ only in
    // confidence or reason share one.
    std::string id() const;
    // The older clipboard model's view (legacy kind, tool, text) for the kinds
    // it knows; reason and confidence do not carry over.
    std::optional<ClipboardSuggestion> suggestion() const;

    // All five fields equal: confidences as floating-point numbers (a NaN
    // never equals itself), texts under canonical equivalence.
    friend bool operator==(const Detection& a, const Detection& b);
};

}  // namespace tinkerdesk
