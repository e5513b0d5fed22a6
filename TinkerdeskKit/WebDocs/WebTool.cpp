// The web source front: blank input, the size guard, the dispatch by
// language, HTML through the markup engine, and the language guess.

#include "TinkerdeskKit/Support/ASCII.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

#include <array>

#include "TinkerdeskKit/JSON/ToolLimits.h"
#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk::WebTool {

namespace {

// Blank input and the size guard, shared by both operations.
std::optional<LocatedOutcome> guard(std::string_view source) {
    // A returned outcome means the caller is done, and blank input gives an empty one without an
    // error. No value means the source goes on to its engine.
    if (Unicode::isBlank(source)) return LocatedOutcome{};
    if (std::optional<std::string> message = ToolLimits::tooLargeMessage(source, ToolLimits::liveInputBytes))
        return LocatedOutcome{"", SourceError::unplaced(std::move(*message))};
    return std::nullopt;
}

// A negative indent gives a tab as well, just like 0.
std::string indentUnit(int indent) { return indent > 0 ? std::string(static_cast<std::size_t>(indent), ' ') : "\t"; }

// A first run free of "{", "}" and ";", then a brace block without nested
// braces that holds a colon, read in one pass rather than by a backtracking
// pattern (which retries every colon of an unclosed block).
bool hasCSSShape(std::string_view text) {
    const std::size_t open = text.find_first_of("{};");
    // The first of the three marks must be "{" with something before it. `a{b:c}` passes, while
    // `{"a":1}` fails because its brace is at position 0.
    if (open == std::string_view::npos || open == 0 || text[open] != '{') return false;
    const std::size_t close = text.find_first_of("{}", open + 1);
    if (close == std::string_view::npos || text[close] != '}') return false;
    return text.substr(open + 1, close - open - 1).find(':') != std::string_view::npos;
}

constexpr std::array<std::string_view, 11> scriptHints = {"function ", "const ",   "let ",     "var ",
                                                          "=>",        "return ",  "import ",  "export ",
                                                          "console.",  "document.", "window."};

}  // namespace

// The guard runs before any engine sees the source. HTML and JavaScript can come back with an
// error and no output, whereas the CSS engine returns plain text and has no way to fail.
LocatedOutcome minify(std::string_view source, WebLanguage language) {
    if (std::optional<LocatedOutcome> done = guard(source)) return std::move(*done);
    switch (language) {
    case WebLanguage::html: {
        auto tokens = MarkupTool::tokenize(source, MarkupTool::Dialect::html);
        if (!tokens) return LocatedOutcome{"", tokens.error()};
        return LocatedOutcome{MarkupTool::minifyTokens(*tokens, MarkupTool::Dialect::html, false), std::nullopt};
    }
    case WebLanguage::css: return LocatedOutcome{minifyCSS(source), std::nullopt};
    case WebLanguage::javascript: return minifyJS(source);
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return LocatedOutcome{};
}

LocatedOutcome beautify(std::string_view source, WebLanguage language, int indent) {
    if (std::optional<LocatedOutcome> done = guard(source)) return std::move(*done);
    const std::string unit = indentUnit(indent);
    switch (language) {
    case WebLanguage::html: {
        auto tokens = MarkupTool::tokenize(source, MarkupTool::Dialect::html);
        if (!tokens) return LocatedOutcome{"", tokens.error()};
        // Script and style content is laid out by the engines below with the same indent unit as
        // the markup. The callback holds unit by reference, so it must not be kept beyond this
        // call.
        const MarkupTool::RawFormatter embedded = [&unit](std::string_view tag, std::string_view content) {
            return formatEmbedded(tag, content, unit);
        };
        return LocatedOutcome{MarkupTool::formatTokens(*tokens, MarkupTool::Dialect::html, unit, 100, embedded),
                              std::nullopt};
    }
    case WebLanguage::css: return LocatedOutcome{beautifyCSSImpl(source, unit), std::nullopt};
    case WebLanguage::javascript: return beautifyJSImpl(source, unit);
    }
    return LocatedOutcome{};
}

// Any tag other than "style" is treated as script. The content does not pass the guard again; in
// beautify it is part of a source that has already passed it.
std::string formatEmbedded(std::string_view tag, std::string_view content, std::string_view indent) {
    if (tag == "style") return beautifyCSSImpl(content, indent);
    LocatedOutcome script = beautifyJSImpl(content, indent);
    if (script.error) return std::string(content);
    return std::move(script.output);
}

std::string minifyEmbedded(std::string_view tag, std::string_view content) {
    if (tag == "style") return minifyCSS(content);
    LocatedOutcome script = minifyJS(content);
    // On an error the script is returned unchanged, so one script that cannot be tokenized does
    // not fail the whole page.
    if (script.error) return std::string(content);
    return std::move(script.output);
}

// The tests run from the surest sign to the weakest, and no value means that none matched. The two
// prefixes come first so that a page cut off before its last ">" still counts as HTML.
std::optional<WebLanguage> guessLanguage(std::string_view text) {
    const std::string_view trimmed = Unicode::trimmed(text);
    if (trimmed.empty()) return std::nullopt;
    if (ASCII::startsWithIgnoringCase(trimmed, "<!doctype html") || ASCII::startsWithIgnoringCase(trimmed, "<html"))
        return WebLanguage::html;
    if (trimmed.front() == '<' && trimmed.back() == '>') return WebLanguage::html;
    const bool css = hasCSSShape(trimmed);
    // Script hints are tried before the CSS answer is used, because a script can have the CSS
    // shape too: `function f(){a:1}` has a block with a colon, but "function " makes it
    // JavaScript.
    for (std::string_view hint : scriptHints)
        if (trimmed.find(hint) != std::string_view::npos) return WebLanguage::javascript;
    if (css) return WebLanguage::css;
    return std::nullopt;
}

}  // namespace tinkerdesk::WebTool
