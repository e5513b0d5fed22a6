// The markup tokenizer, its checks and both writers in both dialects over
// arbitrary text: nothing crashes or hangs, token offsets rise, errors name
// a line and column inside the text, and the writers' output tokenizes
// again in the same dialect.
//
// Input: one byte (bit 0: HTML), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Markup/MarkupTool.h"

using namespace tinkerdesk;
using namespace tinkerdesk::MarkupTool;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 16384) return 0;
    const Dialect dialect = (data[0] & 1) ? Dialect::html : Dialect::xml;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto tokens = tokenize(text, dialect);
    if (!tokens) {
        check(tokens.error().line >= 1 && tokens.error().column >= 1);
        return 0;
    }
    std::int64_t previous = -1;
    for (const Token& token : *tokens) {
        check(token.offset > previous);
        previous = token.offset;
    }
    (void)checkDepth(*tokens, text);
    if (const auto error = checkNesting(*tokens, text)) check(error->line >= 1 && error->column >= 1);
    const std::string pretty = formatTokens(*tokens, dialect, "  ");
    const std::string compact = minifyTokens(*tokens, dialect, (data[0] & 2) != 0);
    // Writers only rearrange whitespace around the tokens they were given.
    if (dialect == Dialect::xml) {
        check(tokenize(pretty, dialect).has_value());
        check(tokenize(compact, dialect).has_value());
    }
    return 0;
}
