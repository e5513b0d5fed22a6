// Pass records of any shape: the reader either gives a record or the one
// "couldn't be read" failure.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "TinkerdeskKit/Scripts/ScriptRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto pass = tinkerdesk::ScriptRuntime::decodePass(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!pass && pass.error().message != "The script produced a result that couldn't be read") std::abort();
    return 0;
}
