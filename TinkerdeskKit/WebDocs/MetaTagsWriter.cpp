// The meta-tag model, its example and the writer of the <head> tag block.

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

namespace tinkerdesk {

namespace {

// Consumes a case-insensitive ASCII prefix.
bool consume(std::string_view& text, std::string_view lowerPrefix) noexcept {
    // On a mismatch the text is left untouched, so a caller can ignore the result for an optional
    // part.
    if (!ASCII::startsWithIgnoringCase(text, lowerPrefix)) return false;
    text.remove_prefix(lowerPrefix.size());
    return true;
}

// "http(s)://(www.)twitter.com/" or the same with x.com, at the very start.
std::string_view withoutProfilePrefix(std::string_view text) noexcept {
    std::string_view rest = text;
    if (!consume(rest, "http")) return text;
    consume(rest, "s");
    if (!consume(rest, "://")) return text;
    consume(rest, "www.");
    if (!consume(rest, "twitter.com/") && !consume(rest, "x.com/")) return text;
    return rest;
}

// The key goes in unescaped and must be plain attribute text; callers pass literals. The value is
// escaped here, so it must arrive raw or its ampersands are escaped twice.
std::string nameLine(std::string_view key, std::string_view value) {
    return "<meta name=\"" + std::string(key) + "\" content=\"" + MetaTagsGenerator::escapeAttribute(value) + "\">";
}

std::string propertyLine(std::string_view key, std::string_view value) {
    return "<meta property=\"" + std::string(key) + "\" content=\"" + MetaTagsGenerator::escapeAttribute(value) +
           "\">";
}

}  // namespace

// Compares with a default-built model, so what counts as unset is a field's default and not the
// empty string.
bool MetaTagsModel::isEmpty() const { return *this == MetaTagsModel(); }

const MetaTagsModel& MetaTagsModel::sample() {
    // Built on the first call, once even when threads race for it, and the reference stays valid
    // until the program ends.
    static const MetaTagsModel model = [] {
        MetaTagsModel m;
        m.title = "Tinkerdesk — Offline Developer Tools for Linux";
        m.description =
            "122 fast, private developer utilities: JSON, JWT, regex, colours, CSS builders and more. Everything "
            "runs locally.";
        m.url = "https://tinkerdesk.app/";
        m.image = "https://tinkerdesk.app/og.png";
        m.imageAlt = "Tinkerdesk app window";
        m.siteName = "Tinkerdesk";
        m.twitterHandle = "@tinkerdesk";
        m.themeColor = "#3B82F6";
        return m;
    }();
    return model;
}

std::string_view MetaTagsIssue::rawValue(Severity severity) noexcept {
    switch (severity) {
        case Severity::error: return "error";
        case Severity::warning: return "warning";
        case Severity::info: return "info";
    }
    // Reached only when the enum holds a value outside its named ones; the function still has to
    // return a string.
    return "error";
}

std::optional<MetaTagsIssue::Severity> MetaTagsIssue::severityFromRawValue(std::string_view text) noexcept {
    // Searches through rawValue(), so the two directions cannot disagree. A new severity has to be
    // added to this list as well. The match is exact, including case.
    for (const Severity s : {Severity::error, Severity::warning, Severity::info})
        if (rawValue(s) == text) return s;
    return std::nullopt;
}

namespace MetaTagsGenerator {

// Works byte by byte, which suits UTF-8 because these four characters never occur inside a longer
// sequence. Apostrophes stay, since the values are written between double quotes. decodeEntities()
// reverses all four replacements.
std::string escapeAttribute(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string normalizedHandle(std::string_view handle) {
    std::string_view text = withoutProfilePrefix(Unicode::trimmedHorizontal(handle));
    while (!text.empty() && text.front() == '/') text.remove_prefix(1);
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    if (text.empty()) return {};
    if (text.front() == '@') return std::string(text);
    return "@" + std::string(text);
}

std::string html(const MetaTagsModel& model) {
    // These are views into the model's strings and must not outlive it.
    const std::string_view title = Unicode::trimmed(model.title);
    const std::string_view description = Unicode::trimmed(model.description);
    const std::string_view url = Unicode::trimmedHorizontal(model.url);
    std::vector<std::string> lines;
    // Values that are blank after trimming produce no line, so unset fields leave no empty tags.
    auto name = [&](std::string_view key, std::string_view value) {
        const std::string_view v = Unicode::trimmed(value);
        if (!v.empty()) lines.push_back(nameLine(key, v));
    };
    auto property = [&](std::string_view key, std::string_view value) {
        const std::string_view v = Unicode::trimmed(value);
        if (!v.empty()) lines.push_back(propertyLine(key, v));
    };

    lines.emplace_back("<!-- Primary -->");
    if (!title.empty()) lines.push_back("<title>" + escapeAttribute(title) + "</title>");
    name("title", title);
    name("description", description);
    if (!url.empty()) lines.push_back("<link rel=\"canonical\" href=\"" + escapeAttribute(url) + "\">");
    // Written even for an otherwise empty model. The comma and space are separators that parse()
    // splits on, so both flags survive a round trip.
    lines.push_back(nameLine("robots", std::string(model.index ? "index" : "noindex") + ", " +
                                           (model.follow ? "follow" : "nofollow")));
    name("theme-color", model.themeColor);
    // An empty entry becomes the blank line between two groups once the lines are joined.
    lines.emplace_back();
    lines.emplace_back("<!-- Open Graph -->");
    property("og:type", model.ogType);
    property("og:url", url);
    property("og:title", title);
    property("og:description", description);
    property("og:image", model.image);
    property("og:image:alt", model.imageAlt);
    property("og:site_name", model.siteName);
    property("og:locale", model.locale);
    lines.emplace_back();
    lines.emplace_back("<!-- Twitter -->");
    lines.push_back(nameLine("twitter:card", model.largeImageCard ? "summary_large_image" : "summary"));
    // The temporary handle lives until this statement ends, and name() has copied it into a line
    // by then.
    name("twitter:site", normalizedHandle(model.twitterHandle));
    name("twitter:title", title);
    name("twitter:description", description);
    name("twitter:image", model.image);
    name("twitter:image:alt", model.imageAlt);

    std::string out;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Line breaks go between lines only, so the block has no trailing one.
        if (k > 0) out += '\n';
        out += lines[k];
    }
    return out;
}

}  // namespace MetaTagsGenerator

}  // namespace tinkerdesk
