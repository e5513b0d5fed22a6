#pragma once
// What the CSS design generators share: the one error their readers return,
// the number and colour texts they write, and the lenient reading of pasted
// CSS into rules, declarations and value tokens. Every operation is pure.
//
// Scanning works on user-perceived characters: a quote, bracket or separator
// counts only when it is a character made of exactly that one code point, so
// a quote carrying a combining mark is ordinary text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Color/RGBAColor.h"
#include "TinkerdeskKit/Platform/Expected.h"
#include "TinkerdeskKit/Platform/Unicode.h"

namespace tinkerdesk {

// The error of the generators and of the web document engines: one complete
// sentence for the user.
struct WebPackError {
    std::string message;
    WebPackError() = default;
    explicit WebPackError(std::string text) : message(std::move(text)) {}
    const std::string& description() const noexcept { return message; }
    friend bool operator==(const WebPackError&, const WebPackError&) = default;
};

namespace WebCSS {

// The largest pasted text a builder's parser reads, in UTF-8 bytes.
inline constexpr std::int64_t builderInputLimit = 200'000;

struct Declaration {
    std::string property;  // trimmed, lower case, never empty, no space
    std::string value;     // trimmed, may be empty
};

struct Rule {
    std::string selector;  // empty for declarations outside any block
    std::vector<Declaration> declarations;
    friend bool operator==(const Rule& a, const Rule& b);
};

// At most `places` decimals, halves away from zero, no trailing zeros, never
// "-0"; non-finite values give "0".
std::string fmt(double value, int places);

// "#RRGGBB" when opaque (8-bit alpha 255), otherwise "rgba(r, g, b, a)".
std::string color(const RGBAColor& color, bool uppercase);

// ", " becomes "," and every other space "_".
std::string tailwindArbitrary(std::string_view value);

// The text's UTF-8 length, or over builderInputLimit the error saying how
// large the text is and what to paste instead.
Expected<std::int64_t, WebPackError> checkInputSize(std::string_view text);

// Runs a reader that reports its failure by throwing WebPackError and gives
// back its result or that error as a value. A generator's readers throw
// inside their own source file only, where the many early exits of a reader
// read best; each entry point hands its work to this so that no exception
// leaves it.
template <class F>
auto catching(F&& body) -> Expected<std::invoke_result_t<F&>, WebPackError> {
    try {
        return body();
    } catch (WebPackError& error) {
        return Unexpected(std::move(error));
    }
}

// Comments become one space each; quoted strings (with backslash escapes)
// are copied untouched; an unclosed comment runs to the end.
std::string stripComments(std::string_view text);

// Rules in the order their blocks close, nesting flattened, rules without
// declarations dropped; top-level declarations come first under "".
std::vector<Rule> rules(std::string_view text);

// Parts at `separator` outside quotes and ()/[] groups, each trimmed; never
// empty (the empty text gives one empty part).
std::vector<std::string> splitTopLevel(std::string_view text, char separator);

// Non-empty tokens at white space outside quotes and ()/[] groups.
std::vector<std::string> splitSpaces(std::string_view text);

// Trimmed, trailing ";" and a final "!important" removed.
std::string cleanValue(std::string_view value);

// Pixels of a bare number, px, rem or em token (rem and em count `base`).
std::optional<double> length(std::string_view token, double base);

// "transparent" or anything the colour reader takes.
std::optional<RGBAColor> parseColor(std::string_view text);

// Over the characters of one text, in order (as characters() gives them),
// from the index of an opening parenthesis: the text strictly inside the
// matching ")" and that parenthesis's index.
std::optional<std::pair<std::string, std::size_t>> parenGroup(const std::vector<std::string_view>& characters,
                                                               std::size_t from);

// --- Small helpers the generators share ----------------------------------

// The whole text read as a finite number by strtod rules in the C locale.
std::optional<double> number(std::string_view text);
// "0" for zero, otherwise fmt(value, 2) + "px".
std::string px(double value);
// Whether a character is exactly the one ASCII code point c.
inline bool is(std::string_view character, char c) noexcept {
    return character.size() == 1 && character[0] == c;
}
// The user-perceived characters of a text, one call of f(character) each.
// Pasted CSS is nearly always ASCII, where every byte is a character of its
// own except CR LF; that case skips the grapheme breaker.
template <class F>
void forEachCharacter(std::string_view text, F&& f) {
    if (Unicode::isASCII(text)) {
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t length = text[i] == '\r' && i + 1 < n && text[i + 1] == '\n' ? 2 : 1;
            f(text.substr(i, length));
            i += length - 1;
        }
        return;
    }
    Unicode::forEachCharacter(text, [&](std::string_view c, std::size_t) { f(c); });
}
// The characters as views into the text.
std::vector<std::string_view> characters(std::string_view text);
// Every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace WebCSS

}  // namespace tinkerdesk
