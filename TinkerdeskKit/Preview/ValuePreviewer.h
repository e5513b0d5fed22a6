#pragma once
// The value previewer's model: any text value turned into a card for the
// popover that shows it. A title saying what the value is, a typed body with
// its main rendering (an instant, a colour, an image, pretty JSON, the two
// halves of a token, decoded text, or the value itself), labelled detail rows,
// and the tool that opens it with the text to hand over.
//
// The previewer does not decide what a value is: it asks the detector for
// the five strongest detections and shows the first one whose engine accepts
// the value, then tries a Core Data timestamp, then falls back to plain text.
// Pure functions of their arguments: now and the zone are always passed in,
// nothing is cached, any thread may call them, and neither ever fails.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "TinkerdeskKit/Catalog/QuickDetail.h"
#include "TinkerdeskKit/Catalog/Tool.h"
#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Encoding/Base64ImageTool.h"
#include "TinkerdeskKit/JSON/JSONValue.h"
#include "TinkerdeskKit/Platform/TimeZone.h"
#include "TinkerdeskKit/Support/Bytes.h"
#include "TinkerdeskKit/Timestamp/TimestampTool.h"

namespace tinkerdesk {

struct ValuePreview {
    // An instant with all its renderings.
    struct Date {
        TimestampResult result;
        friend bool operator==(const Date&, const Date&) = default;
    };
    // A colour and its upper-case hexadecimal text.
    struct Color {
        RGBAColor color;
        std::string hex;
        friend bool operator==(const Color&, const Color&) = default;
    };
    // Decoded image bytes and what their leading bytes say.
    struct Image {
        Bytes data;
        ImageInfo info;
        friend bool operator==(const Image&, const Image&) = default;
    };
    // Pretty-printed JSON text.
    struct JSON {
        std::string text;
        friend bool operator==(const JSON&, const JSON&) = default;
    };
    // A token's header and payload as pretty JSON text.
    struct JWT {
        std::string header;
        std::string payload;
        friend bool operator==(const JWT&, const JWT&) = default;
    };
    // Decoded or derived text.
    struct Text {
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };
    // The value itself, unchanged.
    struct Plain {
        std::string text;
        friend bool operator==(const Plain&, const Plain&) = default;
    };
    // In this order.
    using Body = std::variant<Date, Color, Image, JSON, JWT, Text, Plain>;

    std::string title;
    Body body;
    std::vector<QuickDetail> details;  // in display order; may be empty
    std::optional<Tool> tool;          // absent for an empty or white-space value
    std::string toolInput;

    friend bool operator==(const ValuePreview&, const ValuePreview&) = default;
};

namespace ValuePreviewer {

using Instant = std::chrono::system_clock::time_point;

// Values of more UTF-8 bytes than this are shown as plain text, undetected.
inline constexpr std::size_t maxBytes = 2'000'000;

// The card of a value; timeZone is the zone of local renderings.
ValuePreview preview(std::string_view value, Instant now, const TimeZone& timeZone);

// The plain text of a JSON value: a string's own text, a number as written,
// "true", "false", "null", and containers pretty with two-space indentation
// and their keys in document order.
std::string text(const JSONValue& value);

// ("Characters", n), ("Bytes", n) and, for a text of several lines,
// ("Lines", n); a CR LF pair is one character and one line break.
std::vector<QuickDetail> textRows(std::string_view text);

}  // namespace ValuePreviewer

}  // namespace tinkerdesk
