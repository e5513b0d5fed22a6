// String literals over arbitrary bytes: quoting never crashes, a JSON-style
// literal is a JSON string of the text, and every escaping style peels back
// to the text it quoted; unstringify never crashes or hangs, stays within
// its layer limit, and what it calls JSON is JSON.
//
// Input: one option byte (bits 0-2 the style, bit 3 ASCII only), then the text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"
#include "TinkerdeskKit/JSONPack/JSONStringifyTool.h"
#include "TinkerdeskKit/Platform/UTF8.h"

using namespace tinkerdesk;

namespace {

constexpr std::size_t maxInput = 16384;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > maxInput) return 0;
    const JSONStringifyQuote style = allJSONStringifyQuotes[(data[0] & 7) % allJSONStringifyQuotes.size()];
    const JSONStringifyOptions options{style, false, (data[0] & 8) != 0};
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string literal = JSONStringifyTool::quote(text, options);
    if (Unicode::isValidUTF8(text)) {
        if (style == JSONStringifyQuote::json) {
            const auto parsed = JSONParser::parse(literal);
            check(parsed.has_value() && parsed->isString() && parsed->text() == text);
        }
        // A raw literal of a text starting with two quotes reads as the
        // three-quote form; every escaping style comes back exactly.
        if (style != JSONStringifyQuote::swiftRaw) {
            const auto peeled = JSONStringifyTool::peelLiteral(literal);
            check(peeled.has_value() && peeled->has_value() && **peeled == text);
        }
    }

    const auto result = JSONStringifyTool::unstringify(text, JSONIndent::twoSpaces);
    if (result) {
        check(result->layers >= 0 && result->layers <= JSONStringifyTool::maxLayers);
        if (result->isJSON) check(JSONParser::parse(result->output).has_value());
    } else {
        check(!result.error().message.empty());
    }
    (void)JSONStringifyTool::stringify(text, options);
    return 0;
}
