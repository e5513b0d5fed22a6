// The PHP unserialize reader over arbitrary bytes, with and without length
// repair: never crash, hang or expand references without bound; failures
// are located; output is JSON.
//
// Input: one option byte (bit 0 length repair), then the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/PHPSerializeConverter.h"

using namespace tinkerdesk;
using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    PHPSerializeOptions options;
    options.repairLengths = (data[0] & 1) != 0;
    (void)PHPSerializeConverter::looksSerialized(text);
    const DataConversion c = PHPSerializeConverter::convert(text, DataDirection::forward, options);
    fuzzcheck::checkShape(c, text);
    if (c.error || c.output.empty()) return 0;
    check(JSONParser(c.output, JSONParseOptions::strict, 1000).parseDocument().has_value());
    return 0;
}
