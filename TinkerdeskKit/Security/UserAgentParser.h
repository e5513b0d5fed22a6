#pragma once
// User-Agent header values to what they claim: browser, rendering engine,
// operating system, device type, vendor and model, and whether the client is
// a bot (crawler, link previewer, monitor) or a plain HTTP client (curl, a
// language's HTTP library). The rules are our own, written as token tables
// in the source; no external database is read.
//
// What a row holds:
// - browser and browserVersion: the product the user runs ("Chrome" and
//   "124.0.0.0", "Mobile Safari" and "17.4", "Edge", "Samsung Internet",
//   in-app browsers such as "Facebook"); for a bot or HTTP client its own
//   name and version ("Googlebot" "2.1", "curl" "8.4.0").
// - engine and engineVersion: "Blink" (with the Chrome version it reports),
//   "WebKit" (every iOS browser, whatever its brand), "Gecko" (its rv:),
//   "EdgeHTML", "Trident", "Presto", "KHTML", "Goanna".
// - os and osVersion: "Windows" ("10" for NT 10.0, which Windows 11 sends
//   too), "macOS" ("10.15.7"), "iOS" or "iPadOS", "Android", "ChromeOS",
//   "Linux" or its distribution, "HarmonyOS", the TV and console systems.
// - deviceType: "Desktop", "Mobile", "Tablet", "TV", "Console", "XR",
//   "e-Reader", "Wearable", "Bot", "HTTP Client", or "Unknown" when nothing
//   tells; vendor and model as far as the header names them ("Samsung"
//   "SM-S918B", "Apple" "iPhone"). A bot's claimed phone is not reported as
//   a device.
// Nothing fails: a line nothing recognises still gives a row of defaults.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Support/CancellationToken.h"
#include "TinkerdeskKit/Support/UUID.h"

namespace tinkerdesk {

struct UserAgentInfo {
    UUID id;          // new per parse
    std::string raw;  // the parsed line
    std::string browser;
    std::string browserVersion;
    std::string engine;
    std::string engineVersion;
    std::string os;
    std::string osVersion;
    std::string deviceType = "Unknown";
    std::string vendor;
    std::string model;
    bool isBot = false;  // a crawler, previewer, monitor or HTTP client
    std::string botName;

    // Name and version, leaving out whichever is empty, joined with a space.
    std::string browserText() const;
    std::string engineText() const;
    std::string osText() const;
    // Vendor and model the same way.
    std::string deviceText() const;
};

namespace UserAgentParser {

// The most rows one batch gives.
inline constexpr std::size_t maxRows = 10000;

// Every line of the text, trimmed of spaces and tabs, blank ones skipped,
// parsed in order; at most maxRows rows. The token is polled before each
// line; a cancelled batch returns the rows it has.
std::vector<UserAgentInfo> parseBatch(std::string_view text, const CancellationToken* token = nullptr);

// One header value.
UserAgentInfo parse(std::string_view line);

// A header line "Browser\tEngine\tOS\tDevice Type\tVendor\tModel\tBot\tUser-Agent",
// then one line per row ("yes" or "no" for Bot), tabs inside fields made
// spaces, lines joined by line feeds, none after the last.
std::string tsv(const std::vector<UserAgentInfo>& rows);

}  // namespace UserAgentParser

}  // namespace tinkerdesk
