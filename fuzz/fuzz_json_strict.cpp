// Strict JSON parsing of arbitrary bytes: never crashes, hangs or throws; a
// success counts its nodes correctly, a failure is located inside the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/JSON/JSONParser.h"

using namespace tinkerdesk;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::int64_t scalarCount(std::string_view text) {
    std::int64_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    JSONParser parser(text);
    const auto value = parser.parseDocument();
    const auto firstError = JSONTool::validate(text);
    if (value) {
        check(!firstError.has_value());
        check(parser.nodeCount() == static_cast<std::int64_t>(value->nodeCount()));
        check(parser.firstValueOffset() >= 0 && parser.firstValueOffset() < static_cast<std::int64_t>(size));
        check(parser.repairReport().isEmpty());
        // Lenient reading (without unwrapping strings) accepts every strict document unchanged.
        const auto lenient = JSONTool::parse(text, JSONParseOptions::lenient.removing(JSONParseOptions::stringWrappedDocument));
        check(lenient.has_value());
        check(lenient->value == *value);
        check(lenient->repairs.isEmpty());
        check(lenient->nodeCount == parser.nodeCount());
    } else {
        const JSONParseError& error = value.error();
        check(firstError.has_value() && *firstError == error);
        check(!error.message.empty());
        check(error.line >= 1 && error.column >= 1);
        check(error.offset >= 0 && error.offset <= scalarCount(text));
        check(error.offset + 1 >= error.column);
        check(!error.description().empty());
    }
    return 0;
}
