// The web document code engines over arbitrary text: the style-sheet
// formatter (both operations, with a cancellation token), SVG to CSS, the
// CSS and JavaScript tokenizers, minifiers and beautifiers, the language
// guess, and HTML through the markup engine. Nothing crashes or hangs,
// errors are located inside the text, and JavaScript that tokenizes keeps
// the text of its tokens through the minifier and the beautifier: no two
// tokens join into a comment. (Punctuators of invalid code such as "+ ="
// may join; valid code never writes two of those side by side.)
//
// Input: one byte (its value modulo 6 picks the entry point; bit 3 cancels
// the style-sheet token), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/WebDocs/SCSSFormatter.h"
#include "TinkerdeskKit/WebDocs/SVGToCSS.h"
#include "TinkerdeskKit/WebDocs/WebTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void checkLocated(const std::optional<SourceError>& error) {
    if (error) check(error->line >= 1 && error->column >= 1);
}

// The texts of the tokens that are not comments, end to end.
std::string significant(std::string_view source) {
    auto tokens = WebTool::tokenizeJS(source);
    check(tokens.has_value());
    std::string out;
    for (const WebTool::JSToken& t : *tokens)
        if (t.kind != WebTool::JSTokenKind::lineComment && t.kind != WebTool::JSTokenKind::blockComment)
            out += t.text;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0: {
        CancellationToken token;
        if (data[0] & 8) token.cancel();
        const SCSSFormatResult pretty = SCSSFormatter::beautify(text, {}, &token);
        const SCSSFormatResult tight = SCSSFormatter::minify(text, (data[0] & 16) != 0, &token);
        checkLocated(pretty.error);
        checkLocated(tight.error);
        if (pretty.error) check(pretty.output.empty());
        if (tight.error) check(tight.output.empty());
        break;
    }
    case 1: {
        const SVGCSSOutcome outcome = SVGToCSS::convert(text);
        checkLocated(outcome.error);
        if (outcome.error) check(outcome.css(SVGCSSEncoding::base64).empty());
        break;
    }
    case 2: {
        (void)WebTool::tokenizeCSS(text);
        (void)WebTool::minifyCSS(text);
        (void)WebTool::beautifyCSSImpl(text, "  ");
        break;
    }
    case 3: {
        const auto tokens = WebTool::tokenizeJS(text);
        const LocatedOutcome tight = WebTool::minifyJS(text);
        const LocatedOutcome pretty = WebTool::beautifyJSImpl(text, "\t");
        check(tokens.has_value() == !tight.error && tokens.has_value() == !pretty.error);
        if (!tokens) {
            checkLocated(tokens.error());
            break;
        }
        // A combining mark that stood alone (after a control character) may
        // join a blank written before it; identifiers never start with one,
        // so the text check is made on ASCII input.
        bool ascii = true;
        for (const char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) break;
        const std::string expected = significant(text);
        check(significant(tight.output) == expected);
        check(significant(pretty.output) == expected);
        break;
    }
    case 4: (void)WebTool::guessLanguage(text); break;
    case 5: {
        const LocatedOutcome tight = WebTool::minify(text, WebLanguage::html);
        const LocatedOutcome pretty = WebTool::beautify(text, WebLanguage::html, 2);
        checkLocated(tight.error);
        checkLocated(pretty.error);
        break;
    }
    }
    return 0;
}
