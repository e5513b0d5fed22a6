// The PHP array literal reader over arbitrary bytes: never crash or hang;
// failures are located; output is JSON.
//
// Input: the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/PHPArrayConverter.h"

using namespace tinkerdesk;
using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const DataConversion c = PHPArrayConverter::convert(text, DataDirection::forward, PHPArrayOptions());
    fuzzcheck::checkShape(c, text);
    if (c.error || c.output.empty()) return 0;
    // Strings are decoded with replacement; keys and texts are valid UTF-8.
    check(JSONParser(c.output, JSONParseOptions::strict, 1000).parseDocument().has_value());
    return 0;
}
