// Escapes in all eight styles: unescaping arbitrary bytes never crashes and
// fails only with a message; escaping writes valid UTF-8, and unescaping
// what was escaped gives the text back (well-formed text, as every editor
// hands over) where the style promises it:
//  - backslash, Unicode and URL: always (they read scalars or bytes);
//  - JSON string, SQL and CSV: when the quotes written around the text stay
//    characters of their own. Their unescaping drops one pair of quote
//    characters (grapheme clusters), and a text starting with a combining
//    mark, or ending with a prepended mark, folds a quote into its cluster;
//  - shell: when every apostrophe of the quoted text stays a character of
//    its own, since the shell-word splitter reads characters;
//  - regex: when every backslash written stays a character of its own: the
//    unescaping makes the character after a backslash literal, and a
//    prepended mark before it folds the backslash into its own cluster.
// Only those cases are let off; any other round trip that fails aborts.
//
// Input: one byte (the style, modulo 8), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/UTF8.h"
#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/EscapeTool.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr std::size_t maxInput = 1 << 16;

// The first and the last character of the text are the quote.
bool quotesStandAlone(std::string_view escaped, std::string_view quote) {
    const auto characters = Unicode::characters(escaped);
    return characters.size() >= 2 && characters.front() == quote && characters.back() == quote;
}

// Every character holding the byte is that byte alone.
bool byteStandsAlone(std::string_view escaped, char byte) {
    for (const std::string_view character : Unicode::characters(escaped))
        if (character.find(byte) != std::string_view::npos && character.size() != 1) return false;
    return true;
}

bool promisesRoundTrip(EscapeStyle style, std::string_view escaped) {
    switch (style) {
        case EscapeStyle::backslash:
        case EscapeStyle::unicode:
        case EscapeStyle::url: return true;
        case EscapeStyle::jsonString:
        case EscapeStyle::csv: return quotesStandAlone(escaped, "\"");
        case EscapeStyle::sql: return quotesStandAlone(escaped, "'");
        case EscapeStyle::shell: return byteStandsAlone(escaped, '\'');
        case EscapeStyle::regex: return byteStandsAlone(escaped, '\\');
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > maxInput) return 0;
    const EscapeStyle style = escapeStyleTable[data[0] % escapeStyleTable.size()].value;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    // Arbitrary bytes: a text or a message.
    const auto unescaped = EscapeTool::unescape(bytes, style);
    if (!unescaped) check(!unescaped.error().message.empty());

    const std::string text = Unicode::validUTF8(bytes);
    const std::string escaped = EscapeTool::escape(text, style);
    check(Unicode::isValidUTF8(escaped));
    const auto back = EscapeTool::unescape(escaped, style);
    if (promisesRoundTrip(style, escaped)) {
        check(back.has_value());
        check(*back == text);
    }
    return 0;
}
