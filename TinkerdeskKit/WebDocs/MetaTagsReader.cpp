// The meta-tag reader: a forgiving scanner over a pasted page that looks
// only at title elements, meta tags and link tags, skipping comments,
// scripts and styles, and the model those tags give.

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/CharacterCount.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/WebDocs/MetaTagsGenerator.h"

namespace tinkerdesk::MetaTagsGenerator {

namespace {

// The text as user-perceived characters, addressed by index. Characters
// are compared with ASCII patterns only when they are one byte long: no
// other character lower-cases to the letters of "title", "script" or
// "style", so the comparisons agree with full lower-casing.
//
// An all-ASCII text is read byte by byte, with no table of boundaries. Its
// one cluster of two bytes, CR LF, then counts as two characters, which
// changes nothing the scanner or the decoder can see: both are white space
// and stop every name and unquoted value alike, no pattern the scanner looks
// for holds either, and a reference with a line break inside it is never
// replaced, so the ten-character window for its ";" cannot tell.
class CharacterText {
public:
    // Keeps a view, so the text must outlive this object. For non-ASCII text bounds_[k] is the
    // byte where character k starts, and one more entry marks the end: "aéb" gives 0, 1, 3, 4,
    // hence size 3.
    explicit CharacterText(std::string_view text) : text_(text), ascii_(Unicode::isASCII(text)) {
        if (ascii_) return;
        // A character takes at least one byte, so this is an upper bound and the table never grows
        // while it is filled.
        bounds_.reserve(text.size() + 1);
        bounds_.push_back(0);
        // Plain stretches (characters of one scalar that nothing joins) are
        // split scalar by scalar; each other character goes to a walker
        // started at a boundary, kept while such characters follow one
        // another.
        std::size_t at = 0;
        std::optional<Unicode::Characters> walker;
        std::size_t walkerStart = 0;
        while (at < text.size()) {
            // When no plain stretch starts here, end equals at, the inner loop adds nothing and
            // the walker takes the character.
            const std::size_t end = Unicode::countPlainCharacters(text, at, SIZE_MAX).end;
            while (at < end) {
                // CR LF is one user-perceived character, so the pair gets a single boundary after
                // its second byte.
                at += (text[at] == '\r' && at + 1 < end && text[at + 1] == '\n') ? 2
                                                                                : Unicode::decodeScalar(text, at).length;
                bounds_.push_back(static_cast<std::uint32_t>(at));
            }
            if (at >= text.size()) break;
            // The walker counts from its own start, so walkerStart turns its offset into one in
            // the text. If a plain stretch has moved past the place where it stopped, it is stale
            // and a new one starts here.
            if (!walker || walkerStart + walker->offset() != at) {
                walker.emplace(text.substr(at));
                walkerStart = at;
            }
            if (!walker->next()) break;
            at = walkerStart + walker->offset();
            bounds_.push_back(static_cast<std::uint32_t>(at));
        }
    }

    // The table begins with a 0 before anything else is added, so the subtraction cannot wrap for
    // an empty text.
    std::size_t size() const noexcept { return ascii_ ? text_.size() : bounds_.size() - 1; }
    std::string_view at(std::size_t k) const noexcept { return text_.substr(start(k), start(k + 1) - start(k)); }
    std::string_view range(std::size_t from, std::size_t to) const noexcept {
        return text_.substr(start(from), start(to) - start(from));
    }
    // The length test keeps a character that merely begins with c from matching: "=" joined by a
    // combining accent is several bytes long and does not count as "=".
    bool is(std::size_t k, char c) const noexcept {
        const std::size_t b = start(k);
        return start(k + 1) - b == 1 && text_[b] == c;
    }
    bool isWhitespace(std::size_t k) const {
        const std::size_t b = start(k);
        if (start(k + 1) - b == 1) {
            const char c = text_[b];
            return c == ' ' || (c >= '\t' && c <= '\r');
        }
        return Unicode::isWhitespace(at(k));
    }
    // An underscore or colon is not a name character, so "<my_tag" reads as the element "my" and
    // the scanner takes "_tag" for an attribute.
    bool isNameCharacter(std::size_t k) const {
        const std::size_t b = start(k);
        if (start(k + 1) - b == 1) {
            const char c = text_[b];
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        }
        const std::string_view c = at(k);
        return Unicode::isLetter(c) || Unicode::isNumber(c);
    }
    // Whether the characters from k read the lower-case ASCII pattern,
    // ignoring case.
    bool readsAt(std::size_t k, std::string_view pattern) const noexcept {
        // Checked first because start() must not be asked for a position beyond the table's last
        // entry.
        if (k + pattern.size() > size()) return false;
        for (std::size_t m = 0; m < pattern.size(); ++m) {
            const std::size_t b = start(k + m);
            if (start(k + m + 1) - b != 1 || ASCII::lower(text_[b]) != pattern[m]) return false;
        }
        return true;
    }
    // The first position from k where the pattern reads, or size(). Every
    // pattern looked for starts with a character that has no case.
    std::size_t find(std::size_t k, std::string_view pattern) const noexcept {
        // Jumps from one candidate to the next by the first character and compares the whole
        // pattern only there. The pattern must not be empty.
        for (k = next(k, pattern[0]); k < size(); k = next(k + 1, pattern[0]))
            if (readsAt(k, pattern)) return k;
        return size();
    }
    // The first position from k holding the one-byte character c, or size().
    std::size_t next(std::size_t k, char c) const noexcept {
        if (ascii_) {
            // find() may ask for the position just past the last character. Without this test the
            // length given to memchr would wrap for anything further.
            if (k >= text_.size()) return text_.size();
            const void* found = std::memchr(text_.data() + k, c, text_.size() - k);
            return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
        }
        while (k < size() && !is(k, c)) ++k;
        return k;
    }

private:
    // Also valid for k equal to size(), where it gives the end of the text; at() and range() rely
    // on this for the last character.
    std::size_t start(std::size_t k) const noexcept { return ascii_ ? k : bounds_[k]; }

    std::string_view text_;
    bool ascii_;
    std::vector<std::uint32_t> bounds_;
};

struct NamedEntity {
    std::string_view name;
    std::string_view character;
};

// Matched exactly and with case, so "&AMP;" is left as written.
constexpr std::array<NamedEntity, 10> namedEntities = {{
    {"amp", "&"},
    {"quot", "\""},
    {"apos", "'"},
    {"lt", "<"},
    {"gt", ">"},
    {"nbsp", "\u00A0"},
    {"mdash", "\u2014"},
    {"ndash", "\u2013"},
    {"hellip", "\u2026"},
    {"copy", "\u00A9"},
}};

// An unsigned 32-bit number in the base, with an optional leading "+".
std::optional<std::uint32_t> readNumber(std::string_view text, int base) noexcept {
    // from_chars takes no plus sign, so one is removed here: "+65" reads as 65, while "++65"
    // fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text has to be digits: "12a" gives nothing rather than 12, and a value beyond 32
    // bits is reported as an error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The character a reference between "&" and ";" stands for, or nothing.
std::optional<std::string> referenced(std::string_view reference) {
    if (reference.starts_with("#x") || reference.starts_with("#X") || reference.starts_with("#")) {
        // "#x41" skips two characters and reads 41 in base 16, "#65" skips one and reads base 10;
        // both give 65, the letter "A". A bare "#" or "#x" leaves no digits and gives nothing.
        const bool hex = reference.size() > 1 && (reference[1] == 'x' || reference[1] == 'X');
        const std::optional<std::uint32_t> code = readNumber(reference.substr(hex ? 2 : 1), hex ? 16 : 10);
        // Values past the last Unicode code point, and surrogates, have no UTF-8 form, so such a
        // reference stays as plain text.
        if (!code || *code >= 0x110000 || (*code >= 0xD800 && *code <= 0xDFFF)) return std::nullopt;
        std::string out;
        Unicode::appendUTF8(out, static_cast<char32_t>(*code));
        return out;
    }
    for (const NamedEntity& entity : namedEntities)
        if (entity.name == reference) return std::string(entity.character);
    return std::nullopt;
}

}  // namespace

// One pass from left to right whose output is not read again, so "&amp;lt;" becomes "&lt;" and not
// "<".
std::string decodeEntities(std::string_view text) {
    if (text.find('&') == std::string_view::npos) return std::string(text);
    const CharacterText chars(text);
    const std::size_t n = chars.size();
    std::string out;
    out.reserve(text.size());
    std::size_t k = 0;
    while (k < n) {
        if (!chars.is(k, '&')) {
            out += chars.at(k);
            ++k;
            continue;
        }
        // The value n means that no semicolon was found.
        std::size_t semicolon = n;
        // The semicolon may be at most ten characters after the "&", which leaves room for nine
        // between them: "&#x0000041;" just fits, and one more zero would not. The window also
        // bounds the work for a text full of ampersands.
        for (std::size_t m = k + 1; m < n && m <= k + 10; ++m) {
            if (chars.is(m, ';')) {
                semicolon = m;
                break;
            }
        }
        if (semicolon != n) {
            if (auto replacement = referenced(chars.range(k + 1, semicolon))) {
                out += *replacement;
                k = semicolon + 1;
                continue;
            }
        }
        // An unknown or unclosed reference gives up only its "&" and reading resumes right behind
        // it, so a real reference inside the window is still found: "&x &lt;" becomes "&x <".
        out += '&';
        ++k;
    }
    return out;
}

// Returns the tags in page order. The index i is the next unread character, and every branch
// either moves it forward or ends the scan, so broken markup cannot stall the loop.
std::vector<Tag> scanTags(std::string_view text) {
    std::vector<Tag> tags;
    const CharacterText chars(text);
    const std::size_t n = chars.size();
    auto skipWhitespace = [&](std::size_t& v) {
        while (v < n && chars.isWhitespace(v)) ++v;
    };
    std::size_t i = 0;
    while ((i = chars.next(i, '<')) < n) {
        if (chars.readsAt(i, "<!--")) {
            // The search starts behind the opening four characters, so their dashes cannot also
            // close the comment. A comment left open hides the rest of the page, and the tags
            // found so far are returned.
            const std::size_t j = chars.find(i + 4, "-->");
            if (j == n) break;
            i = j + 3;
            continue;
        }
        std::size_t v = i + 1;
        while (v < n && chars.isNameCharacter(v)) ++v;
        // No name follows in "</p>", "<!doctype" or "a < b", so closing tags and stray signs are
        // passed over here.
        if (v == i + 1) {
            ++i;
            continue;
        }
        Tag tag;
        tag.name = Unicode::lowercased(chars.range(i + 1, v));
        // Each turn reads one attribute with its optional value, until ">" or the end of the text.
        while (v < n && !chars.is(v, '>')) {
            while (v < n && (chars.isWhitespace(v) || chars.is(v, '/'))) ++v;
            const std::size_t nameStart = v;
            while (v < n && !chars.isWhitespace(v) && !chars.is(v, '=') && !chars.is(v, '>') && !chars.is(v, '/')) ++v;
            const std::string_view name = chars.range(nameStart, v);
            skipWhitespace(v);
            // Stays empty for an attribute without "=", which is then stored with an empty value.
            std::string_view value;
            if (v < n && chars.is(v, '=')) {
                ++v;
                skipWhitespace(v);
                // Inside quotes a ">" belongs to the value and does not end the tag. A quote that
                // is never closed runs to the end of the text.
                if (v < n && (chars.is(v, '"') || chars.is(v, '\''))) {
                    const char quote = chars.at(v)[0];
                    const std::size_t valueStart = ++v;
                    while (v < n && !chars.is(v, quote)) ++v;
                    value = chars.range(valueStart, v);
                    if (v < n) ++v;
                } else {
                    // Only white space or ">" ends an unquoted value. A slash is part of it, so
                    // href=/a/b stays whole.
                    const std::size_t valueStart = v;
                    while (v < n && !chars.isWhitespace(v) && !chars.is(v, '>')) ++v;
                    value = chars.range(valueStart, v);
                }
            }
            if (!name.empty()) {
                // Names are stored in lower case for the lookups in parse(). When an attribute is
                // repeated within one tag, the later value replaces the earlier one.
                tag.attrs[Unicode::lowercased(name)] = decodeEntities(value);
            } else if (v < n && !chars.is(v, '>')) {
                ++v;
            }
        }
        // v is on the ">" or, for a tag cut off by the end of the text, already at n; the minimum
        // keeps e in range.
        const std::size_t e = std::min(v + 1, n);
        if (tag.name == "title") {
            // Markup inside a title is taken as text. Without a closing tag find() returns n and
            // the title runs to the end of the page.
            const std::size_t t = chars.find(e, "</title>");
            // Trimming comes before decoding, so white space written as a reference, such as a
            // leading "&nbsp;", is kept.
            tag.text = decodeEntities(Unicode::trimmed(chars.range(e, t)));
            tags.push_back(std::move(tag));
            // Eight is the length of "</title>"; the minimum covers a title that was never closed.
            i = std::min(t + 8, n);
        } else if (tag.name == "meta" || tag.name == "link") {
            tags.push_back(std::move(tag));
            i = e;
        } else if (tag.name == "script" || tag.name == "style") {
            // The ">" is left out of the pattern so that "</script >" also closes. Quoted markup
            // inside the script is never seen as a tag.
            const std::size_t s = chars.find(e, "</" + tag.name);
            if (s == n) break;
            i = s + 1;
        } else {
            i = e;
        }
    }
    return tags;
}

Expected<MetaTagsModel, WebPackError> parse(std::string_view text) {
    if (auto message = ToolLimits::tooLargeMessage(text, inputLimit)) return Unexpected(WebPackError(*message));
    const std::vector<Tag> tags = scanTags(text);
    if (tags.empty()) return Unexpected(WebPackError("No <title>, <meta> or <link rel=\"canonical\"> tags found."));

    // Titles, canonical links and meta tags share this map under lower-case keys. A title element
    // and a meta tag named "title" therefore compete, and the earlier one in the page is kept.
    std::unordered_map<std::string, std::string> found;
    for (const Tag& tag : tags) {
        if (tag.name == "title") {
            found.try_emplace("title", tag.text);
        } else if (tag.name == "link") {
            const auto rel = tag.attrs.find("rel");
            const auto href = tag.attrs.find("href");
            if (rel == tag.attrs.end() || href == tag.attrs.end()) continue;
            const std::string words = Unicode::lowercased(rel->second);
            bool canonical = false;
            std::size_t start = 0;
            for (;;) {
                // rel holds a list of words. For "shortlink canonical" the first turn reads 0 to 9
                // and the second 10 to 19, which matches. Repeated spaces give empty words that
                // match nothing.
                const std::size_t space = words.find(' ', start);
                const std::size_t end = space == std::string::npos ? words.size() : space;
                if (std::string_view(words).substr(start, end - start) == "canonical") canonical = true;
                if (space == std::string::npos) break;
                start = space + 1;
            }
            // The last canonical link wins.
            if (canonical) found.insert_or_assign("canonical", href->second);
        } else {
            // property is preferred when a tag has both. Tags with neither, such as a charset
            // declaration, carry nothing for the model.
            auto key = tag.attrs.find("property");
            if (key == tag.attrs.end()) key = tag.attrs.find("name");
            if (key == tag.attrs.end()) continue;
            const auto content = tag.attrs.find("content");
            if (content == tag.attrs.end()) continue;
            // The first tag with a key wins, even when its content is empty.
            found.try_emplace(Unicode::lowercased(key->second), content->second);
        }
    }

    MetaTagsModel model;
    // Takes the first key that is present, also when its value is empty. With none present the
    // field keeps the model's default.
    auto fill = [&](std::string& field, std::initializer_list<std::string_view> keys) {
        for (const std::string_view key : keys) {
            if (const auto entry = found.find(std::string(key)); entry != found.end()) {
                field = entry->second;
                return;
            }
        }
    };
    fill(model.title, {"title", "og:title", "twitter:title"});
    fill(model.description, {"description", "og:description", "twitter:description"});
    fill(model.url, {"canonical", "og:url", "twitter:url"});
    fill(model.image, {"og:image", "og:image:url", "og:image:secure_url", "twitter:image", "twitter:image:src"});
    fill(model.imageAlt, {"og:image:alt", "twitter:image:alt"});
    fill(model.siteName, {"og:site_name", "application-name"});
    fill(model.twitterHandle, {"twitter:site", "twitter:creator"});
    fill(model.themeColor, {"theme-color"});
    fill(model.ogType, {"og:type"});
    fill(model.locale, {"og:locale"});
    // Any card other than "summary" counts as the large one; without the tag the model's default
    // stays.
    if (const auto card = found.find("twitter:card"); card != found.end())
        model.largeImageCard = Unicode::lowercased(card->second) != "summary";
    if (const auto robots = found.find("robots"); robots != found.end()) {
        const std::string value = Unicode::lowercased(robots->second);
        std::unordered_set<std::string_view> words;
        std::size_t start = 0;
        // Runs one step past the end so that the last word is closed too. In "noindex, nofollow"
        // the comma closes 0 to 7, the space closes nothing, and the end closes 9 to 17. The words
        // are views into value, which must stay alive and unchanged.
        for (std::size_t k = 0; k <= value.size(); ++k) {
            if (k == value.size() || value[k] == ',' || value[k] == ' ') {
                if (k > start) words.insert(std::string_view(value).substr(start, k - start));
                start = k + 1;
            }
        }
        // "none" stands for both noindex and nofollow. A robots tag with neither word sets the
        // flag to true.
        model.index = !words.contains("noindex") && !words.contains("none");
        model.follow = !words.contains("nofollow") && !words.contains("none");
    }
    // A page that gives only lesser fields, such as a theme colour or robots, is reported as an
    // error instead of a nearly empty model.
    if (model.title.empty() && model.description.empty() && model.url.empty() && model.image.empty() &&
        model.siteName.empty())
        return Unexpected(WebPackError("Found tags, but no title, description, URL or image."));
    return model;
}

}  // namespace tinkerdesk::MetaTagsGenerator
