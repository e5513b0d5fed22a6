// JSON → INI → JSON over arbitrary JSON objects: what the writer accepts reads
// back as the tree its documented losses predict (see INIRoundTrip.h).
//
// Input: the JSON text.

#include <cstddef>
#include <cstdint>

#include "INIRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tinkerdesk::fuzzcheck::checkINIRoundTrip(data, size, tinkerdesk::INIFormat::ini);
    return 0;
}
