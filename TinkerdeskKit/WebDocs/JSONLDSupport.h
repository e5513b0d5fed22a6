#pragma once
// What the JSON-LD and meta-tag engines take from the CSS design generators:
// the one error type of the web tools, number text at a fixed number of
// places and the CSS colour test. The generators own these; where their
// header is not part of the tree yet, stand-ins of the same shape and meaning
// keep these engines building on their own, and give way to the real ones as
// soon as the header is there.

#include <optional>
#include <string>
#include <string_view>

#if __has_include("TinkerdeskKit/CSS/WebCSS.h")
#include "TinkerdeskKit/CSS/WebCSS.h"
#define TINKERDESK_WEBDOCS_HAS_WEBCSS 1
#else
#include <utility>
#define TINKERDESK_WEBDOCS_HAS_WEBCSS 0
#endif

namespace tinkerdesk {

#if !TINKERDESK_WEBDOCS_HAS_WEBCSS
// The error of the web tools' readers: one complete sentence for the user.
struct WebPackError {
    std::string message;
    WebPackError() = default;
    explicit WebPackError(std::string text) : message(std::move(text)) {}
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const WebPackError&, const WebPackError&) = default;
};
#endif

namespace WebDocsSupport {

// At most `places` decimals, halves away from zero, no trailing zeros,
// never "-0"; non-finite values give "0".
std::string fmt(double value, int places);

// Whether the text is "transparent" or a colour the colour reader takes.
bool isCSSColor(std::string_view text);

// The text without leading and trailing blanks: the space separators and
// the tab, but no line break.
std::string_view trimBlanks(std::string_view text) noexcept;

}  // namespace WebDocsSupport

}  // namespace tinkerdesk
