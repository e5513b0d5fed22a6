// The meta-tag checks and the small texts of the search-result and
// social-card previews.

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/MessageQuote.h"
#include "TinkerdeskKit/Web/URL.h"
#include "TinkerdeskKit/Web/URLTool.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

namespace tinkerdesk::MetaTagsGenerator {

namespace {

using Severity = MetaTagsIssue::Severity;

// Shared by the address check and both previews, so that they agree on ignoring blanks around a
// pasted address.
std::optional<URL> parsedURL(std::string_view text) { return URL::parse(Unicode::trimmedHorizontal(text)); }

// Returns a view into its argument, so the callers copy the result into a string within the same
// expression.
std::string_view withoutWWW(std::string_view host) noexcept {
    if (host.starts_with("www.")) host.remove_prefix(4);
    return host;
}

std::string count(std::size_t n) { return std::to_string(n); }

// "@" and one to fifteen ASCII letters, digits or underscores.
bool isValidHandle(std::string_view handle) noexcept {
    // The limits include the "@": 2 to 16 bytes are one to fifteen characters. Bytes equal
    // characters for every handle that passes, since the loop refuses anything outside ASCII.
    if (handle.size() < 2 || handle.size() > 16 || handle.front() != '@') return false;
    for (const char c : handle.substr(1)) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Takes a whole character as text, not a char, because the two dashes are several bytes long in
// UTF-8.
bool isTruncationTrim(std::string_view character) noexcept {
    return character == " " || character == "," || character == "." || character == ";" || character == ":" ||
           character == "\u2013" || character == "\u2014" || character == "-";
}

}  // namespace

bool isAbsoluteURL(std::string_view url) {
    const std::optional<URL> parsed = parsedURL(url);
    if (!parsed) return false;
    const std::string scheme = Unicode::lowercased(parsed->scheme());
    return (scheme == "http" || scheme == "https") && parsed->host() && !parsed->host()->empty();
}

// Each field adds its own findings independently of the others. Lengths are measured in characters
// after trimming, so outer blanks and multi-byte letters don't distort them.
std::vector<MetaTagsIssue> issues(const MetaTagsModel& model) {
    std::vector<MetaTagsIssue> out;
    auto add = [&](Severity severity, std::string_view field, std::string message) {
        out.push_back({severity, std::string(field), std::move(message)});
    };

    const std::string_view title = Unicode::trimmed(model.title);
    if (title.empty()) {
        add(Severity::error, "Title", "Missing — search engines and social cards need a title.");
    } else if (const std::size_t n = Unicode::characterCount(title); n > titleLimit) {
        add(Severity::warning, "Title",
            count(n) + " characters — Google usually shows about " + count(titleLimit) + ".");
    } else if (n <= 9) {
        add(Severity::info, "Title", "Very short (" + count(n) + " characters).");
    }

    const std::string_view description = Unicode::trimmed(model.description);
    if (description.empty()) {
        add(Severity::warning, "Description", "Missing — Google will pick a snippet from the page.");
    } else if (const std::size_t n = Unicode::characterCount(description); n > descriptionLimit) {
        add(Severity::warning, "Description",
            count(n) + " characters — snippets are cut near " + count(descriptionLimit) + ".");
    } else if (n < 50) {
        add(Severity::info, "Description", "Short (" + count(n) + " characters) — 50–160 works best.");
    }

    // Emptiness is tested without trimming, so an address made only of blanks counts as given and
    // is reported as not absolute.
    if (model.url.empty()) {
        add(Severity::info, "URL", "No canonical URL.");
    } else if (!isAbsoluteURL(model.url)) {
        add(Severity::error, "URL", "Canonical and og:url must be absolute (https://…).");
    }

    if (model.image.empty()) {
        add(Severity::warning, "Image", "No og:image — shares show a plain link (1200×630 recommended).");
    } else {
        if (!isAbsoluteURL(model.image))
            add(Severity::error, "Image", "og:image must be an absolute URL; crawlers don't resolve relative paths.");
        // Alt text is asked for only when there is an image, and even if the image's address was
        // just found wanting.
        if (model.imageAlt.empty()) add(Severity::info, "Image Alt", "Add alt text for screen readers.");
    }

    // The handle is brought to its "@" form first, so a bare name or a profile address is judged
    // by the account it yields. An empty result means no handle was given and raises nothing.
    const std::string handle = normalizedHandle(model.twitterHandle);
    if (!handle.empty() && !isValidHandle(handle))
        add(Severity::warning, "Twitter", "“" + MessageQuote::excerpt(handle) + "” isn't a valid handle (letters, digits, _; up to 15).");

    if (!model.themeColor.empty() && !WebDocsSupport::isCSSColor(model.themeColor))
        add(Severity::warning, "Theme Color", "“" + MessageQuote::excerpt(model.themeColor) + "” isn't a CSS colour.");

    if (!model.index) add(Severity::info, "Robots", "noindex — this page won't appear in search results.");
    return out;
}

std::string breadcrumb(std::string_view url) {
    const std::optional<URL> parsed = parsedURL(url);
    if (!parsed || !parsed->host() || parsed->host()->empty()) return std::string(url);
    std::string out(withoutWWW(*parsed->host()));
    // Escapes are decoded for display before the path is split, so an escaped slash also separates
    // pieces. If decoding fails, the path is shown as it stands.
    const auto decoded = URLTool::decode(parsed->path());
    const std::string path = decoded ? *decoded : parsed->path();
    std::size_t pieces = 0;
    std::size_t start = 0;
    // Empty pieces are skipped and don't count towards the three: "/docs//api/v2/x" gives docs,
    // api and v2. A start equal to the size is allowed; it occurs after a final slash and adds
    // nothing.
    while (start <= path.size() && pieces < 3) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) {
            out += " › ";
            out += path.substr(start, end - start);
            ++pieces;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// Gives an empty text when there is no host, where breadcrumb gives back its input.
std::string host(std::string_view url) {
    const std::optional<URL> parsed = parsedURL(url);
    if (!parsed || !parsed->host() || parsed->host()->empty()) return {};
    return std::string(withoutWWW(*parsed->host()));
}

// Works on whole characters, so a cut never splits a multi-byte one. The "…" comes on top of the
// limit, so a cut text can be limit + 1 characters long.
std::string truncate(std::string_view text, std::size_t limit) {
    const std::string_view trimmed = Unicode::trimmed(text);
    std::vector<std::string_view> characters = Unicode::characters(trimmed);
    if (limit >= characters.size()) return std::string(trimmed);
    characters.resize(limit);
    // Only the last space within the limit is considered. "The quick brown fox" at 12 is first cut
    // to "The quick br"; the space at index 9 is beyond 6, giving "The quick…". With the space at
    // index 1, as in "A supercalifragilistic", the cut stays inside the word: "A supercalif…".
    for (std::size_t k = characters.size(); k-- > 0;) {
        if (characters[k] == " ") {
            if (k > limit / 2) characters.resize(k);
            break;
        }
    }
    // Spaces, dashes and punctuation next to the cut would look odd before the "…", so they are
    // dropped, and likewise at the start. With a limit of 0 nothing is left and the result is "…"
    // alone.
    std::size_t first = 0;
    std::size_t last = characters.size();
    while (first < last && isTruncationTrim(characters[first])) ++first;
    while (last > first && isTruncationTrim(characters[last - 1])) --last;
    std::string out;
    for (std::size_t k = first; k < last; ++k) out += characters[k];
    out += "…";
    return out;
}

}  // namespace tinkerdesk::MetaTagsGenerator
