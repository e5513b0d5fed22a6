#pragma once
// Highlighter tests compare the tokens as (kind, covered text) pairs, which
// reads far better in a table than UTF-16 offsets do.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TinkerdeskKit/Platform/Unicode.h"
#include "TinkerdeskKit/Text/SyntaxHighlighter.h"

namespace tinkerdesk::test {

using Spans = std::vector<std::pair<std::string, std::string>>;  // kind, covered text

inline Spans spans(std::string_view text, SyntaxLanguage language) {
    const std::u16string units = Unicode::toUTF16(text);
    Spans out;
    for (const SyntaxToken& t : SyntaxHighlighter::tokens(text, language)) {
        out.emplace_back(std::string(rawValue(t.kind)),
                         Unicode::fromUTF16(std::u16string_view(units).substr(t.location, t.length)));
    }
    return out;
}

struct SpanCase {
    std::string text;
    Spans expected;
};

inline void expectSpans(SyntaxLanguage language, const std::vector<SpanCase>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(spans(c.text, language), c.expected) << rawValue(language) << " " << testing::PrintToString(c.text);
}

}  // namespace tinkerdesk::test
