#pragma once
// The search and social-sharing facts of a web page: the model the meta-tag
// tool edits, the writer of its block of <head> tags, a forgiving reader of
// those tags from a pasted page, the checks of what is missing or doubtful,
// and the small texts the search-result and social-card previews show.
// Pure functions over plain values, callable from any thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/WebDocs/JSONLDSupport.h"

namespace tinkerdesk {

struct MetaTagsModel {
    std::string title;
    std::string description;
    std::string url;  // canonical page address
    std::string image;  // share image address
    std::string imageAlt;
    std::string siteName;
    std::string twitterHandle;  // any form normalizedHandle accepts
    std::string themeColor;  // a CSS colour
    std::string ogType = "website";
    bool largeImageCard = true;  // "summary_large_image" rather than "summary"
    bool index = true;
    bool follow = true;
    std::string locale;

    // Every field at its default.
    bool isEmpty() const;
    // The example the tool catalogue shows.
    static const MetaTagsModel& sample();

    friend bool operator==(const MetaTagsModel&, const MetaTagsModel&) = default;
};

struct MetaTagsIssue {
    enum class Severity : std::uint8_t { error, warning, info };

    Severity severity = Severity::error;
    std::string field;  // "Title", "Description", "URL", "Image", "Image Alt", "Twitter", "Theme Color", "Robots"
    std::string message;

    // "error", "warning", "info".
    static std::string_view rawValue(Severity severity) noexcept;
    static std::optional<Severity> severityFromRawValue(std::string_view text) noexcept;
    // The field immediately followed by the message.
    std::string id() const { return field + message; }

    friend bool operator==(const MetaTagsIssue&, const MetaTagsIssue&) = default;
};

namespace MetaTagsGenerator {

// The largest page the reader takes, in UTF-8 bytes.
inline constexpr std::int64_t inputLimit = 5'000'000;
// Display lengths, in characters, that search results usually show.
inline constexpr std::size_t titleLimit = 60;
inline constexpr std::size_t descriptionLimit = 160;

// One scanned tag of a page.
struct Tag {
    std::string name;  // "title", "meta" or "link"
    std::map<std::string, std::string> attrs;  // names lower-cased, values decoded; the last of a name wins
    std::string text;  // the title's trimmed, decoded text; empty for the others
    friend bool operator==(const Tag&, const Tag&) = default;
};

// --- Writer ------------------------------------------------------------------

// The <head> tag block of a model: title, description, canonical link,
// robots and theme colour, then Open Graph, then Twitter Cards; lines joined
// by line feeds, none after the last.
std::string html(const MetaTagsModel& model);
// "@" and the account, from a bare name, a handle or a profile address;
// empty when nothing is left.
std::string normalizedHandle(std::string_view handle);
// "&", the double quote, "<" and ">" as character references.
std::string escapeAttribute(std::string_view text);

// --- Reader ------------------------------------------------------------------

// The model of a pasted page's title element, meta tags and canonical link.
Expected<MetaTagsModel, WebPackError> parse(std::string_view text);
// The title, meta and link tags in document order; comments, scripts and
// styles are skipped.
std::vector<Tag> scanTags(std::string_view text);
// Numeric character references and a few named ones decoded.
std::string decodeEntities(std::string_view text);

// --- Checks and previews -------------------------------------------------------

// What is missing or doubtful, in a fixed order; empty when all is well.
std::vector<MetaTagsIssue> issues(const MetaTagsModel& model);
// The address line of a search result: host and up to three path pieces
// joined by " › "; the text itself when it is no address with a host.
std::string breadcrumb(std::string_view url);
// The host without a leading "www.", or empty.
std::string host(std::string_view url);
// The trimmed text within limit characters, cut at a word where that keeps
// more than half of it, with "…" after the cut.
std::string truncate(std::string_view text, std::size_t limit);
// An http or https address with a host.
bool isAbsoluteURL(std::string_view url);

}  // namespace MetaTagsGenerator

}  // namespace tinkerdesk
