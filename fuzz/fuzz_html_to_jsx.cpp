// HTML to JSX over arbitrary text: nothing crashes or hangs; a failure has
// no output and no warning and is located inside the text; a warning comes
// only with output. The tokenizer's slices agree with tokenizing the whole
// text at once.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Markup/MarkupTool.h"
#include "TinkerdeskKit/Web/HTMLToJSX.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    const JSXOutcome outcome = HTMLToJSX::convert(html);
    if (outcome.error) {
        check(outcome.output.empty() && !outcome.warning);
        check(outcome.error->line >= 1 && outcome.error->column >= 1);
    }
    if (outcome.warning) check(outcome.warning->starts_with("Closed <") && outcome.warning->ends_with("> automatically"));

    const auto whole = MarkupTool::tokenize(html, MarkupTool::Dialect::html);
    const MarkupTool::SliceTokenizer slices(html);
    const auto sliced = slices.tokens(0, slices.characterCount());
    check(whole.has_value() == sliced.has_value());
    if (!whole) {
        check(whole.error() == sliced.error());
        return 0;
    }
    check(whole->size() == sliced->size());
    for (std::size_t k = 0; k < whole->size(); ++k) {
        MarkupTool::Token token = (*sliced)[k].token;
        if (token.kind.kind == MarkupTool::TokenKindCase::raw) {
            token.text = std::string(slices.text((*sliced)[k].first, (*sliced)[k].last));
            // Read again as a text of its own, the slice gives the same tokens.
            const auto own = MarkupTool::tokenize(token.text, MarkupTool::Dialect::html);
            const auto again = slices.tokens((*sliced)[k].first, (*sliced)[k].last);
            check(own.has_value() == again.has_value());
            if (own) {
                check(own->size() == again->size());
                for (std::size_t j = 0; j < own->size(); ++j) {
                    check((*own)[j].kind == (*again)[j].token.kind && (*own)[j].offset == (*again)[j].token.offset);
                }
            } else {
                check(own.error() == again.error());
            }
        }
        check(token == (*whole)[k]);
    }
    return 0;
}
