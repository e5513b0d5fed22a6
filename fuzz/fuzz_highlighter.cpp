// The syntax highlighter in every language on arbitrary bytes: never crash
// or hang; tokens are non-empty, within the text's UTF-16 length and in
// increasing order, and do not overlap (YAML's whole-scalar tokens aside);
// the UTF-8 and UTF-16 entry points agree.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"
#include "TinkerdeskKit/Text/SyntaxPalette.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::u16string units = Unicode::toUTF16(text);
    for (const SyntaxLanguage language : allSyntaxLanguages) {
        const auto tokens = SyntaxHighlighter::tokens(text, language);
        check(tokens == SyntaxHighlighter::tokens(std::u16string_view(units), language));
        std::int64_t previousStart = -1;
        std::int64_t previousEnd = 0;
        for (const SyntaxToken& t : tokens) {
            check(t.length > 0);
            check(t.location >= 0 && static_cast<std::size_t>(t.location) + t.length <= units.size());
            check(t.location > previousStart);
            if (language != SyntaxLanguage::yaml) check(t.location >= previousEnd);
            previousStart = t.location;
            previousEnd = t.location + t.length;
            (void)SyntaxPalette::rgb(t.kind, true);
        }
    }
    return 0;
}
