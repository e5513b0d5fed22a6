#pragma once
// The HTML, CSS and JavaScript minifier and beautifier: the language front
// (blank input, size guard, dispatch, HTML through the markup engine), the
// language guess, and the CSS and JavaScript engines. None of them builds a
// syntax tree: each works on a flat token list with local decisions, so any
// text gives an output, and only JavaScript that cannot even be cut into
// tokens is refused. All functions are pure and callable from any thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Support/BatchedTokenStream.h"
#include "TinkerdeskKit/Support/EnumTable.h"
#include "TinkerdeskKit/Transforms/SourceError.h"

namespace tinkerdesk {

enum class WebLanguage : std::uint8_t { html, css, javascript };

inline constexpr std::array<EnumRow<WebLanguage>, 3> webLanguageTable{{
    {WebLanguage::html, "HTML"},
    {WebLanguage::css, "CSS"},
    {WebLanguage::javascript, "JavaScript"},
}};

inline constexpr std::string_view rawValue(WebLanguage l) noexcept { return enumRawValue(webLanguageTable, l); }
inline constexpr std::optional<WebLanguage> webLanguageFromRawValue(std::string_view text) noexcept {
    return enumFromRawValue(webLanguageTable, text);
}

namespace WebTool {

// ---------------------------------------------------------------------------
// Front

LocatedOutcome minify(std::string_view source, WebLanguage language);
// indent: spaces per level, 0 for one tab.
LocatedOutcome beautify(std::string_view source, WebLanguage language, int indent);
std::optional<WebLanguage> guessLanguage(std::string_view text);

// The text the HTML beautifier lays out for the raw content of a script or
// style element. Script content that cannot be tokenized comes back as it
// was, so no script is lost.
std::string formatEmbedded(std::string_view tag, std::string_view content, std::string_view indent);
// The same for the HTML minifier.
std::string minifyEmbedded(std::string_view tag, std::string_view content);

// ---------------------------------------------------------------------------
// CSS

enum class CSSTokenKind : std::uint8_t { comment, string, chunk, open, close, semicolon, space };

struct CSSToken {
    CSSTokenKind kind = CSSTokenKind::chunk;
    std::string text;  // comment, string and chunk only
    friend bool operator==(const CSSToken&, const CSSToken&) = default;
};

std::vector<CSSToken> tokenizeCSS(std::string_view css);
std::string minifyCSS(std::string_view css);
std::string beautifyCSSImpl(std::string_view css, std::string_view indent);
std::string joinCSSTokens(const std::vector<CSSToken>& tokens);
std::vector<std::string> splitSelectors(std::string_view selector);
std::string formatDeclaration(std::string_view declaration);

// ---------------------------------------------------------------------------
// JavaScript

enum class JSTokenKind : std::uint8_t { word, number, string, templateLiteral, regex, punct, lineComment, blockComment };

struct JSToken {
    JSTokenKind kind = JSTokenKind::punct;
    std::string text;
    std::int64_t newlinesBefore = 0;
    std::int64_t offset = 0;  // in characters
    friend bool operator==(const JSToken&, const JSToken&) = default;
};

// The same token as a view into its source, for the engines' own passes.
struct JSTokenView {
    JSTokenKind kind = JSTokenKind::punct;
    std::string_view text;
    std::int64_t newlinesBefore = 0;
    std::int64_t offset = 0;
};

inline constexpr std::size_t templateStackLimit = 512;

Expected<std::vector<JSToken>, SourceError> tokenizeJS(std::string_view source);
Expected<std::vector<JSTokenView>, SourceError> tokenizeJSViews(std::string_view source);

// The tokens of tokenizeJSViews a batch at a time, for a pass that moves
// through them once and need not hold them all (a text of two million
// brackets is two million tokens). Valid only as long as the source.
class JSLexer {
public:
    explicit JSLexer(std::string_view source);
    ~JSLexer();
    JSLexer(const JSLexer&) = delete;
    JSLexer& operator=(const JSLexer&) = delete;

    // Characters (grapheme clusters) in the source.
    std::size_t characterCount() const noexcept;
    // Appends the next tokens to out until it holds `until` tokens or the
    // source ends; answers whether any source is left, or the lexical error
    // tokenizeJSViews gives.
    Expected<bool, SourceError> produce(std::vector<JSTokenView>& out, std::size_t until);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A JSLexer read in order, a batch at a time.
using JSTokenStream = BatchedTokenStream<JSLexer, JSTokenView>;

LocatedOutcome minifyJS(std::string_view source);
LocatedOutcome beautifyJSImpl(std::string_view source, std::string_view indent);
bool regexAllowed(const std::vector<JSTokenView>& tokensSoFar);
// The same after the last token that is not a comment (none: the start).
bool regexAllowedAfter(const JSTokenView* lastSignificant);
bool isRegexKeyword(std::string_view word);
bool isJSKeyword(std::string_view word);

}  // namespace WebTool

}  // namespace tinkerdesk
