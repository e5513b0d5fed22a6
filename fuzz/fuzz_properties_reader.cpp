// The .properties reader over arbitrary bytes, with and without type inference and
// nested keys: never crash; failures are located; output is JSON.
//
// Input: one option byte (bit 0 type inference, bit 1 nested keys), then the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/INIJSONConverter.h"

using namespace tinkerdesk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 16384) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    INIJSONOptions options;
    options.format = INIFormat::properties;
    options.inferTypes = (data[0] & 1) != 0;
    options.nestKeys = (data[0] & 2) != 0;
    const DataConversion c = INIJSONConverter::convert(text, DataDirection::forward, options);
    fuzzcheck::checkShape(c, text);
    fuzzcheck::checkJSONOutput(c, text);
    return 0;
}
