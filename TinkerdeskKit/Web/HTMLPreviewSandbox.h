#pragma once
// How untrusted HTML stays offline while it is previewed: a content rule list
// that lets the web engine load only about:, data: and blob: addresses, and a
// content security policy written into the page itself, which holds even
// where no rule list could be compiled.

#include <string>
#include <string_view>

namespace tinkerdesk::HTMLPreviewSandbox {

inline constexpr std::string_view ruleListIdentifier = "app.vantrell.tinkerdesk.preview.offline.v1";

// Four rules evaluated in order: block every load, then let about:, data:
// and blob: addresses through again.
inline constexpr std::string_view blockRemoteRuleList =
    R"([{"trigger":{"url-filter":".*"},"action":{"type":"block"}},)"
    R"({"trigger":{"url-filter":"^about:"},"action":{"type":"ignore-previous-rules"}},)"
    R"({"trigger":{"url-filter":"^data:"},"action":{"type":"ignore-previous-rules"}},)"
    R"({"trigger":{"url-filter":"^blob:"},"action":{"type":"ignore-previous-rules"}}])";

// Connections and frames fall back to default-src 'none'.
inline constexpr std::string_view contentSecurityPolicy =
    "default-src 'none'; img-src data: blob:; media-src data: blob:; font-src data:; "
    "style-src 'unsafe-inline' data:; script-src 'unsafe-inline'";

// The two meta elements put at the top of an offline page.
inline constexpr std::string_view offlineHead =
    "<meta http-equiv=\"Content-Security-Policy\" content=\""
    "default-src 'none'; img-src data: blob:; media-src data: blob:; font-src data:; "
    "style-src 'unsafe-inline' data:; script-src 'unsafe-inline'"
    "\"><meta http-equiv=\"x-dns-prefetch-control\" content=\"off\">";

// The HTML with the offline head right after its document type declaration,
// or in front of everything when it has none. Nothing else is changed.
std::string offlineDocument(std::string_view html);

}  // namespace tinkerdesk::HTMLPreviewSandbox
