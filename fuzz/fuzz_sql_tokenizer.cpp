// SQL tokenizer, formatter, minifier and validator on arbitrary bytes: never
// crash or hang; tokens cover the input in order with only white space
// between them; errors are the four lexical messages or the two parenthesis
// messages, located inside the input; minifying keeps the token sequence.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/SQLFormatter.h"
#include "TinkerdeskKit/Text/SQLTokenizer.h"

using namespace tinkerdesk;

namespace {

// Aborts instead of using assert, so the checks still run when NDEBUG is defined, and a failure
// ends the run as a crash the fuzzer records.
void check(bool condition) {
    if (!condition) std::abort();
}

bool isLexicalMessage(std::string_view m) {
    return m == "Unterminated /* comment" || m == "Unterminated string literal" ||
           m == "Unterminated quoted identifier" || m == "Unterminated dollar-quoted string";
}

// White space as the tokenizer reads it: characters whose first scalar is
// White_Space (a space may carry combining marks).
bool isWhiteGap(std::string_view gap) {
    // Starts true so that an empty gap, which never reaches the callback, counts as white. The
    // flag is overwritten for each character, so returning false at the first other character is
    // what keeps the answer.
    bool white = true;
    Unicode::forEachCharacter(gap, [&](std::string_view character, std::size_t) {
        white = Unicode::isWhitespace(character);
        return white;
    });
    return white;
}

// Lines and columns count from 1. The line limit is a loose ceiling taken from the character
// count, so this catches wild positions, not ones that are off by a little.
void checkLocated(const SourceError& e, std::int64_t lines) {
    check(e.line >= 1 && e.column >= 1 && e.line <= lines + 1);
}

bool kept(const SQLTool::TokenView& t) {
    if (t.kind == SQLTool::TokenKind::lineComment) return false;
    if (t.kind != SQLTool::TokenKind::blockComment) return true;
    return t.text.size() >= 3 && (t.text[2] == '+' || t.text[2] == '!');
}

}  // namespace

// Tokenizing comes first because its outcome decides what format and minify must return for the
// same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 8192) return 0;
    // The engines take UTF-8 text; malformed bytes are repaired first, as at
    // every boundary that reads files or the clipboard.
    const std::string text = Unicode::validUTF8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::int64_t lines = static_cast<std::int64_t>(Unicode::characterCount(text)) + 1;

    const auto views = SQLTool::tokenizeViews(text);
    const auto owned = SQLTool::tokenize(text);
    // Both forms must agree on success before either branch reads the value or error of the second
    // one.
    check(views.has_value() == owned.has_value());
    if (views) {
        check(views->size() == owned->size());
        std::size_t cursor = 0;
        std::int64_t lastOffset = -1;
        for (std::size_t i = 0; i < views->size(); ++i) {
            const SQLTool::TokenView& t = (*views)[i];
            check(!t.text.empty());
            // Each view points into text, so pointer subtraction gives its byte position. The text
            // must therefore stay alive and unchanged while the views are used.
            const std::size_t start = static_cast<std::size_t>(t.text.data() - text.data());
            check(start >= cursor && start + t.text.size() <= text.size());
            // Offsets need only rise strictly; they are not compared with the byte position.
            // Starting from -1 lets the first token sit at 0.
            check(t.offset > lastOffset);
            const std::string_view gap = std::string_view(text).substr(cursor, start - cursor);
            check(t.spaceBefore == !gap.empty());
            check(isWhiteGap(gap));
            check(!t.newlineBefore || t.spaceBefore);
            check((*owned)[i].text == t.text && (*owned)[i].offset == t.offset);
            cursor = start + t.text.size();
            lastOffset = t.offset;
        }
        // Covers what follows the last token, or the whole text when there are no tokens.
        check(isWhiteGap(std::string_view(text).substr(cursor)));
    } else {
        check(isLexicalMessage(views.error().message));
        checkLocated(views.error(), lines);
        check(views.error() == owned.error());
    }

    for (const SQLFormatOptions options : {SQLFormatOptions{2, SQLKeywordCase::upper},
                                           SQLFormatOptions{0, SQLKeywordCase::lower},
                                           SQLFormatOptions{9, SQLKeywordCase::preserve}}) {
        {
            const LocatedOutcome formatted = SQLTool::format(text, options);
            // A lexical failure must come through unchanged and without output. Only text that
            // tokenizes may fail over parentheses.
            if (!views) {
                check(formatted.output.empty() && formatted.error == views.error());
            } else if (formatted.error) {
                const std::string& m = formatted.error->message;
                check(m == "Unmatched \u201C)\u201D" || m == "Missing \u201C)\u201D before the end of the query");
                checkLocated(*formatted.error, lines);
            }
            check(formatted.output.empty() || (formatted.output.back() != ' ' && formatted.output.back() != '\n'));
        }
    }
    const auto validated = SQLTool::validate(text);
    check(validated == SQLTool::format(text, SQLFormatOptions{2, SQLKeywordCase::upper}).error);

    const LocatedOutcome minified = SQLTool::minify(text);
    if (!views) {
        check(minified.output.empty() && minified.error == views.error());
        return 0;
    }
    // Once the text tokenizes, minify must succeed, even where format reports a parenthesis error.
    check(!minified.error);
    const auto again = SQLTool::tokenizeViews(minified.output);
    check(again.has_value());
    std::vector<std::string_view> before;
    for (const auto& t : *views)
        if (kept(t)) before.push_back(t.text);
    check(again->size() == before.size());
    for (std::size_t i = 0; i < before.size(); ++i) check((*again)[i].text == before[i]);
    return 0;
}
