// SVG to CSS data URIs. The markup is read with the markup tokenizer and its
// nesting check; the compact form drops comments, processing instructions
// and insignificant white space, unless the document asks to keep it.

#include "TinkerdeskKit/WebDocs/SVGToCSS.h"

#include <cstdio>

#include "TinkerdeskKit/Encoding/Base64Tool.h"
#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Platform/UnicodeProperties.h"

namespace tinkerdesk {

// The reference points into this outcome, so it lasts no longer than the outcome does.
const std::string& SVGCSSOutcome::uri(SVGCSSEncoding encoding) const {
    return encoding == SVGCSSEncoding::base64 ? base64URI : urlEncodedURI;
}

// The value can stand in double quotes because neither form holds one: urlEncode turns it into an
// apostrophe or %22, and the Base64 alphabet lacks it.
std::string SVGCSSOutcome::css(SVGCSSEncoding encoding) const {
    const std::string& value = uri(encoding);
    if (value.empty()) return {};
    return "background-image: url(\"" + value + "\");";
}

// Counts the whole declaration, property name and url() wrapper included, not the bare URI. It is
// 0 when the URI is empty.
std::int64_t SVGCSSOutcome::bytes(SVGCSSEncoding encoding) const { return static_cast<std::int64_t>(css(encoding).size()); }

namespace SVGToCSS {

namespace {

using MarkupTool::TokenKindCase;

// Every run of white space, line breaks included, becomes one space.
std::string collapse(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        bool space = false;
        std::size_t length = 1;
        if (c < 0x80) {
            space = c == ' ' || (c >= 0x09 && c <= 0x0D);
        } else {
            const auto d = Unicode::decodeScalar(text, i);
            length = d.length;
            space = Unicode::isWhitespace(d.scalar);
        }
        if (space) {
            // Only the first white space of a run writes anything, so "a", a line break, two
            // spaces and "b" give "a b". A run at either end also leaves one space; nothing is
            // trimmed here.
            if (!inRun) out += ' ';
            inRun = true;
        } else {
            out.append(text.substr(i, length));
            inRun = false;
        }
        i += length;
    }
    return out;
}

// The three text fields stay empty, so css() gives nothing and bytes() gives 0 for a failed
// conversion.
SVGCSSOutcome failure(SourceError error) {
    SVGCSSOutcome outcome;
    outcome.error = std::move(error);
    return outcome;
}

bool isRegexSpaceAt(std::string_view text, std::size_t i, std::size_t& length) {
    const auto d = Unicode::decodeScalar(text, i);
    length = d.length;
    return Unicode::isRegexSpaceScalar(d.scalar);
}

// The tag has "\sxmlns\s*=": a default namespace attribute.
bool hasDefaultNamespace(std::string_view tag) {
    for (std::size_t i = 0; i < tag.size();) {
        std::size_t length = 1;
        // The name must follow white space directly and lead to "=", with white space allowed
        // between. In `<svg xmlns:xlink="…">` the scan stops at ":" and the tag does not count as
        // having a default namespace.
        if (isRegexSpaceAt(tag, i, length) && tag.substr(i + length, 5) == "xmlns") {
            std::size_t k = i + length + 5;
            std::size_t l = 1;
            while (k < tag.size() && isRegexSpaceAt(tag, k, l)) k += l;
            if (k < tag.size() && tag[k] == '=') return true;
        }
        i += length ? length : 1;
    }
    return false;
}

}  // namespace

// Tells whether every double quote can become an apostrophe without changing the content. One
// apostrophe anywhere rules it out, since it could then end an attribute value early; so does a
// double quote outside a tag, which is text the reader sees. A ">" inside an attribute value ends
// the tag early for this scan, which can only make the answer false.
bool canSwapQuotes(std::string_view text) {
    if (text.find('\'') != std::string_view::npos) return false;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (c == '"' && !inTag) return false;
    }
    return true;
}

// The quotes are swapped before encoding because an apostrophe passes through as one byte while a
// double quote costs three as %22. So `<a b="c">` becomes `%3Ca b='c'%3E`, with the space left as
// it is.
std::string urlEncode(std::string_view text) {
    std::string swapped(text);
    if (canSwapQuotes(text))
        for (char& c : swapped)
            if (c == '"') c = '\'';
    std::string out;
    out.reserve(swapped.size() + swapped.size() / 2);
    // Room for "%", two hexadecimal digits and the closing NUL.
    char buffer[4];
    const auto percent = [&](unsigned char b) {
        std::snprintf(buffer, sizeof buffer, "%%%02X", b);
        out += buffer;
    };
    constexpr std::string_view escaped = "\"#%<>[\\]^`{|}";
    for (const char c : swapped) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b <= 0x7E && escaped.find(c) == std::string_view::npos) out += c;
        else percent(b);  // control characters, DEL and each byte of a non-ASCII scalar
    }
    return out;
}

// Gives the root tag the namespaces it lacks. The xlink one is added only when the document uses
// the "xlink:" prefix, so document has to be the whole text and not just the tag.
std::string addNamespaces(std::string_view tag, std::string_view document) {
    std::string addition;
    if (!hasDefaultNamespace(tag)) addition += " xmlns=\"" + std::string(svgNamespace) + "\"";
    if (document.find("xlink:") != std::string_view::npos && tag.find("xmlns:xlink") == std::string_view::npos)
        addition += " xmlns:xlink=\"" + std::string(xlinkNamespace) + "\"";
    if (addition.empty()) return std::string(tag);
    std::size_t at = tag.size();
    // Starts past the "<" and stops at the end of the element name, so the attributes go in front
    // of any existing ones and before "/" or ">": `<svg/>` becomes `<svg xmlns="…"/>`.
    std::size_t i = tag.empty() ? 0 : Unicode::decodeScalar(tag, 0).length;
    while (i < tag.size()) {
        const auto d = Unicode::decodeScalar(tag, i);
        if (Unicode::isWhitespace(d.scalar) || d.scalar == '/' || d.scalar == '>') {
            at = i;
            break;
        }
        i += d.length;
    }
    std::string out(tag.substr(0, at));
    out += addition;
    out += tag.substr(at);
    return out;
}

// Rebuilds the document from its tokens. rootOffset has to be the offset of the root token in the
// same token list, as it picks the one tag that addNamespaces may change.
std::string minify(std::string_view document, const std::vector<MarkupTool::Token>& tokens, std::int64_t rootOffset) {
    // One mark found anywhere switches collapsing off for the whole document, not just for the
    // element that carries it. Comments are still dropped then, and the ends of the result are
    // still trimmed.
    const bool preserve = document.find("xml:space=\"preserve\"") != std::string_view::npos ||
                          document.find("xml:space='preserve'") != std::string_view::npos ||
                          document.find("white-space") != std::string_view::npos;
    const bool textElements = document.find("<text") != std::string_view::npos ||
                              document.find("<tspan") != std::string_view::npos ||
                              document.find("<textPath") != std::string_view::npos;
    std::string out;
    out.reserve(document.size());
    for (const MarkupTool::Token& token : tokens) {
        switch (token.kind.kind) {
        case TokenKindCase::start:
        case TokenKindCase::empty: {
            const std::string tag = preserve ? token.text.str() : collapse(token.text);
            out += token.offset == rootOffset ? addNamespaces(tag, document) : tag;
            break;
        }
        case TokenKindCase::end:
        case TokenKindCase::cdata:
        case TokenKindCase::raw: out += token.text; break;
        case TokenKindCase::declaration:
        case TokenKindCase::doctype:
        case TokenKindCase::comment: break;
        case TokenKindCase::text: {
            if (preserve) {
                out += token.text;
                break;
            }
            const std::string text = collapse(token.text);
            // A text that collapses to one space is only layout between tags, unless the document
            // has text elements: between two <tspan> elements that space shows as a word gap.
            if (text != " " || textElements) out += text;
            break;
        }
        }
    }
    return std::string(Unicode::trimmed(out));
}

// Everything after the trim works on trimmed, because token offsets count from its start. The root
// is checked before the nesting, so a document with the wrong root reports that first. Both URIs
// are built from the same minified text.
SVGCSSOutcome convert(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return SVGCSSOutcome::empty();
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(trimmed, ToolLimits::liveInputBytes))
        return failure(SourceError::unplaced(std::move(*message)));
    auto tokens = MarkupTool::tokenize(trimmed, MarkupTool::Dialect::xml);
    if (!tokens) return failure(tokens.error());
    const MarkupTool::Token* root = nullptr;
    for (const MarkupTool::Token& token : *tokens) {
        if (token.kind.kind == TokenKindCase::start || token.kind.kind == TokenKindCase::empty) {
            root = &token;
            break;
        }
    }
    if (!root) return failure(SourceError{"No <svg> element found", 1, 1});
    const std::string& name = root->kind.name;
    // A prefixed root such as <svg:svg> is accepted too.
    if (name != "svg" && !name.ends_with(":svg")) {
        const SourceLocation at = SourceError::location(trimmed, root->offset);
        return failure(SourceError{"The root element is <" + name + ">, not <svg>", at.line, at.column});
    }
    if (std::optional<SourceError> error = MarkupTool::checkNesting(*tokens, trimmed)) return failure(*error);
    SVGCSSOutcome outcome;
    outcome.minified = minify(trimmed, *tokens, root->offset);
    outcome.urlEncodedURI = "data:image/svg+xml," + urlEncode(outcome.minified);
    outcome.base64URI = "data:image/svg+xml;base64," + Base64Tool::encode(std::string_view(outcome.minified));
    return outcome;
}

}  // namespace SVGToCSS

}  // namespace tinkerdesk
