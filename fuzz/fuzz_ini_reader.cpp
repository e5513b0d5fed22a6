// The INI, .env and .properties readers and dialect detection over arbitrary
// bytes: never crash or hang; failures are located within the input; output
// is JSON.
//
// Input: one option byte (bits 0-1 the format: auto, INI, .env, .properties;
// bit 2 type inference; bit 3 nested keys), then the text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "DataPackFuzz.h"
#include "TinkerdeskKit/DataPack/INIJSONConverter.h"

using namespace tinkerdesk;
using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 16384) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    check(INIJSONConverter::detect(text) != INIFormat::auto_);
    INIJSONOptions options;
    options.format = allINIFormats[flags & 3];
    options.inferTypes = (flags & 4) != 0;
    options.nestKeys = (flags & 8) != 0;
    const DataConversion c = INIJSONConverter::convert(text, DataDirection::forward, options);
    fuzzcheck::checkShape(c, text);
    fuzzcheck::checkJSONOutput(c, text);
    if (!c.error && !c.output.empty()) check(c.summary.has_value());
    return 0;
}
